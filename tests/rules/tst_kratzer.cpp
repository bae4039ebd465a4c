// Kratzer heats: reading the heat, the losers and result line, and the
// request bodies.

#include "rules/kratzer.h"
#include "rules/local_game.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Text that does not parse gives an empty object instead of an error, so a typo in a fixture shows
// up only as missing members.
QJsonObject obj(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

} // namespace

class TestKratzer : public QObject {
    Q_OBJECT
private slots:
    // The first heat leaves out startScore and doubleOut, so 501 and true are the defaults. A name
    // sent as the number 42 becomes text, while an absent or null name becomes a question mark;
    // null kratzer and lives are accepted too.
    void readsTheHeat() {
        const KratzerHeat heat = KratzerHeat::fromJson(obj(R"({"id":5,"round":2,"board":3,"players":[
            {"id":7,"name":"Anna","kratzer":1,"lives":2},{"id":9},{"id":12,"name":42},{"id":13,"name":null,"kratzer":null,"lives":null}]})"));
        QCOMPARE(heat.id, 5);
        QCOMPARE(heat.round, 2);
        QCOMPARE(heat.board, std::optional<int>(3));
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
        // A null doubleOut counts as not sent and gives true, unlike the explicit false above.
        QVERIFY(KratzerHeat::fromJson(obj(R"({"id":6,"round":1,"doubleOut":null,"players":[]})")).doubleOut);
    }

    // Each row spoils one member of an otherwise readable heat. Numbers sent as text are refused,
    // not converted: lives may be null, but not "3".
    void refusesBrokenHeats_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no id") << QByteArray(R"({"round":1,"players":[]})");
        QTest::newRow("text round") << QByteArray(R"({"id":1,"round":"1","players":[]})");
        QTest::newRow("no players") << QByteArray(R"({"id":1,"round":1})");
        QTest::newRow("player not an object") << QByteArray(R"({"id":1,"round":1,"players":[3]})");
        QTest::newRow("player without id") << QByteArray(R"({"id":1,"round":1,"players":[{"name":"A"}]})");
        QTest::newRow("text lives") << QByteArray(R"({"id":1,"round":1,"players":[{"id":2,"lives":"3"}]})");
        QTest::newRow("kratzer a list") << QByteArray(R"({"id":1,"round":1,"players":[{"id":2,"kratzer":[]}]})");
    }
    void refusesBrokenHeats() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(KratzerFormatError, KratzerHeat::fromJson(QJsonDocument::fromJson(json).object()));
    }

    void losers_data() {
        QTest::addColumn<QList<int>>("rests");
        QTest::addColumn<int>("winner");
        QTest::addColumn<QList<int>>("losers");
        // The losers are the seats with the highest rest among the others, in seat order: 120
        // stands at seats 1 and 3, so both lose.
        QTest::newRow("tie") << QList<int>{0, 120, 80, 120} << 0 << QList<int>{1, 3};
        QTest::newRow("two players") << QList<int>{0, 30} << 0 << QList<int>{1};
        QTest::newRow("winner in the middle") << QList<int>{40, 0, 32} << 1 << QList<int>{0};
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
        // Three names go in for every row, but the rests decide how many seats count, so B and C
        // do not appear when A is alone.
        QCOMPARE(kratzerResultLine({"A", "B", "C"}, rests, 0), line);
    }

    // The winner is passed as a seat index but written as a player id: index 1 becomes 9. The
    // winner's own rest is left out, and with one player rests stays as an empty object.
    void finishBody() {
        const KratzerHeat heat = KratzerHeat::fromJson(obj(R"({"id":1,"round":1,"players":[{"id":7},{"id":9},{"id":12}]})"));
        // Members in this order, the rests in seat order (not sorted as texts).
        QCOMPARE(kratzerFinishBody(heat, {40, 0, 101}, 1).toJson(), QByteArray(R"({"winner":9,"rests":{"7":40,"12":101}})"));
        const KratzerHeat single = KratzerHeat::fromJson(obj(R"({"id":1,"round":1,"players":[{"id":7}]})"));
        QCOMPARE(kratzerFinishBody(single, {0}, 0).toJson(), QByteArray(R"({"winner":7,"rests":{}})"));
    }

    void visitsBodyOfAGame() {
        // A's 60 leaves 41 of 101, B's 180 is more than the 101 left, then A finishes with two
        // darts. An add without a dart count stands for three.
        LocalGame g(true, 1, {"A", "B"}, 101);
        g.recompute();
        g.add(60);
        g.add(180); // a bust keeps its entered score
        g.add(41, 2);
        QList<QPair<int, int>> pairs;
        // Darts come first in the pair although the body writes score first; both are int, so a
        // swap would still compile.
        for (const LocalVisit &v : g.visits) pairs.append({v.darts, v.score});
        QCOMPARE(kratzerVisitsBody(pairs).toJson(), QByteArray(R"([{"score":60,"darts":3},{"score":180,"darts":3},{"score":41,"darts":2}])"));
    }
};

QTEST_GUILESS_MAIN(TestKratzer)
#include "tst_kratzer.moc"
