// The local scorer at the keyboard (two seats, keyboard layout, 1280 × 720,
// software renderer): from the Enter key that completes a visit to the
// rebuilt frame, and to the last frame the visit causes (the turn's fades
// and the table's scroll), drawn by the window's own render loop. Reports
// the median of 200 visits beside the mean. The game is the longest the
// setup offers (first to six legs); before a visit would win it, a new game
// replaces it, so that every timed visit is one of a game people play.
// BM_VisitToFrame books the visits one right after the other, so the last
// turn's fades still run in the timed frame; BM_SettledVisitToFrame lets a
// second pass on the animations' clock between two visits, as between a
// person's: the last fades have ended, and the frame draws the new ones'
// first step.
//
// The software renderer paints every changed pixel on this thread; the app
// draws through the GPU (Direct3D 11 on Windows, OpenGL elsewhere), where
// the same visit is a few draw calls: bench_scorer_frames times it there.

#include "app_shell.h"
#include "caller/clip_player.h"
#include "scoreboard/external_display.h"
#include "screens/local_game/local_scorer_screen.h"
#include "screens/local_game/local_scorer_screen_state.h"
#include "session/session.h"
#include "session/session_scope.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QAnimationDriver>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>
#include <valgrind/callgrind.h>

// Under callgrind with --collect-atstart=no, BM_VisitToFrame collects from
// the Enter key to its frame only; QUILLON_BENCH_ITERATIONS sets fewer visits.

namespace {

int visitIterations(int fallback) {
    const int n = qEnvironmentVariableIntValue("QUILLON_BENCH_ITERATIONS");
    return n > 0 ? n : fallback;
}

// CPU time of this thread: the work, whatever else the machine runs.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class SilentClips : public ClipPlayer {
public:
    void play(const QString &) override { QMetaObject::invokeMethod(this, &ClipPlayer::ended, Qt::QueuedConnection); }
    void stop() override {}
    void release() override {}
};

LocalScorerGame silent(LocalGame game) {
    return {std::move(game), std::nullopt, std::nullopt, []() -> ClipPlayer * { return new SilentClips; }};
}

struct Fixture {
    static constexpr int kLegsToWin = 6;
    QTemporaryDir dir;
    std::unique_ptr<QQuickView> view;
    QPointer<LocalScorerScreenState> scorer;

    Fixture() {
        qputenv("APPDATA", dir.path().toUtf8());
        view = std::make_unique<QQuickView>();
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(1280, 720);
        view->engine()->addImportPath(QStringLiteral(":/"));
        auto *session = new Session(view.get());
        QCoro::waitFor(session->restore());
        auto *navigator = new Navigator(view.get());
        SessionScope::install(view->engine(), session);
        view->setInitialProperties({{QStringLiteral("session"), QVariant::fromValue(session)},
                                    {QStringLiteral("navigator"), QVariant::fromValue(navigator)}});
        view->setSource(QUrl(QStringLiteral("qrc:/Quillon/PellinorApp.qml")));
        navigator->attach(view->rootObject());
        startGame("pushPage");
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get())) qFatal("the scorer view was never shown");
        view->requestActivate();
        settle();
    }

    // A game as the setup offers the longest: first to six legs, the scorer
    // showing six pips a side.
    void startGame(const char *how) {
        LocalGame game(true, kLegsToWin, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller")}, 501);
        game.recompute();
        QVariant pushed;
        QMetaObject::invokeMethod(view->rootObject(), how, Q_RETURN_ARG(QVariant, pushed),
                                  Q_ARG(QVariant, QUrl(QStringLiteral("qrc:/Quillon/LocalScorerScreen.qml"))),
                                  Q_ARG(QVariant, QVariant(LocalScorerScreen::pageProperties(silent(game)))));
        if (auto *page = qvariant_cast<QObject *>(pushed)) scorer = page->property("s").value<LocalScorerScreenState *>();
        if (!scorer) qFatal("the scorer page was not made");
    }

    void settle() {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            view->grabWindow();
        }
    }

    // The next visit's digits; before the visit that would win the game (and
    // open its summary), a new game takes the old one's place.
    QString nextVisit() {
        const LocalGame &g = scorer->game();
        if (g.turn() == 0 && g.legsWon().value(0) == kLegsToWin - 1 && g.legVisits(0).size() == 2) {
            startGame("replacePage");
            settle();
        }
        return nextScore();
    }

    // The next visit of a leg as people throw it: the first seat checks out
    // in three visits (180, 151, 170 without a question), the second scores.
    QString nextScore() const {
        const LocalGame &g = scorer->game();
        if (g.turn() == 1) return QStringLiteral("85");
        static const QString scores[] = {QStringLiteral("180"), QStringLiteral("151"), QStringLiteral("170")};
        return scores[std::min<qsizetype>(2, g.legVisits(0).size())];
    }

    void type(const QString &digits) {
        for (const QChar c : digits) QTest::keyClick(view.get(), Qt::Key(c.unicode()));
    }
};

