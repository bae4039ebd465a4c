// The online scorer against the fake league: loading and live updates, the
// direct and the queued road, the queue's flush and reconciliation, undo,
// correction and the starter swap, the win countdown, the summary and
// leaving. The dialogs are answered by a script.

#include "legacy_games.h"
#include "scorer_rig.h"

#include "controls/kb_shortcut.h"
#include "core/preferences.h"
#include "rules/x01_replay.h"
#include "scoreboard/external_display.h"
#include "screens/scorer/scorer_edits.h"
#include "screens/scorer/scorer_ending.h"
#include "server/live_channel.h"
#include "server/offline_visits.h"
#include "support/test_env.h"

#include <QTest>

using namespace scorer;

namespace {

const QString kLost = QStringLiteral("lost: Aufnahmen nicht übertragen | ");
const QString kNoConnection = QStringLiteral("! Keine Verbindung. Bitte Internetverbindung prüfen und erneut versuchen.");

QString storedQueue(int gameId) {
    return Preferences::instance()->getText(QStringLiteral("offlineVisits_") + QString::number(gameId)).value_or(QString());
}

// Stores a queue for the game as an earlier run of the scorer left it.
void storeQueue(int gameId, const QJsonObject &shown, const QList<int> &scores, std::optional<int> playerId = std::nullopt) {
    OfflineVisits q(gameId);
    QJsonObject view = shown;
    for (const int score : scores) {
        QVERIFY(!q.add(view, std::nullopt, playerId, score));
        view = q.view(shown);
    }
    QVERIFY(run(q.save()));
}

} // namespace

class TestScorerFlow : public QObject {
    Q_OBJECT
    TestEnv env;
    std::unique_ptr<Rig> rig;

    // A game of one leg from this score, open in the scorer.
    bool openOneLeg(int startScore) {
        rig->start();
        rig->g().legsToWin = 1;
        rig->g().startScore = startScore;
        return rig->open();
    }

private slots:
    void init() {
        env.freshStore();
        ExternalDisplay::resetForTests();
        rig = std::make_unique<Rig>();
        QVERIFY(rig->login());
    }
    void cleanup() { rig.reset(); }

    // ---- Loading and live updates ----

    void opensAndFollowsTheFixture() {
        Rig &r = *rig;
        r.start(1);
        r.start(2);
        r.game = r.ids.todayGames[0];
        QVERIFY(r.open());
        QCOMPARE(ExternalDisplay::current()->title, QStringLiteral("Spiel 1 · 501 · Best of 3"));
        QTRY_COMPARE(r.league.server().socketCount(), 1);
        QCOMPARE(r.league.server().socketUrls().first().query(), QStringLiteral("fixture=%1").arg(r.ids.today));

        // Another game of the fixture is not this one.
        QVERIFY(!r.league.enterVisitElsewhere(r.ids.todayGames[1], 60));
        // Another device enters here while digits are typed: they go, with a word.
        r.type(QStringLiteral("45"));
        QVERIFY(!r.league.enterVisitElsewhere(r.game, 100));
        QTRY_COMPARE(r.shownSeq(), 1);
        QCOMPARE(r.s->input(), QString());
        QCOMPARE(r.script->lastToast(), QStringLiteral("! Anderes Gerät hat eingetragen – bitte Stand prüfen"));
        QCOMPARE(r.s->game().remaining(Side::Home), 401);

        // A payload of the same number changes nothing, whatever else it says.
        QJsonObject same = r.league.payload(r.game);
        QJsonObject game = same["game"].toObject();
        game["position"] = 5;
        same["game"] = game;
        r.league.push(QStringLiteral("fixture"), r.ids.today, {{"type", "game"}, {"game", same}});
        QVERIFY(!r.league.enterVisitElsewhere(r.game, 60)); // a later message to wait for
        QTRY_COMPARE(r.shownSeq(), 2);
        QCOMPARE(r.s->game().position(), QStringLiteral("1"));
    }

    void firstLoadFailsAndALiveMessageFills() {
        Rig &r = *rig;
        r.start();
        // An earlier run left two visits that never reached the server.
        storeQueue(r.game, r.league.payload(r.game), {60, 45});
        const QString stored = storedQueue(r.game);
        r.league.addFault({FakeLeague::Fault::ServerError, 1, "GET", QStringLiteral("/games/\\d+")});
        QVERIFY(r.open(std::nullopt, false));
        QTRY_COMPARE(r.script->lastToast(), QStringLiteral("! Fehler 500"));
        QVERIFY(!r.s->loaded());
        QCOMPARE(storedQueue(r.game), stored);

        QTRY_COMPARE(r.league.server().socketCount(), 1);
        r.league.gameChanged(r.game);
        QTRY_VERIFY(r.s->loaded());
        // The stored visits were taken over and go with the flush, not saved over.
        QCOMPARE(r.queuedScores(), (QList<int>{60, 45}));
        QVERIFY(r.flushTick());
        QTRY_VERIFY(r.delivered());
        QCOMPARE(r.serverScores(), (QList<int>{60, 45}));
        QCOMPARE(storedQueue(r.game), QString());
        QVERIFY(r.script->messages.isEmpty());
    }

