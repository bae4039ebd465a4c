// Start-up of the host with the app against a bare Qt Quick Controls Material
// window, both timed by this program's one clock from the spawn of their
// process: to the first frame, to the first frame that shows the start
// screen (the bare window's first frame is its start screen), and for the
// app to the last change of the screen after it (the wordmark fades in after
// the first frame), seen by the X server's damage reports. Runs of the two
// programs alternate, so that a change in the machine's load meets both
// alike; each figure is the median of all rounds, and the resident memory is
// read once the start screen is up.
//
// The app's two moments are the lines its start log writes after those
// frames; the bare window prints its one moment. The benchmark times when it
// sees them, not what the programs report of themselves: the app's own clock
// starts only once the host has made the view and loaded the module.
//
// Two cases: a first start (empty data folder), and a start with the store a
// user's earlier runs leave (settings, players, a kept login), whose login
// resumes against the test league program, started here. The kept token is
// read from the session's keyring when the benchmark runs inside one
// (DBUS_SESSION_BUS_ADDRESS set, e.g. under tests/support/with-keyring.sh);
// without one the read fails at once, as on a machine without a keyring.
//
// Both programs run in a real X window (xcb), on the X server of DISPLAY, or
// on an Xvfb of 1280 × 720 started with xvfb-run when there is none.
// STARTUP_ROUNDS sets the number of rounds (15); a round of both cases takes
// about 3 s.

#include "core/token_vault.h"
#include "kept_store.h"
#include "run_benchmarks.h"
#include "x_screen.h"
#include "support/test_env.h"
#include "window_bench.h"

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace {

const QString kBin = QStringLiteral(QUILLON_BIN_DIR);

double residentKiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    static const QRegularExpression rss(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    const auto m = rss.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// Milliseconds from the spawn; -1 where the moment was not seen.
struct Sample {
    double firstFrameMs = -1;
    double startScreenMs = -1;
    double settledMs = -1; // the last change of the screen after the start screen
    double rssKiB = 0;
};

League *s_league = nullptr;
XScreen *s_screen = nullptr;

QProcessEnvironment environment(const QString &appData, bool keyring) {
    QProcessEnvironment env = hostProcessEnvironment(appData);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (keyring && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

// Starts `program` and watches it until `seen` has marked the start screen
// (or 20 s have passed), then, with `settle`, until the screen has not
// changed for 600 ms; then ends it. `seen` gets the milliseconds since the
// spawn and fills in the moments it sees.
template <typename Seen> Sample watch(const QString &program, const QProcessEnvironment &env, bool settle, Seen seen) {
    Sample s;
    QProcess p;
    p.setProcessEnvironment(env);
    s_screen->take(); // what the last program drew
    const qint64 spawn = XScreen::now();
    QElapsedTimer clock;
    clock.start();
    p.start(program, {});
    if (!p.waitForStarted(10000)) return s;
    qint64 lastChange = 0;
    while (clock.elapsed() < 20000 && p.state() == QProcess::Running) {
        p.waitForReadyRead(1);
        if (const qint64 change = s_screen->take()) lastChange = change;
        seen(p, double(clock.nsecsElapsed()) / 1e6, s);
        if (s.startScreenMs < 0) continue;
        if (s.rssKiB == 0) s.rssKiB = residentKiB(p.processId());
        if (!settle) break;
        if (double(XScreen::now() - std::max(lastChange, spawn)) / 1e6 > 600 && clock.elapsed() > s.startScreenMs + 600) {
            s.settledMs = std::max(s.startScreenMs, double(lastChange - spawn) / 1e6);
            break;
        }
    }
    p.kill();
    p.waitForFinished(5000);
    return s;
}

Sample runApp(bool kept) {
    QTemporaryDir appData;
    if (kept) keepStore(appData.path(), s_league ? s_league->url() : QStringLiteral("http://127.0.0.1:9"));
    const QString log = dataFolderIn(appData.path()) + QStringLiteral("/start-log.txt");
    qint64 size = -1;
    return watch(kBin + QStringLiteral("/pellinor"), environment(appData.path(), kept), true, [&](QProcess &, double ms, Sample &s) {
        QFile f(log);
        if (f.size() == size || !f.open(QIODevice::ReadOnly)) return;
        const QByteArray text = f.readAll();
        size = text.size();
        if (s.firstFrameMs < 0 && text.contains("Erstes Bild nach ")) s.firstFrameMs = ms;
        if (text.contains("Startseite nach ")) {
            s.startScreenMs = ms;
            if (s.firstFrameMs < 0) s.firstFrameMs = ms;
        }
    });
}

Sample runBare() {
    QTemporaryDir appData;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window");
    return watch(program, environment(appData.path(), false), false, [](QProcess &p, double ms, Sample &s) {
        if (p.readAllStandardOutput().contains("first-frame")) s.firstFrameMs = s.startScreenMs = ms;
    });
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int rounds() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("STARTUP_ROUNDS", &ok);
    return ok && n > 0 ? n : 15;
}

// Argument 0: a first start; 1: a start with a kept store and login.
void BM_StartUp(benchmark::State &state) {
    const bool kept = state.range(0) == 1;
    if (!s_screen) s_screen = new XScreen;
    if (!s_screen->ok()) {
        state.SkipWithError("the X server reports no damage");
        return;
    }
    if (kept && !s_league) s_league = new League(kBin);
    bool tokenKept = false;
    if (kept && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        tokenKept = QCoro::waitFor(TokenVault().write(s_league->token())).ok;
    std::vector<double> appFrame, appStart, appSettled, appRss, bare, bareRss;
    double loadBefore = loadAverage();
    for (auto _ : state) {
        // Once each untimed, so that the first round does not pay for the disk.
        runBare();
        runApp(kept);
        const int n = rounds();
        for (int round = 0; round < n; ++round) {
            const bool appFirst = round % 2 == 0;
            Sample a, b;
            if (appFirst) a = runApp(kept);
            b = runBare();
            if (!appFirst) a = runApp(kept);
            if (a.startScreenMs < 0 || b.startScreenMs < 0) {
                state.SkipWithError("no start screen seen");
                return;
            }
            appFrame.push_back(a.firstFrameMs);
            appStart.push_back(a.startScreenMs);
            appSettled.push_back(a.settledMs);
            appRss.push_back(a.rssKiB);
            bare.push_back(b.firstFrameMs);
            bareRss.push_back(b.rssKiB);
        }
        state.SetIterationTime(median(appStart) / 1000.0);
    }
    const double bareMs = median(bare);
    state.counters["bare_ms"] = bareMs;
    state.counters["app_frame_ms"] = median(appFrame);
    state.counters["app_start_ms"] = median(appStart);
    state.counters["start_ratio"] = median(appStart) / bareMs;
    state.counters["frame_ratio"] = median(appFrame) / bareMs;
    state.counters["app_settled_ms"] = median(appSettled);
    state.counters["settled_ratio"] = median(appSettled) / bareMs;
    state.counters["app_rss_MiB"] = median(appRss) / 1024.0;
    state.counters["bare_rss_MiB"] = median(bareRss) / 1024.0;
    state.counters["rss_ratio"] = median(appRss) / median(bareRss);
    state.counters["rounds"] = double(appStart.size());
    state.counters["load"] = (loadBefore + loadAverage()) / 2;
    if (kept) state.counters["token_kept"] = tokenKept ? 1 : 0;
}

BENCHMARK(BM_StartUp)->ArgName("kept")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (!onXDisplay(argc, argv, "bench_startup", "1280x720")) return 0;
    const int code = runBenchmarks<QCoreApplication>(argc, argv);
    delete s_league;
    return code;
}
