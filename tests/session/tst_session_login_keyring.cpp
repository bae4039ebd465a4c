// The Session's login against the fake server, with the token in a private
// keyring: login, resume, renewal, adopting a token, refresh, logout, and the
// getters on the user record. Timers run on a manual clock: the renewal's
// six hours and the keyring's wait for the first frame are stepped.

#include "core/clock.h"
#include "core/preferences.h"
#include "core/tasks.h"
#include "core/token_vault.h"
#include "server/api.h"
#include "session/session.h"
#include "support/await.h"
#include "support/fake_server.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// Compared letter for letter with the text the Session reports, so a new wording there has to be
// entered here as well.
const QString kNoConnection = QStringLiteral("Keine Verbindung. Bitte Internetverbindung prüfen und erneut versuchen.");
const QString kNoLeagueServer = QStringLiteral("Unter dieser Adresse ist kein Quillon-Server erreichbar.");

// The record that "/api/auth/me" serves by default. It has no teams and no club object. Since each
// call builds an equal object, a test can also compare the Session's whole record with it.
QJsonObject anna() {
    return QJsonObject{{"name", "Anna Berg"}, {"role", "club_admin"}, {"clubId", 4}, {"teamIds", QJsonArray{3, 5}}};
}

} // namespace

// QTest runs init() before and cleanup() after each test function, and for a data-driven test
// around each of its rows. Every row therefore starts with a fresh store, an empty keyring entry,
// a new clock, a new server and a Session that is logged out. The tests drive the Session through
// its public calls and then look at four places: its getters, the requests the server recorded,
// the store and the keyring.
class TestSessionLogin : public QObject {
    Q_OBJECT

    TestEnv env;
    // An entry of its own, apart from a login the user keeps.
    const TokenVault vault{QStringLiteral("quillon-test-%1").arg(QCoreApplication::applicationPid())};
    // The clock is not handed to the Session, yet its timers run on it. It therefore has to exist
    // before the Session is built and to outlive it. init() and cleanup() keep that order.
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<FakeServer> server;
    std::unique_ptr<Session> session;

    // Reads the keyring past the Session. An empty entry gives nullopt; a read that fails or times
    // out gives a marker text instead, so a broken keyring cannot pass for "no token kept" in a
    // comparison with nullopt.
    std::optional<QString> keptToken() {
        const auto read = settle(vault.read());
        if (!read.ok() || !read.value->ok) return QStringLiteral("<keyring failed>");
        return read.value->token;
    }

    // Host and port without a scheme, as a user would type them. The tests expect the Session to
    // turn this into server->baseUrl().
    QString typedAddress() const { return QStringLiteral("127.0.0.1:%1").arg(server->port()); }

    // Runs a whole login and waits for its end. A failed check in here leaves this helper only:
    // QTest marks the test as failed, but the caller goes on with its next line.
    void login(bool remember = true) {
        const auto result = settle(session->login(typedAddress(), "anna", "geheim", remember));
        QVERIFY2(result.ok(), result.error ? qPrintable(describeException(result.error)) : "timed out");
    }

    // A start with a kept login for the fake server.
    void keepLogin(const QString &token) {
        // Store and keyring are written directly, not through a login, so the Session under test
        // has seen nothing of it and restore() finds what an earlier run would have left. No email
        // is stored.
        Preferences *p = Preferences::instance();
        p->writeText("serverUrl", server->baseUrl());
        p->writeBool("remember", true);
        QVERIFY(settle(vault.write(token)).value->ok);
    }

    QString storedText(const QString &key) { return Preferences::instance()->getText(key).value_or("<none>"); }

private slots:

    void init() {
        env.freshStore();
        // The keyring outlives a test, so a token left by the one before is removed here. Removing
        // must also succeed when there is no entry, as before the first test.
        QVERIFY(settle(vault.remove()).value->ok);
        clock = std::make_unique<ManualClock>();
        server = std::make_unique<FakeServer>();
        // Sets up the good replies: "token-1" for a login, then "renewed-1", "renewed-2" and so on
        // for the renewals. Tests replace single routes afterwards with on().
        server->serveAuth(anna());
        // Built last, when clock and server stand. It sends nothing by itself; the first request
        // comes with login() or restore().
        session = std::make_unique<Session>(nullptr, vault);
    }

    // Takes things down in the reverse order of init(), so the Session ends while its server and
    // clock still exist. QTest calls this after a failed test too, and some tests have already
    // reset a pointer themselves; a second reset does nothing.
    void cleanup() {
        session.reset();
        server.reset();
        clock.reset();
    }

    // Stands among the private slots but is not run as a test, because QTest takes only slots that
    // return void and have no parameters.
    int renewals() const { return server->count("POST", "/api/auth/renew"); }

