// The online scorer against the fake league on loopback, in the real app
// shell (1280 × 720, keyboard layout, software renderer). The league runs on
// a thread of its own, as a server does, so that its work is not counted as
// the app's:
// - a typed visit on the queued road, from the Enter key to the rebuilt frame,
//   as CPU time of the UI thread (the league is down, so no delivery runs);
// - the same visit with the league answering: from the Enter key until the
//   league's reply is shown and its frame drawn, wall time and the UI
//   thread's CPU time (sending, the reply, the rebuild from it);
// - a visit entered on one scorer until a second scorer of the same game has
//   rebuilt its frame from the league's live push, wall time (median and
//   p95). The second scorer is a second device: a process of its own, which
//   tells when its frame was done on the machine's clock. The CPU time each
//   party spent per visit is shown apart;
// - a poll that brings no change, as CPU time of the UI thread, against a
//   server on a thread of its own.
// The first two run in games of 40, 240 and 1000 visits (the argument), all
// ten visits into their running leg, so that only the legs before differ.
//
// Instruction counts: under callgrind with --collect-atstart=no the typed
// visit collects from the key to the frame only, the visit shown on a second
// scorer from the key until the first scorer's queue is empty (with
// --separate-threads=yes the league's thread apart); the second scorer, started
// under the command in QUILLON_BENCH_SECOND_UNDER (for example
// "valgrind --tool=callgrind --collect-atstart=no"), collects from its first
// frame until it is ended. QUILLON_BENCH_ITERATIONS sets fewer iterations for
// such runs.

#include "app_shell.h"
#include "bench_clock.h"
#include "league_thread.h"
#include "league_scorer_page.h"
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
#include "support/league/league_x01.h"
#include "support/league/settle_fast.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <valgrind/callgrind.h>

