// Every page and dialog of the training games and the local-mode page loads
// in the real app shell without a QML warning, in all three palettes, with
// the keyboard and with the on-screen pad, in a wide, a flat and a portrait
// window. With QUILLON_SHOTS set to a folder, each one is saved as a picture.

#include "screens_support.h"

#include "core/tasks.h"
#include "screens/halfit_screen/halfit_screen_state.h"
#include "screens/halfit_screen/halfit_summary_state.h"
#include "screens/halfit_screen/local_mode_screen_state.h"
#include "screens/training_screen/bobs27_screen_state.h"
#include "screens/training_screen/bobs27_summary_state.h"
#include "screens/training_screen/finish121_screen_state.h"
#include "screens/training_screen/finish121_summary_state.h"
#include "ui/dialogs.h"
#include "ui/layout_rules.h"
#include "ui/navigator.h"
#include "ui/theme.h"
#include "ui/toast_host.h"
#include "ui/window_controls.h"

#include <QTest>
#include <functional>

namespace {

// Reads the page's `logic` property as a QObject and casts it to the wanted state class. It yields
// null for a null page and also when `logic` holds another class. The play steps below use the
// pointer unchecked, so T has to match the QML file named in the same case.
template <typename T> T *stateOf(QQuickItem *page) {
    return page ? qobject_cast<T *>(page->property("logic").value<QObject *>()) : nullptr;
}

// Builds the game behind the Half-It summary page. The points stand in throwing order, so with
// three names the list reads in threes: 45, 30, 0 is the first round, 16, 0, 32 the second. The 27
// values make nine turns per player. A value added or dropped shifts the points after it to
// another player.
HalfItGame finishedHalfIt() {
    HalfItGame game({"Anna Berg", "Jörg Müller", "Tim"});
    // Each of the three has at least one turn of 0 among the scoring ones, so the summary gets
    // missed rounds for every seat.
    const QList<int> turns{45, 30, 0, 16, 0, 32, 40, 0, 2, 17, 34, 0, 0, 54, 18, 60, 0, 9, 19, 57, 0, 0, 40, 20, 50, 25, 0};
    for (int p : turns) game.add(p);
    return game;
}

// Builds the game for both 121 summaries. The points of the first six visits add up to 121, then
// 60 + 62 = 122, then 100 + 3 + 20 = 123, so each finish is one higher than the last. Nine
// scoreless visits follow. Changing one value breaks the sum of its finish.
Finish121Game finished121() {
    QList<FinishVisit> visits{{121, 3}, {60, 3}, {62, 2}, {100, 3}, {3, 3}, {20, 1}};
    for (int i = 0; i < 9; ++i) visits.append({0, 3});
    return Finish121Game(121, 3, visits);
}

// A page with its state; `play` brings the game into a state worth a look.
struct PageCase {
    // Goes into the picture's file name through tag(), so two cases with one name would write to
    // the same picture.
    const char *name;
    const char *file;
    // The item that proves the page stands. It is awaited after `play` has run, so it must exist
    // in the state that `play` leaves behind, not only on a fresh page.
    const char *probe;
    // Builds the page's start properties when the row runs, not when the table is built. Null
    // means the page is shown with an empty map.
    std::function<QVariantMap(QObject *owner)> properties;
    // Runs once the page is loaded and before the probe is awaited. Null leaves the page as it
    // starts.
    std::function<void(QQuickItem *page)> play;
};

// The test rows carry an index into this list, not a name, so the data function and the test must
// see the same order. The list is built on the first call and kept, which lets pages() hold a
// reference to its entry.
const QList<PageCase> &pageCases() {
    static const QList<PageCase> cases{
        {"local-mode", "LocalModeScreen.qml", "areaCard-bobs27", nullptr, nullptr},
        {"halfit-start", "HalfItScreen.qml", "halfIt-row-1", [](QObject *) { return QVariantMap{{"players", QStringList{"Anna Berg", "Jörg Müller"}}}; }, nullptr},
        {"halfit-round5", "HalfItScreen.qml", "halfIt-row-3",
         [](QObject *) { return QVariantMap{{"players", QStringList{"Anna Berg", "Jörg Müller", "Tim", "Lea"}}}; },
         [](QQuickItem *page) {
             // Seventeen turns for four players: 4 x 4 complete four rounds, and the 18 is the
             // first player's turn in round five. The second player is then to throw.
             auto *s = stateOf<HalfItScreenState>(page);
             for (int p : {15, 0, 30, 45, 16, 32, 0, 48, 40, 0, 2, 20, 17, 0, 34, 51, 18}) s->submit(p);
             // Two taps leave 36 typed but not submitted, so the page is also seen with an open
             // entry.
             s->tap(QStringLiteral("3"));
             s->tap(QStringLiteral("6"));
         }},
        {"halfit-summary", "HalfItSummaryScreen.qml", "halfIt-headline",
         [](QObject *) { return HalfItSummaryState::pageProperties(finishedHalfIt()); }, nullptr},
        {"finish121-start", "Finish121Screen.qml", "finish121-main", nullptr, nullptr},
        {"finish121-running", "Finish121Screen.qml", "finish121-main", nullptr,
         [](QQuickItem *page) {
             // One finish, then three submits with nothing typed, then a typed 60. The page is
             // thereby seen after a success, after empty visits and in the middle of an attempt.
             auto *s = stateOf<Finish121ScreenState>(page);
             s->checkout(3);
             for (int i = 0; i < 3; ++i) s->submitInput();
             s->tap(QStringLiteral("6"));
             s->tap(QStringLiteral("0"));
             s->submitInput();
         }},
        {"finish121-summary", "Finish121Summary.qml", "summary-headline",
         [](QObject *) { return Finish121SummaryState::pageProperties({finished121(), 130, false}); }, nullptr},
        {"finish121-record", "Finish121Summary.qml", "summary-headline",
         [](QObject *) { return Finish121SummaryState::pageProperties({finished121(), std::nullopt, true}); }, nullptr},
        {"bobs27-start", "Bobs27Screen.qml", "bobs27-target", nullptr, nullptr},
        {"bobs27-running", "Bobs27Screen.qml", "bobs27-target", nullptr,
         [](QQuickItem *page) {
             auto *s = stateOf<Bobs27ScreenState>(page);
             // Eight rounds with 0 to 3 hits each. The game has to be still running afterwards,
             // because the probe of this case is the target to throw at.
             for (int h : {1, 0, 2, 0, 0, 3, 1, 0}) s->submit(h);
         }},
        {"bobs27-summary", "Bobs27Summary.qml", "summary-headline",
         [](QObject *) { return Bobs27SummaryState::pageProperties({Bobs27Game({1, 0, 2, 0, 0, 0}), 310, false}); }, nullptr},
        {"bobs27-record", "Bobs27Summary.qml", "summary-headline",
         [](QObject *) { return Bobs27SummaryState::pageProperties({Bobs27Game(QList<int>(21, 2)), std::nullopt, true}); }, nullptr},
    };
    return cases;
}

// One setup dialog as dialogs() opens it, straight through showSetup() and not through its card on
// the page.
struct DialogCase {
    const char *name;
    // A control of the setup's own content. Finding it shows that the content loaded, not just the
    // dialog's frame.
    const char *probe;
    // Read as UTF-8, unlike the other strings here, because two of the titles contain a long dash.
    const char *title;
    const char *content;
    // Start properties for the content. The two trainings share one QML file and differ only in
    // the title and the rules given here.
    QVariantMap properties;
    bool twoColumns;
};

// Addressed by index like pageCases(). The list is first built inside the data function, when the
// application object already exists, and the rule texts are fetched from the page's own state
// class, so the dialogs show the same rules as in the app.
const QList<DialogCase> &dialogCases() {
    static const QList<DialogCase> cases{
        {"setup-x01", "start-game", "X01", "LocalSetupScreen.qml", {}, true},
        {"setup-halfit", "add-player-button", "Half-It / Split Score", "HalfItSetupScreen.qml", {}, true},
        {"setup-121", "training-start", "121 – Finish-Training", "TrainingSetup.qml", {{"rules", LocalModeScreenState::finish121Rules()}}, false},
        {"setup-bobs27", "training-start", "Bob's 27 – Doppel-Training", "TrainingSetup.qml", {{"rules", LocalModeScreenState::bobs27Rules()}}, false},
    };
    return cases;
}


// The item's own rectangle in scene coordinates. Items with different parents can be compared this
// way, and scaling or scrolling of their parents is already counted in.
QRectF sceneRect(const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// The row of a seat in an open setup: its name field's row, or its bot tile.
QQuickItem *seatRow(ViewHarness &h, int seat) {
    // The bot tile is asked for first, and an item that exists but is hidden does not count as a
    // seat. A null result therefore means that the seat is not shown, which
    // keptSeatsAreWholeRows() uses to check that there are no surplus rows.
    if (QQuickItem *bot = h.find(QStringLiteral("bot-seat-%1").arg(seat)); bot && bot->isVisible()) return bot;
    QQuickItem *field = h.find(QStringLiteral("name-%1").arg(seat));
    return field && field->isVisible() ? field->parentItem() : nullptr;
}

// Opens a local setup from its card on the local-mode page, as a person does.
bool openSetup(ViewHarness &h, const QString &card, const QString &probe) {
    // The order matters: the tap starts the opening, the probe shows that the content is there,
    // and the wait for polish lets the layouts place it. Callers measure rows right after this,
    // and without the last step they could read sizes from before the layout. The first step that
    // fails ends the chain with false.
    return screens::tap(h, QStringLiteral("areaCard-") + card) && h.waitFor(probe) && QQuickTest::qWaitForPolish(h.view());
}

// The tap only starts the closing, so this waits up to ten seconds until no dialog is counted as
// open. Opening the next setup earlier could let a lookup find items of the one that is going
// away.
bool closeSetup(ViewHarness &h) {
    return screens::tap(h, QStringLiteral("setup-close")) && QTest::qWaitFor([] { return openDialogCount() == 0; }, 10000);
}

} // namespace

// The tests here build their own ViewHarness with its window size, so a page, its session and its
// warnings belong to a single run. What outlives a harness is shared by the process: the toast
// host, which init() hides, and the count of open dialogs, which the tests bring back to 0 before
// they end.
class TestTrainingViews : public QObject {
    Q_OBJECT

