/*
 * Builds the cards and texts of the two area pages from the session and opens the screen behind a
 * tapped card. The view gets each card as a map and hands its key back to tap, so the keys in
 * cards() and the comparisons in tap() have to stay in step. The session may be null, and the
 * methods that read it have an answer for that case. Pages are pushed, and session calls started,
 * as detached tasks, so nothing here waits for them to finish.
 */
#include "area_screen_state.h"

#include "core/tasks.h"
#include "session/session.h"
#include "ui/login_again.h"
#include "ui/shown_text.h"

#include <QPointer>

QVariantMap areaCard(const QString &key, const QString &icon, const QString &title, const QString &subtitle,
                     bool highlighted) {
    return {{QStringLiteral("key"), key},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("title"), title},
            {QStringLiteral("subtitle"), subtitle},
            {QStringLiteral("highlighted"), highlighted}};
}

namespace {

// The push is a task nobody here awaits, so a tap returns without waiting for the opened page to
// close.
void open(const ScreenState *state, const QString &file, QVariantMap properties = {}) {
    detach(state->ui().push(file, std::move(properties)));
}

} // namespace

QString AreaScreenState::title() const {
    const Session *s = session();
    // Tested before the name, so a refused login shows as expired even while the session still has
    // a user name. Without a session the line ends after "Angemeldet als ".
    if (s && s->loginRefused()) return QStringLiteral("Anmeldung abgelaufen");
    return QStringLiteral("Angemeldet als ") + (s ? shownText(s->userName()) : QString());
}

QString AreaScreenState::clubLine() const {
    const Session *s = session();
    return s ? shownText(s->clubName()) : QString();
}

QVariantList AreaScreenState::cards() const {
    // Doesn't look at the session, which is what lets the property be CONSTANT. The training card
    // is therefore shown to users without a club too, and tap turns them away.
    return {areaCard(QStringLiteral("training"), QStringLiteral("fitness_center"), QStringLiteral("Training"),
                     QStringLiteral("Spiele im Verein frei anlegen, Einzel und Doppel."), true),
            areaCard(QStringLiteral("league"), QStringLiteral("emoji_events"), QStringLiteral("Liga"),
                     QStringLiteral("Boardbereich und Ligaverwaltung: Begegnungen, Aufstellungen, Spielberichte.")),
            areaCard(QStringLiteral("tournament"), QStringLiteral("account_tree"), QStringLiteral("Turnier"),
                     QStringLiteral("Turniere am Board spielen. Anlegen und auslosen auf der Webseite."))};
}

void AreaScreenState::started() {
    // Once the page shows: the user record anew, and with it a fresh token.
    // Deferred to the next pass of the event loop (no timer): by then the page
    // is shown, or gone again.
    QPointer<AreaScreenState> self(this);
    // `this` is the context object, so Qt drops the queued call if the state is destroyed before
    // it is delivered.
    QMetaObject::invokeMethod(
        this,
        [self] {
            // A page that was left before this pass fetches nothing. The session is asked for here
            // and not captured, so the one in place at this moment is used.
            if (!self || !self->shown()) return;
            if (Session *s = self->session()) detach(s->refreshUser());
        },
        Qt::QueuedConnection);
}

void AreaScreenState::tap(const QString &key) {
    const Session *s = session();
    if (key == QLatin1String("training")) {
        // A missing session and a user without a club end the same way: a message, and no page
        // opened.
        if (!s || !s->clubId()) {
            ui().toast(QStringLiteral("Training nur mit einem Vereinszugang"), true);
            return;
        }
        open(this, QStringLiteral("TrainingAreaScreen.qml"));
    } else if (key == QLatin1String("league")) {
        open(this, QStringLiteral("LeagueAreaScreen.qml"));
    } else if (key == QLatin1String("tournament")) {
        open(this, QStringLiteral("TournamentListScreen.qml"));
    }
}

