/*
 * Takes a game from its win to the closed scorer: a countdown, the summary page, then a wait for
 * the visits still queued. The last countdown tick leads to showFinished, which rebuilds the game
 * from the shown payload and opens the page. The result "undo" goes back to the edits, while other
 * results go on to waitForSync. That wait puts a dialog around a SyncWait, whose ticks flush the
 * queue until it is empty or the wait is cancelled. The screen can go away during a co_await, so
 * the coroutines test a QPointer before they touch their objects again.
 */
#include "scorer_ending.h"

#include "scorer_edits.h"
#include "scorer_screen_state.h"
#include "visit_queue.h"

#include "core/tasks.h"
#include "rules/json_values.h"
#include "scoreboard/external_display.h"
#include "screens/local_game/local_summary_screen.h"

#include <QJSEngine>
#include <QJsonArray>
#include <qcoro/qcorosignal.h>

namespace {

// Built outside the coroutines, which cannot hold literals in braced lists.
QString syncWaitDialog() { return QStringLiteral("SyncWaitDialog.qml"); }
QVariantMap syncWaitProperties(SyncWait *wait) { return {{QStringLiteral("wait"), QVariant::fromValue(wait)}}; }

} // namespace

// A null queue counts as empty. Nothing is sent yet: the timer is only set up here and runs from
// begin().
SyncWait::SyncWait(VisitQueue *queue, int intervalMs, QObject *parent)
    : QObject(parent), m_queue(queue), m_count(queue ? queue->size() : 0) {
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &ClockTimer::timeout, this, [this] { detach(tick()); });
    // Title, text and canLeave all depend on the holdup and share countChanged, so a new holdup
    // has to raise that signal even when the number of visits stays the same.
    if (queue) connect(queue, &VisitQueue::holdupChanged, this, &SyncWait::countChanged);
}

namespace {

// Only exactly one visit takes the singular: 1 gives "1 Aufnahme noch nicht beim Server", 3 gives
// "3 Aufnahmen noch nicht beim Server", and 0 takes the plural too.
QString visitsOf(int n) {
    return QString::number(n) + QStringLiteral(" Aufnahme") + (n == 1 ? QString() : QStringLiteral("n")) +
           QStringLiteral(" noch nicht beim Server");
}

// Null both when the queue is gone and when nothing holds it up. The pointer leads into the
// queue's own value, so use it at once and do not keep it across a co_await.
const VisitQueue::Holdup *holdupOf(const QPointer<VisitQueue> &queue) {
    return queue && queue->holdup() ? &*queue->holdup() : nullptr;
}

} // namespace

QString SyncWait::textFor(int n) {
    return visitsOf(n) +
           QStringLiteral(". Sie werden übertragen, sobald die Verbindung wieder da ist, danach geht "
                          "es automatisch weiter.\n\nKommt die Verbindung nicht zurück: Ergebnis im Spielbericht über "
                          "„Ergebnis direkt eintragen“ erfassen.");
}

QString SyncWait::title() const {
    const VisitQueue::Holdup *h = holdupOf(m_queue);
    if (!h) return QStringLiteral("Warte auf Verbindung …");
    return h->kind == VisitQueue::Holdup::Kind::Login ? QStringLiteral("Anmeldung abgelaufen") : QStringLiteral("Warte auf den Server …");
}

QString SyncWait::text() const {
    const VisitQueue::Holdup *h = holdupOf(m_queue);
    if (!h) return textFor(m_count);
    if (h->kind == VisitQueue::Holdup::Kind::Login)
        return visitsOf(m_count) +
               QStringLiteral(": Die Anmeldung ist abgelaufen. Die Aufnahmen bleiben auf diesem Gerät gespeichert und werden "
                              "übertragen, sobald das Spiel nach einer neuen Anmeldung wieder geöffnet wird.");
    return visitsOf(m_count) + QStringLiteral(": Der Server hat sie noch nicht angenommen (") + h->reason +
           QStringLiteral("). Sie werden erneut gesendet, danach geht es automatisch weiter.\n\nNimmt der Server sie nicht "
                          "an: Ergebnis im Spielbericht über „Ergebnis direkt eintragen“ erfassen.");
}