    void endedElsewhere_data() {
        QTest::addColumn<bool>("byHand");
        QTest::newRow("finished on another device") << false;
        QTest::newRow("entered by hand") << true;
    }
    void endedElsewhere() {
        QFETCH(bool, byHand);
        Rig &r = *rig;
        r.start();
        r.g().legsToWin = 1;
        r.g().startScore = 40;
        QVERIFY(r.open());
        if (byHand)
            r.league.enterResultByHand(r.game, 1, 0);
        else
            QVERIFY(!r.league.enterVisitElsewhere(r.game, 40, 1));
        r.league.gameChanged(r.game);
        QTRY_COMPARE(r.script->closedPages, 1);
        QCOMPARE(r.script->messages, QStringList{QStringLiteral("ended: Spiel bereits beendet | ")});
        QCOMPARE(r.script->closedAbove, 1);
        QVERIFY(r.s->ended());
        QVERIFY(!r.s->bannerShown());
    }

    void finishedGameOpensAsFinished() {
        Rig &r = *rig;
        r.start();
        r.g().legsToWin = 1;
        r.g().startScore = 40;
        QVERIFY(!r.league.enterVisitElsewhere(r.game, 40, 1));
        QVERIFY(r.open());
        QVERIFY(r.s->finished());
        QCOMPARE(r.s->finishedText(), QStringLiteral("Spiel beendet · 1 : 0"));
        QVERIFY(r.script->messages.isEmpty());
        QCOMPARE(r.script->closedPages, 0);
    }

    void trainingFollowsThePollAlone() {
        Rig &r = *rig;
        r.game = r.league.data().addLooseGame(QStringLiteral("single"), {r.ids.homePlayers[0]}, {r.ids.homePlayers[1]});
        r.g().firstStarter = QStringLiteral("home");
        r.league.data().settle(r.game);
        ScorerArgs a = r.args();
        a.homeTeamName = QStringLiteral("Training");
        a.training = true;
        QVERIFY(r.open(a));
        QVERIFY(r.s->feed().polling());
        QVERIFY(!r.s->feed().live());
        QVERIFY(!r.league.enterVisitElsewhere(r.game, 81));
        QVERIFY(run(r.s->feed().refresh()));
        QCOMPARE(r.shownSeq(), 1);
        QCOMPARE(r.league.server().handshakeCount(), 0);
        QCOMPARE(r.s->titleFor(1280, 720).left(10), QStringLiteral("Training ·"));
    }

    // ---- The direct road ----

    void directRoad() {
        Rig &r = *rig;
        serveWithoutVisitLists(r.league);
        r.game = r.league.data().addLooseGame(QStringLiteral("single"), {r.ids.homePlayers[0]}, {r.ids.awayPlayers[0]}, 1, 101);
        r.g().firstStarter = QStringLiteral("home");
        r.league.data().settle(r.game);
        QVERIFY(r.open());
        QVERIFY(r.enter(QStringLiteral("41")));
        QCOMPARE(r.serverScores(), QList<int>{41});
        QCOMPARE(r.league.calls().last().json()["expectedSeq"].toInt(), 0);
        QVERIFY(r.s->queue().isEmpty());
        QCOMPARE(r.s->input(), QString());

        // Another device in between: 409, the digits go and the game is reloaded.
        QVERIFY(!r.league.enterVisitElsewhere(r.game, 20));
        QVERIFY(r.enter(QStringLiteral("60")));
        QCOMPARE(r.script->lastToast(), QStringLiteral("! Der Spielstand wurde inzwischen geändert. Bitte neu laden."));
        QCOMPARE(r.s->input(), QString());
        QCOMPARE(r.shownSeq(), 2);

        // No connection to a server without the queue: the digits stay for another try.
        r.league.stop();
        QVERIFY(r.enter(QStringLiteral("30")));
        QCOMPARE(r.script->lastToast(), kNoConnection);
        QCOMPARE(r.s->input(), QStringLiteral("30"));
        QVERIFY(r.s->queue().isEmpty());
        r.league.start();
        QVERIFY(run(r.s->sender().submit()));
        QCOMPARE(r.serverScores(), (QList<int>{41, 20, 30}));

        // The winning visit starts the countdown.
        QVERIFY(r.enterScore(60));
        r.script->answers = {1};
        QVERIFY(r.enter(QStringLiteral("30")));
        QCOMPARE(r.script->asked.last(), QStringLiteral("CheckoutDartsDialog.qml ab 1"));
        QVERIFY(r.s->finished());
        QVERIFY(r.s->bannerShown());
        QCOMPARE(r.g().visits.last().darts, 1);
    }

    // ---- The queued road ----

    void queuedVisitsGoAtOnce() {
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        QVERIFY(r.enter(QStringLiteral("60")));
        // Shown at once, before the server has it.
        QCOMPARE(r.shownSeq(), 1);
        QCOMPARE(r.s->game().remaining(Side::Home), 441);
        QVERIFY(!r.s->badgeShown());
        QTRY_VERIFY(r.delivered());
        QCOMPARE(r.serverScores(), QList<int>{60});
        QCOMPARE(r.league.calls().last().json()["expectedSeq"].toInt(), 0);

        // A slow server: two waiting show the badge.
        r.faultVisits(FakeLeague::Fault::Stall, 1, false, 400);
        QVERIFY(r.enterScore(100));
        QVERIFY(r.enterScore(45));
        QCOMPARE(r.s->badgeText(), QStringLiteral("Sende · 2 offen"));
        QVERIFY(r.s->badgeShown());
        QVERIFY(!r.s->badgeOffline());
        QTRY_VERIFY(r.delivered());
        QCOMPARE(r.serverScores(), (QList<int>{60, 100, 45}));
        QVERIFY(!r.s->badgeShown());
        QCOMPARE(storedQueue(r.game), QString());
    }

