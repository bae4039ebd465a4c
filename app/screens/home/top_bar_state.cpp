/*
 * Supplies the texts and the account menu of the bar and carries out the chosen entry. Everything
 * shown is read from the session at each call, so nothing is kept here. The actions are detached
 * coroutines that wait for a dialog or a request, and either this object or the session may be
 * gone when they go on; they check for that before they continue.
 */
#include "top_bar_state.h"

#include "core/tasks.h"
#include "server/api.h"
#include "session/session.h"
#include "ui/ctx.h"
#include "ui/dialogs.h"
#include "ui/shown_text.h"

#include <QPointer>
#include <functional>

namespace {

// A POST of the logged-in Api, as a job for run().
std::function<QCoro::Task<QJsonValue>()> postJob(QPointer<Api> api, QString path, QJsonObject body) {
    // The captures are copies, because the job runs after postJob has returned. The Api is checked
    // when the job is called, not when it is made.
    return [api, path, body]() -> QCoro::Task<QJsonValue> {
        requireApi(api);
        return api->post(path, QJsonValue(body));
    };
}

} // namespace

QString roleLabel(const QString &role) {
    if (role == QLatin1String("admin")) return QStringLiteral("Ligaleitung");
    if (role == QLatin1String("club_admin")) return QStringLiteral("Vereinsverwaltung");
    if (role == QLatin1String("team")) return QStringLiteral("Mannschaft");
    if (role == QLatin1String("demo")) return QStringLiteral("Demo");
    return {};
}

QString HomeTopBarState::userName() const {
    const Session *s = session();
    return s ? shownText(s->userName()) : QString();
}

QString HomeTopBarState::details() const {
    const Session *s = session();
    if (!s) return {};
    QStringList parts;
    // An unknown role and an empty club name add no part, so " · " stands only between two texts.
    if (const QString role = roleLabel(s->role()); !role.isEmpty()) parts.append(role);
    if (const QString club = s->clubName(); !club.isEmpty()) parts.append(shownText(club));
    return parts.join(QStringLiteral(" · "));
}

bool HomeTopBarState::boardSet() const {
    const Session *s = session();
    // Asks whether a board is set at all, not which number it has.
    return s && s->board();
}

QString HomeTopBarState::boardLabel() const {
    const Session *s = session();
    return s && s->board() ? QStringLiteral("Board ") + QString::number(*s->board()) : QStringLiteral("Board wählen");
}

QVariantList HomeTopBarState::menu() const {
    const Session *s = session();
    const auto entry = [](const char *value, const QString &text) {
        return QVariantMap{{QStringLiteral("value"), QString::fromLatin1(value)}, {QStringLiteral("text"), text}};
    };
    QVariantList out{entry("board", QStringLiteral("Board dieses Geräts"))};
    // The browser administration is listed only for a session that may manage; the other entries
    // are there even without a session.
    if (s && s->canManage()) out.append(entry("admin", QStringLiteral("Verwaltung im Browser")));
    out.append(entry("pw", QStringLiteral("Passwort ändern")));
    out.append(entry("logoutAll", QStringLiteral("Überall abmelden")));
    out.append(entry("logout", QStringLiteral("Abmelden")));
    return out;
}

QString HomeTopBarState::adminUrl() const {
    const Session *s = session();
    return s ? s->adminUrl() : QString();
}

void HomeTopBarState::pickBoard() { detach(chooseBoard(ui().opener(), session())); }

void HomeTopBarState::choose(const QString &value) {
    // A value that matches no entry does nothing.
    if (value == QLatin1String("board"))
        pickBoard();
    else if (value == QLatin1String("admin"))
        detach(ui().dialog(QStringLiteral("AdminLinkDialog.qml"), {{QStringLiteral("url"), adminUrl()}}));
    else if (value == QLatin1String("pw"))
        detach(changePassword());
    else if (value == QLatin1String("logoutAll"))
        detach(logoutEverywhere());
    else if (value == QLatin1String("logout"))
        detach(logout());
}

