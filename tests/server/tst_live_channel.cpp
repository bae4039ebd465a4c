// The live channel against the fake server's "/ws": what it delivers, what
// it drops, and how it reconnects until it is closed. The reconnect waits on
// a manual clock, so each test steps the 3 s and sees what happens at the
// step and that nothing happens before it.

#include "core/clock.h"
#include "server/api.h"
#include "server/live_channel.h"
#include "support/fake_server.h"

#include <QTest>
#include <QWebSocket>

namespace {
constexpr int kDelay = LiveChannel::reconnectDelayMs;
}

class TestLiveChannel : public QObject {
    Q_OBJECT

    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<FakeServer> server;
    std::unique_ptr<Api> api;
    QList<QJsonObject> received;

    std::unique_ptr<LiveChannel> open(const QString &kind, int id) {
        return api->live(kind, id, [this](const QJsonObject &m) { received.append(m); });
    }

    // A reconnect attempt makes the channel's new socket at once, inside the
    // clock step, so the current socket shows whether one was made.
    static QWebSocket *socketOf(LiveChannel &channel) { return channel.findChild<QWebSocket *>(QString(), Qt::FindDirectChildrenOnly); }

private slots:
    void init() {
        clock = std::make_unique<ManualClock>();
        server = std::make_unique<FakeServer>();
        api = std::make_unique<Api>(server->baseUrl(), QStringLiteral("secret"));
        received.clear();
    }

    void cleanup() {
        api.reset();
        server.reset();
        clock.reset();
    }

    void addressFollowsTheBaseScheme() {
        const quint16 port = FakeServer::unusedPort();
        Api secure(QStringLiteral("https://127.0.0.1:%1").arg(port));
        QCOMPARE(secure.live("league", 12, [](const QJsonObject &) {})->url(),
                 QUrl(QStringLiteral("wss://127.0.0.1:%1/ws?league=12").arg(port)));
        QCOMPARE(api->live("tournament", 3, [](const QJsonObject &) {})->url(),
                 QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?tournament=3").arg(server->port())));
    }

    void handshakeCarriesNoTokenAndNoApiPath() {
        const auto channel = open("fixture", 5);
        QTRY_COMPARE(server->socketCount(), 1);
        const FakeServer::Request handshake = server->requests().value(0);
        QCOMPARE(handshake.target, QStringLiteral("/ws?fixture=5"));
        QVERIFY(!handshake.hasHeader("Authorization"));
    }

    // Only text holding a JSON object reaches the owner; the rest is dropped and the channel stays.
    void deliversObjectsAndDropsTheRest() {
        const auto channel = open("fixture", 5);
        QTRY_COMPARE(server->socketCount(), 1);
        server->push(R"([1,2])");
        server->push("kein json");
        server->push("42");
        server->pushBinary(R"({"binary":true})");
        server->push(R"({"type":"update","seq":4})");
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received[0].value("seq").toInt(), 4);
        QCOMPARE(server->handshakeCount(), 1); // nothing above closed the connection
    }

    void throwingHandlerStillGetsTheNextMessage() {
        int calls = 0;
        const auto channel = api->live("league", 1, [&](const QJsonObject &) {
            if (++calls == 1) throw std::runtime_error("handler failed");
        });
        QTRY_COMPARE(server->socketCount(), 1);
        server->push(R"({"n":1})");
        server->push(R"({"n":2})");
        QTRY_COMPARE(calls, 2);
        QCOMPARE(server->handshakeCount(), 1);
    }