    // The visit is on its way while the store is still busy, and the entry
    // counts as made (it outlives a kill) only once the store holds it.
    void queuedVisitLeavesBeforeItIsStored() {
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        r.league.stop();
        Preferences::holdObtainForTests(true);
        QCoro::Task<> entering = r.s->sender().submit(60);
        QCOMPARE(r.shownSeq(), 1);
        QCOMPARE(r.s->game().remaining(Side::Home), 441);
        QTRY_VERIFY(r.s->badgeOffline()); // the delivery was tried
        QVERIFY(!entering.isReady());
        Preferences::holdObtainForTests(false);
        QVERIFY(run(std::move(entering)));
        RestoreReport report;
        QCOMPARE(OfflineVisits::decode(storedQueue(r.game), report).size(), 1);
        QVERIFY(r.serverBack());
        QVERIFY(r.flushTick());
        QTRY_VERIFY(r.delivered());
        QCOMPARE(r.serverScores(), QList<int>{60});
    }

    void offlineUntilTheServerIsBack() {
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        r.league.stop();
        QVERIFY(r.enterScore(60));
        QVERIFY(r.enterScore(45));
        QTRY_VERIFY(r.s->badgeOffline());
        QCOMPARE(r.s->badgeText(), QStringLiteral("Offline · 2 offen"));
        QVERIFY(r.s->queue().timerRunning());
        QVERIFY(storedQueue(r.game).contains(QStringLiteral("\"score\":45")));
        // A visit the queue cannot take is refused there and then.
        r.type(QStringLiteral("179"));
        QVERIFY(run(r.s->sender().submit()));
        QCOMPARE(r.script->lastToast(), QStringLiteral("! 179 ist mit drei Darts nicht möglich."));
        QCOMPARE(r.s->input(), QStringLiteral("179"));
        QCOMPARE(r.s->queue().size(), 2);

        QVERIFY(r.serverBack());
        QVERIFY(r.flushTick());
        QTRY_VERIFY(r.delivered());
        QCOMPARE(r.serverScores(), (QList<int>{60, 45}));
        QVERIFY(!r.s->badgeShown());
        QVERIFY(!r.s->queue().connectionLost());
        QVERIFY(!r.s->queue().timerRunning());
    }

    void anotherDeviceWhileOffline() {
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        r.league.stop();
        QVERIFY(r.enterScore(60));
        QVERIFY(r.enterScore(45));
        QTRY_VERIFY(r.s->badgeOffline());
        QVERIFY(!r.league.enterVisitElsewhere(r.game, 100));
        QVERIFY(r.serverBack());
        QVERIFY(r.flushTick());
        QTRY_VERIFY(r.delivered());
        QCOMPARE(r.script->messages,
                 QStringList{kLost + QStringLiteral("Der Spielstand wurde inzwischen an einem anderen Gerät geändert. Diese "
                                                    "Aufnahmen aus der Zeit ohne Verbindung konnten deshalb nicht übernommen "
                                                    "werden:\n\n60, 45\n\nBitte den Stand prüfen und fehlende Aufnahmen neu eintragen.")});
        QCOMPARE(r.serverScores(), QList<int>{100});
        QCOMPARE(r.shownSeq(), 1);
        QCOMPARE(r.s->game().remaining(Side::Home), 401);
        QCOMPARE(storedQueue(r.game), QString());
    }

    // The reply was lost after the server took the visit: sent again, it is
    // refused, found on the server and dropped without a word.
    void lostReplyIsDroppedSilently() {
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        r.faultVisits(FakeLeague::Fault::Drop, 1, true);
        QVERIFY(r.enterScore(60));
        QTRY_VERIFY(!r.s->queue().flushing()); // the pass ended at the lost reply
        QCOMPARE(r.queuedScores(), QList<int>{60});
        QCOMPARE(r.serverScores(), QList<int>{60});
        // The next tick sends it again.
        QVERIFY(r.flushTick());
        QTRY_VERIFY(r.delivered());
        QVERIFY(r.enterScore(45));
        QTRY_VERIFY(r.delivered());
        QCOMPARE(r.serverScores(), (QList<int>{60, 45}));
        QVERIFY(r.script->messages.isEmpty());
        QCOMPARE(r.league.callCount("POST", QStringLiteral("/games/\\d+/visits")), 3);
    }

    // A server error says nothing against the visit: it stays queued and goes later.
    void serverErrorKeepsTheQueue() {
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        r.faultVisits(FakeLeague::Fault::ServerError, 2);
        QVERIFY(r.enterScore(60));
        // Each error ends the pass; the next tick of the flush tries again.
        QVERIFY(r.flushTick());
        QTRY_VERIFY(!r.s->queue().flushing());
        QCOMPARE(r.queuedScores(), QList<int>{60});
        QVERIFY(r.serverScores().isEmpty());
        // A new visit goes at once, the waiting one ahead of it.
        QVERIFY(r.enterScore(45));
        QTRY_VERIFY(r.delivered());
        QCOMPARE(r.serverScores(), (QList<int>{60, 45}));
        QVERIFY(r.script->messages.isEmpty());
    }