namespace {

// Events until `done` holds (false after 10 s), the thread asleep between
// them: waiting for the league's thread is not the app's CPU time.
bool waitAsleep(const std::function<bool()> &done) {
    QElapsedTimer timer;
    timer.start();
    QTimer beat;
    beat.start(2);
    while (!done()) {
        if (timer.elapsed() > 10000) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

int iterations() {
    const int n = qEnvironmentVariableIntValue("QUILLON_BENCH_ITERATIONS");
    return n > 0 ? n : 200;
}

// The game's visits made anew: `visits` of them, in legs of 15 visits (each
// side throws 60 until the starter checks out 81 with two darts), so that
// 40, 240 and 1000 visits all stand ten visits into their running leg. A game
// that never ends: a side needs 1000 legs.
void shapeGame(FakeLeague &league, int gameId, int visits) {
    league::Game &g = league.data().games[gameId];
    g.firstStarter = QStringLiteral("home");
    g.legsToWin = 1000;
    g.visits.clear();
    while (g.visits.size() < visits) {
        const std::optional<league::Turn> turn = league::currentTurn(g);
        if (!turn) qFatal("the game has no turn");
        const int rest = turn->rest();
        const std::optional<int> finish = rest <= 100 ? league::fewestFinishDarts(rest, g.doubleOut) : std::nullopt;
        const league::Judgement j = league::judgeVisit(g, finish ? rest : 60, finish, std::nullopt);
        if (!j.visit) qFatal("the league refused a visit");
        g.visits.append(*j.visit);
    }
    league.gameChanged(gameId);
}

int todayGame(LeagueThread &l, int position) { return l.ids().todayGames.value(position); }

// Today's game at the position, made anew with the given number of visits;
// the scorer page's properties for it.
QVariantMap shapedGame(LeagueThread &l, int position, int visits) {
    QVariantMap page;
    l.call([&] {
        const int game = todayGame(l, position);
        shapeGame(l.league(), game, visits);
        page = leagueScorerPage(l.league().data(), game, l.ids().today);
    });
    return page;
}

LeagueThread *s_league = nullptr;
LeagueThread &leagueOnce() {
    if (!s_league) {
        s_league = new LeagueThread;
        // Ended while the application still stands.
        qAddPostRoutine([] { delete std::exchange(s_league, nullptr); });
    }
    return *s_league;
}

// The scorer page in the app shell, logged in to the league.
struct ScorerView {
    std::unique_ptr<AppShell> shell;
    QPointer<ScorerScreenState> s;
    ScorerView(const QString &url, const QString &login, const QString &password, const QVariantMap &page) {
        shell = std::make_unique<AppShell>(QByteArray("import Quillon\nScorerScreen {}\n"), page);
        s = shell->page->property("logic").value<ScorerScreenState *>();
        if (!settle(s->session()->login(url, login, password, false)).ok()) qFatal("no login");
        // Logged in after the page started: load again and follow the fixture.
        s->feed().stop();
        s->feed().start();
        if (!QTest::qWaitFor([this] { return s->loaded(); }, 10000)) qFatal("the game did not load");
        for (int i = 0; i < 5; ++i) shell->view->grabWindow();
    }
    ScorerView(LeagueThread &l, const QVariantMap &page) : ScorerView(l.url, l.login, l.password, page) {}
    void press(KeyId key) { s->onKey(key, false); }
};

void BM_QueuedVisitToFrame(benchmark::State &state) {
    LeagueThread &l = leagueOnce();
    ScorerView a(l, shapedGame(l, 0, int(state.range(0))));
    if (a.s->game().lastSeq() != state.range(0)) state.SkipWithError("the game has not the visits asked for");
    l.call([&] { l.league().stop(); });
    std::vector<double> cpu;
    for (auto _ : state) {
        a.press(0x30); // "0": a visit that never ends the game
        const int before = a.s->queue().size();
        const double start = threadCpuMs();
        CALLGRIND_TOGGLE_COLLECT;
        a.press(Keys::enter);
        benchmark::DoNotOptimize(a.shell->view->grabWindow());
        CALLGRIND_TOGGLE_COLLECT;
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
    l.call([&] { l.league().start(); });
    state.counters["cpu_median_ms"] = quantile(cpu, 0.5);
    state.counters["cpu_p95_ms"] = quantile(cpu, 0.95);
}
BENCHMARK(BM_QueuedVisitToFrame)->Arg(40)->Arg(240)->Arg(1000)->Iterations(iterations())->Unit(benchmark::kMillisecond);

void BM_TypedVisitAnswered(benchmark::State &state) {
    LeagueThread &l = leagueOnce();
    const int visits = int(state.range(0));
    const QVariantMap page = shapedGame(l, 0, visits);
    const int gameId = page.value("gameId").toInt();
    ScorerView a(l, page);
    if (a.s->game().lastSeq() != visits) state.SkipWithError("the game has not the visits asked for");
    std::vector<double> cpu, wall;
    for (auto _ : state) {
        const int seq = a.s->game().lastSeq() + 1;
        a.press(0x30);
        const double start = threadCpuMs();
        QElapsedTimer timer;
        timer.start();
        a.press(Keys::enter);
        // Shown from the league's reply: the queue empty and the game at the new visit.
        const bool answered = waitAsleep([&] {
            return a.s->queue().isEmpty() && !a.s->queue().flushing() && a.s->game().lastSeq() == seq;
        });
        benchmark::DoNotOptimize(a.shell->view->grabWindow());
        cpu.push_back(threadCpuMs() - start);
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        if (!answered) state.SkipWithError("the league's answer was never shown");
        // Taken back on the server, so that every visit meets a game of the same length.
        l.call([&] {
            l.league().data().games[gameId].visits.removeLast();
            l.league().gameChanged(gameId);
        });
        if (!waitAsleep([&] { return a.s->game().lastSeq() == visits; })) state.SkipWithError("the undo was not shown");
        a.shell->view->grabWindow();
        state.ResumeTiming();
    }
    state.counters["cpu_median_ms"] = quantile(cpu, 0.5);
    state.counters["cpu_p95_ms"] = quantile(cpu, 0.95);
    state.counters["wall_median_ms"] = quantile(wall, 0.5);
    state.counters["wall_p95_ms"] = quantile(wall, 0.95);
}
BENCHMARK(BM_TypedVisitAnswered)->Arg(40)->Arg(240)->Arg(1000)->Iterations(iterations())->Unit(benchmark::kMillisecond);

// ---- The second device ----

void tell(const QByteArray &line) {
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The second scorer's process: follows the game and says, for every visit it
// shows, when its frame was done and how much CPU its UI thread had spent.
int secondScorer(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    initRendering();
    const QVariantMap page = QJsonDocument::fromJson(qgetenv("BENCH_PAGE")).object().toVariantMap();
    ScorerView b(qEnvironmentVariable("BENCH_URL"), qEnvironmentVariable("BENCH_LOGIN"), qEnvironmentVariable("BENCH_PASSWORD"), page);
    CALLGRIND_TOGGLE_COLLECT;
    int shown = b.s->game().lastSeq();
    QObject::connect(b.s.data(), &ScreenState::changed, [&] {
        const int seq = b.s->game().lastSeq();
        if (seq == shown) return;
        shown = seq;
        const qint64 rebuilt = monotonicNs();
        benchmark::DoNotOptimize(b.shell->view->grabWindow());
        tell(QStringLiteral("seen %1 %2 %3 %4").arg(seq).arg(monotonicNs()).arg(threadCpuMs(), 0, 'f', 3).arg(rebuilt).toUtf8());
    });
    tell(QStringLiteral("ready %1").arg(shown).toUtf8());
    return app.exec();
}

// What the second device says.
struct SecondScorer {
    QProcess process;
    int seen = -1;
    qint64 seenNs = 0;
    qint64 rebuiltNs = 0; // the model rebuilt, before the frame
    double cpu = 0;
    bool ready = false;

    SecondScorer(LeagueThread &l, const QVariantMap &page) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("QUILLON_BENCH_SECOND", "1");
        e.insert("BENCH_URL", l.url);
        e.insert("BENCH_LOGIN", l.login);
        e.insert("BENCH_PASSWORD", l.password);
        e.insert("BENCH_PAGE", QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(page)).toJson(QJsonDocument::Compact)));
        process.setProcessEnvironment(e);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList command = QProcess::splitCommand(qEnvironmentVariable("QUILLON_BENCH_SECOND_UNDER"));
        command.append(QCoreApplication::applicationFilePath());
        process.start(command.takeFirst(), command);
        if (!process.waitForStarted()) qFatal("no second scorer");
        if (!QTest::qWaitFor([this] { return read(), ready; }, 600000)) qFatal("the second scorer did not load");
    }
    ~SecondScorer() {
        // Ended, not killed: a profiler under it writes its counts.
        process.terminate();
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
        }
    }
    void read() {
        while (process.canReadLine()) {
            const QList<QByteArray> w = process.readLine().trimmed().split(' ');
            if (w.value(0) == "ready") {
                ready = true;
                seen = w.value(1).toInt();
            }
            if (w.value(0) != "seen" || w.size() < 4) continue;
            seen = w[1].toInt();
            seenNs = w[2].toLongLong();
            cpu = w[3].toDouble();
            rebuiltNs = w.value(4).toLongLong();
        }
    }
};

void BM_VisitOnSecondScorer(benchmark::State &state) {
    LeagueThread &l = leagueOnce();
    const int visits = int(state.range(0));
    const QVariantMap page = shapedGame(l, 1, visits);
    const int gameId = page.value("gameId").toInt();
    ScorerView a(l, page);
    SecondScorer b(l, page);
    if (a.s->game().lastSeq() != visits || b.seen != visits) state.SkipWithError("the game has not the visits asked for");
    // Slow under a profiler.
    const int waitMs = qEnvironmentVariableIsSet("QUILLON_BENCH_SECOND_UNDER") ? 120000 : 5000;
    bool channels = false;
    for (int tries = 0; tries < 500 && !channels; ++tries) {
        l.call([&] { channels = l.league().server().socketCount() >= 2; });
        if (!channels) QTest::qWait(10);
    }
    if (!channels) qFatal("no live channels");
    std::vector<double> wall, toModel, appCpu, leagueCpu, secondCpu;
    for (auto _ : state) {
        const int seq = a.s->game().lastSeq() + 1;
        const double secondBefore = b.cpu, leagueBefore = l.cpuMs();
        a.press(0x30);
        const double appBefore = threadCpuMs();
        const qint64 pressed = monotonicNs();
        CALLGRIND_TOGGLE_COLLECT;
        a.press(Keys::enter);
        QElapsedTimer timer;
        timer.start();
        while (b.seen < seq && timer.elapsed() < waitMs) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            b.read();
        }
        wall.push_back(double(b.seenNs - pressed) / 1e6);
        toModel.push_back(double(b.rebuiltNs - pressed) / 1e6);
        state.PauseTiming();
        if (b.seen < seq) state.SkipWithError("the second scorer never heard of the visit");
        if (!QTest::qWaitFor([&] { return a.s->queue().isEmpty() && !a.s->queue().flushing(); }, waitMs))
            state.SkipWithError("the visit never left the first scorer's queue");
        CALLGRIND_TOGGLE_COLLECT;
        appCpu.push_back(threadCpuMs() - appBefore);
        leagueCpu.push_back(l.cpuMs() - leagueBefore);
        secondCpu.push_back(b.cpu - secondBefore);
        // Taken back on the server, so that every visit meets a game of the same length.
        l.call([&] {
            l.league().data().games[gameId].visits.removeLast();
            l.league().gameChanged(gameId);
        });
        timer.restart();
        while ((b.seen != visits || a.s->game().lastSeq() != visits) && timer.elapsed() < waitMs) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            b.read();
        }
        if (b.seen != visits || a.s->game().lastSeq() != visits) state.SkipWithError("the undo did not reach both scorers");
        state.ResumeTiming();
    }
    int onServer = 0;
    l.call([&] { onServer = l.league().data().games[gameId].lastSeq(); });
    if (onServer != a.s->game().lastSeq()) state.SkipWithError("the server and the first scorer disagree");
    state.counters["wall_median_ms"] = quantile(wall, 0.5);
    state.counters["wall_p95_ms"] = quantile(wall, 0.95);
    // Until the second scorer's state held the visit, before its frame.
    state.counters["state_median_ms"] = quantile(toModel, 0.5);
    // CPU per visit of the first scorer's UI thread (key to empty queue), the
    // league's thread and the second scorer's UI thread (medians).
    state.counters["app_cpu_ms"] = quantile(appCpu, 0.5);
    state.counters["league_cpu_ms"] = quantile(leagueCpu, 0.5);
    state.counters["second_cpu_ms"] = quantile(secondCpu.size() > 1 ? std::vector<double>(secondCpu.begin() + 1, secondCpu.end()) : secondCpu, 0.5);
}
BENCHMARK(BM_VisitOnSecondScorer)->Arg(40)->Arg(240)->Arg(1000)->Iterations(iterations())->Unit(benchmark::kMillisecond)->UseRealTime();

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

