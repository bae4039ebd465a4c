// Every score control loads in the real app shell without a QML warning, in
// all three palettes and at 1280 × 720, 1024 × 600 and 800 × 480, and shows
// what its inputs say. With QUILLON_SHOTS set to a folder, each page is saved
// there as a PNG.

#include "support/view_harness.h"

#include "controls/glyph_line_item.h"
#include "controls/kb_side.h"
#include "controls/keyboard_scorer.h"
#include "controls/throw_entry.h"
#include "controls/throw_history_item.h"
#include "screens/bot_widgets/bot_widgets.h"
#include "session/session.h"
#include "ui/theme.h"
#include "ui/ui.h"
#include "ui/toast_host.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

// The constants below are joined from one another while the program starts, in the order they
// stand in this file. This one, kProps and kSuggestion therefore have to stay above the pages
// built from them, or those pages would be put together from strings not yet constructed.
const QByteArray kHeader = "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport Quillon\n";

// The body lands inside a Page whose id is root, which is how the QML below reaches root.sides and
// its like. Its braces must balance, since the closing one of the Page is added here.
QByteArray page(const QByteArray &body) { return kHeader + "Page {\n id: root\n background: null\n" + body + "\n}\n"; }

// The braces fill bust, checkout, darts and score in that order, so each number becomes a plain
// visit of three darts that counts.
QList<ScoredVisit> visits(std::initializer_list<int> scores) {
    QList<ScoredVisit> list;
    for (int s : scores) list.append({false, false, 3, s});
    return list;
}

// A leg well under way: Anna on throw with a finish left, Jörg on a bogey rest.
QList<KbSide> sampleSides() {
    // Six visits adding up to 452, so 501 − 452 leaves 49, which can still be checked out and
    // suits the Finish mark set by hand below.
    QList<ScoredVisit> anna = visits({60, 100, 140, 45, 81, 26});
    anna[3].bust = false;
    // 41 + 180 + 85 + 26 is 332 and leaves 169. The bust appended next keeps that rest. Its place
    // matters: bustLevelWithItsRest reads row 4 as the bust and row 3 as the 26.
    QList<ScoredVisit> jorg = visits({41, 180, 85, 26});
    jorg.append({true, false, 3, 60});
    KbSide left;
    left.mark = RestMark::Finish;
    left.names = {QStringLiteral("Anna Berg")};
    left.history = ThrowEntry::fromVisits(501, anna);
    // The history has to be filled before this line, as last() needs a list that is not empty.
    left.restText = QString::number(left.history.last().rest);
    left.active = true;
    left.legs = 1;
    left.startsLeg = true;
    // One list serves as the visits of the whole game and of the leg, as if this were the first
    // leg. The average is worked out by hand: 452 points with 18 darts make 75.3 per three darts.
    left.stats = kbStats(QStringLiteral("75.3"), anna, anna);
    KbSide right;
    right.mark = RestMark::Bogey;
    right.header = QStringLiteral("DC Nord");
    right.names = {QStringLiteral("Jörg Müller"), QStringLiteral("Tim Lang")};
    right.history = ThrowEntry::fromVisits(501, jorg);
    right.restText = QString::number(right.history.last().rest);
    right.legs = 2;
    // The darts of the bust count but its points do not: 332 points with 15 darts make 66.4.
    right.stats = kbStats(QStringLiteral("66.4"), jorg, jorg);
    return {left, right};
}

// The box where `image` differs from the background colour at its corner.
QRect inkBox(const QImage &image) {
    // The corner pixel stands for the background, so the image must not be empty and its ink must
    // stay clear of that corner.
    const QRgb background = image.pixel(0, 0);
    // Starts as a null rectangle, and uniting that with the first inked pixel gives just that
    // pixel. An image without ink returns it unchanged, which callers can tell by isEmpty().
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
    return box;
}

// The callbacks do nothing because the pages are only looked at. What matters is which of them are
// set: onSwap is left out, as on a scorer screen once a visit has been thrown.
QVariantList sampleShortcuts() {
    ScorerCallbacks c;
    c.onDelete = [] {};
    c.onRest = [] {};
    c.onFinish = [](int) {};
    c.onExtra = [](int) {};
    c.onUndo = [] {};
    QVariantList list;
    // The six keys stand in the order rest, finish with one, two and three darts, swap, undo.
    // shortcutBarCentred counts on the score key for 100 coming first in the bar and undo last.
    for (const KbShortcut &s : scorerShortcuts({Keys::f9, Keys::f10, Keys::f11, Keys::f12, Keys::f8, Keys::del}, c,
                                               {{KeyId('q'), 100}, {KeyId('w'), 140}}))
        list.append(QVariant::fromValue(s));
    return list;
}

