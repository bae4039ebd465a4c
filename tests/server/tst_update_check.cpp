// The update feed, the postponed build, the installer's switches and the
// download of an installer against the fake server acting as the web site:
// progress, cancel, a stalled transfer, the length and "MZ" checks, and the
// signature check that stands between every download and its start.

#include "server/installer_service.h"
#include "server/installer_download.h"

#include "core/clock.h"
#include "core/start_log.h"
#include "support/await.h"
#include "support/fake_server.h"
#include "support/test_env.h"

#include <QDir>
#include <QNetworkReply>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Holds the file like the platform does; its verdict and start are set per test.
class FakeInstallerService : public InstallerService {
public:
    // The defaults describe a signed file that starts without trouble, and a test changes the one
    // thing it is about. The other members record what start() was given.
    bool valid = true;
    std::optional<QString> startFailure;
    QStringList startedWith;
    QByteArray startedContent;
    int starts = 0;

    // Keeps the file open from hold() until the object goes, so the head, the check and the start
    // all use one handle. It writes its records into the service, which has to outlive it.
    class File : public HeldInstaller {
    public:
        File(FakeInstallerService *owner, const QString &path) : m_owner(owner), m_file(path) {}
        bool open() { return m_file.open(QIODevice::ReadOnly); }
        QByteArray head(int bytes) override {
            // Goes back to the beginning, so the result does not depend on earlier reads. A file
            // shorter than asked for gives fewer bytes, as in the "one byte" row.
            m_file.seek(0);
            return m_file.read(bytes);
        }
        bool signatureValid() override { return m_owner->valid; }
        std::optional<QString> start(const QStringList &args) override {
            // Counted before the result is known, so a start that fails counts as well. An empty
            // result means success, a text is the reason for the failure.
            ++m_owner->starts;
            m_owner->startedWith = args;
            // Reading the head has moved the position. Without the seek the recorded content would
            // lack its first bytes.
            m_file.seek(0);
            m_owner->startedContent = m_file.readAll();
            return m_owner->startFailure;
        }

    private:
        FakeInstallerService *m_owner;
        QFile m_file;
    };

    // Opening can fail, so it is kept out of the constructor. The caller gets either an open file
    // or null together with a reason.
    std::unique_ptr<HeldInstaller> hold(const QString &path, QString *error) override {
        auto file = std::make_unique<File>(this, path);
        if (!file->open()) {
            *error = QStringLiteral("nicht lesbar");
            return nullptr;
        }
        return file;
    }
};

// A complete feed entry without a size. Tests spoil one member of it at a time, so a refusal can
// be traced to that member.
QJsonObject feed(int build, const QString &file = QStringLiteral("Quillon-Setup.exe")) {
    return {{"build", build}, {"version", "0.3.0"}, {"file", file}, {"notes", "Neue Statistik"}};
}

// Starts with "MZ" and fills up with letters by position: installer(5) gives "MZcde". The running
// pattern makes lost or swapped pieces show when the contents are compared, and a size below 2
// cuts into the mark itself.
QByteArray installer(int size) {
    QByteArray bytes("MZ");
    while (bytes.size() < size) bytes.append(char('a' + bytes.size() % 26));
    return bytes.left(size);
}

} // namespace

// Server, service and temporary folder live for the whole run, and init() brings them back to a
// known state before every test and every data row.
class TestUpdateCheck : public QObject {
    Q_OBJECT
    TestEnv env;
    QTemporaryDir temp;
    FakeServer server;
    FakeInstallerService service;
    int quits = 0;

