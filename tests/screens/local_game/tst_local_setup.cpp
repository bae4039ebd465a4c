// The local setups (X01 and Half-It): restoring the last setup, the seats,
// and what a start stores, remembers and plays.

#include "screens/halfit_screen/halfit_setup_screen_state.h"
#include "screens/local_game/local_scorer_screen.h"
#include "screens/local_game/local_setup_screen_state.h"
#include "session/session.h"
#include "support/await.h"
#include "support/test_env.h"
#include "support/ui_script.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Takes the X01 form and the Half-It form alike, since both offer seats(). The names come back
// exactly as the seats hold them, so untrimmed text such as " Anna " stays visible to a
// comparison.
template <typename Form> QStringList names(const Form &s) {
    QStringList out;
    for (const LocalSeat *seat : s.seats()) out << seat->name();
    return out;
}

} // namespace

// Every test works on the session and scripted interaction that init() rebuilds. A test fills in a
// form, starts it through startGame(), then checks the stored setup in the session and the game in
// started.
class TestLocalSetup : public QObject {
    Q_OBJECT
    TestEnv env;
    // Owned here and lent to the forms as a raw pointer. The forms are locals of a test, so they
    // are gone before init() replaces the session.
    std::unique_ptr<Session> session;
    std::unique_ptr<UiScript> ui;
    // Set only by startGame() and emptied by init(), so a game from an earlier test cannot satisfy
    // a later check.
    std::optional<LocalGame> started;

    // Opens a form the way the page does: session and interaction first, then start(). A non-empty
    // list is stored as the last setup beforehand; an empty one leaves the session as it is, so a
    // second form() in the same test reopens whatever the first one stored.
    std::unique_ptr<LocalSetupScreenState> form(const QStringList &last = {}) {
        if (!last.isEmpty()) runTask(session->setLastLocalSetup(last));
        auto s = std::make_unique<LocalSetupScreenState>();
        s->setSession(session.get());
        s->setInteraction(ui.get());
        s->start();
        return s;
    }

    // Starts the game: the scorer's page opens with it.
    void startGame(LocalSetupScreenState &s) {
        // Only the "page " entries of the log count here, so sheets or dialogs asked for earlier
        // do not disturb the check that exactly one page opened.
        s.startGame();
        const UiScript::Asked page = ui->lastPage(QStringLiteral("LocalScorerScreen.qml"));
        QCOMPARE(ui->log.filter(QStringLiteral("page ")), QStringList{"page LocalScorerScreen.qml"});
        // The game travels inside a LocalScorerGame in the page's "game" property; a copy is kept
        // for the test to inspect.
        started = page.properties.value(QStringLiteral("game")).value<LocalScorerGame>().game;
    }

    // The background stores of a start have landed.
    void settle() { QCoreApplication::processEvents(); }

private slots:
    // QtTest calls this before each test function. The store is emptied before the session exists,
    // so restore() finds nothing left over from the previous test.
    void init() {
        env.freshStore();
        session = std::make_unique<Session>();
        QVERIFY(runTask(session->restore()));
        started.reset();
        ui = std::make_unique<UiScript>();
    }

    void firstUse() {
        auto s = form();
        QCOMPARE(names(*s), (QStringList{"Spieler 1", "Spieler 2"}));
        QCOMPARE(s->startScore(), 501);
        QCOMPARE(s->outMode(), QStringLiteral("double"));
        QVERIFY(!s->doubleIn());
        QVERIFY(!s->handicap());
        QCOMPARE(s->legsToWin(), 3);
        // The label derives the maximum length from the legs needed: first to 3 can last 2 + 2 + 1
        // = 5 legs.
        QCOMPARE(s->legsLabel(s->legsToWin()), QStringLiteral("First to 3 (Best of 5)"));
        QCOMPARE(s->legsLabels().first(), QStringLiteral("1 Leg"));
    }

    // The stored setup is a flat list of "key:value" entries, with seats in order. Dropping the
    // unknown bot leaves seven candidates, and the form takes Anna, the Oberliga bot, B and C. The
    // "hc" starts count along the seats that were kept: the bot is second among them and gets 701,
    // not the 501 that its third place in the raw list would give.
    void restoresTheLastSetup() {
        auto s = form({"name:Anna", "bot:weltklasse", "bot:oberliga", "name:B", "name:C", "name:D", "name:E", "mode:301",
                       "do:1", "mo:1", "di:1", "hc:201,701,501,401,x", "legs:5"});
        QCOMPARE(names(*s), (QStringList{"Anna", "Oberliga-Oli", "B", "C"})); // unknown level skipped, first four
        QVERIFY(s->seats()[1]->isBot());
        QCOMPARE(s->startScore(), 301);
        // Master out is stored as both "do:1" and "mo:1"; double out has "mo:0".
        QCOMPARE(s->outMode(), QStringLiteral("master"));
        QVERIFY(s->doubleIn() && s->handicap());
        QCOMPARE(s->legsToWin(), 5);
        QCOMPARE(s->startFor(0), 201);
        QCOMPARE(s->startFor(1), 701);
        QCOMPARE(s->startFor(3), 401);
        QVERIFY(!s->canAdd());
        const QVariantMap row = s->handicapRows()[1].toMap();
        QCOMPARE(row.value("label").toString(), QStringLiteral("Oberliga-Oli"));
        QCOMPARE(row.value("choice").toInt(), 6); // 701 among the ten starts
    }

