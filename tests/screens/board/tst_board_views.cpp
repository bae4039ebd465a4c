// The board area as a person sees it, against the fake league: the fixture
// list, the bull-off of the game due (names, buttons, the key 1), the
// message without a board and without a connection, at 800 x 480 and large.

#include "screens/screens_support.h"

#include "support/hand_clock.h"
#include "support/league/fake_league.h"
#include "support/league/league_seed.h"

#include "core/clock.h"
#include "core/hotkeys.h"
#include "screens/board/board_screen_state.h"

#include <QTest>

// The QML animations under `root` that run now: each asks for every frame
// the display has, whatever it changes.
QStringList runningAnimations(const QObject *root) {
    QStringList running;
    for (const QObject *o : root->findChildren<QObject *>()) {
        if (o->inherits("QQuickAbstractAnimation") && o->property("running").toBool())
            running.append(QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') + o->parent()->objectName());
    }
    return running;
}

class TestBoardViews : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeLeague> league;
    DemoLeague ids;

    bool login(ViewHarness &h, std::optional<int> board, std::optional<int> fixture) {
        const Settled<void> done = settle(h.session()->login(league->baseUrl(), "nordstadt@testliga.de", "darts", false));
        if (!done.ok()) return false;
        if (board && !runTask(h.session()->setBoard(board))) return false;
        h.session()->setFixtureId(fixture);
        return true;
    }

private slots:
    void init() {
        league = std::make_unique<FakeLeague>();
        ids = seedDemoLeague(league->data(), QDateTime(QDate(2025, 3, 4), QTime(18, 0)));
    }
    void cleanup() { league.reset(); }

    void bullOff_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("800x480") << QSize(800, 480);
        QTest::newRow("1280x720") << QSize(1280, 720);
    }
    // The two sides of the game due, and one large button for each, side by
    // side and inside the window; the key 1 starts the game for the home side.
    void bullOff() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        QVERIFY(login(h, 1, ids.today));
        QVERIFY(h.show(QStringLiteral("BoardScreen.qml")));
        QQuickItem *home = h.waitFor(QStringLiteral("bull-1"));
        QQuickItem *away = h.waitFor(QStringLiteral("bull-2"));
        QCOMPARE(h.text(QStringLiteral("pageBar-title")), QStringLiteral("Board 1"));
        QCOMPARE(h.text(QStringLiteral("board-gameLine")), QStringLiteral("Spiel 1 · Einzel · Best of 3"));
        QCOMPARE(h.text(QStringLiteral("board-home-names")), QStringLiteral("Jonas Behrens „Joe“"));
        QCOMPARE(h.text(QStringLiteral("bull-name-2")), QStringLiteral("Dennis Krüger"));
        QVERIFY(h.find(QStringLiteral("board-refresh-bar"))->isVisible());
        QVERIFY(h.find(QStringLiteral("board-change-fixture"))->isVisible());
        QTRY_COMPARE(home->width(), away->width());
        QCOMPARE(home->y(), away->y());
        const QRectF rect = away->mapRectToScene(QRectF(0, 0, away->width(), away->height()));
        QVERIFY2(rect.right() <= size.width() && rect.bottom() <= size.height(), qPrintable(QString("%1,%2").arg(rect.right()).arg(rect.bottom())));
        h.shootView(QStringLiteral("board-bull"));
        VERIFY_NO_QML_WARNINGS(h);

        h.key(0x31); // "1"
        QTRY_COMPARE(league->data().games[ids.todayGames[0]].firstStarter, std::optional<QString>("home"));
    }

    // A refused start: its message stands at the bottom, as every message
    // does, never over the question or the names, in the fullscreen window.
    void refusedStartOffTheQuestion() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        const screens::HostWindow window;
        QVERIFY(window.ready());
        QVERIFY(login(h, 1, ids.today));
        QVERIFY(h.show(QStringLiteral("BoardScreen.qml")));
        QVERIFY(h.waitFor(QStringLiteral("bull-1")));
        league->addFault(FakeLeague::refusal(401, QStringLiteral("Nicht angemeldet"), 1, "POST", QStringLiteral("/games/\\d+/start")));
        QVERIFY(screens::tap(h, QStringLiteral("bull-2")));
        QTRY_COMPARE(h.text(QStringLiteral("toast-text")), QStringLiteral("Nicht angemeldet"));
        const QString away = screens::toastAwayFromTheBottom(h);
        QVERIFY2(away.isEmpty(), qPrintable(away));
        QQuickItem *toast = h.find(QStringLiteral("toast"));
        const QRectF shown = toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height()));
        for (const char *name : {"board-bull-question", "board-home-names", "board-away-names", "bull-name-1", "bull-name-2"}) {
            QQuickItem *item = h.find(QString::fromLatin1(name));
            QVERIFY2(item && item->isVisible(), name);
            QVERIFY2(!shown.intersects(item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))), name);
        }
        h.shootView(QStringLiteral("board-refused"));
        VERIFY_NO_QML_WARNINGS(h);
    }
    void refusedStartOffTheQuestion_data() { bullOff_data(); }

    // The bull-off taken by its key and the first visit typed at once, while
    // the start, or the scorer's first load, is still on its way: every key
    // reaches the scorer, and the visit is booked for the home side.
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
        QVERIFY(login(h, 1, ids.today));
        QVERIFY(h.show(QStringLiteral("BoardScreen.qml")));
        QVERIFY(h.waitFor(QStringLiteral("bull-1")));
        const int before = league->callCount(method, stalled);
        FakeLeague::FaultRule stall{FakeLeague::Fault::Stall, 1, method, stalled};
        stall.gate = QStringLiteral("answer");
        league->addFault(stall);
        h.queueKeys({KeyId('1'), KeyId('6'), KeyId('0'), Keys::enter});
        QTRY_VERIFY(league->callCount(method, stalled) > before); // held back (a poll may follow)
        league->server().openGate(QStringLiteral("answer"));
        const league::Game &game = league->data().games[ids.todayGames[0]];
        QTRY_COMPARE(game.visits.size(), 1);
        QCOMPARE(game.visits[0].score, 60);
        QCOMPARE(game.visits[0].side, QStringLiteral("home"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The fixtures to choose from; a tap chooses, "Begegnung wechseln" goes back to the list.
    void chooseAndChangeFixture() {
        ViewHarness h(QSize(800, 480));
        QVERIFY(login(h, 2, std::nullopt));
        QVERIFY(h.show(QStringLiteral("BoardScreen.qml")));
        QVERIFY(h.waitFor(QStringLiteral("board-fixture-%1").arg(ids.nextWeek)));
        QVERIFY(screens::tap(h, QStringLiteral("board-fixture-%1").arg(ids.today)));
        QVERIFY(h.waitFor(QStringLiteral("bull-1")));
        QCOMPARE(h.text(QStringLiteral("bull-name-1")), QStringLiteral("Miriam Kowalski"));
        QCOMPARE(h.session()->fixtureId(), std::optional<int>(ids.today));
        QVERIFY(screens::tap(h, QStringLiteral("board-change-fixture")));
        QVERIFY(h.waitFor(QStringLiteral("board-fixture-%1").arg(ids.today)));
        QVERIFY(!h.find(QStringLiteral("board-change-fixture"))->isVisible());
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A venue with a thousand open fixtures: the reader scrolls far down and
    // the poll reloads the list under them. The tile they look at stays
    // where it is and shows the fixture gone live; only the tiles in sight
    // exist, so a waiting device draws a few tiles at each step of the poll
    // bar, not all of them. Then all but that one are played: the list
    // shrinks under the reader to the tiles left, all in sight, and the
    // window comes to rest; a tap on the tile chooses its fixture.
    void longListReloadedUnderTheReader() {
        const league::Fixture *today = league->data().fixture(ids.today);
        QList<int> added;
        for (int i = 0; i < 1000; ++i)
            added.append(league->data().addFixture(today->homeTeamId, today->awayTeamId, today->leagueId, 10 + i,
                                                   QStringLiteral("2025-04-%1T19:30:00").arg(1 + i % 28, 2, 10, QLatin1Char('0'))));
        ViewHarness h(QSize(800, 480));
        ManualClock clock;
        QVERIFY(login(h, 2, std::nullopt));
        QVERIFY(h.show(QStringLiteral("BoardScreen.qml")));
        QQuickItem *list = h.waitFor(QStringLiteral("board-fixtures"));
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        for (int turn = 0; turn < 40; ++turn) h.wheel(list, -600);
        QTRY_VERIFY(list->property("contentY").toReal() > 1500);
        QTRY_VERIFY(!list->property("moving").toBool());
        // The fixture tiles that exist under the list, in sight or not.
        const auto tiles = [&] {
            QList<QQuickItem *> out, open{list};
            while (!open.isEmpty())
                for (QQuickItem *item : open.takeLast()->childItems())
                    (item->objectName().startsWith(QLatin1String("board-fixture-")) ? out : open).append(item);
            return out;
        };
        const auto inSight = [&](QQuickItem *tile) {
            const QRectF box = tile->mapRectToItem(list, QRectF(0, 0, tile->width(), tile->height()));
            return tile->isVisible() && box.top() >= 0 && box.bottom() <= list->height();
        };
        const auto reload = [&] {
            const int loads = league->callCount("GET", "/my/fixtures");
            clock.advance(BoardScreenState::pollMs);
            return QTest::qWaitFor([&] { return league->callCount("GET", "/my/fixtures") > loads; });
        };
        const auto chipOf = [](QQuickItem *tile) {
            return screens::findIn(tile, QStringLiteral("statusChip-label"))->property("text").toString();
        };
        // The tile whose middle lies in the middle of the window.
        QQuickItem *read = nullptr;
        for (QQuickItem *tile : tiles()) {
            const QPointF middle = tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2));
            if (tile->isVisible() && middle.y() > 200 && middle.y() < 330) read = tile;
        }
        QVERIFY(read);
        const int id = read->objectName().mid(QStringLiteral("board-fixture-").size()).toInt();
        QVERIFY(added.contains(id));
        QCOMPARE(chipOf(read), QStringLiteral("geplant"));
        const QPointF seen = read->mapToScene(QPointF(0, 0));
        QVERIFY(tiles().size() < 40);

        league->data().fixture(id)->status = QStringLiteral("live");
        QVERIFY(reload());
        QTRY_COMPARE(chipOf(read), QStringLiteral("LIVE"));
        QCOMPARE(h.find(QStringLiteral("board-fixture-%1").arg(id)), read);
        QCOMPARE(read->mapToScene(QPointF(0, 0)), seen);
        QVERIFY(tiles().size() < 40);

        // The scroll bar fades after a pause that Qt times on the wall clock
        // whatever drives the animations (a pause alone asks for no frames):
        // the reader's scrolling comes to rest before the clock is ours.
        QQuickItem *bar = h.find(QStringLiteral("board-fixtures-bar"));
        QVERIFY(bar);
        QTRY_COMPARE_WITH_TIMEOUT(bar->property("contentItem").value<QQuickItem *>()->opacity(), 0.0, 10000);

        // From here the animations run on a clock of our own: whatever
        // still moves after two seconds on it asks for frames on its own.
        HandClock animations;
        for (int other : added)
            if (other != id) league->data().fixtures.remove(other);
        QVERIFY(reload());
        QTRY_VERIFY(list->property("count").toInt() < 10);
        QVERIFY(h.find(QStringLiteral("board-fixture-%1").arg(id)));
        QTRY_COMPARE(tiles().size(), list->property("count").toInt());
        for (QQuickItem *tile : tiles()) QVERIFY2(inSight(tile), qPrintable(tile->objectName()));
        animations.pass(2000);
        QVERIFY(!animations.isRunning());
        QVERIFY(h.tap(QStringLiteral("board-fixture-%1").arg(id)));
        QTRY_COMPARE(h.session()->fixtureId(), std::optional<int>(id));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Messages: no board (with the way to the settings), and no connection (with a retry that brings the list).
    void messages() {
        ViewHarness h(QSize(800, 480));
        QVERIFY(login(h, std::nullopt, std::nullopt));
        QVERIFY(h.show(QStringLiteral("BoardScreen.qml")));
        QVERIFY(h.waitFor(QStringLiteral("board-settings")));
        QCOMPARE(h.text(QStringLiteral("pageBar-title")), QStringLiteral("Boardbereich"));
        QVERIFY(!h.find(QStringLiteral("board-refresh-bar"))->isVisible());
        h.shootView(QStringLiteral("board-no-board"));
        QVERIFY(screens::tap(h, QStringLiteral("board-settings")));
        QVERIFY(h.waitFor(QStringLiteral("settingsScreen")));
        QVERIFY(runTask(h.session()->setBoard(1)));
        h.back();

        league->stop();
        QVERIFY(screens::tap(h, QStringLiteral("board-refresh")));
        QVERIFY(h.waitFor(QStringLiteral("board-retry")));
        QCOMPARE(h.find(QStringLiteral("board-error"))->property("text").toString(),
                 QStringLiteral("Keine Verbindung. Bitte Internetverbindung prüfen und erneut versuchen."));
        h.shootView(QStringLiteral("board-offline"));
        league->start();
        QVERIFY(screens::tap(h, QStringLiteral("board-retry")));
        QVERIFY(h.waitFor(QStringLiteral("board-fixture-%1").arg(ids.today)));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The waiting page draws only when what it shows changes: no animation
    // runs, the poll bar steps every 250 ms on the clock (the dots every
    // 500 ms, as the scoreboard's tests show). Under a page neither steps;
    // back in sight the bar shows the time gone by, and the dots start
    // again from the left.
    void waitingStepsOnTheClock() {
        ViewHarness h(QSize(1280, 720));
        QVERIFY(login(h, 3, ids.today));
        ManualClock clock;
        QVERIFY(h.show(QStringLiteral("BoardScreen.qml")));
        QVERIFY(h.waitFor(QStringLiteral("board-waiting")));
        QQuickItem *bar = h.find(QStringLiteral("board-refresh-bar"));
        const auto lit = [&] {
            QList<int> on;
            for (int i = 0; i < 3; ++i)
                if (h.find(QStringLiteral("board-dot-%1").arg(i))->property("lit").toBool()) on.append(i);
            return on;
        };
        const auto filled = [&] { return bar->property("value").toDouble(); };
        QTRY_COMPARE(runningAnimations(h.root()), QStringList());
        QCOMPARE(lit(), QList<int>{0});
        QCOMPARE(filled(), 0.0);
        clock.advance(249);
        QCOMPARE(filled(), 0.0);
        clock.advance(1);
        QCOMPARE(filled(), 250 / 15000.0);
        clock.advance(1250);
        QCOMPARE(lit(), QList<int>{0});
        QCOMPARE(filled(), 1500 / 15000.0);
        QCOMPARE(runningAnimations(h.root()), QStringList());

        QVERIFY(h.show(QStringLiteral("SettingsScreen.qml")));
        QTRY_VERIFY(!bar->isVisible());
        QTRY_COMPARE(runningAnimations(h.root()), QStringList());
        clock.advance(1000);
        QCOMPARE(filled(), 1500 / 15000.0);
        QCOMPARE(lit(), QList<int>{0});
        // Back between two steps: the dots start again, and step with the
        // bar (one frame for both), not half a second after the return.
        clock.advance(2100);
        h.back();
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(filled(), 4500 / 15000.0);
        QCOMPARE(lit(), QList<int>{0});
        clock.advance(399);
        QCOMPARE(lit(), QList<int>{0});
        QCOMPARE(filled(), 4750 / 15000.0);
        clock.advance(1);
        QCOMPARE(lit(), QList<int>{1});
        QCOMPARE(filled(), 5000 / 15000.0);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The server forgets the login while the board waits: the message says
    // so and offers "Neu anmelden" in place of a retry; after the login the
    // board goes on with the game due.
    void refusedLogin() {
        ViewHarness h(QSize(800, 480));
        QVERIFY(login(h, 1, ids.today));
        QVERIFY(h.show(QStringLiteral("BoardScreen.qml")));
        QVERIFY(h.waitFor(QStringLiteral("bull-1")));
        league->forgetTokens();
        QVERIFY(screens::tap(h, QStringLiteral("board-refresh")));
        QQuickItem *error = h.find(QStringLiteral("board-error"));
        QTRY_VERIFY(error->isVisible());
        QTRY_COMPARE(error->property("title").toString(), QStringLiteral("Anmeldung abgelaufen"));
        QVERIFY(!h.find(QStringLiteral("board-retry")));
        h.shootView(QStringLiteral("board-login-refused"));
        QVERIFY(screens::tap(h, QStringLiteral("board-login")));
        QVERIFY(h.waitFor(QStringLiteral("loginScreen")));
        QCOMPARE(h.text(QStringLiteral("login-email-input")), QStringLiteral("nordstadt@testliga.de"));
        QTRY_VERIFY(h.find(QStringLiteral("login-password-input"))->hasActiveFocus());
        h.type(QStringLiteral("darts"));
        h.key(Keys::enter);
        QTRY_VERIFY(!h.find(QStringLiteral("loginScreen")));
        QTRY_VERIFY(!error->isVisible());
        QVERIFY(h.waitFor(QStringLiteral("bull-1"))->isVisible());
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestBoardViews)
#include "tst_board_views.moc"