// A game of its own with the given number of visits: the game the benchmarks
// above play grows by every visit they make, and the poll's cost with it.
void BM_PollWithoutChange(benchmark::State &state) {
    LeagueThread &l = leagueOnce();
    QJsonObject payload;
    int gameId = 0;
    l.call([&] {
        league::LeagueData &d = l.league().data();
        gameId = todayGame(l, 2);
        d.games[gameId].firstStarter = QStringLiteral("home");
        d.games[gameId].legsToWin = 1000;
        d.settle(gameId);
        while (d.games[gameId].lastSeq() < state.range(0)) l.league().enterVisitElsewhere(gameId, 5);
        payload = l.league().payload(gameId);
    });
    StaticServer server(QJsonDocument(payload).toJson(QJsonDocument::Compact));
    server.start();
    Session session;
    QCoro::waitFor(session.restore());
    if (!settleFast(session.login(server.baseUrl(), QStringLiteral("anna"), QStringLiteral("geheim"), false)).ok()) qFatal("no login");
    ScorerScreenState s;
    ScorerArgs args;
    args.gameId = gameId;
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
BENCHMARK(BM_PollWithoutChange)->Arg(40)->Arg(240)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsSet("QUILLON_BENCH_SECOND")) return secondScorer(argc, argv);
    return runFrameBenchmarks(argc, argv);
}
