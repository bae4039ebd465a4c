// The online scorer against the fake league on loopback, in the real app
// shell (1280 × 720, keyboard layout, software renderer):
// - a typed visit on the queued road, from the Enter key to the rebuilt frame,
//   as CPU time of the UI thread (the league is down, so no delivery runs);
// - a visit entered on one scorer until a second scorer of the same game has
//   rebuilt its frame from the league's live push, wall time (median and p95);
// - a poll that brings no change, as CPU time of the UI thread, against a
//   server on a thread of its own.

#include "app_shell.h"
#include "scoreboard/external_display.h"
#include "screens/scorer/scorer_feed.h"
#include "screens/scorer/scorer_screen_state.h"
#include "screens/scorer/visit_queue.h"
#include "screens/scorer/visit_sender.h"
#include "server/api.h"
#include "server/live_channel.h"
#include "support/await.h"
#include "support/fake_server.h"
#include "support/league/fake_league.h"
#include "support/league/league_seed.h"
#include "support/league/settle_fast.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <ctime>

namespace {

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(q * double(values.size())))];
}

// The league with today's first game under way: 40 visits already on the server.
struct League {
    FakeLeague league;
    DemoLeague ids;
    int game = 0;
    League() {
        ids = seedDemoLeague(league.data());
        game = ids.todayGames[0];
        league.data().games[game].firstStarter = QStringLiteral("home");
        league.data().games[game].legsToWin = 1000;
        league.data().settle(game);
        for (int i = 0; i < 40; ++i) league.enterVisitElsewhere(game, 5);
    }
    QVariantMap pageProperties() {
        league::LeagueData &d = league.data();
        const league::Game &g = d.games[game];
        QVariantMap players;
        for (const int id : g.homePlayerIds + g.awayPlayerIds) players.insert(QString::number(id), d.playerJson(d.players[id]).toVariantMap());
        return {{"gameId", game},
                {"fixtureId", ids.today},
                {"players", players},
                {"homeTeamName", QStringLiteral("DC Nordstadt 1")},
                {"awayTeamName", QStringLiteral("Steel Linden")},
                {"tournamentId", QVariant()},
                {"training", false}};
    }
};

// The scorer page in the app shell, logged in to the league.
struct ScorerView {
    std::unique_ptr<AppShell> shell;
    QPointer<ScorerScreenState> s;
    explicit ScorerView(League &l) {
        shell = std::make_unique<AppShell>(QByteArray("import Quillon\nScorerScreen {}\n"), l.pageProperties());
        s = shell->page->property("s").value<ScorerScreenState *>();
        Session *session = s->session();
        const league::User &u = l.league.data().users[l.ids.homeCaptain];
        if (!settle(session->login(l.league.baseUrl(), u.login, u.password, false)).ok()) qFatal("no login");
        // Logged in after the page started: load again and follow the fixture.
        s->feed().stop();
        s->feed().start();
        if (!QTest::qWaitFor([this] { return s->loaded(); }, 10000)) qFatal("the game did not load");
        for (int i = 0; i < 5; ++i) shell->view->grabWindow();
    }
    void press(KeyId key) { s->onKey(key, false); }
};

League &leagueOnce() {
    static League &l = *new League;
    return l;
}

