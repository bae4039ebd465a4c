// The kept login token lives only in protected storage. These tests run
// against a real keyring daemon in a private D-Bus session.

#include "core/preferences.h"
#include "core/start_log.h"
#include "core/token_vault.h"
#include "session/session.h"
#include "support/await.h"
#include "support/test_env.h"

#include <QFile>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

// Runs the coroutines of the vault and the session to their end inside plain test functions, then
// compares what a restored Session holds with what is left in the keyring and in the preferences
// file. The tests and the session share one vault entry, so a test can plant a token behind the
// session's back and look for it afterwards. init() empties both stores before each test.
TokenVault::Outcome await(QCoro::Task<TokenVault::Outcome> task) {
    const auto out = runTask(std::move(task));
    if (!out) qWarning("keyring did not answer in time");
    return out.value_or(TokenVault::Outcome{});
}

// QVERIFY returns from this helper alone: a timeout marks the test as failed, but its remaining
// lines still run.
void awaitVoid(QCoro::Task<> task) { QVERIFY(runTask(std::move(task))); }

} // namespace

class TestTokenKeyring : public QObject {
    Q_OBJECT
    TestEnv env;
    // restored() passes this same vault to Session, so both work on one entry under the test's own
    // name.
    const TokenVault vault{QStringLiteral("de.corvenak.pellinor.test")};

    // When nothing comes back, the warning is what tells a failed read from an absent token.
    std::optional<QString> vaultToken() {
        const TokenVault::Outcome out = await(vault.read());
        if (!out.ok) qWarning() << "keyring read failed:" << out.error;
        return out.token;
    }

    // A new Session with restore() run to its end stands for a start of the app; stores must be
    // filled before the call.
    std::unique_ptr<Session> restored() {
        auto s = std::make_unique<Session>(nullptr, vault);
        awaitVoid(s->restore());
        return s;
    }

    // Reads the file itself, past the Preferences object. A missing file gives empty text, which
    // also passes a check that something is not contained.
    QString storeFileText() {
        QFile f(env.dataFolder() + "/preferences.ini");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    // Removing serves as the probe and must succeed even when nothing is stored. If it fails here,
    // QtTest skips the tests that follow.
    void initTestCase() {
        const TokenVault::Outcome probe = await(vault.remove());
        QVERIFY2(probe.ok, qPrintable("no keyring service: " + probe.error));
    }

    void init() {
        env.freshStore();
        QVERIFY(await(vault.remove()).ok);
    }

    void vaultRoundTrip() {
        QVERIFY(await(vault.write(QStringLiteral("tok-1"))).ok);
        QCOMPARE(vaultToken(), std::optional<QString>(QStringLiteral("tok-1")));
        QVERIFY(await(vault.remove()).ok);
        QCOMPARE(vaultToken(), std::nullopt);
    }

    void keptTokenIsRestored() {
        Preferences *p = Preferences::instance();
        p->writeText(QStringLiteral("serverUrl"), QStringLiteral("http://club:8080"));
        p->writeBool(QStringLiteral("remember"), true);
        QVERIFY(await(vault.write(QStringLiteral("kept"))).ok);
        auto s = restored();
        QCOMPARE(s->savedToken(), std::optional<QString>(QStringLiteral("kept")));
        QVERIFY(!storeFileText().contains(QStringLiteral("kept")));
    }

    void plainTokenOfAnOlderInstallationMoves() {
        Preferences *p = Preferences::instance();
        p->writeText(QStringLiteral("serverUrl"), QStringLiteral("http://club:8080"));
        p->writeBool(QStringLiteral("remember"), true);
        p->writeText(QStringLiteral("token"), QStringLiteral("plain-old"));
        auto s = restored();
        QCOMPARE(s->savedToken(), std::optional<QString>(QStringLiteral("plain-old")));
        // The move has three parts: the token is in the keyring, its key is gone from the
        // preferences, and its text is gone from the file on disk.
        QCOMPARE(vaultToken(), std::optional<QString>(QStringLiteral("plain-old")));
        QVERIFY(!Preferences::instance()->contains(QStringLiteral("token")));
        QVERIFY(!storeFileText().contains(QStringLiteral("plain-old")));
    }

    // Both places hold a token here, and both must be emptied although a server address is known.
    void notRememberedRemovesToken() {
        Preferences *p = Preferences::instance();
        p->writeText(QStringLiteral("serverUrl"), QStringLiteral("http://club:8080"));
        p->writeBool(QStringLiteral("remember"), false);
        p->writeText(QStringLiteral("token"), QStringLiteral("plain-old"));
        QVERIFY(await(vault.write(QStringLiteral("kept"))).ok);
        auto s = restored();
        QCOMPARE(s->savedToken(), std::nullopt);
        QCOMPARE(vaultToken(), std::nullopt);
        QVERIFY(!Preferences::instance()->contains(QStringLiteral("token")));
    }

    // The missing address blocks the resume, not the keeping: the token must still be in the
    // keyring afterwards.
    void noServerAddressKeepsTokenButResumesNothing() {
        Preferences::instance()->writeBool(QStringLiteral("remember"), true);
        QVERIFY(await(vault.write(QStringLiteral("kept"))).ok);
        auto s = restored();
        QCOMPARE(s->savedToken(), std::nullopt);
        QCOMPARE(vaultToken(), std::optional<QString>(QStringLiteral("kept")));
    }
};

QTEST_GUILESS_MAIN(TestTokenKeyring)
#include "tst_token_keyring.moc"