Fixture &fixtureOnce() {
    static Fixture &fixture = *new Fixture; // outlives the benchmarks, never the application object
    return fixture;
}

// The animations' clock: the real one, plus the time skipped. Animations
// advance when a frame is made, as a render loop advances them.
class SkippingClock : public QAnimationDriver {
public:
    SkippingClock() { m_real.start(); }
    qint64 elapsed() const override { return m_skipped + m_real.elapsed(); }
    void skip(qint64 ms) { m_skipped += ms; }
    void frame(QQuickWindow *window) {
        advance();
        benchmark::DoNotOptimize(window->grabWindow());
    }

private:
    QElapsedTimer m_real;
    qint64 m_skipped = 0;
};

// From the Enter key to the frame: the key handled, the bindings and the
// frame, on this thread. `settled`: a second on the animations' clock first.
void visitToFrame(benchmark::State &state, bool settled) {
    Fixture &fixture = fixtureOnce();
    SkippingClock clock;
    if (settled) clock.install();
    const auto frame = [&] {
        if (settled)
            clock.frame(fixture.view.get());
        else
            benchmark::DoNotOptimize(fixture.view->grabWindow());
    };
    std::vector<double> wall, cpu, keyCpu;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.type(fixture.nextVisit());
        if (settled) clock.skip(1000);
        frame();
        const qsizetype before = fixture.scorer->game().visits.size();
        QElapsedTimer timer;
        state.ResumeTiming();
        timer.start();
        const double cpuStart = threadCpuMs();
        CALLGRIND_TOGGLE_COLLECT;
        QTest::keyClick(fixture.view.get(), Qt::Key_Return);
        const double cpuKey = threadCpuMs();
        frame();
        CALLGRIND_TOGGLE_COLLECT;
        cpu.push_back(threadCpuMs() - cpuStart);
        keyCpu.push_back(cpuKey - cpuStart);
        wall.push_back(timer.nsecsElapsed() / 1e6);
        state.PauseTiming();
        if (fixture.scorer->game().visits.size() != before + 1) state.SkipWithError("the visit was not recorded");
        state.ResumeTiming();
    }
    state.counters["cpu_median_ms"] = median(cpu);
    state.counters["key_cpu_median_ms"] = median(keyCpu);
    state.counters["wall_median_ms"] = median(wall);
    state.counters["visits"] = double(fixture.scorer->game().visits.size());
    if (settled) clock.uninstall();
}

void BM_VisitToFrame(benchmark::State &state) { visitToFrame(state, false); }
BENCHMARK(BM_VisitToFrame)->Iterations(visitIterations(200))->Unit(benchmark::kMillisecond);

void BM_SettledVisitToFrame(benchmark::State &state) { visitToFrame(state, true); }
BENCHMARK(BM_SettledVisitToFrame)->Iterations(visitIterations(200))->Unit(benchmark::kMillisecond);

