/*
 * Keeps the shown game in step with the server. Payloads come from the first load, the poll and
 * the live channel, and are held back until the stored queue has been restored. While visits wait
 * in that queue, a payload does not replace the view directly. Otherwise it is checked for an end
 * on another device and then becomes the shown state. Restore and first load run side by side, so
 * either may finish first, and fill() brings the two together.
 */
#include "scorer_feed.h"

#include "scorer_screen_state.h"
#include "visit_queue.h"

#include "core/tasks.h"
#include "rules/json_values.h"
#include "server/api.h"
#include "server/live_channel.h"

#include <QPointer>

namespace {

QString otherDevice() { return QStringLiteral("Anderes Gerät hat eingetragen – bitte Stand prüfen"); }

// Built outside the coroutines, which cannot hold literals in braced lists.
QString messageDialog() { return QStringLiteral("ScorerMessageDialog.qml"); }
QVariantMap endedProperties() {
    return {{QStringLiteral("title"), QStringLiteral("Spiel bereits beendet")},
            {QStringLiteral("dismissable"), false},
            {QStringLiteral("name"), QStringLiteral("ended")}};
}

int lastSeqOf(const QJsonObject &payload) { return jsonWhole(payload.value(QLatin1String("lastSeq"))); }

} // namespace

ScorerFeed::ScorerFeed(ScorerScreenState &scorer) : s(scorer) {
    connect(&m_poll, &ClockTimer::timeout, this, [this] { detach(refresh()); });
}

ScorerFeed::~ScorerFeed() { stop(); }

void ScorerFeed::start() {
    detach(restoreQueue());
    detach(firstLoad(KeyHold(s.view(), this)));
    // Training opens no live channel and relies on the poll alone.
    if (!s.training()) {
        if (Api *api = s.api()) {
            const QPointer<ScorerFeed> self(this);
            const auto tournament = s.args().tournamentId;
            m_live = api->live(tournament ? QStringLiteral("tournament") : QStringLiteral("fixture"),
                               tournament ? *tournament : s.fixtureId(), [self](const QJsonObject &message) {
                                   // The callback holds a QPointer rather than `this`, so a
                                   // message arriving after the feed is gone is dropped.
                                   if (self) self->onLive(message);
                               });
        }
    }
    m_poll.start(s.timings().pollMs);
}

void ScorerFeed::stop() {
    m_poll.stop();
    // The destructor calls stop() again after an explicit one; the reset pointer makes that second
    // call harmless.
    if (m_live) {
        m_live->close();
        m_live.reset();
    }
}

QCoro::Task<> ScorerFeed::restoreQueue() {
    const QPointer<ScorerFeed> self(this);
    co_await s.queue().restore();
    if (!self) co_return;
    // Opens the gate in held(): from here on payloads are handled directly instead of being
    // parked.
    self->m_restored = true;
    if (!self->m_early) co_return;
    // Copied out first, because the reset on the next line destroys the stored payload.
    const QJsonObject early = *self->m_early;
    self->m_early.reset();
    if (self->s.mounted()) self->fill(early);
}

// True tells the caller to stop, as the payload is parked for restoreQueue. If a load reply and
// then a live message come in before the restore ends, only the live message is filled in.
bool ScorerFeed::held(const QJsonObject &payload) {
    if (m_restored) return false;
    m_early = payload;
    return true;
}

// The hold lives in this coroutine's frame and is released when the load ends, whether it brought
// a game or only an error message.
QCoro::Task<> ScorerFeed::firstLoad(KeyHold held) {
    co_await load();
    held.release();
}

