// Half-It: which turns each target allows, running totals with halving,
// winners and ties, and taking turns back.

#include "rules/halfit.h"

#include <QTest>

using T = HalfItTarget;

namespace {

// Seats and rounds follow from the order of the points alone. A turn the target does not allow
// throws out of here, so the lists must be valid; a short list leaves the game unfinished.
HalfItGame played(int players, const QList<int> &points) {
    QStringList names;
    for (int i = 0; i < players; ++i) names << QStringLiteral("P%1").arg(i + 1);
    HalfItGame game(names);
    for (int p : points) game.add(p);
    return game;
}

// Nine turns for every seat, seat order within each round.
QList<int> rounds(const QList<QList<int>> &perSeat) {
    QList<int> out;
    // Each seat needs nine values, since seat[r] is read without a check. For two seats the result
    // runs a0, b0, a1, b1 and so on, 18 turns in all.
    for (int r = 0; r < 9; ++r)
        for (const QList<int> &seat : perSeat) out << seat[r];
    return out;
}

} // namespace

// The targets are tested first on their own, then inside whole games. Point lists in the game
// tests follow the round order checked here, so changing that order makes many of those turns
// invalid.
class TestHalfIt : public QObject {
    Q_OBJECT
private slots:
    void targetsInRoundOrder() {
        QStringList labels, names;
        for (T t : T::rounds()) {
            labels << t.label();
            names << t.name();
        }
        QCOMPARE(labels, QStringList({"15", "16", "Doppel", "17", "18", "Triple", "19", "20", "Bull"}));
        QCOMPARE(names.first(), QStringLiteral("HalfItTarget.n15"));
        QCOMPARE(names[2], QStringLiteral("HalfItTarget.double_"));
        // Just the number targets carry a number; Bull has none, although its points are multiples
        // of 25.
        QCOMPARE(T(T::n20).number(), std::optional<int>(20));
        QVERIFY(!T(T::bull).number());
    }

