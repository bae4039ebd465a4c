// The host program as a user starts it: from any working folder, with data/
// beside the executable, and exit code 1 when the app cannot be started.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kBin = QStringLiteral(QUILLON_BIN_DIR);

QProcessEnvironment hostEnvironment(const QString &appData) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("APPDATA"), appData);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
    return env;
}

QString startLog(const QString &appData) {
    QFile f(appData + QStringLiteral("/de.corvenak/pellinor/start-log.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

class TestHost : public QObject {
    Q_OBJECT
private slots:
    void startsFromAnyFolderAndDrawsItsFirstFrame() {
        QTemporaryDir appData, elsewhere;
        QProcess host;
        host.setProcessEnvironment(hostEnvironment(appData.path()));
        host.setWorkingDirectory(elsewhere.path()); // data/ must not be looked up here
        host.start(kBin + QStringLiteral("/pellinor"), {QStringLiteral("--ignored"), QStringLiteral("x")});
        QVERIFY(host.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(startLog(appData.path()).contains(QStringLiteral("Erstes Bild nach ")), 20000);
        const QString log = startLog(appData.path());
        QVERIFY2(log.contains(QStringLiteral(", Fenster 1280×720, Skalierung 1.0")), qPrintable(log));
        QCOMPARE(host.state(), QProcess::Running);
        host.kill();
        host.waitForFinished();
    }

    // The switch for trying the scoreboard beside the app starts both windows.
    void scoreboardSwitchStartsBothWindows() {
        QTemporaryDir appData;
        QProcess host;
        host.setProcessEnvironment(hostEnvironment(appData.path()));
        host.start(kBin + QStringLiteral("/pellinor"), {QStringLiteral("--scoreboard")});
        QVERIFY(host.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(startLog(appData.path()).contains(QStringLiteral("Erstes Bild nach ")), 20000);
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
        host.setProcessEnvironment(hostEnvironment(appData.path()));
        host.start(dir.filePath(QStringLiteral("pellinor")), {});
        QVERIFY(host.waitForFinished(20000));
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.exitCode(), 1);
        QVERIFY(host.readAllStandardError().contains("Failed to create view controller."));
    }
};

QTEST_GUILESS_MAIN(TestHost)
#include "tst_host.moc"
