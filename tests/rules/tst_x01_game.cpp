// The local game model and its statistics.

#include "rules/local_game.h"
#include "rules/x01.h"

#include <QTest>

namespace {

// Seat 0, Anna, throws first, and legs is the number of legs needed to win. recompute runs before
// anything reads the rests or the turn; after that, add needs no further call of it.
LocalGame twoPlayers(int start = 501, int legs = 1, bool doubleOut = true) {
    LocalGame g(doubleOut, legs, {QStringLiteral("Anna"), QStringLiteral("Ben")}, start);
    g.recompute();
    return g;
}

// Plays the scores in turn order.
void play(LocalGame &g, std::initializer_list<int> scores) {
    for (int s : scores) g.add(s);
}

} // namespace

class TestX01Game : public QObject {
    Q_OBJECT
private slots:
    void freshGame() {
        // The last argument gives each seat its own start; the empty entry for B falls back to the
        // common 501.
        LocalGame g(true, 2, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 501, {}, false,
                    QList<std::optional<int>>{301, std::nullopt, 701});
        // Set directly on the game, so it has to come before recompute for the turn to follow it.
        g.starterOffset = 2;
        g.recompute();
        QCOMPARE(g.remaining(), (QList<int>{301, 501, 701}));
        QCOMPARE(g.turn(), 2);
        QCOMPARE(g.legNo(), 1);
        QVERIFY(!g.winner());
        QCOMPARE(g.modeLabel(), QStringLiteral("Handicap 301/501/701 · Double Out"));
    }

    // How a visit on a rest is recorded: (rest, score, given darts) → bust, checkout, darts.
    void addClassifies_data() {
        QTest::addColumn<int>("out"); // 0 single, 1 double, 2 master
        QTest::addColumn<int>("rest");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("given"); // 0: none
        QTest::addColumn<bool>("bust");
        QTest::addColumn<bool>("checkout");
        QTest::addColumn<int>("darts");
        QTest::newRow("double 40 with 1 dart") << 1 << 40 << 40 << 1 << false << true << 1;
        // No double scores 1, so leaving 1 is a bust here; under single out, further down, the
        // same is a normal visit.
        QTest::newRow("double 40 leaving 1") << 1 << 40 << 39 << 0 << true << false << 3;
        QTest::newRow("double 40 over") << 1 << 40 << 41 << 0 << true << false << 3;
        // S1 D1 is the shortest way to finish 3, so a given 1 is raised to 2. In the next two rows
        // a given 5 is cut to 3, and no count at all takes the minimum of 2.
        QTest::newRow("double 3 given 1") << 1 << 3 << 3 << 1 << false << true << 2;
        QTest::newRow("double 3 given 5") << 1 << 3 << 3 << 5 << false << true << 3;
        QTest::newRow("double 3 no darts") << 1 << 3 << 3 << 0 << false << true << 2;
        // The score equals the rest, but 169 has no double-out finish, so the visit is a bust and
        // not a checkout.
        QTest::newRow("double bogey 169") << 1 << 169 << 169 << 0 << true << false << 3;
        QTest::newRow("single 1") << 0 << 1 << 1 << 0 << false << true << 1;
        QTest::newRow("single leaving 1") << 0 << 41 << 40 << 0 << false << false << 3;
        QTest::newRow("master leaving 1") << 2 << 40 << 39 << 0 << true << false << 3;
        QTest::newRow("master 3 by T1") << 2 << 3 << 3 << 0 << false << true << 1;
    }
    void addClassifies() {
        QFETCH(int, out);
        QFETCH(int, rest);
        QFETCH(int, score);
        QFETCH(int, given);
        QFETCH(bool, bust);
        QFETCH(bool, checkout);
        QFETCH(int, darts);
        // The start score is the rest under test, so the first visit already faces it. One leg
        // wins the game, so after a checkout the rest stays at 0 instead of returning to the start
        // for a new leg.
        LocalGame g(out != 0, 1, {QStringLiteral("A"), QStringLiteral("B")}, rest, {}, false, std::nullopt, out == 2);
        g.recompute();
        QCOMPARE(g.add(score, given ? std::optional<int>(given) : std::nullopt), bust);
        const LocalVisit v = g.visits.last();
        QCOMPARE(v.bust, bust);
        QCOMPARE(v.checkout, checkout);
        QCOMPARE(v.darts, darts);
        QCOMPARE(v.score, score); // kept as entered, also for a bust
        QCOMPARE(g.remaining()[0], checkout ? 0 : bust ? rest : rest - score);
        QCOMPARE(bool(g.winner()), checkout);
    }

