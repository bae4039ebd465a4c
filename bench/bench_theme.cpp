// A palette change re-themes the open page: the colours fade to the new
// palette over the app's own 200 ms, each step waking the bindings and
// drawing a frame in the software renderer. Timed from the change to the
// frame after the fade's last step (wall and UI-thread CPU), as a person
// waits for it; the first step's frame alone stands beside it, named so.

#include "app_shell.h"
#include "bench_clock.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

const QByteArray kPage = R"qml(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon
Page {
    background: null
    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            ScorerTitle { Layout.fillWidth: true; title: "Ligaspiel Einzel 3 · Leg 2" }
            ScorerSwapButton { label: "Spielerwechsel (F8)" }
        }
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12
        Repeater {
            model: 6
            RowLayout {
                SectionTitle { Layout.fillWidth: true; title: "Spieltag " + index }
                StatusChip { status: index % 2 ? "live" : "finished" }
                PlayerPickerField { Layout.preferredWidth: 240; value: 1; players: ({"1": "Anna Berg"}) }
            }
        }
    }
    WinBanner { winner: "Anna Berg"; subtitle: "3 : 1 Legs"; secondsLeft: 3 }
}
)qml";

struct Fixture : AppShell {
    Fixture() : AppShell(kPage) {}
};

const QString kPalettes[] = {QStringLiteral("light"), QStringLiteral("dark"), QStringLiteral("blue")};

// The whole fade: from the change until the colours stand at the new
// palette's and that frame is drawn.
void BM_PaletteChangeFaded(benchmark::State &state) {
    static Fixture &fixture = *new Fixture; // outlives the benchmarks, never the application object
    int i = 0;
    std::vector<double> cpu;
    for (auto _ : state) {
        const QString palette = kPalettes[i++ % 3];
        const QColor target = paletteTheme(palette).color(ThemeRole::background);
        const double before = threadCpuMs();
        Theme::instance()->setPalette(palette);
        // Each step of the fade draws as the window's render loop would.
        if (!QTest::qWaitFor([&] {
                fixture.view->grabWindow();
                return Theme::instance()->background() == target;
            }, 5000))
            state.SkipWithError("the fade never ended");
        benchmark::DoNotOptimize(fixture.view->grabWindow());
        cpu.push_back(threadCpuMs() - before);
    }
    state.counters["cpu_median_ms"] = median(cpu);
}
BENCHMARK(BM_PaletteChangeFaded)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fade's first step and its frame only: not what a person waits for.
void BM_PaletteChangeFirstFrameOnly(benchmark::State &state) {
    static Fixture &fixture = *new Fixture; // outlives the benchmarks, never the application object
    int i = 0;
    for (auto _ : state) {
        Theme::instance()->setPalette(kPalettes[i++ % 3]);
        benchmark::DoNotOptimize(fixture.view->grabWindow());
        state.PauseTiming();
        QTest::qWait(260); // the rest of the fade, untimed
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaletteChangeFirstFrameOnly)->Unit(benchmark::kMillisecond);

// The same frame without a palette change, for comparison.
void BM_FrameOnly(benchmark::State &state) {
    static Fixture &fixture = *new Fixture; // outlives the benchmarks, never the application object
    for (auto _ : state) benchmark::DoNotOptimize(fixture.view->grabWindow());
}
BENCHMARK(BM_FrameOnly)->Unit(benchmark::kMillisecond);

// Building a palette from the seed (the scheme generation included).
void BM_PaletteTheme(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(paletteTheme(QStringLiteral("blue")));
}
BENCHMARK(BM_PaletteTheme)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return runFrameBenchmarks(argc, argv); }