    static void matrix(const char *what, int count, bool withPad) {
        // The values streamed into a row below must keep this order of columns. QFETCH goes by the
        // column's name, so dialogs() may leave `pad` unread.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("pad");
        for (int i = 0; i < count; ++i) {
            // With the pad, every palette is tried at the wide size already.
            const auto wide = ViewHarness::looks({QSize(1280, 720)});
            // With the pad rows to come, a single keyboard row is enough, so only the first look
            // is kept. When pictures are taken the full list stays, because a picture is wanted of
            // each look.
            for (const auto &[palette, size] : withPad && !ViewHarness::takingPictures() ? wide.mid(0, 1) : wide)
                QTest::addRow("%s %d %s 1280x720", what, i, qPrintable(palette)) << i << palette << size << false;
            // Without the pad rows a case ends here, so the dialogs get only the wide size from
            // this table. dialogs() adds the flat window itself.
            if (!withPad) continue;
            for (const auto &[palette, size] : ViewHarness::looks({QSize(1280, 720), QSize(800, 480), QSize(480, 800)}))
                QTest::addRow("%s %d %s %dx%d pad", what, i, qPrintable(palette), size.width(), size.height())
                    << i << palette << size << true;
        }
    }
    // Builds a picture name such as "halfit-start-<palette>-800x480-pad". The view and the palette
    // go in with one call of arg(), so a percent sign in one of them is not taken for a later
    // placeholder.
    static QString tag(const char *view, const QString &palette, QSize size, bool pad) {
        return QStringLiteral("%1-%2-%3x%4%5")
            .arg(QLatin1String(view), palette)
            .arg(size.width())
            .arg(size.height())
            .arg(pad ? QStringLiteral("-pad") : QString());
    }

private slots:
    // The toast host is one object for the whole process. A toast left by the test before would
    // otherwise show in the next pictures and break the check in halfItNamesShowWhole().
    void init() { ToastHost::instance()->hide(); }

