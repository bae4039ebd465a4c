// A whole evening at the club's venue in the real app shell against the fake
// league, as the people at the boards go through it: two games of today's
// fixture on board 1 one after the other, the tournament on board 1 (its
// Kratzer heat in the local scorer, the shoot-out after it, then the knock-out
// match in the online scorer), and a training game that is started, played a
// little, and taken up again after the app has started anew.

#include "screens/screens_support.h"

#include "screens/scorer/scorer_rig.h"
#include "screens/tournament/venue_fixture.h"
#include "screens/training_board/new_training_game_screen_state.h"
#include "server/live_channel.h"
#include "ui/toast_host.h"

#include <QScopeGuard>
#include <QPointer>
#include <QTest>

namespace {

// The captain at the board, scoring at the keyboard.
bool logIn(ViewHarness &h, FakeLeague &league, int board) {
    return venue::logIn(h, league, board) && runTask(h.session()->setShowPad(false));
}

// Types each visit at the keyboard and enters it.
void enterVisits(ViewHarness &h, std::initializer_list<const char *> visits) {
    for (const char *v : visits) {
        h.type(QString::fromLatin1(v));
        h.key(Keys::enter);
    }
}

// The rests shown on the scorer's panels, seat by seat.
QStringList rests(ViewHarness &h, int seats) {
    QStringList out;
    for (int seat = 0; seat < seats; ++seat) {
        // Panels for three seats or at the pad, the board of two sides at the keyboard.
        QQuickItem *panel = h.find(QStringLiteral("scorer-panel-") + QString::number(seat));
        QQuickItem *rest = panel ? panel->findChild<QQuickItem *>(QStringLiteral("scorePanel-rest"))
                                 : h.find(QStringLiteral("kbSide-%1-rest").arg(seat));
        out << (rest ? rest->property("text").toString() : QString());
    }
    return out;
}

// Taps the row of a list view, as a person taps the entry they found.
bool tapRow(ViewHarness &h, const QString &list, int row) {
    QQuickItem *view = h.waitFor(list);
    QQuickItem *item = nullptr;
    if (!view || !QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row)) || !item)
        return false;
    return h.tap(item);
}

// After a game of the online scorer: its win countdown runs out on the
// test's clock, the summary names the winner; "Fertig" goes back to the page
// that opened the game.
bool finishSummary(ViewHarness &h, ManualClock &clock, const char *headline) {
    if (!h.waitFor(QStringLiteral("winBanner"))) return false;
    clock.advance(5 * ScorerTimings().countdownTickMs);
    if (!h.waitFor(QStringLiteral("summary-done"))) return false;
    if (h.text(QStringLiteral("summary-headline")) != QString::fromUtf8(headline)) {
        qWarning() << "summary shows" << h.text(QStringLiteral("summary-headline"));
        return false;
    }
    return screens::tap(h, QStringLiteral("summary-done")) && h.gone(QStringLiteral("summary-done"));
}

} // namespace

class TestVenueEvening : public QObject, VenueLeague {
    Q_OBJECT

private slots:
    void init() {
        seedLeague();
        NewTrainingGameScreenState::resetOptions();
    }
    void cleanup() { league.reset(); }

