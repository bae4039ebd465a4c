/*
 * Turns typed digits, rest entries and finish keys into one visit and sends it. The rest and
 * finish entries only work out a score and end in the common submit step, which plans the visit,
 * asks for darts and thrower where needed and hands the request on to be queued or posted
 * directly. Each step works on its own copy of the game, and after a wait the guarded pointer must
 * be tested before any member is touched, since the scorer may have gone meanwhile.
 */
#include "visit_sender.h"

#include "scorer_ending.h"
#include "scorer_feed.h"
#include "scorer_screen_state.h"
#include "visit_queue.h"

#include "server/api.h"
#include "server/offline_visits.h"
#include "rules/x01.h"
#include "screens/game_layout/score_entry.h"
#include "session/session.h"

#include <QPointer>
#include <QVariantList>

namespace {


// Built outside the coroutines, which cannot hold literals in braced lists.
QString throwerDialog() { return QStringLiteral("ThrowerDialog.qml"); }
QVariantMap throwerProperties(const ScorerScreenState &s, const QList<int> &ids, std::optional<int> current, const QString &title) {
    QVariantList players;
    for (const int id : ids) players.append(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("name"), s.playerNameOf(id)}});
    return {{QStringLiteral("title"), title},
            {QStringLiteral("players"), players},
            {QStringLiteral("current"), current ? QVariant(*current) : QVariant()}};
}

} // namespace

void VisitSender::tap(const QString &digit) {
    if (s.game().finished() || s.busy()) return;
    s.tapDigit(digit);
}

void VisitSender::backspace() { s.backDigit(); }

// With 40 left, a score of 40 that comes without darts opens the darts question if the plan calls
// it a checkout; a finish key brings its number along and skips it. Cancelling either question
// ends here with nothing sent and the typed digits kept.
QCoro::Task<> VisitSender::submit(std::optional<int> score, std::optional<int> darts) {
    const ScorerGame game = s.game();
    if (!s.shownPayload() || game.finished() || s.busy() || !game.turn()) co_return;
    const QPointer<VisitSender> self(this);
    // Taken before the dialogs open, so that a direct post names the state the score was judged
    // against, even if the game moves on while the user answers.
    const int expected = game.lastSeq();
    const int total = score.value_or(s.typed().number());
    auto planned = VisitEntry::plan(game, total, darts);
    if (const QString *error = std::get_if<QString>(&planned)) {
        s.ui().toast(*error, true);
        co_return;
    }
    VisitEntry::Plan plan = std::get<VisitEntry::Plan>(planned);
    if (plan.askDartsFrom) {
        const auto chosen = co_await askDarts(*plan.askDartsFrom);
        if (!self || !chosen) co_return;
        plan.darts = chosen;
    }
    std::optional<int> thrower;
    if (plan.askThrower) {
        if (!self || !self->s.mounted()) co_return;
        thrower = co_await self->askThrower(game.currentPlayerId(), *plan.askThrower);
        if (!self || !thrower) co_return;
    }
    if (!self->s.mounted()) co_return;
    co_await self->send({plan.score, plan.checkout ? plan.darts : std::nullopt, thrower, expected});
}

QCoro::Task<> VisitSender::submitRest() {
    const ScorerGame game = s.game();
    // The turn test also makes the dereference of turn() below valid.
    if (!s.shownPayload() || game.finished() || s.busy() || !game.turn()) co_return;
    const auto entry = restEntry(s.typed(), game.remaining(*game.turn()), s.session());
    if (const QString *error = std::get_if<QString>(&entry)) {
        s.ui().toast(*error, true);
        co_return;
    }
    co_await submit(std::get<int>(entry));
}