    void legsRotateStartersAndWinnerStops() {
        LocalGame g = twoPlayers(101, 2);
        play(g, {60, 100, 41}); // Ben busts (leaves 1), Anna checks out leg 1
        QCOMPARE(g.legNo(), 2);
        QCOMPARE(g.turn(), 1); // Ben starts leg 2 whoever won leg 1
        QCOMPARE(g.remaining(), (QList<int>{101, 101}));
        play(g, {1, 100, 100}); // Anna busts, Ben checks out leg 2
        QCOMPARE(g.legsWon(), (QList<int>{1, 1}));
        QCOMPARE(g.turn(), 0);
        play(g, {60, 1, 41}); // Anna wins the deciding leg
        QCOMPARE(g.winner(), std::optional<int>(0));
        // After the win the turn stays with the winner and no further leg is opened.
        QCOMPARE(g.turn(), 0);
        QCOMPARE(g.legNo(), 3);
        QVERIFY(!g.suggestion());
        g.add(60); // recorded, but ignored after the winner
        QCOMPARE(g.legsWon(), (QList<int>{2, 1}));
        // Anna's busted 100 in leg 2 and the 60 after the win add nothing, which leaves 202.
        QCOMPARE(g.stats()[0].points, 60 + 41 + 60 + 41);
        // The first undo removes the ignored 60, the second the winning 41, so Anna stands at 41
        // in the deciding leg again.
        g.undo();
        g.undo();
        QVERIFY(!g.winner());
        QCOMPARE(g.turn(), 0);
        QCOMPARE(g.remaining()[0], 41);
    }

    void bustScoresNothingButCountsDarts() {
        LocalGame g = twoPlayers(501);
        play(g, {180, 60, 180, 60}); // Anna 141 left
        play(g, {140, 60});          // leaves 1: bust
        play(g, {180});              // a bust of 180
        const PlayerStat &s = g.stats()[0];
        // Only the first two visits score, 180 + 180, while all four count three darts each.
        QCOMPARE(s.points, 360);
        QCOMPARE(s.darts, 12);
        QCOMPARE(s.count180, 2); // the busted 180 is no 180
        QCOMPARE(g.remaining()[0], 141);
    }

