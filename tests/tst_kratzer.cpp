// Kratzer heats: reading the heat, the losers and result line, the request
// bodies, and the background mirror of the visit list against fake calls.

#include "api.h"
#include "kratzer.h"
#include "x01.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTest>
#include <qcoro/qcorosignal.h>

namespace {

// Follows a heat from its JSON to the calls that go to the server. The parsing, loser, result line
// and request body functions are compared with written-out values. KratzerSync runs against
// FakeServer, whose sends stay open until the test answers them: update() hands over the whole
// visit list, calls shows what was sent, answer() ends a send with success or failure, and
// lastSent(), pending() and retryArmed() show the state it leaves behind.
QJsonObject obj(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// A fake visit call whose sends the test answers one by one.
class FakeServer : public QObject {
    Q_OBJECT
public:
    // One entry per send, in order; entries stay after the answer, so tests can count and compare
    // them.
    QList<QJsonArray> calls;
    // Sends that were started and not yet answered.
    int open = 0;

    KratzerMode::VisitsCall call() {
        return [this](QJsonArray list) -> QCoro::Task<> {
            // A QCoro::Task starts running at once, so the list is recorded before the caller gets
            // the task back, and a test can check calls right after update().
            calls.append(list);
            ++open;
            const bool ok = co_await qCoro(this, &FakeServer::answered);
            // Only the local ok is used after the await. The lambda, and the captured this with
            // it, may be gone by then, as when syncMayGoDuringASend destroys the sync.
            if (!ok) throw ApiException(0, QStringLiteral("Keine Verbindung zum Server."));
        };
    }
    // Answers the oldest open send and lets the awaiting code run on.
    void answer(bool ok) {
        --open;
        emit answered(ok);
        // Lets queued work run, so that a test can check a follow-up send or an armed retry right
        // after answer().
        QCoreApplication::processEvents();
    }
signals:
    void answered(bool ok);
};

QJsonArray visits(std::initializer_list<int> scores) {
    QList<QPair<int, int>> pairs;
    // Each pair is darts first, then score, and every visit here has three darts: {60, 45} becomes
    // {3, 60} and {3, 45}.
    for (int s : scores) pairs.append({3, s});
    return kratzerVisitsBody(pairs);
}

} // namespace

class TestKratzer : public QObject {
    Q_OBJECT
private slots:
    void readsTheHeat() {
        // Player 9 has no name and player 13 a null one, which both become "?", while the number
        // 42 is taken over as text.
        const KratzerHeat heat = KratzerHeat::fromJson(obj(R"({"id":5,"round":2,"board":3,"players":[
            {"id":7,"name":"Anna","kratzer":1,"lives":2},{"id":9},{"id":12,"name":42},{"id":13,"name":null}]})"));
        QCOMPARE(heat.id, 5);
        QCOMPARE(heat.round, 2);
        QCOMPARE(heat.board, std::optional<int>(3));
        // The JSON has neither startScore nor doubleOut, so these two checks pin the defaults: 501
        // with double out.
        QCOMPARE(heat.startScore, 501);
        QVERIFY(heat.doubleOut);
        QCOMPARE(heat.players.size(), 4);
        QCOMPARE(heat.players[0].name, QStringLiteral("Anna"));
        QCOMPARE(heat.players[1].name, QStringLiteral("?"));
        QCOMPARE(heat.players[2].name, QStringLiteral("42"));
        QCOMPARE(heat.players[3].name, QStringLiteral("?"));
        QCOMPARE(heat.players[2].id, 12);

        const KratzerHeat other = KratzerHeat::fromJson(obj(R"({"id":6,"round":1,"board":null,"startScore":301,"doubleOut":false,"players":[]})"));
        QVERIFY(!other.board);
        QCOMPARE(other.startScore, 301);
        QVERIFY(!other.doubleOut);
        // An explicit null counts like a missing field and leaves double out switched on.
        QVERIFY(KratzerHeat::fromJson(obj(R"({"id":6,"round":1,"doubleOut":null,"players":[]})")).doubleOut);
    }

