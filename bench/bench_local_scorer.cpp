// The local scorer at the keyboard: from the Enter key that completes a visit
// to the rebuilt frame (two seats, keyboard layout, 1280 × 720, software
// renderer). Reports the median of 200 visits beside the mean.

#include "app_shell.h"
#include "caller/clip_player.h"
#include "scoreboard/external_display.h"
#include "screens/local_game/local_scorer_screen.h"
#include "screens/local_game/local_scorer_screen_state.h"
#include "session/session.h"
#include "session/session_scope.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QElapsedTimer>
#include <ctime>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

namespace {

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
    QTemporaryDir dir;
    std::unique_ptr<QQuickView> view;
    QPointer<LocalScorerScreenState> scorer;

    Fixture() {
        qputenv("APPDATA", dir.path().toUtf8());
        Theme::setTransitionMs(0);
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
        // Legs enough for any number of visits.
        LocalGame game(true, 1000, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller")}, 501);
        game.recompute();
        QVariant pushed;
        QMetaObject::invokeMethod(view->rootObject(), "pushPage", Q_RETURN_ARG(QVariant, pushed),
                                  Q_ARG(QVariant, QUrl(QStringLiteral("qrc:/Quillon/LocalScorerScreen.qml"))),
                                  Q_ARG(QVariant, QVariant(LocalScorerScreen::pageProperties(silent(game)))));
        if (auto *page = qvariant_cast<QObject *>(pushed)) scorer = page->property("s").value<LocalScorerScreenState *>();
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get())) qFatal("the scorer view was never shown");
        view->requestActivate();
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            view->grabWindow();
        }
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

void BM_VisitToFrame(benchmark::State &state) {
    Fixture &fixture = fixtureOnce();
    std::vector<double> wall, cpu, keyCpu;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.type(fixture.nextScore());
        fixture.view->grabWindow();
        const qsizetype before = fixture.scorer->game().visits.size();
        QElapsedTimer timer;
        state.ResumeTiming();
        timer.start();
        const double cpuStart = threadCpuMs();
        QTest::keyClick(fixture.view.get(), Qt::Key_Return);
        const double cpuKey = threadCpuMs();
        benchmark::DoNotOptimize(fixture.view->grabWindow());
        cpu.push_back(threadCpuMs() - cpuStart);
        keyCpu.push_back(cpuKey - cpuStart);
        wall.push_back(timer.nsecsElapsed() / 1e6);
        state.PauseTiming();
        if (fixture.scorer->game().visits.size() != before + 1) state.SkipWithError("the visit was not recorded");
        state.ResumeTiming();
    }
    // The work of a visit: the key handled, the bindings and the frame, on this thread.
    state.counters["cpu_median_ms"] = median(cpu);
    state.counters["key_cpu_median_ms"] = median(keyCpu);
    state.counters["wall_median_ms"] = median(wall);
    state.counters["visits"] = double(fixture.scorer->game().visits.size());
}
BENCHMARK(BM_VisitToFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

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
