// The tournament list and the tournament board against the fake league,
// driven through their states with a scripted interaction and a stepped
// clock: what each shows, the games they open, the results the game screens
// send through them, and the polls that pause while a game is open.

#include "rules/kratzer.h"
#include "scoreboard/board_state.h"
#include "screens/local_game/local_scorer_screen.h"
#include "screens/local_game/local_scorer_screen_state.h"
#include "screens/shootout_screen/shootout_send.h"
#include "screens/tournament_board/tournament_board_screen_state.h"
#include "screens/tournament_board/tournament_info.h"
#include "screens/tournament_board/tournament_list_screen_state.h"
#include "screens/tournament/venue_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

// A literal that doesn't parse, or that holds an array, comes out as an empty object instead of
// failing here. A typo in a test's JSON therefore shows up later, as the board landing on an
// unexpected page.
QJsonObject obj(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// A variant that holds no board becomes a default BoardState, so a missing board fails in the
// comparison of a field instead of by reading an empty optional.
BoardState shown(const QVariant &v) { return BoardState::fromVariant(v).value_or(BoardState()); }

// Keeps the order of the rows. A row without a name adds an empty string rather than being
// skipped, so a missing name still shows as a difference at its own position.
QStringList namesOf(const QVariantList &rows) {
    QStringList names;
    for (const QVariant &row : rows) names << row.toMap().value(QStringLiteral("name")).toString();
    return names;
}

} // namespace

// QObject has to stay the first base, since moc requires it. VenueStates brings what the tests
// share: the fake league, the stepped clock, the scripted interaction, the session and the ids of
// the evening's data. A test usually builds a state, lets its first load arrive with QTRY, then
// changes the league or steps the clock and checks what the state tells.
class TestTournamentBoard : public QObject, VenueStates {
    Q_OBJECT

