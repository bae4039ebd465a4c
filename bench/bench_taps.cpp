// How long a tap waits for its first change on the screen, as seen from
// outside: the click (press and release at once) or the key given to the X
// server as a device gives it, until the X server reports the first change
// of the screen after it; and the UI thread's CPU time meanwhile. Each round is
// a start of the app of its own (the module's entry through the engine, as
// the host runs it, in a real X window of 1280 × 720 on Mesa's llvmpipe),
// so that the first tap after a start is timed as a person meets it:
// - a card of the start screen ("Lokales Spiel", "Anmelden",
//   "Einstellungen"): the first tap, 1.5 s after the first frame, and a
//   later one, after the page was left again;
// - "Revanche" on the summary of a local game just won, the first and the
//   one after the next game;
// - the local scorer's first visit (Enter after "180"), and a later one.
// The bare Qt Quick Controls window's button that pushes a page is timed
// the same way, a start of its own each round, interleaved with the app's.
//
//   bench_taps [--rounds=7] [benchmark flags]
// About 6 s a round and kind: 7 rounds take about 4 minutes.

#include "bench_clock.h"
#include "run_benchmarks.h"
#include "window_bench.h"
#include "x_screen.h"

#include "rules/local_game.h"
#include "screens/local_game/local_scorer_screen.h"
#include "screens/local_game/local_scorer_screen_state.h"
#include "session/session.h"

#include "engine/engine.h"

#include <QAtomicInteger>
#include <QProcess>
#include <QQuickView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

int s_rounds = 7;

// From an input given to the X server to the first change of the screen
// after it: wall and UI-thread CPU milliseconds; -1 when nothing changed within 5 s.
std::pair<double, double> untilChanged(XScreen &screen, const std::function<void()> &input) {
    idleFor(50);
    screen.take(); // what was drawn before
    const qint64 start = XScreen::now();
    const double cpu = threadCpuMs();
    input();
    qint64 changed = 0;
    const bool seen = waitUntil([&] { return (changed = screen.take()) != 0; }, 5000, 1);
    const double cpuMs = threadCpuMs() - cpu;
    if (!seen) return {-1, -1};
    return {double(changed - start) / 1e6, cpuMs};
}

// ---- a round: one start of the app ----

void tell(const char *what, std::pair<double, double> t) {
    std::printf("%s %.3f %.3f\n", what, t.first, t.second);
    std::fflush(stdout);
}

