// Start-up of the host with the app to its first frame, against a bare Qt
// Quick Controls Material window started the same way, and the resident
// memory of both right after the first frame. Each repetition starts a fresh
// process on the offscreen platform: a first start (empty data folder), and a
// start with the store a user's earlier runs leave (settings, players, a kept
// login). The kept token is read from the session's keyring when the
// benchmark runs inside one (DBUS_SESSION_BUS_ADDRESS set, e.g. under
// tests/support/with-keyring.sh); without one the read fails at once, as on
// a machine without a keyring.

#include "core/preference_keys.h"
#include "core/preferences.h"
#include "core/token_vault.h"
#include "run_benchmarks.h"
#include "support/test_env.h"

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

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

// Runs `program` until `report` yields the first-frame figure, then ends it.
// `keyring`: the session's keyring stays reachable.
template <typename Report> Start measure(const QString &program, const QString &appData, Report report, bool keyring = false) {
    Start s;
    QProcess p;
    QProcessEnvironment env = hostProcessEnvironment(appData);
    // A screen with room for the 1280 × 720 window, for both programs.
    static const QString screens = [] {
        static QTemporaryDir dir;
        QFile config(dir.filePath(QStringLiteral("screens.json")));
        if (config.open(QIODevice::WriteOnly))
            config.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96}]})");
        return config.fileName();
    }();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screens);
    if (keyring && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    p.setProcessEnvironment(env);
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

// Argument 0: a first start; 1: a start with a kept store and login.
void BM_AppFirstFrame(benchmark::State &state) {
    const bool kept = state.range(0) == 1;
    bool tokenKept = false;
    if (kept && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        tokenKept = QCoro::waitFor(TokenVault::write(QStringLiteral("bench-token"))).ok;
    for (auto _ : state) {
        QTemporaryDir appData;
        if (kept) keepStore(appData.path());
        const Start s = measure(kBin + QStringLiteral("/pellinor"), appData.path(), [&](QProcess &) -> std::optional<double> {
            static const QRegularExpression line(QStringLiteral("Erstes Bild nach (\\d+) ms"));
            const auto m = line.match(hostStartLog(appData.path()));
            if (!m.hasMatch()) return std::nullopt;
            return m.captured(1).toDouble();
        }, kept);
        if (s.firstFrameMs < 0) state.SkipWithError("no first frame");
        report(state, s);
    }
    state.counters["token_kept"] = tokenKept ? 1 : 0;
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
BENCHMARK(BM_AppFirstFrame)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(11)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