    // The server answers, but does not take the visit (its own error, a login
    // it no longer knows, a portal's page): the visit stays queued and counted
    // in the badge, the reason is told once however often the pass retries,
    // and the visit goes once the server takes it again.
    void heldUpVisitsAreCountedAndTold_data() {
        QTest::addColumn<int>("kind"); // 0: 500 with a message, 1: 401, 2: no JSON, 3: 500 page
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("title");
        QTest::newRow("server error") << 0
            << "! Der Server hat die Aufnahme noch nicht angenommen: Datenbank nicht erreichbar – sie wird erneut gesendet."
            << "Warte auf den Server …";
        // Told with the way back in (see loginAgainSendsTheQueue), dismissed here.
        QTest::newRow("login revoked") << 1 << "ConfirmDialog.qml Anmeldung abgelaufen" << "Anmeldung abgelaufen";
        QTest::newRow("portal page") << 2
            << "! Der Server hat die Aufnahme noch nicht angenommen: Antwort des Servers ist kein JSON – sie wird erneut gesendet."
            << "Warte auf den Server …";
        QTest::newRow("server error page") << 3
            << "! Der Server hat die Aufnahme noch nicht angenommen: Fehler 500 – sie wird erneut gesendet."
            << "Warte auf den Server …";
    }
    void heldUpVisitsAreCountedAndTold() {
        QFETCH(int, kind);
        QFETCH(QString, told);
        QFETCH(QString, title);
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        const QString visits = QStringLiteral("/games/\\d+/visits");
        if (kind == 0) r.league.addFault(FakeLeague::refusal(500, QStringLiteral("Datenbank nicht erreichbar"), -1, "POST", visits));
        if (kind == 1) r.league.addFault(FakeLeague::refusal(401, QStringLiteral("Nicht angemeldet"), -1, "", QString()));
        if (kind == 2) r.league.addFault({FakeLeague::Fault::Portal, -1, "POST", visits});
        if (kind == 3) r.league.addFault({FakeLeague::Fault::ServerError, -1, "POST", visits});
        QVERIFY(r.enterScore(60));
        QTRY_VERIFY(r.s->queue().holdup().has_value());
        QVERIFY(r.s->badgeShown());
        QCOMPARE(r.s->badgeText(), QStringLiteral("Sende · 1 offen"));
        QVERIFY(!r.s->badgeOffline());
        // Retried with every tick of the flush, told once.
        const int posts = r.league.callCount("POST", visits);
        QVERIFY(r.flushTick());
        QVERIFY(r.flushTick());
        QTRY_VERIFY(!r.s->queue().flushing());
        QCOMPARE(r.league.callCount("POST", visits), posts + 2);
        QCOMPARE(r.script->toasts.count(told) + r.script->asked.count(told), 1);
        QVERIFY(r.script->messages.isEmpty());
        QCOMPARE(r.s->queue().size(), 1);
        QVERIFY(storedQueue(r.game).contains(QStringLiteral("\"score\":60")));

        // Leaving names what keeps the visit, not the connection.
        r.script->answers = {false};
        QVERIFY(run(r.s->ending().leave()));
        QCOMPARE(r.script->closedPages, 0);
        QCOMPARE(r.script->waits.size(), 1);
        QCOMPARE(r.script->waits.last()->title(), title);
        QVERIFY(!r.script->waits.last()->text().contains(QStringLiteral("Verbindung")));
        QCOMPARE(r.script->waits.last()->canLeave(), kind == 1);

        r.league.clearFaults();
        QVERIFY(r.flushTick());
        QTRY_VERIFY(r.delivered());
        QCOMPARE(r.serverScores(), QList<int>{60});
        QVERIFY(!r.s->badgeShown());
        QVERIFY(!r.s->queue().holdup());
        QCOMPARE(storedQueue(r.game), QString());
    }

    // The server forgets the login mid-game: the visits queue and stay stored,
    // the message offers "Neu anmelden", which opens the login form over the
    // game, and after the new login the queue goes out with the new token.
    void loginAgainSendsTheQueue() {
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        r.league.forgetTokens();
        r.script->answers = {true}; // "Neu anmelden"
        QVERIFY(r.enterScore(60));
        QVERIFY(r.enterScore(45));
        QTRY_COMPARE(r.script->pages, QStringList{"LoginScreen.qml"});
        QCOMPARE(r.script->asked, QStringList{"ConfirmDialog.qml Anmeldung abgelaufen"});
        QVERIFY(r.script->toasts.isEmpty());
        QTRY_VERIFY(r.session.loginRefused());
        QCOMPARE(r.queuedScores(), (QList<int>{60, 45}));
        QVERIFY(storedQueue(r.game).contains(QStringLiteral("\"score\":45")));
        QVERIFY(r.serverScores().isEmpty());

        // What the form does once the password is typed.
        const league::User &u = r.league.data().users[r.ids.homeCaptain];
        QVERIFY(settleFast(r.session.login(r.league.baseUrl(), u.login, u.password, false)).ok());
        QVERIFY(!r.session.loginRefused());
        QVERIFY(r.flushTick());
        QTRY_VERIFY(r.delivered());
        QCOMPARE(r.serverScores(), (QList<int>{60, 45}));
        QCOMPARE(storedQueue(r.game), QString());
        QCOMPARE(r.script->asked.size(), 1); // told once
    }

    // A refusal that is no conflict is the server's verdict on the visits: the
    // loss report names its message, not another device.
    void refusalNamesTheServersMessage() {
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        r.league.addFault(FakeLeague::refusal(403, QStringLiteral("Dafür fehlt dir die Berechtigung."), -1, "POST",
                                              QStringLiteral("/games/\\d+/visits")));
        QVERIFY(r.enterScore(60));
        QTRY_COMPARE(r.script->messages.size(), 1);
        QCOMPARE(r.script->messages.first(),
                 kLost + QStringLiteral("Der Server hat diese Aufnahmen nicht angenommen (Dafür fehlt dir die Berechtigung.):"
                                        "\n\n60\n\nBitte den Stand prüfen und fehlende Aufnahmen neu eintragen."));
        QVERIFY(r.s->queue().isEmpty());
        QVERIFY(r.serverScores().isEmpty());
    }

