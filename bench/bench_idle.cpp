// What a screen costs while nobody touches it: the CPU time of the whole
// process (all its threads: the UI thread, the render loop's and Mesa's
// rasteriser's), over a span of seconds, per screen, and the frames it
// drew meanwhile. The app runs as the host runs it (the module's own entry
// through the engine, its own render loop and settings) in a real X window
// of 1280 × 720 on software OpenGL (xcb under Xvfb, Mesa llvmpipe); the bare
// Qt Quick Controls window stands beside it on the same screen (2560 × 720)
// in a process of its own, at rest, and its CPU time is taken over the same
// span. The league answers on a thread of this process; its CPU time is
// taken out of the app's.
//
// The screens: the start screen, the local-mode page, the local scorer and
// its summary, the settings; the board area waiting for its next game, with
// a game due, the online scorer opened over it with nothing typed, the board
// area after the scorer was left; the scoreboard app's waiting page.
//
//   bench_idle [--seconds=30] [benchmark flags]
// One run takes about 11 × (seconds + 3) s. Without an X display it starts
// one with xvfb-run.

#include "bench_clock.h"
#include "league_thread.h"
#include "run_benchmarks.h"
#include "window_bench.h"

#include "rules/local_game.h"
#include "scoreboard/board_state.h"
#include "screens/board/board_screen_state.h"
#include "screens/local_game/local_scorer_screen.h"
#include "screens/local_game/local_summary_screen.h"
#include "screens/scorer/scorer_screen_state.h"
#include "session/session.h"
#include "support/await.h"

#include "engine/engine.h"
#include "engine/method_channel.h"

#include <QFile>
#include <QProcess>
#include <QQuickView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <unistd.h>

namespace {

int s_seconds = 30;

// The CPU time of another process, from /proc (user and system).
double processCpuMs(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray stat = f.readAll();
    // The fields after the program's name, which may hold blanks.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The bare window beside the app, its spinner still: what a window that
// shows nothing new costs.
class BareBeside {
public:
    BareBeside() {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window"), {QStringLiteral("--frames")});
        if (!m_process.waitForStarted(10000)) qFatal("the bare window did not start");
        if (!waitUntil([this] { return m_process.canReadLine(); }, 20000)) qFatal("the bare window never drew");
    }
    ~BareBeside() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) m_process.kill();
    }
    double cpuMs() const { return processCpuMs(m_process.processId()); }

private:
    QProcess m_process;
};