bool SyncWait::canLeave() const {
    const VisitQueue::Holdup *h = holdupOf(m_queue);
    return h && h->kind == VisitQueue::Holdup::Kind::Login;
}

// The first flush goes out at once instead of after one interval. A repeated call does nothing
// while the timer runs, nor does a call after the end.
void SyncWait::begin() {
    if (m_over || m_timer.isActive()) return;
    m_timer.start();
    detach(tick());
}

// Does nothing once the wait is over, so waitForSync may call it after the dialog closed,
// whichever way it ended, without a second `finished`.
void SyncWait::cancel() {
    if (m_over) return;
    m_over = true;
    m_timer.stop();
    emit finished(false);
}

// The timer keeps firing while a slow flush is under way; m_ticking drops those ticks so that
// flushes started here do not overlap.
QCoro::Task<> SyncWait::tick() {
    if (m_ticking || m_over) co_return;
    const QPointer<SyncWait> self(this);
    m_ticking = true;
    if (m_queue) co_await m_queue->flushOrWait();
    // The object may have been deleted during the flush. This test has to come before the next
    // line, which already writes a member.
    if (!self) co_return;
    m_ticking = false;
    // cancel() may have run during the flush and has then already reported the end.
    if (m_over) co_return;
    // A queue that disappeared meanwhile leaves 0 here and so ends the wait as synced.
    const int left = m_queue ? m_queue->size() : 0;
    if (left > 0) {
        if (left != m_count) {
            m_count = left;
            emit countChanged();
        }
        co_return;
    }
    // This dialog closes itself, whatever lies above it (a loss report stays open).
    m_over = true;
    m_timer.stop();
    emit finished(true);
}

namespace {

// The summary page of the game, never with "Revanche".
QCoro::Task<QString> openSummary(QPointer<ScorerScreenState> s, LocalGame game, QString subtitle) {
    // Not a coroutine itself: it hands on the page's task, so `s` is dereferenced during the call,
    // while the caller still knows it is alive.
    return LocalSummaryScreen::open(s->ui(), {std::move(game), false, std::move(subtitle)});
}

} // namespace

ScorerEnding::ScorerEnding(ScorerScreenState &scorer) : s(scorer) {
    connect(&m_countdown, &ClockTimer::timeout, this, &ScorerEnding::onTick);
}

// Stopping first makes a repeated call start again from the full 5 seconds.
void ScorerEnding::startWinCountdown() {
    m_countdown.stop();
    m_secondsLeft = 5;
    m_countdown.start(s.timings().countdownTickMs);
    s.rebuild();
}

void ScorerEnding::stopWinCountdown() {
    if (!m_countdown.isActive()) return;
    m_countdown.stop();
    s.rebuild();
}

void ScorerEnding::onTick() {
    if (!s.mounted()) {
        m_countdown.stop();
        return;
    }
    // A question over the scorer (the undo's) holds the countdown until it
    // is answered: the summary must not open under it.
    if (s.ui().asking()) return;
    // From 5, four ticks count down to 1 and the fifth opens the summary, so 0 is never shown.
    if (m_secondsLeft > 1) {
        --m_secondsLeft;
        s.rebuild();
        return;
    }
    m_countdown.stop();
    detach(showFinished());
}

