// Without any keychain service nothing is written in plain text and the start
// log says why; a plain-text token of an older installation is not lost but
// waits in the plain store until it can move; a login that was to be kept is
// a login all the same, one that says it was not kept.

#include "core/preferences.h"
#include "core/start_log.h"
#include "core/token_vault.h"
#include "session/session.h"
#include "support/await.h"
#include "support/fake_server.h"
#include "support/test_env.h"

#include <QFile>
#include <QTest>

class TestTokenUnavailable : public QObject {
    Q_OBJECT
    TestEnv env;

private slots:
    void legacyTokenWithoutKeychain() {
        Preferences *p = Preferences::instance();
        p->writeText(QStringLiteral("serverUrl"), QStringLiteral("http://club:8080"));
        p->writeBool(QStringLiteral("remember"), true);
        p->writeText(QStringLiteral("token"), QStringLiteral("plain-old"));
        StartLog::init(nullptr);
        QVERIFY(StartLog::isOpen());

        Session s;
        QVERIFY(runTask(s.restore(), 30000));
        QVERIFY(s.ready());
        QCOMPARE(s.savedToken(), std::optional<QString>(QStringLiteral("plain-old")));
        QCOMPARE(p->getText(QStringLiteral("token")), std::optional<QString>(QStringLiteral("plain-old")));

        // A new kept login cannot be kept without a keychain: never in plain text.
        QVERIFY(!runTask(s.storeToken(QStringLiteral("fresh")), 30000).value_or(true));
        QFile store(env.dataFolder() + "/preferences.ini");
        QVERIFY(store.open(QIODevice::ReadOnly));
        QVERIFY(!store.readAll().contains("fresh"));
        // Forgetting the login removes the old plain copy too.
        QVERIFY(runTask(s.forgetSaved(), 30000));
        QVERIFY(!p->contains(QStringLiteral("token")));
        QFile log(StartLog::filePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Anmeldung nicht gemerkt, kein Schl\xc3\xbc" "sselbund erreichbar: "));
        StartLog::resetForTests();
    }

    // A first start has kept nothing, so it removes nothing and the start
    // log says nothing of the missing keychain; a start after a login that
    // was not to be kept does try, and says that it could not.
    void firstStartRemovesNothing() {
        env.freshStore();
        StartLog::init(nullptr);
        QVERIFY(StartLog::isOpen());
        const auto notRemoved = [] {
            QFile log(StartLog::filePath());
            return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("Gemerkte Anmeldung nicht entfernt")) : -1;
        };
        const int before = notRemoved(); // the log goes on from the tests before
        {
            Session first;
            QVERIFY(runTask(first.restore(), 30000));
        }
        Preferences::instance()->writeBool(QStringLiteral("remember"), false);
        Session later;
        QVERIFY(runTask(later.restore(), 30000));
        // The keychain's jobs run in turn: once a later one has answered, every
        // removal tried before it has written its line.
        QVERIFY(runTask(TokenVault().read(), 30000).has_value());
        QCOMPARE(notRemoved(), before + 1);
        StartLog::resetForTests();
    }

    void loginThatCannotBeKept() {
        env.freshStore();
        FakeServer server;
        server.serveAuth(QJsonObject{{"name", "Anna Berg"}}, QStringLiteral("secret-token-4711"));
        Session s;
        QStringList heard;
        connect(&s, &Session::loginNotKept, this, [&] { heard << QStringLiteral("not kept"); });
        connect(&s, &Session::changed, this, [&] { heard << QStringLiteral("changed"); });
        QVERIFY(runTask(s.login(server.baseUrl(), QStringLiteral("anna"), QStringLiteral("geheim"), true), 30000));
        QVERIFY(s.loggedIn());
        // Told before the listeners, so that the form still shows when it hears it.
        QCOMPARE(heard, QStringList({"not kept", "changed"}));
        QVERIFY(!s.remember());
        Preferences *p = Preferences::instance();
        QCOMPARE(p->getBool(QStringLiteral("remember")), std::optional<bool>(false));
        QVERIFY(!p->contains(QStringLiteral("token")));
        QFile store(env.dataFolder() + "/preferences.ini");
        QVERIFY(store.open(QIODevice::ReadOnly));
        QVERIFY(!store.readAll().contains("secret-token-4711"));
    }
};

int main(int argc, char *argv[]) {
    // No session bus: no keychain service can answer.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    qunsetenv("DISPLAY");
    QCoreApplication app(argc, argv);
    TestTokenUnavailable test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_token_unavailable.moc"