QCoro::Task<> HomeTopBarState::changePassword() {
    QPointer<HomeTopBarState> self(this);
    // Passwords go as typed: blanks at either end belong to them, as at the login.
    FormFieldSpec current{QStringLiteral("current"), QStringLiteral("Aktuelles Passwort"), QString(), true, true, std::nullopt};
    FormFieldSpec next{QStringLiteral("next"), QStringLiteral("Neues Passwort"), QString(), true, true,
                       QStringLiteral("mindestens 8 Zeichen")};
    current.trim = false;
    next.trim = false;
    const QList<FormFieldSpec> fields{current, next};
    const QString title = QStringLiteral("Passwort ändern");
    const auto form = co_await ui().form(fields, title);
    // Without a form result there is nothing to send, and without this object session() and run()
    // may no longer be used.
    if (!form || !self) co_return;
    // The Api is looked up after the dialog, so the request uses the session as it is now and not
    // as it was when the form opened.
    QPointer<Api> api(session() ? session()->api() : nullptr);
    QJsonObject body{{QStringLiteral("current"), form->value(QStringLiteral("current"))},
                     {QStringLiteral("next"), form->value(QStringLiteral("next"))}};
    const QString done = QStringLiteral("Passwort geändert");
    const auto reply = co_await run(postJob(api, QStringLiteral("/auth/password"), body), done);
    if (!self) co_return;
    // The reply goes to the session, which takes its token from it. Without a reply the session is
    // left as it was.
    if (Session *s = session(); s && reply) co_await s->adoptToken(*reply);
}

QCoro::Task<> HomeTopBarState::logoutEverywhere() {
    QPointer<HomeTopBarState> self(this);
    const QString title = QStringLiteral("Überall abmelden?");
    const QString text = QStringLiteral("Alle anderen Geräte mit diesem Zugang werden abgemeldet.");
    const QString confirm = QStringLiteral("Abmelden");
    const bool yes = co_await ui().confirm(title, text, confirm);
    if (!yes || !self) co_return;
    QPointer<Api> api(session() ? session()->api() : nullptr);
    const QString done = QStringLiteral("Andere Geräte abgemeldet");
    const auto reply = co_await run(postJob(api, QStringLiteral("/auth/logout-all"), QJsonObject()), done);
    if (!self) co_return;
    // This device goes on with the token from the reply, while the request is for the others to be
    // logged out.
    if (Session *s = session(); s && reply) co_await s->adoptToken(*reply);
}

QCoro::Task<> HomeTopBarState::logout() {
    // The session is fetched before the pages are closed, and after closeAll only this local
    // pointer is used, so the logout does not depend on this object still being there.
    Session *s = session();
    // Back to the start screen first, then the login is forgotten.
    ui().closeAll();
    if (s) co_await s->logout();
}

// Asks for the venue first if there are at least two, then for the board. The session is held by a
// QPointer and tested again after the waits, since a login can end while a dialog is open or a
// setting is being stored.
QCoro::Task<> chooseBoard(DialogOpener open, QPointer<Session> session) {
    if (!session) co_return;
    const QStringList venues = session->venues();
    if (venues.size() >= 2) {
        const QVariantMap properties{{QStringLiteral("venues"), venues},
                                     {QStringLiteral("current"), session->activeVenue().value_or(QString())}};
        const QString file = QStringLiteral("VenueDialog.qml");
        const auto chosen = co_await open(file, properties);
        // A closed dialog or a result that is not a string ends the whole choice, so the board
        // dialog does not follow.
        if (!chosen || !session || chosen->typeId() != QMetaType::QString) co_return;
        const QString venue = chosen->toString();
        if (venue != session->activeVenue()) {
            co_await session->setVenue(venue);
            if (!session) co_return;
            // clubBoards() is read after the venue is set. A board number beyond it is cleared:
            // with 4 boards, board 6 becomes none and board 3 stays. This is already done if the
            // board dialog is then cancelled.
            if (session->board() && *session->board() > session->clubBoards()) co_await session->setBoard(std::nullopt);
        }
        if (!session) co_return;
    }
    const std::optional<QString> active = session->activeVenue();
    // The choice reaches at least to the board now set, so that it can be marked as current: 4
    // club boards and board 6 give 6. No board counts as 0.
    const int boards = std::max(session->clubBoards(), session->board().value_or(0));
    const QVariantMap properties{{QStringLiteral("title"), active ? QStringLiteral("Board am Spielort ") + *active
                                                                  : QStringLiteral("An welchem Board steht dieses Gerät?")},
                                 {QStringLiteral("boards"), boards},
                                 {QStringLiteral("current"), session->board().value_or(0)}};
    const QString file = QStringLiteral("BoardDialog.qml");
    const auto picked = co_await open(file, properties);
    if (!picked || !session) co_return;
    bool ok = false;
    const int n = picked->toInt(&ok);
    // A result that is not a whole number, or is negative, leaves the board as it was.
    if (!ok || n < 0) co_return;
    // 0 stands for no board and clears the setting; 3 sets board 3.
    co_await session->setBoard(n == 0 ? std::nullopt : std::optional<int>(n));
}