// The app as the host starts it, logged in to the league when a screen needs it.
class App {
public:
    App() {
        qputenv("APPDATA", m_dir.path().toUtf8());
        m_engine = std::make_unique<engine::Engine>(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        if (!m_engine->start(QSize(1280, 720))) qFatal("the app did not start");
        view()->setPosition(0, 0);
        connect();
        view()->show();
        session(); // the root is there
        if (!waitUntil([this] { return session()->ready() && findShown(view()->contentItem(), "start-local"); }))
            qFatal("no start screen");
    }
    QQuickView *view() const { return m_engine->view(); }
    Session *session() const { return view()->rootObject()->property("session").value<Session *>(); }
    QQuickItem *find(const char *name) const { return findShown(view()->contentItem(), QString::fromLatin1(name)); }
    bool waitFor(const char *name, int timeoutMs = 20000) const {
        return waitUntil([&] { return find(name) != nullptr; }, timeoutMs);
    }
    QQuickItem *stack() const { return view()->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigator")); }
    int stackDepth() const { return stack()->property("depth").toInt(); }

    // Back to the start screen, every page above it gone.
    void home() {
        QMetaObject::invokeMethod(view()->rootObject(), "popToFirst");
        if (!waitUntil([this] { return stackDepth() == 1 && !stack()->property("busy").toBool(); }))
            qFatal("the start screen did not come back");
    }
    QQuickItem *push(const QString &file, const QVariantMap &properties = {}) {
        QVariant pushed;
        QMetaObject::invokeMethod(view()->rootObject(), "pushPage", Q_RETURN_ARG(QVariant, pushed),
                                  Q_ARG(QVariant, QUrl(QStringLiteral("qrc:/Quillon/") + file)), Q_ARG(QVariant, QVariant(properties)));
        return pushed.value<QQuickItem *>();
    }
    void pop() { QMetaObject::invokeMethod(view()->rootObject(), "popPage"); }

    // Logged in to the league once, with this device at `board` and the fixture chosen.
    void atBoard(LeagueThread &league, int board, int fixture) {
        if (!session()->api() && !settle(session()->login(league.url, league.login, league.password, false)).ok())
            qFatal("no login");
        if (!settle(session()->setBoard(board)).ok()) qFatal("no board");
        session()->setFixtureId(fixture);
    }

    qint64 frames() const { return m_frames.loadRelaxed(); }

private:
    void connect() {
        QObject::connect(view(), &QQuickWindow::frameSwapped, view(), [this] { m_frames.fetchAndAddRelaxed(1); }, Qt::DirectConnection);
    }
    QTemporaryDir m_dir;
    std::unique_ptr<engine::Engine> m_engine;
    QAtomicInteger<qint64> m_frames;
};

LeagueThread &league() {
    static LeagueThread *l = [] {
        auto *thread = new LeagueThread;
        qAddPostRoutine([] { delete l; });
        return thread;
    }();
    return *l;
}
App &app() {
    static App *a = new App; // lives as long as the application
    return *a;
}
BareBeside &bare() {
    static BareBeside *b = new BareBeside;
    return *b;
}

// The screen left alone for a few seconds to settle (the page slid in, a
// first load answered), then for the span: its CPU time beside the bare
// window's, and its frames.
void measureIdle(benchmark::State &state, qint64 (*frames)()) {
    const double load = loadAverage();
    BareBeside &b = bare();
    idleFor(3000);
    for (auto _ : state) {
        const double appStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID), leagueStart = league().cpuMs(), bareStart = b.cpuMs();
        const qint64 framesStart = frames();
        const qint64 wallStart = monotonicNs();
        idleFor(s_seconds * 1000);
        const double wallMs = double(monotonicNs() - wallStart) / 1e6;
        const double appMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - appStart - (league().cpuMs() - leagueStart);
        state.SetIterationTime(wallMs / 1000);
        state.counters["cpu_pct"] = 100 * appMs / wallMs;
        state.counters["bare_cpu_pct"] = 100 * (b.cpuMs() - bareStart) / wallMs;
        state.counters["frames_per_s"] = double(frames() - framesStart) * 1000 / wallMs;
    }
    state.counters["load"] = (load + loadAverage()) / 2;
}
qint64 appFrames() { return app().frames(); }

#define IDLE(bm) BENCHMARK(bm)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond)

void BM_StartScreen(benchmark::State &state) {
    app().home();
    measureIdle(state, appFrames);
}
IDLE(BM_StartScreen);

// The page a card of the start screen opens, tapped as a user would.
void idleBehindCard(benchmark::State &state, const char *card) {
    App &a = app();
    a.home();
    click(a.view(), a.find(card));
    if (!waitUntil([&] { return a.stackDepth() == 2; })) state.SkipWithError("the card opened no page");
    measureIdle(state, appFrames);
}

void BM_LocalModePage(benchmark::State &state) { idleBehindCard(state, "start-local"); }
IDLE(BM_LocalModePage);

LocalGame twoPlayers() {
    LocalGame game(true, 3, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller")}, 501);
    game.recompute();
    return game;
}

void BM_LocalScorer(benchmark::State &state) {
    App &a = app();
    a.home();
    a.push(QStringLiteral("LocalScorerScreen.qml"), LocalScorerScreen::pageProperties(twoPlayers()));
    measureIdle(state, appFrames);
}
IDLE(BM_LocalScorer);

void BM_LocalSummary(benchmark::State &state) {
    App &a = app();
    a.home();
    LocalGame game = twoPlayers();
    for (const int score : {180, 85, 141, 85, 180, 85, 180, 85, 141, 85, 180, 85}) game.add(score, 3);
    LocalSummary summary;
    summary.game = game;
    a.push(LocalSummaryScreen::page(), LocalSummaryScreen::pageProperties(summary));
    measureIdle(state, appFrames);
}
IDLE(BM_LocalSummary);

void BM_Settings(benchmark::State &state) { idleBehindCard(state, "start-settings"); }
IDLE(BM_Settings);

// Board 3 has no game today: the scoreboard's waiting page with its dots and the poll bar.
void BM_BoardWaiting(benchmark::State &state) {
    App &a = app();
    a.home();
    a.atBoard(league(), 3, league().ids().today);
    QQuickItem *page = a.push(QStringLiteral("BoardScreen.qml"));
    if (!waitUntil([&] { return findShown(page, QStringLiteral("board-waiting")) != nullptr; }))
        state.SkipWithError("the board area is not waiting");
    measureIdle(state, appFrames);
}
IDLE(BM_BoardWaiting);

// The board area at board 1 with its game due (or under way), its state.
BoardScreenState *boardWithGame(App &a) {
    a.home();
    a.atBoard(league(), 1, league().ids().today);
    QQuickItem *page = a.push(QStringLiteral("BoardScreen.qml"));
    if (!waitUntil([&] { return findShown(page, QStringLiteral("board-game")) != nullptr; })) return nullptr;
    return page->findChild<BoardScreenState *>();
}

void BM_BoardGameDue(benchmark::State &state) {
    if (!boardWithGame(app())) state.SkipWithError("no game due");
    measureIdle(state, appFrames);
}
IDLE(BM_BoardGameDue);

// The online scorer opened by the bull-off (or to go on with the game), nothing typed.
bool scorerOverBoard(App &a) {
    BoardScreenState *board = boardWithGame(a);
    if (!board) return false;
    if (board->gameLive()) board->continueGame();
    else board->pickStarter(0);
    const bool open = waitUntil([&] {
        auto *s = a.view()->rootObject()->findChild<ScorerScreenState *>();
        return s && s->loaded() && a.stackDepth() == 3;
    });
    if (!open) {
        auto *s = a.view()->rootObject()->findChild<ScorerScreenState *>();
        std::fprintf(stderr, "bench_idle: scorer %p loaded %d, %d pages\n", static_cast<void *>(s), s ? s->loaded() : 0, a.stackDepth());
    }
    return open;
}

void BM_OnlineScorerOverBoard(benchmark::State &state) {
    if (!scorerOverBoard(app())) state.SkipWithError("the scorer did not open");
    measureIdle(state, appFrames);
}
IDLE(BM_OnlineScorerOverBoard);

void BM_BoardAfterScorer(benchmark::State &state) {
    App &a = app();
    if (!scorerOverBoard(a)) state.SkipWithError("the scorer did not open");
    a.pop();
    if (!a.waitFor("board-continue")) state.SkipWithError("the board area did not show the game under way");
    measureIdle(state, appFrames);
}
IDLE(BM_BoardAfterScorer);

// The scoreboard app (the module's second entry) in a window of its own,
// showing the waiting board the board area hands it; the app's window is
// hidden meanwhile.
void BM_ScoreboardWaiting(benchmark::State &state) {
    App &a = app();
    a.home();
    QAtomicInteger<qint64> frames; // outlives the window that counts into it
    engine::EngineProject project;
    project.entryPointName = "scoreboardMain";
    engine::Engine board(project, QStringLiteral(QUILLON_BIN_DIR));
    engine::MethodChannel host(QStringLiteral("pellinor/display"), board.messenger(), engine::Side::Host);
    if (!board.start(QSize(1280, 720))) qFatal("the scoreboard did not start");
    QObject::connect(board.view(), &QQuickWindow::frameSwapped, board.view(), [&] { frames.fetchAndAddRelaxed(1); }, Qt::DirectConnection);
    a.view()->hide();
    board.view()->setPosition(0, 0);
    board.view()->show();
    BoardState waiting;
    waiting.title = QStringLiteral("Liga");
    waiting.board = 3;
    waiting.message = QStringLiteral("Warte auf das nächste Spiel …");
    waiting.dots = true;
    bool answered = false;
    host.invokeMethod(QStringLiteral("update"), QString::fromUtf8(waiting.encode(QStringLiteral("blue"))),
                      [&](const engine::MethodResult &) { answered = true; });
    if (!waitUntil([&] { return answered; })) state.SkipWithError("the scoreboard did not answer");
    static QAtomicInteger<qint64> *counter = nullptr;
    counter = &frames;
    measureIdle(state, [] { return counter->loadRelaxed(); });
    board.view()->hide();
    a.view()->show();
}
IDLE(BM_ScoreboardWaiting);

} // namespace

int main(int argc, char **argv) {
    if (!onXDisplay(argc, argv, "bench_idle", "2560x720")) return 0;
    std::vector<char *> args = takeCount(argc, argv, "--seconds", s_seconds);
    int n = int(args.size());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return runBenchmarks<QGuiApplication>(n, args.data());
}
