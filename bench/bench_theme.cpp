// A palette change re-themes the open page in one frame pass: the colour
// change, the bindings it wakes and one frame in the software renderer.

#include "app_shell.h"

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

void BM_PaletteChangeFrame(benchmark::State &state) {
    static Fixture &fixture = *new Fixture; // outlives the benchmarks, never the application object
    const QString palettes[] = {QStringLiteral("light"), QStringLiteral("dark"), QStringLiteral("blue")};
    int i = 0;
    for (auto _ : state) {
        Theme::instance()->setPalette(palettes[i++ % 3]);
        benchmark::DoNotOptimize(fixture.view->grabWindow());
    }
}
BENCHMARK(BM_PaletteChangeFrame)->Unit(benchmark::kMillisecond);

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
