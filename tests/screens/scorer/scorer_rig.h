#pragma once
// A scorer against the fake league: a seeded league, a Session logged in as
// the home team, and the scorer state of one of today's games with its
// dialogs answered by a script.

#include "scorer_script.h"

#include "core/clock.h"
#include "screens/scorer/scorer_feed.h"
#include "screens/scorer/scorer_screen_state.h"
#include "screens/scorer/visit_queue.h"
#include "screens/scorer/visit_sender.h"
#include "server/api.h"
#include "session/session.h"
#include "support/await.h"
#include "support/league/fake_league.h"
#include "support/league/league_seed.h"
#include "support/league/settle_fast.h"

#include <QJsonArray>
#include <QTest>
#include <memory>

namespace scorer {

// The scorer's timings in a test, which steps a ManualClock: short steps for
// the flush, the waiting dialog and the countdown, and time-outs so long that
// no step runs into one; the poll is left to the test.
inline ScorerTimings testTimings() {
    ScorerTimings t;
    t.pollMs = 3600000; // tests poll by hand
    t.flushMs = 40;
    t.syncWaitMs = 30; // apart from the flush, so that a test tells their ticks apart
    t.countdownTickMs = 5;
    t.flushWaitMs = 10000;
    t.directTimeoutMs = 10000;
    t.flushTimeoutMs = 10000;
    return t;
}

// Whether no flush pass runs, its store and its end included.
inline bool passOver(const ScorerScreenState &s) { return !s.queue().flushing() && !s.queue().flushDone(); }

// Steps the clock to the flush timer's next tick, once no pass runs: no pass
// starts before it, one starts at it.
inline bool flushTick(ManualClock &clock, ScorerScreenState &s) {
    if (!QTest::qWaitFor([&s] { return passOver(s); }, 10000)) return false;
    clock.advance(s.timings().flushMs - 1);
    if (s.queue().flushing()) return false;
    clock.advance(1);
    return s.queue().flushing();
}

// Starts the stopped server once the pass that found it gone has ended: a
// pass still on its way would otherwise meet the server back and deliver
// the queue before the flush timer's tick.
inline bool serverBack(FakeLeague &league, const ScorerScreenState &s) {
    if (!QTest::qWaitFor([&s] { return passOver(s); }, 10000)) return false;
    league.start();
    return true;
}

// Runs a task to its end; its exception propagates.
inline bool run(QCoro::Task<> task, int timeoutMs = 20000) {
    const Settled<void> s = settleFast(std::move(task), timeoutMs);
    if (s.error) std::rethrow_exception(s.error);
    return s.done;
}

class Rig {
public:
    ManualClock clock; // every timer of the scorer runs on it: the test steps it
    FakeLeague league;
    DemoLeague ids;
    Session session;
    std::shared_ptr<Script> script = std::make_shared<Script>();
    ScriptUi ui{script};
    std::unique_ptr<ScorerScreenState> s;
    int game = 0;

    Rig() { ids = seedDemoLeague(league.data()); }
    ~Rig() { s.reset(); }

    bool login() {
        if (!settleFast(session.restore()).ok()) return false;
        const league::User &u = league.data().users[ids.homeCaptain];
        return settleFast(session.login(league.baseUrl(), u.login, u.password, false)).ok() && session.loggedIn();
    }

    league::Game &g() { return league.data().games[game]; }

    // One of today's games (position from 1), started with the given starter.
    int start(int position = 1, const QString &starter = QStringLiteral("home")) {
        game = ids.todayGames[position - 1];
        g().firstStarter = starter;
        league.data().settle(game);
        return game;
    }

    QJsonObject playerJson(int id) { return league.data().playerJson(league.data().players[id]); }

    ScorerArgs args() {
        ScorerArgs a;
        a.timings = testTimings();
        a.gameId = game;
        a.fixtureId = g().fixtureId.value_or(0);
        QJsonObject players;
        for (const int id : g().homePlayerIds + g().awayPlayerIds) players.insert(QString::number(id), playerJson(id));
        a.players = ScorerArgs::playersFrom(QVariant(players));
        if (const league::Fixture *f = g().fixtureId ? league.data().fixture(*g().fixtureId) : nullptr) {
            a.homeTeamName = league.data().teams[f->homeTeamId].name;
            a.awayTeamName = league.data().teams[f->awayTeamId].name;
        }
        return a;
    }

    // Opens the scorer; with `wait`, until it shows the game.
    bool open(std::optional<ScorerArgs> given = std::nullopt, bool wait = true) {
        s = std::make_unique<ScorerScreenState>();
        s->setSession(&session);
        s->setInteraction(&ui);
        s->setArgs(given.value_or(args()));
        s->start();
        return !wait || QTest::qWaitFor([this] { return s->loaded(); }, 10000);
    }
    // The scorer as a fresh start of the app would open it again.
    bool reopen() {
        s.reset();
        return open();
    }

    void type(const QString &digits) {
        for (const QChar c : digits) s->tap(QString(c));
    }
    // Types and enters a visit; true once the entry has run.
    bool enter(const QString &digits) {
        type(digits);
        return run(s->sender().submit());
    }
    bool enterScore(int score) { return run(s->sender().submit(score)); }

    // The server's record and the scorer's queue.
    QList<int> serverScores() {
        QList<int> out;
        for (const league::Visit &v : g().visits) out.append(v.score);
        return out;
    }
    QList<int> queuedScores() const {
        QList<int> out;
        for (const QJsonObject &v : s->queue().visits()) out.append(v.value("score").toInt());
        return out;
    }
    bool flushTick() { return scorer::flushTick(clock, *s); }
    bool serverBack() { return scorer::serverBack(league, *s); }

    int shownSeq() const { return s->game().lastSeq(); }
    bool idle() const { return !s->busy() && !s->queue().flushing(); }
    // The queue is empty and its last pass has ended (the queue stored, the view rebuilt).
    bool delivered() const { return s->queue().isEmpty() && !s->queue().flushing() && !s->queue().flushDone(); }

    // A fault on the game's visit posts.
    void faultVisits(FakeLeague::Fault fault, int count = 1, bool applied = false, int stallMs = 0) {
        league.addFault({fault, count, "POST", QStringLiteral("/games/\\d+/visits"), applied, stallMs});
    }
};

} // namespace scorer
