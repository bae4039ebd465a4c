// The local X01 views load in the real app shell without a QML warning, in
// every arrangement: the setup, the scorer for one to four seats, the Kratzer
// heat and the summary. With QUILLON_SHOTS set to a folder, each is saved
// there as a PNG.

#include "core/clock.h"
#include "screens/local_game/local_scorer_screen.h"
#include "screens/local_game/local_scorer_screen_state.h"
#include "screens/local_game/local_summary_screen.h"
#include "screens/local_game/local_summary_screen_state.h"
#include "scoreboard/external_display.h"
#include "support/await.h"
#include "support/silent_clips.h"
#include "support/ui_script.h"
#include "screens/screens_support.h"
#include "support/view_harness.h"
#include "ui/toast_host.h"

#include <QTest>

namespace {

// The scorer's page for this game; no sound device here: the caller stays silent.
QVariantMap silentPage(LocalGame game, std::optional<KratzerMode> kratzer = std::nullopt, std::optional<quint32> seed = std::nullopt) {
    return LocalScorerScreen::pageProperties(LocalScorerGame{std::move(game), std::move(kratzer), seed, silentClips()});
}

LocalGame playedGame(int seats, int legsToWin = 2) {
    QStringList names{QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller"), QStringLiteral("Tim Lang"),
                      QStringLiteral("Oberliga-Oli")};
    LocalGame g(true, legsToWin, names.mid(0, seats), 501, seats == 4 ? QMap<int, QString>{{3, "oberliga"}} : QMap<int, QString>{});
    g.recompute();
    const QList<int> scores{60, 100, 45, 140, 81, 26, 180, 41, 100, 57, 60, 85};
    for (int i = 0; i < scores.size() && !g.winner(); ++i) g.add(scores[i]);
    return g;
}

// Anna wins 2 : 1; each player breaks once.
LocalGame finishedGame() {
    LocalGame g(true, 2, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller")}, 501);
    g.recompute();
    for (int s : {180, 100, 60, 140, 45, 140, 100}) g.add(s); // Anna starts leg 1
    g.add(121, 3);                                             // Jörg breaks
    for (int s : {60, 140, 60, 140, 81, 121, 100}) g.add(s);  // Jörg starts leg 2
    g.add(100, 2);                                             // Anna breaks back
    for (int s : {140, 26, 180, 41, 141, 85}) g.add(s);       // Anna starts leg 3
    g.add(40, 1);
    return g;
}

// Maximilian wins 2 : 1 with nine-darters finished with 141 and 150: averages
// of 150.3, four maximums, two high finishes and two short legs in one row.
LocalGame highGame() {
    LocalGame g(true, 2, {QStringLiteral("Maximilian Schmidt-Hohenberg"), QStringLiteral("Jörg Müller")}, 501);
    g.recompute();
    for (int s : {180, 60, 180, 60}) g.add(s); // Maximilian starts leg 1
    g.add(141, 3);
    for (int s : {180, 100, 180, 100}) g.add(s); // Jörg starts leg 2
    g.add(141, 3);
    for (int s : {180, 100, 171, 100}) g.add(s); // Maximilian starts leg 3
    g.add(150, 3);
    return g;
}

// Four seats, first to 3, played out to eight legs: the legs table is wide,
// so the summary lays itself out wider than the window and is scaled down.
LocalGame longFourSeatGame() {
    LocalGame g(true, 3, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller"), QStringLiteral("Tim Lang"), QStringLiteral("Oberliga-Oli")}, 501);
    g.recompute();
    const QList<int> scores{60, 100, 45, 140, 81, 26, 180, 41, 100, 57, 60, 85, 100, 100, 100, 100,
                            140, 140, 140, 140, 60, 60, 60, 60, 100, 100, 100, 100, 60, 60, 60, 60};
    for (int i = 0; !g.winner(); ++i) {
        const int rest = g.remaining()[g.turn()];
        if (rest <= 40 && rest % 2 == 0)
            g.add(rest, 2);
        else if (rest > 140)
            g.add(std::min(scores[i % scores.size()], rest - 40));
        else
            g.add(rest > 32 ? rest - 32 : 1);
    }
    return g;
}

// The texts drawn from the platform's glyph images under an item shown
// scaled: drawn smaller, such an image loses its thin strokes.
QStringList glyphImagesScaled(QQuickItem *item, qreal scale = 1) {
    QStringList found;
    if (!item || !item->isVisible()) return found;
    scale *= item->scale();
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty() && qAbs(scale - 1) > 0.01 &&
        item->property("renderType").toInt() == 1 /* Text.NativeRendering */)
        found << item->property("text").toString();
    for (QQuickItem *child : item->childItems()) found << glyphImagesScaled(child, scale);
    return found;
}

void collectItems(QQuickItem *item, const QString &name, QList<QQuickItem *> &out) {
    if (!item || !item->isVisible()) return;
    if (item->objectName() == name) out.append(item);
    for (QQuickItem *child : item->childItems()) collectItems(child, name, out);
}

void collectTexts(QQuickItem *item, QList<QQuickItem *> &out) {
    if (!item || !item->isVisible()) return;
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()) out.append(item);
    for (QQuickItem *child : item->childItems()) collectTexts(child, out);
}

// The texts of the summary's tables that a person cannot read whole: drawn
// past the edge of their table's frame, or elided.
QStringList cutSummaryTexts(const ViewHarness &h) {
    QStringList cut;
    QList<QQuickItem *> tables;
    for (const char *section : {"averages", "bands", "highlights", "legs"})
        collectItems(h.root(), QStringLiteral("summaryTable-") + QLatin1String(section), tables);
    for (QQuickItem *table : tables) {
        QList<QQuickItem *> frames;
        collectItems(table, QStringLiteral("summaryTable-flick"), frames);
        QList<QQuickItem *> texts;
        collectTexts(table, texts);
        for (QQuickItem *text : texts) {
            const QString shown = text->property("text").toString();
            if (text->property("truncated").toBool() || text->property("contentWidth").toReal() > text->width() + 0.5) {
                cut.append(QStringLiteral("cut short: ") + shown + QStringLiteral(" %1/%2 lines %3").arg(text->property("contentWidth").toReal()).arg(text->width()).arg(text->property("lineCount").toInt()));
                continue;
            }
            // The flickable clips the table's rows to the frame.
            QQuickItem *frame = frames.value(0);
            if (!frame || !frame->isAncestorOf(text)) continue; // the table's heading
            const qreal w = text->property("contentWidth").toReal();
            const int align = text->property("horizontalAlignment").toInt() & Qt::AlignHorizontal_Mask;
            const qreal x = align == Qt::AlignRight ? text->width() - w : align == Qt::AlignHCenter ? (text->width() - w) / 2 : 0;
            const QRectF drawn = text->mapRectToItem(frame, QRectF(x, 0, w, text->height()));
            if (drawn.left() < -0.5 || drawn.right() > frame->width() + 0.5) cut.append(QStringLiteral("past the edge: ") + shown);
        }
    }
    if (tables.size() != 4) cut.append(QStringLiteral("tables shown: %1").arg(tables.size()));
    return cut;
}

// The figure lies inside the visits table and needs no more than its slot:
// nothing of it is cut.
// Where the letters of a text item are painted, in the window.
QRectF paintedText(QQuickItem *text) {
    const qreal w = text->property("contentWidth").toReal(), ht = text->property("contentHeight").toReal();
    const int h = text->property("horizontalAlignment").toInt() & Qt::AlignHorizontal_Mask;
    const int v = text->property("verticalAlignment").toInt() & Qt::AlignVertical_Mask;
    const qreal x = h == Qt::AlignRight ? text->width() - w : h == Qt::AlignHCenter ? (text->width() - w) / 2 : 0;
    const qreal y = v == Qt::AlignBottom ? text->height() - ht : v == Qt::AlignVCenter ? (text->height() - ht) / 2 : 0;
    return text->mapRectToScene(QRectF(x, y, w, ht));
}

// The first visible item of that name below `root`.
QQuickItem *shownIn(QQuickItem *root, const QString &name) {
    QList<QQuickItem *> found;
    collectItems(root, name, found);
    return found.value(0);
}

bool fitsInTable(const ViewHarness &h, const QString &name) {
    QQuickItem *text = h.find(name);
    QQuickItem *table = h.find(QStringLiteral("kbHistoryTable"));
    if (!text || !table) return false;
    const QRectF r = text->mapRectToItem(table, QRectF(0, 0, text->width(), text->height()));
    return r.left() >= -0.5 && r.right() <= table->width() + 0.5 && text->property("contentWidth").toReal() <= text->width() + 0.5;
}


QRectF sceneRect(const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// The part of the window where an open popup shows its content, inside its padding.
QRectF popupContent(QObject *popup) {
    auto *content = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
    return content ? sceneRect(content) : QRectF();
}

} // namespace

class TestLocalGameViews : public QObject {
    Q_OBJECT
private slots:
    void init() {
        ToastHost::instance()->hide();
        ExternalDisplay::resetForTests();
    }