    // The log grows over the whole run, since it is reset at the start and the end but not between
    // tests.
    QString logText() const {
        QFile f(StartLog::filePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Build 30 is one above the installed 29. An empty size stands for a feed that gave none, and
    // the download then has no expected length from the feed.
    AppUpdate offered(std::optional<qint64> size) {
        AppUpdate u;
        u.version = QStringLiteral("0.3.0");
        u.build = 30;
        u.url = server.baseUrl() + QStringLiteral("/app/windows/Quillon-Setup.exe");
        u.size = size;
        return u;
    }
    InstallerDownload::Result download(InstallerDownload &d) {
        auto result = runTask(d.run(), 10000);
        // A download that does not finish within 10 s becomes a failed result with its own text,
        // so the test ends with a readable mismatch.
        if (!result) return {InstallerDownload::Outcome::Failed, QStringLiteral("hängt")};
        return *result;
    }

private slots:
    void initTestCase() {
        // Set before the first test, so the downloads land in a folder that is removed with this
        // object. One test checks that the target path lies in it.
        qputenv("TMPDIR", temp.path().toUtf8());
        StartLog::resetForTests();
        StartLog::init(nullptr);
    }
    void init() {
        UpdateSettings::resetForTests();
        UpdateSettings::setSiteUrl(server.baseUrl());
        UpdateSettings::setOffersUpdates(true);
        UpdateSettings::setInstalledVersion(QStringLiteral("0.2.18"), QStringLiteral("29"));
        // Quitting is just counted. The real thing would end the test program.
        UpdateSettings::setQuit([this] { ++quits; });
        // Assigning a new object clears verdict, failure and records but keeps the address, so the
        // pointer handed over in the next line stays good. It is set again for every test because
        // one of them takes the service away.
        service = FakeInstallerService();
        setInstallerService(&service);
        quits = 0;
        server.clearRoutes();
        server.clearRequests();
    }
    void cleanupTestCase() {
        // The settings still hold a quit function that refers to this object, so they are reset
        // before it goes.
        UpdateSettings::resetForTests();
        StartLog::resetForTests();
    }

    void parse_data() {
        QTest::addColumn<QJsonValue>("feed");
        QTest::addColumn<int>("installed");
        QTest::addColumn<bool>("offered");
        QTest::newRow("newer") << QJsonValue(feed(30)) << 29 << true;
        QTest::newRow("same build") << QJsonValue(feed(29)) << 29 << false;
        // An installed build that cannot be read counts as 0. Build 0 is not above that, so there
        // is no offer.
        QTest::newRow("build 0 over an unreadable build") << QJsonValue(feed(0)) << 0 << false;
        // The file name is put into the download address. These rows let through neither a path,
        // another or differently written extension, nor a line break, even with a valid name after
        // the break.
        QTest::newRow("folder part") << QJsonValue(feed(30, "../Quillon-Setup.exe")) << 29 << false;
        QTest::newRow("sub folder") << QJsonValue(feed(30, "x/Quillon-Setup.exe")) << 29 << false;
        QTest::newRow("capital extension") << QJsonValue(feed(30, "Quillon-Setup.EXE")) << 29 << false;
        QTest::newRow("other extension") << QJsonValue(feed(30, "Quillon-Setup.msi")) << 29 << false;
        QTest::newRow("line break") << QJsonValue(feed(30, "a.exe\nb.exe")) << 29 << false;
        QJsonObject fraction = feed(30);
        // 30.5 is above 29 but is refused, not rounded down to 30.
        fraction["build"] = 30.5;
        QTest::newRow("build not whole") << QJsonValue(fraction) << 29 << false;
        QJsonObject noVersion = feed(30);
        noVersion.remove("version");
        QTest::newRow("no version") << QJsonValue(noVersion) << 29 << false;
        QTest::newRow("a list") << QJsonValue(QJsonArray{feed(30)}) << 29 << false;
    }
    void parse() {
        QFETCH(QJsonValue, feed);
        QFETCH(int, installed);
        QFETCH(bool, offered);
        const auto update = parseWindowsUpdate(feed, installed);
        QCOMPARE(update.has_value(), offered);
        // Refused rows end here. The fixed values below belong to the one row that is offered.
        if (!update) return;
        QCOMPARE(update->version, QStringLiteral("0.3.0"));
        QCOMPARE(update->build, 30);
        QCOMPARE(update->notes, QStringLiteral("Neue Statistik"));
        // The address is built from the site address of the settings and the file name. The feed
        // has no say in the host.
        QCOMPARE(update->url, server.baseUrl() + QStringLiteral("/app/windows/Quillon-Setup.exe"));
        QVERIFY(!update->size);
    }

    void parseOptionalMembers() {
        QJsonObject o = feed(30);
        // Notes and size are optional, so a wrong type costs just that member. Notes that are a
        // number become empty, and a size given as text counts as not given, while the update is
        // still offered.
        o["notes"] = 5;
        o["size"] = 1234;
        auto update = parseWindowsUpdate(o, 29);
        QVERIFY(update);
        QCOMPARE(update->notes, QString());
        QCOMPARE(update->size, std::optional<qint64>(1234));
        o["size"] = "1234";
        QVERIFY(!parseWindowsUpdate(o, 29)->size);
    }

    void feedOffersNewerBuild() {
        server.on("GET", "/app/windows/version.json", FakeServer::Reply::json(feed(30)));
        const auto update = runTask(checkForUpdate());
        // There are two optionals: the outer one says that the task finished in time, the inner
        // one whether it found an update.
        QVERIFY(update && *update);
        QCOMPARE((*update)->build, 30);
        QVERIFY(server.requests().last().header("Authorization").isEmpty());
        QVERIFY2(logText().contains(QRegularExpression("Update-Prüfung nach \\d+ ms: installiert 0\\.2\\.18\\+29, neu 0\\.3\\.0\\+30")),
                 qPrintable(logText()));
    }

    void feedWithoutUpdate_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("logged");
        QTest::newRow("same build") << QJsonDocument(feed(29)).toJson() << 200 << "installiert 0.2.18+29, aktuell";
        // Build 31 would be newer, but the space in the file name rules it out. The log then says
        // the same as for an equal build.
        QTest::newRow("bad file name") << QJsonDocument(feed(31, "a b.exe")).toJson() << 200 << "installiert 0.2.18+29, aktuell";
        QTest::newRow("bad json") << QByteArray("{\"build\": ") << 200 << "Update-Prüfung ohne Ergebnis nach";
        // An answer of 404 leaves no line in the log, unlike an answer that cannot be read. The
        // empty text marks this row for the test.
        QTest::newRow("not found") << QByteArray("nein") << 404 << "";
    }
    void feedWithoutUpdate() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, logged);
        // Remembers the log so far, so that lines of earlier tests and rows cannot satisfy the
        // check on the added part.
        const QString before = logText();
        server.on("GET", "/app/windows/version.json", FakeServer::Reply::raw(status, body, "application/json"));
        const auto update = runTask(checkForUpdate());
        QVERIFY(update);
        QVERIFY(!*update);
        const QString added = logText().mid(before.size());
        if (logged.isEmpty())
            QCOMPARE(added, QString());
        else
            QVERIFY2(added.contains(logged), qPrintable(added));
    }

    void feedUnreachableIsLogged() {
        // Nothing listens on this port, so the connection itself fails. The outcome is still a
        // finished check without an update.
        UpdateSettings::setSiteUrl(QStringLiteral("http://127.0.0.1:%1").arg(FakeServer::unusedPort()));
        const auto update = runTask(checkForUpdate());
        QVERIFY(update && !*update);
        QVERIFY(logText().contains(QStringLiteral("Update-Prüfung ohne Ergebnis nach")));
    }

    // A feed that never answers is given up after 8 s, as any server call would be.
    void silentFeedTimesOut() {
        // Created before the check, so the timeout is measured on this clock and the test need not
        // wait 8 real seconds.
        ManualClock clock;
        server.on("GET", "/app/windows/version.json", FakeServer::Reply::failing(FakeServer::Reply::Fault::NoHead));
        auto check = checkForUpdate();
        // The request has to be on its way before the clock moves, or the steps would pass before
        // there is anything to time out.
        QTRY_COMPARE(server.count("GET", "/app/windows/version.json"), 1);
        clock.advance(7999);
        runQueuedSteps(); // nothing may end it before its time
        // 7999 ms are not enough; the one more below makes the 8000.
        QVERIFY(!check.isReady());
        clock.advance(1);
        QTRY_VERIFY(check.isReady());
        QVERIFY(!QCoro::waitFor(check));
        QVERIFY2(logText().contains(QRegularExpression("Update-Prüfung ohne Ergebnis nach \\d+ ms: Keine Verbindung")),
                 qPrintable(logText()));
    }

    // Elsewhere than on Windows nothing is asked, since the feed offers Windows installers.
    void otherPlatformsAskNothing() {
        // An empty value takes back the setting made in init() and lets the platform decide.
        UpdateSettings::setOffersUpdates(std::nullopt);
        server.on("GET", "/app/windows/version.json", FakeServer::Reply::json(feed(30)));
        const auto update = runTask(checkForUpdate());
        QVERIFY(update);
#ifdef Q_OS_WIN
        QVERIFY(*update);
#else
        QVERIFY(!*update);
        // The feed was not even requested, which is more than finding no update in it.
        QCOMPARE(server.requests().size(), 0);
#endif
    }

    void postponing() {
        AppUpdate u = offered(std::nullopt);
        QVERIFY(!updatePostponed(u));
        postponeUpdate(u);
        QVERIFY(updatePostponed(u));
        // Postponing is tied to the build: after putting off 30, build 31 is offered again.
        u.build = 31;
        QVERIFY(!updatePostponed(u));
    }

    void installerArgs_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QVariant>("localAppData");
        QTest::addColumn<QString>("scope");
        const QString perUser = QStringLiteral("C:\\Users\\anna\\AppData\\Local\\Programs\\Quillon\\pellinor.exe");
        QTest::newRow("per user") << perUser << QVariant("C:\\Users\\anna\\AppData\\Local") << "/CURRENTUSER";
        // Windows paths ignore letter case, so a variable written differently still marks the
        // program as installed for the user.
        QTest::newRow("letter case") << perUser << QVariant("c:\\users\\ANNA\\appdata\\local") << "/CURRENTUSER";
        QTest::newRow("program files") << QStringLiteral("C:\\Program Files\\Quillon\\pellinor.exe")
                                       << QVariant("C:\\Users\\anna\\AppData\\Local") << "/ALLUSERS";
        QTest::newRow("empty variable") << perUser << QVariant("") << "/ALLUSERS";
        // An invalid variant stands for a variable that is not set, while the row above has one
        // that is set but empty. Both lead to the switch for all users.
        QTest::newRow("no variable") << perUser << QVariant() << "/ALLUSERS";
    }
    void installerArgs() {
        QFETCH(QString, program);
        QFETCH(QVariant, localAppData);
        QFETCH(QString, scope);
        const auto local = localAppData.isValid() ? std::optional(localAppData.toString()) : std::nullopt;
        QCOMPARE(windowsInstallerArgs(program, local),
                 QStringList({"/SILENT", "/SUPPRESSMSGBOXES", "/NORESTART", "/CLOSEAPPLICATIONS", scope}));
    }

    // Progress follows the content length; the installer starts with its
    // switches from the very bytes that were downloaded, then the app ends.
    void downloadStartsVerifiedInstaller() {
        // The 4000 bytes match the size in the offer, so the length check passes. They come in
        // four pieces to make progress visible on the way.
        const QByteArray body = installer(4000);
        server.on("GET", "/app/windows/Quillon-Setup.exe", FakeServer::Reply::raw(200, body, "application/octet-stream").inPieces(4, 30));
        InstallerDownload d(offered(4000));
        QCOMPARE(d.progressText(), QStringLiteral("Verbindung …"));
        QList<double> seen;
        connect(&d, &InstallerDownload::progressChanged, this, [&] { seen.append(d.fractionOrZero()); });
        const auto result = download(d);
        QCOMPARE(int(result.outcome), int(InstallerDownload::Outcome::Started));
        // At least two reports, not exactly four, since pieces may arrive together. The order
        // check then shows that the progress does not run backwards.
        QVERIFY2(seen.size() >= 2, qPrintable(QString::number(seen.size())));
        QCOMPARE(seen.last(), 1.0);
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QCOMPARE(d.progressText(), QStringLiteral("100 %"));
        QCOMPARE(service.starts, 1);
        QCOMPARE(service.startedContent, body);
        // The fifth switch depends on where the running program lies, so just the first four are
        // compared. The installerArgs rows cover the fifth.
        QCOMPARE(service.startedWith.mid(0, 4), QStringList({"/SILENT", "/SUPPRESSMSGBOXES", "/NORESTART", "/CLOSEAPPLICATIONS"}));
        QCOMPARE(quits, 1);
        // The local name is made from the build number, not taken over from the feed's file name.
        QCOMPARE(QFileInfo(d.targetPath()).fileName(), QStringLiteral("Quillon-Setup-30.exe"));
        QVERIFY(d.targetPath().startsWith(QDir::toNativeSeparators(temp.path())));
    }

    void downloadWithoutAnyLength() {
        server.on("GET", "/app/windows/Quillon-Setup.exe",
                  FakeServer::Reply::raw(200, installer(3000), "application/octet-stream").inPieces(3, 20).withoutLength());
        InstallerDownload d(offered(std::nullopt));
        QSignalSpy progress(&d, &InstallerDownload::progressChanged);
        const auto result = download(d);
        QCOMPARE(int(result.outcome), int(InstallerDownload::Outcome::Started));
        // Without a content length there is no fraction to report, so the text stays at its first
        // value. Having no size in the feed either, the download is accepted on its content.
        QCOMPARE(progress.count(), 0);
        QCOMPARE(d.progressText(), QStringLiteral("Verbindung …"));
    }

    // The length check takes the feed's size, the progress the content length.
    void lengthDiffersFromFeed() {
        server.on("GET", "/app/windows/Quillon-Setup.exe", FakeServer::Reply::raw(200, installer(1000), "application/octet-stream"));
        // All 1000 bytes of the content length arrive, so the progress reaches 1.0. The feed
        // promised 1200, and the file is refused before anything is started.
        InstallerDownload d(offered(1200));
        const auto result = download(d);
        QCOMPARE(int(result.outcome), int(InstallerDownload::Outcome::Failed));
        QCOMPARE(result.failure, QStringLiteral("Exception: Download unvollständig"));
        QCOMPARE(d.fractionOrZero(), 1.0);
        QCOMPARE(service.starts, 0);
    }

    void refusedFiles_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("isSigned");
        QTest::addColumn<QString>("failure");
        QTest::newRow("no MZ") << QByteArray("PK\x03\x04 not an exe") << 200 << true << "Exception: Keine gültige Installationsdatei";
        // The file is shorter than the two-byte mark, so the check has to cope with a head that
        // comes back too short.
        QTest::newRow("one byte") << QByteArray("M") << 200 << true << "Exception: Keine gültige Installationsdatei";
        // The content is well formed and just the signature is refused. The message equals that of
        // a wrong head, so it does not tell which check failed.
        QTest::newRow("unsigned") << installer(500) << 200 << false << "Exception: Keine gültige Installationsdatei";
        QTest::newRow("not found") << QByteArray("weg") << 404 << true << "Exception: Server antwortet mit 404";
    }
    void refusedFiles() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, isSigned);
        QFETCH(QString, failure);
        // The verdict holds for this row alone, as init() also runs between rows and puts the
        // default back.
        service.valid = isSigned;
        server.on("GET", "/app/windows/Quillon-Setup.exe", FakeServer::Reply::raw(status, body, "application/octet-stream"));
        InstallerDownload d(offered(std::nullopt));
        const auto result = download(d);
        QCOMPARE(int(result.outcome), int(InstallerDownload::Outcome::Failed));
        QCOMPARE(result.failure, failure);
        QCOMPARE(service.starts, 0);
        QCOMPARE(quits, 0);
    }

    void failedStartKeepsTheApp() {
        // The reason from the service reaches the result unchanged, without the "Exception: " in
        // front that the download's own failures carry. The app must stay open, since no installer
        // took over.
        service.startFailure = QStringLiteral("Zugriff verweigert");
        server.on("GET", "/app/windows/Quillon-Setup.exe", FakeServer::Reply::raw(200, installer(100), "application/octet-stream"));
        InstallerDownload d(offered(100));
        const auto result = download(d);
        QCOMPARE(result.failure, QStringLiteral("Zugriff verweigert"));
        QCOMPARE(quits, 0);
    }

    // The platform's own verifier passes no unsigned file: where it can check
    // a signature this one has none, elsewhere none can be checked. A
    // well-formed installer is refused and never started.
    void platformVerifierRefuses() {
        // Without a fake the platform's own service is used. The next init() puts the fake back.
        setInstallerService(nullptr);
        server.on("GET", "/app/windows/Quillon-Setup.exe", FakeServer::Reply::raw(200, installer(800), "application/octet-stream"));
        InstallerDownload d(offered(800));
        const auto result = download(d);
        QCOMPARE(int(result.outcome), int(InstallerDownload::Outcome::Failed));
        QCOMPARE(result.failure, QStringLiteral("Exception: Keine gültige Installationsdatei"));
        QCOMPARE(quits, 0);
    }

    // 30 s without data after the head end the download, not a moment sooner.
    void stalledTransferFails() {
        ManualClock clock;
        FakeServer::Reply stalled = FakeServer::Reply::raw(200, installer(1000), "application/octet-stream");
        stalled.fault = FakeServer::Reply::Fault::NoBody;
        server.on("GET", "/app/windows/Quillon-Setup.exe", stalled);
        InstallerDownload d(offered(1000));
        QCoro::Task<InstallerDownload::Result> task = d.run();
        // Waits until the status code is known, which means that the head has arrived. Moving the
        // clock earlier would test the wait for an answer instead of the gap in the data.
        QTRY_VERIFY(d.findChild<QNetworkReply *>() &&
                    d.findChild<QNetworkReply *>()->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
        clock.advance(29999);
        runQueuedSteps();
        // The state is noted here but checked further down. A check that fails returns at once,
        // and the coroutine would still be running while its download is destroyed.
        const bool early = task.isReady();
        clock.advance(1);
        // The time limit is real time and just covers the handling of the timeout. The 30 s
        // themselves have passed on the manual clock.
        const auto result = runTask(std::move(task), 3000);
        QVERIFY(!early);
        QVERIFY(result);
        QCOMPARE(int(result->outcome), int(InstallerDownload::Outcome::Failed));
        QCOMPARE(result->failure, QStringLiteral("Exception: Download hängt – seit 30 s keine Daten"));
        QCOMPARE(service.starts, 0);
    }

    void cancelStopsTransfer() {
        server.on("GET", "/app/windows/Quillon-Setup.exe",
                  FakeServer::Reply::raw(200, installer(6000), "application/octet-stream").inPieces(6, 200));
        InstallerDownload d(offered(6000));
        // The first progress report cancels, so the call comes from inside the download's own
        // signal. The connection ends after one shot, so further reports would not cancel again.
        connect(&d, &InstallerDownload::progressChanged, &d, &InstallerDownload::cancel, Qt::SingleShotConnection);
        const auto result = download(d);
        QCOMPARE(int(result.outcome), int(InstallerDownload::Outcome::Cancelled));
        // With 6000 bytes in six pieces the first report comes well before the end. A cancelled
        // download has its own outcome, neither starts the installer nor ends the app.
        QVERIFY(d.fractionOrZero() < 1.0);
        QCOMPARE(service.starts, 0);
        QCOMPARE(quits, 0);
    }
};

QTEST_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