    void startStoresRemembersAndPlays() {
        auto s = form();
        // The surrounding blanks must be gone from the stored setup, the remembered players and
        // the game alike.
        s->seats()[0]->setName(QStringLiteral("  Gast "));
        s->removeAt(1);
        // One seat is the minimum, so the last one cannot be removed.
        QVERIFY(!s->canRemove());
        s->appendBot(QStringLiteral("oberliga"));
        // The spy has to be attached before the start, because done is expected to have fired by
        // the time startGame() returns.
        QSignalSpy done(s.get(), &LocalSetupScreenState::done);
        startGame(*s);
        QCOMPARE(done.count(), 1);
        settle();
        // Without a handicap no "hc" entry is written.
        QCOMPARE(session->lastLocalSetup(), (QStringList{"name:Gast", "bot:oberliga", "mode:501", "do:1", "mo:0", "di:0", "legs:3"}));
        // Remembering players may finish later than the setup's store, hence the polling
        // comparison.
        QTRY_COMPARE(session->localPlayers(), QStringList{"Gast"}); // the bot is no player to remember
        QVERIFY(started);
        QCOMPARE(started->players, (QStringList{"Gast", "Oberliga-Oli"}));
        // Bots are keyed by seat index, so seat 1 is the bot and seat 0, a person, has no entry.
        QCOMPARE(started->botIds, (QMap<int, QString>{{1, "oberliga"}}));
        QCOMPARE(started->legsToWin, 3);
        QVERIFY(!started->handicap);
        QCOMPARE(started->remaining(), (QList<int>{501, 501}));
    }

    void blankNamesGetTheirSeat() {
        auto s = form();
        s->seats()[1]->setName(QStringLiteral("   "));
        startGame(*s);
        settle();
        QCOMPARE(session->lastLocalSetup().mid(0, 2), (QStringList{"name:Spieler 1", "name:Spieler 2"}));
        // An absence cannot be polled for, so a late store gets a moment to land before the list
        // is checked for being empty.
        QTest::qWait(10);
        QVERIFY(session->localPlayers().isEmpty());
        QCOMPARE(started->players, (QStringList{"Spieler 1", "Spieler 2"}));
    }

    void masterOutAndHandicap() {
        auto s = form();
        s->setOutMode(QStringLiteral("master"));
        s->setStartScore(701);
        s->setHandicap(true);
        // Only seat 0 gets its own start; seat 1 follows the general 701. That gives "hc:301,701"
        // in the store and 301 and 701 remaining in the game.
        s->setHandicapStart(0, 301);
        s->setLegsToWin(1);
        startGame(*s);
        settle();
        QCOMPARE(session->lastLocalSetup(),
                 (QStringList{"name:Spieler 1", "name:Spieler 2", "mode:701", "do:1", "mo:1", "di:0", "hc:301,701", "legs:1"}));
        QVERIFY(started->doubleOut && started->masterOut);
        QCOMPARE(started->remaining(), (QList<int>{301, 701}));
        QCOMPARE(started->modeLabel(), QStringLiteral("Handicap 301/701 · Master Out"));

        // The restored form gives the seats those starts again.
        auto again = form();
        QVERIFY(again->handicap());
        QCOMPARE(again->startFor(0), 301);
        QCOMPARE(again->startFor(1), 701);
        QCOMPARE(again->outMode(), QStringLiteral("master"));
    }

    // Starts belong to seats, not positions. Without B, C moves to index 1 and brings its 301
    // along; a list kept by position would answer 201.
    void removingASeatTakesItsStartAlong() {
        auto s = form({"name:A", "name:B", "name:C", "hc:101,201,301"});
        s->removeAt(1);
        QCOMPARE(names(*s), (QStringList{"A", "C"}));
        QCOMPARE(s->startFor(1), 301);
    }

    // The last player names decide who sits down, while the last setup still supplies mode, legs
    // and starts. Starts are matched by name: Bernd was third with 901 and keeps it as first, and
    // Carla, absent from that setup, gets the mode's 501.
    void anotherSetupsPlayersKeepTheirStarts() {
        QVERIFY(runTask(session->setLastLocalSetup({"name:Anna", "bot:oberliga", "name:Bernd", "mode:501", "hc:301,701,901", "legs:2"})));
        QVERIFY(runTask(session->setLastPlayerNames({"Bernd", "Carla"})));
        auto s = form();
        QCOMPARE(names(*s), (QStringList{"Bernd", "Carla"}));
        QCOMPARE(s->startFor(0), 901);
        QCOMPARE(s->startFor(1), 501);
        QCOMPARE(s->legsToWin(), 2);
    }

