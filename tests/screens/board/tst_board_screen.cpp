// The board area against the fake league, driven through its state with a
// scripted interaction and a stepped clock: the choice of the fixture, the
// game due on the board, the bull-off, the scorer it opens and what follows
// when the scorer closes, the poll, and its failures.

#include "core/clock.h"
#include "scoreboard/board_state.h"
#include "screens/board/board_screen_state.h"
#include "session/session.h"
#include "support/league/fake_league.h"
#include "support/league/league_seed.h"
#include "support/league/settle_fast.h"
#include "support/test_env.h"
#include "support/ui_script.h"

#include <QJsonArray>
#include <QTest>

namespace {

const QString kNoConnection = QStringLiteral("Keine Verbindung. Bitte Internetverbindung prüfen und erneut versuchen.");

} // namespace

class TestBoardScreen : public QObject {
    Q_OBJECT

    TestEnv env;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<FakeLeague> league;
    DemoLeague ids;
    std::unique_ptr<Session> session;
    std::unique_ptr<UiScript> ui;
    std::unique_ptr<BoardScreenState> board;

    int fixtureLoads() const { return league->callCount("GET", "/my/fixtures"); }
    league::Game &game(int position) { return league->data().games[ids.todayGames[position - 1]]; }

    // The board area on a device at this board (none: no board set), started.
    void open(std::optional<int> boardNumber) {
        if (boardNumber) QVERIFY(settleFast(session->setBoard(boardNumber)).ok());
        board = std::make_unique<BoardScreenState>();
        board->setSession(session.get());
        board->setInteraction(ui.get());
        board->start();
    }

    // Chooses today's fixture and waits for its detail.
    void chooseToday() {
        QTRY_COMPARE(board->page(), QStringLiteral("fixtures"));
        int index = -1;
        for (int i = 0; i < board->fixtures().size(); ++i)
            if (board->fixtures()[i]["id"].toInt() == ids.today) index = i;
        QVERIFY(index >= 0);
        board->choose(index);
        QCOMPARE(board->page(), QStringLiteral("loading"));
        QTRY_VERIFY(board->page() != QLatin1String("loading"));
    }

    void tick() { clock->advance(BoardScreenState::pollMs); }

private slots:
    void init() {
        env.freshStore();
        clock = std::make_unique<ManualClock>();
        league = std::make_unique<FakeLeague>();
        ids = seedDemoLeague(league->data(), QDateTime(QDate(2025, 3, 4), QTime(18, 0)));
        session = std::make_unique<Session>();
        QVERIFY(settleFast(session->restore()).ok());
        const auto login = settleFast(session->login(league->baseUrl(), "nordstadt@testliga.de", "darts", false));
        QVERIFY(login.ok());
        ui = std::make_unique<UiScript>();
    }
    void cleanup() {
        board.reset();
        ui.reset();
        session.reset();
        league.reset();
        clock.reset();
    }

    // Without a board nothing is fetched; the settings come first, then the fixtures.
    void noBoardLeadsToTheSettings() {
        open(std::nullopt);
        QCOMPARE(board->page(), QStringLiteral("noBoard"));
        QCOMPARE(board->title(), QStringLiteral("Boardbereich"));
        tick();
        QCOMPARE(fixtureLoads(), 0);

        ui->answers = {UiScript::held()};
        board->openSettings();
        QCOMPARE(ui->log, QStringList{"page SettingsScreen.qml"});
        QVERIFY(settleFast(session->setBoard(1)).ok());
        ui->finishPage();
        QTRY_COMPARE(board->page(), QStringLiteral("fixtures"));
        QCOMPARE(board->title(), QStringLiteral("Board 1"));
    }

