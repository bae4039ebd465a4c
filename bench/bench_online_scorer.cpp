// The online scorer against the fake league on loopback, in the real app
// shell (1280 × 720, keyboard layout, software renderer). The league runs on
// a thread of its own, as a server does, so that its work is not counted as
// the app's:
// - a typed visit on the queued road, from the Enter key to the rebuilt frame,
//   as CPU time of the UI thread (the league is down, so no delivery runs);
// - a visit entered on one scorer until a second scorer of the same game has
//   rebuilt its frame from the league's live push, wall time (median and
//   p95). The second scorer is a second device: a process of its own, which
//   tells when its frame was done on the machine's clock. The CPU time each
//   party spent per visit is shown apart;
// - a poll that brings no change, as CPU time of the UI thread, against a
//   server on a thread of its own.

#include "app_shell.h"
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
#include "support/league/settle_fast.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <pthread.h>

namespace {

double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
double threadCpuMs() { return cpuMs(CLOCK_THREAD_CPUTIME_ID); }
// The machine's clock, the same in every process.
qint64 monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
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
    QVariantMap pageProperties() { return leagueScorerPage(league.data(), game, ids.today); }
};

// The league on a thread of its own; everything that touches it runs there.
class LeagueThread : public QThread {
public:
    LeagueThread() {
        start();
        m_ready.acquire();
        call([this] {
            const league::User &u = m_league->league.data().users[m_league->ids.homeCaptain];
            url = m_league->league.baseUrl();
            login = u.login;
            password = u.password;
            page = m_league->pageProperties();
        });
    }
    ~LeagueThread() override {
        quit();
        wait();
    }
    void call(const std::function<void()> &job) { QMetaObject::invokeMethod(m_context, job, Qt::BlockingQueuedConnection); }
    FakeLeague &league() { return m_league->league; }
    int game() const { return m_league->game; }
    int todayGame(int position) const { return m_league->ids.todayGames.value(position); }
    double cpuMs() const { return ::cpuMs(m_clock); }

    QString url, login, password;
    QVariantMap page;

protected:
    void run() override {
        League league;
        QObject context;
        m_league = &league;
        m_context = &context;
        pthread_getcpuclockid(pthread_self(), &m_clock);
        m_ready.release();
        exec();
    }

private:
    QSemaphore m_ready;
    League *m_league = nullptr;
    QObject *m_context = nullptr;
    clockid_t m_clock = CLOCK_THREAD_CPUTIME_ID;
};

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
        s = shell->page->property("s").value<ScorerScreenState *>();
        if (!settle(s->session()->login(url, login, password, false)).ok()) qFatal("no login");
        // Logged in after the page started: load again and follow the fixture.
        s->feed().stop();
        s->feed().start();
        if (!QTest::qWaitFor([this] { return s->loaded(); }, 10000)) qFatal("the game did not load");
        for (int i = 0; i < 5; ++i) shell->view->grabWindow();
    }
    explicit ScorerView(LeagueThread &l) : ScorerView(l.url, l.login, l.password, l.page) {}
    void press(KeyId key) { s->onKey(key, false); }
};

void BM_QueuedVisitToFrame(benchmark::State &state) {
    LeagueThread &l = leagueOnce();
    ScorerView a(l);
    l.call([&] { l.league().stop(); });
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
    l.call([&] { l.league().start(); });
    state.counters["cpu_median_ms"] = quantile(cpu, 0.5);
    state.counters["cpu_p95_ms"] = quantile(cpu, 0.95);
}
BENCHMARK(BM_QueuedVisitToFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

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
    QQuickStyle::setStyle(QStringLiteral("Material"));
    LiveChannel::setReconnectDelayForTests(50);
    const QVariantMap page = QJsonDocument::fromJson(qgetenv("BENCH_PAGE")).object().toVariantMap();
    ScorerView b(qEnvironmentVariable("BENCH_URL"), qEnvironmentVariable("BENCH_LOGIN"), qEnvironmentVariable("BENCH_PASSWORD"), page);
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

    explicit SecondScorer(LeagueThread &l) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("QUILLON_BENCH_SECOND", "1");
        e.insert("BENCH_URL", l.url);
        e.insert("BENCH_LOGIN", l.login);
        e.insert("BENCH_PASSWORD", l.password);
        e.insert("BENCH_PAGE", QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(l.page)).toJson(QJsonDocument::Compact)));
        process.setProcessEnvironment(e);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), {});
        if (!process.waitForStarted()) qFatal("no second scorer");
        if (!QTest::qWaitFor([this] { return read(), ready; }, 20000)) qFatal("the second scorer did not load");
    }
    ~SecondScorer() {
        process.kill();
        process.waitForFinished();
    }
    void read() {
        while (process.canReadLine()) {
            const QList<QByteArray> w = process.readLine().trimmed().split(' ');
            if (w.value(0) == "ready") ready = true;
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
    LiveChannel::setReconnectDelayForTests(50);
    ScorerView a(l);
    SecondScorer b(l);
    const int gameId = l.game();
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
        a.press(Keys::enter);
        QElapsedTimer timer;
        timer.start();
        while (b.seen < seq && timer.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            b.read();
        }
        wall.push_back(double(b.seenNs - pressed) / 1e6);
        toModel.push_back(double(b.rebuiltNs - pressed) / 1e6);
        state.PauseTiming();
        if (b.seen < seq) state.SkipWithError("the second scorer never heard of the visit");
        if (!QTest::qWaitFor([&] { return a.s->queue().isEmpty() && !a.s->queue().flushing(); }, 5000))
            state.SkipWithError("the visit never left the first scorer's queue");
        appCpu.push_back(threadCpuMs() - appBefore);
        leagueCpu.push_back(l.cpuMs() - leagueBefore);
        secondCpu.push_back(b.cpu - secondBefore);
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

// A game of its own with the given number of visits: the game the benchmarks
// above play grows by every visit they make, and the poll's cost with it.
void BM_PollWithoutChange(benchmark::State &state) {
    LeagueThread &l = leagueOnce();
    QJsonObject payload;
    int gameId = 0;
    l.call([&] {
        league::LeagueData &d = l.league().data();
        gameId = l.todayGame(2);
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