    void addingSeats() {
        auto s = form();
        // Answers are used up in the order of the questions: one player, two bots, and an empty
        // variant that stands for a dismissed sheet.
        ui->answers = {QStringLiteral("Gast"), QStringLiteral("kreisliga"), QStringLiteral("kreisliga"), QVariant()};
        s->seats()[0]->setName(QStringLiteral(" Anna "));
        QVERIFY(runTask(s->addPlayer()));
        QCOMPARE(ui->asked[0].file, QStringLiteral("PlayerListSheet.qml"));
        QCOMPARE(ui->asked[0].properties.value("unnamed").toString(), QStringLiteral("Spieler 3"));
        QStringList excluded = ui->asked[0].properties.value("exclude").toStringList();
        // Sorted because the order of the excluded names does not matter. They are trimmed,
        // although the seat itself still holds " Anna ".
        excluded.sort();
        QCOMPARE(excluded, (QStringList{"Anna", "Spieler 2"}));
        QVERIFY(runTask(s->addBot()));
        QCOMPARE(ui->asked[1].file, QStringLiteral("BotLevelDialog.qml"));
        QCOMPARE(names(*s), (QStringList{" Anna ", "Spieler 2", "Gast", "Kreisliga-Klaus"}));
        QVERIFY(!s->canAdd());
        // Removing Gast frees a seat at the full table, and the first bot moves up to index 2.
        s->removeAt(2);
        QVERIFY(runTask(s->addBot())); // the same level twice: two bots of one persona
        QCOMPARE(names(*s).mid(2), (QStringList{"Kreisliga-Klaus", "Kreisliga-Klaus"}));
        QVERIFY(s->seats()[2]->isBot() && s->seats()[3]->isBot());

        // A seat must be free again, so that the unchanged count below comes from the dismissal
        // and not from a full table.
        s->removeAt(3);
        QVERIFY(runTask(s->addPlayer())); // dismissed: nothing added
        QCOMPARE(s->seats().size(), 3);
    }

    // ---- Half-It ---------------------------------------------------------

    void halfItStartsFromTheLastPlayersAndOpensTheGame() {
        QVERIFY(runTask(session->setLastPlayerNames({"Anna", "Bernd", "Carla", "Dora", "Emil"})));
        // Hides the fixture's member of the same name. Declared before the form, it outlives the
        // form that points to it.
        UiScript ui;
        HalfItSetupScreenState s;
        s.setSession(session.get());
        s.setInteraction(&ui);
        s.start();
        QCOMPARE(names(s), (QStringList{"Anna", "Bernd", "Carla", "Dora"})); // at most four
        QVERIFY(!s.canAdd());
        s.removeAt(1);
        // Once Bernd is gone, index 2 is Dora. Her blank name becomes "Spieler 3", counted by the
        // present position and not by the original fourth seat.
        s.seats()[2]->setName(QStringLiteral("  "));
        QSignalSpy done(&s, &HalfItSetupScreenState::done);
        s.startGame();
        QCOMPARE(done.count(), 1);
        QCOMPARE(ui.log, QStringList{"page HalfItScreen.qml"});
        QCOMPARE(ui.lastPage().properties.value("players").toStringList(), (QStringList{"Anna", "Carla", "Spieler 3"}));
        settle();
        QCOMPARE(session->lastPlayerNames(), (QStringList{"Anna", "Carla", "Spieler 3"}));
        QTRY_COMPARE(session->localPlayers(), (QStringList{"Anna", "Carla"})); // no seat name to remember
    }

    void halfItAddsFromThePlayerSheet() {
        UiScript ui;
        ui.answers = {QStringLiteral("Gast"), QVariant()};
        HalfItSetupScreenState s;
        s.setSession(session.get());
        s.setInteraction(&ui);
        s.start();
        QCOMPARE(names(s), (QStringList{"Spieler 1", "Spieler 2"}));
        s.seats()[0]->setName(QStringLiteral(" Anna "));
        QVERIFY(runTask(s.addPlayer()));
        QCOMPARE(ui.asked.size(), 1);
        QCOMPARE(ui.asked[0].file, QStringLiteral("PlayerListSheet.qml"));
        QStringList excluded = ui.asked[0].properties.value("exclude").toStringList();
        excluded.sort();
        QCOMPARE(excluded, (QStringList{"Anna", "Spieler 2"}));
        QCOMPARE(ui.asked[0].properties.value("unnamed").toString(), QStringLiteral("Spieler 3"));
        QCOMPARE(names(s), (QStringList{" Anna ", "Spieler 2", "Gast"}));
        QVERIFY(runTask(s.addPlayer())); // dismissed: nothing added
        QCOMPARE(s.seats().size(), 3);
        // Dismissing the sheet is no error, so no message appears.
        QVERIFY(ui.toasts().isEmpty());
    }
};

// Supplies main() with a Qt application. The moc include that follows is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestLocalSetup)
#include "tst_local_setup.moc"
