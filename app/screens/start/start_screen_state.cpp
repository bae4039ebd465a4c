/*
 * Answers the start page's and the league gate's properties from the current Session and opens the
 * pages behind the cards. started() sets off two independent strands: startup(), which runs the
 * update look and then the caller hint one after the other, and the preparation of the cards'
 * pages after the first frame. Each dialog first waits for inWindow() and then asks
 * isCurrentPage(), in that order. The coroutines hold a QPointer to their own object and test it
 * after a wait before they touch a member again.
 */
#include "start_screen_state.h"

#include "core/app_paths.h"
#include "core/preference_keys.h"
#include "core/preferences.h"
#include "core/start_log.h"
#include "core/tasks.h"
#include "screens/app_info/app_info.h"
#include "session/session.h"
#include "ui/navigator.h"
#include "ui/shown_text.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <qcoro/qcorosignal.h>

// The board part needs a user, the rest does not, so a null session still gives a usable line.
// With board 3, dart input and a desktop the result is "Board 3 · Farben · Eingabe Dart für Dart ·
// Tastenbelegung · Computer".
QString settingsSubtitle(const Session *session) {
    QStringList parts;
    if (session && session->user()) {
        const auto board = session->board();
        parts.append(board ? QStringLiteral("Board ") + QString::number(*board) : QStringLiteral("Board dieses Geräts"));
    }
    parts.append(QStringLiteral("Farben"));
    parts.append(session && session->dartInput() ? QStringLiteral("Eingabe Dart für Dart")
                                                 : QStringLiteral("Eingabe, Schnellwahl"));
    if (isDesktopPlatform()) parts.append(QStringLiteral("Tastenbelegung"));
    parts.append(QStringLiteral("Computer"));
    return parts.join(QStringLiteral(" · "));
}

bool StartScreenState::loggedIn() const {
    const Session *s = session();
    return s && s->loggedIn();
}

QString StartScreenState::leagueTitle() const {
    return loggedIn() ? QStringLiteral("Liga, Turniere & Verwaltung") : QStringLiteral("Anmelden");
}

QString StartScreenState::leagueIcon() const { return loggedIn() ? QStringLiteral("leaderboard") : QStringLiteral("login"); }

// The order of the tests decides: a running resume hides the error of an earlier one, so a retry
// shows as connecting.
QString StartScreenState::leagueSubtitle() const {
    const Session *s = session();
    if (!s) return {};
    if (s->loggedIn())
        return QStringLiteral("Angemeldet als ") + shownText(s->userName()) + QStringLiteral(". Boardbereich und Adminbereich.");
    if (s->resuming()) return QStringLiteral("Verbinde mit dem Server …");
    if (!s->resumeError()) return QStringLiteral("Spielbetrieb, Ligen und Verwaltung mit deinem Zugang.");
    return QStringLiteral("Server nicht erreichbar – das lokale Spiel funktioniert trotzdem.");
}

void StartScreenState::openLocalMode() { detach(ui().push(QStringLiteral("LocalModeScreen.qml"), {})); }

void StartScreenState::openLeague() { detach(ui().push(QStringLiteral("LeagueGate.qml"), {})); }

void StartScreenState::openSettings() {
    detach(ui().push(QStringLiteral("SettingsScreen.qml"),
                     {{QStringLiteral("openPaletteTab"), false}, {QStringLiteral("openInputTab"), false}}));
}

void StartScreenState::openAppInfo() { detach(showAppInfo(&ui(), m_update)); }

void StartScreenState::started() {
    StartLog::noteStartScreen();
    // A QCoro task runs at once up to its first real wait; detached, it does not hold up the next
    // line for the update look or a dialog.
    detach(startup());
    prepareAfterFirstFrame();
}

