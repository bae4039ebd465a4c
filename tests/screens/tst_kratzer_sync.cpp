// The background mirror of a Kratzer heat's visit list, against fake calls,
// and the mode that carries the tournament board's two calls. Its retry runs
// on a manual clock.

#include "core/clock.h"
#include "screens/local_game/kratzer_sync.h"
#include "server/api.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTest>
#include <qcoro/qcorosignal.h>

namespace {

QJsonObject obj(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// A fake visit call whose sends the test answers one by one.
class FakeServer : public QObject {
    Q_OBJECT
public:
    QList<QByteArray> calls; // the lists sent, as JSON text
    int open = 0;

    KratzerMode::VisitsCall call() {
        return [this](OrderedJson list) { return receive(std::move(list)); };
    }
    QCoro::Task<> receive(OrderedJson list) {
        calls.append(list.toJson());
        ++open;
        const bool ok = co_await qCoro(this, &FakeServer::answered);
        if (!ok) throw ApiException(0, QStringLiteral("Keine Verbindung zum Server."));
    }
    // Answers the oldest open send and lets the awaiting code run on.
    void answer(bool ok) {
        --open;
        emit answered(ok);
        QCoreApplication::processEvents();
    }
signals:
    void answered(bool ok);
};

OrderedJson visits(std::initializer_list<int> scores) {
    QList<QPair<int, int>> pairs;
    for (int s : scores) pairs.append({3, s});
    return kratzerVisitsBody(pairs);
}
QByteArray text(std::initializer_list<int> scores) { return visits(scores).toJson(); }

} // namespace

class TestKratzerSync : public QObject {
    Q_OBJECT
private slots:
    void syncSendsNewListsOnly() {
        FakeServer server;
        KratzerSync sync(server.call());
        sync.update(visits({}));
        QCOMPARE(server.calls.size(), 1);
        server.answer(true);
        QVERIFY(!sync.inFlight());
        sync.update(visits({})); // equal to what the server has
        QCOMPARE(server.calls.size(), 1);
        sync.update(visits({60}));
        QCOMPARE(server.calls.size(), 2);
        // Two lists during one send: only the newer follows.
        sync.update(visits({60, 45}));
        sync.update(visits({60, 45, 100}));
        QCOMPARE(server.calls.size(), 2);
        server.answer(true);
        QCOMPARE(server.calls.size(), 3);
        QCOMPARE(server.calls.last(), text({60, 45, 100}));
        server.answer(true);
        QCOMPARE(sync.lastSent(), std::optional<QByteArray>(text({60, 45, 100})));
        QVERIFY(!sync.pending());
    }

    void syncRetriesFailures() {
        ManualClock clock;
        FakeServer server;
        KratzerSync sync(server.call());
        sync.update(visits({60}));
        server.answer(false);
        QVERIFY(sync.retryArmed());
        QCOMPARE(sync.pending(), std::optional<QByteArray>(text({60})));
        // The failed list is pending, so an equal one goes at once.
        sync.update(visits({60}));
        QCOMPARE(server.calls.size(), 2);
        server.answer(false);
        // Without news, the retry timer sends it again after its pause.
        clock.advance(KratzerSync::defaultRetryMs - 1);
        QCOMPARE(server.calls.size(), 2);
        clock.advance(1);
        QCOMPARE(server.calls.size(), 3);
        QCOMPARE(server.calls.last(), text({60}));
        server.answer(true);
        QCOMPARE(sync.lastSent(), std::optional<QByteArray>(text({60})));
        QVERIFY(!sync.pending());
    }

    void newerListReplacesAFailedOne() {
        ManualClock clock;
        FakeServer server;
        KratzerSync sync(server.call());
        sync.update(visits({60}));
        sync.update(visits({60, 45})); // arrives during the send
        server.answer(false);
        // The newer list is pending and waits for the retry; the failed one is not resent.
        QCOMPARE(sync.pending(), std::optional<QByteArray>(text({60, 45})));
        QCOMPARE(server.calls.size(), 1);
        QVERIFY(sync.retryArmed());
        clock.advance(KratzerSync::defaultRetryMs);
        QCOMPARE(server.calls.size(), 2);
        QCOMPARE(server.calls.last(), text({60, 45}));
        server.answer(true);
    }

    void stopEndsTheSync() {
        ManualClock clock;
        FakeServer server;
        KratzerSync sync(server.call());
        sync.update(visits({60}));
        sync.update(visits({60, 45}));
        sync.stop();
        server.answer(true); // the send in flight completes
        QCOMPARE(sync.lastSent(), std::optional<QByteArray>(text({60})));
        sync.update(visits({60, 45, 100}));
        QCOMPARE(server.calls.size(), 1);
        QVERIFY(!sync.retryArmed());
        clock.advance(KratzerSync::defaultRetryMs);
        QCOMPARE(server.calls.size(), 1);
    }

    void syncMayGoDuringASend() {
        FakeServer server;
        auto sync = std::make_unique<KratzerSync>(server.call());
        sync->update(visits({60}));
        sync.reset();
        server.answer(false);
        QCOMPARE(server.calls.size(), 1);
        QCOMPARE(server.open, 0);
    }

    void modeCarriesTheCalls() {
        FakeServer server;
        QByteArray sentResult;
        KratzerMode mode{KratzerHeat::fromJson(obj(R"({"id":1,"round":1,"players":[{"id":7},{"id":9}]})")),
                         QStringLiteral("Sommercup"),
                         [&](OrderedJson body) -> QCoro::Task<std::optional<QString>> {
                             sentResult = body.toJson();
                             co_return QStringLiteral("Lauf ist schon beendet");
                         },
                         server.call()};
        const auto error = QCoro::waitFor(mode.onFinish(kratzerFinishBody(mode.heat, {0, 80}, 0)));
        QCOMPARE(error, std::optional<QString>(QStringLiteral("Lauf ist schon beendet")));
        QCOMPARE(sentResult, QByteArray(R"({"winner":7,"rests":{"9":80}})"));
        KratzerSync sync(mode.onVisits);
        sync.update(visits({}));
        QCOMPARE(server.calls.size(), 1);
        server.answer(true);
    }
};

QTEST_GUILESS_MAIN(TestKratzerSync)
#include "tst_kratzer_sync.moc"