    std::unique_ptr<TournamentBoardScreenState> openBoard(std::optional<int> board, int tournament) {
        // The tournament's name is set before start(), as the list hands it over. It differs on
        // purpose from the name in the league's data: a title with "Cup aus der Liste" shows that
        // the answer named no tournament, while "Nordstadt Winter-Cup" shows that the answer's
        // name replaced it.
        auto state = make<TournamentBoardScreenState>(board);
        state->setTournamentId(tournament);
        state->setTournamentName(QStringLiteral("Cup aus der Liste"));
        state->start();
        return state;
    }
    // The scorer of the page last pushed, made as the page makes it.
    std::unique_ptr<LocalScorerScreenState> pushedScorer() {
        // The game is taken from the properties the board gave to the page, so the scorer works on
        // what the board really handed over. It must be set before start(). This needs a
        // LocalScorerScreen page already pushed by playHeat().
        auto scorer = make<LocalScorerScreenState>();
        scorer->setGame(ui->lastPage(LocalScorerScreen::page()).properties.value(QStringLiteral("game")));
        scorer->start();
        return scorer;
    }
    // The pattern matches whichever tournament and board is asked for, so this is the total since
    // the test began. Tests with several steps compare it with a count taken earlier.
    int boardLoads() const { return league->callCount("GET", "/tournaments/\\d+/board/\\d+"); }
    // The board answers this JSON for tournament 99 on board 1.
    void answerBoard(const QJsonObject &reply) {
        // The route is fixed, so the answer reaches just a board opened with openBoard(1, 99). A
        // further call replaces the answer for later loads, which lets one test move the board
        // from page to page with refresh().
        league->server().on("GET", "/api/tournaments/99/board/1", FakeServer::Reply::json(reply));
    }

private slots:
    // Qt Test runs init and cleanup around each data row too, so every row of the table-driven
    // tests starts with a fresh venue and no call counts or toasts left over.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // The rows pin what happens to parts that can't be shown: an unknown format vanishes together
    // with its separator, a club that is null or not a string is left out, and a missing status
    // reads as "Geplant", the same as "open".
    void listCardTexts_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("running Kratzer of a club") << QByteArray(R"({"status":"live","format":"kratzer","clubName":"DC Nord"})")
                                                   << "Läuft · Kratzer · DC Nord";
        QTest::newRow("format outside the table") << QByteArray(R"({"status":"live","format":"round_robin","clubName":"DC Nord"})")
                                                  << "Läuft · DC Nord";
        QTest::newRow("planned, no club") << QByteArray(R"({"status":"open","format":"swiss_ko"})")
                                          << "Geplant · Schweizer System + K.-o.";
        QTest::newRow("no status, club null") << QByteArray(R"({"format":"double_ko","clubName":null})") << "Geplant · Doppel-K.-o.";
        QTest::newRow("club of another type") << QByteArray(R"({"format":"double_ko","clubName":{"name":"DC"}})") << "Geplant · Doppel-K.-o.";
    }
    void listCardTexts() {
        QFETCH(QByteArray, json);
        QFETCH(QString, subtitle);
        // The text is a plain function of the tournament's JSON, so it is checked without opening
        // a list or waiting for a load.
        QCOMPARE(tournamentSubtitle(QJsonDocument::fromJson(json).object()), subtitle);
    }

    // The list on board 1: both tournaments; the cup's board opens, no poll
    // while it is in front, and a load at once when it closes.
    void listOpensTheBoardAndPausesMeanwhile() {
        auto list = make<TournamentListScreenState>(1);
        list->start();
        QTRY_COMPARE(list->page(), QStringLiteral("list"));
        QCOMPARE(list->title(), QStringLiteral("Turnier · Board 1"));
        const QVariantList cards = list->cards();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[0].toMap()["name"].toString(), QStringLiteral("Nordstadt Winter-Cup"));
        QCOMPARE(cards[0].toMap()["subtitle"].toString(), QStringLiteral("Läuft · Kratzer · DC Nordstadt"));
        QVERIFY(cards[0].toMap()["live"].toBool());
        QCOMPARE(cards[1].toMap()["subtitle"].toString(), QStringLiteral("Geplant · Gruppen + K.-o."));
        QCOMPARE(shown(list->idleBoard()).message, std::optional<QString>("Warte auf das nächste Spiel …"));

        // One interval makes one poll. The expected count is 2 because the load made by start() is
        // counted as well.
        clock->advance(TournamentListScreenState::pollMs);
        QTRY_COMPARE(league->callCount("GET", "/board/tournaments"), 2);
        // Answered in the screen, not only counted by the league: the clock
        // below would otherwise run the poll into its time-out.
        QTRY_COMPARE(list->loader()->pending(), 0);

        // The held answer has to be in place before open(), because the page is pushed during that
        // call. It keeps the page in front until finishPage(), which gives the test time to look
        // at the paused list.
        ui->answers = {UiScript::held()};
        list->open(0);
        QCOMPARE(ui->log, QStringList{"page TournamentBoardScreen.qml"});
        QCOMPARE(ui->lastPage().properties["tournamentId"].toInt(), evening.cup);
        QCOMPARE(ui->lastPage().properties["tournamentName"].toString(), QStringLiteral("Nordstadt Winter-Cup"));
        QVERIFY(!list->polling());
        // Three intervals pass on the stepped clock, then 50 ms of real time, so that a request
        // sent by mistake would reach the league and be counted before the check. Without the real
        // wait the check could pass too early.
        clock->advance(3 * TournamentListScreenState::pollMs);
        QTest::qWait(50);
        QCOMPARE(league->callCount("GET", "/board/tournaments"), 2);
        // The clock isn't moved here, so the third load can only come from the page closing and
        // not from a poll that fell due.
        ui->finishPage();
        QTRY_COMPARE(league->callCount("GET", "/board/tournaments"), 3);
        QVERIFY(list->polling());
    }

    // Without a board: an empty list says so plainly; a tapped tournament only
    // gets the toast; the settings page pauses the list like the board does.
    void listWithoutBoard() {
        auto list = make<TournamentListScreenState>(std::nullopt);
        list->start();
        QTRY_COMPARE(list->page(), QStringLiteral("list"));
        QCOMPARE(list->title(), QStringLiteral("Turnier"));
        const BoardState idle = shown(list->idleBoard());
        QCOMPARE(idle.message, std::optional<QString>("Kein Board ausgewählt"));
        QCOMPARE(idle.hint, std::optional<QString>("Am Tablet oben auf „Board wählen“ tippen"));
        QVERIFY(!idle.dots);
        // The toast is the single entry in the log, and nothing was asked or pushed: without a
        // board number the tap stops before a page is opened.
        list->open(0);
        QCOMPARE(ui->log, QStringList{"error Erst in den Einstellungen ein Board festlegen"});
        QVERIFY(ui->asked.isEmpty());

        ui->answers = {UiScript::held()};
        list->openSettings();
        QCOMPARE(ui->lastPage().file, QStringLiteral("SettingsScreen.qml"));
        QVERIFY(!list->polling());
        // The board number changes while the settings page is still held. The title follows the
        // session at once, before the page closes and before the list loads again.
        QVERIFY(settleFast(session->setBoard(2)).ok());
        QCOMPARE(list->title(), QStringLiteral("Turnier · Board 2"));
        ui->finishPage();
        QTRY_COMPARE(league->callCount("GET", "/board/tournaments"), 2);

        // Emptying the league's table separates the two cases: an answer with no tournaments gives
        // the page "empty", while a missing board number leaves the page at "list", as seen above.
        league->data().table("tournaments").clear();
        list->refresh();
        QTRY_COMPARE(list->page(), QStringLiteral("empty"));
    }

    // A failed load shows its message in place of the list; the next poll brings the list back.
    void listErrorThenRecovery() {
        // The fault covers one request, so the load by start() fails and the poll after one
        // interval gets a normal answer. The same holds for the second fault below, which hits the
        // refresh().
        league->addFault({FakeLeague::Fault::ServerError, 1, "GET", "/board/tournaments"});
        auto list = make<TournamentListScreenState>(1);
        list->start();
        QTRY_COMPARE(list->page(), QStringLiteral("error"));
        QVERIFY(!list->errorText().isEmpty());
        clock->advance(TournamentListScreenState::pollMs);
        QTRY_COMPARE(list->page(), QStringLiteral("list"));

        league->addFault({FakeLeague::Fault::ServerError, 1, "GET", "/board/tournaments"});
        list->refresh();
        QTRY_COMPARE(list->page(), QStringLiteral("error"));
        QCOMPARE(list->tournaments()->size(), 2); // kept, not shown

        // Without a login the refresh ends in an error with its own text. Waiting on the text
        // rather than on the page matters: the page is already "error" from the failed load
        // before.
        QVERIFY(settleFast(session->logout()).ok());
        list->refresh();
        QTRY_COMPARE(list->errorText(), QStringLiteral("Nicht angemeldet."));
    }

    // A slow poll that answers after a newer load does not put the older list back.
    void listNewestLoadWins() {
        auto list = make<TournamentListScreenState>(1);
        list->start();
        QTRY_COMPARE(list->page(), QStringLiteral("list"));
        FakeLeague::FaultRule slow{FakeLeague::Fault::Stall, 1, "GET", "/board/tournaments"};
        slow.stallMs = 300;
        league->addFault(slow);
        // The order of these steps makes the race certain. The stalled request must have reached
        // the league, seen as call 2, before the third tournament is added; otherwise the newer
        // refresh() could be the one that is stalled.
        list->refresh(); // answered late with the two tournaments
        QTRY_COMPARE(league->callCount("GET", "/board/tournaments"), 2);
        league::addTournament(league->data(), QStringLiteral("Nachzügler"), QStringLiteral("ko"), QStringLiteral("planned"));
        list->refresh();
        QTRY_COMPARE(list->tournaments()->size(), 3);
        // The size can already be 3 while the stalled answer is still on its way. Once nothing is
        // pending, the late answer has arrived too, and the second size check shows that it was
        // dropped.
        QTRY_COMPARE(list->loader()->pending(), 0);
        QCOMPARE(list->tournaments()->size(), 3);
    }

    // A poll that brings the list as shown tells the view nothing; one with a
    // renamed tournament changes that card alone, and one with a tournament
    // more adds its card at the end.
    void listPollsTellOnlyWhatChanged() {
        auto list = make<TournamentListScreenState>(1);
        list->start();
        QTRY_COMPARE(list->page(), QStringLiteral("list"));
        // Records what the model tells its views, as texts such as "changed 1-1" with the first
        // and last row. It is made after the first load, so the rows of that load aren't in the
        // record.
        const venue::RowsTold cards(list->cardList());
        QSignalSpy page(list.get(), &TournamentListScreenState::pageChanged);
        // The argument is the total of loads expected after the poll, not the number to make.
        // start() made the first, so the polls run 2, 3, 4. The loader is passed along so that the
        // answer is waited for in the state as well.
        const auto poll = [&](int loads) { return polled(TournamentListScreenState::pollMs, "/board/tournaments", loads, list->loader()); };
        QVERIFY(poll(2));
        QCOMPARE(cards.told, QStringList());

        league->data().table("tournaments")[evening.planned]["name"] = QStringLiteral("Frühjahrs-Open 2026");
        QVERIFY(poll(3));
        QCOMPARE(cards.told, QStringList{"changed 1-1"});
        QCOMPARE(list->cards()[1].toMap()["name"].toString(), QStringLiteral("Frühjahrs-Open 2026"));

        league::addTournament(league->data(), QStringLiteral("Nachzügler"), QStringLiteral("ko"), QStringLiteral("planned"));
        QVERIFY(poll(4));
        // The record is never cleared, so the rename of the poll before is still its first entry.
        // The new card is row 2, behind the two that were there, and neither of them is told as
        // changed again.
        QCOMPARE(cards.told, (QStringList{"changed 1-1", "inserted 2-2"}));
        QCOMPARE(list->cards()[2].toMap()["subtitle"].toString(), QStringLiteral("Geplant · K.-o."));
        // The page stayed "list" through all three polls, so its signal must not have fired even
        // though rows changed.
        QCOMPARE(page.count(), 0);
    }

    // What the board shows, decided in order, with its line for a second screen.
    void boardDecides_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("line"); // the wait title, the task header or the match's mode
        QTest::addColumn<QString>("info");  // the second screen's info line, "" for none
        // These three are bare members, a key with its value and no outer braces, so that a row
        // can join them into one object. With several tasks in the same answer, the page that
        // appears shows which one goes first.
        const char *heat = R"("heat":{"id":5,"round":3,"startScore":301,"doubleOut":false,"players":[{"id":1,"name":"A"},{"id":2,"name":"B"}]})";
        const char *shootout = R"("shootout":{"phaseId":8,"round":3,"attempt":2,"need":1,"players":[{"id":1,"name":"A"},{"id":2,"name":"B"}]})";
        const char *match = R"("match":{"gameId":4,"label":"VF 2","phase":"Viertelfinale","gameStatus":"pending","legsToWin":2,"startScore":501,"doubleOut":false,"home":{"name":"A"},"away":{"name":"B"}})";
        auto row = [](const char *name, QByteArray json, const char *page, const char *line, const char *info) {
            QTest::newRow(name) << json << QString::fromUtf8(page) << QString::fromUtf8(line) << QString::fromUtf8(info);
        };
        // Together the rows fix the order: a match wins over a heat and over a finished
        // tournament, a finished tournament over a live phase, a match phase over a heat, and a
        // heat over a shoot-out. "Best of 3" comes from legsToWin 2, as 2 × 2 − 1 = 3.
        row("match before a heat", "{" + QByteArray(match) + "," + heat + R"(,"phase":{"status":"live"}})", "match",
            "501 Single Out · Best of 3", "VF 2");
        row("finished tournament still with a match", R"({"tournament":{"status":"finished"},)" + QByteArray(match) + "}", "match",
            "501 Single Out · Best of 3", "VF 2");
        row("finished tournament", R"({"tournament":{"name":"Cup","status":"finished"},"phase":{"status":"live"}})", "finished", "", "");
        row("match phase", R"({"matchPhase":{"name":"Halbfinale"},)" + QByteArray(heat) + "}", "matchPhase",
            "Warte auf die nächste Partie …", "Halbfinale");
        // The heat is there but no phase is live, so the board waits for the release instead of
        // offering it. The next row shows the same for a finished phase.
        row("heat without a phase", "{" + QByteArray(heat) + "}", "waiting", "Warte auf die Freigabe …", "");
        row("finished phase", R"({"phase":{"status":"finished","round":2},)" + QByteArray(heat) + "}", "waiting",
            "Kratzer beendet – warte auf die nächste Runde …", "");
        row("heat before a shoot-out", R"({"phase":{"status":"live","round":3,"alive":5},)" + QByteArray(heat) + "," + shootout + "}",
            "heat", "Kratzer · Runde 3 · 301 Single Out", "Kratzer · Runde 3");
        row("shoot-out, second attempt", R"({"phase":{"status":"live","round":3},)" + QByteArray(shootout) + "}", "shootout",
            "Kratzer · Runde 3 · Durchgang 2", "9-Dart-Shootout um den letzten Platz im K.-o.");
        row("live phase, nothing for this board", R"({"phase":{"status":"live","round":3,"alive":5}})", "waiting",
            "Warte auf die nächste Gruppe …", "Runde 3 · noch 5 dabei");
        // A null count still gives the full line, with a dash in place of the number. It is
        // neither dropped nor read as 0, which would claim that nobody is left.
        row("live phase, its count of players null", R"({"phase":{"status":"live","round":3,"alive":null}})", "waiting",
            "Warte auf die nächste Gruppe …", "Runde 3 · noch – dabei");
        row("planned phase of round 0", R"({"phase":{"status":"planned","round":0,"alive":8}})", "waiting",
            "Warte auf die Freigabe …", "");
    }
    void boardDecides() {
        QFETCH(QByteArray, json);
        QFETCH(QString, page);
        QFETCH(QString, line);
        QFETCH(QString, info);
        answerBoard(QJsonDocument::fromJson(json).object());
        auto board = openBoard(1, 99);
        QTRY_COMPARE(board->page(), page);
        // The column "line" is compared with a different text depending on the page, since match,
        // task and waiting pages each have their own. For the finished tournament this checks that
        // the wait title is empty.
        if (page == QLatin1String("match")) QCOMPARE(board->matchMode(), line);
        else if (page == QLatin1String("heat") || page == QLatin1String("shootout")) QCOMPARE(board->taskHeader(), line);
        else QCOMPARE(board->waitTitle(), line);
        // A board with no info line and one with an empty line count as equal here, which is why
        // the rows write "" for none.
        QCOMPARE(board->displayBoard().info.value_or(QString()), info);
    }

    void boardWaitTexts() {
        answerBoard(obj(R"({"phase":{"status":"live","round":3,"alive":5}})"));
        auto board = openBoard(1, 99);
        QTRY_COMPARE(board->page(), QStringLiteral("waiting"));
        // The text for the tablet is the info line, a line break and the explanation. The second
        // screen gets a shorter message of its own, checked below.
        QCOMPARE(board->waitText(), QStringLiteral("Runde 3 · noch 5 dabei\nSobald die Turnierleitung diesem Board eine Gruppe "
                                                   "zulost, erscheint sie hier automatisch."));
        QCOMPARE(board->title(), QStringLiteral("Cup aus der Liste · Board 1"));
        QCOMPARE(board->displayBoard().message, std::optional<QString>("Warte auf das nächste Spiel …"));

        answerBoard(obj(R"({"matchPhase":{"name":"Halbfinale"}})"));
        board->refresh();
        QTRY_COMPARE(board->page(), QStringLiteral("matchPhase"));
        QCOMPARE(board->waitText(), QStringLiteral("Halbfinale\nSobald diesem Board eine Partie zugeteilt wird, erscheint sie hier automatisch."));

        // A task the board cannot play is an error it says in German.
        answerBoard(obj(R"({"phase":{"status":"live"},"shootout":{"phaseId":8,"round":3,"attempt":1,"need":3,"players":[{"id":1}]}})"));
        board->refresh();
        QTRY_COMPARE(board->page(), QStringLiteral("error"));
        // The answer asks for three places among a single player. The board turns down such a task
        // when it reads the answer, so it never offers a shoot-out that couldn't be decided.
        QCOMPARE(board->errorText(), QStringLiteral("Shootout mit ungültiger Zahl der Plätze."));
    }

    // With no board number there is no address to load from. After three intervals and a short
    // real wait the league has seen no call, so the page stays at its starting value "loading",
    // while the second screen already says what is missing.
    void boardWithoutBoardNumberNeverLoads() {
        auto board = openBoard(std::nullopt, evening.cup);
        clock->advance(3 * TournamentBoardScreenState::pollMs);
        QTest::qWait(50);
        QCOMPARE(boardLoads(), 0);
        QCOMPARE(board->page(), QStringLiteral("loading"));
        QCOMPARE(board->displayBoard().message, std::optional<QString>("Kein Board ausgewählt"));
    }

    // Board 1 of the cup through the evening: the heat in the local scorer,
    // whose result goes to the server through the board's calls; the
    // shoot-out; the knock-out match after its bull-off; then the wait for
    // board 2's heat. No poll while a game screen is open.
    void cupOnBoardOne() {
        auto board = openBoard(1, evening.cup);
        QTRY_COMPARE(board->page(), QStringLiteral("heat"));
        QCOMPARE(board->title(), QStringLiteral("Nordstadt Winter-Cup · Board 1"));
        QCOMPARE(namesOf(board->players()), (QStringList{"Jonas Behrens", "Miriam Kowalski", "Tobias Hartmann"}));
        BoardState display = board->displayBoard();
        QCOMPARE(display.info, std::optional<QString>("Kratzer · Runde 1"));
        QCOMPARE(display.message, std::optional<QString>("Jonas Behrens  ·  Miriam Kowalski  ·  Tobias Hartmann"));

        ui->answers = {UiScript::held()};
        board->playHeat();
        QCOMPARE(ui->lastPage().file, QStringLiteral("LocalScorerScreen.qml"));
        const LocalScorerGame opened = ui->lastPage().properties["game"].value<LocalScorerGame>();
        // A reference into the local copy "opened", which therefore has to live as long as "heat"
        // is used. The calls below go through its onVisits and onFinish, as the scorer's would.
        const std::optional<KratzerMode> &heat = opened.kratzer;
        QVERIFY(heat && opened.game);
        QCOMPARE(heat->tournamentName, QStringLiteral("Nordstadt Winter-Cup"));
        QCOMPARE(opened.game->seats(), 3);
        QVERIFY(!board->polling());
        // Taken while the scorer page is held. Two intervals pass and three calls are sent before
        // it is compared again, so neither the polls nor the results may load the board while the
        // page is open.
        const int loads = boardLoads();
        clock->advance(2 * TournamentBoardScreenState::pollMs);
        QVERIFY(settleFast(heat->onVisits(kratzerVisitsBody({{3, 60}, {3, 100}}))).ok());
        // The heat has three players but this body gives just two values, so the server refuses
        // it. There are two levels in the reply: the outer value is the finished call, the inner
        // one the refusal's text, and an empty inner one means the result was taken. The next
        // body, with a third value, is.
        const auto refused = settleFast(heat->onFinish(kratzerFinishBody(heat->heat, {0, 40}, 0)));
        QCOMPARE(refused.value->value_or(QString()), QStringLiteral("Ergebnis unvollständig"));
        const auto taken = settleFast(heat->onFinish(kratzerFinishBody(heat->heat, {0, 40, 40}, 0)));
        QCOMPARE(*taken.value, std::optional<QString>());
        QCOMPARE(boardLoads(), loads);
        // Closing with true stands for a result that was sent: it brings the toast and a load at
        // once. The board reaches the shoot-out without the clock being moved.
        ui->finishPage("true");
        QTRY_COMPARE(ui->toasts(), QStringList{"toast Ergebnis gesendet"});

        QTRY_COMPARE(board->page(), QStringLiteral("shootout"));
        QCOMPARE(board->shootoutTitle(), QStringLiteral("9-Dart-Shootout um den letzten Platz im K.-o."));
        QCOMPARE(board->taskHeader(), QStringLiteral("Kratzer · Runde 1"));
        ui->answers = {UiScript::held()};
        board->playShootout();
        const QVariantMap props = ui->lastPage("ShootoutScreen.qml").properties;
        QCOMPARE(props["tournamentName"].toString(), QStringLiteral("Nordstadt Winter-Cup"));
        const ShootoutTask task = props["task"].value<ShootoutTask>();
        QCOMPARE(task.players.size(), 2);
        ShootoutGame g(task);
        // The visits go to the two players in turn: 60 + 100 + 81 = 241 against 45 + 26 + 100 =
        // 171. The sums differ, so the one place is decided and no further attempt follows.
        for (int s : {60, 45, 100, 26, 81, 100}) QVERIFY(g.add(s));
        const auto sent = settleFast(props["resultCall"].value<ShootoutSend>().call(g.body()));
        QCOMPARE(*sent.value, std::optional<QString>());
        // The same body a second time is refused, which proves that the first call really closed
        // the shoot-out at the league and was not merely answered.
        const auto again = settleFast(props["resultCall"].value<ShootoutSend>().call(g.body()));
        QCOMPARE(again.value->value_or(QString()), QStringLiteral("Für diese Phase ist kein Shootout offen."));
        ui->finishPage("true");

        QTRY_COMPARE(board->page(), QStringLiteral("match"));
        QCOMPARE(board->matchHeader(), QStringLiteral("Halbfinale · HF 1"));
        QCOMPARE(board->matchMode(), QStringLiteral("501 Double Out · Best of 3"));
        QCOMPARE(board->writer(), QStringLiteral("Schreiber: Sven Albers"));
        QCOMPARE(board->homeName(), QStringLiteral("Jonas Behrens"));
        QCOMPARE(board->awayName(), QStringLiteral("Lena Vogt"));
        display = board->displayBoard();
        QCOMPARE(display.message, std::optional<QString>("Nächstes Spiel"));
        QCOMPARE(display.matchup, std::optional<QStringList>({"Jonas Behrens", "Lena Vogt"}));

        ui->answers = {UiScript::held()};
        // Index 1 is the away player. The start is a request, so starting() is true right after
        // the call and the page is pushed once the answer is in; by then the flag has to be down
        // again.
        board->pickStarter(1);
        QVERIFY(board->starting());
        QTRY_COMPARE(ui->heldPages(), 1);
        QVERIFY(!board->starting());
        QCOMPARE(league->data().game(evening.matchGame)->firstStarter, std::optional<QString>("away"));
        const QVariantMap scorerProps = ui->lastPage("ScorerScreen.qml").properties;
        QCOMPARE(scorerProps["gameId"].toInt(), evening.matchGame);
        // A tournament game belongs to no team fixture, so the fixture id is 0 and the tournament
        // id is given instead. Both team names carry the match's label, while the players are
        // passed in their own map.
        QCOMPARE(scorerProps["fixtureId"].toInt(), 0);
        QCOMPARE(scorerProps["tournamentId"].toInt(), evening.cup);
        QCOMPARE(scorerProps["homeTeamName"].toString(), QStringLiteral("HF 1"));
        QCOMPARE(scorerProps["awayTeamName"].toString(), QStringLiteral("HF 1"));
        QCOMPARE(scorerProps["training"].toBool(), false);
        QCOMPARE(scorerProps["players"].toMap().keys().size(), 2);
        // The result is entered directly at the league, so the match is over by the time the page
        // closes. The load on closing then finds no match for this board, and the page moves on to
        // waiting.
        league->enterResultByHand(evening.matchGame, 2, 1);
        ui->finishPage();

        QTRY_COMPARE(board->page(), QStringLiteral("waiting"));
        QCOMPARE(ui->toasts().size(), 2); // none for the match
        QCOMPARE(board->waitTitle(), QStringLiteral("Warte auf die nächste Gruppe …"));
        QVERIFY(board->polling());
    }

    // The heat's players are rows kept from poll to poll: the same answer
    // tells the view nothing, a renamed player changes its row alone, and
    // the board number set meanwhile is in the title at once.
    void boardPollsTellOnlyWhatChanged() {
        auto board = openBoard(1, evening.cup);
        QTRY_COMPARE(board->page(), QStringLiteral("heat"));
        const venue::RowsTold players(board->playerList());
        QSignalSpy shownChanged(board.get(), &TournamentBoardScreenState::shownChanged);
        // As in the list's test, the number is the total of loads including the one by start(), so
        // the first poll is 2.
        const auto poll = [&](int loads) {
            return polled(TournamentBoardScreenState::pollMs, "/tournaments/\\d+/board/\\d+", loads, board->loader());
        };
        QVERIFY(poll(2));
        QCOMPARE(players.told, QStringList());
        QCOMPARE(shownChanged.count(), 0);

        QJsonObject &cup = league->data().table("tournaments")[evening.cup];
        // Qt's JSON values are copies: toObject() and toArray() hand out values of their own.
        // After the name is changed, each level has to be put back into the one around it, from
        // the players out to the boards. "cup" is a reference into the league's table, so the last
        // assignment is the one the next poll sees.
        QJsonObject boards = cup["boards"].toObject();
        QJsonArray queue = boards["1"].toArray();
        QJsonObject task = queue[0].toObject();
        QJsonObject heat = task["heat"].toObject();
        QJsonArray heatPlayers = heat["players"].toArray();
        heatPlayers[1] = QJsonObject{{"id", ids.homePlayers[1]}, {"name", "Miriam Kowalski-Brandt"}};
        heat["players"] = heatPlayers;
        task["heat"] = heat;
        queue[0] = task;
        boards["1"] = queue;
        cup["boards"] = boards;
        QVERIFY(poll(3));
        QCOMPARE(players.told, QStringList{"changed 1-1"});
        QCOMPARE(namesOf(board->players()), (QStringList{"Jonas Behrens", "Miriam Kowalski-Brandt", "Tobias Hartmann"}));
        QCOMPARE(shownChanged.count(), 1); // the second screen's board names the players
        QCOMPARE(board->displayBoard().message, std::optional<QString>("Jonas Behrens  ·  Miriam Kowalski-Brandt  ·  Tobias Hartmann"));

        // Here no poll is made. The new number comes from the session, changes the title and the
        // second screen's board with one more signal, and leaves the player rows untouched.
        QVERIFY(settleFast(session->setBoard(2)).ok());
        QCOMPARE(board->title(), QStringLiteral("Nordstadt Winter-Cup · Board 2"));
        QCOMPARE(board->displayBoard().board, std::optional<int>(2));
        QCOMPARE(shownChanged.count(), 2);
        QCOMPARE(players.told.size(), 1);
    }

    // Leaving a game screen without a result shows no toast but still reloads;
    // the heat opened again goes on where it stopped.
    void leavingWithoutResult() {
        auto board = openBoard(1, evening.cup);
        QTRY_COMPARE(board->page(), QStringLiteral("heat"));
        // Counted after the heat is shown, so the first load is in it. The single load more that
        // is expected below is the one made when the scorer closes.
        const int loads = boardLoads();
        ui->answers = {UiScript::held()};
        board->playHeat();
        auto scorer = pushedScorer();
        QCOMPARE(scorer->game().seats(), 3);
        QVERIFY(settleFast(scorer->submit(60)).ok());
        ui->finishPage(QString());
        QTRY_COMPARE(boardLoads(), loads + 1);
        QVERIFY(ui->toasts().isEmpty());
        QTRY_COMPARE(board->page(), QStringLiteral("heat"));

        ui->answers = {UiScript::held()};
        board->playHeat();
        scorer = pushedScorer();
        // The 60 scored before leaving is still there: 501 − 60 = 441 for the first player, and
        // the other two stand at 501.
        QCOMPARE(scorer->game().remaining(), (QList<int>{441, 501, 501}));
        ui->finishPage(QString());
    }

    // A refused start is a red toast and leaves the bull-off open; a start
    // answered with an empty body does not open the scorer either.
    void startFailures() {
        league::LeagueData &d = league->data();
        // The cup's own tasks are removed and the match added before the board is opened, because
        // the first load already has to find the match. The id returned is needed for the start
        // address below.
        d.table("tournaments")[evening.cup]["boards"] = QJsonObject(); // only the match below
        const int game = league::addMatchTask(d, evening.cup, 1, "Finale", "F", ids.homePlayers[0], ids.homePlayers[1]);
        auto board = openBoard(1, evening.cup);
        QTRY_COMPARE(board->page(), QStringLiteral("match"));
        QCOMPARE(board->writer(), QString());

        // The answer set here stands in front of the league's own handling of the start, so the
        // refusal comes whatever state the game is in. Its text has to arrive unchanged in the
        // toast.
        league->server().on("POST", QStringLiteral("/api/games/%1/start").arg(game).toUtf8(),
                            FakeServer::Reply::error(409, "Spiel läuft schon"));
        board->pickStarter(0);
        QTRY_COMPARE(ui->toasts(), QStringList{"error Spiel läuft schon"});
        QVERIFY(!board->starting());
        QVERIFY(ui->asked.isEmpty());

        // Replaces the refusal by a success that carries no game. The call itself doesn't fail, so
        // the state has to notice the empty body and must not open a scorer without data.
        league->server().on("POST", QStringLiteral("/api/games/%1/start").arg(game).toUtf8(), FakeServer::Reply::empty(200));
        board->pickStarter(0);
        QTRY_VERIFY(!board->starting());
        // starting() can go down just before a page would be pushed. The short real wait leaves
        // time for that, so that the check below means something.
        QTest::qWait(20);
        QVERIFY(ui->asked.isEmpty());
    }
};

// The class is declared in a .cpp, so moc's output has to be included after it; without that
// include the test's meta-object would be undefined at link time.
QTEST_MAIN(TestTournamentBoard)
#include "tst_tournament_board.moc"