    void loginConnectsStoresAndKeepsTheTokenProtected() {
        // The spies are connected before the login, so they count every signal it sends.
        QSignalSpy changed(session.get(), &Session::changed);
        QSignalSpy notKept(session.get(), &Session::loginNotKept);
        login(true);
        QCOMPARE(notKept.size(), 0);

        const auto &r = server->requests();
        // The count is checked first: when it differs the test ends here, and the indexes 0 to 2
        // below stay within the list.
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].target, QStringLiteral("/api/health"));
        QCOMPARE(r[1].target, QStringLiteral("/api/auth/login"));
        // The typed name goes out twice, as "login" and as "email". The comparison is byte for
        // byte, so the order of the members counts as well; it is not the sorted order in which a
        // QJsonObject would write them.
        QCOMPARE(r[1].body, QByteArray(R"({"login":"anna","email":"anna","password":"geheim"})"));
        QVERIFY(!r[1].hasHeader("Authorization"));
        QCOMPARE(r[2].target, QStringLiteral("/api/auth/me"));
        // The token from the login reply is already in use for the user record, which is the last
        // step before the login counts as done.
        QCOMPARE(r[2].header("Authorization"), QByteArray("Bearer token-1"));

        QVERIFY(session->loggedIn());
        QCOMPARE(session->api()->baseUrl(), server->baseUrl());
        QCOMPARE(session->serverUrl(), server->baseUrl());
        QCOMPARE(session->email(), QStringLiteral("anna"));
        // Read by name through the meta-object, as a QML binding does, so the property
        // declarations are tested along with the getters.
        QCOMPARE(session->property("userName").toString(), QStringLiteral("Anna Berg"));
        QCOMPARE(session->property("role").toString(), QStringLiteral("club_admin"));
        QVERIFY(session->remember());
        // Address, email, user and the remember flag change together under one signal, so a
        // listener does not see a half-finished login.
        QCOMPARE(changed.size(), 1);

        QCOMPARE(storedText("serverUrl"), server->baseUrl());
        QCOMPARE(storedText("email"), QStringLiteral("anna"));
        QCOMPARE(Preferences::instance()->getBool("remember"), std::optional<bool>(true));
        QCOMPARE(keptToken(), std::optional<QString>("token-1"));
        // The raw bytes of the file are searched, not one key, so the token would be found under
        // whatever name it had been written. A file that cannot be opened fails the test rather
        // than passing as empty.
        QFile file(Preferences::instance()->filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("token-1")); // never in the plain store
    }

    // A Session that goes while its login still writes the store (as at the
    // end of a test) leaves the rest of the login undone, and no crash.
    void sessionGoneDuringLogin() {
        // Stops the login at its step into the store. By then the user record has arrived, so
        // loggedIn() is true while the task is still open.
        Preferences::holdObtainForTests(true);
        auto task = session->login(typedAddress(), "anna", "geheim", true);
        QTRY_VERIFY(session->loggedIn()); // the user record is here; the store is held
        session.reset();
        // The hold has to be lifted before settle(), since the task is still waiting for the
        // store. It then wakes with its Session gone and must end without an error.
        Preferences::holdObtainForTests(false);
        const auto result = settle(std::move(task));
        QVERIFY(result.ok());
    }

    void loginWithoutRememberDropsTheKeptToken() {
        login(true);
        // The second login replaces the first without a logout in between. Its "remember" is
        // false, so the token kept by the first one has to leave the keyring.
        login(false);
        QCOMPARE(keptToken(), std::nullopt);
        QCOMPARE(Preferences::instance()->getBool("remember"), std::optional<bool>(false));
        QVERIFY(!session->remember());
        // One timer for the whole run: two logins, yet one renewal a tick.
        // The next tick comes once the client holds the renewed token: a
        // renewal the server has counted may not have been answered yet.
        clock->advance(Session::renewPeriodMs);
        QTRY_COMPARE(session->api()->token(), std::optional<QString>("renewed-1"));
        QCOMPARE(renewals(), 1);
        clock->advance(Session::renewPeriodMs);
        QTRY_COMPARE(renewals(), 2);
        // Index 1 is the second renewal. It must carry the token that the first one brought, not
        // the login's "token-1".
        QCOMPARE(server->requestsTo("POST", "/api/auth/renew").value(1).header("Authorization"), QByteArray("Bearer renewed-1"));
    }

    void failedLoginLeavesTheSessionAsItWas_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message"); // empty: a type error
        QTest::addColumn<bool>("credentialsSent");
        // A server that answers but does not report itself as healthy gets no name and no
        // password: the login stops after "/api/health".
        QTest::newRow("no league server") << "GET /api/health" << 200 << QByteArray(R"({"ok":false})") << kNoLeagueServer << false;
        QTest::newRow("wrong password") << "POST /api/auth/login" << 401 << QByteArray(R"({"error":"Benutzername oder Passwort falsch"})")
                                        << "Benutzername oder Passwort falsch" << true;
        // A token that is a number, like the array in the next row, is a reply of the wrong type.
        // It ends in an ApiTypeError, for which the message column stays empty.
        QTest::newRow("no token") << "POST /api/auth/login" << 200 << QByteArray(R"({"token":17})") << "" << true;
        QTest::newRow("no user record") << "GET /api/auth/me" << 200 << QByteArray(R"([])") << "" << true;
        // With an empty body there is no text from the server, so the message is built from the
        // status: 500 gives "Fehler 500".
        QTest::newRow("user record fails") << "GET /api/auth/me" << 500 << QByteArray() << "Fehler 500" << true;
    }
    void failedLoginLeavesTheSessionAsItWas() {
        QFETCH(QString, route);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(bool, credentialsSent);
        // Splits the route at its space: "GET /api/health" becomes the method "GET" and the path
        // "/api/health". This replaces one good reply from init(); the other routes keep theirs.
        server->on(route.section(' ', 0, 0).toLatin1(), route.section(' ', 1), FakeServer::Reply::raw(status, body));
        QSignalSpy changed(session.get(), &Session::changed);

        const auto result = settle(session->login(typedAddress(), "anna", "geheim", true));
        QVERIFY(result.done);
        if (message.isEmpty()) {
            QVERIFY(result.errorAs<ApiTypeError>());
        } else {
            QVERIFY(result.errorAs<ApiException>());
            QCOMPARE(result.errorAs<ApiException>()->message(), message);
        }
        // Shows how far the login came: 0 when the health check stopped it, 1 when the password
        // had been sent.
        QCOMPARE(server->count("POST", "/api/auth/login"), credentialsSent ? 1 : 0);
        QVERIFY(!session->loggedIn());
        QVERIFY(!session->user());
        QCOMPARE(session->serverUrl(), QString());
        QCOMPARE(session->email(), QString());
        QVERIFY(!session->remember());
        QCOMPARE(clock->pending(), 0); // no renewal timer either
        QCOMPARE(changed.size(), 0);
        // Nothing may be written before the user record has arrived. A login that wrote the
        // address or the token earlier would leave them behind in the later rows.
        QVERIFY(Preferences::instance()->keys().isEmpty());
        QCOMPARE(keptToken(), std::nullopt);
    }

    void addressThatIsNoAddressFailsBeforeAnyRequest() {
        // The space makes this no valid address. It has to fail while the text is being read, so
        // the server sees no request at all.
        const auto result = settle(session->login("liga server", "anna", "geheim", false));
        QVERIFY(result.errorAs<ApiFormatError>());
        QVERIFY(server->requests().isEmpty());
    }

    // A store that cannot be written must not turn a done login into a failed one.
    void loginSucceedsWhenTheStoreFails() {
        Preferences::resetForTests();
        // A folder with the name of the store's file makes it impossible to open that file for
        // writing.
        QVERIFY(QDir().mkpath(env.dataFolder() + "/preferences.ini")); // a folder where the file should be
        login(true);
        QVERIFY(session->loggedIn());
        QCOMPARE(session->serverUrl(), server->baseUrl());
        // The keyring does not depend on the store: the token is kept although the settings could
        // not be written.
        QCOMPARE(keptToken(), std::optional<QString>("token-1"));
        // rmdir() removes an empty folder only, so this clears up and also shows that nothing was
        // put inside.
        QVERIFY(QDir().rmdir(env.dataFolder() + "/preferences.ini"));
    }

    void restoreResumesAndRenewsAtOnce() {
        keepLogin("kept");
        const auto result = settle(session->restore());
        QVERIFY(result.ok());
        QVERIFY(session->ready());
        QVERIFY(session->loggedIn());
        QVERIFY(!session->resuming());
        // Once the resume has succeeded the token belongs to the running login and no longer
        // counts as a saved one waiting to be resumed.
        QVERIFY(!session->hasSavedToken());
        QCOMPARE(session->userName(), QStringLiteral("Anna Berg"));
        // Both the user record and the renewal that follows are asked for with the kept token. The
        // reply to the renewal then replaces it in the Api and in the keyring.
        QCOMPARE(server->requestsTo("GET", "/api/auth/me").value(0).header("Authorization"), QByteArray("Bearer kept"));
        QCOMPARE(server->requestsTo("POST", "/api/auth/renew").value(0).header("Authorization"), QByteArray("Bearer kept"));
        QCOMPARE(session->api()->token(), std::optional<QString>("renewed-1"));
        QCOMPARE(keptToken(), std::optional<QString>("renewed-1"));
        // The six hours run from the resume on. A request that starts runs its
        // time-out on the clock too, so one would show at once.
        const int idle = clock->pending();
        // One millisecond short of the period nothing may start. The next millisecond fires the
        // timer, and the request's time-out appears as one more pending entry.
        clock->advance(Session::renewPeriodMs - 1);
        QCOMPARE(clock->pending(), idle);
        clock->advance(1);
        QCOMPARE(clock->pending(), idle + 1);
        // The first of the two renewals is the one the resume made at once.
        QTRY_COMPARE(renewals(), 2);
    }

    // A kept login is read and resumed while the first frame is still to
    // come: the start screen waits for `ready`, and `ready` for the read.
    void keptLoginIsReadBeforeTheFirstFrame() {
        keepLogin("kept");
        // The hold lasts 60000 ms, and this test neither reports a frame nor moves the clock. If
        // the read waited for the hold, restore() could not finish.
        session->holdKeyringUntilFirstFrame(60000);
        QVERIFY(settle(session->restore()).ok());
        QVERIFY(session->ready());
        QVERIFY(session->loggedIn());
        QCOMPARE(session->userName(), QStringLiteral("Anna Berg"));
        QCOMPARE(server->requestsTo("GET", "/api/auth/me").value(0).header("Authorization"), QByteArray("Bearer kept"));
    }

    // Without "remember" a token an earlier run kept goes, after the first
    // frame as well; nothing is read, so `ready` does not wait for it and the
    // first frame can show the start screen.
    void withoutRememberTheOldTokenGoesAfterTheFirstFrame() {
        keepLogin("old");
        // Overrides the true that keepLogin() has just written, while the token stays in the
        // keyring.
        Preferences::instance()->writeBool("remember", false);
        session->holdKeyringUntilFirstFrame(60000);
        QVERIFY(settle(session->restore()).ok());
        QVERIFY(session->ready());
        // The address is still taken from the store without "remember"; only the token is given
        // up.
        QCOMPARE(session->serverUrl(), server->baseUrl());
        QVERIFY(!session->hasSavedToken());
        // restore() is over, yet the token is still there, because its removal is held back. The
        // test reads through its own vault, which the Session's hold does not affect.
        QCOMPARE(keptToken(), std::optional<QString>("old"));
        session->firstFrameShown();
        // firstFrameShown() only sets the removal going. The keyring answers later, so the result
        // has to be waited for.
        QTRY_COMPARE(keptToken(), std::nullopt);
        QVERIFY(!session->loggedIn());
    }

    // A window that shows no frame (started hidden) still gets its login, and
    // a token no longer kept goes once the wait for the frame is over.
    void heldKeyringIsReachedWithoutAFrame() {
        keepLogin("kept");
        // The clock stands still here as well, so the login cannot have come from the 500 ms
        // running out.
        session->holdKeyringUntilFirstFrame(500);
        QVERIFY(settle(session->restore()).ok());
        QVERIFY(session->loggedIn());
    }

    void withoutAFrameTheOldTokenGoesAfterTheWait() {
        keepLogin("old");
        Preferences::instance()->writeBool("remember", false);
        session->holdKeyringUntilFirstFrame(500);
        QVERIFY(settle(session->restore()).ok());
        clock->advance(499);
        // Gives a removal that started too early the chance to run; without this the check at 499
        // ms could pass by mere timing.
        runQueuedSteps();
        QCOMPARE(keptToken(), std::optional<QString>("old"));
        // Completes the 500 ms: 499 before and 1 now.
        clock->advance(1);
        QTRY_COMPARE(keptToken(), std::nullopt);
    }

    void resumeRefusedWith401ForgetsTheToken() {
        keepLogin("stale");
        // A 401 is the server's clear word that the token is worth nothing. restore() therefore
        // ends without an error and without a resumeError(), and the token goes from the Session
        // and from the keyring.
        server->on("GET", "/api/auth/me", FakeServer::Reply::error(401, "Sitzung abgelaufen"));
        QVERIFY(settle(session->restore()).ok());
        QVERIFY(!session->loggedIn());
        QVERIFY(!session->hasSavedToken());
        QCOMPARE(session->resumeError(), std::nullopt);
        QVERIFY(!session->resuming());
        QCOMPARE(keptToken(), std::nullopt);
    }

    void resumeAgainstAServerThatIsDownKeepsTheToken() {
        keepLogin("kept");
        // Kept so that the server can come back on the same port. The stored address contains it,
        // and the second try must find the server there.
        const quint16 port = server->port();
        server.reset(); // down
        QSignalSpy changed(session.get(), &Session::changed);
        QVERIFY(settle(session->restore()).ok());
        // An unreachable server says nothing about the token. The resume reports the text and
        // keeps the token for another try, unlike after a 401.
        QCOMPARE(session->resumeError(), std::optional<QString>(kNoConnection));
        QVERIFY(session->hasSavedToken());
        QVERIFY(!session->loggedIn());
        QVERIFY(!session->resuming());
        QCOMPARE(keptToken(), std::optional<QString>("kept"));
        QCOMPARE(changed.size(), 3); // ready, resume started, resume ended

        server = std::make_unique<FakeServer>(port); // back
        // This is a new server object without the replies set in init(), so they have to be set
        // again.
        server->serveAuth(anna());
        QVERIFY(settle(session->resume()).ok()); // the resume screen's second try
        QVERIFY(session->loggedIn());
        QCOMPARE(session->resumeError(), std::nullopt);
    }

    void secondResumeWhileOneRunsReturnsAtOnce() {
        keepLogin("kept");
        // The reply waits behind the gate "me" until openGate(), which leaves the first resume
        // halfway for as long as the test needs.
        server->on("GET", "/api/auth/me", FakeServer::Reply::json(anna()).heldBy("me"));
        // Started without waiting for its end, since it cannot end before the gate opens.
        detach(session->restore());
        QTRY_VERIFY(session->resuming());
        QTRY_COMPARE(server->count("GET", "/api/auth/me"), 1);
        // The gate is still shut, so the second resume can only return within the limit of 1000 ms
        // if it does not wait for the first.
        const auto second = settle(session->resume(), 1000);
        QVERIFY(second.ok());
        QVERIFY(session->resuming());
        server->openGate("me");
        QTRY_VERIFY(session->loggedIn());
        QTRY_VERIFY(!session->resuming());
        // One health request in all: the second call sent nothing of its own.
        QCOMPARE(server->count("GET", "/api/health"), 1);
    }

    void resumeWithAMalformedReplyFailsButEndsResuming() {
        keepLogin("kept");
        server->on("GET", "/api/auth/me", FakeServer::Reply::raw(200, "[1]"));
        // Unlike a 401 or a server that is down, a reply of the wrong type comes out of restore()
        // as an exception. The resuming state must be cleared on this way too, and the token
        // stays.
        QVERIFY(settle(session->restore()).errorAs<ApiTypeError>());
        QVERIFY(!session->resuming());
        QVERIFY(!session->loggedIn());
        QVERIFY(session->hasSavedToken());
    }

    void forgetSavedDropsTokenAndError() {
        keepLogin("kept");
        server->on("GET", "/api/health", FakeServer::Reply::error(503, "Wartung"));
        QVERIFY(settle(session->restore()).ok());
        // The text in the server's error reply is what the resume screen gets to show.
        QCOMPARE(session->resumeError(), std::optional<QString>("Wartung"));
        QVERIFY(settle(session->forgetSaved()).ok());
        QVERIFY(!session->hasSavedToken());
        QCOMPARE(session->resumeError(), std::nullopt);
        // Forgetting concerns the saved token only; the user's choice to be remembered stays for
        // the next login.
        QVERIFY(session->remember());
        QCOMPARE(keptToken(), std::nullopt);
    }

    void renewalTicksReplaceTheTokenAndStopMatteringAfterLogout() {
        login(true);
        for (int tick = 1; tick <= 2; ++tick) {
            clock->advance(Session::renewPeriodMs);
            QTRY_COMPARE(renewals(), tick);
            // Tick 1 must have stored "renewed-1" before the clock moves on. Otherwise the second
            // tick could come while the first renewal is still being written.
            QTRY_COMPARE(keptToken(), std::optional<QString>(QStringLiteral("renewed-%1").arg(tick)));
        }
        QVERIFY(settle(session->api()->get("/auth/me")).ok());
        QCOMPARE(server->requests().last().header("Authorization"), QByteArray("Bearer renewed-2"));

        QVERIFY(settle(session->logout()).ok());
        const int before = server->requests().size();
        const int idle = clock->pending(); // the renewal timer among them
        clock->advance(5 * qint64(Session::renewPeriodMs)); // five idle ticks, no request
        // The timer runs on after a logout, so the number of pending entries is unchanged. Each
        // tick finds no login and starts nothing.
        QCOMPARE(clock->pending(), idle);
        QTest::qWait(50); // a request sent all the same would arrive here
        QCOMPARE(server->requests().size(), before);
        QCOMPARE(keptToken(), std::nullopt);
    }

    void failedRenewalKeepsTheOldToken() {
        login(true);
        server->on("POST", "/api/auth/renew", FakeServer::Reply::error(500, "kaputt"));
        QVERIFY(settle(session->renewToken()).ok());
        // A 200 reply whose token is null. Like the 500 above it must leave the old token in use,
        // and renewToken() ends without an error in both cases.
        server->on("POST", "/api/auth/renew", FakeServer::Reply::json(QJsonObject{{"token", QJsonValue()}}));
        QVERIFY(settle(session->renewToken()).ok());
        QCOMPARE(session->api()->token(), std::optional<QString>("token-1"));
        QCOMPARE(keptToken(), std::optional<QString>("token-1"));
    }

    void lateRenewalAfterLogoutAndNewLoginIsIgnored() {
        login(true);
        server->on("POST", "/api/auth/renew", FakeServer::Reply::json(QJsonObject{{"token", "late"}}).heldBy("renew"));
        auto renewal = std::make_shared<bool>(false);
        // The lambda captures nothing and takes what it needs as parameters. These are copied into
        // the coroutine's frame, whereas captures would go with the temporary lambda, long before
        // the held reply arrives. The shared flag tells the test when the renewal has ended.
        [](Session *s, std::shared_ptr<bool> done) -> QCoro::Task<> {
            co_await s->renewToken();
            *done = true;
        }(session.get(), renewal);
        // The request must have reached the server before the logout, so that its reply really
        // belongs to the old login.
        QTRY_COMPARE(server->count("POST", "/api/auth/renew"), 1);

        QVERIFY(settle(session->logout()).ok());
        server->on("POST", "/api/auth/login", FakeServer::Reply::json(QJsonObject{{"token", "second"}}));
        login(true);
        server->openGate("renew");
        QTRY_VERIFY(*renewal);
        // The Session is logged in again when "late" arrives, so asking for loggedIn() alone would
        // not be enough. The reply has to be matched to the login that asked for it.
        QCOMPARE(session->api()->token(), std::optional<QString>("second"));
        QCOMPARE(keptToken(), std::optional<QString>("second"));
    }

    void adoptToken() {
        QVERIFY(settle(session->adoptToken(QJsonObject{{"token", "x"}})).ok()); // logged out: nothing
        QCOMPARE(keptToken(), std::nullopt);
        login(true);
        // A reply whose token is not a string is passed over without an error, and the token in
        // use stays.
        QVERIFY(settle(session->adoptToken(QJsonObject{{"token", 5}})).ok());
        QCOMPARE(session->api()->token(), std::optional<QString>("token-1"));
        QVERIFY(settle(session->adoptToken(QJsonObject{{"token", "after-password"}})).ok());
        QCOMPARE(session->api()->token(), std::optional<QString>("after-password"));
        QCOMPARE(keptToken(), std::optional<QString>("after-password"));
        login(false);
        // After a login without "remember" the new token is used for requests, but it does not
        // reach the keyring.
        QVERIFY(settle(session->adoptToken(QJsonObject{{"token", "unkept"}})).ok());
        QCOMPARE(session->api()->token(), std::optional<QString>("unkept"));
        QCOMPARE(keptToken(), std::nullopt);
    }

    void refreshUserReloadsThenRenews() {
        login(false);
        server->on("GET", "/api/auth/me", FakeServer::Reply::json(QJsonObject{{"name", "Anna B."}}));
        QSignalSpy changed(session.get(), &Session::changed);
        QVERIFY(settle(session->refreshUser()).ok());
        QCOMPARE(session->userName(), QStringLiteral("Anna B."));
        // One signal for the new record; the renewal that follows adds none.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(server->count("POST", "/api/auth/renew"), 1);

        server->on("GET", "/api/auth/me", FakeServer::Reply::error(500, "kaputt"));
        QVERIFY(settle(session->refreshUser()).ok());
        // A reload that fails keeps the old record and sends no signal. The renewal is still
        // tried, which makes two in all.
        QCOMPARE(session->userName(), QStringLiteral("Anna B."));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(server->count("POST", "/api/auth/renew"), 2);
    }

    // The server's 401 to a call of the login: "/auth/me" is its word on the
    // token; another call's 401 is checked with "/auth/me" once. A new login
    // ends the refusal, and so does a logout.
    void refusedTokenIsNoticed_data() {
        QTest::addColumn<QString>("refused"); // the route answered 401 besides "/auth/me"
        QTest::addColumn<bool>("meRefused");
        QTest::addColumn<bool>("expected");
        QTest::newRow("the user record") << "" << true << true;
        QTest::newRow("a list, token gone") << "/my/fixtures" << true << true;
        // The list answers 401 but "/auth/me" still accepts the token, so the refusal concerns
        // that one call and the login stays good.
        QTest::newRow("a list, token still good") << "/my/fixtures" << false << false;
    }
    void refusedTokenIsNoticed() {
        QFETCH(QString, refused);
        QFETCH(bool, meRefused);
        QFETCH(bool, expected);
        login(false);
        QSignalSpy changed(session.get(), &Session::changed);
        if (meRefused) server->on("GET", "/api/auth/me", FakeServer::Reply::error(401, "Nicht angemeldet"));
        // The Api takes paths without "/api", the server knows them with it: "/my/fixtures" loses
        // its slash and becomes "/api/my/fixtures".
        if (!refused.isEmpty()) server->on("GET", "/api/" + refused.mid(1), FakeServer::Reply::error(401, "Nicht angemeldet"));
        // The login has already asked for the user record once, so only the difference to this
        // number counts.
        const int asked = server->count("GET", "/api/auth/me");
        const auto call = refused.isEmpty() ? settle(session->api()->get("/auth/me")) : settle(session->api()->get(refused));
        QCOMPARE(call.errorAs<ApiException>()->status(), 401);
        // In the first row the one extra request is the call itself; in the others it is the check
        // that follows the list's 401.
        QTRY_COMPARE(server->count("GET", "/api/auth/me"), asked + 1);
        QTRY_COMPARE(session->loginRefused(), expected);
        QTest::qWait(50); // a late check would show here
        QCOMPARE(session->loginRefused(), expected);
        // A 401 from "/auth/me" must not set off another check of "/auth/me", or the requests
        // would never end.
        QCOMPARE(server->count("GET", "/api/auth/me"), asked + 1);
        QCOMPARE(changed.size(), expected ? 1 : 0);
        QCOMPARE(session->property("loginRefused").toBool(), expected);

        server->serveAuth(anna());
        login(false);
        QVERIFY(!session->loginRefused());
        if (meRefused) server->on("GET", "/api/auth/me", FakeServer::Reply::error(401, "Nicht angemeldet"));
        QVERIFY(settle(session->refreshUser()).ok());
        // refreshUser() ends without an error, yet a 401 to its reload marks the login as refused
        // just as a direct call does.
        QCOMPARE(session->loginRefused(), meRefused);
        QVERIFY(settle(session->logout()).ok());
        QVERIFY(!session->loginRefused());
    }

    void logoutForgetsTheLoginOnly() {
        login(true);
        const int requests = int(server->requests().size());
        QSignalSpy changed(session.get(), &Session::changed);
        QVERIFY(settle(session->logout()).ok());
        QVERIFY(!session->loggedIn());
        QVERIFY(!session->user());
        QCOMPARE(session->role(), QString());
        // Address, email and the remember flag outlast the logout, so the next login can start
        // from them.
        QCOMPARE(session->serverUrl(), server->baseUrl());
        QCOMPARE(session->email(), QStringLiteral("anna"));
        QVERIFY(session->remember());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(keptToken(), std::nullopt);
        // A logout is purely local: it drops the token on this side and does not tell the server.
        QCOMPARE(server->requests().size(), requests);
    }

    // A logout, or the Session going away (the end of the app or of a
    // test), while a call waits for the server: the call ends quietly, and
    // nothing of the old login comes back: no Api, no user, no kept token.
    void logoutWhileACallIsInFlight_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("gone"); // the Session goes instead of logging out
        // Builds each of the four rows twice, once ending in a logout and once with the Session
        // destroyed.
        for (const bool gone : {false, true}) {
            const char *end = gone ? "session gone" : "logout";
            QTest::addRow("refresh: user record, %s", end) << "refresh" << QByteArray("GET") << "/api/auth/me" << gone;
            QTest::addRow("refresh: renewal, %s", end) << "refresh" << QByteArray("POST") << "/api/auth/renew" << gone;
            QTest::addRow("renewal, %s", end) << "renew" << QByteArray("POST") << "/api/auth/renew" << gone;
            QTest::addRow("resume: renewal, %s", end) << "resume" << QByteArray("POST") << "/api/auth/renew" << gone;
        }
        // Before the resumed Api is taken there is nothing to log out of.
        QTest::addRow("resume: health, session gone") << "resume" << QByteArray("GET") << "/api/health" << true;
        QTest::addRow("resume: user record, session gone") << "resume" << QByteArray("GET") << "/api/auth/me" << true;
        QTest::addRow("login: health, session gone") << "login" << QByteArray("GET") << "/api/health" << true;
        QTest::addRow("login: user record, session gone") << "login" << QByteArray("GET") << "/api/auth/me" << true;
    }
    void logoutWhileACallIsInFlight() {
        QFETCH(QString, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, held);
        QFETCH(bool, gone);
        // Brings the Session to where the call can start: a resume needs a kept token, refresh and
        // renewal need a running login, and a login needs nothing.
        if (call == QLatin1String("resume"))
            keepLogin("kept");
        else if (call != QLatin1String("login"))
            login(true);
        const int before = server->count(method, held);
        // Replaced only after the preparation, since a login(true) would otherwise hang at the
        // held user record. The reply is a good one, so a call that wrongly carried on would have
        // something to put back.
        server->on(method, held, [held](const FakeServer::Request &) {
            FakeServer::Reply r = held.endsWith(QLatin1String("health")) ? FakeServer::Reply::json(QJsonObject{{"ok", true}})
                                  : held.endsWith(QLatin1String("renew"))  ? FakeServer::Reply::json(QJsonObject{{"token", "late"}})
                                                                           : FakeServer::Reply::json(anna());
            return r.heldBy("held");
        });
        QCoro::Task<> task = call == QLatin1String("refresh") ? session->refreshUser()
                             : call == QLatin1String("renew") ? session->renewToken()
                             : call == QLatin1String("resume") ? session->restore()
                                                               : session->login(typedAddress(), "anna", "geheim", true);
        // Waits until the request is at the server. Before that the logout could come ahead of the
        // call instead of in the middle of it.
        QTRY_COMPARE(server->count(method, held), before + 1);

        if (gone) {
            session.reset();
        } else {
            QVERIFY(settle(session->logout()).ok());
        }
        // Taken after the logout and before the gate opens, so whatever the woken call still sends
        // shows up as a difference.
        const int requests = int(server->requests().size());
        server->openGate("held");
        const auto ended = settle(std::move(task));
        // Only the end is asked for here. With the Session gone the call may end with or without
        // an error, but it must not hang.
        QVERIFY(ended.done);
        if (gone) return; // it ended, and touched nothing that had gone
        QVERIFY(ended.ok());
        QVERIFY(!session->loggedIn());
        QVERIFY(!session->user());
        QCOMPARE(keptToken(), std::nullopt);
        // In the row that holds the user record, refreshUser() would normally renew next. After
        // the logout it has to stop before that request.
        QCOMPARE(server->requests().size(), requests); // no renewal after the logout
    }

    // A logout while a login still writes the store: the login's token is not kept afterwards.
    void logoutWhileLoginStores() {
        Preferences::holdObtainForTests(true);
        auto task = session->login(typedAddress(), "anna", "geheim", true);
        QTRY_VERIFY(session->loggedIn());
        // The login is suspended between "logged in" and the keeping of its token. The logout runs
        // through completely, and only then may the login go on.
        QVERIFY(settle(session->logout()).ok());
        Preferences::holdObtainForTests(false);
        QVERIFY(settle(std::move(task)).ok());
        QVERIFY(!session->loggedIn());
        // The resumed login must notice that it has been ended; otherwise it would put its token
        // into the keyring after the logout had emptied it.
        QCOMPARE(keptToken(), std::nullopt);
    }

    void userRecordGetters_data() {
        QTest::addColumn<QJsonObject>("user");
        QTest::addColumn<QString>("venue");
        QTest::addColumn<QStringList>("venues");
        QTest::addColumn<QString>("active"); // empty: none
        QTest::addColumn<int>("boards");

        // An undefined value leaves the member out altogether. This keeps a team without a venue
        // apart from one whose venue is blank.
        const auto team = [](const QJsonValue &venue, const QJsonValue &boards) {
            QJsonObject t{{"name", "T"}};
            if (!venue.isUndefined()) t.insert("venue", venue);
            if (!boards.isUndefined()) t.insert("boards", boards);
            return t;
        };
        const QJsonValue none(QJsonValue::Undefined);
        // " Halle B " is trimmed and falls together with "Halle B", so the list has two venues,
        // sorted. Of the teams there the largest has 6.7 boards, cut to 6; the 10 of "Anbau" do
        // not count because the other venue is active.
        QTest::newRow("active venue's largest team")
            << QJsonObject{{"teams", QJsonArray{team(" Halle B ", 4), team("Halle B", 6.7), team("Anbau", 10)}}}
            << "Halle B" << QStringList{"Anbau", "Halle B"} << "Halle B" << 6;
        // "Keller" is not among the teams' venues, so none is active and the largest of all teams
        // counts, which is 10. The blank venue and the missing one stay out of the list.
        QTest::newRow("no active venue takes all teams")
            << QJsonObject{{"teams", QJsonArray{team("Halle B", 4), team("Anbau", 10), team("  ", 2), team(none, 1)}}}
            << "Keller" << QStringList{"Anbau", "Halle B"} << "" << 10;
        // With a single venue there is nothing to choose between, so it does not become active
        // even though it was set. The result is the larger of 2 and 3.
        QTest::newRow("one shared venue is no active venue")
            << QJsonObject{{"teams", QJsonArray{team("Halle B", 2), team("Halle B", 3)}}} << "Halle B" << QStringList{"Halle B"} << "" << 3;
        // The team names no boards, so the club's own 8 is used.
        QTest::newRow("club boards") << QJsonObject{{"club", QJsonObject{{"name", "DC"}, {"boards", 8}}}, {"teams", QJsonArray{team("A", none)}}}
                                     << "" << QStringList{"A"} << "" << 8;
        // With neither teams nor a number from the club, the getter falls back to 12.
        QTest::newRow("neither") << QJsonObject{{"club", QJsonObject{{"name", "DC"}}}} << "" << QStringList{} << "" << 12;
    }
    void userRecordGetters() {
        QFETCH(QJsonObject, user);
        QFETCH(QString, venue);
        QFETCH(QStringList, venues);
        QFETCH(QString, active);
        QFETCH(int, boards);
        server->serveAuth(user);
        login(false);
        // Rows with an empty venue leave the setting untouched, which in a fresh store means that
        // none was chosen.
        if (!venue.isEmpty()) QVERIFY(settle(session->setVenue(venue)).ok());
        QCOMPARE(session->venues(), venues);
        QCOMPARE(session->activeVenue(), active.isEmpty() ? std::nullopt : std::optional<QString>(active));
        QCOMPARE(session->clubBoards(), boards);
    }

    void rolesAndIds() {
        QCOMPARE(session->role(), QString()); // logged out: empty values
        QVERIFY(session->teamIds().isEmpty());
        QCOMPARE(session->clubId(), std::nullopt);
        QCOMPARE(session->clubName(), QString());
        // The same fallback of 12 applies without any user record.
        QCOMPARE(session->clubBoards(), 12);
        QVERIFY(!session->canManage());

        // The club id 7.9 is cut to 7, not rounded to 8.
        server->serveAuth(QJsonObject{{"role", "team"}, {"clubId", 7.9}, {"teamIds", QJsonArray{2, 9}}, {"club", QJsonObject{{"name", "DC Nord"}}}});
        login(false);
        QVERIFY(session->isTeamUser());
        QVERIFY(!session->isClubAdmin());
        QVERIFY(!session->canManage());
        QCOMPARE(session->teamIds(), (QSet<int>{2, 9}));
        QCOMPARE(session->clubId(), std::optional<int>(7));
        QCOMPARE(session->clubName(), QStringLiteral("DC Nord"));
        QCOMPARE(session->adminUrl(), server->baseUrl() + "/admin.html");
    }

    // A record with a member of another type is refused where it arrives, so
    // that no getter fails on a Session that is logged in: a login fails and
    // changes nothing, a resume fails and keeps its token, a reload keeps the
    // record it had.
    void malformedUserRecordIsRefused_data() {
        // Each record has one member of the wrong type, at the top level or inside a team. A
        // missing member is no error, so the records need not be complete.
        QTest::addColumn<QJsonObject>("record");
        QTest::newRow("name") << QJsonObject{{"name", 5}};
        QTest::newRow("role") << QJsonObject{{"name", "A"}, {"role", 3}};
        QTest::newRow("club id") << QJsonObject{{"clubId", "7"}};
        QTest::newRow("teams") << QJsonObject{{"teams", "Halle"}};
        QTest::newRow("a team") << QJsonObject{{"teams", QJsonArray{1}}};
        QTest::newRow("a venue") << QJsonObject{{"teams", QJsonArray{QJsonObject{{"venue", 3}}}}};
        QTest::newRow("a team's boards") << QJsonObject{{"teams", QJsonArray{QJsonObject{{"boards", "4"}}}}};
        QTest::newRow("team ids") << QJsonObject{{"teamIds", QJsonArray{"x"}}};
    }
    void malformedUserRecordIsRefused() {
        QFETCH(QJsonObject, record);
        server->serveAuth(record);
        QSignalSpy changed(session.get(), &Session::changed);
        QVERIFY(settle(session->login(typedAddress(), "anna", "geheim", true)).errorAs<ApiTypeError>());
        QVERIFY(!session->loggedIn());
        QVERIFY(!session->user());
        QCOMPARE(session->serverUrl(), QString());
        QCOMPARE(keptToken(), std::nullopt);
        // The failed login must not have shown itself to listeners, not even for a moment.
        QCOMPARE(changed.size(), 0);

        server->serveAuth(anna());
        login(false);
        server->serveAuth(record);
        // The login just before has sent its own signal, which must not count for the reload.
        changed.clear();
        QVERIFY(settle(session->refreshUser()).ok());
        // Compares the whole record: not a single member of the refused one may have been taken
        // over.
        QCOMPARE(session->user(), std::optional<QJsonObject>(anna()));
        QCOMPARE(changed.size(), 0);

        keepLogin("kept");
        // A new Session on the same store and keyring, with nothing in memory from the login
        // above. The old one is destroyed once the new one has been built.
        session = std::make_unique<Session>(nullptr, vault); // the next start
        QVERIFY(settle(session->restore()).errorAs<ApiTypeError>());
        QVERIFY(!session->loggedIn());
        QVERIFY(!session->resuming());
        // The token is not to blame for a malformed record, so it is kept for another try.
        QVERIFY(session->hasSavedToken());
    }
};

// Runs on a QCoreApplication without any window, so no frame is ever drawn; tests that need the
// first one call firstFrameShown() themselves.
QTEST_GUILESS_MAIN(TestSessionLogin)
#include "tst_session_login_keyring.moc"
