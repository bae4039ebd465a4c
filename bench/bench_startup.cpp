// Start-up of the host with the app to its first frame, against a bare Qt
// Quick Controls Material window started the same way, and the resident
// memory of both right after the first frame. Each repetition starts a fresh
// process on the offscreen platform.

#include "run_benchmarks.h"
#include "support/test_env.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

namespace {

const QString kBin = QStringLiteral(QUILLON_BIN_DIR);

double residentKiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    static const QRegularExpression rss(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    const auto m = rss.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

struct Start {
    double firstFrameMs = -1; // as the program itself reports it
    double wallMs = -1;       // from the spawn until the report is seen
    double rssKiB = 0;
};

// Runs `program` until `report` yields the first-frame figure, then ends it.
template <typename Report> Start measure(const QString &program, const QString &appData, Report report) {
    Start s;
    QProcess p;
    p.setProcessEnvironment(hostProcessEnvironment(appData));
    QElapsedTimer wall;
    wall.start();
    p.start(program, {});
    if (!p.waitForStarted(10000)) return s;
    while (wall.elapsed() < 20000) {
        p.waitForReadyRead(2);
        if (const auto ms = report(p)) {
            s.wallMs = double(wall.nsecsElapsed()) / 1e6;
            s.firstFrameMs = *ms;
            s.rssKiB = residentKiB(p.processId());
            break;
        }
    }
    p.kill();
    p.waitForFinished(5000);
    return s;
}

void report(benchmark::State &state, const Start &s) {
    state.SetIterationTime(s.firstFrameMs / 1000.0);
    state.counters["wall_ms"] = s.wallMs;
    state.counters["rss_MiB"] = s.rssKiB / 1024.0;
}

void BM_AppFirstFrame(benchmark::State &state) {
    for (auto _ : state) {
        QTemporaryDir appData;
        const Start s = measure(kBin + QStringLiteral("/pellinor"), appData.path(), [&](QProcess &) -> std::optional<double> {
            static const QRegularExpression line(QStringLiteral("Erstes Bild nach (\\d+) ms"));
            const auto m = line.match(hostStartLog(appData.path()));
            if (!m.hasMatch()) return std::nullopt;
            return m.captured(1).toDouble();
        });
        if (s.firstFrameMs < 0) state.SkipWithError("no first frame");
        report(state, s);
    }
}

void BM_BareWindowFirstFrame(benchmark::State &state) {
    for (auto _ : state) {
        QTemporaryDir appData;
        QByteArray out;
        const Start s = measure(QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window"), appData.path(),
                                [&](QProcess &p) -> std::optional<double> {
                                    out += p.readAllStandardOutput();
                                    static const QRegularExpression line(QStringLiteral("first-frame (\\d+)"));
                                    const auto m = line.match(QString::fromLatin1(out));
                                    if (!m.hasMatch()) return std::nullopt;
                                    return m.captured(1).toDouble();
                                });
        if (s.firstFrameMs < 0) state.SkipWithError("no first frame");
        report(state, s);
    }
}

BENCHMARK(BM_BareWindowFirstFrame)->Iterations(1)->Repetitions(11)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppFirstFrame)->Iterations(1)->Repetitions(11)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