    // A match day on board 1: the fixture, the first game with its bull-off,
    // the scorer on the started game, no polling while it is open, and the
    // next game of the board once it has closed; a live game opens the scorer at once.
    void matchDayOnBoardOne() {
        open(1);
        QTRY_COMPARE(board->page(), QStringLiteral("fixtures"));
        QList<int> listed;
        for (const QJsonObject &f : board->fixtures()) listed.append(f["id"].toInt());
        QCOMPARE(listed, (QList<int>{ids.today, ids.nextWeek})); // last week's is finished
        QCOMPARE(BoardState::fromVariant(board->idleBoard())->message, std::optional<QString>("Warte auf das nächste Spiel …"));

        chooseToday();
        QCOMPARE(session->fixtureId(), std::optional<int>(ids.today));
        QCOMPARE(board->page(), QStringLiteral("game"));
        QVERIFY(board->fixtureChosen());
        QCOMPARE(board->matchTitle(), QStringLiteral("DC Nordstadt 1 – Steel Linden"));
        QCOMPARE(board->gameLineText(), QStringLiteral("Spiel 1 · Einzel · Best of 3"));
        QCOMPARE(board->homeNames(), QStringLiteral("Jonas Behrens „Joe“"));
        QCOMPARE(board->awayNames(), QStringLiteral("Dennis Krüger"));
        QVERIFY(board->gameLineupComplete() && !board->gameLive());
        const BoardState idle = *BoardState::fromVariant(board->idleBoard());
        QCOMPARE(idle.message, std::optional<QString>("Nächstes Spiel"));
        QCOMPARE(idle.matchup, std::optional<QStringList>({"Jonas Behrens „Joe“", "Dennis Krüger"}));

        ui->answers = {UiScript::held()};
        board->pickStarter(1);
        QTRY_COMPARE(ui->heldPages(), 1);
        QCOMPARE(game(1).firstStarter, std::optional<QString>("away"));
        const UiScript::Asked scorer = ui->lastPage();
        QCOMPARE(scorer.file, QStringLiteral("ScorerScreen.qml"));
        QCOMPARE(scorer.properties["gameId"].toInt(), game(1).id);
        QCOMPARE(scorer.properties["fixtureId"].toInt(), ids.today);
        QCOMPARE(scorer.properties["homeTeamName"].toString(), QStringLiteral("DC Nordstadt 1"));
        QCOMPARE(scorer.properties["awayTeamName"].toString(), QStringLiteral("Steel Linden"));
        QVERIFY(scorer.properties.contains("tournamentId") && scorer.properties["tournamentId"].isNull());
        QCOMPARE(scorer.properties["training"].toBool(), false);
        const QVariantMap players = scorer.properties["players"].toMap();
        QCOMPARE(players.size(), ids.homePlayers.size() + ids.awayPlayers.size());
        QCOMPARE(players[QString::number(ids.awayPlayers[2])].toMap()["nickname"].toString(), QStringLiteral("Shorty"));

        const int loads = fixtureLoads();
        tick();
        tick();
        QCOMPARE(fixtureLoads(), loads); // the scorer is open
        league->enterResultByHand(game(1).id, 2, 1);
        QStringList seen; // the pages shown from here on
        QObject probe;
        connect(board.get(), &ScreenState::changed, &probe, [&] {
            if (seen.isEmpty() || seen.last() != board->page()) seen << board->page();
        });
        ui->finishPage();
        QTRY_COMPARE(seen, QStringList({"loading", "game"}));
        QCOMPARE(fixtureLoads(), loads + 1); // at once, not at the next tick
        QCOMPARE(board->gameLineText(), QStringLiteral("Spiel 3 · Einzel · Best of 3"));

        // Started on another device: "weiter scoren" opens the scorer without a start.
        league->data().games[game(3).id].firstStarter = "home";
        league->gameChanged(game(3).id);
        tick();
        QTRY_VERIFY(board->gameLive());
        const int starts = league->callCount("POST", "/games/\\d+/start");
        ui->answers = {QString()};
        board->continueGame();
        QTRY_COMPARE(ui->lastPage().properties["gameId"].toInt(), game(3).id);
        QCOMPARE(league->callCount("POST", "/games/\\d+/start"), starts);
    }

