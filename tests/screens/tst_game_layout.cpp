// How a training page arranges its score view and input, and the bot widgets' texts.

#include "screens/bot_widgets/bot_widgets.h"
#include "screens/game_layout/game_layout_item.h"

#include <QTest>

// Sets a size and two flags on a bare layout item and reads back the arrangement, and checks the
// bot texts through static calls. No window or QML is loaded.
class TestGameLayout : public QObject {
    Q_OBJECT
private slots:
    void arrangement_data() {
        QTest::addColumn<QSizeF>("space");
        QTest::addColumn<bool>("kbArea");
        QTest::addColumn<bool>("keyboardLayout");
        QTest::addColumn<int>("arrangement");
        QTest::addColumn<bool>("compact");
        // The enum values go through the table as plain ints, which test columns can hold without
        // registering a type.
        const int keyboard = int(GameArrangement::keyboard), stacked = int(GameArrangement::stacked),
                  side = int(GameArrangement::sideBySide);
        // The smallest width that still gives the keyboard arrangement. The next row is one pixel
        // narrower and falls back to side by side, although both flags are still set.
        QTest::newRow("760 x 420 keyboard") << QSizeF(760, 420) << true << true << keyboard << false;
        QTest::newRow("759 wide falls back") << QSizeF(759, 420) << true << true << side << true;
        QTest::newRow("no keyboard area") << QSizeF(1280, 720) << false << true << side << false;
        QTest::newRow("on-screen pad") << QSizeF(1280, 720) << true << false << side << false;
        QTest::newRow("portrait is stacked") << QSizeF(800, 1000) << true << false << stacked << false;
        QTest::newRow("600 x 500 side by side, compact") << QSizeF(600, 500) << false << false << side << true;
        QTest::newRow("1200 x 700 titled") << QSizeF(1200, 700) << false << false << side << false;
        // Taller than wide, yet side by side: 900 is wide enough on its own, while 800 x 1000
        // above is stacked.
        QTest::newRow("900 wide portrait") << QSizeF(900, 1000) << false << false << side << false;
        // Landscape alone is not enough: 559 wide is stacked, while 600 x 500 goes side by side.
        QTest::newRow("559 wide landscape") << QSizeF(559, 500) << false << false << stacked << false;
        QTest::newRow("square is stacked") << QSizeF(700, 700) << false << false << stacked << false;
        // A height of 620 is already roomy, while 500 in the 600 x 500 row is compact.
        QTest::newRow("620 high is not compact") << QSizeF(1000, 620) << false << false << side << false;
    }
    void arrangement() {
        QFETCH(QSizeF, space);
        QFETCH(bool, kbArea);
        QFETCH(bool, keyboardLayout);
        QFETCH(int, arrangement);
        QFETCH(bool, compact);
        GameLayoutItem layout;
        layout.setSize(space);
        layout.setHasKbArea(kbArea);
        layout.setKeyboardLayout(keyboardLayout);
        QCOMPARE(int(layout.arrangement()), arrangement);
        QCOMPARE(layout.compact(), compact);
    }

    void botTexts() {
        const QVariantList levels = BotWidgets::levels();
        QStringList ids;
        // Collects the ids in list order, so the comparison also fixes the order of the levels.
        for (const QVariant &l : levels) ids.append(l.toMap().value(QStringLiteral("id")).toString());
        QCOMPARE(ids, (QStringList{"kreisklasse", "kreisliga", "bezirksliga", "oberliga", "bundesliga"}));
        QCOMPARE(BotWidgets::tileSubtitle(QStringLiteral("kreisklasse")), QStringLiteral("Computer · Kreisklasse · Ø 30–35"));
        // An unknown level id gives an empty subtitle.
        QCOMPARE(BotWidgets::tileSubtitle(QStringLiteral("unbekannt")), QString());
    }
};

QTEST_MAIN(TestGameLayout)
#include "tst_game_layout.moc"
