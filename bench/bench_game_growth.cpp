// What a long game costs as it goes on: visit after visit typed into one
// game, on the online scorer (the league answering on a thread of this
// program, the app in a process of its own) and on the local scorer. The
// app runs as the host runs it (the module's entry through the engine, its
// own render loop and settings) in a real X window of 1280 × 720 on software
// OpenGL (xcb under Xvfb, Mesa llvmpipe); the keys go to the X server as a
// keyboard gives them (XTEST), and the screen's changes come back from the X
// server (DAMAGE).
//
// Around visit 10, 200 and 1000 of the game, ten visits each are timed from
// the Enter key to the last change of the screen after it (wait_N_ms), with
// the app process's CPU time meanwhile, its threads all counted
// (cpu_N_ms); the app's memory is taken there too: resident (rss_N_mb) and
// the allocator's blocks in use (heap_N_mb). The visits between are typed
// one after another, each as soon as the one before is shown. Flat means
// the figures at 1000 within 10 % of those at 10.
//
//   bench_game_growth [--visits=1000] [benchmark flags]
// QUILLON_GROWTH_VERBOSE prints each timed visit with the moments the
// screen changed after its Enter. QUILLON_GROWTH_UNDER names a tool to run the app's process under, for
// example "heaptrack -o /tmp/growth" to see what the visits leave behind.
// About 3 minutes a scorer for 1000 visits. Without an X display it starts
// one with xvfb-run.

#include "bench_clock.h"
#include "league_scorer_page.h"
#include "league_thread.h"
#include "run_benchmarks.h"
#include "window_bench.h"
#include "x_screen.h"

#include "rules/local_game.h"
#include "screens/local_game/local_scorer_screen.h"
#include "screens/local_game/local_scorer_screen_state.h"
#include "screens/scorer/scorer_screen_state.h"
#include "screens/scorer/visit_queue.h"
#include "session/session.h"
#include "support/await.h"

#include "engine/engine.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QQuickView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

int s_visits = 1000;

// The visits timed: ten around each mark.
std::vector<int> marks() { return {10, 200, s_visits}; }
bool timed(int visit) {
    for (const int m : marks())
        if (visit > m - 10 && visit <= m) return true;
    return false;
}

double residentMb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
double heapMb() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The visits of a leg as people throw them: the side that starts checks out
// in three visits (180, 151, 170), the other scores 85.
QString nextScore(int ownVisitsInLeg, bool starter) {
    if (!starter) return QStringLiteral("85");
    static const QString scores[] = {QStringLiteral("180"), QStringLiteral("151"), QStringLiteral("170")};
    return scores[std::min(2, ownVisitsInLeg)];
}

// ---- the app's process ----