    void setup_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("palette");
        QTest::newRow("1280x720") << QSize(1280, 720) << "blue";
        QTest::newRow("800x480 flat") << QSize(800, 480) << "dark";
    }
    void setup() {
        QFETCH(QSize, size);
        QFETCH(QString, palette);
        ViewHarness h(size, palette);
        QVERIFY(runTask(h.session()->setLastLocalSetup(
            {"name:Anna", "bot:oberliga", "name:Jörg", "mode:501", "do:1", "mo:0", "di:0", "hc:301,501,9001", "legs:3"})));
        QVERIFY(h.showQml("import QtQuick\nimport QtQuick.Controls\nimport Quillon\n"
                          "Page { background: null; LocalSetupScreen { anchors.fill: parent } }"));
        QVERIFY(h.waitFor(QStringLiteral("start-game")));
        QCOMPARE(h.text(QStringLiteral("name-0")), QStringLiteral("Anna"));
        QVERIFY(h.find(QStringLiteral("handicap-2")));
        h.shoot(QStringLiteral("setup-") + QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 0, 0));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Picking a handicap start from the drop-down keeps that drop-down (it was
    // rebuilt under itself and the app died), shows the start and plays it;
    // a seat removed right after its pick takes its row along safely.
    void handicapPick_data() { setup_data(); }
    void handicapPick() {
        QFETCH(QSize, size);
        QFETCH(QString, palette);
        ViewHarness h(size, palette);
        QVERIFY(runTask(h.session()->setCaller(false))); // the scorer it starts has the app's caller: no sound here
        QVERIFY(h.showQml("import QtQuick\nimport QtQuick.Controls\nimport Quillon\n"
                          "Page { background: null; LocalSetupScreen { anchors.fill: parent } }"));
        QVERIFY(h.tap(QStringLiteral("handicap")));
        const QPointer<QQuickItem> first = h.waitFor(QStringLiteral("handicap-0"));
        QVERIFY(first);
        QCOMPARE(first->property("displayText").toString(), QStringLiteral("501"));
        // A drop-down takes taps once its list has fully opened.
        const auto open = [&h](QQuickItem *box) {
            auto *list = box ? box->property("popup").value<QObject *>() : nullptr;
            return list && h.tap(box) && QTest::qWaitFor([list]() { return list->property("opened").toBool(); }, 10000);
        };
        QVERIFY(open(first));
        QVERIFY(h.tap(QStringLiteral("handicap-0-601")));
        QVERIFY(h.gone(QStringLiteral("handicap-0-601")));
        QVERIFY(first); // the same drop-down, not a new one
        QCOMPARE(first->property("displayText").toString(), QStringLiteral("601"));
        QVERIFY(open(h.find(QStringLiteral("handicap-1"))));
        QVERIFY(h.tap(QStringLiteral("handicap-1-401")));
        QTRY_COMPARE(h.find(QStringLiteral("handicap-1"))->property("displayText").toString(), QStringLiteral("401"));
        QVERIFY(h.gone(QStringLiteral("handicap-1-401")));
        QVERIFY(first);
        // The second seat goes, with its row, right after its pick.
        QVERIFY(h.tap(QStringLiteral("remove-1")));
        QVERIFY(h.gone(QStringLiteral("name-1")));
        QVERIFY(h.gone(QStringLiteral("handicap-1")));
        QCOMPARE(h.find(QStringLiteral("handicap-0"))->property("displayText").toString(), QStringLiteral("601"));
        QVERIFY(h.tap(QStringLiteral("start-game")));
        QVERIFY(h.waitFor(QStringLiteral("localScorerScreen")));
        QVERIFY(h.session()->lastLocalSetup().contains(QStringLiteral("hc:601")));
        QTRY_VERIFY(ExternalDisplay::current() && ExternalDisplay::current()->sides.size() == 1);
        QCOMPARE(ExternalDisplay::current()->sides[0].score, QStringLiteral("601"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    void scorer_data() {
        QTest::addColumn<int>("seats");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("input"); // "keyboard", "pad" (on-screen pad) or "darts"
        QTest::addColumn<QString>("arrangement");
        for (int n = 1; n <= 4; ++n) {
            QTest::addRow("%d seats keyboard 1280x720", n) << n << QSize(1280, 720) << "keyboard"
                                                          << (n == 2 ? "keyboard" : "keyboardPanels");
            QTest::addRow("%d seats pad 1280x720", n) << n << QSize(1280, 720) << "pad" << "touch";
            QTest::addRow("%d seats pad 900x460", n) << n << QSize(900, 460) << "pad" << "touch";
            QTest::addRow("%d seats pad 600x900", n) << n << QSize(600, 900) << "pad" << "touch";
        }
        QTest::addRow("2 seats darts 1280x720") << 2 << QSize(1280, 720) << "darts" << "touch";
        QTest::addRow("3 seats darts 600x900") << 3 << QSize(600, 900) << "darts" << "touch";
        QTest::addRow("2 seats keyboard 800x480") << 2 << QSize(800, 480) << "keyboard" << "keyboard";
        QTest::addRow("2 seats keyboard 700x480") << 2 << QSize(700, 480) << "keyboard" << "touch";
    }
    void scorer() {
        QFETCH(int, seats);
        QFETCH(QSize, size);
        QFETCH(QString, input);
        QFETCH(QString, arrangement);
        ViewHarness h(size);
        QVERIFY(runTask(h.session()->setShowPad(input == QLatin1String("pad"))));
        QVERIFY(runTask(h.session()->setInputMode(input == QLatin1String("darts") ? QStringLiteral("darts") : QStringLiteral("total"))));
        QVERIFY(runTask(h.session()->setShowCheckout(true)));
        QQuickItem *scorerPage = h.show(QStringLiteral("LocalScorerScreen.qml"), silentPage(playedGame(seats)));
        QVERIFY(scorerPage);
        auto *state = scorerPage->property("logic").value<LocalScorerScreenState *>();
        QVERIFY(state);
        QVERIFY(qobject_cast<QQuickItem *>(state->parent())); // the page owns its state
        QQuickItem *body = h.find(QStringLiteral("scorerBody"));
        QVERIFY(body);
        QCOMPARE(body->property("lay").toMap().value("arrangement").toString(), arrangement);
        if (arrangement == QLatin1String("keyboard")) QVERIFY(h.waitFor(QStringLiteral("scorer-keyboard")));
        if (arrangement == QLatin1String("keyboardPanels")) QVERIFY(h.waitFor(QStringLiteral("scorer-kbInput")));
        if (input == QLatin1String("pad") && arrangement == QLatin1String("touch")) QVERIFY(h.waitFor(QStringLiteral("scorer-pad")));
        if (input == QLatin1String("darts")) QVERIFY(h.waitFor(QStringLiteral("scorer-dartPad")));
        if (arrangement != QLatin1String("keyboard")) QVERIFY(h.waitFor(QStringLiteral("scorer-panel-") + QString::number(seats - 1)));
        h.shoot(QStringLiteral("scorer-%1-%2-%3x%4").arg(seats).arg(input).arg(size.width()).arg(size.height()));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The panels take the arrangement of the body's real size, not the one of
    // the 0 × 0 body the page starts with: (1200 − 432 − 36) / 3 ≥ 240 gives
    // three seats one row; four seats, or a portrait window, two columns.
    void panelArrangement_data() {
        QTest::addColumn<int>("seats");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("columns");
        QTest::newRow("3 seats landscape") << 3 << QSize(1200, 700) << 3;
        QTest::newRow("4 seats landscape") << 4 << QSize(1200, 700) << 2;
        QTest::newRow("3 seats portrait") << 3 << QSize(600, 900) << 2;
    }
    void panelArrangement() {
        QFETCH(int, seats);
        QFETCH(QSize, size);
        QFETCH(int, columns);
        ViewHarness h(size);
        QVERIFY(runTask(h.session()->setShowPad(true)));
        QQuickItem *scorerPage = h.show(QStringLiteral("LocalScorerScreen.qml"), silentPage(playedGame(seats)));
        QVERIFY(scorerPage);
        auto *state = scorerPage->property("logic").value<LocalScorerScreenState *>();
        QVERIFY(state);
        QVERIFY(h.waitFor(QStringLiteral("scorer-panel-") + QString::number(seats - 1)));
        QQuickItem *area = h.find(QStringLiteral("scorer-panels"));
        QVERIFY(area && area->width() > 0);
        const qreal cell = (area->width() - 10 * (columns - 1)) / columns;
        for (int i = 0; i < seats; ++i) {
            QQuickItem *panel = h.find(QStringLiteral("scorer-panel-") + QString::number(i));
            const QPointF at = panel->mapToItem(area, QPointF(0, 0));
            QCOMPARE(panel->width(), cell);
            QCOMPARE(at.x(), (i % columns) * (cell + 10));
            if (i >= columns) QVERIFY(at.y() >= panel->height()); // a later row, below the first
            else QCOMPARE(at.y(), 0.0);
        }
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Four seats on the pad: every panel gets the same rest area whatever its
    // marks, so all rests are drawn alike. The starter's mark and the panel
    // of the computer on throw take no room from the rest.
    void restsDrawnAlike_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("botThrows");
        QTest::newRow("800x480") << QSize(800, 480) << false;
        QTest::newRow("800x480 computer throws") << QSize(800, 480) << true;
        QTest::newRow("1280x720") << QSize(1280, 720) << false;
        QTest::newRow("1280x720 computer throws") << QSize(1280, 720) << true;
    }
    void restsDrawnAlike() {
        QFETCH(QSize, size);
        QFETCH(bool, botThrows);
        const ManualClock clock; // never stepped: a computer's visit stays on show
        LocalGame g(true, 2, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller"), QStringLiteral("Tim Lang"),
                              QStringLiteral("Oberliga-Oli")}, 501, {{3, "oberliga"}});
        g.recompute();
        for (int score : {60, 100, 45}) g.add(score); // the computer throws next
        if (!botThrows) g.add(81);
        ViewHarness h(size);
        QVERIFY(runTask(h.session()->setShowPad(true)));
        QQuickItem *scorerPage = h.show(QStringLiteral("LocalScorerScreen.qml"), silentPage(g));
        QVERIFY(scorerPage);
        auto *state = scorerPage->property("logic").value<LocalScorerScreenState *>();
        QVERIFY(state);
        if (botThrows) QTRY_VERIFY(state->botVisit());
        QVERIFY(h.waitFor(QStringLiteral("scorer-panel-3")));
        // What differs from seat 0's rest; the suggestion slot may still be growing.
        const auto unlike = [&h]() {
            const auto rest = [&h](int seat) {
                QQuickItem *panel = h.find(QStringLiteral("scorer-panel-") + QString::number(seat));
                return panel ? panel->findChild<QQuickItem *>(QStringLiteral("scorePanel-rest")) : nullptr;
            };
            const auto shown = [](QQuickItem *r) {
                return QStringLiteral("%1×%2 at %3 px").arg(r->width()).arg(r->height()).arg(r->property("drawSize").toReal());
            };
            QStringList out;
            for (int seat = 0; seat < 4; ++seat)
                if (!rest(seat) || rest(seat)->height() <= 0) return QStringLiteral("no rest on seat %1").arg(seat);
            for (int seat = 1; seat < 4; ++seat)
                if (shown(rest(seat)) != shown(rest(0)))
                    out.append(QStringLiteral("seat 0: %1, seat %2: %3").arg(shown(rest(0))).arg(seat).arg(shown(rest(seat))));
            return out.join(QStringLiteral("; "));
        };
        QTRY_VERIFY2(unlike().isEmpty(), qPrintable(unlike()));
        h.shoot(QStringLiteral("scorer-rests-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A bot's bust that leaves 1, or reaches 0 without a double, or goes below
    // 0: its panel counts down dart by dart and shows the rest it had once the
    // busting dart is shown.
    void botBustShowsTheRestItHad_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("leaves 1") << "1";
        QTest::newRow("0 without a double") << "0";
        QTest::newRow("below 0") << "-";
    }
    void botBustShowsTheRestItHad() {
        QFETCH(QString, kind);
        const ManualClock clock; // never stepped: the test steps the reveal
        LocalGame g(true, 1, {QStringLiteral("Kreisklasse-Kalle"), QStringLiteral("Anna")}, 3, {{0, "kreisklasse"}});
        g.recompute();
        // A seed whose first visit busts this way, found without a view.
        std::optional<quint32> found;
        for (quint32 seed = 1; seed < 2000 && !found; ++seed) {
            LocalScorerScreenState probe(LocalScorerGame{g, std::nullopt, seed, silentClips()});
            probe.start();
            probe.begin();
            const BotVisit v = *probe.botVisit();
            int sum = 0;
            for (const BotDart &d : v.darts) sum += d.value;
            const QString end = sum == 2 ? "1" : sum == 3 ? "0" : sum > 3 ? "-" : "";
            if (v.bust && end == kind) found = seed;
        }
        QVERIFY(found);
        ViewHarness h(QSize(1280, 720));
        QVERIFY(runTask(h.session()->setShowPad(true)));
        QQuickItem *scorerPage = h.show(QStringLiteral("LocalScorerScreen.qml"), silentPage(g, std::nullopt, found));
        QVERIFY(scorerPage);
        auto *state = scorerPage->property("logic").value<LocalScorerScreenState *>();
        QVERIFY(state);
        QTRY_VERIFY(state->botVisit());
        const BotVisit v = *state->botVisit();
        const auto shownRest = [&h]() {
            QQuickItem *panel = h.find(QStringLiteral("scorer-panel-0"));
            QQuickItem *rest = panel ? panel->findChild<QQuickItem *>(QStringLiteral("scorePanel-rest")) : nullptr;
            return rest ? rest->property("text").toString() : QString();
        };
        int left = 3;
        for (qsizetype i = 0; i < v.darts.size(); ++i) {
            QCOMPARE(shownRest(), QString::number(left));
            state->botTick();
            left -= v.darts[i].value;
        }
        QCOMPARE(shownRest(), QStringLiteral("3"));
        QCOMPARE(ExternalDisplay::current()->sides[0].score, QStringLiteral("3"));
        QVERIFY(state->suggestionLine().endsWith(QStringLiteral("→ Bust")));
        state->botTick(); // recorded: 3 darts, the rest unchanged
        QCOMPARE(state->game().remaining()[0], 3);
        QCOMPARE(shownRest(), QStringLiteral("3"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The keyboard board's visits table follows the game: the first visit's
    // row appears at once, a new leg shows the empty line again, and where
    // the table is narrower than its base width (800 × 560) it shrinks
    // rather than cut a figure.
    void keyboardTable_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("800x560") << QSize(800, 560);
    }
    void keyboardTable() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        QVERIFY(runTask(h.session()->setShowPad(false)));
        LocalGame g(true, 2, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller")}, 501);
        g.recompute();
        UiScript darts; // every checkout with 3 darts
        darts.answer = [](const UiScript::Asked &) { return QVariant(3); };
        QQuickItem *scorerPage = h.show(QStringLiteral("LocalScorerScreen.qml"), silentPage(g));
        QVERIFY(scorerPage);
        auto *state = scorerPage->property("logic").value<LocalScorerScreenState *>();
        QVERIFY(state);
        state->setInteraction(&darts);
        QVERIFY(h.waitFor(QStringLiteral("scorer-keyboard")));
        QVERIFY(h.waitFor(QStringLiteral("kbHistory-empty")));
        const auto enter = [&h](QString points) {
            h.type(points);
            h.key(Keys::enter);
        };
        enter(QStringLiteral("60"));
        QVERIFY(h.waitFor(QStringLiteral("kb-score-0-0")));
        QVERIFY(h.gone(QStringLiteral("kbHistory-empty")));
        QCOMPARE(h.text(QStringLiteral("kb-score-0-0")), QStringLiteral("60"));
        QCOMPARE(h.text(QStringLiteral("kb-rest-0-0")), QStringLiteral("441"));
        enter(QStringLiteral("100"));
        QVERIFY(h.waitFor(QStringLiteral("kb-rest-1-0")));
        QCOMPARE(h.text(QStringLiteral("kb-rest-1-0")), QStringLiteral("401"));
        for (const char *name : {"kb-rest-0-0", "kb-score-0-0", "kb-rest-1-0", "kb-score-1-0", "kb-darts-0"})
            QVERIFY2(fitsInTable(h, QString::fromLatin1(name)), name);
        h.shoot(QStringLiteral("scorer-keyboard-table-%1x%2").arg(size.width()).arg(size.height()));
        // Anna checks out 441 with 180, 180, 81; the second leg starts empty.
        for (const char *points : {"180", "60", "180", "60", "81"}) enter(QString::fromLatin1(points));
        QTRY_COMPARE(state->game().legNo(), 2);
        QVERIFY(h.waitFor(QStringLiteral("kbHistory-empty")));
        QVERIFY(h.gone(QStringLiteral("kbHistory-list")));
        enter(QStringLiteral("26"));
        QVERIFY(h.gone(QStringLiteral("kbHistory-empty")));
        QTRY_COMPARE(h.text(QStringLiteral("kb-score-1-0")), QStringLiteral("26")); // Jörg starts leg 2
        VERIFY_NO_QML_WARNINGS(h);
    }

    void banners() {
        ViewHarness h(QSize(1280, 720));
        const ManualClock clock; // never stepped: the banner stays
        LocalGame g = playedGame(2, 1);
        g.visits.clear();
        g.recompute();
        QQuickItem *scorerPage = h.show(QStringLiteral("LocalScorerScreen.qml"), silentPage(g));
        QVERIFY(scorerPage);
        auto *state = scorerPage->property("logic").value<LocalScorerScreenState *>();
        QVERIFY(state);
        QVERIFY(runTask(state->finishWith(1))); // not checkable: refused
        for (int score : {180, 180, 180, 180}) QVERIFY(runTask(state->submit(score)));
        QVERIFY(runTask(state->submit(141)));
        QVERIFY(h.waitFor(QStringLiteral("winBanner")));
        QCOMPARE(h.text(QStringLiteral("winBanner-subtitle")), QStringLiteral("1 : 0 Legs"));
        QCOMPARE(h.text(QStringLiteral("suggestion-text")), QStringLiteral("Spiel beendet · Sieg für Anna Berg"));
        h.shoot(QStringLiteral("scorer-won"));
        QVERIFY(h.tap(QStringLiteral("winBanner-undo")));
        QVERIFY(h.gone(QStringLiteral("winBanner")));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A Kratzer heat, on the keyboard board (two players) and on panels
    // (three and more): the mark of the player who starts the leg stands
    // beside the name, clear of its letters.
    void kratzerStarterMark_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("pad");
        QTest::newRow("2 keyboard 1280x720") << 2 << QSize(1280, 720) << false;
        QTest::newRow("2 keyboard 800x480") << 2 << QSize(800, 480) << false;
        QTest::newRow("3 keyboard 1280x720") << 3 << QSize(1280, 720) << false;
        QTest::newRow("3 pad 800x480") << 3 << QSize(800, 480) << true;
        QTest::newRow("5 pad 1280x720") << 5 << QSize(1280, 720) << true;
    }
    void kratzerStarterMark() {
        QFETCH(int, players);
        QFETCH(QSize, size);
        QFETCH(bool, pad);
        ViewHarness h(size);
        QVERIFY(runTask(h.session()->setShowPad(pad)));
        KratzerHeat heat;
        heat.id = 3;
        heat.round = 4;
        heat.startScore = 501;
        const QStringList names{QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller"), QStringLiteral("Tim Lang"),
                                QStringLiteral("Wolfgang Schmidt-Hohenberg"), QStringLiteral("Ömer Yilmaz")};
        for (int i = 0; i < players; ++i) heat.players.append({i + 1, names[i]});
        KratzerMode mode{heat, QStringLiteral("Wintercup"), [](OrderedJson) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }, {}};
        QVERIFY(h.show(QStringLiteral("LocalScorerScreen.qml"), silentPage(LocalScorerScreen::resumedKratzerGame(mode.heat), mode)));
        const bool board = players == 2 && !pad && size.width() >= 760;
        QQuickItem *side = h.waitFor(board ? QStringLiteral("kbSide-0") : QStringLiteral("scorer-panel-0"));
        QVERIFY(side);
        const QString markName = board ? QStringLiteral("kbSide-0-starter") : QStringLiteral("starterMark");
        const QString nameName = board ? QStringLiteral("kbSide-0-name-0") : QStringLiteral("scorePanel-name-0");
        QTRY_VERIFY(shownIn(side, markName) && shownIn(side, nameName));
        QQuickItem *mark = shownIn(side, markName);
        QQuickItem *name = shownIn(side, nameName);
        QTRY_VERIFY(name->property("contentWidth").toReal() > 0);
        const QRectF letters = paintedText(name);
        const QRectF drawn = mark->mapRectToScene(QRectF(0, 0, mark->width(), mark->height()));
        h.shoot(QStringLiteral("kratzer-mark-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        QVERIFY2(!drawn.intersects(letters), qPrintable(QStringLiteral("mark %1,%2 %3x%4, letters %5,%6 %7x%8")
                                                         .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                                                         .arg(letters.x()).arg(letters.y()).arg(letters.width()).arg(letters.height())));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A refused score on the touch layout: the red message leaves the pad
    // free, whose keys the next try needs.
    void refusalLeavesThePadFree_data() {
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(800, 480), QSize(1280, 720), QSize(600, 900)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    void refusalLeavesThePadFree() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        QVERIFY(runTask(h.session()->setShowPad(true)));
        QQuickItem *scorerPage = h.show(QStringLiteral("LocalScorerScreen.qml"), silentPage(playedGame(2)));
        QVERIFY(scorerPage);
        auto *state = scorerPage->property("logic").value<LocalScorerScreenState *>();
        QVERIFY(state);
        QQuickItem *pad = h.waitFor(QStringLiteral("scorer-pad"));
        QVERIFY(pad);
        QVERIFY(runTask(state->submit(179)));
        QQuickItem *toast = h.waitFor(QStringLiteral("toast"));
        QVERIFY(toast);
        QVERIFY(ToastHost::instance()->error());
        const QRectF shown = toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height()));
        QVERIFY2(!shown.intersects(pad->mapRectToScene(QRectF(0, 0, pad->width(), pad->height()))), "the message lies on the pad");
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(shown));
        h.shoot(QStringLiteral("scorer-refused-%1x%2").arg(size.width()).arg(size.height()));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // On the keyboard layout a refused visit's message keeps clear of the
    // box with the typed points: what the person types next stays in sight.
    void refusalLeavesTheTypedPointsInSight_data() {
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    void refusalLeavesTheTypedPointsInSight() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        QVERIFY(h.show(QStringLiteral("LocalScorerScreen.qml"), silentPage(playedGame(2))));
        QQuickItem *box = h.waitFor(QStringLiteral("kb-input"));
        QVERIFY(box);
        for (const Qt::Key key : {Qt::Key_1, Qt::Key_7, Qt::Key_9, Qt::Key_Return}) QTest::keyClick(h.view(), key);
        QQuickItem *toast = h.waitFor(QStringLiteral("toast"));
        QVERIFY(toast);
        QVERIFY(ToastHost::instance()->error());
        const QRectF shown = toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height()));
        QVERIFY2(!shown.intersects(box->mapRectToScene(QRectF(0, 0, box->width(), box->height()))),
                 "the message lies on the typed points");
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(shown));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The X01 setup as a person opens it, in the fullscreen window below the
    // title bar: the whole form, its start button too, shows without
    // scrolling (at 1280 × 720 the button stood half below the dialog's edge),
    // with two seats and with the add buttons or a fourth seat in their place.
    void setupShowsItsStartButton_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("seats");
        QTest::addColumn<int>("computers"); // the seats before the last one that a computer takes
        for (const QSize size : {QSize(1280, 720), QSize(800, 480)}) {
            for (const int seats : {2, 3, 4})
                QTest::addRow("%dx%d, %d seats", size.width(), size.height(), seats) << size << seats << 0;
            // A computer's tile is higher than a name field.
            QTest::addRow("%dx%d, 3 seats, a computer", size.width(), size.height()) << size << 3 << 1;
            QTest::addRow("%dx%d, 4 seats, two computers", size.width(), size.height()) << size << 4 << 2;
        }
    }
    void setupShowsItsStartButton() {
        QFETCH(QSize, size);
        QFETCH(int, seats);
        QFETCH(int, computers);
        ViewHarness h(size);
        const screens::HostWindow window;
        QVERIFY(window.ready());
        QStringList entries{"mode:501", "do:1", "mo:0", "di:0", "legs:3"};
        for (int seat = seats; seat >= 1; --seat)
            entries.prepend(seat > 1 && seat < seats && seats - seat <= computers ? QStringLiteral("bot:oberliga")
                                                                                : QStringLiteral("name:Spieler %1").arg(seat));
        QVERIFY(runTask(h.session()->setLastLocalSetup(entries)));
        QVERIFY(runTask(h.session()->setCaller(false))); // the scorer it starts has the app's caller: no sound here
        QVERIFY(h.show(QStringLiteral("LocalModeScreen.qml")));
        QVERIFY(screens::tap(h, QStringLiteral("areaCard-x01")));
        QVERIFY(h.waitFor(QStringLiteral("start-game")));
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        // The dialog takes the setup's height in a call after the setup's
        // layouts grew it (the last one may come after the dialog has faded
        // in): the button is in sight once the dialog is as high as its
        // title and setup need, or as the window lets it be (a flat window:
        // all of that).
        QObject *dialog = screens::dialogOf(h, QStringLiteral("start-game"));
        QVERIFY(dialog);
        const auto fitted = [&] {
            const auto *title = dialog->property("header").value<QQuickItem *>();
            const QQuickItem *setup = h.find(QStringLiteral("setup-content"));
            const qreal most = dialog->property("maxHeight").toReal();
            const qreal needed = title->implicitHeight() + setup->implicitHeight() + dialog->property("topPadding").toReal() +
                                 dialog->property("bottomPadding").toReal();
            const qreal wanted = dialog->property("flat").toBool() ? most : std::min(needed, most);
            return qAbs(dialog->property("height").toReal() - wanted) < 0.5;
        };
        QVERIFY(waitUntil(fitted, 5000));
        QQuickItem *form = h.find(QStringLiteral("setupLayout"));
        const QRectF shown = sceneRect(form).intersected(sceneRect(h.find(QStringLiteral("setup-content"))));
        QStringList cut;
        QCOMPARE(h.find(QStringLiteral("name-%1").arg(seats - 1))->property("text").toString(), QStringLiteral("Spieler %1").arg(seats));
        for (const QString &name : {QStringLiteral("name-%1").arg(seats - 1), QStringLiteral("double-in"), QStringLiteral("handicap"),
                                    QStringLiteral("legs"), QStringLiteral("start-game")})
            if (!shown.contains(sceneRect(h.find(name)).adjusted(0.5, 0.5, -0.5, -0.5))) cut << name;
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("cut: ") + cut.join(QStringLiteral(", "))));
        QVERIFY2(form->property("contentHeight").toReal() <= form->height() + 0.5 || form->property("flat").toBool(),
                 qPrintable(QStringLiteral("%1 of %2").arg(form->property("contentHeight").toReal()).arg(form->height())));
        QVERIFY(h.tap(QStringLiteral("start-game")));
        QVERIFY(h.waitFor(QStringLiteral("localScorerScreen")));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The computer picker as a person opens it from the X01 setup, in the
    // fullscreen window: all five choices show inside the dialog, and the
    // strongest is picked with a click. Its tile shows the whole subtitle,
    // average included; the two add buttons stand apart, each with its whole
    // label.
    void computerPicker_data() {
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(800, 480), QSize(1280, 720)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    void computerPicker() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        const screens::HostWindow window;
        QVERIFY(window.ready());
        QVERIFY(h.show(QStringLiteral("LocalModeScreen.qml")));
        QVERIFY(screens::tap(h, QStringLiteral("areaCard-x01")));
        QVERIFY(h.waitFor(QStringLiteral("start-game")));
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        QQuickItem *addPlayer = h.find(QStringLiteral("add-player-button"));
        QQuickItem *addBot = h.find(QStringLiteral("add-bot"));
        QVERIFY(addPlayer && addBot);
        QStringList wrong; // what a person sees amiss, all of it at once
        for (QQuickItem *button : {addPlayer, addBot})
            if (button->implicitWidth() > button->width() + 0.5)
                wrong << QStringLiteral("%1 needs %2 of %3").arg(button->objectName()).arg(button->implicitWidth()).arg(button->width());
        if (sceneRect(addPlayer).adjusted(-4, -4, 4, 4).intersects(sceneRect(addBot))) wrong << QStringLiteral("the add buttons touch");

        QVERIFY(h.tap(addBot));
        QQuickItem *strongest = h.waitFor(QStringLiteral("bot-bundesliga"));
        QVERIFY(strongest);
        QObject *picker = screens::dialogOf(h, QStringLiteral("bot-bundesliga"));
        QVERIFY(picker);
        QTRY_VERIFY(picker->property("opened").toBool()); // measured once it has grown to its size
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        const QRectF frame = popupContent(picker);
        QVERIFY(!frame.isEmpty());
        QVERIFY(frame.top() >= WindowControls::instance()->barHeight() && frame.bottom() <= size.height());
        for (const char *id : {"kreisklasse", "kreisliga", "bezirksliga", "oberliga", "bundesliga"}) {
            QQuickItem *option = h.find(QStringLiteral("bot-") + QLatin1String(id));
            QVERIFY(option);
            if (!frame.contains(sceneRect(option))) wrong << QStringLiteral("%1 drawn outside the dialog").arg(QLatin1String(id));
        }
        QVERIFY(h.tap(strongest));
        QQuickItem *tile = h.waitFor(QStringLiteral("bot-seat-2"));
        QVERIFY(tile);
        QQuickItem *subtitle = screens::findIn(tile, QStringLiteral("botTile-subtitle"));
        QVERIFY(subtitle);
        QCOMPARE(subtitle->property("text").toString(), QStringLiteral("Computer · Bundesliga · Ø 70–75"));
        if (subtitle->property("truncated").toBool()) wrong << QStringLiteral("the subtitle is cut short");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        VERIFY_NO_QML_WARNINGS(h);
    }

    void kratzerBanner() {
        ViewHarness h(QSize(1280, 720));
        KratzerHeat heat;
        heat.id = 3;
        heat.round = 4;
        heat.board = 2;
        heat.startScore = 60;
        heat.players = {{1, QStringLiteral("Anna")}, {2, QStringLiteral("Jörg")}, {3, QStringLiteral("Tim")}};
        KratzerMode mode{heat, QStringLiteral("Wintercup"), [](OrderedJson) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }, {}};
        UiScript darts; // every checkout with 2 darts
        darts.answer = [](const UiScript::Asked &) { return QVariant(2); };
        QQuickItem *scorerPage = h.show(QStringLiteral("LocalScorerScreen.qml"), silentPage(LocalScorerScreen::resumedKratzerGame(mode.heat), mode));
        QVERIFY(scorerPage);
        auto *state = scorerPage->property("logic").value<LocalScorerScreenState *>();
        QVERIFY(state);
        state->setInteraction(&darts);
        QCOMPARE(h.text(QStringLiteral("scorer-title")), QStringLiteral("Wintercup · Kratzer · Runde 4 · Board 2"));
        QVERIFY(!h.find(QStringLiteral("scorer-swap"))->isVisible());
        QVERIFY(runTask(state->submit(20)));
        QVERIFY(runTask(state->submit(20)));
        QVERIFY(runTask(state->submit(40)));
        QVERIFY(runTask(state->submit(40)));
        QVERIFY(h.waitFor(QStringLiteral("kratzerBanner")));
        QCOMPARE(h.text(QStringLiteral("kratzerBanner-headline")), QStringLiteral("Anna checkt"));
        h.shoot(QStringLiteral("scorer-kratzer"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    void summary_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("layout");
        QTest::newRow("wide") << QSize(1280, 720) << "wide";
        QTest::newRow("medium") << QSize(700, 900) << "medium";
        QTest::newRow("list") << QSize(640, 560) << "list";
        QTest::newRow("flat") << QSize(800, 480) << "flat";
        QTest::newRow("flat narrow") << QSize(640, 400) << "flat";
    }
    void summary() {
        QFETCH(QSize, size);
        QFETCH(QString, layout);
        ViewHarness h(size);
        QQuickItem *page = h.show(LocalSummaryScreen::page(), LocalSummaryScreen::pageProperties({finishedGame(), true, std::nullopt}));
        QVERIFY(page);
        auto *state = page->property("logic").value<LocalSummaryScreenState *>();
        QVERIFY(state);
        QVERIFY(state->game().winner() == 0);
        QCOMPARE(state->gameLine(), QStringLiteral("2 : 1 Legs · 501 Double Out · Breaks 1 : 1"));
        // The page shows the game's summary on the scoreboard, without an owner.
        const auto board = ExternalDisplay::current();
        QVERIFY(board && board->summary);
        QCOMPARE(board->summary->headline, QStringLiteral("Sieg für Anna Berg"));
        QCOMPARE(ExternalDisplay::owner(), nullptr);
        QCOMPARE(page->property("layout").toString(), layout);
        QVERIFY(h.waitFor(QStringLiteral("summary-done")));
        QCOMPARE(h.text(QStringLiteral("summary-undo")),
                 layout == QLatin1String("flat") ? QStringLiteral("Wurf zurück") : QStringLiteral("Letzten Wurf zurück"));
        h.shoot(QStringLiteral("summary-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A summary too large for the window is scaled down as a whole: every
    // text in it, the tables' headings too, is drawn sharp at that scale
    // (the headings lost their horizontal strokes on OpenGL).
    void scaledSummaryDrawsEveryTextSharp_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("layout");
        QTest::newRow("four seats 1280x720") << QSize(1280, 720) << "wide";
        QTest::newRow("four seats 700x900") << QSize(700, 900) << "medium";
    }
    void scaledSummaryDrawsEveryTextSharp() {
        QFETCH(QSize, size);
        QFETCH(QString, layout);
        ViewHarness h(size);
        QQuickItem *page = h.show(LocalSummaryScreen::page(), LocalSummaryScreen::pageProperties({longFourSeatGame(), true, std::nullopt}));
        QVERIFY(page);
        QCOMPARE(page->property("layout").toString(), layout);
        QTRY_VERIFY(h.find(QStringLiteral("summaryTable-legs")));
        QQuickItem *body = h.find(QStringLiteral("summaryTable-legs"))->parentItem()->parentItem();
        QTRY_VERIFY2(body->scale() < 0.95, qPrintable(QString::number(body->scale())));
        QStringList headings;
        for (const char *section : {"averages", "bands", "highlights", "legs"})
            headings << screens::findIn(h.find(QStringLiteral("summaryTable-") + QLatin1String(section)), "sectionTitle-label")->property("text").toString();
        QCOMPARE(headings, (QStringList{"AVERAGES", "AUFNAHMEN", "HIGHLIGHTS", "LEGS"}));
        QCOMPARE(glyphImagesScaled(h.root()), QStringList());
        h.shoot(QStringLiteral("summary-scaled-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Three-digit averages and a row full of highlights are read whole at every
    // size; the tables never overlap and stay inside the window, side by side
    // where the room allows.
    void summaryTablesShowEveryValue_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("800x480") << QSize(800, 480) << false;
        QTest::newRow("640x400") << QSize(640, 400) << false;
        QTest::newRow("1280x720") << QSize(1280, 720) << true;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << true;
        QTest::newRow("1280x480") << QSize(1280, 480) << true;
        QTest::newRow("700x900") << QSize(700, 900) << false;
    }
    void summaryTablesShowEveryValue() {
        QFETCH(QSize, size);
        QFETCH(bool, sideBySide);
        ViewHarness h(size);
        QVERIFY(h.show(LocalSummaryScreen::page(), LocalSummaryScreen::pageProperties({highGame(), true, std::nullopt})));
        QTRY_VERIFY(h.find(QStringLiteral("summaryTable-averages")));
        QTRY_VERIFY2(cutSummaryTexts(h).isEmpty(), qPrintable(cutSummaryTexts(h).join(QStringLiteral(", "))));

        QList<QRectF> frames;
        for (const char *section : {"averages", "bands", "highlights", "legs"}) {
            QQuickItem *table = h.find(QStringLiteral("summaryTable-") + QLatin1String(section));
            frames.append(table->mapRectToScene(QRectF(0, 0, table->width(), table->height())));
            QVERIFY2(frames.last().left() >= 0 && frames.last().right() <= size.width(), qPrintable(QStringLiteral("%1 %2..%3").arg(QLatin1String(section)).arg(frames.last().left()).arg(frames.last().right())));
        }
        for (int a = 0; a < frames.size(); ++a)
            for (int b = a + 1; b < frames.size(); ++b) QVERIFY(!frames[a].intersects(frames[b]));
        // The first table shares its row with another one, or has it to itself.
        const bool shared = std::any_of(frames.begin() + 1, frames.end(), [&](const QRectF &f) { return std::abs(f.top() - frames[0].top()) < 1; });
        QCOMPARE(shared, sideBySide);
        h.shoot(QStringLiteral("summary-high-") + QString::fromLatin1(QTest::currentDataTag()));
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestLocalGameViews)
#include "tst_local_game_views.moc"
