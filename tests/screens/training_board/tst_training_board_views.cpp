// The training board and its new-game form as a person sees them, against
// the fake league, at 800 x 480 and large: the games with their badges, the
// form's slots and chips, the picker with its filters and the guest dialog.

#include "screens/screens_support.h"

#include "screens/tournament/venue_fixture.h"
#include "screens/training_board/new_training_game_screen_state.h"
#include "screens/training_board/training_area_screen_state.h"

#include "core/hotkeys.h"
#include "ui/dialogs.h"
#include "ui/toast_host.h"

#include <QTest>

class TestTrainingBoardViews : public QObject, VenueLeague {
    Q_OBJECT

    bool login(ViewHarness &h, std::optional<int> board) { return venue::logIn(h, *league, board); }
    int pending = 0; // a single, not started

private slots:
    void init() {
        NewTrainingGameScreenState::resetOptions();
        seedLeague();
        const QList<int> &h = ids.homePlayers;
        pending = league::addTrainingGame(league->data(), ids.nordstadt, "single", {h[0]}, {h[1]}, 1, 3);
        const int live = league::addTrainingGame(league->data(), ids.nordstadt, "double", {h[2], h[3]}, {h[4], evening.guests[0]}, 2, 1, 301);
        league->data().games[live].firstStarter = QStringLiteral("home");
        league->data().settle(live);
    }
    void cleanup() { league.reset(); }

    void sizes_data() { venue::addSizes(); }