void BM_QueuedVisitToFrame(benchmark::State &state) {
    League &l = leagueOnce();
    ScorerView a(l);
    l.league.stop();
    std::vector<double> cpu;
    for (auto _ : state) {
        a.press(0x30); // "0": a visit that never ends the game
        const int before = a.s->queue().size();
        const double start = threadCpuMs();
        a.press(Keys::enter);
        benchmark::DoNotOptimize(a.shell->view->grabWindow());
        cpu.push_back(threadCpuMs() - start);
        state.PauseTiming();
        if (a.s->queue().size() != before + 1) state.SkipWithError("the visit was not queued");
        // Taken back, so that every visit meets the same game.
        a.s->queue().removeLast();
        a.s->showQueue();
        a.s->rebuild();
        a.shell->view->grabWindow();
        state.ResumeTiming();
    }
    l.league.start();
    state.counters["cpu_median_ms"] = quantile(cpu, 0.5);
    state.counters["cpu_p95_ms"] = quantile(cpu, 0.95);
}
BENCHMARK(BM_QueuedVisitToFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_VisitOnSecondScorer(benchmark::State &state) {
    League &l = leagueOnce();
    LiveChannel::setReconnectDelayForTests(50);
    ScorerView a(l);
    ScorerView b(l);
    if (!QTest::qWaitFor([&] { return l.league.server().socketCount() >= 2; }, 5000)) qFatal("no live channels");
    std::vector<double> wall;
    for (auto _ : state) {
        const int seq = b.s->game().lastSeq();
        a.press(0x30);
        QElapsedTimer timer;
        timer.start();
        a.press(Keys::enter);
        while (b.s->game().lastSeq() == seq && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        benchmark::DoNotOptimize(b.shell->view->grabWindow());
        wall.push_back(timer.nsecsElapsed() / 1e6);
        state.PauseTiming();
        if (b.s->game().lastSeq() == seq) state.SkipWithError("the second scorer never heard of the visit");
        QTest::qWaitFor([&] { return a.s->queue().isEmpty() && !a.s->queue().flushing(); }, 5000);
        state.ResumeTiming();
    }
    state.counters["wall_median_ms"] = quantile(wall, 0.5);
    state.counters["wall_p95_ms"] = quantile(wall, 0.95);
}
BENCHMARK(BM_VisitOnSecondScorer)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// A server on a thread of its own that always answers the same game.
class StaticServer : public QThread {
public:
    explicit StaticServer(QByteArray body) : m_body(std::move(body)) {}
    QString baseUrl() {
        while (!m_port.loadAcquire()) QThread::msleep(1);
        return QStringLiteral("http://127.0.0.1:%1").arg(m_port.loadAcquire());
    }

protected:
    void run() override {
        FakeServer server;
        server.serveAuth(QJsonObject{{"name", "Anna Berg"}, {"role", "team"}});
        server.onPrefix("GET", QStringLiteral("/api/games/"), [this](const FakeServer::Request &) {
            m_gets.fetchAndAddRelaxed(1);
            return FakeServer::Reply::raw(200, m_body, "application/json");
        });
        m_port.storeRelease(server.port());
        exec();
    }

public:
    QAtomicInt m_gets;

private:
    QByteArray m_body;
    QAtomicInt m_port;
};

void BM_PollWithoutChange(benchmark::State &state) {
    League &l = leagueOnce();
    const QJsonObject payload = l.league.payload(l.game);
    StaticServer server(QJsonDocument(payload).toJson(QJsonDocument::Compact));
    server.start();
    Session session;
    QCoro::waitFor(session.restore());
    if (!settleFast(session.login(server.baseUrl(), QStringLiteral("anna"), QStringLiteral("geheim"), false)).ok()) qFatal("no login");
    ScorerScreenState s;
    ScorerArgs args;
    args.gameId = l.game;
    args.training = true;
    s.setSession(&session);
    s.setArgs(args);
    s.start();
    if (!QTest::qWaitFor([&] { return s.loaded(); }, 10000)) qFatal("the game did not load");
    const int before = server.m_gets.loadRelaxed();
    std::vector<double> cpu;
    for (auto _ : state) {
        const int seq = s.game().lastSeq();
        const double start = threadCpuMs();
        settleFast(s.feed().refresh(), 5000);
        cpu.push_back(threadCpuMs() - start);
        if (s.game().lastSeq() != seq) state.SkipWithError("the poll changed the game");
    }
    if (server.m_gets.loadRelaxed() - before < int(cpu.size())) state.SkipWithError("a poll asked nothing");
    server.quit();
    server.wait();
    state.counters["cpu_median_ms"] = quantile(cpu, 0.5);
    state.counters["cpu_p95_ms"] = quantile(cpu, 0.95);
}
BENCHMARK(BM_PollWithoutChange)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runFrameBenchmarks(argc, argv); }