    void pages_data() { matrix("page", int(pageCases().size()), true); }
    void pages() {
        QFETCH(int, which);
        QFETCH(QString, palette);
        QFETCH(QSize, size);
        QFETCH(bool, pad);
        const PageCase &c = pageCases()[which];
        ViewHarness h(size, palette);
        // The setting is made and awaited before the page is shown, so the page is already built
        // with the pad.
        if (pad) QVERIFY(runTask(h.session()->setShowPad(true)));
        QObject owner;
        QQuickItem *page = h.show(QString::fromLatin1(c.file), c.properties ? c.properties(&owner) : QVariantMap());
        QVERIFY2(page, c.file);
        // Play comes before the probe and the picture, so both see the game in its later state.
        if (c.play) c.play(page);
        QVERIFY2(h.waitFor(QString::fromLatin1(c.probe)), c.probe);
        screens::shoot(h, tag(c.name, palette, size, pad));
        // Checked last, so warnings from loading, from the play steps and from drawing the picture
        // all count.
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A Half-It game in the fullscreen window: every player's name shows whole
    // where the row has room, and each round's target fits its tile.
    void halfItNamesShowWhole_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("players");
        for (const QSize size : {QSize(800, 480), QSize(1280, 720)}) {
            const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            QTest::addRow("two %s", qPrintable(tag)) << size << QStringList{"Spieler 1", "Spieler 2"};
            // Four seats leave less height and width to a name than two, and the longest name is
            // among them.
            QTest::addRow("four %s", qPrintable(tag)) << size << QStringList{"Spieler 1", "Jörg Müller", "Spieler 3", "Lea"};
        }
    }
    void halfItNamesShowWhole() {
        QFETCH(QSize, size);
        QFETCH(QStringList, players);
        ViewHarness h(size);
        const screens::HostWindow window;
        QVERIFY(window.ready());
        QQuickItem *page = h.show(QStringLiteral("HalfItScreen.qml"), {{"players", players}});
        QVERIFY(page);
        // Round 3, whose tiles read "Doppel" and "17".
        auto *s = stateOf<HalfItScreenState>(page);
        // Points for everybody, one round after the other: the inner loop gives each seat its
        // turn. With two players the submits are 15, 15, 16, 16, which completes two rounds.
        for (const int points : {15, 16})
            for (int i = 0; i < players.size(); ++i) s->submit(points);
        // init() has hidden toasts of earlier tests, so one that shows now was raised while this
        // page was played.
        QVERIFY(!ToastHost::instance()->shown());
        // Seats count from 0, so this is the last row. Once it is there and polished, the widths
        // read below are those of the finished layout.
        QVERIFY(h.waitFor(QStringLiteral("halfIt-row-%1").arg(players.size() - 1)));
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        // Collects the texts that are cut instead of stopping at the first, so the failure names
        // them together and the picture is saved before the test fails.
        QStringList cut;
        for (int i = 0; i < players.size(); ++i) {
            QQuickItem *name = h.find(QStringLiteral("halfIt-name-%1").arg(i));
            QVERIFY(name);
            // The text itself has to be the full name. A page that shortened the string would pass
            // the check for `truncated`, because the shorter string fits.
            QCOMPARE(name->property("text").toString(), players[i]);
            if (name->property("truncated").toBool()) cut << players[i];
        }
        for (int i = 0; i < 3; ++i) {
            QQuickItem *label = h.find(QStringLiteral("halfIt-round-label-%1").arg(i));
            QVERIFY(label);
            // contentWidth is the width of the laid-out text, which may run past the item's own
            // width. Half a pixel is allowed for rounding: a label 60 wide passes with 60.5 and
            // fails with 60.6.
            if (label->property("contentWidth").toReal() > label->width() + 0.5) cut << label->property("text").toString();
        }
        // The number of players takes the palette's place in the name, as in
        // "halfit-names-4-800x480", which keeps the pictures for two and four players apart.
        screens::shoot(h, tag("halfit-names", QString::number(players.size()), size, false));
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("cut short: ") + cut.join(QStringLiteral(", "))));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A total of three digits stands inside its row, clear of the row's
    // rounded rim, as a person reads it at the end of the row.
    void halfItTotalsInsideTheirRows_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("800x480") << QSize(800, 480);
        QTest::newRow("1280x720") << QSize(1280, 720);
    }
    void halfItTotalsInsideTheirRows() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        QQuickItem *page = h.show(QStringLiteral("HalfItScreen.qml"), {{"players", QStringList{"Anna Berg", "Jörg Müller"}}});
        QVERIFY(page);
        auto *s = stateOf<HalfItScreenState>(page);
        // Both players get the same points in four rounds without a miss: 45 + 48 + 40 + 51 = 184.
        // Neither total is halved on the way, so both rows show the same three digits.
        for (const int points : {45, 48, 40, 51})
            for (int i = 0; i < 2; ++i) s->submit(points);
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        for (int i = 0; i < 2; ++i) {
            QQuickItem *row = h.find(QStringLiteral("halfIt-row-%1").arg(i));
            QQuickItem *total = h.find(QStringLiteral("halfIt-total-%1").arg(i));
            QVERIFY(row && total);
            // Polled, because the shown total may follow the last submit with a delay. The
            // measuring below needs the final digits.
            QTRY_COMPARE(total->property("text").toString(), QStringLiteral("184"));
            const qreal left = total->property("leftPadding").toReal(), right = total->property("rightPadding").toReal();
            const qreal ink = total->property("contentWidth").toReal();
            // The right edge of the digits in the row, for text centred between its paddings. With
            // x = 200, a width of 100, paddings of 10 and digits 50 wide it is 200 + 10 + (100 -
            // 20 - 50) / 2 + 50 = 275. The item's own edge at 300 would say nothing about where
            // the digits end.
            const qreal end = total->mapToItem(row, QPointF(0, 0)).x() + left + (total->width() - left - right - ink) / 2 + ink;
            const qreal rim = row->property("border").value<QObject *>()->property("width").toReal();
            // Four pixels must stay free inside the border. In a row 300 wide with a border of 1
            // the digits may end at 295 at the latest.
            QVERIFY2(end <= row->width() - rim - 4, qPrintable(QStringLiteral("the total ends at %1 of %2").arg(end).arg(row->width())));
        }
        screens::shoot(h, QStringLiteral("halfit-totals-%1x%2").arg(size.width()).arg(size.height()));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The big rest of the 121 training is drawn the way the X01 panels draw
    // theirs (a fixed score from kept glyph images, which has no sub-pixel
    // colour fringes), in the tall main card and in the low one, and fills its
    // place as theirs does.
    void finish121RestLikeX01_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("pad");
        QTest::newRow("1280x720 keyboard") << QSize(1280, 720) << false;
        QTest::newRow("800x480 pad") << QSize(800, 480) << true;
        QTest::newRow("800x420 keyboard, a low card") << QSize(800, 420) << false;
    }
    void finish121RestLikeX01() {
        QFETCH(QSize, size);
        QFETCH(bool, pad);
        ViewHarness h(size);
        if (pad) QVERIFY(runTask(h.session()->setShowPad(true)));
        QVERIFY(h.show(QStringLiteral("Finish121Screen.qml")));
        QQuickItem *rest = h.waitFor(QStringLiteral("finish121-rest"));
        QVERIFY(rest);
        // Asks for the class by its name in the meta-object, so the test needs no header of that
        // class. On a mismatch the message shows the class that was found.
        QVERIFY2(rest->inherits("FixedScoreItem"), rest->metaObject()->className());
        QCOMPARE(rest->property("text").toString(), QStringLiteral("121"));
        QCOMPARE(rest->property("digits").toInt(), 3);
        // At least half of the item's height has to be used for drawing: with a height of 200 the
        // draw size must be 100 or more.
        QVERIFY(rest->property("drawSize").toReal() >= 0.5 * rest->height());
        screens::shoot(h, QStringLiteral("finish121-rest-%1x%2").arg(size.width()).arg(size.height()));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The setup dialog as a person opens it from its card: below the window's
    // title bar, never taller than the room it has, and in a tall window only
    // as high as its setup, whose start button then shows without scrolling.
    void setupDialogFitsTheWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("fullscreen"); // the in-app title bar shows
        QTest::newRow("x01 800x480") << QSize(800, 480) << "x01" << true;
        QTest::newRow("halfit 900x450") << QSize(900, 450) << "halfit" << true;
        QTest::newRow("121 800x480") << QSize(800, 480) << "finish121" << true;
        QTest::newRow("x01 1280x1000") << QSize(1280, 1000) << "x01" << false;
    }
    void setupDialogFitsTheWindow() {
        QFETCH(QSize, size);
        QFETCH(QString, card);
        QFETCH(bool, fullscreen);
        ViewHarness h(size);
        // The host window is made and ready before the bar's height is read and before the page is
        // shown, because the positions below are measured against that height.
        const screens::HostWindow window(fullscreen);
        QVERIFY(window.ready(fullscreen));
        const qreal bar = WindowControls::instance()->barHeight();

        QVERIFY(h.show(QStringLiteral("LocalModeScreen.qml")));
        QVERIFY(screens::tap(h, QStringLiteral("areaCard-") + card));
        QQuickItem *title = h.waitFor(QStringLiteral("setup-title"));
        QQuickItem *close = h.waitFor(QStringLiteral("setup-close"));
        QVERIFY(title && close);
        QVERIFY2(title->mapToScene(QPointF(0, 0)).y() >= bar, "the title lies under the title bar");
        QVERIFY2(close->mapToScene(QPointF(0, 0)).y() >= bar, "the close button lies under the title bar");
        // Goes from the popup's content item to its parent, the item that carries the whole popup.
        // Its rectangle includes the padding and the background, which the content item alone
        // would leave out.
        auto *dialog = qobject_cast<QQuickItem *>(screens::dialogOf(h, QStringLiteral("setup-title"))->property("contentItem").value<QQuickItem *>()->parentItem());
        QVERIFY(dialog);
        const QRectF frame = dialog->mapRectToScene(QRectF(0, 0, dialog->width(), dialog->height()));
        QVERIFY(frame.top() >= bar);
        QVERIFY(frame.bottom() <= size.height());
        // The limits in this block hold only where setupFlat() says no. A flat window may use more
        // of its height and may scroll.
        if (!setupFlat(QSizeF(size))) {
            // In the window of 1000 pixels the dialog may be 900 high, with half a pixel for
            // rounding.
            QVERIFY(frame.height() <= 0.9 * size.height() + 0.5);
            QQuickItem *layout = h.find(QStringLiteral("setupLayout"));
            QVERIFY(layout);
            // Content no higher than the view that shows it means that there is nothing to scroll.
            QVERIFY2(layout->property("contentHeight").toReal() <= layout->height() + 0.5, "the setup scrolls while the window has room");
        }
        // The last start button of the setup lies inside the dialog.
        QQuickItem *start = h.find(card.startsWith(QLatin1String("finish")) ? QStringLiteral("training-start") : QStringLiteral("start-game"));
        QVERIFY(start && start->isVisible());
        // The whole button has to lie in the frame, not only its corner. The frame was measured
        // above, so the dialog must not change its size in between.
        QVERIFY(frame.contains(start->mapRectToScene(QRectF(0, 0, start->width(), start->height()))));
        QVERIFY(screens::tap(h, QStringLiteral("setup-close")));
        QTRY_COMPARE(openDialogCount(), 0);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A setup that starts from the seats kept from an earlier game shows each
    // of them as a whole row, one below the other and as wide as the rows of
    // a first start, and a click into a seat's name field edits that seat.
    // (The kept seats replaced the first rows after their layout had placed
    // them, and the resize to the window's width lost the new rows' places.)
    void keptSeatsAreWholeRows_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("kept"); // "bot:<level>" for a computer seat
        QTest::addColumn<QSize>("size");
        const QList<QStringList> seatings{{"Anna"},
                                          {"Spieler 1", "Spieler 2"},
                                          {"Anna", "bot:bundesliga", "Jörg"},
                                          {"Anna", "Jörg", "Tim", "Lea"}};
        for (const QSize size : {QSize(1280, 720), QSize(800, 480)})
            for (const QStringList &kept : seatings) {
                const QString tag = QStringLiteral("%1 seats %2x%3").arg(kept.size()).arg(size.width()).arg(size.height());
                QTest::addRow("x01 %s", qPrintable(tag)) << "x01" << kept << size;
                QStringList persons = kept;
                // Removes the computer seats from a copy for the Half-It row. The tag was made
                // before that, so "3 seats" in a Half-It row stands for the kept list of three, of
                // which two names remain.
                persons.removeIf([](const QString &k) { return k.startsWith(QLatin1String("bot:")); });
                QTest::addRow("halfit %s", qPrintable(tag)) << "halfit" << persons << size;
            }
        // Puts the computer in seat 0, where the first row has no name field.
        QTest::addRow("x01 computer first 1280x720") << "x01" << QStringList{"bot:kreisklasse", "Anna"} << QSize(1280, 720);
    }
    void keptSeatsAreWholeRows() {
        QFETCH(QString, card);
        QFETCH(QStringList, kept);
        QFETCH(QSize, size);
        ViewHarness h(size);
        QVERIFY(h.show(QStringLiteral("LocalModeScreen.qml")));
        // A first start, with nothing kept: the width of its rows.
        QVERIFY(openSetup(h, card, QStringLiteral("name-1")));
        // The reference that the kept rows are compared with later. It has to be read before the
        // setup is closed, as the row goes away with it.
        const qreal rowWidth = seatRow(h, 0)->width();
        // Guards the reference itself. If the first start had collapsed rows, kept rows that
        // collapsed in the same way would compare as equal.
        QVERIFY(rowWidth > 200);
        QVERIFY(closeSetup(h));

        QStringList entries;
        // Writes the seats in the form in which the session keeps them: "Anna" becomes
        // "name:Anna", while "bot:bundesliga" already has its prefix.
        for (const QString &k : kept) entries.append(k.startsWith(QLatin1String("bot:")) ? k : QStringLiteral("name:") + k);
        // The options of the X01 game follow the seats. The Half-It rows are run with seats alone.
        if (card == QLatin1String("x01")) entries << "mode:501" << "do:1" << "mo:0" << "di:0" << "legs:3";
        QVERIFY(runTask(h.session()->setLastLocalSetup(entries)));
        QVERIFY(openSetup(h, card, QStringLiteral("start-game")));
        // Polls for the last kept seat and then makes sure that no row follows it, so neither a
        // missing seat nor a leftover row of the first start gets through.
        QTRY_VERIFY(seatRow(h, int(kept.size()) - 1));
        QVERIFY(!seatRow(h, int(kept.size())));
        // Lies above the scene's top edge, so the first row passes. From then on it holds the
        // lower edge of the row just checked.
        qreal bottom = -1;
        for (int seat = 0; seat < kept.size(); ++seat) {
            QQuickItem *row = seatRow(h, seat);
            QVERIFY(row);
            const QRectF r = sceneRect(row);
            QVERIFY2(r.top() >= bottom, qPrintable(QStringLiteral("row %1 at %2 over the row above, which ends at %3").arg(seat).arg(r.top()).arg(bottom)));
            QCOMPARE(row->width(), rowWidth);
            bottom = r.bottom();
        }
        // A loop of its own after the measuring, because revealing a field may scroll the setup
        // and the rows' places would then change between two comparisons.
        for (int seat = 0; seat < kept.size(); ++seat) {
            if (kept[seat].startsWith(QLatin1String("bot:"))) continue;
            const QString name = QStringLiteral("name-%1").arg(seat);
            screens::reveal(h, name);
            QVERIFY(h.tap(name));
            QTRY_VERIFY(h.find(name)->hasActiveFocus());
            // The click sets the cursor somewhere in the name. End moves it behind the last
            // letter, so that "Anna" becomes "Annax" and the result does not depend on where the
            // click fell.
            h.key(Keys::end);
            h.type(QStringLiteral("x"));
            QCOMPARE(h.text(name), kept[seat] + QStringLiteral("x"));
        }
        QVERIFY(closeSetup(h));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The trainings' setups after an earlier game (a kept setup): each rule a
    // whole line below the one before, and "Training starten" inside the
    // dialog opens the training with a click.
    void trainingSetupsAfterAGame_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(1280, 720), QSize(800, 480)}) {
            QTest::addRow("121 %dx%d", size.width(), size.height()) << "finish121" << "finish121-main" << size;
            QTest::addRow("bobs27 %dx%d", size.width(), size.height()) << "bobs27" << "bobs27-target" << size;
        }
    }
    void trainingSetupsAfterAGame() {
        QFETCH(QString, card);
        QFETCH(QString, probe);
        QFETCH(QSize, size);
        ViewHarness h(size);
        const screens::HostWindow window;
        QVERIFY(window.ready());
        QVERIFY(runTask(h.session()->setLastLocalSetup({"name:Anna", "bot:oberliga", "mode:501", "do:1", "mo:0", "di:0", "legs:3"})));
        QVERIFY(h.show(QStringLiteral("LocalModeScreen.qml")));
        QVERIFY(openSetup(h, card, QStringLiteral("training-start")));
        QQuickItem *rules = h.find(QStringLiteral("ruleList"));
        QVERIFY(rules);
        QList<QQuickItem *> lines;
        // The list also has children that draw nothing. Hidden ones and those without height are
        // left out, so the count below is that of the visible rules.
        for (QQuickItem *child : rules->childItems())
            if (child->isVisible() && child->height() > 0) lines.append(child);
        QCOMPARE(lines.size(), card == QLatin1String("finish121") ? 6 : 5);
        for (int i = 1; i < lines.size(); ++i) {
            // A rule that begins above the end of the one before would overlap it. Touching edges
            // are allowed.
            QVERIFY2(sceneRect(lines[i]).top() >= sceneRect(lines[i - 1]).bottom(), qPrintable(QStringLiteral("rule %1").arg(i)));
            QCOMPARE(lines[i]->width(), rules->width());
        }
        QQuickItem *start = h.find(QStringLiteral("training-start"));
        QObject *popup = screens::dialogOf(h, QStringLiteral("training-start"));
        QVERIFY(popup);
        // Measured once it has grown in: while it opens it is scaled.
        QTRY_VERIFY(popup->property("opened").toBool());
        // Here the content item itself is the measure, not its parent as in
        // setupDialogFitsTheWindow(), so the button must lie inside the padding as well.
        auto *dialog = popup->property("contentItem").value<QQuickItem *>();
        QVERIFY(dialog && sceneRect(dialog).contains(sceneRect(start)));
        QVERIFY(h.tap(start));
        QVERIFY(h.waitFor(probe));
        QTRY_COMPARE(openDialogCount(), 0);
        VERIFY_NO_QML_WARNINGS(h);
    }

    void dialogs_data() { matrix("dialog", int(dialogCases().size()), false); }
    void dialogs() {
        QFETCH(int, which);
        QFETCH(QString, palette);
        QFETCH(QSize, size);
        const DialogCase &c = dialogCases()[which];
        // The flat window in the first palette, and in all when pictures are taken.
        const bool flat = ViewHarness::takingPictures() || palette == ViewHarness::looks({size}).first().first;
        // In the first palette a row runs twice, at its own size and at 800x480. In the others it
        // runs once, unless pictures are taken. Each pass has a new harness, so the first dialog
        // must be closed before the second pass begins.
        for (const QSize s : flat ? QList<QSize>{size, QSize(800, 480)} : QList<QSize>{size}) {
            ViewHarness h(s, palette);
            QQuickItem *page = h.show(QStringLiteral("LocalModeScreen.qml"));
            QVERIFY(page);
            // The task is started and let go, not awaited, because the test itself goes on to find
            // the probe and to close the dialog.
            detach(showSetup(dialogOpener(page), QString::fromUtf8(c.title), QString::fromLatin1(c.content), c.twoColumns, c.properties));
            QVERIFY2(h.waitFor(QString::fromLatin1(c.probe)), c.probe);
            screens::shoot(h, tag(c.name, palette, s, false));
            QVERIFY(screens::tap(h, QStringLiteral("setup-close")));
            QTRY_COMPARE(openDialogCount(), 0);
            VERIFY_NO_QML_WARNINGS(h);
        }
    }
};

// Creates an application with a user interface before the first data function runs, which the
// windows and pages need.
QTEST_MAIN(TestTrainingViews)
#include "tst_training_views.moc"
