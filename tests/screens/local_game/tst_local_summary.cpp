// The X01 summary: best-value marks, breaks, the game line, the legs table,
// the choice of layout, and the page's state taking its game and answering.

#include "screens/local_game/local_summary_screen_state.h"
#include "support/ui_script.h"

#include <QTest>

namespace {

// Builds a double-out game for one to three seats; there are only three names to hand out. Visits
// are then added in throwing order.
LocalGame game(int seats, int legsToWin = 1, int start = 501) {
    const QStringList names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    LocalGame g(true, legsToWin, names.mid(0, seats), start);
    g.recompute();
    return g;
}

// Reads one column down the rows, one row per seat, and appends "*" to a marked value, so text and
// mark are checked in a single comparison. The column must exist in every row.
QStringList bests(const QList<QList<SummaryCell>> &rows, qsizetype column) {
    QStringList out;
    for (const auto &row : rows) out << (row[column].best ? row[column].text + QLatin1Char('*') : row[column].text);
    return out;
}

} // namespace

class TestLocalSummary : public QObject {
    Q_OBJECT
private slots:
    // Visits alternate between the seats. A throws 60, 100, 100, 20 and B throws 100, 60, 60, 60:
    // 280 in four visits each, hence 70.0 twice. Over the first three visits A has 260 / 3 = 86.7
    // and B 220 / 3 = 73.3, so only A is marked there.
    void bestAverages() {
        LocalGame g = game(2);
        for (int s : {60, 100, 100, 60, 100, 60, 20, 60}) g.add(s);
        const LocalSummaryScreenState state(g, true, std::nullopt);
        const auto cells = state.averageCells();
        QCOMPARE(bests(cells, 0), (QStringList{"70.0*", "70.0*"})); // a tie marks both
        QCOMPARE(bests(cells, 1), (QStringList{"86.7*", "73.3"}));  // the first nine darts
        // Each seat has thrown just twelve darts, so this longer span averages the visits there
        // are and ties again.
        QCOMPARE(bests(cells, 4), (QStringList{"70.0*", "70.0*"}));
    }

    // A best value needs a rival. The three visits make 420 / 3 = 140.0 both overall and over nine
    // darts, and the 180 counts in the top band, all without a mark.
    void singleSeatMarksNothing() {
        LocalGame g = game(1);
        for (int s : {100, 140, 180}) g.add(s);
        const LocalSummaryScreenState state(g, true, std::nullopt);
        QCOMPARE(bests(state.averageCells(), 0), QStringList{"140.0"});
        QCOMPARE(bests(state.averageCells(), 1), QStringList{"140.0"});
        QCOMPARE(bests(state.bandCells(), 4), QStringList{"1"});
    }

    // A visit counts only in the highest band it reaches. A's 100 and 140 therefore leave "60+" at
    // 0, and "100+" holds just the 100, while B's two 60s make the 2.
    void bandsMarkTheHighestCountAboveZero() {
        LocalGame g = game(2);
        for (int s : {100, 60, 140, 60}) g.add(s);
        const LocalSummaryScreenState state(g, true, std::nullopt);
        QCOMPARE(state.bandNames(), (QStringList{"60+", "80+", "100+", "140+", "171+"}));
        const auto cells = state.bandCells();
        QCOMPARE(bests(cells, 0), (QStringList{"0", "2*"}));
        QCOMPARE(bests(cells, 2), (QStringList{"1*", "0"}));
        QCOMPARE(bests(cells, 4), (QStringList{"0", "0"})); // 0 never marked
    }

    // The start of a leg alternates, so seat 1 starts leg 2 and seat 0 starts leg 3. A break is a
    // leg won by the seat that did not start it. In "both break" B takes A's leg 1, A takes B's
    // leg 2, and A then holds leg 3. Without any breaks the line leaves that part out.
    void breaksAndGameLine_data() {
        QTest::addColumn<QList<int>>("checkouts"); // the seat that checks each leg out, seat 0 starting leg 1
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("breaks");
        QTest::newRow("holds only") << QList<int>{0, 1, 0} << "2 : 1 Legs · 40 Double Out" << QList<int>{0, 0};
        QTest::newRow("one break") << QList<int>{0, 0, 0} << "3 : 0 Legs · 40 Double Out · Breaks 1 : 0" << QList<int>{1, 0};
        QTest::newRow("both break") << QList<int>{1, 0, 0} << "2 : 1 Legs · 40 Double Out · Breaks 1 : 1" << QList<int>{1, 1};
    }
    void breaksAndGameLine() {
        QFETCH(QList<int>, checkouts);
        QFETCH(QString, line);
        QFETCH(QList<int>, breaks);
        int wins0 = 0, wins1 = 0;
        for (int w : checkouts) (w == 0 ? wins0 : wins1)++;
        // The legs to win equal the winner's total, so the last checkout also ends the game: {1,
        // 0, 0} gives 2. Starting at 40 lets a single visit finish a leg.
        LocalGame g = game(2, std::max(wins0, wins1), 40);
        for (int w : checkouts) {
            // If the other seat is to throw first, it scores nothing, which passes the turn to the
            // seat that checks out.
            if (g.turn() != w) g.add(0);
            g.add(40, 1);
        }
        QVERIFY(g.winner());
        const LocalSummaryScreenState state(g, true, std::nullopt);
        QCOMPARE(state.gameLine(), line);
        QCOMPARE(state.breaks(), breaks);
        QCOMPARE(state.headline(), QStringLiteral("Sieg für A"));
    }