    void pushesReachOnlyTheirSubscription() {
        const auto one = open("fixture", 1);
        QList<QJsonObject> second;
        const auto two = api->live("fixture", 2, [&](const QJsonObject &m) { second.append(m); });
        QTRY_COMPARE(server->socketCount(), 2);
        server->push(R"({"for":2})", "fixture", "2");
        QTRY_COMPARE(second.size(), 1);
        // Had the first push gone to fixture 1 too, it would come first on that connection.
        server->push(R"({"for":1})", "fixture", "1");
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received[0].value("for").toInt(), 1);
        QCOMPARE(second.size(), 1);
    }

    void ownerMayDropTheChannelInsideItsHandler() {
        std::unique_ptr<LiveChannel> channel;
        int calls = 0;
        channel = api->live("fixture", 9, [&](const QJsonObject &) {
            ++calls;
            channel.reset();
        });
        QTRY_COMPARE(server->socketCount(), 1);
        server->push(R"({"a":1})");
        server->push(R"({"a":2})");
        QTRY_VERIFY(!channel);
        QTRY_COMPARE(server->socketCount(), 0);
        QCOMPARE(calls, 1);
    }

    void survivesFiftyServerClosesInARow() {
        const auto channel = open("league", 7);
        QTRY_COMPARE(server->socketCount(), 1);
        for (int i = 1; i <= 50; ++i) {
            if (i % 2)
                server->closeSockets();
            else
                server->dropSockets();
            QTRY_VERIFY(channel->reconnectPending());
            clock->advance(kDelay);
            QTRY_COMPARE(server->handshakeCount(), i + 1);
            QTRY_COMPARE(server->socketCount(), 1);
        }
        server->push(R"({"still":"here"})");
        QTRY_COMPARE(received.size(), 1);
        QTRY_COMPARE(channel->findChildren<QWebSocket *>().size(), 1); // the old sockets are gone
        QVERIFY(!channel->reconnectPending());
    }

    // A refused upgrade is an error plus the end of the stream, yet one
    // timer waits, and the next attempt comes 3 s later, not before.
    void refusedServerIsTriedOncePerDelay() {
        server->setAcceptSockets(false);
        const auto channel = open("league", 7);
        for (int attempt = 1; attempt <= 3; ++attempt) {
            QTRY_COMPARE(server->handshakeCount(), attempt);
            QTRY_VERIFY(channel->reconnectPending());
            QCOMPARE(clock->pending(), 1);
            const QPointer<QWebSocket> refused = socketOf(*channel);
            clock->advance(kDelay - 1);
            QCOMPARE(socketOf(*channel), refused.data());
            QVERIFY(channel->reconnectPending());
            clock->advance(1);
            QVERIFY(socketOf(*channel) != refused.data());
            QVERIFY(!channel->reconnectPending());
        }
        QTRY_COMPARE(server->handshakeCount(), 4);
        QTRY_VERIFY(channel->reconnectPending());
        server->setAcceptSockets(true);
        clock->advance(kDelay);
        QTRY_COMPARE(server->socketCount(), 1);
        QCOMPARE(server->handshakeCount(), 5);
    }

    void unreachableServerKeepsOneReconnectPending() {
        Api nobody(QStringLiteral("http://127.0.0.1:%1").arg(FakeServer::unusedPort()));
        const auto channel = nobody.live("league", 1, [](const QJsonObject &) {});
        QTRY_VERIFY(channel->reconnectPending());
        QCOMPARE(clock->pending(), 1);
        channel->close();
        QVERIFY(!channel->reconnectPending());
        QCOMPARE(clock->pending(), 0);
    }

    void nothingAfterClose() {
        const auto channel = open("fixture", 3);
        QTRY_COMPARE(server->socketCount(), 1);
        server->closeSockets();
        QTRY_VERIFY(channel->reconnectPending());
        channel->close();
        channel->close(); // a second close changes nothing
        QVERIFY(channel->isClosed());
        QVERIFY(!channel->reconnectPending());
        clock->advance(4 * kDelay);
        QVERIFY(!socketOf(*channel)); // no attempt was made
        QTRY_COMPARE(server->socketCount(), 0);
        QCOMPARE(server->handshakeCount(), 1);
    }

    void closeWhileConnectedEndsTheConnection() {
        const auto channel = open("fixture", 3);
        QTRY_COMPARE(server->socketCount(), 1);
        channel->close();
        QTRY_COMPARE(server->socketCount(), 0);
        // Our own close is no reason to reconnect.
        QVERIFY(!channel->reconnectPending());
        clock->advance(4 * kDelay);
        QVERIFY(!socketOf(*channel));
        QCOMPARE(server->handshakeCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLiveChannel)
#include "tst_live_channel.moc"
