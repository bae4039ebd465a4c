// The displays of the touch layout: the throw history's grid, the score
// panel's narrow and tight arrangements, and the fixed-size score digits.

#include "controls/fixed_score_item.h"
#include "controls/score_panel_item.h"
#include "controls/throw_history_item.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <limits>

namespace {

// Entry i stands at 3 × (i + 1) darts. The score of 20 is far from the green marks, so a test sees
// only those it sets itself.
QList<ThrowEntry> plainEntries(int count) {
    QList<ScoredVisit> visits;
    for (int i = 0; i < count; ++i) visits.append({false, false, 3, 20});
    return ThrowEntry::fromVisits(501, visits);
}

// Stands for a direction without a limit, in which the score's size must not be derived from the
// space.
constexpr qreal kUnbounded = std::numeric_limits<qreal>::infinity();

} // namespace

class TestScoreDisplay : public QObject {
    Q_OBJECT
private slots:
    // Columns follow from the width and rows from the height, each on its own, with at least one
    // of both while the grid is shown.
    void historyGrid_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("360 wide, 5 columns") << QSizeF(360, 100) << true << 5 << 1;
        QTest::newRow("137 wide, 1 column") << QSizeF(137, 100) << true << 1 << 1;
        QTest::newRow("169 high, 1 row") << QSizeF(360, 169) << true << 5 << 1;
        QTest::newRow("190 high, 2 rows") << QSizeF(360, 190) << true << 5 << 2;
        QTest::newRow("400 high, 4 rows") << QSizeF(360, 400) << true << 5 << 4;
        // Just too low: historySizes gets a visible grid at 48. The 1 and 1 are only fillers here.
        QTest::newRow("47 high, nothing") << QSizeF(360, 47) << false << 1 << 1;
    }
    void historyGrid() {
        QFETCH(QSizeF, size);
        QFETCH(bool, shown);
        QFETCH(int, columns);
        QFETCH(int, rows);
        const ThrowHistoryGrid g = ThrowHistoryItem::gridFor(size);
        QCOMPARE(g.visible, shown);
        // A hidden grid's columns and rows carry no meaning, so they aren't compared.
        if (!shown) return;
        QCOMPARE(g.columns, columns);
        QCOMPARE(g.rows, rows);
    }

    void historySizes() {
        // 2 rows in 190: tiles 92 high; the score at half of that, at most 48,
        // and no wider than the tile allows; the darts at 0.42 of the score.
        ThrowHistoryGrid g = ThrowHistoryItem::gridFor({360, 190});
        QCOMPARE(g.tileHeight, 92.0);
        // Four gaps of 6 leave 67.2 for each of five tiles, and (67.2 - 12) / 2.1 is about 26.3.
        // The width therefore decides here, not the 46 from the height.
        QCOMPARE(g.scoreSize, std::min(46.0, ((360 - 24) / 5.0 - 12) / 2.1));
        // 0.42 × 26.3 is about 11.04, only just above the lower bound of 11.
        QCOMPARE(g.dartsSize, std::clamp(0.42 * g.scoreSize, 11.0, 18.0));
        g = ThrowHistoryItem::gridFor({100, 48});
        // One tile fills the whole 100 × 48: half the height is 24, while the width would allow
        // about 41.9. The darts would come to 10.08 and are raised to 11.
        QCOMPARE(g.scoreSize, 24.0);
        QCOMPARE(g.dartsSize, 11.0);
    }

    void historyCells() {
        // Twelve entries in 2 rows of 5: the last ten show, the first tile is entry 2.
        QList<ThrowEntry> entries = plainEntries(11);
        // Twelve entries on ten tiles shift by two, so entries 9, 10 and 11 appear as cells 7, 8
        // and 9 below.
        entries[9].bust = true;
        entries[10].score = 171;
        entries.append({36, 80, 0, false, true});
        const ThrowHistoryGrid g = ThrowHistoryItem::gridFor({360, 190});
        const QList<ThrowHistoryCell> cells = ThrowHistoryItem::cellsFor(entries, g, true);
        QCOMPARE(cells.size(), 10);
        QCOMPARE(cells[0].entryIndex, 2);
        // The text counts the darts thrown up to this visit, not those of the visit: entry 2 is
        // the third, so 3 × 3.
        QCOMPARE(cells[0].dartsText, QStringLiteral("9 Darts"));
        QCOMPARE(cells[7].scoreText, QStringLiteral("Bust"));
        // A bust isn't green but can be corrected like any plain visit.
        QVERIFY(cells[7].bust && !cells[7].green && cells[7].editable);
        QVERIFY(cells[8].green && !cells[8].checkout); // above 170
        QVERIFY(cells[9].green && cells[9].checkout && cells[9].latest);
        QVERIFY(!cells[9].editable); // a checkout tile never reacts
        // Only the newest entry carries this mark, even though the tile before it is green too.
        QVERIFY(!cells[8].latest);
        // Without visits only placeholders.
        const QList<ThrowHistoryCell> empty = ThrowHistoryItem::cellsFor({}, g, true);
        // all_of is also true for an empty list, so the size has to be checked first.
        QCOMPARE(empty.size(), 10);
        QVERIFY(std::all_of(empty.begin(), empty.end(), [](const ThrowHistoryCell &c) { return c.placeholder; }));
        // The hidden grid gives no tiles even though there are entries to show.
        QVERIFY(ThrowHistoryItem::cellsFor(entries, ThrowHistoryItem::gridFor({360, 40}), true).isEmpty());
    }

    // The view knows tiles and the receiver knows entries, so the item has to translate between
    // them, and to drop taps that lead nowhere.
    void historyTaps() {
        ThrowHistoryItem history;
        history.setSize({360, 190});
        QList<ThrowEntry> entries = plainEntries(11);
        entries.append({36, 80, 0, false, true});
        history.setEntries(entries);
        QSignalSpy edits(&history, &ThrowHistoryItem::edit);
        // An entry lies under this tile, so it is the missing permission that stops the tap.
        history.tapCell(0);
        QVERIFY(edits.isEmpty()); // read-only without an edit action
        history.setEditable(true);
        history.tapCell(0);
        history.tapCell(9);  // the checkout
        history.tapCell(12); // no such tile
        QCOMPARE(edits.size(), 1);
        // Tile 0 shows entry 2 of twelve, and it is the entry's index that goes out. Sending the
        // tile's index would correct the wrong visit as soon as the history is longer than the
        // grid.
        QCOMPARE(edits[0][0].toInt(), 2);
    }

    // The history's tiles are rebuilt only when they change, not at every rebuild.
    void historyCellsNotifyOnChange() {
        ThrowHistoryItem history;
        history.setSize({360, 100});
        // Created after the size is set, so that the placeholders from that step aren't counted.
        QSignalSpy cells(&history, &ThrowHistoryItem::cellsChanged);
        history.setEntries(plainEntries(3));
        // Equal content in a new list: the item has to compare the tiles, not just note that a
        // setter was called.
        history.setEntries(plainEntries(3));
        // One more in width still gives five columns and one row, so the tiles hold the same
        // content and no signal follows.
        history.setSize({361, 100});
        QCOMPARE(cells.size(), 1);
    }

    // Height left over after the fixed parts decides whether a history fits under the rest; when
    // the panel is tight, narrow decides whether the pips go beside it.
    void panelLayout_data() {
        QTest::addColumn<QSizeF>("inner");
        QTest::addColumn<bool>("header");
        QTest::addColumn<int>("names");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<bool>("tight");
        QTest::addColumn<int>("area");
        QTest::addColumn<qreal>("history");
        const int alone = int(ScorePanelRestArea::restAlone), pips = int(ScorePanelRestArea::restWithPips),
                  withHistory = int(ScorePanelRestArea::restWithHistory);
        // The two widths around the narrow limit give the same history of 96, so narrow alone
        // doesn't change its height.
        QTest::newRow("300 wide is narrow") << QSizeF(300, 400) << false << 1 << true << false << withHistory << 96.0;
        QTest::newRow("310 wide is not") << QSizeF(310, 400) << false << 1 << false << false << withHistory << 96.0;
        QTest::newRow("tight and wide: the rest alone") << QSizeF(400, 140) << false << 1 << false << true << alone << 0.0;
        QTest::newRow("tight and narrow: pips beside") << QSizeF(300, 160) << false << 1 << true << true << pips << 0.0;
        // 350 × 222 with one name of 26: spare 130, so a history 52 high.
        QTest::newRow("spare 130: small history") << QSizeF(350, 222) << false << 1 << false << false << withHistory << 52.0;
        // A header and two names leave a spare of 78: the rest alone.
        QTest::newRow("spare 78: the rest alone") << QSizeF(350, 222) << true << 2 << false << false << alone << 0.0;
        QTest::newRow("tall: the history is capped") << QSizeF(350, 600) << false << 1 << false << false << withHistory << 110.0;
    }
    void panelLayout() {
        QFETCH(QSizeF, inner);
        QFETCH(bool, header);
        QFETCH(int, names);
        QFETCH(bool, narrow);
        QFETCH(bool, tight);
        QFETCH(int, area);
        QFETCH(qreal, history);
        // A pure function of size, header and number of names, so the layout is tested without
        // building a panel.
        const ScorePanelLayout l = ScorePanelItem::layoutFor(inner, header, names);
        QCOMPARE(l.narrow, narrow);
        QCOMPARE(l.tight, tight);
        QCOMPARE(int(l.restArea), area);
        QCOMPARE(l.historyHeight, history);
    }

    void panelTexts() {
        ScorePanelItem panel;
        panel.setNames({QStringLiteral("Anna")});
        // The label and the name size are derived from the inner width; setting it again further
        // down must replace both.
        panel.setInnerWidth(300);
        panel.setInnerHeight(300);
        QCOMPARE(panel.dartsLabel(), QStringLiteral("Darts"));
        QCOMPARE(panel.nameSize(), 18.0);
        panel.setInnerWidth(510);
        // The long label needs room and appears only on the wider panel.
        QCOMPARE(panel.dartsLabel(), QStringLiteral("Darts im Leg"));
        QCOMPARE(panel.nameSize(), 30.0);
        // The line is 8 higher than the name's size of 30.
        QCOMPARE(panel.nameLine(), 38.0);
    }

    void fixedScore() {
        // The default font differs between systems, so the checks below compare measurements with
        // each other instead of expecting fixed sizes.
        QFont font = QGuiApplication::font();
        font.setWeight(QFont::ExtraBold);
        // The size is chosen for three digits and not for the score at hand, so the number doesn't
        // jump in size when it drops from 100 to 99.
        const qreal size = FixedScoreItem::fontSizeFor(font, 3, 300, 200);
        // Every rest of up to three digits is drawn at that size; four digits shrink to the width.
        for (const char *rest : {"501", "60", "2"})
            QCOMPARE(FixedScoreItem::drawSizeFor(font, QString::fromLatin1(rest), size, 300), size);
        const qreal wide = FixedScoreItem::drawSizeFor(font, QStringLiteral("1001"), size, 300);
        QVERIFY(wide < size);
        QFont drawn = font;
        drawn.setPixelSize(100);
        // Text width grows in step with the font size, so measuring at 100 and multiplying by wide
        // / 100 gives the drawn width. Half a pixel is left for rounding in the font's metrics.
        QVERIFY(qAbs(QFontMetricsF(drawn).horizontalAdvance(QStringLiteral("1001")) * wide / 100 - 300) < 0.5);
        // "888" fills the box in its tighter direction.
        drawn.setPixelSize(qRound(size));
        const QFontMetricsF m(drawn);
        QVERIFY(m.horizontalAdvance(QStringLiteral("888")) <= 301 && m.height() <= 201);
        // Fitting alone would also be true of a tiny score. At least one direction must be nearly
        // used up, and which one depends on the font.
        QVERIFY(m.horizontalAdvance(QStringLiteral("888")) > 290 || m.height() > 190);
    }

    void fixedScoreUnbounded() {
        const QFont font = QGuiApplication::font();
        // With no limit in either direction there is nothing to fit to, and the size falls back to
        // 100.
        QCOMPARE(FixedScoreItem::fontSizeFor(font, 3, kUnbounded, kUnbounded), 100.0);
        QFont f = font;
        f.setPixelSize(100);
        const qreal h100 = QFontMetricsF(f).height();
        // Only the height counts here: half the line height measured at 100 gives half the size.
        QCOMPARE(FixedScoreItem::fontSizeFor(font, 3, kUnbounded, h100 / 2), 50.0);
        // Even a huge box doesn't take the font above 2000.
        QVERIFY(FixedScoreItem::fontSizeFor(font, 3, 10000, 100000) <= 2000);
    }
};

QTEST_MAIN(TestScoreDisplay)
#include "tst_score_display.moc"
