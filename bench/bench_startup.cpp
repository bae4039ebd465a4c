// Start-up of the host with the app against a bare Qt Quick Controls Material
// window, both timed by this program's one clock from the spawn of their
// process: to the first frame, and to the first frame that shows the start
// screen (the bare window's first frame is its start screen). Runs of the two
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
// user's earlier runs leave (settings, players, a kept login). The kept token
// is read from the session's keyring when the benchmark runs inside one
// (DBUS_SESSION_BUS_ADDRESS set, e.g. under tests/support/with-keyring.sh);
// without one the read fails at once, as on a machine without a keyring.
//
// Both programs run on the offscreen platform unless QT_QPA_PLATFORM is set
// for the benchmark (e.g. QT_QPA_PLATFORM=xcb DISPLAY=:1 for an X server of
// 1280 × 720).
// STARTUP_ROUNDS sets the number of rounds (15).

#include "core/preference_keys.h"
#include "core/preferences.h"
#include "core/token_vault.h"
#include "run_benchmarks.h"
#include "support/test_env.h"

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

double loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

// Milliseconds from the spawn; -1 where the moment was not seen.
struct Sample {
    double firstFrameMs = -1;
    double startScreenMs = -1;
    double rssKiB = 0;
};

// The store as a user's earlier runs leave it: a server, a kept login,
// device settings, remembered players and a last setup.
void keepStore(const QString &appData) {
    Preferences prefs(dataFolderIn(appData) + QStringLiteral("/preferences.ini"));
    prefs.writeText(PrefKeys::serverUrl, QStringLiteral("http://127.0.0.1:9"));
    prefs.writeText(PrefKeys::email, QStringLiteral("anna@example.org"));
    prefs.writeBool(PrefKeys::remember, true);
    prefs.writeInt(PrefKeys::board, 3);
    prefs.writeText(PrefKeys::venue, QStringLiteral("Vereinsheim"));
    prefs.writeText(PrefKeys::palette, QStringLiteral("dark"));
    prefs.writeBool(PrefKeys::hintCaller, true);
    prefs.writeBool(PrefKeys::hintPalette, true);
    prefs.writeTextList(PrefKeys::localPlayers, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller"), QStringLiteral("Uwe Seeler")});
    prefs.writeTextList(PrefKeys::lastLocalSetup, {QStringLiteral("startScore:501"), QStringLiteral("legs:3")});
    prefs.writeTextList(PrefKeys::favLeagues, {QStringLiteral("1"), QStringLiteral("4")});
}

QProcessEnvironment environment(const QString &appData, bool keyring) {
    QProcessEnvironment env = hostProcessEnvironment(appData);
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), qEnvironmentVariable("QT_QPA_PLATFORM"));
    } else {
        // A screen of the window's size: the host's window going full screen
        // after its first frame keeps it, so both programs draw as many pixels.
        static const QString screens = [] {
            static QTemporaryDir dir;
            QFile config(dir.filePath(QStringLiteral("screens.json")));
            if (config.open(QIODevice::WriteOnly))
                config.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1280, "height": 720, "logicalDpi": 96}]})");
            return config.fileName();
        }();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screens);
    }
    if (keyring && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

// Starts `program` and watches it until `seen` has marked the start screen
// (or 20 s have passed), then ends it. `seen` gets the milliseconds since
// the spawn and fills in the moments it sees.
template <typename Seen> Sample watch(const QString &program, const QProcessEnvironment &env, Seen seen) {
    Sample s;
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(program, {});
    if (!p.waitForStarted(10000)) return s;
    while (clock.elapsed() < 20000 && p.state() == QProcess::Running) {
        p.waitForReadyRead(1);
        seen(p, double(clock.nsecsElapsed()) / 1e6, s);
        if (s.startScreenMs >= 0) {
            s.rssKiB = residentKiB(p.processId());
            break;
        }
    }
    p.kill();
    p.waitForFinished(5000);
    return s;
}

Sample runApp(bool kept) {
    QTemporaryDir appData;
    if (kept) keepStore(appData.path());
    const QString log = dataFolderIn(appData.path()) + QStringLiteral("/start-log.txt");
    qint64 size = -1;
    return watch(kBin + QStringLiteral("/pellinor"), environment(appData.path(), kept), [&](QProcess &, double ms, Sample &s) {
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
    return watch(program, environment(appData.path(), false), [](QProcess &p, double ms, Sample &s) {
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
    bool tokenKept = false;
    if (kept && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        tokenKept = QCoro::waitFor(TokenVault().write(QStringLiteral("bench-token"))).ok;
    std::vector<double> appFrame, appStart, appRss, bare, bareRss;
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
    state.counters["app_rss_MiB"] = median(appRss) / 1024.0;
    state.counters["bare_rss_MiB"] = median(bareRss) / 1024.0;
    state.counters["rss_ratio"] = median(appRss) / median(bareRss);
    state.counters["rounds"] = double(appStart.size());
    state.counters["load"] = (loadBefore + loadAverage()) / 2;
    if (kept) state.counters["token_kept"] = tokenKept ? 1 : 0;
}

BENCHMARK(BM_StartUp)->ArgName("kept")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