    // The running games under "Läuft" below the new-game button, each row
    // with its badge and cancel button inside the window.
    void boardShowsTheGames() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        QVERIFY(login(h, 1));
        QVERIFY(h.show(QStringLiteral("TrainingAreaScreen.qml")));
        QQuickItem *second = h.waitFor(QStringLiteral("training-game-1"));
        QQuickItem *first = h.waitFor(QStringLiteral("training-game-0"));
        QCOMPARE(h.text(QStringLiteral("pageBar-title")), QStringLiteral("Training · Board 1"));
        QVERIFY(venue::sceneRect(h.find(QStringLiteral("training-new"))).bottom() < venue::sceneRect(first).top());
        QVERIFY(venue::sceneRect(first).bottom() < venue::sceneRect(second).top());
        QCOMPARE(first->width(), second->width());
        QVERIFY(venue::inside(h.find(QStringLiteral("training-cancel-1")), size));
        h.shootView(QStringLiteral("training-board"));
        QVERIFY(screens::stretchingLists(h).isEmpty());
        VERIFY_NO_QML_WARNINGS(h);
    }
    void boardShowsTheGames_data() { sizes_data(); }

    // A game that a poll brings shows under "Läuft" with the others, and a
    // tap on it asks its bull-off with its players' names.
    void gameAPollBringsIsTapped() {
        ManualClock clock;
        ViewHarness h(QSize(800, 480));
        QVERIFY(login(h, 1));
        QVERIFY(h.show(QStringLiteral("TrainingAreaScreen.qml")));
        QVERIFY(h.waitFor(QStringLiteral("training-game-1")));
        QCOMPARE(screens::shownTextsWith(h, QStringLiteral("Läuft")).size(), 1);
        const QList<int> &p = ids.homePlayers;
        league::addTrainingGame(league->data(), ids.nordstadt, "single", {p[5]}, {p[1]}, 1);
        clock.advance(TrainingAreaScreenState::pollMs);
        QQuickItem *list = h.find(QStringLiteral("training-list"));
        QTRY_COMPARE(list->property("count").toInt(), 3);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QQuickItem *added = h.waitFor(QStringLiteral("training-game-2"));
        QTRY_VERIFY(venue::inside(added, QSize(800, 480)));
        QCOMPARE(screens::shownTextsWith(h, QStringLiteral("Läuft")).size(), 1); // one heading for the section
        QVERIFY(h.tap(added));
        QVERIFY(h.waitFor(QStringLiteral("bull-name-2")));
        const league::Player away = league->data().players.value(p[1]);
        QCOMPARE(h.text(QStringLiteral("bull-name-2")), away.firstName + QLatin1Char(' ') + away.lastName);
        VERIFY_NO_QML_WARNINGS(h);
        QVERIFY(screens::tap(h, QStringLiteral("bull-cancel"))); // "Später": nothing is started
        QVERIFY(h.gone(QStringLiteral("bull-cancel")));
        QCOMPARE(league->callCount("POST", "/games/\\d+/start"), 0);
    }

    // The bull-off answered by its key and the first visit typed at once,
    // while the start, or the scorer's first load, is still on its way:
    // every key reaches the scorer, and the visit is booked for the side
    // that won the bull.
    void firstVisitTypedAtOnceAfterTheBullOff_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("stalled");
        QTest::newRow("the start") << QByteArray("POST") << QStringLiteral("/games/\\d+/start");
        QTest::newRow("the scorer's load") << QByteArray("GET") << QStringLiteral("/games/\\d+");
    }
    void firstVisitTypedAtOnceAfterTheBullOff() {
        QFETCH(QByteArray, method);
        QFETCH(QString, stalled);
        ViewHarness h(QSize(800, 480));
        QVERIFY(login(h, 1));
        QVERIFY(h.show(QStringLiteral("TrainingAreaScreen.qml")));
        QVERIFY(h.tap(h.waitFor(QStringLiteral("training-game-0"))));
        QVERIFY(h.waitFor(QStringLiteral("bull-name-2")));
        const int before = league->callCount(method, stalled);
        FakeLeague::FaultRule stall{FakeLeague::Fault::Stall, 1, method, stalled};
        stall.gate = QStringLiteral("answer");
        league->addFault(stall);
        h.queueKeys({KeyId('1'), KeyId('6'), KeyId('0'), Keys::enter});
        QTRY_VERIFY(openDialogCount() == 0);
        QTRY_VERIFY(league->callCount(method, stalled) > before); // held back (a poll may follow)
        league->server().openGate(QStringLiteral("answer"));
        QTRY_COMPARE(league->data().games[pending].visits.size(), 1);
        QCOMPARE(league->data().games[pending].visits[0].score, 60);
        QCOMPARE(league->data().games[pending].visits[0].side, QStringLiteral("home"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The form: a single shows one slot a side, a double two; the picker
    // lists the club's players, its team chips narrow them, and a tap fills the slot.
    void formAndPicker() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        QVERIFY(login(h, 1));
        QVERIFY(h.show(QStringLiteral("NewTrainingGameScreen.qml")));
        QQuickItem *start = h.waitFor(QStringLiteral("training-start"));
        QVERIFY(venue::inside(start, size));
        QVERIFY(!start->isEnabled());
        QVERIFY(h.find(QStringLiteral("training-slot-0"))->isVisible());
        QVERIFY(!h.find(QStringLiteral("training-slot-1"))->isVisible());
        QTRY_VERIFY(h.find(QStringLiteral("training-slot-0"))->isEnabled());
        h.shootView(QStringLiteral("training-form"));
        // The parts of a choice are equally wide whichever is chosen, and the
        // legs' chips stand in the middle.
        QCOMPARE(h.find(QStringLiteral("training-single"))->width(), h.find(QStringLiteral("training-double"))->width());
        QVERIFY(qAbs(h.find(QStringLiteral("training-start-501"))->width() - h.find(QStringLiteral("training-start-301"))->width()) <= 1);
        const QRectF form = venue::sceneRect(h.find(QStringLiteral("training-start-301"))->parentItem());
        const qreal left = venue::sceneRect(h.find(QStringLiteral("training-legs-1"))).left() - form.left();
        const qreal right = form.right() - venue::sceneRect(h.find(QStringLiteral("training-legs-5"))).right();
        QVERIFY2(qAbs(left - right) <= 1, qPrintable(QStringLiteral("left %1, right %2").arg(left).arg(right)));

        QVERIFY(screens::tap(h, QStringLiteral("training-slot-0")));
        QVERIFY(h.waitFor(QStringLiteral("picker-list")));
        QTRY_VERIFY(h.find(QStringLiteral("picker-search"))->hasActiveFocus());
        h.type(QStringLiteral("jonas"));
        QTRY_COMPARE(h.find(QStringLiteral("picker-list"))->property("count").toInt(), 1);
        h.shootView(QStringLiteral("training-picker"));
        VERIFY_NO_QML_WARNINGS(h);
        h.key(0x10000001b); // Esc: nothing picked
        QTRY_VERIFY(h.gone(QStringLiteral("picker-list")));

        QVERIFY(screens::tap(h, QStringLiteral("training-double")));
        QTRY_VERIFY(h.find(QStringLiteral("training-slot-3"))->isVisible());
        QCOMPARE(h.find(QStringLiteral("training-single"))->width(), h.find(QStringLiteral("training-double"))->width());
        QVERIFY(venue::inside(h.find(QStringLiteral("training-slot-3")), size));
        VERIFY_NO_QML_WARNINGS(h);
    }
    void formAndPicker_data() { sizes_data(); }

    // A form opened after a double starts as a double: its four slots are
    // whole buttons, one row per player and side, and a click on each
    // opens the picker for that slot.
    void keptDoubleSlotsAreWhole() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        const screens::HostWindow window;
        QVERIFY(window.ready());
        QVERIFY(login(h, 1));
        QQuickItem *first = h.show(QStringLiteral("NewTrainingGameScreen.qml"));
        QVERIFY(first);
        QVERIFY(screens::tap(h, QStringLiteral("training-double")));
        h.back();
        QVERIFY(h.gone(QStringLiteral("training-double")));
        QVERIFY(h.show(QStringLiteral("NewTrainingGameScreen.qml")));
        QTRY_VERIFY(h.waitFor(QStringLiteral("training-slot-3"))->isEnabled());
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        const QRectF s0 = venue::sceneRect(h.find(QStringLiteral("training-slot-0")));
        for (int slot = 0; slot < 4; ++slot) {
            const QString name = QStringLiteral("training-slot-%1").arg(slot);
            const QRectF r = venue::sceneRect(h.find(name));
            QCOMPARE(r.size(), s0.size());
            QVERIFY2(venue::inside(h.find(name), size), qPrintable(name));
            if (slot % 2) QVERIFY2(r.top() >= venue::sceneRect(h.find(QStringLiteral("training-slot-%1").arg(slot - 1))).bottom(), qPrintable(name));
            QVERIFY(screens::tap(h, name));
            QVERIFY(h.waitFor(QStringLiteral("picker-list")));
            h.key(0x10000001b); // Esc: nothing picked
            QVERIFY(h.gone(QStringLiteral("picker-list")));
        }
        VERIFY_NO_QML_WARNINGS(h);
    }
    void keptDoubleSlotsAreWhole_data() { sizes_data(); }

    // A refused start: the red message stands in its one place, centred at
    // the bottom just above "Spiel starten", the form's fixed button, in a
    // single and in a double: never on that button, on the top bar with its
    // back arrow and title, or on a slot's name.
    void refusalStandsAboveTheStart_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("doubles");
        for (const QSize size : {QSize(800, 480), QSize(1280, 720)})
            for (const bool doubles : {false, true})
                QTest::addRow("%s %dx%d", doubles ? "double" : "single", size.width(), size.height()) << size << doubles;
    }
    void refusalStandsAboveTheStart() {
        QFETCH(QSize, size);
        QFETCH(bool, doubles);
        ToastHost::instance()->hide();
        ViewHarness h(size);
        const screens::HostWindow window; // fullscreen: the in-app title bar takes its part of the height
        QVERIFY(window.ready());
        QVERIFY(login(h, 1));
        QVERIFY(h.show(QStringLiteral("TrainingAreaScreen.qml"))); // the form's back arrow leads there
        QQuickItem *page = h.show(QStringLiteral("NewTrainingGameScreen.qml"));
        QVERIFY(page);
        auto *form = page->findChild<NewTrainingGameScreenState *>();
        QVERIFY(form);
        QTRY_VERIFY(form->playersLoaded());
        if (doubles) QVERIFY(screens::tap(h, QStringLiteral("training-double")));
        const QList<int> &p = ids.homePlayers;
        for (int slot = 0; slot < (doubles ? 4 : 3); slot += doubles ? 1 : 2)
            form->setSlot(slot, SlotEntry{false, p[slot], QStringLiteral("Spieler %1").arg(slot)});
        league->server().on("POST", "/api/training/games", FakeServer::Reply::error(422, "Board belegt"));
        QTRY_VERIFY(h.find(QStringLiteral("training-start"))->isEnabled());
        QVERIFY(screens::tap(h, QStringLiteral("training-start")));
        QQuickItem *toast = h.waitFor(QStringLiteral("toast"));
        QVERIFY(toast);
        QCOMPARE(h.text(QStringLiteral("toast-text")), QStringLiteral("Board belegt"));
        QVERIFY(venue::inside(toast, size));
        const QRectF shown = venue::sceneRect(toast);
        const QRectF start = venue::sceneRect(h.find(QStringLiteral("training-start")));
        QCOMPARE(qRound(shown.center().x()), qRound(start.center().x()));
        QVERIFY2(shown.bottom() <= start.top() && shown.bottom() >= start.top() - 16,
                 qPrintable(QStringLiteral("message %1..%2, button from %3").arg(shown.top()).arg(shown.bottom()).arg(start.top())));
        QStringList kept{QStringLiteral("pageBar")};
        for (int i = 0; i < 4; ++i) kept << QStringLiteral("training-slot-%1-label").arg(i);
        for (const QString &name : kept) {
            QQuickItem *item = h.find(name);
            QVERIFY2(item, qPrintable(name));
            if (item->isVisible()) QVERIFY2(!shown.intersects(venue::sceneRect(item)), qPrintable(name + QStringLiteral(" lies under the message")));
        }
        h.shootView(QStringLiteral("training-refused-") + (doubles ? "double" : "single"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // "Gast hinzufügen" takes the typed search as the guest's name.
    void guestFromTheSearch() {
        ViewHarness h(QSize(800, 480));
        QVERIFY(login(h, std::nullopt));
        QVERIFY(h.show(QStringLiteral("NewTrainingGameScreen.qml")));
        QTRY_VERIFY(h.waitFor(QStringLiteral("training-slot-2"))->isEnabled());
        QVERIFY(screens::tap(h, QStringLiteral("training-slot-2")));
        QVERIFY(h.waitFor(QStringLiteral("picker-list")));
        QTRY_VERIFY(h.find(QStringLiteral("picker-search"))->hasActiveFocus());
        h.type(QStringLiteral("Olaf Neu"));
        QVERIFY(screens::tap(h, QStringLiteral("picker-guest")));
        QQuickItem *field = h.waitFor(QStringLiteral("picker-guestName"));
        QTRY_COMPARE(field->property("text").toString(), QStringLiteral("Olaf Neu"));
        QTRY_VERIFY(field->hasActiveFocus());
        // Filled in advance, the field still says what it wants.
        QQuickItem *label = h.find(QStringLiteral("picker-guestLabel"));
        QVERIFY(label && label->isVisible());
        QCOMPARE(label->property("text").toString(), QStringLiteral("Vor- und Nachname"));
        QVERIFY(venue::sceneRect(label).bottom() <= venue::sceneRect(field).top());
        h.key(0x10000000d);
        QTRY_COMPARE(h.text(QStringLiteral("training-slot-2-label")), QStringLiteral("Olaf Neu (Gast)"));
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestTrainingBoardViews)
#include "tst_training_board_views.moc"
