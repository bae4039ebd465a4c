// The tournament board's two server calls of a Kratzer heat, against the fake
// league server.

#include "screens/tournament_board/tournament_board.h"
#include "server/api.h"
#include "support/await.h"
#include "support/fake_server.h"

#include <QJsonArray>
#include <QTest>

namespace {
// Shared by the tests below: heat id 17 returns in the routes they register, and the player order
// matters, since index 0 is Anna with id 4 and index 1 is Bernd with id 9.
QJsonObject heatJson() {
    return {{"id", 17},
            {"round", 1},
            {"players", QJsonArray{QJsonObject{{"id", 4}, {"name", "Anna"}}, QJsonObject{{"id", 9}, {"name", "Bernd"}}}}};
}
} // namespace

// Each test starts its own FakeServer first, because the Api is built from that server's address.
// settle() runs a call to its end and keeps either the value or the exception, so a refusal can be
// inspected here.
class TestTournamentKratzer : public QObject {
    Q_OBJECT
private slots:
    void modeFromBoardReply() {
        FakeServer server;
        Api api(server.baseUrl(), QStringLiteral("t"));
        // The name in the board reply wins over the last argument; with an empty reply, as in the
        // second call, "Alt" is used.
        KratzerMode mode = kratzerModeFor(&api, heatJson(), {{"tournament", QJsonObject{{"name", "Wintercup"}}}}, "Alt");
        QCOMPARE(mode.heat.id, 17);
        QCOMPARE(mode.tournamentName, QStringLiteral("Wintercup"));
        QCOMPARE(kratzerModeFor(&api, heatJson(), {}, "Alt").tournamentName, QStringLiteral("Alt"));
        QVERIFY(mode.onVisits && mode.onFinish);
    }

    void visitsArePut() {
        FakeServer server;
        server.on("PUT", "/api/tournament-heats/17/visits", FakeServer::Reply::empty(204));
        Api api(server.baseUrl(), QStringLiteral("t"));
        // Two steps: the first call binds client and heat id, the second takes the body and starts
        // the request. The pairs are darts first, then score, so {3, 60} is sent as score 60 with
        // 3 darts.
        const auto s = settle(kratzerVisitsCall(&api, 17)(kratzerVisitsBody({{3, 60}, {2, 41}})));
        QVERIFY(s.ok());
        QCOMPARE(server.count("PUT", "/api/tournament-heats/17/visits"), 1);
        QCOMPARE(server.requests().last().body, QByteArray(R"({"visits":[{"score":60,"darts":3},{"score":41,"darts":2}]})"));
    }

    void refusedVisitsFailWithTheServersStatus() {
        FakeServer server;
        server.on("PUT", "/api/tournament-heats/17/visits", FakeServer::Reply::error(409, "Lauf beendet"));
        Api api(server.baseUrl(), QStringLiteral("t"));
        const auto s = settle(kratzerVisitsCall(&api, 17)(OrderedJson::array()));
        const auto e = s.errorAs<ApiException>();
        QVERIFY(e);
        QCOMPARE(e->status(), 409);
    }

    void finishYieldsNoneOrTheMessage() {
        FakeServer server;
        server.on("POST", "/api/tournament-heats/17/finish", FakeServer::Reply::json(QJsonObject{{"ok", true}}));
        Api api(server.baseUrl(), QStringLiteral("t"));
        const KratzerHeat heat = KratzerHeat::fromJson(heatJson());
        // The rests follow the heat's player order and the last argument is the winner's index: 0
        // becomes id 4, and of the rests just Bernd's 40 is sent, under his id 9.
        const OrderedJson result = kratzerFinishBody(heat, {0, 40}, 0);
        auto done = settle(kratzerFinishCall(&api, 17)(result));
        QVERIFY(done.ok());
        // Success is an empty optional inside a settled value, hence the dereference before
        // comparing.
        QCOMPARE(*done.value, std::optional<QString>());
        QCOMPARE(server.requests().last().body, QByteArray(R"({"winner":4,"rests":{"9":40}})"));

        server.on("POST", "/api/tournament-heats/17/finish", FakeServer::Reply::error(422, "Ergebnis unvollständig"));
        auto refused = settle(kratzerFinishCall(&api, 17)(result));
        // Unlike the visits call, a refused finish does not throw: the task succeeds and its value
        // carries the server's message.
        QVERIFY(refused.ok());
        QCOMPARE(*refused.value, std::optional<QString>(QStringLiteral("Ergebnis unvollständig")));
    }

    void withoutClientThereIsNoAnswer() {
        // A null client. The visits call reports it as an ApiException with status 0, the finish
        // call as a message in its value.
        QPointer<Api> gone;
        auto visits = settle(kratzerVisitsCall(gone, 17)(OrderedJson::array()));
        QCOMPARE(visits.errorAs<ApiException>()->status(), 0);
        auto finish = settle(kratzerFinishCall(gone, 17)(OrderedJson::object()));
        QVERIFY(finish.ok());
        QVERIFY(finish.value->has_value());
    }
};

QTEST_GUILESS_MAIN(TestTournamentKratzer)
#include "tst_tournament_kratzer.moc"