    void refusesBrokenHeats_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no id") << QByteArray(R"({"round":1,"players":[]})");
        // Names may be numbers, but not the other way round: a round given as the text "1" is
        // refused.
        QTest::newRow("text round") << QByteArray(R"({"id":1,"round":"1","players":[]})");
        QTest::newRow("no players") << QByteArray(R"({"id":1,"round":1})");
        QTest::newRow("player not an object") << QByteArray(R"({"id":1,"round":1,"players":[3]})");
        QTest::newRow("player without id") << QByteArray(R"({"id":1,"round":1,"players":[{"name":"A"}]})");
        QTest::newRow("text lives") << QByteArray(R"({"id":1,"round":1,"players":[{"id":2,"lives":"3"}]})");
    }
    void refusesBrokenHeats() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(KratzerFormatError, KratzerHeat::fromJson(QJsonDocument::fromJson(json).object()));
    }

    void losers_data() {
        QTest::addColumn<QList<int>>("rests");
        QTest::addColumn<int>("winner");
        QTest::addColumn<QList<int>>("losers");
        // Everyone who shares the highest rest loses: 120 is the maximum and stands at indexes 1
        // and 3.
        QTest::newRow("tie") << QList<int>{0, 120, 80, 120} << 0 << QList<int>{1, 3};
        QTest::newRow("two players") << QList<int>{0, 30} << 0 << QList<int>{1};
        QTest::newRow("winner in the middle") << QList<int>{40, 0, 32} << 1 << QList<int>{0};
        // The winner is never a loser, although 0 is the highest rest when nobody else plays.
        QTest::newRow("one player") << QList<int>{0} << 0 << QList<int>{};
    }
    void losers() {
        QFETCH(QList<int>, rests);
        QFETCH(int, winner);
        QFETCH(QList<int>, losers);
        QCOMPARE(kratzerLosers(rests, winner), losers);
    }

    void resultLine_data() {
        QTest::addColumn<QList<int>>("rests");
        QTest::addColumn<QString>("line");
        QTest::newRow("two losers") << QList<int>{0, 40, 40} << "A checkt · Kratzer für B, C (Rest 40)";
        QTest::newRow("one loser") << QList<int>{0, 40, 32} << "A checkt · Kratzer für B (Rest 40)";
        QTest::newRow("alone") << QList<int>{0} << "A checkt";
    }
    void resultLine() {
        QFETCH(QList<int>, rests);
        QFETCH(QString, line);
        // The winner is index 0 in every row. The rests decide how many players count: the row
        // "alone" has one rest for three names, and B and C do not appear.
        QCOMPARE(kratzerResultLine({"A", "B", "C"}, rests, 0), line);
    }

    void finishBody() {
        const KratzerHeat heat = KratzerHeat::fromJson(obj(R"({"id":1,"round":1,"players":[{"id":7},{"id":9},{"id":12}]})"));
        // Winner and rests come in by player index and go out by id. Index 1 is player 9, who
        // becomes the winner and is left out of rests; the other ids turn into text because JSON
        // keys are strings.
        QCOMPARE(kratzerFinishBody(heat, {40, 0, 101}, 1), obj(R"({"winner":9,"rests":{"7":40,"12":101}})"));
        const KratzerHeat single = KratzerHeat::fromJson(obj(R"({"id":1,"round":1,"players":[{"id":7}]})"));
        QCOMPARE(kratzerFinishBody(single, {0}, 0), obj(R"({"winner":7,"rests":{}})"));
    }

    void visitsBodyOfAGame() {
        LocalGame g(true, 1, {"A", "B"}, 101);
        g.recompute();
        g.add(60);
        g.add(180); // a bust keeps its entered score
        // A had 101 - 60 = 41 left, so this visit checks out with the second dart, and the body
        // must carry 2 darts instead of 3.
        g.add(41, 2);
        QList<QPair<int, int>> pairs;
        for (const LocalVisit &v : g.visits) pairs.append({v.darts, v.score});
        QCOMPARE(kratzerVisitsBody(pairs), QJsonDocument::fromJson(R"([{"score":60,"darts":3},{"score":180,"darts":3},{"score":41,"darts":2}])").array());
    }

    void syncSendsNewListsOnly() {
        FakeServer server;
        KratzerSync sync(server.call());
        // The first list is sent even though it is empty, because there is no earlier one it could
        // be equal to.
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
        // This answer alone starts the next send, without another update(). The list {60, 45} was
        // overwritten while it waited and is never sent.
        server.answer(true);
        QCOMPARE(server.calls.size(), 3);
        QCOMPARE(server.calls.last(), visits({60, 45, 100}));
        server.answer(true);
        QCOMPARE(sync.lastSent(), std::optional<QJsonArray>(visits({60, 45, 100})));
        QVERIFY(!sync.pending());
    }

    void syncRetriesFailures() {
        FakeServer server;
        // The short retry delay lets the timer fire within the time QTRY_COMPARE waits further
        // down.
        KratzerSync sync(server.call(), 20);
        sync.update(visits({60}));
        server.answer(false);
        QVERIFY(sync.retryArmed());
        QCOMPARE(sync.pending(), std::optional<QJsonArray>(visits({60})));
        // The failed list is pending, so an equal one goes at once.
        sync.update(visits({60}));
        QCOMPARE(server.calls.size(), 2);
        server.answer(false);
        // Without news, the retry timer sends it again.
        QTRY_COMPARE(server.calls.size(), 3);
        QCOMPARE(server.calls.last(), visits({60}));
        server.answer(true);
        QCOMPARE(sync.lastSent(), std::optional<QJsonArray>(visits({60})));
        QVERIFY(!sync.pending());
    }

    void newerListReplacesAFailedOne() {
        FakeServer server;
        // With a delay this long the retry cannot fire during the test, so the number of calls
        // stays at 1 and the pending list can be looked at.
        KratzerSync sync(server.call(), 60000);
        sync.update(visits({60}));
        sync.update(visits({60, 45})); // arrives during the send
        server.answer(false);
        // The newer list is pending and waits for the retry; the failed one is not resent.
        QCOMPARE(sync.pending(), std::optional<QJsonArray>(visits({60, 45})));
        QCOMPARE(server.calls.size(), 1);
        QVERIFY(sync.retryArmed());
    }

    void stopEndsTheSync() {
        FakeServer server;
        KratzerSync sync(server.call(), 20);
        sync.update(visits({60}));
        sync.update(visits({60, 45}));
        // Drops the waiting {60, 45} but not the send already under way, whose success still goes
        // into lastSent(). A later update() sends nothing.
        sync.stop();
        server.answer(true); // the send in flight completes
        QCOMPARE(sync.lastSent(), std::optional<QJsonArray>(visits({60})));
        sync.update(visits({60, 45, 100}));
        QCOMPARE(server.calls.size(), 1);
        QVERIFY(!sync.retryArmed());
    }

    void syncMayGoDuringASend() {
        FakeServer server;
        auto sync = std::make_unique<KratzerSync>(server.call());
        sync->update(visits({60}));
        // The send is still waiting when its sync is destroyed. Its failure afterwards must
        // neither reach into the deleted object nor lead to another send.
        sync.reset();
        server.answer(false);
        QCOMPARE(server.calls.size(), 1);
        QCOMPARE(server.open, 0);
    }

    void modeCarriesTheCalls() {
        FakeServer server;
        QJsonObject sentResult;
        KratzerMode mode{KratzerHeat::fromJson(obj(R"({"id":1,"round":1,"players":[{"id":7},{"id":9}]})")),
                         QStringLiteral("Sommercup"),
                         [&](QJsonObject body) -> QCoro::Task<std::optional<QString>> {
                             sentResult = body;
                             co_return QStringLiteral("Lauf ist schon beendet");
                         },
                         server.call()};
        // waitFor runs the event loop until the task is done and hands back its value. A refusal
        // arrives as text in the optional, not as an exception.
        const auto error = QCoro::waitFor(mode.onFinish(kratzerFinishBody(mode.heat, {0, 80}, 0)));
        QCOMPARE(error, std::optional<QString>(QStringLiteral("Lauf ist schon beendet")));
        QCOMPARE(sentResult, obj(R"({"winner":7,"rests":{"9":80}})"));
        // The mode's visit call fits KratzerSync as it is, so the sync needs to know nothing else
        // about the mode.
        KratzerSync sync(mode.onVisits);
        sync.update(visits({}));
        QCOMPARE(server.calls.size(), 1);
        server.answer(true);
    }
};

QTEST_GUILESS_MAIN(TestKratzer)
#include "tst_kratzer.moc"