// The keys must match the property names declared in kProps, because a page reads its data through
// them. Side 0 is Anna on the left and side 1 Jörg on the right, the same numbers that object
// names such as kb-throw-1-4 carry.
QVariantMap sampleProperties() {
    const QList<KbSide> sides = sampleSides();
    return {{QStringLiteral("sides"), QVariant::fromValue(sides)},
            {QStringLiteral("leftEntries"), QVariant::fromValue(sides[0].history)},
            {QStringLiteral("rightEntries"), QVariant::fromValue(sides[1].history)},
            {QStringLiteral("shortcuts"), sampleShortcuts()}};
}

// Goes at the top of a page body, so that the properties belong to root and can take the values of
// sampleProperties.
const QByteArray kProps = R"qml(
    property var sides
    property var leftEntries
    property var rightEntries
    property var shortcuts
)qml";

// A fragment, not a page: Layout.fillWidth only works inside a layout, so it is spliced into the
// column of kTouchTotal, below the panels.
const QByteArray kSuggestion = R"qml(
    SuggestionSlot {
        id: slot
        Layout.fillWidth: true
        child: Rectangle {
            objectName: "suggestion-bar"
            implicitHeight: 44
            radius: 10
            color: Theme.surfaceContainerHighest
            Text { anchors.centerIn: parent; text: "Finish: T20  ·  D20"; font.bold: true; color: Theme.brandGreen; font.pixelSize: 18 }
        }
    }
)qml";

// The first piece ends with its ColumnLayout still open. kSuggestion becomes the last row of that
// column, and the piece after it closes the column before adding the pad. Both panels ask for the
// same preferred width of 1 and fill the rest, so they share the room evenly however long their
// names are.
const QByteArray kTouchTotal = page(kProps + R"qml(
    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 10
                ScorePanel {
                    objectName: "panel-0"
                    Layout.fillWidth: true; Layout.fillHeight: true; Layout.preferredWidth: 1
                    mark: "finish"; names: ["Anna Berg"]; active: true; legs: 1; legsToWin: 3; rest: 89
                    entries: root.leftEntries; last: "26"; darts: 18; average: "75.3"; startsLeg: true; editable: true
                }
                ScorePanel {
                    objectName: "panel-1"
                    Layout.fillWidth: true; Layout.fillHeight: true; Layout.preferredWidth: 1
                    mark: "bogey"; header: "DC Nord"; names: ["Jörg Müller", "Tim Lang"]; legs: 2; legsToWin: 3; rest: 169
                    entries: root.rightEntries; last: "Bust"; darts: 15; average: "66.4"
                }
            }
)qml" + kSuggestion + R"qml(
        }
        ScorerPad {
            Layout.preferredWidth: Ui.scorerPadWidth(parent.width, parent.height)
            Layout.fillHeight: true
            text: "12"
            quickScores: [26, 41, 45, 55, 60, 81, 85, 100, 121, 140, 180]
            minDarts: 2
            hasRest: true
        }
    })qml");

// The plain variant of the score panels: no marks, no legs to win, and one panel shown as the
// winner at rest 0. The resetKey has the form the demo scorer uses, the seat on throw and the
// number of visits.
const QByteArray kTouchDarts = page(kProps + R"qml(
    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 10
            ScorePanel {
                Layout.fillWidth: true; Layout.fillHeight: true; Layout.preferredWidth: 1
                mark: "none"; names: ["Anna Berg"]; active: true; legsToWin: 0; rest: 301
                entries: root.leftEntries; last: "60"; darts: 6; average: "66.7"
            }
            ScorePanel {
                Layout.fillWidth: true; Layout.fillHeight: true; Layout.preferredWidth: 1
                mark: "none"; names: ["Jörg Müller"]; winner: true; legsToWin: 0; rest: 0
                entries: root.rightEntries; last: "41"; darts: 12; average: "125.3"
            }
        }
        DartPad {
            objectName: "dartPad"
            Layout.preferredWidth: Ui.scorerPadWidth(parent.width, parent.height)
            Layout.fillHeight: true
            rest: 301; doubleOut: true; resetKey: "0-3"
        }
    })qml");