struct App {
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> engine;
    XScreen screen;
    QQuickView *view() const { return engine->view(); }
    Session *session() const { return view()->rootObject()->property("session").value<Session *>(); }
    QQuickItem *stack() const { return view()->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigator")); }

    App() {
        qputenv("APPDATA", dir.path().toUtf8());
        engine = std::make_unique<engine::Engine>(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        if (!engine->start(QSize(1280, 720))) qFatal("the app did not start");
        if (!screen.ok() || !screen.canTouch()) qFatal("the X server has no DAMAGE or no XTEST");
        view()->setPosition(0, 0);
        view()->show();
        if (!waitUntil([this] { return session()->ready() && findShown(view()->contentItem(), "start-local"); }))
            qFatal("no start screen");
    }
    QQuickItem *push(const QString &file, const QVariantMap &properties) {
        QVariant pushed;
        QMetaObject::invokeMethod(view()->rootObject(), "pushPage", Q_RETURN_ARG(QVariant, pushed),
                                  Q_ARG(QVariant, QUrl(QStringLiteral("qrc:/Quillon/") + file)), Q_ARG(QVariant, QVariant(properties)));
        auto *page = pushed.value<QQuickItem *>();
        if (!page || !waitUntil([this] { return !stack()->property("busy").toBool(); })) qFatal("the page did not come to rest");
        idleFor(500);
        view()->requestActivate();
        idleFor(200);
        return page;
    }
    void type(const QString &digits) {
        for (const QChar c : digits) {
            screen.key(c.unicode());
            idleFor(20);
        }
    }
    // Enter, then the screen left alone until it has been still for 400 ms:
    // the wall time to its last change and the process's CPU time.
    std::pair<double, double> enterUntilStill() {
        idleFor(150);
        screen.take();
        const double cpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const qint64 start = XScreen::now();
        screen.key(0xff0d);
        qint64 last = 0, quietSince = XScreen::now();
        changes.clear();
        waitUntil([&] {
            if (const qint64 changed = screen.take()) {
                last = quietSince = changed;
                changes.push_back(double(changed - start) / 1e6);
            }
            return XScreen::now() - quietSince > 400'000'000LL;
        }, 10000, 5);
        return {last ? double(last - start) / 1e6 : -1, cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu};
    }
    std::vector<double> changes; // of the last timed visit, ms after its Enter
};

// The visit's figures, then when the screen changed after its Enter.
void tell(int visit, std::pair<double, double> t, const std::vector<double> &changes) {
    QByteArray when;
    for (const double ms : changes) when += ' ' + QByteArray::number(ms, 'f', 0);
    std::printf("visit %d %.3f %.3f %.3f %.3f%s\n", visit, t.first, t.second, residentMb(), heapMb(), when.constData());
    std::fflush(stdout);
}

// Plays `s_visits` visits; `next` gives the visit to type and whether the
// scorer asks for its darts (a checkout on the online scorer, answered with
// the key 3, untimed), `booked` whether the visit typed as number `n` (from
// 1) is shown.
template <typename Next, typename Booked> void play(App &app, Next next, Booked booked) {
    // Under a tool everything takes longer.
    const int slow = qEnvironmentVariableIsSet("QUILLON_GROWTH_UNDER") ? 8 : 1;
    for (int n = 1; n <= s_visits; ++n) {
        const auto [score, asks] = next();
        app.type(score);
        if (asks) {
            app.screen.key(0xff0d);
            idleFor(400 * slow);
            app.screen.key('3');
            if (!waitUntil([&] { return booked(n); }, 10000 * slow, 2)) qFatal("visit %d was not booked", n);
            idleFor(300);
        } else if (timed(n)) {
            const auto t = app.enterUntilStill();
            if (!booked(n)) qFatal("visit %d was not booked", n);
            tell(n, t, app.changes);
        } else {
            app.screen.key(0xff0d);
            if (!waitUntil([&] { return booked(n); }, 10000 * slow, 2)) qFatal("visit %d was not booked", n);
            idleFor(30 * slow);
        }
    }
}

int onlineRound() {
    App app;
    const QVariantMap page = QJsonDocument::fromJson(qgetenv("BENCH_PAGE")).object().toVariantMap();
    // Slow under a tool: a minute for the login.
    const auto login = settle(app.session()->login(qEnvironmentVariable("BENCH_URL"), qEnvironmentVariable("BENCH_LOGIN"),
                                                   qEnvironmentVariable("BENCH_PASSWORD"), false), 60000);
    if (!login.ok()) qFatal("no login%s", login.done ? "" : " within a minute");
    QQuickItem *pageItem = app.push(QStringLiteral("ScorerScreen.qml"), page);
    QPointer<ScorerScreenState> s = pageItem->property("logic").value<ScorerScreenState *>();
    if (!s || !waitUntil([&] { return s->loaded(); })) qFatal("the game did not load");
    idleFor(500);
    const int first = s->game().lastSeq();
    play(app, [&] {
        const ScorerGame g = s->game();
        const Side turn = g.turn().value_or(Side::Home);
        // The leg's first visit tells who started it.
        const QJsonArray leg = g.payload().value(QLatin1String("legVisits")).toArray();
        const bool starter = leg.isEmpty() || sideOf(leg.first()[QLatin1String("side")]) == turn;
        const QString score = nextScore(int(g.legVisits(turn).size()), starter);
        return std::pair{score, score.toInt() == g.remaining(turn)};
    }, [&](int n) { return s->game().lastSeq() == first + n && s->queue().isEmpty() && !s->queue().flushing(); });
    return 0;
}

int localRound() {
    App app;
    // As many legs as the visits need: the game never ends within them.
    LocalGame game(true, s_visits / 6 + 10, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller")}, 501);
    game.recompute();
    QQuickItem *page = app.push(QStringLiteral("LocalScorerScreen.qml"), LocalScorerScreen::pageProperties(game));
    QPointer<LocalScorerScreenState> s = page->property("logic").value<LocalScorerScreenState *>();
    if (!s) qFatal("no scorer");
    play(app, [&] {
        const LocalGame &g = s->game();
        const int starter = (g.legNo() - 1) % 2;
        return std::pair{nextScore(int(g.legVisits(g.turn()).size()), g.turn() == starter), false};
    }, [&](int n) { return s->game().visits.size() == n; });
    return 0;
}

// ---- the benchmark ----

struct Figures {
    std::map<int, std::vector<double>> wait, cpu;
    std::map<int, double> rss, heap;
};

Figures runRound(const QByteArray &kind, const QProcessEnvironment &extra = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extra);
    env.insert(QStringLiteral("QUILLON_GROWTH_ROUND"), QString::fromLatin1(kind));
    env.insert(QStringLiteral("QUILLON_GROWTH_VISITS"), QString::number(s_visits));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // QUILLON_GROWTH_UNDER runs the app's process under a tool ("heaptrack -o /tmp/growth").
    QStringList command = QProcess::splitCommand(qEnvironmentVariable("QUILLON_GROWTH_UNDER"));
    command.append(QCoreApplication::applicationFilePath());
    p.start(command.takeFirst(), command);
    Figures f;
    if (!p.waitForStarted(10000)) return f;
    // Read as it comes: the league answers on a thread, this one waits asleep.
    QByteArray out;
    waitUntil([&] {
        out += p.readAllStandardOutput();
        return p.state() == QProcess::NotRunning;
    }, 3600 * 1000, 50);
    out += p.readAllStandardOutput();
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> w = line.trimmed().split(' ');
        if (w.size() < 6 || w[0] != "visit") continue;
        if (qEnvironmentVariableIsSet("QUILLON_GROWTH_VERBOSE")) std::fprintf(stderr, "%s\n", line.constData());
        const int visit = w[1].toInt();
        int mark = 0;
        for (const int m : marks())
            if (visit > m - 10 && visit <= m) mark = m;
        f.wait[mark].push_back(w[2].toDouble());
        f.cpu[mark].push_back(w[3].toDouble());
        f.rss[mark] = w[4].toDouble();
        f.heap[mark] = w[5].toDouble();
    }
    return f;
}

void report(benchmark::State &state, const Figures &f, double load) {
    if (f.wait.size() < marks().size()) {
        state.SkipWithError("the round ended early");
        return;
    }
    for (const int m : marks()) {
        const std::string n = std::to_string(m == s_visits ? 1000 : m);
        state.counters["wait_" + n + "_ms"] = median(f.wait.at(m));
        state.counters["cpu_" + n + "_ms"] = median(f.cpu.at(m));
        state.counters["rss_" + n + "_mb"] = f.rss.at(m);
        state.counters["heap_" + n + "_mb"] = f.heap.at(m);
    }
    const double visits = double(s_visits - 10);
    state.counters["heap_kb_per_visit"] = (f.heap.at(s_visits) - f.heap.at(10)) * 1024 / visits;
    state.counters["rss_kb_per_visit"] = (f.rss.at(s_visits) - f.rss.at(10)) * 1024 / visits;
    state.counters["load"] = (load + loadAverage()) / 2;
}

LeagueThread &league() {
    static LeagueThread *l = [] {
        auto *thread = new LeagueThread;
        qAddPostRoutine([] { delete l; });
        return thread;
    }();
    return *l;
}

void BM_OnlineScorer(benchmark::State &state) {
    const double load = loadAverage();
    LeagueThread &l = league();
    Figures f;
    for (auto _ : state) {
        QVariantMap page;
        l.call([&] {
            league::LeagueData &d = l.league().data();
            const int game = l.ids().todayGames.value(0);
            d.games[game].firstStarter = QStringLiteral("home");
            d.games[game].legsToWin = s_visits / 6 + 10;
            d.games[game].visits.clear();
            d.settle(game);
            l.league().gameChanged(game);
            page = leagueScorerPage(d, game, l.ids().today);
        });
        QProcessEnvironment env;
        env.insert(QStringLiteral("BENCH_URL"), l.url);
        env.insert(QStringLiteral("BENCH_LOGIN"), l.login);
        env.insert(QStringLiteral("BENCH_PASSWORD"), l.password);
        env.insert(QStringLiteral("BENCH_PAGE"), QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(page)).toJson(QJsonDocument::Compact)));
        f = runRound("online", env);
    }
    report(state, f, load);
}

void BM_LocalScorer(benchmark::State &state) {
    const double load = loadAverage();
    Figures f;
    for (auto _ : state) f = runRound("local");
    report(state, f, load);
}

BENCHMARK(BM_OnlineScorer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_LocalScorer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    if (!onXDisplay(argc, argv, "bench_game_growth", "1280x720")) return 0;
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QByteArray kind = qgetenv("QUILLON_GROWTH_ROUND");
    if (!kind.isEmpty()) {
        s_visits = std::max(20, qEnvironmentVariableIntValue("QUILLON_GROWTH_VISITS"));
        QGuiApplication application(argc, argv);
        return kind == "online" ? onlineRound() : localRound();
    }
    std::vector<char *> args = takeCount(argc, argv, "--visits", s_visits);
    s_visits = std::max(20, s_visits);
    int n = int(args.size());
    return runBenchmarks<QGuiApplication>(n, args.data());
}