    // A visit the server refuses for itself takes the whole queue with it.
    void refusedVisitDropsTheQueue() {
        Rig &r = *rig;
        r.start();
        storeQueue(r.game, r.league.payload(r.game), {60, 45}, 9999);
        QVERIFY(r.open());
        QVERIFY(r.flushTick());
        QTRY_VERIFY(r.delivered());
        QCOMPARE(r.script->messages.size(), 1);
        QVERIFY(r.script->messages.first().startsWith(kLost));
        QVERIFY(r.script->messages.first().contains(QStringLiteral("\n\n60, 45\n\n")));
        QVERIFY(r.serverScores().isEmpty());
        QCOMPARE(storedQueue(r.game), QString());
    }

    void reopenedQueueAlreadyOnTheServer() {
        Rig &r = *rig;
        r.start();
        const QJsonObject before = r.league.payload(r.game);
        QVERIFY(!r.league.enterVisitElsewhere(r.game, 60));
        QVERIFY(!r.league.enterVisitElsewhere(r.game, 45));
        storeQueue(r.game, before, {60, 45});
        r.league.clearCalls();
        QVERIFY(r.open());
        QTRY_VERIFY(r.delivered());
        QCOMPARE(r.league.callCount("POST", QStringLiteral("/games/\\d+/visits")), 0);
        QCOMPARE(r.serverScores(), (QList<int>{60, 45}));
        QCOMPARE(r.shownSeq(), 2);
        QVERIFY(r.script->messages.isEmpty());
        QCOMPARE(storedQueue(r.game), QString());
    }

    // ---- Undo, correction, starter swap ----

    void undo() {
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        // Nothing entered: nothing asked.
        QVERIFY(run(r.s->edits().askUndo()));
        QVERIFY(r.script->asked.isEmpty());

        // Offline, the last queued visit never leaves.
        r.league.stop();
        QVERIFY(r.enterScore(60));
        QVERIFY(r.enterScore(45));
        r.script->answers = {true};
        QVERIFY(run(r.s->edits().askUndo()));
        QCOMPARE(r.script->asked.last(), QStringLiteral("confirm Rückgängig | Letzten Wurf rückgängig machen?"));
        QCOMPARE(r.queuedScores(), QList<int>{60});
        QCOMPARE(r.shownSeq(), 1);
        QVERIFY(storedQueue(r.game).contains(QStringLiteral("\"score\":60")));
        QVERIFY(!storedQueue(r.game).contains(QStringLiteral("\"score\":45")));
        QVERIFY(r.serverBack());
        QVERIFY(r.flushTick());
        QTRY_VERIFY(r.delivered());
        QCOMPARE(r.serverScores(), QList<int>{60});

        // Delivered: taken back on the server.
        QVERIFY(run(r.s->edits().undo()));
        QVERIFY(r.serverScores().isEmpty());
        QCOMPARE(r.shownSeq(), 0);
        QCOMPARE(r.league.calls().last().json()["expectedSeq"].toInt(), 1);
    }

    // One visit on its way: the undo waits for its pass, then takes it back on the server.
    void undoWaitsForTheFlush() {
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        r.faultVisits(FakeLeague::Fault::Stall, 1, false, 300);
        QVERIFY(r.enterScore(60));
        QVERIFY(r.s->queue().flushing());
        QVERIFY(run(r.s->edits().undo()));
        QVERIFY(r.serverScores().isEmpty());
        QVERIFY(r.delivered());
        QCOMPARE(r.shownSeq(), 0);
        QCOMPARE(r.league.callCount("POST", QStringLiteral("/games/\\d+/undo")), 1);
    }

    void correction() {
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        QVERIFY(r.enterScore(60));
        QTRY_VERIFY(r.delivered());
        const QJsonObject visit = r.s->game().legVisits(Side::Home).first();
        r.league.clearCalls();
        // Its own score again: nothing is sent.
        r.script->answers = {60};
        QVERIFY(run(r.s->edits().correct(visit)));
        QCOMPARE(r.script->asked.last(), QStringLiteral("correct 60"));
        QCOMPARE(r.league.calls().size(), 0);

        r.script->answers = {100};
        QVERIFY(run(r.s->edits().correct(visit)));
        QCOMPARE(r.serverScores(), QList<int>{100});
        QCOMPARE(r.s->game().remaining(Side::Home), 401);
        QCOMPARE(r.league.calls().last().path(), QStringLiteral("/api/games/%1/visits/1/correct").arg(r.game));

        // Changed on another device meanwhile: refused and reloaded.
        QVERIFY(!r.league.enterVisitElsewhere(r.game, 45));
        r.script->answers = {80};
        QVERIFY(run(r.s->edits().correct(visit)));
        QCOMPARE(r.script->lastToast(), QStringLiteral("! Der Spielstand wurde inzwischen geändert. Bitte neu laden."));
        QCOMPARE(r.shownSeq(), 2);
        QCOMPARE(r.serverScores(), (QList<int>{100, 45}));

        // No connection: the visit keeps its score.
        r.league.stop();
        r.script->answers = {80};
        QVERIFY(run(r.s->edits().correct(visit)));
        QCOMPARE(r.script->lastToast(), QStringLiteral("! Keine Verbindung – Korrektur nicht übernommen"));
        QVERIFY(r.s->queue().isEmpty());
    }

