// A palette change re-themes the open page in one frame pass: the colour
// change, the bindings it wakes and one frame in the software renderer.

#include "session/session.h"
#include "session/session_scope.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QQuickWindow>
#include <QTemporaryDir>
#include "run_benchmarks.h"

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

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

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<QQuickView> view;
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
        auto *component = new QQmlComponent(view->engine(), view.get());
        component->setData(kPage, QUrl(QStringLiteral("qrc:/Quillon/BenchPage.qml")));
        QVariant pushed;
        QMetaObject::invokeMethod(view->rootObject(), "pushPage", Q_RETURN_ARG(QVariant, pushed),
                                  Q_ARG(QVariant, QVariant::fromValue(component)), Q_ARG(QVariant, QVariant(QVariantMap())));
        view->show();
        for (int i = 0; i < 5; ++i) view->grabWindow();
    }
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

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return runBenchmarks<QGuiApplication>(argc, argv, [] { QQuickStyle::setStyle(QStringLiteral("Material")); });
}