// The window's frames as its render loop draws them: when the last one was
// swapped, and the UI thread's CPU time then (the software renderer draws
// on that thread).
struct Swaps {
    qint64 count = 0;
    qint64 lastNs = 0;
    double lastCpu = 0;
    QMetaObject::Connection connection;
    explicit Swaps(QQuickWindow *window) {
        connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] {
            ++count;
            lastNs = monotonic();
            lastCpu = threadCpuMs();
        }, Qt::DirectConnection);
    }
    // The window outlives the benchmark: its later frames must not count into this one.
    ~Swaps() { QObject::disconnect(connection); }
    Swaps(const Swaps &) = delete;
    Swaps &operator=(const Swaps &) = delete;
    static qint64 monotonic() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    // Events until no frame has come for `quietMs`. The thread sleeps while
    // no event comes (a beat of 5 ms wakes it), so that waiting between the
    // frames is not counted as their CPU time.
    void untilQuiet(int quietMs = 300) const {
        QTimer beat;
        beat.start(5);
        qint64 seen = -1, since = monotonic();
        while (monotonic() - since < qint64(quietMs) * 1000000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (count != seen) {
                seen = count;
                since = monotonic();
            }
        }
    }
};

// From the Enter key to the last frame of the visit: the frames the key
// causes, as the window draws them, until none has come for 300 ms (the
// longest of the turn's animations is 220 ms).
void BM_VisitToLastFrame(benchmark::State &state) {
    Fixture &fixture = fixtureOnce();
    Swaps swaps(fixture.view.get());
    std::vector<double> wall, cpu, frames;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.type(fixture.nextVisit());
        swaps.untilQuiet();
        const qsizetype before = fixture.scorer->game().visits.size();
        const qint64 framesBefore = swaps.count;
        state.ResumeTiming();
        const qint64 start = Swaps::monotonic();
        const double cpuStart = threadCpuMs();
        QTest::keyClick(fixture.view.get(), Qt::Key_Return);
        swaps.untilQuiet();
        state.PauseTiming();
        if (swaps.count == framesBefore) state.SkipWithError("the visit drew no frame");
        wall.push_back(double(swaps.lastNs - start) / 1e6);
        cpu.push_back(swaps.lastCpu - cpuStart);
        frames.push_back(double(swaps.count - framesBefore));
        if (fixture.scorer->game().visits.size() != before + 1) state.SkipWithError("the visit was not recorded");
        state.ResumeTiming();
    }
    state.counters["cpu_median_ms"] = median(cpu);
    state.counters["wall_median_ms"] = median(wall);
    state.counters["frames_median"] = median(frames);
}
BENCHMARK(BM_VisitToLastFrame)->Iterations(100)->Unit(benchmark::kMillisecond);

// A digit typed and a frame, for comparison: what the renderer costs alone.
void BM_DigitToFrame(benchmark::State &state) {
    Fixture &fixture = fixtureOnce();
    for (auto _ : state) {
        QTest::keyClick(fixture.view.get(), Qt::Key_1);
        benchmark::DoNotOptimize(fixture.view->grabWindow());
        state.PauseTiming();
        QTest::keyClick(fixture.view.get(), Qt::Key_Backspace);
        fixture.view->grabWindow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DigitToFrame)->Unit(benchmark::kMillisecond);

// The state alone, without a view: recording the visit, the board for the
// scoreboard and what the view reads of both sides.
void BM_StateVisit(benchmark::State &state) {
    Fixture &fixture = fixtureOnce();
    LocalGame game(true, 1000, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller")}, 501);
    LocalScorerScreenState scorer(silent(game));
    scorer.setSession(fixture.scorer->session());
    scorer.start();
    const QString scores[] = {QStringLiteral("180"), QStringLiteral("151"), QStringLiteral("170")};
    for (auto _ : state) {
        const LocalGame &g = scorer.game();
        const int score = g.turn() == 1 ? 85 : scores[std::min<qsizetype>(2, g.legVisits(0).size())].toInt();
        QCoro::waitFor(scorer.submit(score));
        benchmark::DoNotOptimize(scorer.kbSides());
    }
}
BENCHMARK(BM_StateVisit)->Unit(benchmark::kMicrosecond);

// A frame with nothing changed, for comparison.
void BM_FrameOnly(benchmark::State &state) {
    Fixture &fixture = fixtureOnce();
    for (auto _ : state) benchmark::DoNotOptimize(fixture.view->grabWindow());
}
BENCHMARK(BM_FrameOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runFrameBenchmarks(argc, argv); }