    // The visit's number from the server's record goes into the path only as a whole number.
    void correctionOfAnUnusableSeq_data() {
        QTest::addColumn<QJsonValue>("seq");
        QTest::newRow("a path in a text") << QJsonValue(QStringLiteral("1/../../undo"));
        QTest::newRow("a number as text") << QJsonValue(QStringLiteral("1"));
        QTest::newRow("below one") << QJsonValue(0);
        QTest::newRow("absent") << QJsonValue();
    }
    void correctionOfAnUnusableSeq() {
        QFETCH(QJsonValue, seq);
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        QVERIFY(r.enterScore(60));
        QTRY_VERIFY(r.delivered());
        QJsonObject visit = r.s->game().legVisits(Side::Home).first();
        if (seq.isUndefined() || seq.isNull())
            visit.remove("seq");
        else
            visit.insert("seq", seq);
        r.league.clearCalls();
        r.script->answers = {100};
        QVERIFY(run(r.s->edits().correct(visit)));
        QCOMPARE(r.league.calls().size(), 0);
        QCOMPARE(r.serverScores(), QList<int>{60});
        QVERIFY(!r.s->busy());
    }

    void starterSwap() {
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        QVERIFY(run(r.s->edits().swapStarter()));
        QCOMPARE(r.s->game().turn(), std::optional<Side>(Side::Away));
        QCOMPARE(r.g().firstStarter, std::optional<QString>(QStringLiteral("away")));
        // The reply is the server copy too: queued visits are replayed on the new starter.
        QCOMPARE(r.s->server()->value("game").toObject().value("firstStarter").toString(), QStringLiteral("away"));
        r.league.stop();
        QVERIFY(r.enterScore(60));
        QCOMPARE(r.s->queue().visits().first().value("side").toString(), QStringLiteral("away"));
        QCOMPARE(r.s->game().turn(), std::optional<Side>(Side::Home));
        QVERIFY(r.serverBack());
        QVERIFY(r.flushTick());
        QTRY_VERIFY(r.delivered());
        QCOMPARE(r.g().visits.first().side, QStringLiteral("away"));
        QVERIFY(r.script->messages.isEmpty());

        QVERIFY(run(r.s->edits().swapStarter()));
        QCOMPARE(r.script->lastToast(), QStringLiteral("! Spielerwechsel nur vor dem ersten Wurf"));
    }

    // The shortcut bar under the keyboard scorer: the typing operations, the
    // swap while it is offered and the undo, neither while a call is out.
    void shortcutsFollowTheState() {
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        const auto texts = [&r] {
            QStringList out;
            for (const QVariant &v : r.s->shortcuts()) {
                const auto k = v.value<KbShortcut>();
                out << k.keyLabel + QLatin1Char(' ') + k.text + (k.enabled() ? QString() : QStringLiteral(" (aus)"));
            }
            return out;
        };
        QCOMPARE(texts(), (QStringList{"← Löschen", "F9 Rest", "F10 Finish 1. Dart", "F11 Finish 2. Dart", "F12 Finish 3. Dart",
                                       "F8 Spielerwechsel", "Entf Rückgängig"}));
        FakeLeague::FaultRule held{FakeLeague::Fault::Stall, 1, "POST", QStringLiteral("/games/\\d+/starter")};
        held.gate = QStringLiteral("starter");
        r.league.addFault(held);
        QCoro::Task<> swapping = r.s->edits().swapStarter();
        QVERIFY(r.s->busy());
        QVERIFY(texts().contains(QStringLiteral("F8 Spielerwechsel (aus)")));
        QVERIFY(texts().contains(QStringLiteral("Entf Rückgängig (aus)")));
        r.league.server().openGate(QStringLiteral("starter"));
        QVERIFY(run(std::move(swapping)));
        QVERIFY(texts().contains(QStringLiteral("Entf Rückgängig")));
        // A click on a shortcut runs the scorer's operation.
        r.type(QStringLiteral("7"));
        r.s->shortcuts().first().value<KbShortcut>().run();
        QCOMPARE(r.s->input(), QString());
    }

    // ---- Win, summary, leaving ----

    void winCountdownOpensTheSummary_data() {
        QTest::addColumn<QString>("result");
        QTest::newRow("done") << "done";
        QTest::newRow("undo") << "undo";
    }
    void winCountdownOpensTheSummary() {
        QFETCH(QString, result);
        Rig &r = *rig;
        r.start();
        r.g().legsToWin = 1;
        r.g().startScore = 40;
        QVERIFY(r.open());
        r.script->answers = {1};
        r.script->summaryResult = result;
        r.type(QStringLiteral("40"));
        // Seen as the entry shows, before its store and the countdown's first tick.
        QCoro::Task<> entering = r.s->sender().submit();
        QCOMPARE(r.script->asked, QStringList{QStringLiteral("CheckoutDartsDialog.qml ab 1")});
        QVERIFY(r.s->bannerShown());
        QCOMPARE(r.s->secondsLeft(), 5);
        QVERIFY(run(std::move(entering)));
        QCOMPARE(r.s->winnerName(), r.s->sideNames(Side::Home));
        QTRY_VERIFY(r.delivered());
        const int tick = r.s->timings().countdownTickMs;
        r.clock.advance(4 * tick);
        QCOMPARE(r.s->secondsLeft(), 1);
        QVERIFY(r.script->summaries.isEmpty());
        r.clock.advance(tick);
        QCOMPARE(r.script->summaries.size(), 1);
        const LocalGame summary = r.script->summaries.first();
        QCOMPARE(summary.winner(), std::optional<int>(0));
        QCOMPARE(summary.visits.first().darts, 1);
        QCOMPARE(r.script->subtitles.first(), QStringLiteral("DC Nordstadt 1 – Steel Linden"));
        QCOMPARE(r.script->rematch.first(), false);
        if (result == QLatin1String("done")) {
            QTRY_COMPARE_WITH_TIMEOUT(r.script->closedPages, 1, 15000); // the store's thread is slow on a loaded machine
            QCOMPARE(r.serverScores(), QList<int>{40});
        } else {
            // "Letzten Wurf zurück": the game runs again, without the winning visit.
            QTRY_VERIFY(r.serverScores().isEmpty() && r.delivered() && r.idle());
            QVERIFY(!r.s->finished());
            QVERIFY(!r.s->bannerShown());
            QVERIFY(!r.s->summaryOpen());
            QCOMPARE(r.script->closedPages, 0);
        }
    }