QVariantList LeagueAreaScreenState::cards() const {
    const Session *s = session();
    // Only the presence of a board decides between the texts below, not its number. With board 2
    // the card reads "Boardbereich · Board 2"; without one, `n` stays empty and isn't used.
    const std::optional<int> board = s ? s->board() : std::nullopt;
    const QString n = board ? QString::number(*board) : QString();
    QString clubTitle = QStringLiteral("Vereine");
    QString clubSubtitle = QStringLiteral("Mannschaften, Kader und Spieler ansehen.");
    if (s) {
        // Title and subtitle are chosen separately. The title depends on the club id and then on
        // the role "team", the subtitle on the rights, where canManage goes before isTeamUser. A
        // user with a club id and the role "team" who can also manage sees "Meine Mannschaften"
        // above the subtitle about creating and editing players.
        if (s->clubId()) clubTitle = s->role() == QLatin1String("team") ? QStringLiteral("Meine Mannschaften") : QStringLiteral("Mein Verein");
        if (s->canManage())
            clubSubtitle = QStringLiteral("Mannschaften, Kader und Spieler – Spieler anlegen und bearbeiten.");
        else if (s->isTeamUser())
            clubSubtitle = QStringLiteral("Deine Mannschaften und ihr Kader.");
    }
    return {areaCard(QStringLiteral("board"), QStringLiteral("adjust"),
                     board ? QStringLiteral("Boardbereich · Board ") + n : QStringLiteral("Boardbereich"),
                     board ? QStringLiteral("Dieses Gerät wartet auf Spiele für Board ") + n +
                                 QStringLiteral(" und spielt sie der Reihe nach.")
                           : QStringLiteral("Noch kein Board eingestellt – in den Einstellungen festlegen."),
                     true),
            areaCard(QStringLiteral("admin"), QStringLiteral("admin_panel_settings"), QStringLiteral("Adminbereich"),
                     QStringLiteral("Begegnungen, Aufstellungen, Boards zuweisen, Spielberichte und Ligen.")),
            areaCard(QStringLiteral("club"), QStringLiteral("group"), clubTitle, clubSubtitle)};
}

BoardState LeagueAreaScreenState::idle() const {
    const Session *s = session();
    BoardState b;
    b.title = QStringLiteral("Liga");
    b.board = s ? s->board() : std::nullopt;
    // The hint is set only without a board, where there is something for the user to do. The dots
    // go with the waiting message. boardAreaIdle in the board area uses the same wording, so a
    // changed text belongs in both places.
    if (b.board) {
        b.message = QStringLiteral("Warte auf das nächste Spiel …");
        b.dots = true;
    } else {
        b.message = QStringLiteral("Kein Board ausgewählt");
        b.hint = QStringLiteral("Am Tablet oben auf „Board wählen“ tippen");
        b.dots = false;
    }
    return b;
}

// The board card opens its page even when no board is set. An unknown key does nothing.
void LeagueAreaScreenState::tap(const QString &key) {
    if (key == QLatin1String("board"))
        open(this, QStringLiteral("BoardScreen.qml"));
    else if (key == QLatin1String("admin"))
        open(this, QStringLiteral("HomeScreen.qml"));
    else if (key == QLatin1String("club"))
        open(this, QStringLiteral("ClubScreen.qml"));
}

void AreaScaffoldState::openSettings() {
    open(this, QStringLiteral("SettingsScreen.qml"),
         {{QStringLiteral("openPaletteTab"), false}, {QStringLiteral("openInputTab"), false}});
}

void AreaScaffoldState::logout() {
    // Without a session there is nobody to log out, and the tap has no effect.
    if (Session *s = session()) detach(s->logout());
}

bool AreaScaffoldState::loginRefused() const {
    const Session *s = session();
    return s && s->loginRefused();
}

void AreaScaffoldState::loginAgain() { detach(LoginAgain::open(&ui())); }