// The page bustLevelWithItsRest measures as well, so a change to its sides or layout moves the ink
// that test looks at.
const QByteArray kKeyboard = page(kProps + R"qml(
    KeyboardScorer {
        anchors.fill: parent
        anchors.margins: 16
        sides: root.sides
        legsToWin: 3
        title: "Leg 3 · First to 3"
        text: "12"
        thrower: "Anna Berg"
        shortcuts: root.shortcuts
        editable: true
        suggestion: SuggestionSlot {
            child: Rectangle {
                objectName: "suggestion-bar"
                implicitHeight: 44
                radius: 10
                color: Theme.surfaceContainerHighest
                Text { anchors.centerIn: parent; text: "Finish: T19  ·  D16"; font.bold: true; color: Theme.brandGreen; font.pixelSize: 18 }
            }
        }
    })qml");

// Gives GameLayout both ways of typing at once, the NumPad and the keyboard area. The session's
// pad setting decides which one is shown, so pages() can use this one text for both pictures.
const QByteArray kTraining = page(kProps + R"qml(
    GameLayout {
        anchors.fill: parent
        anchors.margins: 16
        scoreView: RowLayout {
            spacing: 10
            StatTile { Layout.fillWidth: true; Layout.fillHeight: true; label: "Ziel"; value: "D7"; highlight: true; valueColor: Theme.brandGreen; caption: "Treffer +14 · daneben −14" }
            StatTile { Layout.fillWidth: true; Layout.fillHeight: true; label: "Punkte"; value: "23"; valueColor: Theme.error }
            StatTile { Layout.fillWidth: true; Layout.fillHeight: true; label: "Runde"; value: "7/21" }
        }
        inputView: NumPad {
            text: ""
            hint: "Punkte"
            extraLabel: "Daneben – halbieren"
            extraIcon: "split"
            hasRest: true
            hasCheckout: true
            checkoutMinDarts: 2
        }
        kbArea: KbInputArea {
            box.hint: "Punkte auf 15 tippen"
            box.thrower: "Anna Berg"
            shortcuts: root.shortcuts
        }
    })qml");

// Declares the sample properties though its tiles read none of them, because pages() hands the
// same set to each view. The empty Item takes the spare height and keeps the two tiles at the top,
// one with its remove button and one without.
const QByteArray kBots = page(kProps + R"qml(
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 10
        BotTile { Layout.fillWidth: true; levelId: "kreisliga"; removable: true }
        BotTile { Layout.fillWidth: true; levelId: "bundesliga" }
        Item { Layout.fillHeight: true }
    })qml");

} // namespace

// Tests that need a window build a ViewHarness of their own, so pages and session settings do not
// pass from one row to the next. What does outlast a row is shared by the whole program: the toast
// host, which init() hides, and the glyph images, which glyphImagesShared therefore measures
// relative to an earlier reading.
class TestControlsViews : public QObject {
    Q_OBJECT

    static void matrix() { ViewHarness::paletteRows({QSize(1280, 720), QSize(1024, 600), QSize(800, 480)}); }

private slots:
    // Qt Test runs this before each data row too, not just once per function, so a toast left by
    // one row cannot show up in the pictures of the next.
    void init() { ToastHost::instance()->hide(); }

