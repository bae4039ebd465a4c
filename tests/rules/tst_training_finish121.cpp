// The 121 finish training: the replay of the visits into attempts, lives,
// targets and statistics, the checks of a new visit, and taking visits back.

#include "rules/training_finish121.h"

#include <QTest>

namespace {

using Visits = QList<FinishVisit>;

// Three of these fail one attempt and cost one life; nine use up all three lives.
Visits misses(int n) { return Visits(n, FinishVisit{0, 3}); }

} // namespace

// A game keeps its plain list of visits, and target, rest, lives and statistics are expected to
// follow from replaying that list. Most slots therefore build a game from a start, three lives and
// a prepared list.
class TestFinish121 : public QObject {
    Q_OBJECT
private slots:
    // An attempt lasts up to three visits. A checkout raises the target by one, while a failed
    // attempt costs a life and keeps the target.
    void replay_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<Visits>("visits");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("rest");
        QTest::addColumn<int>("visitNo");
        QTest::addColumn<int>("lives");
        QTest::addColumn<int>("best");    // 0 for none
        QTest::addColumn<int>("closed");  // attemptCount
        QTest::addColumn<int>("checked"); // checkedCount
        QTest::addColumn<bool>("finished");

        QTest::newRow("new game") << 121 << Visits{} << 121 << 121 << 1 << 3 << 0 << 0 << 0 << false;
        // A checkout in the first visit earns a life back, but lives are capped at the three the
        // game began with.
        QTest::newRow("checked at once, no life above three")
            << 121 << Visits{{121, 3}} << 122 << 122 << 1 << 3 << 121 << 1 << 1 << false;
        QTest::newRow("one visit thrown") << 121 << Visits{{60, 3}} << 121 << 61 << 2 << 3 << 0 << 0 << 0 << false;
        QTest::newRow("three visits fail") << 121 << misses(3) << 121 << 121 << 1 << 2 << 0 << 1 << 0 << false;
        // The failed attempt drops the lives from 3 to 2, and the first-visit checkout brings them
        // back to 3.
        QTest::newRow("first-visit check gives the life back")
            << 121 << misses(3) + Visits{{121, 3}} << 122 << 122 << 1 << 3 << 121 << 2 << 1 << false;
        QTest::newRow("second-visit check gives none back")
            << 121 << misses(3) + Visits{{60, 3}, {61, 2}} << 122 << 122 << 1 << 2 << 121 << 2 << 1 << false;
        QTest::newRow("third-visit check gives none back")
            << 121 << misses(3) + Visits{{60, 3}, {21, 3}, {40, 1}} << 122 << 122 << 1 << 2 << 121 << 2 << 1 << false;
        // A rest of 1 cannot be finished on a double, so the visit is used up and the rest returns
        // to 121.
        QTest::newRow("leaving 1 busts") << 121 << Visits{{120, 3}} << 121 << 121 << 2 << 3 << 0 << 0 << 0 << false;
        // 100 leaves 21, and 30 is too much. The bust restores the rest from before that visit,
        // 21, not the full target.
        QTest::newRow("above the rest busts")
            << 121 << Visits{{100, 3}, {30, 3}} << 121 << 21 << 3 << 3 << 0 << 0 << 0 << false;
        // 168 can be scored with three darts but not finished on a double. Reaching exactly 0 is
        // therefore treated as a bust, and the attempt goes on with its second visit.
        QTest::newRow("rest 168 cannot be checked") << 168 << Visits{{168, 3}} << 168 << 168 << 2 << 3 << 0 << 0 << 0 << false;
        QTest::newRow("rest 171 cannot be checked") << 171 << Visits{{171, 3}} << 171 << 171 << 2 << 3 << 0 << 0 << 0 << false;
        QTest::newRow("a bust counts as a visit") << 121 << Visits{{130, 3}, {130, 3}, {130, 3}}
                                                  << 121 << 121 << 1 << 2 << 0 << 1 << 0 << false;
        // After the last life the position still reads as a fresh attempt at 121, so finished() is
        // what tells the end.
        QTest::newRow("the third life lost") << 121 << misses(9) << 121 << 121 << 1 << 0 << 0 << 3 << 0 << true;
        // The replay stops at the last life: the extra 121 changes neither the target nor the
        // counts.
        QTest::newRow("visits after the last life do not count")
            << 121 << misses(9) + Visits{{121, 3}} << 121 << 121 << 1 << 0 << 0 << 3 << 0 << true;
        // 121 and 122 go at once; 60 + 63 clears 123 in the second visit, which leaves 124 as the
        // target and 123 as the best.
        QTest::newRow("climbing")
            << 121 << Visits{{121, 3}, {122, 3}, {60, 3}, {63, 2}} << 124 << 124 << 1 << 3 << 123 << 3 << 3 << false;
    }
    void replay() {
        QFETCH(int, start);
        QFETCH(Visits, visits);
        const Finish121Game game(start, 3, visits);
        QTEST(game.target(), "target");
        QTEST(game.rest(), "rest");
        QTEST(game.visitNo(), "visitNo");
        // Nine darts per attempt, three per visit: 9 are left before visit 1, 6 before visit 2 and
        // 3 before visit 3.
        QCOMPARE(game.dartsLeft(), 12 - 3 * game.visitNo());
        QTEST(game.livesLeft(), "lives");
        QTEST(game.best().value_or(0), "best");
        QTEST(game.attemptCount(), "closed");
        QTEST(game.checkedCount(), "checked");
        QTEST(game.finished(), "finished");
    }

    void attemptsRecordEveryVisit() {
        // Two misses and a bust fail the first attempt, the next three visits fail the second, and
        // 121 checks the third.
        const Finish121Game game(121, 3, misses(2) + Visits{{130, 3}} + Visits{{120, 3}, {1, 3}, {60, 3}} + Visits{{121, 3}});
        const QList<FinishAttempt> attempts = game.attempts();
        QCOMPARE(attempts.size(), 3);
        // The values are the bust flag, the checkout flag, the rest after the visit and the score
        // thrown. A bust keeps the score, 130, beside the unchanged rest.
        QCOMPARE(attempts[0].visits.last(), (FinishVisitRecord{true, false, 121, 130}));
        QVERIFY(!attempts[0].checked);
        QCOMPARE(attempts[0].darts, 9);
        // 120 would leave 1 (a bust), 1 leaves 120, 60 leaves 60: three visits close the attempt.
        QCOMPARE(attempts[1].visits,
                 (QList<FinishVisitRecord>{{true, false, 121, 120}, {false, false, 120, 1}, {false, false, 60, 60}}));
        QCOMPARE(attempts[1].darts, 9);
        // Closed does not mean checked: using up three visits closes an attempt too.
        QVERIFY(attempts[1].closed());
        // One life left, then a first-visit check: the life comes back.
        QCOMPARE(attempts[2].target, 121);
        QCOMPARE(attempts[2].visits, (QList<FinishVisitRecord>{{false, true, 0, 121}}));
        QVERIFY(attempts[2].checked);
        QCOMPARE(attempts[2].darts, 3);
        QVERIFY(attempts[2].lifeBack);
        QVERIFY(!attempts[0].lifeBack);
        // 3 - 1 - 1 + 1 = 2: two failed attempts, then one life back.
        QCOMPARE(game.livesLeft(), 2);
    }

    void averageCheckoutDarts() {
        // Without a checkout there is no average, so the result is empty rather than 0.
        QVERIFY(!Finish121Game().avgCheckoutDarts());
        // 121 with three darts at once, then 122 in the second visit with two: 3 and 5.
        const Finish121Game game(121, 3, Visits{{121, 3}, {60, 3}, {62, 2}});
        QCOMPARE(game.avgCheckoutDarts(), std::optional<double>(4.0));
        QCOMPARE(game.attempts()[1].darts, 5);
    }

    // The minimum exists just when the score would clear the current rest. 60 at rest 121 has
    // none, 40 at rest 40 takes one dart as double 20, and 169 equals its rest but has no
    // three-dart finish.
    void checkoutMinimum() {
        const Finish121Game game;
        QCOMPARE(game.checkoutMin(121), std::optional<int>(3));
        QVERIFY(!game.checkoutMin(60));
        const Finish121Game at40(121, 3, Visits{{81, 3}});
        QCOMPARE(at40.checkoutMin(40), std::optional<int>(1));
        QVERIFY(!Finish121Game(169).checkoutMin(169));
    }

    // stateError selects which of the two exception types is expected: a finished game is a state
    // error, a bad score or dart count an input error.
    void refusedVisits_data() {
        QTest::addColumn<Visits>("before");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("darts");
        QTest::addColumn<bool>("stateError");
        QTest::addColumn<QString>("message");
        QTest::newRow("finished") << misses(9) << 0 << 3 << true << "Spiel ist beendet";
        QTest::newRow("163") << Visits{} << 163 << 3 << false << "163 ist mit drei Darts nicht möglich";
        QTest::newRow("181") << Visits{} << 181 << 3 << false << "181 ist mit drei Darts nicht möglich";
        QTest::newRow("-1") << Visits{} << -1 << 3 << false << "-1 ist mit drei Darts nicht möglich";
        QTest::newRow("121 with two darts") << Visits{} << 121 << 2 << false << "Für 121 braucht es mindestens 3 Dart(s)";
        // The dart count is limited at both ends, from the minimum up to three. Four darts get the
        // same message, which names the lower limit.
        QTest::newRow("40 with four darts") << Visits{{81, 3}} << 40 << 4 << false
                                            << "Für 40 braucht es mindestens 1 Dart(s)";
    }
    void refusedVisits() {
        QFETCH(Visits, before);
        QFETCH(int, score);
        QFETCH(int, darts);
        QFETCH(bool, stateError);
        QFETCH(QString, message);
        Finish121Game game(121, 3, before);
        try {
            game.add(score, darts);
            QFAIL("the visit was taken");
        } catch (const GameStateError &e) {
            QVERIFY(stateError);
            QCOMPARE(e.message(), message);
        } catch (const GameInputError &e) {
            QVERIFY(!stateError);
            QCOMPARE(e.message(), message);
        }
        // A refused visit must not reach the list, since everything else is replayed from it.
        QCOMPARE(game.visits, before);
    }

    void takenVisitsKeepTheirDarts() {
        Finish121Game game;
        game.add(60, 1); // no checkout: the darts given are ignored
        QCOMPARE(game.visits.last(), (FinishVisit{60, 3}));
        // 61 clears the rest left by 60, so this time the given dart count is stored and the
        // target moves on to 122.
        game.add(61, 2);
        QCOMPARE(game.visits.last(), (FinishVisit{61, 2}));
        QCOMPARE(game.target(), 122);
        game.add(122, 3);
        QCOMPARE(game.best(), std::optional<int>(122));
    }

    void undoReplaysTheRest() {
        // After a failed attempt a first-visit check gives a life back; undo takes it away again.
        Finish121Game game(121, 3, misses(3));
        game.add(121, 3);
        QCOMPARE(game.livesLeft(), 3);
        game.undo();
        QCOMPARE(game.livesLeft(), 2);
        QCOMPARE(game.target(), 121);
        QVERIFY(!game.best());

        Finish121Game over(121, 3, misses(9));
        QVERIFY(over.finished());
        // Eight misses remain: two failed attempts and two visits of the third, hence one life and
        // visit 3. One more miss ends the game again.
        over.undo();
        QVERIFY(!over.finished());
        QCOMPARE(over.livesLeft(), 1);
        QCOMPARE(over.visitNo(), 3);
        over.add(0, 3);
        QVERIFY(over.finished());

        Finish121Game empty;
        // Undo on an empty list is a no-op.
        empty.undo();
        QVERIFY(empty.visits.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestFinish121)
#include "tst_training_finish121.moc"
