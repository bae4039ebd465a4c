// The scoreboard's summary of a finished X01 game: the values of each seat,
// the best values marked, the headline, the legs score with the breaks and
// the chips of the won legs.

#include "boards.h"

#include "scoreboard/summary_board.h"

#include <QTest>

namespace {

// The defaults make a one-leg game from 501, so one player's visits must add up to exactly 501 to
// finish it. recompute() runs only here; play() does not call it again, so the summaries taken
// right after play() rely on add() to keep the game's state current.
LocalGame game(const QStringList &players, int legsToWin = 1, int start = 501) {
    LocalGame g(true, legsToWin, players, start);
    g.recompute();
    return g;
}

// Plays visits in turn order; each visit is a score (3 darts).
void play(LocalGame &g, const QList<int> &scores) {
    // With two players in the first leg, entries 1, 3, 5 go to the first seat and 2, 4 to the
    // second. The winning visit counts three darts too, so dart totals are multiples of three.
    for (int s : scores) g.add(s, 3);
}

// Needs a board whose summary is set. QList::value() gives an empty row for an index past the end,
// so a wrong row shows up as an empty list here.
QStringList values(const BoardState &b, int row) { return b.summary->rows.value(row).values; }
// Holds column indexes, in the order of the summary's columns: 0 is "Legs", 6 is "Bestes Leg".
QList<int> best(const BoardState &b, int row) { return b.summary->rows.value(row).best; }

} // namespace