    void validTurns_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("valid");
        QTest::newRow("0 on 15") << int(T::n15) << 0 << true;
        // A number target takes multiples of itself up to nine times, three trebles. 135 is 9 ×
        // 15; 150 would be ten times 15, 20 is no multiple and -15 is negative.
        QTest::newRow("135 on 15") << int(T::n15) << 135 << true;
        QTest::newRow("150 on 15") << int(T::n15) << 150 << false;
        QTest::newRow("20 on 15") << int(T::n15) << 20 << false;
        QTest::newRow("-15 on 15") << int(T::n15) << -15 << false;
        QTest::newRow("180 on 20") << int(T::n20) << 180 << true;
        QTest::newRow("171 on 19") << int(T::n19) << 171 << true;
        QTest::newRow("0 on Doppel") << int(T::double_) << 0 << true;
        QTest::newRow("150 on Doppel") << int(T::double_) << 150 << true;
        // 140 is two bulls and D20. Between that and 150, three bulls, no sum of doubles exists,
        // so 148 is refused though it is even.
        QTest::newRow("140 on Doppel") << int(T::double_) << 140 << true;
        QTest::newRow("148 on Doppel") << int(T::double_) << 148 << false;
        QTest::newRow("3 on Doppel") << int(T::double_) << 3 << false;
        QTest::newRow("180 on Triple") << int(T::triple) << 180 << true;
        QTest::newRow("3 on Triple") << int(T::triple) << 3 << true;
        // 179 lies within the limit of three T20 but is not divisible by 3.
        QTest::newRow("179 on Triple") << int(T::triple) << 179 << false;
        QTest::newRow("75 on Bull") << int(T::bull) << 75 << true;
        // 125 is 50 + 50 + 25. 175 is a multiple of 25 too, but more than three bulls can give.
        QTest::newRow("125 on Bull") << int(T::bull) << 125 << true;
        QTest::newRow("100 on Bull") << int(T::bull) << 100 << true;
        QTest::newRow("110 on Bull") << int(T::bull) << 110 << false;
        QTest::newRow("175 on Bull") << int(T::bull) << 175 << false;
    }
    void validTurns() {
        QFETCH(int, target);
        QFETCH(int, points);
        QFETCH(bool, valid);
        QCOMPARE(T(T::Value(target)).isValid(points), valid);
    }

    // The whole ranges the three bed targets accept.
    void bedTargetsAcceptExactlyTheirSums() {
        // Runs past both ends, so that a negative value and values above 180 are checked for
        // refusal as well.
        for (int p = -1; p <= 200; ++p) {
            // Missing altogether is allowed, hence 0. Up to 140 each even number can be made with
            // three darts on doubles or the bull.
            const bool isDouble = p >= 0 && p % 2 == 0 && (p <= 140 || p == 150);
            QVERIFY2(T(T::double_).isValid(p) == isDouble, qPrintable(QString::number(p)));
            const bool isTriple = p >= 0 && p % 3 == 0 && p <= 180;
            QVERIFY2(T(T::triple).isValid(p) == isTriple, qPrintable(QString::number(p)));
            const bool isBull = p >= 0 && p % 25 == 0 && p <= 150;
            QVERIFY2(T(T::bull).isValid(p) == isBull, qPrintable(QString::number(p)));
        }
    }

    void games_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<QList<int>>("points");
        QTest::addColumn<QList<int>>("scores");
        QTest::addColumn<QList<int>>("halved");
        QTest::addColumn<QList<int>>("winners");
        QTest::addColumn<QString>("target"); // "" once finished
        QTest::addColumn<int>("toThrow");

        QTest::newRow("new game") << 2 << QList<int>{} << QList<int>{0, 0} << QList<int>{0, 0} << QList<int>{}
                                  << "15" << 0;
        // 37 halves to 19, 8 to 4, 1 stays 1, 0 stays 0.
        QTest::newRow("halving rounds up") << 1 << QList<int>{30, 0, 0, 0, 0, 0, 0} << QList<int>{1}
                                           << QList<int>{6} << QList<int>{} << "20" << 0;
        // 15 + 16 + 6 = 37, and the miss on 17 halves it to 18.5, rounded up to 19.
        QTest::newRow("37 to 19") << 1 << QList<int>{15, 16, 6, 0} << QList<int>{19} << QList<int>{1}
                                  << QList<int>{} << "18" << 0;
        QTest::newRow("second seat throws") << 2 << QList<int>{45} << QList<int>{45, 0} << QList<int>{0, 0}
                                            << QList<int>{} << "15" << 1;
        QTest::newRow("round two") << 2 << QList<int>{45, 15} << QList<int>{45, 15} << QList<int>{0, 0}
                                   << QList<int>{} << "16" << 0;
        // A miss counts as a halving even when there is nothing left to halve, so nine misses give
        // 9 at a score of 0. The only seat still wins.
        QTest::newRow("one player always wins")
            << 1 << QList<int>(9, 0) << QList<int>{0} << QList<int>{9} << QList<int>{0} << "" << 0;
        // The first seat never misses and adds up to 255. The second is halved eight times at 0
        // and ends on its 25.
        QTest::newRow("clear winner")
            << 2 << rounds({{15, 16, 40, 17, 18, 60, 19, 20, 50}, {0, 0, 0, 0, 0, 0, 0, 0, 25}})
            << QList<int>{255, 25} << QList<int>{0, 8} << QList<int>{0} << "" << 0;
        // First seat: 15, halved to 8, plus 2 is 10, then 5, 3, 2, 1, 1, and 50 on Bull makes 51.
        // That is six halvings.
        QTest::newRow("three players")
            << 3 << rounds({{15, 0, 2, 0, 0, 0, 0, 0, 50}, {0, 0, 0, 0, 0, 0, 0, 0, 50}, {0, 0, 0, 0, 0, 0, 0, 0, 25}})
            << QList<int>{51, 50, 25} << QList<int>{6, 8, 8} << QList<int>{0} << "" << 0;
        // 15 and 30 both shrink to 1 within seven misses, so Bull brings both seats to 51 and both
        // are named as winners.
        QTest::newRow("tie")
            << 2 << rounds({{15, 0, 0, 0, 0, 0, 0, 0, 50}, {30, 0, 0, 0, 0, 0, 0, 0, 50}})
            << QList<int>{51, 51} << QList<int>{7, 7} << QList<int>{0, 1} << "" << 0;
        // The last of the 18 turns is cut off. The first seat leads 51 to 1, but no winner is
        // named while the second still has to throw at Bull.
        QTest::newRow("no winner before the last turn")
            << 2 << rounds({{15, 0, 0, 0, 0, 0, 0, 0, 50}, {30, 0, 0, 0, 0, 0, 0, 0, 50}}).mid(0, 17)
            << QList<int>{51, 1} << QList<int>{7, 7} << QList<int>{} << "Bull" << 1;
    }
    void games() {
        QFETCH(int, players);
        QFETCH(QList<int>, points);
        const HalfItGame game = played(players, points);
        QTEST(game.scores(), "scores");
        QList<int> halved;
        for (int i = 0; i < players; ++i) halved << game.halvedCount(i);
        QTEST(halved, "halved");
        QTEST(game.winners(), "winners");
        // A finished game has no target, which becomes the empty label; the check of finished()
        // below relies on that.
        QTEST(game.target() ? game.target()->label() : QString(), "target");
        QFETCH(QString, target);
        QCOMPARE(game.finished(), target.isEmpty());
        QTEST(game.playerToThrow(), "toThrow");
    }

    void historyHoldsEveryRunningTotal() {
        // Seat 0 throws 45, misses 16 and goes to 23, then adds 40 for 63. Seat 1 misses 15 and
        // then scores 32.
        const HalfItGame game = played(2, {45, 0, 0, 32, 40});
        QCOMPARE(game.history(), (QList<QList<int>>{{45, 23, 63}, {0, 32}}));
        QCOMPARE(game.pointsOf(0, 2), std::optional<int>(40));
        QCOMPARE(game.pointsOf(1, 0), std::optional<int>(0));
        // A turn not yet thrown is empty, unlike the thrown miss above, which is 0.
        QVERIFY(!game.pointsOf(1, 2));
        QCOMPARE(game.entries.last(), (HalfItEntry{0, 2, 40}));
    }

    void refusedTurnsChangeNothing() {
        HalfItGame game = played(2, {15});
        try {
            // The second seat is still on 15 here. QFAIL is reached just when add() does not
            // throw.
            game.add(150);
            QFAIL("150 on 15 was taken");
        } catch (const GameInputError &e) {
            QCOMPARE(e.message(), QStringLiteral("150 ist auf 15 mit drei Darts nicht möglich"));
        }
        // The refusal must come before the turn is stored, or the entry would stay behind.
        QCOMPARE(game.entries.size(), 1);

        HalfItGame over = played(1, QList<int>(9, 0));
        try {
            // 0 is allowed on each target, so the finished game alone can be the reason for this
            // refusal, which has its own exception type.
            over.add(0);
            QFAIL("a finished game took a turn");
        } catch (const GameStateError &e) {
            QCOMPARE(e.message(), QStringLiteral("Spiel ist beendet"));
        }
        QCOMPARE(over.entries.size(), 9);
    }

    void undoTakesBackOneTurn() {
        HalfItGame game = played(2, rounds({{15, 0, 0, 0, 0, 0, 0, 0, 50}, {30, 0, 0, 0, 0, 0, 0, 0, 25}}));
        QVERIFY(game.finished());
        // Takes back the second seat's 25, so the winner found before must disappear too.
        game.undo();
        QVERIFY(!game.finished());
        QVERIFY(game.winners().isEmpty());
        QCOMPARE(game.target()->label(), QStringLiteral("Bull"));
        QCOMPARE(game.playerToThrow(), 1);
        game.undo(); // then the first seat's bull turn
        QCOMPARE(game.playerToThrow(), 0);
        // Without the Bull turns both seats stand where seven halvings left them, at 1.
        QCOMPARE(game.scores(), (QList<int>{1, 1}));

        HalfItGame empty(QStringList{"A"});
        // Undo on a game without turns does nothing and does not throw.
        empty.undo();
        QVERIFY(empty.entries.isEmpty());
        // Across a round boundary.
        HalfItGame two = played(2, {15, 30, 16});
        // The first undo removes the 16 of round two, the second the 30 of round one, so the
        // second seat is back on 15.
        two.undo();
        two.undo();
        QCOMPARE(two.target()->label(), QStringLiteral("15"));
        QCOMPARE(two.playerToThrow(), 1);
    }
};

// The rules need neither an event loop nor an application object.
QTEST_APPLESS_MAIN(TestHalfIt)
#include "tst_halfit.moc"
