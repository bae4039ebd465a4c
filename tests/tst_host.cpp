// The host program as a user starts it: from any working folder, with data/
// beside the executable, and exit code 1 when the app cannot be started.

#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kBin = QStringLiteral(QUILLON_BIN_DIR);
} // namespace

class TestHost : public QObject {
    Q_OBJECT
private slots:
    void startsFromAnyFolderAndDrawsItsFirstFrame() {
        QTemporaryDir appData, elsewhere;
        QProcess host;
        host.setProcessEnvironment(hostProcessEnvironment(appData.path()));
        host.setWorkingDirectory(elsewhere.path()); // data/ must not be looked up here
        host.start(kBin + QStringLiteral("/pellinor"), {QStringLiteral("--ignored"), QStringLiteral("x")});
        QVERIFY(host.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(hostStartLog(appData.path()).contains(QStringLiteral("Erstes Bild nach ")), 20000);
        const QString log = hostStartLog(appData.path());
        QVERIFY2(log.contains(QStringLiteral(", Fenster 1280×720, Skalierung 1.0")), qPrintable(log));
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
        QVERIFY2(!host.readAllStandardError().contains("Failed"), "both entries started");
    }

    void exitCodeOneWithoutTheAppModule() {
        QTemporaryDir dir, appData;
        QVERIFY(QFile::copy(kBin + QStringLiteral("/pellinor"), dir.filePath(QStringLiteral("pellinor"))));
        QVERIFY(QFile::copy(kBin + QStringLiteral("/libengine.so"), dir.filePath(QStringLiteral("libengine.so"))));
        QFile(dir.filePath(QStringLiteral("pellinor"))).setPermissions(QFile::ExeOwner | QFile::ReadOwner);
        QProcess host;
        host.setProcessEnvironment(hostProcessEnvironment(appData.path()));
        host.start(dir.filePath(QStringLiteral("pellinor")), {});
        QVERIFY(host.waitForFinished(20000));
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.exitCode(), 1);
        QVERIFY(host.readAllStandardError().contains("Failed to create view controller."));
    }
};

QTEST_GUILESS_MAIN(TestHost)
#include "tst_host.moc"