QCoro::Task<> VisitSender::finishWith(int n, bool ask) {
    const ScorerGame game = s.game();
    if (!s.shownPayload() || game.finished() || s.busy() || !game.turn()) co_return;
    const int atRest = game.remaining(*game.turn());
    const auto checked = finishEntry(atRest, minCheckoutDarts(atRest, game.doubleOut()), n);
    if (const QString *error = std::get_if<QString>(&checked)) {
        s.ui().toast(*error, true);
        co_return;
    }
    const int rest = std::get<int>(checked);
    const QPointer<VisitSender> self(this);
    if (ask) {
        const bool yes = co_await s.ui().confirmKey(finishTitle(n), finishQuestion(rest));
        // The game may have ended, or another request begun, while the question was open, so the
        // conditions are tested again.
        if (!yes || !self || !self->s.mounted() || self->s.game().finished() || self->s.busy()) co_return;
    }
    co_await self->submit(rest, n);
}

QCoro::Task<std::optional<int>> VisitSender::askDarts(int minimum) { return askCheckoutDarts(s.ui().opener(), minimum); }

QCoro::Task<std::optional<int>> VisitSender::askThrower(std::optional<int> current, QString title) {
    const auto turn = s.game().turn();
    if (!turn) co_return std::nullopt;
    const QList<int> ids = s.game().ids(*turn);
    const auto answer = co_await s.ui().dialog(throwerDialog(), throwerProperties(s, ids, current, title));
    if (!answer) co_return std::nullopt;
    bool ok = false;
    const int id = answer->toInt(&ok);
    // Only an offered player counts. Any other answer is treated like a cancelled dialog, and the
    // visit is not sent.
    if (!ok || !ids.contains(id)) co_return std::nullopt;
    co_return id;
}

QCoro::Task<> VisitSender::send(VisitEntry::Request visit) {
    const std::optional<QJsonObject> &server = s.server();
    // Waiting visits force the queue even if the server copy does not support it: a direct post
    // would overtake them and break the order.
    if (!s.queue().isEmpty() || (server && OfflineVisits::supported(*server))) {
        co_await s.queue().add(visit);
        co_return;
    }

    const QPointer<VisitSender> self(this);
    const QPointer<Api> api = s.api();
    const QString visitsPath = s.path(QStringLiteral("/visits"));
    const bool wasFinished = s.game().finished();
    BusyScope busy(s);
    QJsonValue reply;
    // Carried out of the handler because C++ allows no co_await inside a catch block, and the
    // follow-up steps below need one.
    std::optional<ApiException> failure;
    try {
        requireApi(api, noConnectionMessage());
        reply = co_await api->post(visitsPath, VisitEntry::body(visit), s.timings().directTimeoutMs);
    } catch (const ApiException &e) {
        failure = e;
    }
    if (!self || !self->s.mounted()) co_return;
    ScorerScreenState &st = self->s;

    if (!failure) {
        if (const auto error = scorerPayloadError(reply)) {
            // The server took the visit, or not: its copy tells.
            st.ui().toast(*error, true);
            st.clearInput();
            // Released before loading, so that the scorer is not kept busy for the length of a
            // second request.
            busy.release();
            co_await st.feed().load();
            co_return;
        }
        const QJsonObject payload = reply.toObject();
        st.setServer(payload);
        st.clearInput();
        busy.release();
        // Starts the countdown only on the step from unfinished to finished, not for a reply to a
        // game that had already ended.
        if (ScorerGame(payload).finished() && !wasFinished) st.ending().startWinCountdown();
        co_return;
    }

    // Read again, since the server copy may have been replaced during the post. Status 0 means
    // that no HTTP answer came, so the visit moves to the queue if this game supports it.
    const std::optional<QJsonObject> &now = st.server();
    if (failure->status() == 0 && now && OfflineVisits::supported(*now)) {
        busy.release();
        co_await st.queue().add(visit);
        co_return;
    }
    st.ui().toast(failure->message(), true);
    // Other failures leave the digits in place for another try. After a conflict they belong to an
    // outdated state, so they are cleared and the game is loaded afresh.
    if (failure->status() == 409) {
        st.clearInput();
        busy.release();
        co_await st.feed().load();
    }
}