    // Today's games 1 and 3 are due on board 1: the board offers the first,
    // and once it is played, the next one, and then the double after them.
    void twoGamesOnOneBoard() {
        const QByteArray appData = qgetenv("APPDATA");
        const auto restore = qScopeGuard([&appData] { qputenv("APPDATA", appData); });
        ManualClock clock; // the scorers' timers: the win countdown is stepped
        for (const int game : {ids.todayGames[0], ids.todayGames[2]}) {
            league->data().games[game].startScore = 101; // one short leg each
            league->data().games[game].legsToWin = 1;
        }
        ViewHarness h(QSize(800, 480));
        QVERIFY(logIn(h, *league, 1));
        h.session()->setFixtureId(ids.today);
        QVERIFY(h.show(QStringLiteral("BoardScreen.qml")));
        struct Due {
            int game;
            const char *line, *winner;
        };
        for (const Due &due : {Due{ids.todayGames[0], "Spiel 1 · Einzel · Best of 1", "Sieg für Dennis Krüger"},
                               Due{ids.todayGames[2], "Spiel 3 · Einzel · Best of 1", "Sieg für Marco Schulte „Shorty“"}}) {
            const int game = due.game;
            QVERIFY(h.waitFor(QStringLiteral("bull-1")));
            QTRY_COMPARE(h.text(QStringLiteral("board-gameLine")), QString::fromUtf8(due.line));
            h.key(0x32); // "2": the away side starts
            QVERIFY(h.waitFor(QStringLiteral("scorer-keyboard")));
            QTRY_COMPARE(league->data().game(game)->firstStarter, std::optional<QString>("away"));
            enterVisits(h, {"101"});
            QVERIFY(screens::tap(h, QStringLiteral("darts-3")));
            QTRY_COMPARE(league->data().game(game)->status, QStringLiteral("finished"));
            QVERIFY(finishSummary(h, clock, due.winner));
        }
        // Then the board offers the next game due on it, the double.
        QVERIFY(h.waitFor(QStringLiteral("bull-1")));
        QTRY_COMPARE(h.text(QStringLiteral("board-gameLine")), QStringLiteral("Spiel 5 · Doppel · Best of 3"));
        h.shootView(QStringLiteral("evening-board-next"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Board 1 plays the whole of its part of the cup: the heat, the shoot-out
    // of the two left with the highest rest, and the semi-final.
    void tournamentOnBoardOne() {
        const QByteArray appData = qgetenv("APPDATA");
        const auto restore = qScopeGuard([&appData] { qputenv("APPDATA", appData); });
        ManualClock clock; // the scorers' timers: the win countdown is stepped
        league::Game &match = league->data().games[evening.matchGame];
        match.startScore = 101; // one short leg keeps the evening short
        match.legsToWin = 1;

        ViewHarness h(QSize(800, 480));
        QVERIFY(logIn(h, *league, 1));
        QVERIFY(h.show(QStringLiteral("TournamentListScreen.qml")));
        QVERIFY(screens::tap(h, QStringLiteral("tournamentList-card-0")));

        // The heat: three players, one leg of 501 in the local scorer.
        QVERIFY(screens::tap(h, QStringLiteral("tournamentBoard-play")));
        QVERIFY(h.waitFor(QStringLiteral("localScorerScreen")));
        QTRY_COMPARE(rests(h, 3), (QStringList{"501", "501", "501"}));
        enterVisits(h, {"180", "100", "60", "180", "0", "0"});
        QTRY_COMPARE(rests(h, 3), (QStringList{"141", "401", "441"}));
        enterVisits(h, {"141"});
        QQuickItem *sendHeat = h.waitFor(QStringLiteral("kratzerBanner-send"));
        QVERIFY(sendHeat);
        QCOMPARE(h.text(QStringLiteral("kratzerBanner-result")), QStringLiteral("Kratzer für Tobias Hartmann (Rest 441)"));
        h.shootView(QStringLiteral("evening-heat-done"));
        QVERIFY(h.tap(sendHeat));
        QVERIFY(h.gone(QStringLiteral("localScorerScreen")));
        QTRY_COMPARE(ToastHost::instance()->text(), QStringLiteral("Ergebnis gesendet"));
        // Placed by the board's controls, not by those of the scorer that slid away: at the bottom, in the middle.
        QQuickItem *toast = h.waitFor(QStringLiteral("toast"));
        QVERIFY(toast);
        QTRY_COMPARE(qRound(toast->mapToScene(QPointF(toast->width() / 2, 0)).x()), h.view()->width() / 2);
        QTRY_VERIFY(h.text(QStringLiteral("tournamentBoard-play")).contains(QStringLiteral("Shootout")));

        // The shoot-out: three visits each, typed at the keyboard.
        QVERIFY(screens::tap(h, QStringLiteral("tournamentBoard-play")));
        QVERIFY(h.waitFor(QStringLiteral("shootoutScreen")));
        enterVisits(h, {"60", "45", "100", "26", "81", "60"});
        QQuickItem *sendShootout = h.waitFor(QStringLiteral("shootout-send"));
        QVERIFY(sendShootout);
        QTRY_VERIFY(h.text(QStringLiteral("shootout-status")).startsWith(QStringLiteral("Weiter: ")));
        // One tap right after the last visit sends and closes the screen.
        QVERIFY(h.tap(sendShootout));
        QVERIFY(h.gone(QStringLiteral("shootoutScreen")));

        // The semi-final: the bull-off's winner starts, the online scorer plays it.
        QQuickItem *bull = h.waitFor(QStringLiteral("bull-1"));
        QVERIFY(bull);
        QCOMPARE(h.text(QStringLiteral("tournamentBoard-home")), QStringLiteral("Jonas Behrens"));
        h.key(0x31); // "1": home starts
        QVERIFY(h.waitFor(QStringLiteral("scorerScreen")));
        QTRY_COMPARE(league->data().game(evening.matchGame)->firstStarter, std::optional<QString>("home"));
        QVERIFY(h.waitFor(QStringLiteral("scorer-keyboard")));
        enterVisits(h, {"101"});
        QVERIFY(screens::tap(h, QStringLiteral("darts-3")));
        QTRY_COMPARE(league->data().game(evening.matchGame)->status, QStringLiteral("finished"));
        QVERIFY(finishSummary(h, clock, "Sieg für Jonas Behrens „Joe“"));

        // Board 1 is done; board 2 still plays its heat.
        QQuickItem *waiting = h.waitFor(QStringLiteral("tournamentBoard-waiting"));
        QVERIFY(waiting && waiting->isVisible());
        QCOMPARE(league->callCount("POST", "/tournament-heats/\\d+/finish"), 1);
        QCOMPARE(league->callCount("POST", "/tournament-phases/\\d+/shootout/board"), 1);
        h.shootView(QStringLiteral("evening-board-waiting"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A single of 301 on board 1: picked in the form, bull-off, two visits;
    // after a new start of the app the board shows it running and a tap brings
    // the scorer back with the rests where they were.
    void trainingResumedAfterRestart() {
        const QByteArray appData = qgetenv("APPDATA");
        const auto restore = qScopeGuard([&appData] { qputenv("APPDATA", appData); });
        int game = 0;
        {
            ViewHarness h(QSize(800, 480));
            QVERIFY(logIn(h, *league, 1));
            QVERIFY(h.show(QStringLiteral("TrainingAreaScreen.qml")));
            QVERIFY(screens::tap(h, QStringLiteral("training-new")));
            QVERIFY(h.waitFor(QStringLiteral("newTrainingGameScreen")));
            QTRY_VERIFY(h.find(QStringLiteral("training-slot-0"))->isEnabled());
            QVERIFY(screens::tap(h, QStringLiteral("training-start-301")));
            QVERIFY(screens::tap(h, QStringLiteral("training-legs-1")));
            QVERIFY(screens::tap(h, QStringLiteral("training-slot-0")));
            QTRY_VERIFY(h.find(QStringLiteral("picker-search"))->hasActiveFocus());
            h.type(QStringLiteral("jonas"));
            QTRY_COMPARE(h.find(QStringLiteral("picker-list"))->property("count").toInt(), 1);
            QVERIFY(tapRow(h, QStringLiteral("picker-list"), 0));
            QTRY_VERIFY(h.text(QStringLiteral("training-slot-0-label")).startsWith(QStringLiteral("Jonas Behrens")));
            QVERIFY(screens::tap(h, QStringLiteral("training-slot-2")));
            QTRY_VERIFY(h.find(QStringLiteral("picker-search"))->hasActiveFocus());
            h.type(QStringLiteral("Olaf"));
            QTRY_COMPARE(h.find(QStringLiteral("picker-list"))->property("count").toInt(), 1);
            QVERIFY(tapRow(h, QStringLiteral("picker-list"), 0));
            QTRY_COMPARE(h.text(QStringLiteral("training-slot-2-label")), QStringLiteral("Olaf Gast (Gast)"));
            QVERIFY(screens::tap(h, QStringLiteral("training-start")));

            // Who starts: the bull-off dialog, "1" for the home side.
            QVERIFY(h.waitFor(QStringLiteral("bull-1")));
            h.key(0x31);
            QVERIFY(h.waitFor(QStringLiteral("scorerScreen")));
            QVERIFY(h.waitFor(QStringLiteral("scorer-keyboard")));
            QTRY_COMPARE(rests(h, 2), (QStringList{"301", "301"}));
            enterVisits(h, {"60", "45"});
            QTRY_COMPARE(rests(h, 2), (QStringList{"241", "256"}));
            const auto playedGame = [this] {
                for (const league::Game &g : league->data().games)
                    if (g.startScore == 301 && g.visits.size() == 2) return g.id;
                return 0;
            };
            QTRY_VERIFY((game = playedGame()) != 0);
        } // the app is closed with the scorer open

        ViewHarness h(QSize(1280, 720));
        QVERIFY(logIn(h, *league, 1));
        QVERIFY(h.show(QStringLiteral("TrainingAreaScreen.qml")));
        QVERIFY(screens::tap(h, QStringLiteral("training-game-0")));
        QVERIFY(h.waitFor(QStringLiteral("scorer-keyboard")));
        QTRY_COMPARE(rests(h, 2), (QStringList{"241", "256"}));
        enterVisits(h, {"100"});
        QTRY_COMPARE(rests(h, 2), (QStringList{"141", "256"}));
        QTRY_COMPARE(league->data().game(game)->visits.size(), 3);
        h.shootView(QStringLiteral("evening-training-resumed"));
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestVenueEvening)
#include "tst_venue_evening.moc"