// The cards' pages are made ready once this page is drawn, before a first
// tap asks for one; nothing of it holds up the first frame.
void StartScreenState::prepareAfterFirstFrame() {
    QQuickItem *page = view();
    if (!page) return;
    // This may run later, from windowChanged, hence the guarded page pointer; that signal also
    // reports a lost window, which ends it here.
    const auto afterFrame = [this, page = QPointer<QQuickItem>(page)] {
        QQuickWindow *window = page ? page->window() : nullptr;
        if (!window) return;
        // frameSwapped can come from the render thread, so the queued connection brings the call
        // to this object's thread. Single-shot keeps it from running on every frame.
        connect(window, &QQuickWindow::frameSwapped, this, [this] {
            if (Navigator *n = navigator())
                n->prepare({QStringLiteral("LocalModeScreen.qml"), QStringLiteral("LeagueGate.qml"), QStringLiteral("SettingsScreen.qml")});
        }, static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    };
    if (page->window()) afterFrame();
    else connect(page, &QQuickItem::windowChanged, this, afterFrame, Qt::SingleShotConnection);
}

bool StartScreenState::isCurrentPage() const { return shown() && ui().isCurrent(); }

// The root view's loader completes the page before it puts it into the
// window; until then it is no current page, and a question would be lost.
QCoro::Task<> StartScreenState::inWindow() {
    // A null page ends the wait at once, so a return does not prove there is a window; callers ask
    // isCurrentPage() afterwards.
    QPointer<QQuickItem> page = view();
    while (page && !page->window()) co_await qCoro(page.data(), &QQuickItem::windowChanged);
}

QCoro::Task<> StartScreenState::startup() {
    QPointer<StartScreenState> self(this);
    co_await lookForUpdate();
    if (!self) co_return;
    co_await callerHint();
    if (!self) co_return;
    m_startupDone = true;
}

QCoro::Task<> StartScreenState::lookForUpdate() {
    QPointer<StartScreenState> self(this);
    std::optional<AppUpdate> found;
    try {
        found = co_await checkForUpdate();
    } catch (...) {
        co_return; // the check's own failures are in the start log
    }
    if (!found || !self) co_return;
    // Kept before the postponed test: a postponed update still gets its badge and tooltip, only
    // the dialog is left out.
    m_update = found;
    emit updateChanged();
    if (updatePostponed(*found)) co_return;
    co_await inWindow();
    if (!self || !isCurrentPage()) co_return; // the badge stays; no dialog above another page
    co_await showUpdateDialog(&ui(), *found);
}

QCoro::Task<bool> StartScreenState::callerHint() {
    QPointer<StartScreenState> self(this);
    Preferences *prefs = co_await Preferences::obtain();
    // With nothing stored at all the flag is not written either, so a later start asks again.
    if (prefs->keys().isEmpty()) co_return false;
    if (prefs->getBool(PrefKeys::hintCaller).value_or(false)) co_return false;
    if (!self) co_return false;
    co_await inWindow();
    if (!self || !isCurrentPage()) co_return false; // the hint comes at the next start
    // Stored before anything shows: ending the app meanwhile does not bring it back.
    co_await prefs->setBool(PrefKeys::hintCaller, true);
    if (!self) co_return true;
    const QString file = QStringLiteral("CallerHintDialog.qml");
    const auto answer = co_await ui().dialog(file, QVariantMap());
    // A dialog closed without an answer counts like a no; only true leads on to the settings.
    if (!self || !answer || !answer->toBool()) co_return true;
    const QVariantMap onInputTab{{QStringLiteral("openPaletteTab"), false}, {QStringLiteral("openInputTab"), true}};
    const QString settings = QStringLiteral("SettingsScreen.qml");
    co_await ui().push(settings, onInputTab);
    co_return true;
}

// The login is tested before the saved token, because the token alone only means that a resume is
// possible. A null session gives "login".
QString LeagueGateState::page() const {
    const Session *s = session();
    if (s && s->loggedIn()) return QStringLiteral("areas");
    if (!s || !s->savedToken()) return QStringLiteral("login");
    return QStringLiteral("resume");
}

bool LeagueGateState::resuming() const {
    const Session *s = session();
    return s && s->resuming();
}

QString LeagueGateState::resumeError() const {
    const Session *s = session();
    return s ? s->resumeError().value_or(QString()) : QString();
}

void LeagueGateState::retry() {
    if (Session *s = session()) detach(s->resume());
}

void LeagueGateState::forget() {
    if (Session *s = session()) detach(s->forgetSaved());
}