struct Started {
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> engine;
    XScreen screen;
    QQuickView *view() const { return engine->view(); }
    QQuickItem *find(const QString &name) const { return findShown(view()->contentItem(), name); }
    QQuickItem *waitFor(const QString &name) const {
        QQuickItem *item = nullptr;
        waitUntil([&] { return (item = find(name)) != nullptr; });
        return item;
    }
    int depth() const { return view()->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigator"))->property("depth").toInt(); }
    bool atRest() const {
        auto *stack = view()->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigator"));
        return !stack->property("busy").toBool();
    }

    Started() {
        qputenv("APPDATA", dir.path().toUtf8());
        engine = std::make_unique<engine::Engine>(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        if (!engine->start(QSize(1280, 720))) qFatal("the app did not start");
        if (!screen.ok() || !screen.canTouch()) qFatal("the X server has no DAMAGE or no XTEST");
        view()->setPosition(0, 0);
        view()->show();
        if (!waitFor(QStringLiteral("start-local"))) qFatal("no start screen");
        // As a person looks at the start screen before the first tap.
        idleFor(1500);
    }
    void pressAt(const QString &name, const QString &as) {
        QQuickItem *item = waitFor(name);
        if (!item) qFatal("no %s", qPrintable(name));
        const QPoint at = view()->mapToGlobal(centreOf(item));
        tell(qPrintable(as), untilChanged(screen, [&] { screen.click(at.x(), at.y()); }));
    }
    void settle(int depthWanted) {
        if (!waitUntil([&] { return depth() == depthWanted && atRest(); })) qFatal("the page did not come to rest");
        idleFor(700);
    }
    // A key as the keyboard gives it, by its keysym.
    void key(uint32_t keysym) {
        screen.key(keysym);
        idleFor(30);
    }
};

void cardRound(const QString &card) {
    Started app;
    app.pressAt(card, card + QStringLiteral("-first"));
    app.settle(2);
    QMetaObject::invokeMethod(app.view()->rootObject(), "popToFirst");
    app.settle(1);
    app.pressAt(card, card + QStringLiteral("-later"));
    app.settle(2);
}

LocalScorerScreenState *pushScorer(Started &app, const LocalGame &game) {
    QVariant pushed;
    QMetaObject::invokeMethod(app.view()->rootObject(), "pushPage", Q_RETURN_ARG(QVariant, pushed),
                              Q_ARG(QVariant, QUrl(QStringLiteral("qrc:/Quillon/LocalScorerScreen.qml"))),
                              Q_ARG(QVariant, QVariant(LocalScorerScreen::pageProperties(game))));
    auto *page = pushed.value<QQuickItem *>();
    app.settle(2);
    return page ? page->property("logic").value<LocalScorerScreenState *>() : nullptr;
}

void visitRound() {
    Started app;
    LocalGame game(true, 3, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller")}, 501);
    game.recompute();
    if (!pushScorer(app, game)) qFatal("no scorer");
    app.view()->requestActivate();
    for (const uint32_t k : {0x31u, 0x38u, 0x30u}) app.key(k);
    idleFor(300);
    tell("visit-first", untilChanged(app.screen, [&] { app.screen.key(0xff0d); }));
    idleFor(1000);
    for (const uint32_t k : {0x36u, 0x30u}) app.key(k);
    idleFor(300);
    tell("visit-later", untilChanged(app.screen, [&] { app.screen.key(0xff0d); }));
    idleFor(1000);
}

// A game of one leg played to its last visit: the first seat checks out 141.
void winAndShowSummary(Started &app, LocalScorerScreenState *s) {
    for (const int score : {180, 60, 180, 60}) s->enterScore(score);
    if (!waitUntil([&] { return s->game().visits.size() == 4; })) qFatal("the visits were not booked");
    s->enterScore(141);
    if (!waitUntil([&] { return s->game().winner().has_value(); })) qFatal("no winner");
    s->showSummaryNow();
    app.settle(3);
}

void rematchRound() {
    Started app;
    LocalGame game(true, 1, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller")}, 501);
    game.recompute();
    LocalScorerScreenState *s = pushScorer(app, game);
    if (!s) qFatal("no scorer");
    winAndShowSummary(app, s);
    app.pressAt(QStringLiteral("summary-rematch"), QStringLiteral("rematch-first"));
    app.settle(2);
    winAndShowSummary(app, s);
    app.pressAt(QStringLiteral("summary-rematch"), QStringLiteral("rematch-later"));
    app.settle(2);
}

int playRound(int argc, char **argv, const QByteArray &kind) {
    QGuiApplication application(argc, argv);
    if (kind == "visit") visitRound();
    else if (kind == "rematch") rematchRound();
    else cardRound(QString::fromLatin1(kind));
    return 0;
}

// ---- the benchmark: rounds of their own processes ----

struct Figures {
    std::map<QByteArray, std::vector<double>> wall, cpu;
};

// One round of `kind` (or of the bare window, for "bare") in a process of its own.
void runRound(const QByteArray &kind, Figures &out) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QStringList args;
    QString program = QCoreApplication::applicationFilePath();
    if (kind == "bare") {
        program = QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window");
        args << QStringLiteral("--tap");
    } else {
        env.insert(QStringLiteral("QUILLON_TAPS_ROUND"), QString::fromLatin1(kind));
    }
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return;
    }
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> w = line.trimmed().split(' ');
        if (w.size() < 3) continue;
        out.wall[w[0]].push_back(w[1].toDouble());
        out.cpu[w[0]].push_back(w[2].toDouble());
    }
}

void report(benchmark::State &state, const Figures &f, const QByteArray &name, const char *as) {
    const auto wall = f.wall.find(name);
    if (wall == f.wall.end() || wall->second.empty()) {
        state.SkipWithError(("no figure for " + name).constData());
        return;
    }
    const std::string key(as);
    state.counters[key + "_ms"] = median(wall->second);
    state.counters[key + "_max_ms"] = *std::max_element(wall->second.begin(), wall->second.end());
    state.counters[key + "_cpu_ms"] = median(f.cpu.at(name));
}

// Rounds of `kind`, interleaved with the bare window's.
void tapRounds(benchmark::State &state, const QByteArray &kind) {
    const double load = loadAverage();
    Figures f;
    for (auto _ : state) {
        for (int i = 0; i < s_rounds; ++i) {
            runRound(kind, f);
            runRound("bare", f);
        }
    }
    report(state, f, kind + "-first", "first");
    report(state, f, kind + "-later", "later");
    report(state, f, "bare-first", "bare_first");
    report(state, f, "bare-later", "bare_later");
    state.counters["rounds"] = double(f.wall[kind + "-first"].size());
    state.counters["load"] = (load + loadAverage()) / 2;
}

#define TAPS(bm) BENCHMARK(bm)->Iterations(1)->Unit(benchmark::kMillisecond)
void BM_LocalCard(benchmark::State &state) { tapRounds(state, "start-local"); }
void BM_LeagueCard(benchmark::State &state) { tapRounds(state, "start-league"); }
void BM_SettingsCard(benchmark::State &state) { tapRounds(state, "start-settings"); }
void BM_Rematch(benchmark::State &state) { tapRounds(state, "rematch"); }
void BM_Visit(benchmark::State &state) { tapRounds(state, "visit"); }
TAPS(BM_LocalCard);
TAPS(BM_LeagueCard);
TAPS(BM_SettingsCard);
TAPS(BM_Rematch);
TAPS(BM_Visit);

} // namespace

int main(int argc, char **argv) {
    if (!onXDisplay(argc, argv, "bench_taps", "1280x720")) return 0;
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QByteArray kind = qgetenv("QUILLON_TAPS_ROUND");
    if (!kind.isEmpty()) return playRound(argc, argv, kind);
    std::vector<char *> args = takeCount(argc, argv, "--rounds", s_rounds);
    int n = int(args.size());
    return runBenchmarks<QCoreApplication>(n, args.data());
}
