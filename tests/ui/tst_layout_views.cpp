// The shared page layouts in the real app shell: the body of the setup pages
// (two columns that scroll apart in a flat window, one list otherwise) and
// the app's top bar.

#include "support/view_harness.h"

#include "ui/theme.h"

#include <QTest>

namespace {

// A setup page with `players` player rows and `options` option rows.
QByteArray setupPage(int players, int options) {
    return QByteArray("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport Quillon\n"
                      "Page { background: null\n"
                      " SetupLayout { anchors.fill: parent\n"
                      "  players: Repeater { model: ") +
           QByteArray::number(players) +
           "; delegate: Label { required property int index; objectName: \"player-\" + index; text: \"Spieler \" + index; height: 40 } }\n"
           "  options: Repeater { model: " +
           QByteArray::number(options) +
           "; delegate: Switch { required property int index; objectName: \"option-\" + index; text: \"Option \" + index } }\n"
           "  startButton: DialogButton { objectName: \"start\"; text: \"Spiel starten\"; filled: true } } }\n";
}

QRectF sceneRect(QQuickItem *item) { return QRectF(item->mapToScene(QPointF(0, 0)), item->size()); }

} // namespace

class TestLayoutViews : public QObject {
    Q_OBJECT

private slots:
    // Flat: players left, options right, equal columns; each column scrolls on
    // its own and the start button stays below the options, in the window.
    void flatSetupHasTwoColumnsThatScrollApart() {
        ViewHarness h(QSize(800, 480));
        QVERIFY(h.showQml(setupPage(20, 15)));
        QQuickItem *players = h.find(QStringLiteral("setupLayout-players"));
        QQuickItem *options = h.find(QStringLiteral("setupLayout-options"));
        QQuickItem *start = h.find(QStringLiteral("start"));
        QVERIFY(players && options && start);
        const QRectF p = sceneRect(players), o = sceneRect(options), s = sceneRect(start);
        QCOMPARE(p.width(), o.width());
        QCOMPARE(p.left(), 0.0);
        QCOMPARE(o.left(), p.right());
        QCOMPARE(o.top(), p.top());
        QVERIFY2(s.top() >= o.bottom() && s.bottom() <= 480 - 12, qPrintable(QStringLiteral("%1 %2").arg(s.top()).arg(o.bottom())));
        QCOMPARE(s.left(), o.left() + 10);
        QCOMPARE(s.right(), o.right() - 20);
        QCOMPARE(sceneRect(h.find(QStringLiteral("player-0"))).left(), 20.0);
        QCOMPARE(sceneRect(h.find(QStringLiteral("option-0"))).left(), o.left() + 10);

        for (int i = 0; i < 10; ++i) h.wheel(players, -120);
        QTRY_VERIFY(players->property("contentY").toReal() > 0);
        QCOMPARE(options->property("contentY").toReal(), 0.0);
        for (int i = 0; i < 10; ++i) h.wheel(options, -120);
        QTRY_VERIFY(options->property("contentY").toReal() > 0);
        QCOMPARE(sceneRect(start), s); // the start button does not scroll away
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Options that fit take no more height than they need: the button follows them.
    void flatOptionsTakeOnlyTheirHeight() {
        ViewHarness h(QSize(800, 480));
        QVERIFY(h.showQml(setupPage(2, 2)));
        QQuickItem *options = h.find(QStringLiteral("setupLayout-options"));
        const QRectF lastOption = sceneRect(h.find(QStringLiteral("option-1")));
        QCOMPARE(sceneRect(options).bottom(), lastOption.bottom() + 8);
        QCOMPARE(sceneRect(h.find(QStringLiteral("start"))).top(), sceneRect(options).bottom());
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Not flat: one list of players, options, a 24 px gap and the button, 20 px
    // from the sides and 8 from the top, which scrolls as a whole down to the
    // button's lower edge (the dialog's padding lies below it).
    void normalSetupIsOneList() {
        ViewHarness h(QSize(1280, 720));
        QVERIFY(h.showQml(setupPage(12, 12)));
        QQuickItem *layout = h.find(QStringLiteral("setupLayout"));
        const QRectF player = sceneRect(h.find(QStringLiteral("player-0")));
        const QRectF lastPlayer = sceneRect(h.find(QStringLiteral("player-11")));
        const QRectF firstOption = sceneRect(h.find(QStringLiteral("option-0")));
        const QRectF lastOption = sceneRect(h.find(QStringLiteral("option-11")));
        const QRectF start = sceneRect(h.find(QStringLiteral("start")));
        QCOMPARE(player.left(), sceneRect(layout).left() + 20);
        QCOMPARE(player.top(), sceneRect(layout).top() + 8);
        QVERIFY(firstOption.top() > lastPlayer.bottom());
        QCOMPARE(firstOption.left(), player.left());
        QCOMPARE(start.top(), lastOption.bottom() + 24);
        QCOMPARE(start.width(), layout->width() - 40);
        QVERIFY(start.bottom() > 720); // below the fold until scrolled
        for (int i = 0; i < 30; ++i) h.wheel(layout, -120);
        QTRY_COMPARE(layout->property("atYEnd").toBool(), true);
        QTRY_COMPARE(sceneRect(h.find(QStringLiteral("start"))).bottom(), sceneRect(layout).bottom());
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The top bar of the screens: surface colour, no shadow, a 1 px line in
    // the outline variant along its bottom edge.
    void topBar_data() {
        QTest::addColumn<QString>("palette");
        QTest::newRow("dark") << "dark";
        QTest::newRow("blue") << "blue";
        QTest::newRow("light") << "light";
    }
    void topBar() {
        QFETCH(QString, palette);
        ViewHarness h(QSize(800, 480), palette);
        QVERIFY(h.showQml("import QtQuick\nimport QtQuick.Controls\nimport Quillon\n"
                          "Page { header: AppTopBar { objectName: \"bar\"; Label { objectName: \"bar-title\"; text: \"Einstellungen\" } } }"));
        const AppTheme theme = paletteTheme(palette);
        QQuickItem *bar = h.find(QStringLiteral("bar"));
        QVERIFY(bar);
        QCOMPARE(h.color(QStringLiteral("appTopBar-background")), theme.color(ThemeRole::surface));
        QQuickItem *line = h.find(QStringLiteral("appTopBar-line"));
        QCOMPARE(line->height(), 1.0);
        QCOMPARE(line->width(), bar->width());
        QCOMPARE(sceneRect(line).bottom(), sceneRect(bar).bottom());
        QCOMPARE(h.color(line), theme.color(ThemeRole::outlineVariant));
        QCOMPARE(h.color(QStringLiteral("bar-title")), theme.color(ThemeRole::onSurface));
        // No shadow: just below the bar the page background shows.
        const QImage shot = h.grab();
        const QPointF below = bar->mapToScene(QPointF(bar->width() / 2, bar->height() + 2));
        QCOMPARE(shot.pixelColor(below.toPoint()), theme.color(ThemeRole::background));
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestLayoutViews)
#include "tst_layout_views.moc"