QCoro::Task<> ScorerFeed::load() {
    const QPointer<ScorerFeed> self(this);
    const QPointer<Api> api = s.api();
    const QString gamePath = s.path();
    std::optional<QJsonObject> reply;
    // Stays as it is when there is no Api at all; a failed request replaces it with its own
    // message.
    QString failure = noConnectionMessage();
    try {
        if (api) reply = co_await api->obj(gamePath);
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (const ApiDataError &e) {
        failure = e.message();
    }
    if (!self || !self->s.mounted()) co_return;
    if (reply)
        if (const auto error = scorerPayloadError(*reply)) {
            // An unsound payload is treated like a failed request: its error is shown and the
            // current view stays untouched.
            failure = *error;
            reply.reset();
        }
    if (!reply) {
        self->s.ui().toast(failure, true);
        co_return;
    }
    if (self->held(*reply)) co_return;
    self->fill(*reply);
}

void ScorerFeed::fill(const QJsonObject &payload) {
    VisitQueue &queue = s.queue();
    // The payload lacks visits that are still queued, so showing it as it came could drop them
    // from view. The queue reconciles it instead and then starts sending.
    if (!queue.isEmpty()) {
        queue.reconcile(payload);
        queue.startFlush();
        return;
    }
    if (endedElsewhere(payload)) return;
    s.setServer(payload);
    s.rebuild();
}

QCoro::Task<> ScorerFeed::refresh() {
    // A poll is pointless or harmful while another runs, while the scorer is busy or has visits
    // queued, before a game is shown, and after its end.
    if (m_refreshing || !s.mounted() || s.busy() || !s.shownPayload() || s.game().finished() || s.ended() ||
        !s.queue().isEmpty())
        co_return;
    const QPointer<ScorerFeed> self(this);
    const QPointer<Api> api = s.api();
    if (!api) co_return;
    // Remembered to recognise a stale reply: if the poll started at 12 and the view has reached 13
    // by the time it returns, the reply is dropped.
    const int seen = s.game().lastSeq();
    m_refreshing = true;
    std::optional<QJsonObject> reply;
    try {
        reply = co_await api->obj(s.path());
    } catch (const std::exception &) {
        // Silent: the next tick tries again.
    }
    if (!self) co_return;
    // Cleared before the checks below, since their early return would otherwise block all later
    // polls.
    self->m_refreshing = false;
    // Something changed the view meanwhile: this reply is older than what is shown.
    if (!reply || !self->s.mounted() || self->s.busy() || !self->s.shownPayload() || self->s.game().lastSeq() != seen ||
        self->changesNothing(*reply) || scorerPayloadError(*reply))
        co_return;
    self->applyRemote(*reply);
}

// What applyRemote would pass over whether the payload is sound or not: the
// game as shown, neither ended nor turned manual, and any payload while
// visits wait. Most polls and pushes bring just that, and checking every
// visit of a long game would be their largest cost.
bool ScorerFeed::changesNothing(const QJsonObject &payload) const {
    // False sends the payload on to applyRemote, which parks it or uses it for the first fill.
    if (!m_restored || !s.shownPayload()) return false;
    // While visits wait, the queue's reconciliation decides (this scorer's own
    // visit comes back so while its reply is on the way).
    if (!s.queue().isEmpty()) return true;
    // Any difference counts as a change, a lower number included.
    if (lastSeqOf(payload) != s.game().lastSeq()) return false;
    const ScorerGame theirs(payload);
    return !theirs.finished() && !theirs.manual();
}

void ScorerFeed::applyRemote(const QJsonObject &payload) {
    if (held(payload)) return;
    if (!s.shownPayload()) {
        fill(payload);
        return;
    }
    if (!s.queue().isEmpty()) return;
    if (endedElsewhere(payload)) return;
    // Comes after the check for an end elsewhere, because a game can be finished or turned manual
    // while its number is unchanged.
    if (lastSeqOf(payload) == s.game().lastSeq()) return;
    // Only a half-typed score is worth a warning, as clearInput() below discards it.
    if (!s.input().isEmpty() && !s.busy()) s.ui().toast(otherDevice(), true);
    s.setServer(payload);
    s.clearInput();
    s.rebuild();
}

bool ScorerFeed::endedElsewhere(const QJsonObject &payload) {
    if (s.ended()) return true;
    // With a finished game on view, a busy scorer or waiting visits, the end may stem from this
    // device and is not reported as someone else's.
    if (!s.shownPayload() || s.game().finished() || s.busy() || !s.queue().isEmpty()) return false;
    const ScorerGame theirs(payload);
    if (!theirs.finished() && !theirs.manual()) return false;
    // Marked before the dialog starts, so that the next payload returns at the top and opens no
    // second one.
    s.setEnded();
    detach(showEnded());
    return true;
}

QCoro::Task<> ScorerFeed::showEnded() {
    const QPointer<ScorerFeed> self(this);
    co_await s.ui().dialog(messageDialog(), endedProperties());
    if (!self || !self->s.mounted()) co_return;
    // Whatever lies above the scorer has to go first, then the scorer itself.
    self->s.ui().closeAbove();
    self->s.ui().close(QString());
}

void ScorerFeed::onLive(const QJsonObject &message) {
    const QJsonValue game = message.value(QLatin1String("game"));
    if (!game.isObject() || !s.mounted()) return;
    // The channel belongs to a whole fixture or tournament, so messages about its other games
    // arrive here too.
    if (jsonInt(game[QLatin1String("game")][QLatin1String("id")]) != s.gameId()) return;
    // The cheap comparison goes first and spares most messages the full check.
    if (changesNothing(game.toObject()) || scorerPayloadError(game)) return;
    applyRemote(game.toObject());
}
