// The keyboard scorer: key caps, the standard shortcut list, the typed-points
// caption, and the visits table's scale, rows and scrolling.

#include "controls/centered_flow.h"
#include "controls/kb_board_item.h"
#include "controls/kb_history_table_state.h"
#include "controls/kb_shortcut_bar_item.h"
#include "controls/kb_side.h"
#include "controls/kb_side_panel_item.h"
#include "controls/keyboard_scorer.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Positions follow ScorerAction, which indexes this array: rest, finish with dart 1, 2 and 3,
// swap, undo, as the caps expected in shortcutOrder show. Reordering the keys moves every cap to
// another action. Deleting has no slot here; its shortcut shows the backspace cap without one.
const std::array<KeyId, 6> kDefaultKeys{Keys::f9, Keys::f10, Keys::f11, Keys::f12, Keys::f8, Keys::del};

// Joins cap and text into one string per shortcut, so that a single list comparison checks order,
// cap and wording together and a failure prints readable text.
QStringList texts(const QList<KbShortcut> &list) {
    QStringList out;
    for (const KbShortcut &s : list) out.append(s.keyLabel + QLatin1Char(' ') + s.text);
    return out;
}

// Builds one side's history from bare scores, each visit with three darts and both flags off. The
// darts add up along the list and the start is the rest before the first visit: entries(501, {60,
// 100}) gives entries at 3 and 6 darts.
QList<ThrowEntry> entries(int start, std::initializer_list<int> scores) {
    QList<ScoredVisit> visits;
    for (int s : scores) visits.append({false, false, 3, s});
    return ThrowEntry::fromVisits(start, visits);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name, once per row. The tests share no fields; each builds its own objects, so
// their order doesn't matter.
class TestKeyboardScorer : public QObject {
    Q_OBJECT
private slots:
    // Pairs the stored key name with the German cap. The last three rows come back unchanged: a
    // name without a translation is its own cap.
    void keyCaps_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cap");
        const char *rows[][2] = {{"Delete", "Entf"},          {"Backspace", "←"},      {"Insert", "Einfg"},
                                 {"Home", "Pos1"},            {"End", "Ende"},         {"Page Up", "Bild ↑"},
                                 {"Page Down", "Bild ↓"},     {"Escape", "Esc"},       {"Space", "Leertaste"},
                                 {"Arrow Up", "Pfeil ↑"},     {"Arrow Down", "Pfeil ↓"}, {"Arrow Left", "Pfeil ←"},
                                 {"Arrow Right", "Pfeil →"},  {"F9", "F9"},            {"Q", "Q"},
                                 {"?", "?"}};
        // The caps hold arrows outside Latin-1, so they must be read as UTF-8; fromLatin1 would
        // turn each arrow into three characters. The key name is plain ASCII and doubles as the
        // row's tag.
        for (const auto &row : rows) QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }
    void keyCaps() {
        QFETCH(QString, name);
        QFETCH(QString, cap);
        QCOMPARE(keyCapFor(name), cap);
    }

    // Starts from the key code instead of the name and must reach the same caps, so Page Down
    // gives "Bild ↓" here as in the table above. A lower-case letter code shows as a capital.
    void keyCapsOfKeys() {
        QCOMPARE(keyCapName(Keys::pageDown), QStringLiteral("Bild ↓"));
        QCOMPARE(keyCapName(Keys::del), QStringLiteral("Entf"));
        QCOMPARE(keyCapName(Keys::f12), QStringLiteral("F12"));
        QCOMPARE(keyCapName(KeyId('q')), QStringLiteral("Q"));
        QCOMPARE(keyCapName(Keys::kOther + 0xfff), QStringLiteral("?")); // no label
    }

    // Sets every callback, so that nothing is dimmed and only the order, the caps and the wording
    // are under test.
    void shortcutOrder() {
        ScorerCallbacks all;
        all.onDelete = all.onRest = all.onSwap = all.onUndo = [] {};
        all.onFinish = all.onExtra = [](int) {};
        const ScoreKeyList extras{{KeyId('q'), 100}, {Keys::pageDown, 26}};
        // The score keys come first in the order given, then deleting, then the six actions in the
        // order rest, finishes, swap, undo: 2 + 1 + 6 = 9 shortcuts.
        QCOMPARE(texts(scorerShortcuts(kDefaultKeys, all, extras)),
                 (QStringList{"Q 100", "Bild ↓ 26", "← Löschen", "F9 Rest", "F10 Finish 1. Dart", "F11 Finish 2. Dart",
                              "F12 Finish 3. Dart", "F8 Spielerwechsel", "Entf Rückgängig"}));
        // The last argument set to false removes the swap shortcut altogether, unlike a missing
        // callback, which leaves it in the list but dimmed. Without the two score keys that makes
        // 9 - 2 - 1 = 6.
        QCOMPARE(texts(scorerShortcuts(kDefaultKeys, all, {}, false)),
                 (QStringList{"← Löschen", "F9 Rest", "F10 Finish 1. Dart", "F11 Finish 2. Dart", "F12 Finish 3. Dart",
                              "Entf Rückgängig"}));
        // Rebound keys show on their caps.
        std::array<KeyId, 6> keys = kDefaultKeys;
        // The slot is looked up through the enum, so this line keeps working if the order changes.
        // Undo is the last shortcut in the list, which is why last() finds it below.
        keys[size_t(ScorerAction::undo)] = Keys::backspace;
        QCOMPARE(scorerShortcuts(keys, all, {}).last().keyLabel, QStringLiteral("←"));
    }

    // A click runs the action with its value; a missing callback dims its shortcuts.
    void shortcutActions() {
        QStringList ran;
        // Deleting, rest and swap stay unset on purpose; they are the three expected among the
        // dimmed texts.
        ScorerCallbacks c;
        c.onFinish = [&ran](int n) { ran.append(QStringLiteral("finish %1").arg(n)); };
        c.onExtra = [&ran](int v) { ran.append(QStringLiteral("score %1").arg(v)); };
        c.onUndo = [&ran] { ran.append(QStringLiteral("undo")); };
        const QList<KbShortcut> list = scorerShortcuts(kDefaultKeys, c, {{KeyId('w'), 140}});
        QStringList dimmed;
        for (const KbShortcut &s : list) {
            if (!s.enabled()) dimmed.append(s.text);
            // Also runs the dimmed shortcuts: without a callback, run() must do nothing, whereas
            // calling an empty std::function would throw. Of the eight shortcuts five leave a
            // trace in ran and three don't.
            s.run();
        }
        QCOMPARE(ran, (QStringList{"score 140", "finish 1", "finish 2", "finish 3", "undo"}));
        QCOMPARE(dimmed, (QStringList{"Löschen", "Rest", "Spielerwechsel"}));
        // The three finish shortcuts share this one callback and differ only in the number they
        // pass, so clearing it must dim all of them.
        c.onFinish = nullptr;
        for (const KbShortcut &s : scorerShortcuts(kDefaultKeys, c, {}))
            if (s.text.startsWith(QLatin1String("Finish"))) QVERIFY(!s.enabled());
    }

    // Every rebuild hands the bar new actions; its caps change only when what they show does.
    void shortcutBarKeepsItsCaps() {
        KbShortcutBarItem bar;
        // Created before the first list is set, so that the first real change counts as 1.
        QSignalSpy shown(&bar, &KbShortcutBarItem::shownChanged);
        int first = 0, second = 0;
        bar.setShortcuts({{QStringLiteral("←"), QStringLiteral("Löschen"), [&first] { ++first; }}});
        // Same cap, text and enabled state with another action. Actions can't be compared, so the
        // bar has to decide by what it shows: it stores the new action but gives no signal.
        bar.setShortcuts({{QStringLiteral("←"), QStringLiteral("Löschen"), [&second] { ++second; }}});
        QCOMPARE(shown.size(), 1);
        bar.run(0);
        // The click must reach the action set last. Skipping the whole update because the caps
        // look the same would leave the bar calling the old one, which may hold references to
        // things that are gone.
        QCOMPARE(first, 0);
        QCOMPARE(second, 1);
        bar.setShortcuts({{QStringLiteral("←"), QStringLiteral("Löschen"), {}}}); // dimmed now
        QCOMPARE(shown.size(), 2);
        // The view reads each shortcut as a map, so the key "enabled" is part of the contract
        // between the bar and its view.
        QCOMPARE(bar.shown()[0].toMap().value(QStringLiteral("enabled")), QVariant(false));
        // A dimmed shortcut and an index past the end are both ignored; second stays at 1 from the
        // click above.
        bar.run(0);
        bar.run(3);
        QCOMPARE(second, 1);
    }

    // The order of precedence: a caption that is given wins even when a name is known, then the
    // name of the player throwing, then the general word.
    void caption() {
        QCOMPARE(kbInputCaption({}, {}), QStringLiteral("Eingabe"));
        QCOMPARE(kbInputCaption({}, QStringLiteral("Anna")), QStringLiteral("Anna wirft"));
        QCOMPARE(kbInputCaption(QStringLiteral("Aufnahme"), QStringLiteral("Anna")), QStringLiteral("Aufnahme"));
    }

    // Both bounds are inclusive, and missing either by one is enough to drop the arrangement.
    void keyboardArrangement_data() {
        QTest::addColumn<QSizeF>("space");
        QTest::addColumn<bool>("keyboardLayout");
        QTest::addColumn<bool>("used");
        QTest::newRow("at the bounds") << QSizeF(760, 420) << true << true;
        QTest::newRow("one short in width") << QSizeF(759, 420) << true << false;
        QTest::newRow("one short in height") << QSizeF(760, 419) << true << false;
        // There is ample room here, so only the layout flag can refuse it.
        QTest::newRow("on-screen pad") << QSizeF(1920, 1080) << false << false;
    }
    void keyboardArrangement() {
        QFETCH(QSizeF, space);
        QFETCH(bool, keyboardLayout);
        QFETCH(bool, used);
        QCOMPARE(useKeyboardArrangement(space, keyboardLayout), used);
    }

    // Width and height each suggest a scale and the smaller one counts, but height only limits
    // growth above 1. The result stays between 0.25 and 3.
    void tableScale_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("base size") << QSizeF(364, 276.4) << 1.0;
        QTest::newRow("doubled") << QSizeF(728, 756.4) << 2.0;
        // The low height doesn't matter below 1: the result is 200 / 364, about 0.55, from the
        // width alone.
        QTest::newRow("narrower shrinks to fit") << QSizeF(200, 100) << 200 / 364.0;
        QTest::newRow("lower keeps 1 and scrolls") << QSizeF(364, 100) << 1.0;
        // The width alone would give 50 / 364, about 0.14, which is raised to 0.25.
        QTest::newRow("at least a quarter") << QSizeF(50, 300) << 0.25;
        // The width would allow 728 / 364 = 2, but the height stops at 1.5. From the base height
        // that is 120 more for half a step of scale.
        QTest::newRow("the lower side decides") << QSizeF(728, 396.4) << 1.5;
        QTest::newRow("at most 3") << QSizeF(4000, 4000) << 3.0;
    }
    void tableScale() {
        QFETCH(QSizeF, size);
        QFETCH(qreal, scale);
        // Comparing qreal values with QCOMPARE allows a tiny relative error, so quotients such as
        // 200 / 364 needn't match to the last bit.
        QCOMPARE(KbHistoryTableState::scaleFor(size), scale);
    }

    // Rows fill the body exactly, none lower than 40·t unless the body is.
    void rowHeights() {
        // As many rows as fit at 40 each, then stretched to fill: 250 / 40 gives 6 rows of about
        // 41.7.
        QCOMPARE(KbHistoryTableState::rowHeightFor(250, 1), 250.0 / 6);
        // 79 has room for one row of 40 but not for two, so that row takes the whole body.
        QCOMPARE(KbHistoryTableState::rowHeightFor(79, 1), 79.0);
        // Too low even for one row; the count must not fall to 0, or the height would be divided
        // by it.
        QCOMPARE(KbHistoryTableState::rowHeightFor(30, 1), 30.0);
        // At scale 2 the least height is 80, so 250 holds 3 rows of about 83.3.
        QCOMPARE(KbHistoryTableState::rowHeightFor(250, 2), 250.0 / 3);
    }

    // Covers how the two sides are paired by visit index into rows, and which marks each half
    // gets. There are as many rows as the longer side has visits, here 4 against 2.
    void rows() {
        QList<ThrowEntry> left = entries(501, {60, 171, 100});
        // The fields are the darts thrown so far, the score, the rest, bust and checkout. 12 darts
        // continue the three visits of three before it.
        left.append({12, 170, 0, false, true}); // wrong rest on purpose: the row shows what it is given
        QList<ThrowEntry> right = entries(501, {170, 45});
        right[1].bust = true;
        const QList<KbHistoryRow> rows = kbHistoryRows(left, right, true);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].darts, 3);
        QCOMPARE(rows[0].left.scoreText, QStringLiteral("60"));
        // Green starts above 170 or with a checkout, so 60 and 170 stay plain while 171 is marked.
        QVERIFY(!rows[0].left.green);
        QVERIFY(!rows[0].right.green); // 170 without a checkout is plain
        QVERIFY(rows[1].left.green);   // 171
        QCOMPARE(rows[1].right.scoreText, QStringLiteral("Bust"));
        // A bust stays editable, and it is the latest visit of its side even though the left side
        // has two more rows. The latest mark is set per side, not per table.
        QVERIFY(rows[1].right.bust && rows[1].right.editable && rows[1].right.last);
        QVERIFY(!rows[0].right.last);
        // The side that threw more fills the last rows alone, and its darts count.
        QVERIFY(!rows[2].right.present);
        QCOMPARE(rows[3].darts, 12);
        // The same score of 170 that was plain on the right in the first row is green here,
        // because this visit is a checkout.
        QVERIFY(rows[3].left.green && rows[3].left.last);
        QVERIFY(!rows[3].left.editable); // a checkout is never corrected here
        // With editing switched off, even the plain 60 that could otherwise be corrected isn't
        // editable.
        QVERIFY(!kbHistoryRows(left, right, false)[0].left.editable);
        QVERIFY(kbHistoryRows({}, {}, true).isEmpty());
    }

    // A new visit inserts one row; the model never resets under the view.
    void rowsChangeInPlace() {
        KbHistoryTableState table;
        // Set before the spies exist, so that inserting the first row isn't counted.
        table.setLeftEntries(entries(501, {60}));
        QSignalSpy inserted(table.rowsModel(), &QAbstractItemModel::rowsInserted);
        QSignalSpy changedRows(table.rowsModel(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(table.rowsModel(), &QAbstractItemModel::modelReset);
        // The right side's first visit belongs in the row the left side already opened: one
        // changed row and no new one.
        table.setRightEntries(entries(501, {45}));
        QCOMPARE(inserted.size(), 0);
        QCOMPARE(changedRows.size(), 1);
        table.setLeftEntries(entries(501, {60, 100}));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(changedRows.size(), 2); // the first row's left half is no longer the latest
        QCOMPARE(reset.size(), 0);
    }

    void editing() {
        KbHistoryTableState table;
        // 101 - 60 leaves 41, which the entry added next checks out at 5 darts in total.
        QList<ThrowEntry> left = entries(101, {60});
        left.append({5, 41, 0, false, true});
        table.setLeftEntries(left);
        table.setRightEntries(entries(501, {26}));
        QSignalSpy edits(&table, &KbHistoryTableState::edit);
        // The first argument is the side, 0 for left and 1 for right, the second the entry's index
        // on that side.
        table.tapEntry(1, 0);
        QVERIFY(edits.isEmpty()); // not editable
        table.setEditable(true);
        table.tapEntry(1, 0);
        table.tapEntry(0, 1); // the checkout
        table.tapEntry(0, 5); // beyond the list
        table.tapEntry(0, 0);
        // Of the four taps after editing was allowed only the two on plain visits get through, in
        // the order they were made.
        QCOMPARE(edits.size(), 2);
        QCOMPARE(edits[0], (QVariantList{1, 0}));
        QCOMPARE(edits[1], (QVariantList{0, 0}));
    }

    // The setters don't scroll by themselves; afterFrame compares the table with its state at the
    // last frame and signals at most one scroll. The argument is true only when a row was added to
    // a table already shown.
    void scrolling() {
        KbHistoryTableState table;
        QSignalSpy scrolls(&table, &KbHistoryTableState::scrollToEnd);
        table.setLeftEntries(entries(501, {60}));
        table.afterFrame(); // first shown: a jump
        // takeFirst also removes the record, so each later check sees only what came after it.
        QCOMPARE(scrolls.takeFirst(), QVariantList{false});
        table.afterFrame(); // nothing changed
        QVERIFY(scrolls.isEmpty());
        table.setRightEntries(entries(501, {45})); // fills the existing row
        table.afterFrame();
        QCOMPARE(scrolls.takeFirst(), QVariantList{false});
        table.setLeftEntries(entries(501, {60, 100})); // a new row
        table.afterFrame();
        QCOMPARE(scrolls.takeFirst(), QVariantList{true});
        // The table shrinks from two rows to one. It still has to move to its end, but by a jump,
        // as nothing new came in.
        table.setLeftEntries(entries(501, {60})); // an undo
        table.afterFrame();
        QCOMPARE(scrolls.takeFirst(), QVariantList{false});
        table.setLeftEntries(entries(501, {60, 100}));
        // Both changes happen before afterFrame, which then finds the same content as before.
        // Scrolling straight from the setters would move the view twice here for nothing.
        table.setLeftEntries(entries(501, {60})); // changed and back within one frame
        table.afterFrame();
        QVERIFY(scrolls.isEmpty());
    }

    // The panel's names and tiles are rebuilt only when their number changes;
    // a last row of one or two tiles has wider tiles.
    void sidePanel() {
        KbSidePanelItem panel;
        QSignalSpy names(&panel, &KbSidePanelItem::namesChanged);
        QSignalSpy count(&panel, &KbSidePanelItem::statCountChanged);
        KbSide side;
        side.names = {QStringLiteral("Anna")};
        // Even without visits there are six statistics with placeholder values, so the number of
        // tiles is set from the start.
        side.stats = kbStats(QStringLiteral("–"), {}, {});
        panel.setSide(side);
        side.stats = kbStats(QStringLiteral("60.0"), {{false, false, 3, 60}}, {{false, false, 3, 60}});
        side.restText = QStringLiteral("441");
        // Only values and the rest differ from the first call. The name is still Anna and the
        // count still 6, so both spies stay at the 1 from the first call.
        panel.setSide(side);
        QCOMPARE(names.size(), 1);
        QCOMPARE(count.size(), 1);
        QCOMPARE(panel.statValues(), (QStringList{"60.0", "60.0", "3", "0", "0", "0"}));
        QCOMPARE(panel.statLabels().first(), QStringLiteral("Ø Spiel"));
        // Cutting the list to four changes the number of tiles, which is what the view has to
        // rebuild for.
        side.stats = side.stats.mid(0, 4);
        panel.setSide(side);
        QCOMPARE(count.size(), 2);
        // Rows hold up to three tiles: four make a row of 3 and a row of 1, and a row past the end
        // counts 0, not a negative number.
        QCOMPARE(KbSidePanelItem::tilesInRow(0, 4), 3);
        QCOMPARE(KbSidePanelItem::tilesInRow(1, 4), 1);
        QCOMPARE(KbSidePanelItem::tilesInRow(2, 4), 0);
    }

    // A turn changes one side's rest and statistics and both sides' active
    // mark: the panel and the board notify just those parts, so that the view
    // reads nothing else again.
    void turnNotifiesOnlyWhatChanged() {
        KbSidePanelItem panel;
        KbBoardItem board;
        KbSide thrower;
        thrower.names = {QStringLiteral("Anna")};
        thrower.restText = QStringLiteral("501");
        thrower.active = true;
        thrower.stats = kbStats(QStringLiteral("–"), {}, {});
        // A copy, so the two sides start out differing only in name and active mark.
        KbSide waiting = thrower;
        waiting.names = {QStringLiteral("Jörg")};
        waiting.active = false;
        // Both items are filled before the spies are created; otherwise the first fill would count
        // as a change everywhere.
        panel.setSide(thrower);
        board.setSides({thrower, waiting});

        QSignalSpy rest(&panel, &KbSidePanelItem::restTextChanged), active(&panel, &KbSidePanelItem::activeChanged),
            values(&panel, &KbSidePanelItem::statValuesChanged), labels(&panel, &KbSidePanelItem::statLabelsChanged),
            header(&panel, &KbSidePanelItem::headerChanged), color(&panel, &KbSidePanelItem::restColorChanged),
            names(&panel, &KbSidePanelItem::namesChanged), count(&panel, &KbSidePanelItem::statCountChanged);
        QSignalSpy left(&board, &KbBoardItem::leftSideChanged), right(&board, &KbBoardItem::rightSideChanged),
            anyHeader(&board, &KbBoardItem::anyHeaderChanged), leftVisits(&board, &KbBoardItem::leftHistoryChanged),
            rightVisits(&board, &KbBoardItem::rightHistoryChanged), legs(&board, &KbBoardItem::legsChanged);

        thrower.restText = QStringLiteral("441");
        // The turn passes on: the mark moves from one side to the other, while 501 - 60 leaves the
        // thrower 441.
        thrower.active = false;
        thrower.stats = kbStats(QStringLiteral("60.0"), {{false, false, 3, 60}}, {{false, false, 3, 60}});
        thrower.history = ThrowEntry::fromVisits(501, {{false, false, 3, 60}});
        waiting.active = true;
        panel.setSide(thrower);
        board.setSides({thrower, waiting});
        QCOMPARE(rest.size(), 1);
        QCOMPARE(active.size(), 1);
        QCOMPARE(values.size(), 1);
        QCOMPARE(panel.statValues().first(), QStringLiteral("60.0"));
        // Counts can't be negative, so a sum of 0 proves that none of these signals came.
        QCOMPARE(labels.size() + header.size() + color.size() + names.size() + count.size(), 0);
        QCOMPARE(left.size(), 1);
        // The waiting side changed only in its active mark; that is enough for one signal, but its
        // history and the legs must stay silent.
        QCOMPARE(right.size(), 1);
        QCOMPARE(board.leftHistory().size(), 1);
        QCOMPARE(leftVisits.size(), 1);
        QCOMPARE(rightVisits.size() + legs.size(), 0);
        QCOMPARE(board.leftLegs(), 0);

        // A finish left turns the rest green; a header on one side is kept by both.
        thrower.mark = RestMark::Finish;
        panel.setSide(thrower);
        QCOMPARE(color.size(), 1);
        // Still 1 from the turn: the mark changes the colour and leaves the text 441 alone.
        QCOMPARE(rest.size(), 1);
        waiting.header = QStringLiteral("DC Nord");
        board.setSides({thrower, waiting});
        // The left side changed by the mark, which the board hasn't been given until now, and the
        // right side by its new header.
        QCOMPARE(left.size(), 2);
        QCOMPARE(right.size(), 2);
        board.setSides({thrower, waiting});
        // The same sides again add nothing: 2 + 2 from before.
        QCOMPARE(left.size() + right.size(), 4);
        QCOMPARE(anyHeader.size(), 1);
        QVERIFY(board.anyHeader());
    }

    void shortcutLines() {
        qreal height = 0;
        // 100 wide: two of 40 with 10 between fit a line, centred with 5 on each side.
        const QList<QPointF> at = CenteredFlow::place({{40, 20}, {40, 20}, {60, 30}}, 100, 10, 4, &height);
        QCOMPARE(at[0], QPointF(5, 0));
        QCOMPARE(at[1], QPointF(55, 0));
        QCOMPARE(at[2], QPointF(20, 24));
        QCOMPARE(height, 54.0);
        // An item wider than the line still gets a line of its own.
        const QList<QPointF> wide = CenteredFlow::place({{150, 20}}, 100, 10, 4, &height);
        // Centring alone would put it at (100 - 150) / 2 = -25; the start is held at 0 so that its
        // left edge stays visible.
        QCOMPARE(wide[0], QPointF(0, 0));
    }
};

// The class is declared in a .cpp, so its moc output has to be included after it, or the
// meta-object Q_OBJECT promises is missing at link time.
QTEST_MAIN(TestKeyboardScorer)
#include "tst_keyboard_scorer.moc"