    // Qt Test finds the rows by name, from the function with _data appended. The columns have to
    // be called palette and size, as the QFETCH lines look them up by these names.
    void pages_data() { matrix(); }
    void pages() {
        QFETCH(QString, palette);
        QFETCH(QSize, size);
        ViewHarness h(size, palette);
        QVERIFY(h.root());
        // The name serves twice, as the name of the picture and as the start of the failure
        // message that says which page did not load.
        const QList<QPair<QString, QByteArray>> views{{QStringLiteral("controls-touch-total"), kTouchTotal},
                                                      {QStringLiteral("controls-touch-darts"), kTouchDarts},
                                                      {QStringLiteral("controls-keyboard"), kKeyboard},
                                                      {QStringLiteral("controls-training"), kTraining},
                                                      {QStringLiteral("controls-bots"), kBots}};
        for (const auto &[name, qml] : views) {
            QVERIFY2(h.showQml(qml, sampleProperties()), qPrintable(name + QLatin1Char('\n') + h.warnings().join(QLatin1Char('\n'))));
            h.shootView(name);
            // Leaves the page before the next one is shown, so that the views do not pile up in
            // the shell.
            h.back();
        }
        // With the on-screen pad on, the training page shows its pad instead of the keyboard area.
        QCoro::waitFor(h.session()->setShowPad(true));
        // Loaded anew after the setting was changed and waited for. The change comes after the
        // loop because the same page is pictured there with its keyboard area, and the setting
        // would stay on for the views that follow.
        QVERIFY(h.showQml(kTraining, sampleProperties()));
        QVERIFY(h.waitFor(QStringLiteral("numPad")));
        h.shootView(QStringLiteral("controls-training-pad"));
        // Checked last, so that it also covers warnings raised while the pages were drawn, left
        // and replaced, not only while they loaded.
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The bot picker lists the levels weakest first and closes with the one tapped.
    void botDialog_data() { matrix(); }
    void botDialog() {
        QFETCH(QString, palette);
        QFETCH(QSize, size);
        ViewHarness h(size, palette);
        // The coroutine runs up to its first wait and returns, with the dialog on its way. Waiting
        // for the result here would stop the test before it could tap a level, so the task is kept
        // and asked later.
        auto task = pickBotLevel(dialogOpener(h.root()));
        QVERIFY(h.waitFor(QStringLiteral("bot-bundesliga")));
        h.shootView(QStringLiteral("controls-bot-dialog"));
        QVERIFY(h.tap(QStringLiteral("bot-oberliga")));
        // Lets events run until the tap has travelled back through the dialog. If it never does,
        // the test fails after a time-out, whereas waitFor alone would hang. Once the task is
        // ready, waitFor only hands over the result.
        QTRY_VERIFY(task.isReady());
        const std::optional<BotLevel> level = QCoro::waitFor(task);
        // The result is empty when the dialog closes without a choice, so it has to be checked
        // before levelId is read.
        QVERIFY(level);
        QCOMPARE(level->levelId, QStringLiteral("oberliga"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A Repeater in the flow takes no place of its own: a line stands in the
    // middle, and a line its items fill exactly gets no empty one below.
    void centredFlow_data() {
        // Two cells of 45 with a gap of 10 make a line of 100. In 120 that leaves 20, so it starts
        // at 10 and the second cell stands at 10 + 45 + 10 = 65. In 90 the cells wrap: each is
        // centred at (90 − 45) / 2 = 22.5, the second line starts at 20 + 4 = 24, and the height
        // is 44.
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QPointF>>("places");
        QTest::addColumn<qreal>("height");
        QTest::newRow("room to spare") << 120 << QList<QPointF>{{10, 0}, {65, 0}} << 20.0;
        QTest::newRow("exactly full") << 100 << QList<QPointF>{{0, 0}, {55, 0}} << 20.0;
        QTest::newRow("wraps") << 90 << QList<QPointF>{{22.5, 0}, {22.5, 24}} << 44.0;
    }
    void centredFlow() {
        QFETCH(int, width);
        QFETCH(QList<QPointF>, places);
        QFETCH(qreal, height);
        ViewHarness h(QSize(400, 300));
        QVERIFY(h.showQml(page("CenteredFlow { objectName: \"flow\"; width: " + QByteArray::number(width) +
                               "; spacing: 10; lineSpacing: 4\n"
                               "  Repeater { model: 2; Rectangle { required property int index; objectName: \"cell-\" + index;"
                               " implicitWidth: 45; implicitHeight: 20 } } }")));
        QQuickItem *flow = h.waitFor(QStringLiteral("flow"));
        QVERIFY(flow);
        // The flow places its cells some time after loading, so the height is waited for. Once it
        // is right the cells have been placed, and their positions can be compared directly.
        QTRY_COMPARE(flow->implicitHeight(), height);
        for (int i = 0; i < 2; ++i) QCOMPARE(h.find(QStringLiteral("cell-") + QString::number(i))->position(), places[i]);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A line drawn from kept glyph images takes the place of a Text and looks
    // like one: the same size, the ink in the same place, the same pixels
    // within the antialiasing.
    void glyphLineLooksLikeText_data() {
        // Each text has to fit into a box of 640 × 400 at its size, because the test cuts the
        // picture at the edges of the boxes and would lose ink beyond them.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<qreal>("lineHeight");
        QTest::newRow("a rest at 180 px") << QStringLiteral("501") << 180 << 800 << 1.0;
        QTest::newRow("four digits, thin") << QStringLiteral("1001") << 90 << 300 << 1.0;
        QTest::newRow("a taller line") << QStringLiteral("47") << 200 << 800 << 1.05;
        QTest::newRow("letters and a blank") << QStringLiteral("Bust 0") << 70 << 700 << 1.0;
    }
    void glyphLineLooksLikeText() {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(int, weight);
        QFETCH(qreal, lineHeight);
        ViewHarness h(QSize(1280, 720));
        // Text and colour are written once for both items, so that a difference in the picture can
        // only come from how they draw.
        const QByteArray common = "text: root.shown; color: \"#1b5e20\"; ";
        QVERIFY(h.showQml(page("property string shown\n"
                               "Rectangle { objectName: \"textBox\"; width: 640; height: 400; color: \"white\"\n"
                               "  Text { objectName: \"text\"; " + common + "font.pixelSize: " + QByteArray::number(size) +
                               "; font.weight: " + QByteArray::number(weight) + "; lineHeight: " + QByteArray::number(lineHeight) +
                               " } }\n"
                               "Rectangle { objectName: \"lineBox\"; x: 640; width: 640; height: 400; color: \"white\"\n"
                               "  GlyphLine { objectName: \"line\"; " + common + "pixelSize: " + QByteArray::number(size) +
                               "; weight: " + QByteArray::number(weight) + "; lineHeight: " + QByteArray::number(lineHeight) +
                               " } }"),
                          {{QStringLiteral("shown"), text}}));
        QQuickItem *textItem = h.waitFor(QStringLiteral("text"));
        QQuickItem *line = h.waitFor(QStringLiteral("line"));
        QVERIFY(textItem && line);
        // The sizes must match exactly, unlike the ink, since a layout around the line depends on
        // them.
        QCOMPARE(line->implicitWidth(), textItem->implicitWidth());
        QCOMPARE(line->implicitHeight(), textItem->implicitHeight());
        const QImage shot = h.grab();
        // The picture may have more pixels than the window has units, so the cut is taken as a
        // share of it. The two boxes fill the width of 1280, which makes each one half, and 400 of
        // 720 units is their height: 400 pixels at scale 1, 800 at scale 2.
        const int half = shot.width() / 2, high = shot.height() * 400 / 720;
        const QImage left = shot.copy(0, 0, half, high), right = shot.copy(half, 0, half, high);
        const QRect a = inkBox(left), b = inkBox(right);
        // Two blank halves would agree with each other, so there has to be ink before the
        // comparison means anything.
        QVERIFY(!a.isEmpty());
        const auto near = [](int p, int q) { return qAbs(p - q) <= 1; };
        QVERIFY2(near(a.left(), b.left()) && near(a.top(), b.top()) && near(a.right(), b.right()) && near(a.bottom(), b.bottom()),
                 qPrintable(QStringLiteral("Text ink %1,%2 %3×%4, line ink %5,%6 %7×%8")
                                .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                                .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height())));
        // Only the box of the Text's ink is searched. That is enough because the line's ink was
        // just found to end within one pixel of it on each side.
        qint64 differing = 0, inked = 0;
        for (int y = a.top(); y <= a.bottom(); ++y)
            for (int x = a.left(); x <= a.right(); ++x) {
                const QRgb p = left.pixel(x, y), q = right.pixel(x, y);
                if (p != left.pixel(0, 0)) ++inked;
                // Green is 94 in the ink and 255 in the white, 161 apart. A pixel counts as
                // different only beyond 96, well over half of that, so edges that are merely
                // smoothed a little differently are let through.
                if (qAbs(qGreen(p) - qGreen(q)) > 96) ++differing;
            }
        // Fewer than one inked pixel in 50 may differ: with 10000 inked, 199 pass and 200 fail.
        QVERIFY2(differing * 50 < inked, qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(inked)));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The tiles' values are sized as fontSizeMode Fit sizes them, measured
    // once instead of laid out again for every size tried.
    void fittingSizeIsFitsSize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Says whether the row is meant to shrink at all. Without it, a row could stop testing
        // what its name says after a change of font, and nobody would notice.
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("fits at its size") << QStringLiteral("75.3") << 38 << 120 << 48 << false;
        QTest::newRow("too wide") << QStringLiteral("133.7") << 38 << 70 << 48 << true;
        QTest::newRow("too high") << QStringLiteral("18") << 60 << 200 << 40 << true;
        QTest::newRow("down to the least") << QStringLiteral("100.0") << 38 << 8 << 48 << true;
        QTest::newRow("a dash") << QStringLiteral("–") << 30 << 40 << 40 << false;
    }
    void fittingSizeIsFitsSize() {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, shrinks);
        ViewHarness h(QSize(800, 480));
        // Weight 800 and the least size 6 appear again in the call of fittingPixelSize below. The
        // two places have to change together, or the comparison is between different questions.
        QVERIFY(h.showQml(page("property string shown\nText { objectName: \"fit\"; text: root.shown; font.weight: 800; "
                               "fontSizeMode: Text.Fit; minimumPixelSize: 6; font.pixelSize: " + QByteArray::number(size) +
                               "; width: " + QByteArray::number(width) + "; height: " + QByteArray::number(height) + " }"),
                          {{QStringLiteral("shown"), text}}));
        QQuickItem *fit = h.waitFor(QStringLiteral("fit"));
        QVERIFY(fit);
        // A Text has no content width until it is laid out, and the size it settled on is only
        // known after that.
        QTRY_VERIFY(fit->property("contentWidth").toReal() > 0);
        // font.pixelSize would give back the size asked for. fontInfo tells the one really used
        // after shrinking.
        const int shown = fit->property("fontInfo").toMap().value(QStringLiteral("pixelSize")).toInt();
        QCOMPARE(shown < size, shrinks);
        QCOMPARE(Ui::fittingPixelSize(text, size, 800, width, height, 6), shown);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The search starts where width and height would just fit: whatever the
    // box, the answer is the largest size that fits, as trying every size finds.
    void fittingSizeIsLargestThatFits() {
        // The plain measure the fast search is held against: the advance of the text and the
        // height of the font, both within the box. It needs the same font and weight as
        // fittingPixelSize, and no window.
        const auto fitsAt = [](const QString &text, int size, qreal width, qreal height) {
            QFont font = Ui::appFont(800);
            font.setPixelSize(size);
            const QFontMetricsF metrics(font);
            return metrics.horizontalAdvance(text) <= width && metrics.height() <= height;
        };
        // Five texts, three sizes, four heights and 31 widths from 3 to 198 give 1860 boxes, from
        // ones too small for the least size to ones with room to spare.
        for (const QString &text : {QStringLiteral("75.3"), QStringLiteral("133.7"), QStringLiteral("Bust"),
                                    QStringLiteral("–"), QStringLiteral("1.234,5 W")})
            for (const int size : {12, 38, 60})
                for (const qreal height : {9.0, 30.0, 48.0, 80.0})
                    for (qreal width = 3; width < 200; width += 6.5) {
                        // The least size is the answer even when the text does not fit at it, so
                        // the loop below stops at 7 and leaves this value standing.
                        int expected = 6;
                        // Trying from the top down makes the first hit the largest, even if
                        // rounded metrics should let a size fit while a smaller one does not.
                        for (int s = size; s > 6; --s)
                            if (fitsAt(text, s, width, height)) {
                                expected = s;
                                break;
                            }
                        const int found = Ui::fittingPixelSize(text, size, 800, width, height, 6);
                        QVERIFY2(found == expected, qPrintable(QStringLiteral("%1 at %2 in %3 x %4: %5, not %6")
                                                                   .arg(text).arg(size).arg(width).arg(height).arg(found).arg(expected)));
                    }
    }

    // A visit changes the texts of the history's tiles, not the tiles: the
    // tiles shown stay the same items, and the next empty one shows the visit.
    void historyTilesKeptAcrossVisits() {
        ViewHarness h(QSize(800, 480));
        QVERIFY(h.showQml(page("ThrowHistory { objectName: \"history\"; width: 360; height: 100 }")));
        // The cast gives null if the item found is of another type. The C++ type is needed to call
        // setEntries directly.
        auto *history = qobject_cast<ThrowHistoryItem *>(h.waitFor(QStringLiteral("history")));
        QVERIFY(history);
        // The tiles lie two levels down, inside the grids of the history. The name filter leaves
        // out other children there, such as a Repeater. The pointers are read afresh on each call.
        const auto tiles = [history] {
            QList<QQuickItem *> items;
            for (QQuickItem *grid : history->childItems())
                for (QQuickItem *tile : grid->childItems())
                    if (tile->objectName().startsWith(QLatin1String("throw-"))) items.append(tile);
            return items;
        };
        history->setEntries(ThrowEntry::fromVisits(501, visits({60, 100, 45})));
        QTRY_COMPARE(h.text(QStringLiteral("throw-tile-2-score")), QStringLiteral("45"));
        // A QPointer turns null when its item is deleted. With plain pointers, a new tile created
        // at the address of an old one would pass for the same tile.
        QList<QPointer<QQuickItem>> before;
        for (QQuickItem *tile : tiles()) before.append(tile);
        QCOMPARE(before.size(), 5); // three visits and two empty tiles
        history->setEntries(ThrowEntry::fromVisits(501, visits({60, 100, 45, 140})));
        // Compared at once, without waiting, so the texts have to change within setEntries. Tile 3
        // was the first of the two empty ones.
        QCOMPARE(h.text(QStringLiteral("throw-tile-3-score")), QStringLiteral("140"));
        const QList<QQuickItem *> after = tiles();
        // Still five: four visits and one empty tile, so the new visit has used up an empty place
        // and added no tile.
        QCOMPARE(after.size(), 5);
        for (int i = 0; i < 5; ++i) QCOMPARE(before[i].data(), after[i]); // none made anew
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Every line shares the glyph images: a rest drawn again costs none more,
    // and however many sizes are drawn the images stay within their budget.
    void glyphImagesShared() {
        ViewHarness h(QSize(800, 480));
        QQuickItem *root = h.showQml(page("property int size: 150\nproperty string shown: \"180\"\n"
                                          "GlyphLine { objectName: \"line\"; text: root.shown; pixelSize: root.size; weight: 800 }"));
        QQuickItem *line = h.waitFor(QStringLiteral("line"));
        QVERIFY(root && line);
        // The texts up to the comparison use only the digits 1, 8 and 0 at one size and weight, so
        // their images already exist after the first "180".
        root->setProperty("shown", QStringLiteral("81"));
        const qsizetype kept = GlyphLineItem::cachedBytes();
        // Rules out a count that stays at zero, with which the comparison below would hold without
        // showing anything.
        QVERIFY(kept > 0);
        root->setProperty("shown", QStringLiteral("118"));
        root->setProperty("shown", QStringLiteral("180"));
        QCOMPARE(GlyphLineItem::cachedBytes(), kept);
        // Eleven sizes from 200 to 700, each in need of images of its own, to push the cache
        // towards its limit.
        for (int size = 200; size <= 700; size += 50) root->setProperty("size", size);
        QVERIFY(GlyphLineItem::cachedBytes() <= GlyphLineItem::budgetBytes());
        QCOMPARE(line->property("text").toString(), QStringLiteral("180"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // "Bust" in the visits table stands level with the rest beside it, as a
    // score does: the ink of both has one vertical centre.
    void bustLevelWithItsRest_data() {
        // Row 4 of the right side is Jörg's bust and row 3 his 26. The score row is the yardstick:
        // it has to pass the same measure as the bust.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("row");
        QTest::newRow("1280x720 bust") << QSize(1280, 720) << 4;
        QTest::newRow("800x480 bust") << QSize(800, 480) << 4;
        QTest::newRow("1280x720 a score") << QSize(1280, 720) << 3;
    }
    void bustLevelWithItsRest() {
        QFETCH(QSize, size);
        QFETCH(int, row);
        ViewHarness h(size);
        QVERIFY(h.showQml(kKeyboard, sampleProperties()));
        // The 1 is the right side, so row 4 gives kb-throw-1-4 for the half of the table row and
        // kb-score-1-4 for the score in it.
        const QString cell = QStringLiteral("-1-") + QString::number(row);
        QQuickItem *half = h.waitFor(QStringLiteral("kb-throw") + cell);
        QQuickItem *score = h.waitFor(QStringLiteral("kb-score") + cell);
        QVERIFY(half && score);
        // Fails with a clear reason if the sample visits are ever reordered, instead of measuring
        // another row.
        QCOMPARE(score->property("text").toString(), row == 4 ? QStringLiteral("Bust") : QStringLiteral("26"));
        // Where the ink of the score and of the rest lies, from top to bottom, once drawn.
        const auto inks = [&]() {
            const QImage shot = h.grab();
            const qreal scale = shot.width() / qreal(size.width());
            const QRectF inScene = half->mapRectToScene(QRectF(0, 0, half->width(), half->height()));
            // Scene units become picture pixels, rounded outwards, and the box is cut to the
            // picture because the loops read each pixel in it.
            const QRect box = QRectF(inScene.topLeft() * scale, inScene.size() * scale).toAlignedRect() & shot.rect();
            // The score's ink lies left of its right edge, the rest's right of it.
            const int split = int(score->mapToScene(QPointF(score->width(), 0)).x() * scale) + 2;
            // Taken just inside the top right corner, clear of the edge and of the digits, so the
            // background is right for whatever colour the row has.
            const QColor back = QColor(shot.pixel(box.right() - 2, box.top() + 2));
            QRect scoreInk, restInk;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QColor c = QColor(shot.pixel(x, y));
                    // Adding the difference in red to that in lightness also catches coloured ink
                    // whose lightness is near the background's. Values below 90 are taken for
                    // faint smoothing at the edges and would only blur where the ink ends.
                    if (qAbs(c.lightness() - back.lightness()) + qAbs(c.red() - back.red()) < 90) continue;
                    (x < split ? scoreInk : restInk) |= QRect(x, y, 1, 1);
                }
            return std::pair{scoreInk, restInk};
        };
        const auto offBy = [&]() {
            const auto [scoreInk, restInk] = inks();
            // Two empty boxes would both have their centre at −0.5 and look perfectly level. The
            // 100 makes the check fail and try again until both texts are drawn.
            if (scoreInk.isEmpty() || restInk.isEmpty()) return 100.0;
            return (scoreInk.top() + scoreInk.bottom()) / 2.0 - (restInk.top() + restInk.bottom()) / 2.0;
        };
        // Each try takes a new picture. The centres may be one pixel apart: ink from 10 to 29 has
        // its centre at 19.5, and beside ink from 12 to 29 at 20.5 it still passes.
        QTRY_VERIFY2(qAbs(offBy()) <= 1.0, qPrintable(QStringLiteral("score ink %1..%2, rest ink %3..%4")
                                                          .arg(inks().first.top()).arg(inks().first.bottom())
                                                          .arg(inks().second.top()).arg(inks().second.bottom())));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The keyboard scorer's shortcut bar: one line in the middle of the bar.
    void shortcutBarCentred() {
        ViewHarness h(QSize(1280, 720));
        QVERIFY(h.showQml(page(kProps + "KbShortcutBar { objectName: \"bar\"; width: parent.width; shortcuts: root.shortcuts }"),
                          sampleProperties()));
        QQuickItem *bar = h.waitFor(QStringLiteral("bar"));
        // The two outermost shortcuts for the sample data. If sampleShortcuts changes its keys or
        // callbacks, these names have to follow, or the gaps are measured from the wrong items.
        QQuickItem *first = h.waitFor(QStringLiteral("kb-shortcut-100"));
        QQuickItem *last = h.waitFor(QStringLiteral("kb-shortcut-Rückgängig"));
        QVERIFY(bar && first && last);
        const qreal left = first->mapToItem(bar, QPointF(0, 0)).x();
        // The space to the right of the last shortcut, in the bar's own coordinates like the left
        // one, so that the two can be compared directly.
        const qreal right = bar->width() - last->mapToItem(bar, QPointF(last->width(), 0)).x();
        // Less than one unit apart rather than equal, because a centred line can begin at a
        // fraction.
        QVERIFY2(qAbs(left - right) < 1, qPrintable(QStringLiteral("%1 left, %2 right").arg(left).arg(right)));
        QCOMPARE(first->mapToItem(bar, QPointF(0, 0)).y(), last->mapToItem(bar, QPointF(0, 0)).y());
        // The bar adds 16 to the height of its line. A second line, even an empty one, would make
        // it taller.
        QCOMPARE(bar->height(), first->height() + 16); // one line, none empty
        VERIFY_NO_QML_WARNINGS(h);
    }
};

// The application object is created in here, after the page constants above were built. Those can
// therefore be plain text only, with nothing that needs a font or a window. The moc file is
// included after the class because the class is declared in this source file and not in a header.
QTEST_MAIN(TestControlsViews)
#include "tst_controls_views.moc"