class TestSummaryBoard : public QObject {
    Q_OBJECT
private slots:
    void threeToOneWithBreaks() {
        const BoardState b = summaryBoard(boards::finishedGame());
        QCOMPARE(b.title, QStringLiteral("501 Double Out"));
        QCOMPARE(b.info, std::optional<QString>(QStringLiteral("Spiel beendet")));
        // The summary stands alone: the other parts of the board have to stay empty.
        QVERIFY(b.sides.isEmpty() && !b.footer && !b.footerHighlight && !b.message && !b.matchup && !b.board && !b.hint);
        QVERIFY(b.dots);
        const BoardSummary &s = *b.summary;
        QCOMPARE(s.headline, QStringLiteral("Sieg für Anna Berg"));
        QCOMPARE(s.subline, QStringLiteral("3 : 1 Legs · 501 Double Out · Breaks 2 : 1"));
        QCOMPARE(s.columns, (QStringList{"Legs", "Ø", "First 9", "100+", "180", "High Finish", "Bestes Leg"}));
        // Anna: 1694 points in 45 darts, first nine 1527 in 36, nine visits of 100+,
        // four 180s, finishes 60, 81 and 141, her shortest leg 9 darts.
        QCOMPARE(values(b, 0), (QStringList{"3", "112.9", "127.3", "9", "4", "141", "9 Darts"}));
        QCOMPARE(values(b, 1), (QStringList{"1", "84.0", "87.5", "6", "1", "81", "12 Darts"}));
        QVERIFY(s.rows[0].winner && !s.rows[1].winner);
        // Column 6 is marked for the smaller number, 9 darts against 12; in the columns before it
        // the larger value wins.
        QCOMPARE(best(b, 0), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        QCOMPARE(best(b, 1), QList<int>{});
        // The three true flags add up to the subline's breaks: legs 2 and 4 for the first seat,
        // leg 3 for the second, so 2 : 1.
        const QList<BoardLeg> legs{{"Leg 1", "Anna Berg", "12 Darts", false},
                                   {"Leg 2", "Anna Berg", "12 Darts", true},
                                   {"Leg 3", "Jörg Müller", "12 Darts", true},
                                   {"Leg 4", "Anna Berg", "9 Darts", true}};
        QCOMPARE(s.legs, legs);
        // A title passed as second argument replaces the one made from the game's mode.
        QCOMPARE(summaryBoard(boards::finishedGame(), QStringLiteral("SV Blau-Weiß – DC Nord")).title,
                 QStringLiteral("SV Blau-Weiß – DC Nord"));
    }

    void noBreakNoBreaksPart() {
        LocalGame g = game({"A", "B"});
        // The first seat opens the leg and wins it: 180 + 180 + 141 = 501, so no break.
        play(g, {180, 60, 180, 60, 141});
        const BoardState b = summaryBoard(g);
        QCOMPARE(b.summary->subline, QStringLiteral("1 : 0 Legs · 501 Double Out"));
        QCOMPARE(b.summary->legs.size(), 1);
        QVERIFY(!b.summary->legs[0].isBreak);
    }

    // B won no leg and has no finish: "–"; equal 180s mark both.
    void missingValuesAndTies() {
        LocalGame g = game({"A", "B"});
        // The first seat finishes with 180 + 180 + 100 + 41 = 501; the second stops at 401, with
        // 100 left.
        play(g, {180, 180, 180, 180, 100, 41, 41});
        const BoardState b = summaryBoard(g);
        QCOMPARE(values(b, 1)[5], QStringLiteral("–"));
        QCOMPARE(values(b, 1)[6], QStringLiteral("–"));
        QCOMPARE(values(b, 0)[4], QStringLiteral("2"));
        QCOMPARE(values(b, 1)[4], QStringLiteral("2"));
        QVERIFY(best(b, 0).contains(4) && best(b, 1).contains(4));
        QVERIFY(best(b, 0).contains(3) && !best(b, 1).contains(3)); // three visits of 100+ against two
        QVERIFY(best(b, 0).contains(5) && !best(b, 1).contains(5));
        QVERIFY(best(b, 0).contains(6) && !best(b, 1).contains(6));
    }

    void zeroCountsAreNeverBest() {
        LocalGame g = game({"A", "B"}, 1, 101);
        // 60 + 41 = 101 wins without a visit of 100. Both seats tie at 0, and unlike other ties
        // this one marks nobody.
        play(g, {60, 20, 41});
        const BoardState b = summaryBoard(g);
        QCOMPARE(values(b, 0)[3], QStringLiteral("0"));
        QCOMPARE(values(b, 1)[4], QStringLiteral("0"));
        for (int row : {0, 1}) QVERIFY(!best(b, row).contains(3) && !best(b, row).contains(4));
    }

    void equalAveragesBothMarked() {
        LocalGame g = game({"A", "B"}, 2);
        // Each seat has 120 points in 6 darts, an average of 60.0, and 381 left, so no leg is
        // finished.
        play(g, {60, 60, 60, 60});
        const BoardState b = summaryBoard(g);
        QCOMPARE(values(b, 0)[1], QStringLiteral("60.0"));
        QVERIFY(best(b, 0).contains(1) && best(b, 1).contains(1));
        // No winner yet: headline and no winner row.
        QCOMPARE(b.summary->headline, QStringLiteral("Spiel beendet"));
        QVERIFY(!b.summary->rows[0].winner && !b.summary->rows[1].winner);
        QVERIFY(b.summary->legs.isEmpty());
        QCOMPARE(values(b, 0)[6], QStringLiteral("–"));
    }

    void singlePlayerMarksNothing() {
        LocalGame g = game({"Solo"}, 1, 101);
        play(g, {60, 41});
        const BoardState b = summaryBoard(g);
        QCOMPARE(b.summary->headline, QStringLiteral("Sieg für Solo"));
        QVERIFY(b.summary->rows[0].winner);
        // The only seat wins, but has nobody to be compared with.
        QVERIFY(best(b, 0).isEmpty());
    }

    void averageRoundsToOneDecimal() {
        // 137 points in 9 darts: 45.666… → 45.7
        LocalGame g = game({"A", "B"});
        // The first seat's visits are 45, 46 and 46; the 60s belong to the second.
        play(g, {45, 60, 46, 60, 46});
        QCOMPARE(values(summaryBoard(g), 0)[1], QStringLiteral("45.7"));
    }
};

// Runs without a GUI application, so the tests here must stay free of windows and items.
QTEST_GUILESS_MAIN(TestSummaryBoard)
#include "tst_summary_board.moc"
