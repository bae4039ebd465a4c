// The host program as a user starts it: from any working folder, with data/
// beside the executable, and exit code 1 when the app cannot be started.

#include "support/test_env.h"

#include <QDir>
#include <QSize>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Starts the built host program as a child process and judges it from outside, by its start log,
// standard error, process state and exit code. Each test gives the process a temporary data folder
// through hostProcessEnvironment, and the log is read back from that same folder. Where the
// program should keep running, the test waits for the log line about the first frame and then
// kills it; where the start must fail, it waits for the program to exit.
const QString kBin = QStringLiteral(QUILLON_BIN_DIR);
} // namespace

class TestHost : public QObject {
    Q_OBJECT
private slots:
    // The first window fits the screen it opens on: 1280 × 720 where there
    // is room, the screen's free area on a smaller one.
    void startsFromAnyFolderAndDrawsItsFirstFrame_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("window");
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QStringLiteral("1280×720");
        QTest::newRow("1280x720") << QSize(1280, 720) << QStringLiteral("1280×720");
        QTest::newRow("800x480") << QSize(800, 480) << QStringLiteral("800×480");
        QTest::newRow("1024x600") << QSize(1024, 600) << QStringLiteral("1024×600");
    }
    void startsFromAnyFolderAndDrawsItsFirstFrame() {
        QFETCH(QSize, screen);
        QFETCH(QString, window);
        QTemporaryDir appData, elsewhere;
        QFile config(appData.filePath(QStringLiteral("screens.json")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The offscreen platform plugin takes its screens from this file, so %1 and %2 decide how
        // large a screen the host sees.
        config.write(QStringLiteral(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96}]})")
                         .arg(screen.width())
                         .arg(screen.height())
                         .toUtf8());
        // Closing writes out the buffered text, which must be on disk before the child process
        // reads it.
        config.close();
        QProcessEnvironment env = hostProcessEnvironment(appData.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
        QProcess host;
        host.setProcessEnvironment(env);
        host.setWorkingDirectory(elsewhere.path()); // data/ must not be looked up here
        // These arguments must not keep the host from starting.
        host.start(kBin + QStringLiteral("/pellinor"), {QStringLiteral("--ignored"), QStringLiteral("x")});
        QVERIFY(host.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(hostStartLog(appData.path()).contains(QStringLiteral("Erstes Bild nach ")), 20000);
        const QString log = hostStartLog(appData.path());
        QVERIFY2(log.contains(QStringLiteral(", Fenster %1, Skalierung 1.0").arg(window)), qPrintable(log));
        // The log line alone would also be there if the host had drawn once and then crashed.
        QCOMPARE(host.state(), QProcess::Running);
        host.kill();
        host.waitForFinished();
    }

    // The switch for trying the scoreboard beside the app starts both windows.
    void scoreboardSwitchStartsBothWindows() {
        QTemporaryDir appData;
        QProcess host;
        host.setProcessEnvironment(hostProcessEnvironment(appData.path()));
        host.start(kBin + QStringLiteral("/pellinor"), {QStringLiteral("--scoreboard")});
        QVERIFY(host.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(hostStartLog(appData.path()).contains(QStringLiteral("Erstes Bild nach ")), 20000);
        QCOMPARE(host.state(), QProcess::Running);
        host.kill();
        host.waitForFinished();
        // Read after the process has ended, so the check covers everything it wrote up to then.
        QVERIFY2(!host.readAllStandardError().contains("Failed"), "both entries started");
    }

    void exitCodeOneWithoutTheAppModule() {
        QTemporaryDir dir, appData;
        // The new folder gets the executable and libengine.so but no data/, so the program itself
        // can load while the app is not to be found beside it.
        QVERIFY(QFile::copy(kBin + QStringLiteral("/pellinor"), dir.filePath(QStringLiteral("pellinor"))));
        QVERIFY(QFile::copy(kBin + QStringLiteral("/libengine.so"), dir.filePath(QStringLiteral("libengine.so"))));
        // Replaces the permissions of the copy; without the execute right QProcess could not start
        // it.
        QFile(dir.filePath(QStringLiteral("pellinor"))).setPermissions(QFile::ExeOwner | QFile::ReadOwner);
        QProcess host;
        host.setProcessEnvironment(hostProcessEnvironment(appData.path()));
        host.start(dir.filePath(QStringLiteral("pellinor")), {});
        QVERIFY(host.waitForFinished(20000));
        // An exit code means something only after a normal exit, so a crash is ruled out first.
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.exitCode(), 1);
        QVERIFY(host.readAllStandardError().contains("Failed to create view controller."));
    }
};

QTEST_GUILESS_MAIN(TestHost)
#include "tst_host.moc"