    // The undo question stands over the countdown's end: the countdown waits
    // for the answer. "Ja" sends one undo and no summary opens; "Nein" lets
    // the countdown run on to the summary.
    void undoQuestionHoldsTheCountdown_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }
    void undoQuestionHoldsTheCountdown() {
        QFETCH(bool, yes);
        Rig &r = *rig;
        ManualClock &clock = r.clock;
        QVERIFY(openOneLeg(100));
        QVERIFY(r.enterScore(60));
        QVERIFY(r.enterScore(60));
        r.script->answers = {1};
        QVERIFY(r.enter(QStringLiteral("40")));
        QTRY_VERIFY(r.delivered());
        const int tick = r.s->timings().countdownTickMs;
        clock.advance(2 * tick);
        QCOMPARE(r.s->secondsLeft(), 3);

        r.script->answers = {QStringLiteral("hold")};
        QCoro::Task<> asking = r.s->edits().askUndo();
        QCOMPARE(r.script->held.size(), 1);
        clock.advance(10 * tick);
        QCOMPARE(r.s->secondsLeft(), 3);
        QVERIFY(r.script->summaries.isEmpty());
        r.script->held.first()->answer(yes);
        QVERIFY(run(std::move(asking)));
        if (yes) {
            QCOMPARE(r.serverScores(), (QList<int>{60, 60}));
            QVERIFY(!r.s->finished());
            QVERIFY(!r.s->bannerShown());
            clock.advance(10 * tick);
            QVERIFY(r.script->summaries.isEmpty());
            QCOMPARE(r.league.callCount("POST", QStringLiteral("/games/\\d+/undo")), 1);
        } else {
            clock.advance(2 * tick);
            QVERIFY(r.script->summaries.isEmpty());
            clock.advance(tick);
            QCOMPARE(r.script->summaries.size(), 1);
            QCOMPARE(r.league.callCount("POST", QStringLiteral("/games/\\d+/undo")), 0);
        }
    }

    // The winning visit still on its way when the undo is confirmed: the undo
    // waits for its pass, and the countdown does not run on meanwhile into
    // the summary of a win about to go.
    void undoOfAWinOnItsWay() {
        Rig &r = *rig;
        ManualClock &clock = r.clock;
        QVERIFY(openOneLeg(40));
        FakeLeague::FaultRule held{FakeLeague::Fault::Stall, 1, "POST", QStringLiteral("/games/\\d+/visits")};
        held.gate = QStringLiteral("visit");
        r.league.addFault(held);
        r.script->answers = {1, true};
        QVERIFY(r.enter(QStringLiteral("40")));
        QVERIFY(r.s->bannerShown());
        QVERIFY(r.s->queue().flushing());
        QCoro::Task<> undoing = r.s->edits().askUndo();
        QVERIFY(r.s->busy());
        clock.advance(10 * r.s->timings().countdownTickMs);
        QVERIFY(r.script->summaries.isEmpty());
        r.league.server().openGate(QStringLiteral("visit"));
        QVERIFY(run(std::move(undoing)));
        QVERIFY(r.serverScores().isEmpty());
        QCOMPARE(r.league.callCount("POST", QStringLiteral("/games/\\d+/undo")), 1);
        QVERIFY(!r.s->finished());
        QVERIFY(r.script->summaries.isEmpty());
    }

    // The win taken back on another device while the countdown runs: no
    // summary of a win the server no longer has.
    void winUndoneElsewhereOpensNoSummary() {
        Rig &r = *rig;
        ManualClock &clock = r.clock;
        QVERIFY(openOneLeg(40));
        QTRY_COMPARE(r.league.server().socketCount(), 1);
        r.script->answers = {1};
        QVERIFY(r.enter(QStringLiteral("40")));
        QTRY_VERIFY(r.delivered());
        QVERIFY(r.s->bannerShown());
        r.g().visits.removeLast();
        r.league.gameChanged(r.game);
        QTRY_VERIFY(!r.s->finished());
        clock.advance(10 * r.s->timings().countdownTickMs);
        QVERIFY(r.script->summaries.isEmpty());
        QVERIFY(!r.s->ending().countdownRunning());
        QCOMPARE(r.script->closedPages, 0);
    }

    void leavingWaitsForTheQueue_data() {
        QTest::addColumn<int>("queued");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1 << "1 Aufnahme noch nicht beim Server.";
        QTest::newRow("two") << 2 << "2 Aufnahmen noch nicht beim Server.";
    }
    void leavingWaitsForTheQueue() {
        QFETCH(int, queued);
        QFETCH(QString, text);
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        QVERIFY(!r.s->guarded());
        r.league.stop();
        for (int i = 0; i < queued; ++i) QVERIFY(r.enterScore(26));
        QTRY_VERIFY(r.s->badgeOffline());
        QVERIFY(r.s->guarded());

        // Back to the game first.
        r.script->answers = {false, QStringLiteral("wait")};
        QVERIFY(run(r.s->ending().leave()));
        QCOMPARE(r.script->closedPages, 0);
        QCOMPARE(r.script->asked.last(), QStringLiteral("SyncWaitDialog.qml"));

        auto leaving = r.s->ending().leave();
        QTRY_COMPARE(r.script->waits.size(), 2);
        QTRY_VERIFY(passOver(*r.s)); // its first try found no server
        QVERIFY(r.script->waits.last()->text().startsWith(text));
        QVERIFY(r.script->waits.last()->text().endsWith(
            QStringLiteral("Kommt die Verbindung nicht zurück: Ergebnis im Spielbericht über „Ergebnis direkt eintragen“ erfassen.")));
        r.league.start();
        // The dialog tries again with its next tick and closes once the queue is empty.
        const int syncWait = r.s->timings().syncWaitMs;
        QVERIFY(syncWait < r.s->timings().flushMs);
        r.clock.advance(syncWait - 1);
        QVERIFY(!r.s->queue().flushing());
        r.clock.advance(1);
        QVERIFY(r.s->queue().flushing());
        QVERIFY(run(std::move(leaving)));
        QCOMPARE(r.script->closedPages, 1);
        QCOMPARE(r.serverScores().size(), queued);
    }

    void leavingAnEmptyQueueIsAtOnce() {
        Rig &r = *rig;
        r.start();
        QVERIFY(r.open());
        QVERIFY(run(r.s->ending().leave()));
        QCOMPARE(r.script->closedPages, 1);
        QVERIFY(r.script->asked.isEmpty());
    }

    void restEntry() {
        Rig &r = *rig;
        r.start();
        r.g().startScore = 100;
        QVERIFY(r.open());
        QVERIFY(run(r.s->sender().submitRest()));
        QVERIFY(r.script->lastToast().startsWith(QStringLiteral("! Erst den Rest eintippen, dann „Rest“")));
        r.type(QStringLiteral("101"));
        QVERIFY(run(r.s->sender().submitRest()));
        QCOMPARE(r.script->lastToast(), QStringLiteral("! Rest ist größer als der aktuelle Stand"));
        QCOMPARE(r.s->input(), QStringLiteral("101"));
        r.s->clearInput();
        // The rest as it is: a visit of 0.
        r.type(QStringLiteral("100"));
        QVERIFY(run(r.s->sender().submitRest()));
        QTRY_COMPARE(r.serverScores(), QList<int>{0});
        r.type(QStringLiteral("40"));
        QVERIFY(run(r.s->sender().submitRest()));
        QTRY_COMPARE(r.serverScores(), (QList<int>{0, 60}));
    }

    // ---- Keys ----

    void keys() {
        Rig &r = *rig;
        r.start();
        r.g().startScore = 100;
        QVERIFY(r.open());
        Session &session = r.session;
        // Digits of both rows, then the backspace.
        QVERIFY(r.s->onKey(KeyId(0x31), false));
        QVERIFY(r.s->onKey(Keys::numpad0 + 2, true));
        QCOMPARE(r.s->input(), QStringLiteral("12"));
        QVERIFY(r.s->onKey(Keys::backspace, false));
        QCOMPARE(r.s->input(), QStringLiteral("1"));
        // Numpad minus with minus-undo: deletes while something is typed.
        QVERIFY(settle(session.setMinusUndo(true)).ok());
        QVERIFY(r.s->onKey(Keys::numpadSubtract, false));
        QCOMPARE(r.s->input(), QString());
        // An unbound key held down is left to others.
        QVERIFY(!r.s->onKey(KeyId(0x71), true));
        // The finish hotkey asks first.
        r.script->answers = {false};
        QVERIFY(r.s->onKey(session.actionKey(ScorerAction::finish2), false));
        QTRY_COMPARE(r.script->asked.size(), 1);
        QCOMPARE(r.script->asked.last(), QStringLiteral("confirm Finish mit dem 2. Dart | 100 checken?"));
        QVERIFY(r.s->onKey(session.actionKey(ScorerAction::finish1), false));
        QTRY_COMPARE(r.script->lastToast(), QStringLiteral("! 100 braucht mindestens 2 Darts"));
        // Enter sends what is typed; a held Enter on an empty entry is a visit of 0.
        r.type(QStringLiteral("26"));
        QVERIFY(r.s->onKey(Keys::enter, false));
        QTRY_COMPARE(r.serverScores(), QList<int>{26});
        QTRY_VERIFY(r.delivered());
        QVERIFY(r.s->onKey(Keys::numpadEnter, true));
        QTRY_COMPARE(r.serverScores(), (QList<int>{26, 0}));
        QTRY_VERIFY(r.delivered());
        // Numpad minus with nothing typed asks to undo; minus-undo off, it is no key of ours.
        r.script->answers = {false};
        QVERIFY(r.s->onKey(Keys::numpadSubtract, false));
        QTRY_COMPARE(r.script->asked.last(), QStringLiteral("confirm Rückgängig | Letzten Wurf rückgängig machen?"));
        QVERIFY(settle(session.setMinusUndo(false)).ok());
        QVERIFY(!r.s->onKey(Keys::numpadSubtract, false));
    }
};

QTEST_GUILESS_MAIN(TestScorerFlow)
#include "tst_scorer_flow.moc"
