/*
 * Takes back the last visit, corrects an earlier one and swaps the starter. Undo first looks at
 * the queue of unsent visits and asks the server only when that is empty; the other two always go
 * to the server. A reply passes scorerPayloadError() before setServer() takes it over. BusyScope
 * marks the scorer busy during a request, and after each wait the object and its page are checked
 * again before use. Undo and correction send the last sequence number seen and reload the feed on
 * status 409.
 */
#include "scorer_edits.h"

#include "scorer_ending.h"
#include "scorer_feed.h"
#include "scorer_screen_state.h"
#include "visit_queue.h"

#include "rules/json_values.h"
#include "server/api.h"

#include <QPointer>

namespace {


OrderedJson expecting(int seq) {
    OrderedJson body = OrderedJson::object();
    body.set(QStringLiteral("expectedSeq"), seq);
    return body;
}

} // namespace

QCoro::Task<> ScorerEdits::askUndo() {
    // Checked before the question and again in undo(), because the state can change while the
    // dialog is open.
    if (s.busy() || !s.shownPayload()) co_return;
    // Nothing entered yet: nothing to take back.
    if (s.canSwap()) co_return;
    const QPointer<ScorerEdits> self(this);
    const bool yes = co_await s.ui().confirmKey(QStringLiteral("Rückgängig"), QStringLiteral("Letzten Wurf rückgängig machen?"));
    if (!yes || !self || !self->s.mounted()) co_return;
    co_await self->undo();
}

QCoro::Task<> ScorerEdits::undo() {
    if (s.busy() || !s.shownPayload()) co_return;
    const QPointer<ScorerEdits> self(this);
    // Before any wait: a countdown that ran on would open the summary of the
    // win being taken back.
    s.ending().stopWinCountdown();
    VisitQueue &queue = s.queue();
    if (!queue.isEmpty()) {
        // With two or more visits queued the last one is still local and can be dropped even
        // during a pass; only a single one may already be on its way.
        if (queue.flushing() && queue.size() == 1) {
            // The one visit may be on its way: wait for its pass, then decide again.
            s.setBusy(true);
            co_await Completion::wait(queue.flushDone(), s.timings().flushWaitMs);
            if (!self || !self->s.mounted()) co_return;
            self->s.setBusy(false);
            // Busy has to be cleared first, or this call would return at its own check. If the
            // visit was sent, the queue is now empty and the server is asked; if it is still
            // queued and no pass runs, it is dropped locally.
            co_await self->undo();
            co_return;
        }
        // The last queued visit has not left the device (a pass always sends the first).
        queue.removeLast();
        s.showQueue();
        s.clearInput();
        s.rebuild();
        co_return;
    }

    BusyScope busy(s);
    const QPointer<Api> api = s.api();
    const QString undoPath = s.path(QStringLiteral("/undo"));
    // Read before the request, so the number sent belongs to the game as shown when the undo
    // began.
    const int seen = s.game().lastSeq();
    std::optional<ApiException> failure;
    QJsonValue reply;
    try {
        // Inside the try, so an ApiException from the check ends in the same toast as a failed
        // post.
        requireApi(api, noConnectionMessage());
        reply = co_await api->post(undoPath, expecting(seen));
    } catch (const ApiException &e) {
        failure = e;
    }
    if (!self || !self->s.mounted()) co_return;
    ScorerScreenState &st = self->s;
    if (failure) {
        st.ui().toast(failure->message(), true);
        // On a conflict the shown game no longer matches the server's: the typed input is dropped
        // and the feed loaded again, after busy has been released.
        if (failure->status() == 409) {
            st.clearInput();
            busy.release();
            co_await st.feed().load();
        }
    } else if (const auto error = scorerPayloadError(reply)) {
        st.ui().toast(*error, true);
        busy.release();
        co_await st.feed().load();
    } else {
        st.setServer(reply.toObject());
        st.clearInput();
    }
}

QCoro::Task<> ScorerEdits::correct(QJsonObject visit) {
    const QPointer<ScorerEdits> self(this);
    const int old = jsonWhole(visit.value(QLatin1String("score")));
    const auto score = co_await s.ui().askCorrection(visit.value(QLatin1String("bust")).toBool(), old);
    // The dialog may have been open for long, so the page, the payload and busy are checked only
    // now. An unchanged score, say 60 answered with 60, sends nothing.
    if (!score || !self || !self->s.mounted() || *score == old || !self->s.shownPayload() || self->s.busy()) co_return;
    // Only a whole number of the server's record goes into the path.
    const auto seq = jsonInt(visit.value(QLatin1String("seq")));
    if (!seq || *seq < 1) co_return;

    ScorerScreenState &st = self->s;
    BusyScope busy(st);
    const QPointer<Api> api = st.api();
    OrderedJson body = OrderedJson::object();
    body.set(QStringLiteral("score"), *score);
    // Taken after the dialog, so visits that arrived while it was open are counted.
    body.set(QStringLiteral("expectedSeq"), st.game().lastSeq());
    const QString correctPath = st.path(QStringLiteral("/visits/") + QString::number(*seq) + QStringLiteral("/correct"));
    std::optional<ApiException> failure;
    QJsonValue reply;
    try {
        requireApi(api, noConnectionMessage());
        reply = co_await api->post(correctPath, body);
    } catch (const ApiException &e) {
        failure = e;
    }
    if (!self || !self->s.mounted()) co_return;
    if (failure) {
        // Status 0 gets its own text, which says that the correction was not applied; other
        // failures show the exception's message.
        self->s.ui().toast(failure->status() == 0 ? QStringLiteral("Keine Verbindung – Korrektur nicht übernommen") : failure->message(),
                           true);
        if (failure->status() == 409) {
            busy.release();
            co_await self->s.feed().load();
        }
    } else if (const auto error = scorerPayloadError(reply)) {
        self->s.ui().toast(*error, true);
        busy.release();
        co_await self->s.feed().load();
    } else {
        self->s.setServer(reply.toObject());
    }
}

QCoro::Task<> ScorerEdits::swapStarter() {
    if (s.busy()) co_return;
    // Unlike undo, which returns silently when nothing has been entered, a refused swap tells the
    // user why.
    if (!s.canSwap()) {
        s.ui().toast(QStringLiteral("Spielerwechsel nur vor dem ersten Wurf"), true);
        co_return;
    }
    const QPointer<ScorerEdits> self(this);
    BusyScope busy(s);
    // "home" becomes "away"; any other value becomes "home".
    const QString starter = s.game().firstStarter() == QLatin1String("home") ? QStringLiteral("away") : QStringLiteral("home");
    OrderedJson body = OrderedJson::object();
    body.set(QStringLiteral("starter"), starter);
    const QPointer<Api> api = s.api();
    QJsonValue reply;
    QString failure;
    try {
        requireApi(api, noConnectionMessage());
        reply = co_await api->post(s.path(QStringLiteral("/starter")), body);
    } catch (const ApiException &e) {
        failure = e.message();
    }
    if (!self || !self->s.mounted()) co_return;
    // A failed swap only shows a toast: the game stays as it was and the feed is not reloaded.
    if (!failure.isEmpty()) {
        self->s.ui().toast(failure, true);
    } else if (const auto error = scorerPayloadError(reply)) {
        self->s.ui().toast(*error, true);
    } else {
        // The reply is the server's copy too: queued visits are replayed on the new starter.
        self->s.setServer(reply.toObject());
    }
}