    // Cells are addressed by seat, then leg. Each holds whether the seat started the leg, its
    // text, and whether it won. A winner shows the darts used, and a loser shows the rest in
    // brackets: B has 101 - 51 = 50 left.
    void legsTable() {
        LocalGame g = game(2, 2, 101);
        g.add(60);
        g.add(51);
        g.add(41, 3);  // A wins leg 1 in 6 darts
        g.add(1);     // B starts leg 2: 100 left
        const LocalSummaryScreenState state(g, true, QStringLiteral("Heim – Gast"));
        QCOMPARE(state.legNumbers(), (QStringList{"1", "2"}));
        const auto cells = state.legCells();
        QCOMPARE(cells[0][0], (SummaryLegCell{true, "6", true}));
        QCOMPARE(cells[1][0], (SummaryLegCell{false, "(50)", false}));
        QCOMPARE(cells[0][1], (SummaryLegCell{false, "101", false})); // running leg: the rest
        QCOMPARE(cells[1][1], (SummaryLegCell{true, "100", false}));
        QVERIFY(!state.hasWinner());
        // As long as nobody has won the match, the headline stays empty, even though a leg is
        // already decided.
        QCOMPARE(state.headline(), QString());
        QCOMPARE(state.subtitle(), std::optional<QString>(QStringLiteral("Heim – Gast")));
    }

    void tablesForTheView() {
        LocalGame g = game(2);
        for (int s : {180, 100, 171}) g.add(s);
        const LocalSummaryScreenState state(g, false, std::nullopt);
        // The second argument asks for the flat form of the table, here with legs and darts around
        // the averages.
        const QVariantMap flat = state.table(QStringLiteral("averages"), true);
        QStringList titles;
        for (const QVariant &c : flat.value("columns").toList()) titles << c.toMap().value("title").toString();
        QCOMPARE(titles, (QStringList{"Spieler", "Legs", "Ø", "F9", "F12", "F15", "F18", "Darts"}));
        const QVariantMap high = state.table(QStringLiteral("highlights"), false);
        titles.clear();
        for (const QVariant &c : high.value("columns").toList()) titles << c.toMap().value("title").toString();
        QCOMPARE(titles, (QStringList{"Spieler", "171–180", "High Finish (100–170)", "Short Legs (9–18 Darts)"}));
        // The cells leave out the name column, so index 0 belongs to "171–180" although it is the
        // second title. A's two high visits appear there as separate chips.
        const QVariantList cells = high.value("rows").toList()[0].toMap().value("cells").toList();
        QCOMPARE(cells[0].toMap().value("chips").toStringList(), (QStringList{"180", "171"}));
        // Nobody has checked out, so the high finish shows a dash instead of a zero.
        QCOMPARE(cells[1].toMap().value("text").toString(), QStringLiteral("–"));
        QVERIFY(!state.allowRematch());
    }

    // The page hands its state what it was opened with; the first answer closes it.
    void pageStateTakesItsSummaryAndAnswersOnce() {
        // A needs 60 + 41 = 101, which ends the one-leg match on A's second visit.
        LocalGame g = game(2, 1, 101);
        g.add(60);
        g.add(0);
        g.add(41, 2); // A checks out
        UiScript ui;
        LocalSummaryScreenState state;
        state.setInteraction(&ui);
        state.start();
        // A state without a summary must still answer: it starts with an empty game and no winner.
        QVERIFY(!state.hasWinner());
        state.setSummary(QVariant::fromValue(LocalSummary{g, false, QStringLiteral("Heim – Gast")}));
        QCOMPARE(state.headline(), QStringLiteral("Sieg für A"));
        QCOMPARE(state.subtitleText(), QStringLiteral("Heim – Gast"));
        QVERIFY(!state.allowRematch());
        // A variant of another type is ignored, so the game set before survives with all its
        // visits.
        state.setSummary(QVariant(3)); // not a summary: kept
        QCOMPARE(state.game().visits, g.visits);
        state.answer(QStringLiteral("undo"));
        // The page is already closed by "undo", so this second answer must leave no trace in the
        // log.
        state.answer(QStringLiteral("done"));
        QCOMPARE(ui.log, QStringList{"close undo"});
    }

    // The sizes sit right at the limits. 1000 x 600 is just enough for "wide"; one pixel less in
    // height gives "list", and a width of 999 with enough height gives "medium". At a height of
    // 499 even a width of 1200 is "flat".
    void layouts_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QString>("layout");
        QTest::newRow("flat") << QSizeF(1200, 499) << "flat";
        QTest::newRow("wide") << QSizeF(1000, 600) << "wide";
        QTest::newRow("medium") << QSizeF(999, 700) << "medium";
        QTest::newRow("wide but short is a list") << QSizeF(1000, 599) << "list";
        QTest::newRow("narrow") << QSizeF(599, 900) << "list";
    }
    void layouts() {
        QFETCH(QSizeF, size);
        QFETCH(QString, layout);
        // The choice depends on the size alone, so it is called on the class without any game.
        QCOMPARE(LocalSummaryScreenState::layoutFor(size.width(), size.height()), layout);
    }
};

QTEST_MAIN(TestLocalSummary)
#include "tst_local_summary.moc"