    void swapStarterOnlyBeforeTheFirstVisit() {
        LocalGame g(true, 1, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 501);
        g.recompute();
        QList<int> turns;
        // Each swap moves the start on by one seat and wraps after the last, so three swaps lead
        // back to seat 0.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(g.canSwapStarter());
            g.swapStarter();
            turns.append(g.turn());
        }
        QCOMPARE(turns, (QList<int>{1, 2, 0}));
        g.add(20);
        // Has no effect once a visit exists: the offset stays 0 and the turn stays with seat 1,
        // which follows the 20 of seat 0.
        g.swapStarter();
        QCOMPARE(g.starterOffset, 0);
        QCOMPARE(g.turn(), 1);
    }

    void helpersOfTheScorer() {
        LocalGame g = twoPlayers(501);
        play(g, {180, 100, 180}); // Anna 141 left, Ben to throw with 401
        // Turns a remaining rest into the score thrown: 401 - 301 = 100. A rest of 402 would need
        // a negative score and gives none.
        QCOMPARE(g.scoreFromRest(301), std::optional<int>(100));
        QVERIFY(!g.scoreFromRest(402));
        QCOMPARE(g.check(179), std::optional<QString>(QStringLiteral("179 ist mit drei Darts nicht möglich.")));
        QVERIFY(!g.check(180));
        QVERIFY(!g.suggestion()); // 401 left
        // add itself accepts 301, more than three darts can score; judging an entry is left to
        // check().
        g.add(301);               // Ben 100 left
        // Anna is on turn again with 141. Only a score equal to the rest is a checkout, and this
        // one needs three darts; 140 would leave 1.
        QCOMPARE(g.checkoutMin(141), std::optional<int>(3));
        QVERIFY(!g.checkoutMin(140));
        QCOMPARE(*g.suggestion(), QStringLiteral("T20 T19 D12").split(QLatin1Char(' ')));
        QCOMPARE(g.legVisits(0).size(), 2);
        // Positions count through the visits of both players, so Ben, throwing second, has 1 and
        // 3.
        QCOMPARE(g.legVisitPositions(1), (QList<qsizetype>{1, 3}));
    }

    void doubleIn() {
        LocalGame g(true, 1, {QStringLiteral("A"), QStringLiteral("B")}, 501, {{1, QStringLiteral("kreisliga")}}, true);
        g.recompute();
        QVERIFY(g.needsIn(0));
        QVERIFY(g.isBot(1));
        QVERIFY(!g.isBot(0));
        // A visit of 0 does not get seat 0 in. The two 40s below go to seat 1 and then seat 0, and
        // bring both in.
        g.add(0);
        QVERIFY(g.needsIn(0));
        g.add(40);
        g.add(40);
        QVERIFY(!g.needsIn(0));
        QVERIFY(!g.needsIn(1));
        QCOMPARE(g.modeLabel(), QStringLiteral("501 Double In · Double Out"));
        // The label follows the flag at once, with no recompute in between.
        g.masterOut = true;
        QCOMPARE(g.modeLabel(), QStringLiteral("501 Double In · Master Out"));
    }

    void corrections_data() {
        QTest::addColumn<QList<int>>("scores"); // in turn order, game of 101, two seats
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("plain") << QList<int>{20, 30, 40} << 0 << 50 << QString();
        QTest::newRow("impossible") << QList<int>{20, 30} << 0 << 179 << QStringLiteral("179 ist mit drei Darts nicht möglich.");
        QTest::newRow("would finish") << QList<int>{20, 30} << 0 << 101 << QStringLiteral("Damit wäre das Leg beendet. Bitte über „Rückgängig“ korrigieren.");
        // Anna would have 101 - 41 = 60 left, so her later 60 would land exactly on 0.
        QTest::newRow("later checkout") << QList<int>{20, 30, 60, 10} << 0 << 41
                                        << QStringLiteral("Danach wäre die spätere Aufnahme 60 ein Checkout. Bitte über „Rückgängig“ korrigieren.");
        // After 50 the rest is 51 and the 60 busts; after 20 it would be 81 and the same 60 would
        // fit.
        QTest::newRow("later no longer busts") << QList<int>{50, 0, 60} << 0 << 20
                                               << QStringLiteral("Danach passt die spätere Aufnahme 60 nicht mehr (wäre nicht mehr überworfen).");
        // With 40 the rest would be 61, and the later 60 would leave 1.
        QTest::newRow("later would bust") << QList<int>{20, 0, 60} << 0 << 40
                                          << QStringLiteral("Danach passt die spätere Aufnahme 60 nicht mehr (wäre überworfen).");
        // The 101 ended leg 1, so position 0 is no longer in the running leg. The game goes on
        // because two legs are needed to win.
        QTest::newRow("finished leg") << QList<int>{101, 20} << 0 << 100
                                      << QStringLiteral("Nur Aufnahmen im laufenden Leg lassen sich korrigieren");
        QTest::newRow("not in the list") << QList<int>{20} << 5 << 10
                                         << QStringLiteral("Nur Aufnahmen im laufenden Leg lassen sich korrigieren");
    }
    void corrections() {
        QFETCH(QList<int>, scores);
        QFETCH(int, position);
        QFETCH(int, value);
        QFETCH(QString, error);
        LocalGame g = twoPlayers(101, 2);
        for (int s : scores) g.add(s);
        // Copied before the call to show that a refused correction leaves the visits as they were.
        const QList<LocalVisit> before = g.visits;
        const auto result = g.correct(position, value);
        if (error.isEmpty()) {
            QVERIFY(!result);
            QCOMPARE(g.visits[position].score, value);
            QCOMPARE(g.visits[position].darts, 3);
            // The 40 is Anna's second visit in the plain row, the only row without an error.
            // Another such row with different scores would need this sum changed.
            QCOMPARE(g.remaining()[0], 101 - value - 40);
        } else {
            QCOMPARE(result.value_or(QString()), error);
            QCOMPARE(g.visits, before);
        }
    }

    void correctionAfterTheWin() {
        LocalGame g = twoPlayers(40);
        g.add(40);
        QCOMPARE(g.correct(0, 20), std::optional<QString>(QStringLiteral("Spiel ist beendet")));
    }

    void correctionToABust() {
        LocalGame g = twoPlayers(101);
        play(g, {20, 30});
        // The corrected visit may itself become a bust, whereas corrections() shows that a change
        // flipping a later visit is refused.
        QVERIFY(!g.correct(0, 100)); // leaves 1: recorded as a bust
        QVERIFY(g.visits[0].bust);
        QCOMPARE(g.remaining()[0], 101);
    }

    void legSummaries() {
        LocalGame g = twoPlayers(101, 3);
        play(g, {60, 100, 41}); // Ben's 100 busts; Anna's 41 takes its minimum of 2 darts
        QList<LegSummary> legs = g.legSummaries();
        // Leg 2 has no visit yet and is not listed; the 45 below makes it appear, without a
        // winner.
        QCOMPARE(legs.size(), 1);
        QCOMPARE(legs[0].winner, std::optional<int>(0));
        QCOMPARE(legs[0].rests, (QList<int>{0, 101}));
        QCOMPARE(legs[0].darts, (QList<int>{5, 3}));
        QCOMPARE(legs[0].starter, 0);
        play(g, {45});
        legs = g.legSummaries();
        QCOMPARE(legs.size(), 2);
        QVERIFY(!legs[1].winner);
        QCOMPARE(legs[1].starter, 1);
        QCOMPARE(legs[1].rests, (QList<int>{101, 56}));
    }

    void highlightsAndFirstAverage() {
        LocalGame g(true, 2, {QStringLiteral("A")}, 501);
        g.recompute();
        // No darts thrown gives no value at all, unlike the 0.0 after a bust in bustInStatistics.
        QVERIFY(!g.firstAverage(0, 9));
        play(g, {60, 45, 100, 180}); // 116 left after four visits
        // The first nine darts are 60 + 45 + 100 = 205; the 180 of the fourth visit falls outside.
        QCOMPARE(*g.firstAverage(0, 9), 205.0 / 9 * 3);
        g.add(116, 3); // checkout after 15 darts
        play(g, {180, 180, 141}); // a nine-darter
        const Highlights h = g.highlights(0);
        QCOMPARE(h.maxes, (QList<int>{180, 180, 180}));
        QCOMPARE(h.highFinishes, (QList<int>{116, 141}));
        QCOMPARE(h.shortLegs, (QList<int>{15, 9}));
        // Points and darts of both legs are pooled before dividing: nine darts from each make 18.
        QCOMPARE(*g.firstAverage(0, 9), (205.0 + 501) / 18 * 3);
    }

    void bustInStatistics() {
        LocalGame g(true, 1, {QStringLiteral("A")}, 36);
        g.recompute();
        g.add(40); // bust
        QCOMPARE(g.highlights(0).maxes.size(), 0);
        QCOMPARE(*g.firstAverage(0, 9), 0.0);
        const ScoreBands bands = g.scoreBands(0);
        for (const auto &band : bands) QCOMPARE(band.second, 0);
        g.add(36, 1);
        // Three darts of the bust plus the one given for the checkout.
        QCOMPARE(g.highlights(0).shortLegs, (QList<int>{4}));
    }

    void longLegIsNoShortLeg() {
        LocalGame g(true, 1, {QStringLiteral("A")}, 501);
        g.recompute();
        play(g, {60, 60, 60, 60, 60, 60}); // 141 left after 18 darts
        g.add(141, 1);                      // minimum is 3 → 21 darts
        QVERIFY(g.highlights(0).shortLegs.isEmpty());
        QCOMPARE(g.highlights(0).highFinishes, (QList<int>{141}));
    }

    void scoreBands() {
        QList<QPair<bool, int>> visits;
        // The limits are probed from both sides: 59 falls in no band, 99 stays in 80+, 139 in 100+
        // and 170 in 140+. A score counts in one band only, and the busted 180 in none.
        for (int s : {59, 60, 99, 100, 139, 140, 170, 171, 180}) visits.append({false, s});
        visits.append({true, 180});
        const ScoreBands bands = scoreBandsOf(visits);
        const ScoreBands expected = {{QStringLiteral("60+"), 1}, {QStringLiteral("80+"), 1}, {QStringLiteral("100+"), 2},
                                     {QStringLiteral("140+"), 2}, {QStringLiteral("171+"), 2}};
        QCOMPARE(bands, expected);
        // Without visits the five bands still come back in the same order, so the last can be read
        // by index.
        const ScoreBands empty = scoreBandsOf({});
        QCOMPARE(empty.size(), 5);
        QCOMPARE(empty[4], (QPair<QString, int>{QStringLiteral("171+"), 0}));
    }
};

QTEST_GUILESS_MAIN(TestX01Game)
#include "tst_x01_game.moc"
