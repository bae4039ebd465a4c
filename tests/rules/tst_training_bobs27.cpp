// Bob's 27: the running score of the rounds, the end below 0 or after the
// Bull, the hit rate, the round labels, and taking rounds back.

#include "rules/training_bobs27.h"

#include <QTest>

// A game is built from a list holding the hits of each round, from 0 to 3, and the expected score,
// end and rate all follow from that list.
class TestBobs27 : public QObject {
    Q_OBJECT
private slots:
    // Play starts at 27. A round adds its value once per hit, or subtracts it once when there is
    // no hit. The rate is hits per dart, with three darts a round, and 0 before the first round.
    void rounds_data() {
        QTest::addColumn<QList<int>>("hits");
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("busted");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<int>("hitCount");
        QTest::addColumn<double>("hitRate");

        QTest::newRow("new game") << QList<int>{} << 27 << false << false << 0 << 0.0;
        // 27 - 2 - 4 - 6 - 8 - 10 = -3: falling below 0 makes the game both busted and finished.
        QTest::newRow("five misses") << QList<int>(5, 0) << -3 << true << true << 0 << 0.0;
        // Six single hits add 2 to 12, which gives 69; three hits worth 14 each then make 111.
        QTest::newRow("three on D7") << QList<int>{1, 1, 1, 1, 1, 1, 3} << 111 << false << false << 9 << 900.0 / 21;
        QTest::newRow("one and two hits") << QList<int>{1, 2} << 37 << false << false << 3 << 50.0;
        // The twenty doubles add 420 to 27, giving 447, and the Bull adds 50. A missed Bull takes
        // 50 off but finishes the game just the same.
        QTest::newRow("Bull hit") << QList<int>(20, 1) + QList<int>{1} << 497 << false << true << 21 << 100.0 / 3;
        QTest::newRow("Bull missed") << QList<int>(20, 1) + QList<int>{0} << 397 << false << true << 20 << 2000.0 / 63;
        QTest::newRow("everything") << QList<int>(21, 3) << 1437 << false << true << 63 << 100.0;
        // One round short of the end: the Bull is still to come, so the game is not finished.
        QTest::newRow("twenty rounds") << QList<int>(20, 1) << 447 << false << false << 20 << 100.0 / 3;
    }
    void rounds() {
        QFETCH(QList<int>, hits);
        const Bobs27Game game(hits);
        QTEST(game.score(), "score");
        QTEST(game.busted(), "busted");
        QTEST(game.finished(), "finished");
        QTEST(game.hitCount(), "hitCount");
        QFETCH(double, hitRate);
        // Rates such as 100/3 have no exact binary form, so a small absolute tolerance is used,
        // which also works for an expected 0.
        QVERIFY2(qAbs(game.hitRate() - hitRate) < 1e-9, qPrintable(QString::number(game.hitRate())));
        QCOMPARE(game.history().size(), hits.size());
    }

    void historyRunsThroughEveryRound() {
        QCOMPARE(Bobs27Game(QList<int>(5, 0)).history(), (QList<int>{25, 21, 15, 7, -3}));
        // 27 + 3*2 = 33, then 33 - 4 = 29, then 29 + 2*6 = 41. The starting 27 is not part of the
        // history.
        QCOMPARE(Bobs27Game({3, 0, 2}).history(), (QList<int>{33, 29, 41}));
    }

    // Rounds count from 0, so index 6 is D7 with value 14. The Bull at index 20 breaks the
    // doubling pattern with 50.
    void labelsAndValues() {
        QCOMPARE(Bobs27Game::labelOf(0), QStringLiteral("D1"));
        QCOMPARE(Bobs27Game::labelOf(19), QStringLiteral("D20"));
        QCOMPARE(Bobs27Game::labelOf(20), QStringLiteral("Bull"));
        QCOMPARE(Bobs27Game::valueOf(6), 14);
        QCOMPARE(Bobs27Game::valueOf(20), 50);
    }

    void refusedRounds() {
        Bobs27Game game({1});
        for (int bad : {4, -1}) {
            try {
                game.add(bad);
                QFAIL("the round was taken");
            } catch (const GameInputError &e) {
                QCOMPARE(e.message(), QStringLiteral("Treffer: 0 bis 3"));
            }
        }
        QCOMPARE(game.hits, QList<int>{1});

        // Both ways to finish are covered, a bust and a thrown Bull. One hit is a valid count, so
        // the finished state alone causes the refusal.
        for (const QList<int> &over : {QList<int>(5, 0), QList<int>(21, 1)}) {
            Bobs27Game done(over);
            try {
                done.add(1);
                QFAIL("a finished game took a round");
            } catch (const GameStateError &e) {
                QCOMPARE(e.message(), QStringLiteral("Spiel ist beendet"));
            }
            QCOMPARE(done.hits, over);
        }
    }

    void undoMakesTheGamePlayableAgain() {
        Bobs27Game game(QList<int>(5, 0));
        QVERIFY(game.finished());
        game.undo();
        QVERIFY(!game.finished());
        QCOMPARE(game.score(), 7);
        // The fifth round is open again and worth 10, so two hits lift 7 to 27.
        game.add(2);
        QCOMPARE(game.score(), 27);
        Bobs27Game empty;
        // Undo on a game without rounds does nothing, so the score stays at the starting 27.
        empty.undo();
        QCOMPARE(empty.score(), 27);
    }
};

QTEST_APPLESS_MAIN(TestBobs27)
#include "tst_training_bobs27.moc"