QCoro::Task<> ScorerEnding::showFinished() {
    // The summary can be asked for by hand as well as by the countdown; the flag keeps a second
    // page from opening over the first.
    if (s.summaryOpen() || !s.shownPayload()) co_return;
    const QPointer<ScorerEnding> self(this);
    stopWinCountdown();
    // The win was taken back on another device meanwhile: no summary of it.
    if (!s.game().finished()) co_return;
    // Set before the co_await, so that calls made while the page is open return at the top. Each
    // path that keeps the scorer open afterwards has to clear it again.
    s.setSummaryOpen(true);
    const bool ownTitle = s.args().tournamentId.has_value() || s.training();
    const QString subtitle = ownTitle ? s.homeTeamName() : s.homeTeamName() + QStringLiteral(" – ") + s.awayTeamName();
    const QString result = co_await openSummary(&s, toLocalGame(), subtitle);
    if (!self || !self->s.mounted()) co_return;
    ScorerScreenState &st = self->s;
    if (result == QLatin1String("undo")) {
        st.setSummaryOpen(false);
        co_await st.edits().undo();
        co_return;
    }
    // The summary's board goes with it.
    ExternalDisplay::clear();
    const bool synced = co_await self->waitForSync();
    if (!self || !self->s.mounted()) co_return;
    // When the wait was given up the scorer stays, and clearing the flag lets the summary be
    // opened again.
    if (synced)
        self->s.ui().close(QString());
    else
        self->s.setSummaryOpen(false);
}

// Turns the payload's records into the form the summary page works on. Seat 0 is home and seat 1
// away, matching the order in which the side names are passed.
LocalGame ScorerEnding::toLocalGame() const {
    const ScorerGame g = s.game();
    LocalGame game(g.doubleOut(), g.legsToWin(), {s.sideNames(Side::Home), s.sideNames(Side::Away)}, g.startScore());
    // Anything but "away", a missing value included, lets home begin.
    game.starterOffset = g.firstStarter() == QLatin1String("away") ? 1 : 0;
    const QJsonValue all = g.payload().value(QLatin1String("allVisits"));
    // Without an "allVisits" array only the visits of the running leg are available, and the
    // result then covers no more than those.
    const QJsonArray records = (all.isArray() ? all : g.payload().value(QLatin1String("legVisits"))).toArray();
    for (const QJsonValue &v : records) {
        const QJsonObject r = v.toObject();
        LocalVisit visit;
        visit.seat = r.value(QLatin1String("side")).toString() == QLatin1String("home") ? 0 : 1;
        visit.legNo = jsonWhole(r.value(QLatin1String("legNo")), 1);
        visit.score = jsonWhole(r.value(QLatin1String("score")));
        visit.darts = jsonWhole(r.value(QLatin1String("darts")), 3);
        visit.bust = r.value(QLatin1String("bust")).toBool();
        visit.checkout = r.value(QLatin1String("checkout")).toBool();
        game.visits.append(visit);
    }
    // Has to follow the loop and the starter offset, since it works from what they have filled in.
    game.recompute();
    return game;
}

// An empty queue answers true without showing a dialog.
QCoro::Task<bool> ScorerEnding::waitForSync() {
    if (s.queue().isEmpty()) co_return true;
    auto *wait = new SyncWait(&s.queue(), s.timings().syncWaitMs);
    // The object has no parent and is handed to QML, so the engine is told not to collect it; it
    // is deleted below once the dialog has answered.
    QJSEngine::setObjectOwnership(wait, QJSEngine::CppOwnership);
    const QPointer<SyncWait> guard(wait);
    const auto answer = co_await s.ui().dialog(syncWaitDialog(), syncWaitProperties(wait));
    if (guard) {
        // Stops the timer before the deferred deletion, so no further tick starts in between.
        guard->cancel();
        guard->deleteLater();
    }
    // A dialog that closes without an answer counts as not synced.
    co_return answer && answer->toBool();
}

QCoro::Task<> ScorerEnding::leave() {
    // Before any payload is shown the scorer closes at once, even with visits in the queue.
    if (!s.shownPayload() || s.queue().isEmpty()) {
        s.ui().close(QString());
        co_return;
    }
    const QPointer<ScorerEnding> self(this);
    const bool synced = co_await waitForSync();
    // If the wait was given up, the scorer simply stays open.
    if (synced && self && self->s.mounted()) self->s.ui().close(QString());
}
