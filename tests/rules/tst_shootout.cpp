// The nine-dart shoot-out: reading the task, the throwing order, entering and
// taking back visits, the resolution at the cut and the result body.

#include "rules/shootout.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Text that does not parse becomes a null document and then an empty object, so a typo in a
// literal shows up as missing fields rather than as a parse error.
QJsonObject obj(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// Ids run from 1 while the game's turn() and visits() count players from 0, so the player at index
// 0 has id 1.
ShootoutTask taskOf(int players, int need, int attempt = 1) {
    ShootoutTask t;
    t.phaseId = 4;
    t.round = 3;
    t.attempt = attempt;
    t.need = need;
    for (int i = 1; i <= players; ++i) t.players.append({i, QStringLiteral("P%1").arg(i)});
    return t;
}

} // namespace

// The slots cover three stages: JSON into a task, a task into a game fed visit by visit, and the
// final sums into those who advance and those who throw again. Slots ending in _data supply the
// rows that QtTest feeds to the slot of the same name.
class TestShootout : public QObject {
    Q_OBJECT
private slots:
    void readsTheTask() {
        // The four players differ in how complete they are. A fractional id is cut, not rounded
        // (9.7 gives 9), a numeric name turns into text, and a missing or null name becomes "?".
        const ShootoutTask t = ShootoutTask::fromJson(obj(R"({"phaseId":8,"round":2,"attempt":2,"need":2,"players":[
            {"id":7,"name":"Anna"},{"id":9.7},{"id":12,"name":42},{"id":13,"name":null}]})"));
        QCOMPARE(t.phaseId, 8);
        QCOMPARE(t.round, 2);
        QCOMPARE(t.attempt, 2);
        QCOMPARE(t.need, 2);
        QCOMPARE(t.players.size(), 4);
        QCOMPARE(t.players[1].id, 9);
        QCOMPARE(t.players[1].name, QStringLiteral("?"));
        QCOMPARE(t.players[2].name, QStringLiteral("42"));
        QCOMPARE(t.players[3].name, QStringLiteral("?"));
        // The title depends on need: a number with the plural for 2, a fixed singular wording for
        // 1.
        QCOMPARE(t.title(), QStringLiteral("um 2 Plätze im K.-o."));
        QCOMPARE(taskOf(3, 1).title(), QStringLiteral("um den letzten Platz im K.-o."));
    }

    void refusesTasksItCannotPlay_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no phaseId") << QByteArray(R"({"round":1,"attempt":1,"need":1,"players":[{"id":1},{"id":2}]})");
        QTest::newRow("text need") << QByteArray(R"({"phaseId":1,"round":1,"attempt":1,"need":"1","players":[{"id":1},{"id":2}]})");
        QTest::newRow("no attempt") << QByteArray(R"({"phaseId":1,"round":1,"need":1,"players":[{"id":1},{"id":2}]})");
        QTest::newRow("players missing") << QByteArray(R"({"phaseId":1,"round":1,"attempt":1,"need":1})");
        QTest::newRow("player without id") << QByteArray(R"({"phaseId":1,"round":1,"attempt":1,"need":1,"players":[{"name":"A"}]})");
        // An empty list is refused although the key is there, unlike the row above that leaves
        // "players" out.
        QTest::newRow("no players") << QByteArray(R"({"phaseId":1,"round":1,"attempt":1,"need":1,"players":[]})");
        QTest::newRow("need 0") << QByteArray(R"({"phaseId":1,"round":1,"attempt":1,"need":0,"players":[{"id":1},{"id":2}]})");
        // Two players cannot fill three places, so need is checked against the size of the list
        // and not just against 0.
        QTest::newRow("need above players") << QByteArray(R"({"phaseId":1,"round":1,"attempt":1,"need":3,"players":[{"id":1},{"id":2}]})");
    }
    void refusesTasksItCannotPlay() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(ShootoutFormatError, ShootoutTask::fromJson(QJsonDocument::fromJson(json).object()));
    }

    void throwsRoundByRound() {
        ShootoutGame g(taskOf(3, 1));
        QList<int> turns, visitNos;
        for (int i = 0; i < 9; ++i) {
            // turn() is empty once the game is over. The -1 would then appear in the compared list
            // instead of an empty optional being read.
            turns.append(g.turn().value_or(-1));
            visitNos.append(g.visitNo());
            // Each score is different, so the stored lists reveal who received which visit: the
            // player at index 0 gets 20, 23 and 26.
            QVERIFY(g.add(20 + i));
        }
        QCOMPARE(turns, (QList<int>{0, 1, 2, 0, 1, 2, 0, 1, 2}));
        QCOMPARE(visitNos, (QList<int>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
        QVERIFY(g.done());
        QVERIFY(!g.turn());
        QCOMPARE(g.visits()[0], (QList<int>{20, 23, 26}));
        QCOMPARE(g.sum(2), 22 + 25 + 28);
        // 60 is a valid score, so the refusal comes from the finished game, and the count stays at
        // nine.
        QVERIFY(!g.add(60));
        QCOMPARE(g.count(), 9);
    }

    // Being within 0 to 180 is not enough: 179 and 163 cannot be thrown with three darts, while
    // 177 can, as 60 + 60 + 57.
    void checksEachVisit_data() {
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("taken");
        QTest::newRow("181") << 181 << false;
        QTest::newRow("-1") << -1 << false;
        QTest::newRow("179") << 179 << false;
        QTest::newRow("163") << 163 << false;
        QTest::newRow("180") << 180 << true;
        QTest::newRow("0") << 0 << true;
        QTest::newRow("177") << 177 << true;
    }
    void checksEachVisit() {
        QFETCH(int, score);
        QFETCH(bool, taken);
        ShootoutGame g(taskOf(2, 1));
        QCOMPARE(g.add(score), taken);
        // A refused score must leave no trace, so the count is checked along with the return
        // value.
        QCOMPARE(g.count(), taken ? 1 : 0);
    }

    void undoTakesBackTheLastVisit() {
        ShootoutGame g(taskOf(2, 1));
        QVERIFY(!g.undo());
        QCOMPARE(g.count(), 0);
        // The visits alternate, so the first player gets 60, 100, 26 and the second 45, 81, 140.
        for (int s : {60, 45, 100, 81, 26, 140}) QVERIFY(g.add(s));
        QVERIFY(g.done());
        QVERIFY(g.outcome());
        // The last player's third visit goes, so that player throws again.
        QVERIFY(g.undo());
        QVERIFY(!g.done());
        QCOMPARE(g.turn(), std::optional<int>(1));
        QCOMPARE(g.visitNo(), 3);
        QCOMPARE(g.visits()[1], (QList<int>{45, 81}));
        QVERIFY(!g.outcome());
        // A second undo crosses to the other player: the 26 goes, and the first player is back on
        // the third visit.
        QVERIFY(g.undo());
        QCOMPARE(g.turn(), std::optional<int>(0));
        QCOMPARE(g.visits()[0], (QList<int>{60, 100}));
    }

    void resolvesAtTheCut_data() {
        QTest::addColumn<QList<int>>("sums");
        QTest::addColumn<int>("need");
        QTest::addColumn<QList<int>>("advance");
        QTest::addColumn<QList<int>>("again");
        // The cut lies at the second-best sum, 100. Player 1 is above it and advances; players 2
        // and 3 share it with one place left, so both throw again, and player 4 is out.
        QTest::newRow("two level for one place") << QList<int>{120, 100, 100, 80} << 2 << QList<int>{1} << QList<int>{2, 3};
        // With three places both players on 100 fit, so a tie at the cut needs no further
        // throwing.
        QTest::newRow("level fit the places") << QList<int>{120, 100, 100, 80} << 3 << QList<int>{1, 2, 3} << QList<int>{};
        QTest::newRow("level at the top") << QList<int>{120, 120, 100, 90} << 2 << QList<int>{1, 2} << QList<int>{};
        // Nobody is above the cut here, so the advance list stays empty and all four throw again.
        QTest::newRow("all level") << QList<int>{100, 100, 100, 100} << 1 << QList<int>{} << QList<int>{1, 2, 3, 4};
        // With as many places as players everyone advances, still ordered by sum: 180, 10, 0.
        QTest::newRow("everybody through") << QList<int>{10, 180, 0} << 3 << QList<int>{2, 1, 3} << QList<int>{};
        QTest::newRow("sorted, ties in task order") << QList<int>{50, 90, 70, 90} << 3 << QList<int>{2, 4, 3} << QList<int>{};
    }
    void resolvesAtTheCut() {
        QFETCH(QList<int>, sums);
        QFETCH(int, need);
        QFETCH(QList<int>, advance);
        QFETCH(QList<int>, again);
        QList<int> ids;
        ShootoutScores scores;
        for (int i = 0; i < sums.size(); ++i) {
            ids.append(i + 1);
            scores.append({i + 1, sums[i]});
        }
        // Lists compare element by element, so the order inside advance and again is checked as
        // well as the membership.
        QCOMPARE(resolveShootout(ids, need, scores), (ShootoutOutcome{advance, again}));
    }

    void gameResolvesWithItsSums() {
        ShootoutGame g(taskOf(3, 1));
        // Dealt out in turn, the visits give 60+60+0, 60+60+0 and 100+0+20. All three reach 120 by
        // different routes, so only the sums can produce this tie.
        for (int s : {60, 60, 100, 60, 60, 0, 0, 0, 20}) QVERIFY(g.add(s));
        QCOMPARE(*g.outcome(), (ShootoutOutcome{{}, {1, 2, 3}}));
    }

    void bodyCarriesAttemptAndSums() {
        ShootoutTask t = taskOf(2, 1, 2);
        t.players = {{7, QStringLiteral("Anna")}, {9, QStringLiteral("Bert")}};
        ShootoutGame g(t);
        for (int s : {60, 45, 40, 25, 40, 25}) QVERIFY(g.add(s));
        // The body is compared byte for byte, so spacing and key order count. Sums are keyed by
        // player id, not by index: 60+40+40 = 140 for id 7 and 45+25+25 = 95 for id 9.
        QCOMPARE(g.body().toJson(), QByteArray(R"({"attempt":2,"scores":{"7":140,"9":95}})"));
        QCOMPARE(g.nameOf(9), QStringLiteral("Bert"));
    }
};

// The generated main creates no application object. The moc output is included after it because
// the Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(TestShootout)
#include "tst_shootout.moc"