    // A poll that lands while the start request runs brings another game to
    // the board; the scorer still opens on the game that was started.
    void scorerOpensTheGameThatWasStarted() {
        open(1);
        chooseToday();
        QCOMPARE(board->gameLineText(), QStringLiteral("Spiel 1 · Einzel · Best of 3"));
        league->data().games[game(1).id].board = 2; // moved to the other board meanwhile
        FakeLeague::FaultRule lateDetail{FakeLeague::Fault::Stall, 1, "GET", "/fixtures/\\d+"};
        lateDetail.stallMs = 100;
        FakeLeague::FaultRule lateStart{FakeLeague::Fault::Stall, 1, "POST", "/games/\\d+/start"};
        lateStart.stallMs = 600;
        league->addFault(lateDetail);
        league->addFault(lateStart);

        ui->answers = {UiScript::held()};
        tick(); // the poll's detail is on its way
        board->pickStarter(0);
        QTRY_COMPARE(board->gameLineText(), QStringLiteral("Spiel 3 · Einzel · Best of 3"));
        QVERIFY(board->starting());
        QTRY_COMPARE(ui->heldPages(), 1);
        QCOMPARE(ui->lastPage().properties["gameId"].toInt(), game(1).id);
        QCOMPARE(game(1).status, QStringLiteral("live"));
    }

    // A failed load shows the transport's message over what was loaded, and
    // the next poll brings it back; a refused start or an empty answer opens no scorer.
    void failures() {
        open(1);
        chooseToday();
        league->stop();
        tick();
        QTRY_COMPARE(board->page(), QStringLiteral("error"));
        QCOMPARE(board->errorText(), kNoConnection);
        QVERIFY(board->game());
        league->start();
        tick();
        QTRY_COMPARE(board->page(), QStringLiteral("game"));

        league->data().games[game(1).id].firstStarter = "home"; // started elsewhere; the screen does not know yet
        board->pickStarter(0);
        QTRY_COMPARE(ui->toasts(), QStringList{"error Das Spiel läuft bereits."});
        QVERIFY(!board->starting());
        QCOMPARE(ui->heldPages(), 0);
        QVERIFY(ui->lastPage().file.isEmpty());

        league->data().games[game(1).id].firstStarter.reset();
        league->server().on("POST", QStringLiteral("/api/games/%1/start").arg(game(1).id), FakeServer::Reply::empty());
        board->pickStarter(0);
        QTRY_COMPARE(league->server().count("POST", QStringLiteral("/api/games/%1/start").arg(game(1).id)), 2);
        QTRY_VERIFY(!board->starting());
        QVERIFY(ui->lastPage().file.isEmpty());
    }

    // The chosen fixture ends: the next poll forgets it and lists the others;
    // a board without games waits.
    void finishedFixtureAndEmptyBoard() {
        open(3);
        chooseToday();
        QCOMPARE(board->page(), QStringLiteral("waiting"));
        QVERIFY(BoardScreenState::desktop());
        QCOMPARE(BoardState::fromVariant(board->waitingBoard())->board, std::optional<int>(3));
        QCOMPARE(BoardState::fromVariant(board->idleBoard())->message, std::optional<QString>("Warte auf das nächste Spiel …"));

        for (int position = 1; position <= 8; ++position) league->enterResultByHand(game(position).id, 2, 0);
        tick();
        QTRY_COMPARE(board->page(), QStringLiteral("fixtures"));
        QCOMPARE(session->fixtureId(), std::nullopt);
        QVERIFY(!board->fixtureChosen());
        QCOMPARE(board->fixtures().size(), 1);

        board->choose(0);
        QTRY_COMPARE(board->page(), QStringLiteral("waiting")); // next week's game has no board
        board->choose(-1);
        QCOMPARE(session->fixtureId(), std::nullopt);
        QTRY_COMPARE(board->page(), QStringLiteral("fixtures"));
    }
};

QTEST_GUILESS_MAIN(TestBoardScreen)
#include "tst_board_screen.moc"
