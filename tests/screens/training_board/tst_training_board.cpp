// The club training board and its new-game form against the fake league,
// through their states with a scripted interaction and a stepped clock: the
// lists, a new game with its bull-off and scorer, resuming, cancelling, the
// poll that pauses while a game is scored, and the form with its picker.

#include "scoreboard/board_state.h"
#include "screens/tournament/venue_fixture.h"
#include "screens/training_board/new_training_game_screen_state.h"
#include "screens/training_board/training_area_screen_state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

// Text that does not parse gives an empty object rather than a failure, so a typo in a test's JSON
// shows up later as missing values.
QJsonObject obj(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// Builds a map in the shape the player picker returns, so it serves both as a scripted answer and
// as an expected value. A new guest has no id: the key stays in the map with an invalid QVariant,
// which the comparison in pickerFilters relies on.
QVariantMap entry(std::optional<int> id, const QString &name, bool guest = false) {
    return {{"guest", guest}, {"id", id ? QVariant(*id) : QVariant()}, {"name", name}};
}

// The tiles of the running games, or of the finished ones, in the order shown.
QVariantList tilesOf(const TrainingAreaScreenState &board, bool finished) {
    // A tile's place in this result is not the number open() and remove() take; that one is in the
    // tile's own "index" value.
    QVariantList out;
    for (const QVariant &tile : board.tiles())
        if (tile.toMap().value("finished").toBool() == finished) out << tile;
    return out;
}

// Reads one value per tile as text, so that a whole column compares in one line: a bool becomes
// "true" or "false", a missing key an empty string.
QStringList member(const QVariantList &rows, const char *key) {
    QStringList out;
    for (const QVariant &row : rows) out << row.toMap().value(QLatin1String(key)).toString();
    return out;
}

} // namespace

// Each slot runs on its own league, store, clock, session and script. The states live in the slots
// as locals, so they are gone before cleanup() takes away the session and the script they point
// to.
class TestTrainingBoard : public QObject, VenueStates {
    Q_OBJECT

    template <typename State> std::unique_ptr<State> open() {
        // The session and the script are set by make() before start(), because start() already
        // sends the first request; for the board that is list load number 1.
        auto state = make<State>();
        state->start();
        return state;
    }
    int listLoads() const { return league->callCount("GET", "/training/games"); }
    // Returns the game's id in the league, which is the key into data().games and not the index of
    // its tile. Without a board the game belongs to none. Games that a test ends by hand at 1:0
    // are made with one leg.
    int training(const QString &type, QList<int> home, QList<int> away, std::optional<int> board, int legs = 2) {
        return league::addTrainingGame(league->data(), ids.nordstadt, type, home, away, board, legs);
    }
    // The first two ids are 1 and 2 in the seeded league; the literal request bodies in the tests
    // below count on that.
    const QList<int> &h() const { return ids.homePlayers; }

private slots:
    void init() {
        // Start score and legs outlive the form they were chosen in. Without this, the 701 and 4
        // legs set in formOptionsAndBody would be the starting values of forms in later tests, and
        // its own check for 501 and 3 would depend on the order of the slots.
        NewTrainingGameScreenState::resetOptions();
        setUp();
    }
    void cleanup() { tearDown(); }

    // "Best of" is derived from the legs needed to win as 2 × legs − 1: 3 legs give 5, 1 gives 1
    // and 2 give 3. The status adds words for a pending game, while live and finished ones get
    // none.
    void subtitles_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("single not started") << QByteArray(R"({"type":"single","status":"pending","startScore":501,"legsToWin":3})")
                                            << "Einzel · 501 · Best of 5 · nicht gestartet";
        QTest::newRow("started double") << QByteArray(R"({"type":"double","status":"live","startScore":301,"legsToWin":1})")
                                        << "Doppel · 301 · Best of 1";
        QTest::newRow("other type is a single") << QByteArray(R"({"type":"team","status":"finished","startScore":701,"legsToWin":2})")
                                                << "Einzel · 701 · Best of 3";
    }
    void subtitles() {
        QFETCH(QByteArray, json);
        QFETCH(QString, subtitle);
        QCOMPARE(TrainingAreaScreenState::subtitle(QJsonDocument::fromJson(json).object()), subtitle);
    }

    // Running and finished games apart, badges, results and this board's game highlighted.
    void listsTheClubsGames() {
        // The board is known before the screen opens, as its title and the highlighted tile follow
        // from it.
        QVERIFY(settleFast(session->setBoard(1)).ok());
        auto board = open<TrainingAreaScreenState>();
        // games() is empty until the first answer is in, so this wait tells a club without games
        // from a list that has not been loaded yet.
        QTRY_VERIFY(board->games().has_value());
        QVERIFY(board->tiles().isEmpty()); // no headings
        QCOMPARE(board->title(), QStringLiteral("Training · Board 1"));
        QCOMPARE(BoardState::fromVariant(board->idleBoard())->message, std::optional<QString>("Warte auf das nächste Spiel …"));

        // Three games for the three kinds of tile: pending on this board, live on another board,
        // finished on no board.
        training("single", {h()[0]}, {h()[1]}, 1);
        const int live = training("double", {h()[2], h()[3]}, {h()[4], h()[5]}, 2, 1);
        // With a first starter set, settling the game makes it live, as if the bull-off had been
        // answered, but without a visit. The game above has no starter and stays pending.
        league->data().games[live].firstStarter = QStringLiteral("home");
        league->data().settle(live);
        const int done = training("single", {h()[4]}, {evening.guests[0]}, std::nullopt, 1);
        league->data().games[done].firstStarter = QStringLiteral("home");
        // One leg wins this game, so a result of 1:0 entered by hand finishes it.
        league->enterResultByHand(done, 1, 0);
        board->load();
        QTRY_COMPARE(tilesOf(*board, false).size(), 2);
        const QVariantMap pending = tilesOf(*board, false)[0].toMap();
        QCOMPARE(pending["title"].toString(), QStringLiteral("Jonas Behrens – Miriam Kowalski"));
        QCOMPARE(pending["badge"].toString(), QStringLiteral("1"));
        QVERIFY(pending["highlighted"].toBool());
        // A pending game has no result at all, whereas a live one without a finished leg shows 0 :
        // 0.
        QCOMPARE(pending["result"].toString(), QString());
        const QVariantMap running = tilesOf(*board, false)[1].toMap();
        QCOMPARE(running["title"].toString(), QStringLiteral("Tobias Hartmann / Lena Vogt – Sven Albers / Katrin Meyer"));
        QVERIFY(running["live"].toBool() && !running["highlighted"].toBool());
        QCOMPARE(running["result"].toString(), QStringLiteral("0 : 0"));
        QCOMPARE(tilesOf(*board, true).size(), 1);
        const QVariantMap finished = tilesOf(*board, true)[0].toMap();
        QCOMPARE(finished["badge"].toString(), QStringLiteral("–"));
        QCOMPARE(finished["result"].toString(), QStringLiteral("1 : 0"));
        QVERIFY(!finished["highlighted"].toBool());

        // Compared after a short wait, so that a request sent by mistake has time to arrive and be
        // counted.
        const int loads = listLoads();
        board->open(finished["index"].toInt()); // a finished game does not react
        board->remove(finished["index"].toInt());
        QTest::qWait(20);
        QVERIFY(ui->log.isEmpty());
        QCOMPARE(listLoads(), loads);
    }

    // The tiles are kept from poll to poll: the same games tell the view
    // nothing; a game finished meanwhile moves under "Heute gespielt", which
    // heads its section; a board number set meanwhile highlights that
    // board's games.
    void tilesFollowThePolls() {
        QVERIFY(settleFast(session->setBoard(1)).ok());
        training("single", {h()[0]}, {h()[1]}, 1);
        const int second = training("single", {h()[2]}, {h()[3]}, 2, 1);
        league->data().games[second].firstStarter = QStringLiteral("home");
        league->data().settle(second);
        auto board = open<TrainingAreaScreenState>();
        QTRY_COMPARE(board->tiles().size(), 2);
        // The heading sits on the first tile of a section, the others carry an empty one.
        QCOMPARE(member(board->tiles(), "heading"), (QStringList{"Läuft", ""}));
        // Made after the first load is shown; otherwise the rows of that load would be in the
        // record too.
        const venue::RowsTold tiles(board->tileList());
        // Polls run in the background: neither the busy flag nor the error may change through
        // them, which the sum at the end checks.
        QSignalSpy flags(board.get(), &TrainingAreaScreenState::busyChanged);
        QSignalSpy error(board.get(), &TrainingAreaScreenState::errorChanged);
        // `loads` is the total since the screen was opened, not the number of polls. The first
        // load was number 1, so the polls below wait for 2, 3 and 4, each until its answer is
        // applied.
        const auto poll = [&](int loads) { return polled(TrainingAreaScreenState::pollMs, "/training/games", loads, board->loader()); };
        QVERIFY(poll(2));
        QCOMPARE(tiles.told, QStringList());

        league->enterResultByHand(second, 1, 0);
        QVERIFY(poll(3));
        // The finished game was already the last row, so the move to the other section is a change
        // of row 1 in place, with nothing removed or inserted.
        QCOMPARE(tiles.told, QStringList{"changed 1-1"});
        QCOMPARE(member(board->tiles(), "heading"), (QStringList{"Läuft", "Heute gespielt"}));
        QCOMPARE(member(board->tiles(), "result"), (QStringList{"", "1 : 0"}));
        QCOMPARE(member(board->tiles(), "highlighted"), (QStringList{"true", "false"}));

        // No poll is needed for this: the tiles are worked out again when the session's board
        // changes. Row 0 loses the highlight and row 1 gains it, told to the view as one change of
        // 0-1.
        QVERIFY(settleFast(session->setBoard(2)).ok());
        QCOMPARE(member(board->tiles(), "highlighted"), (QStringList{"false", "true"}));
        QCOMPARE(tiles.told, (QStringList{"changed 1-1", "changed 0-1"}));
        QCOMPARE(board->title(), QStringLiteral("Training · Board 2"));
        QVERIFY(poll(4));
        QCOMPARE(tiles.told.size(), 2);
        QCOMPARE(flags.count() + error.count(), 0);
    }

    // "Neues Spiel": the form, then the bull-off, the start and the scorer.
    // Polls go on while the form is open and stop while the scorer is.
    void newGameIsStartedAndPlayed() {
        QVERIFY(settleFast(session->setBoard(2)).ok());
        auto board = open<TrainingAreaScreenState>();
        QTRY_COMPARE(listLoads(), 1);
        // Answered in the screen before the clock moves on, not only counted by the league.
        QTRY_COMPARE(board->loader()->pending(), 0);
        // A held answer leaves the page open until finishPage(), so the test can look at the board
        // while the form covers it.
        ui->answers = {UiScript::held()};
        board->newGame();
        QCOMPARE(ui->log, QStringList{"page NewTrainingGameScreen.qml"});
        QVERIFY(board->busy());
        board->newGame(); // busy: nothing
        QCOMPARE(ui->heldPages(), 1);
        // The board is busy with the form, yet the next poll must still be sent.
        clock->advance(TrainingAreaScreenState::pollMs);
        QTRY_COMPARE(listLoads(), 2);
        QTRY_COMPARE(board->loader()->pending(), 0);

        // What the form closes with: the server's reply to its request.
        Api api(league->baseUrl(), league->tokenFor(ids.homeCaptain));
        const auto created = settleFast(api.post("/training/games", QJsonValue(obj(R"({"type":"single","home":[{"playerId":1}],
            "away":[{"guest":"Olga Neu"}],"startScore":301,"legsToWin":1,"board":2})"))));
        QVERIFY(created.ok());
        const QJsonObject launch = created.value->toObject();
        const int gameId = launch["game"].toObject()["id"].toInt();
        // Answers are used up in order: 1 for the bull-off, which is the second name and so the
        // away side, then a scorer that stays open. They must be in place before the form closes,
        // as the board goes on to the bull-off from there.
        ui->answers = {1, UiScript::held()};
        ui->finishPage(QString::fromUtf8(QJsonDocument(launch).toJson(QJsonDocument::Compact)));
        QTRY_COMPARE(ui->heldPages(), 1);
        // Pages and dialogs are counted together in `asked`: 0 is the form, 1 the bull-off, 2 the
        // scorer.
        QCOMPARE(ui->asked[1].file, QStringLiteral("BullWinnerDialog.qml"));
        QCOMPARE(ui->asked[1].properties["names"].toStringList(), (QStringList{"Jonas Behrens „Joe“", "Olga Neu"}));
        QCOMPARE(league->data().game(gameId)->firstStarter, std::optional<QString>("away"));
        const QVariantMap props = ui->lastPage("ScorerScreen.qml").properties;
        QCOMPARE(props["gameId"].toInt(), gameId);
        // A training game belongs to no fixture, which the scorer is told with the id 0.
        QCOMPARE(props["fixtureId"].toInt(), 0);
        QCOMPARE(props["homeTeamName"].toString(), QStringLiteral("Training"));
        QCOMPARE(props["awayTeamName"].toString(), QString());
        QVERIFY(props["training"].toBool());
        QVERIFY(!props["tournamentId"].isValid());
        // The guest is among the players too, not just the club member.
        QCOMPARE(props["players"].toMap().size(), 2);
        QVERIFY(board->playing());

        const int loads = listLoads();
        // Three intervals pass with the scorer open; a running poll would have raised the count by
        // now.
        clock->advance(3 * TrainingAreaScreenState::pollMs);
        QTest::qWait(20);
        QCOMPARE(listLoads(), loads);
        ui->finishPage();
        // The clock has not moved since, so this load comes from closing the scorer. It is a
        // single one: the intervals missed meanwhile are not made up for.
        QTRY_COMPARE(listLoads(), loads + 1);
        QTRY_VERIFY(!board->busy());
        QTRY_COMPARE(tilesOf(*board, false).size(), 1);
        QVERIFY(tilesOf(*board, false)[0].toMap()["highlighted"].toBool());
    }

    // A pending game asks the bull-off again; "Später" sends nothing. A live
    // game opens its scorer at once, after the game and its players are read.
    void resumingGames() {
        const int pending = training("single", {h()[0]}, {h()[1]}, std::nullopt);
        const int live = training("double", {h()[2], h()[3]}, {h()[4], evening.guests[1]}, std::nullopt);
        league->data().games[live].firstStarter = QStringLiteral("away");
        league->data().settle(live);
        auto board = open<TrainingAreaScreenState>();
        QTRY_COMPARE(tilesOf(*board, false).size(), 2);

        // An invalid value stands for a dialog closed without a choice.
        ui->answers = {QVariant()}; // "Später"
        board->open(0);
        QTRY_VERIFY(!board->busy());
        QCOMPARE(ui->asked.size(), 1);
        QCOMPARE(ui->asked[0].file, QStringLiteral("BullWinnerDialog.qml"));
        QCOMPARE(league->callCount("POST", "/games/\\d+/start"), 0);
        QCOMPARE(league->data().game(pending)->status, QStringLiteral("pending"));

        ui->answers = {UiScript::held()};
        board->open(1);
        QTRY_COMPARE(ui->heldPages(), 1);
        QCOMPARE(ui->asked.size(), 2);
        const QVariantMap props = ui->lastPage("ScorerScreen.qml").properties;
        QCOMPARE(props["gameId"].toInt(), live);
        // A double is named in the scorer's title, while a single has just "Training" there, as in
        // newGameIsStartedAndPlayed.
        QCOMPARE(props["homeTeamName"].toString(), QStringLiteral("Training · Doppel"));
        QCOMPARE(props["players"].toMap().size(), 4);
        // The list holds names but not the players the scorer needs, so they are read once for
        // this game before its page opens.
        QCOMPARE(league->callCount("GET", QStringLiteral("/training/games/%1/players").arg(live)), 1);
        board->open(0); // busy until the scorer closes
        QCOMPARE(ui->asked.size(), 2);
        ui->finishPage();
        QTRY_VERIFY(!board->busy());
    }

    // "Nein" sends nothing; "Abbrechen" sends the DELETE and reloads.
    void cancellingAGame() {
        const int game = training("single", {h()[0]}, {h()[1]}, 1);
        auto board = open<TrainingAreaScreenState>();
        QTRY_COMPARE(tilesOf(*board, false).size(), 1);
        ui->answers = {false};
        board->remove(0);
        QTRY_COMPARE(ui->log, QStringList{"dialog ConfirmDialog.qml: Spiel abbrechen?"});
        QCOMPARE(ui->asked[0].properties["text"].toString(), QStringLiteral("Jonas Behrens – Miriam Kowalski"));
        QCOMPARE(ui->asked[0].properties["cancelText"].toString(), QStringLiteral("Nein"));
        QCOMPARE(ui->asked[0].properties["confirmText"].toString(), QStringLiteral("Abbrechen"));
        // Gives a DELETE sent in spite of "Nein" the time to show up in the count.
        QTest::qWait(20);
        QCOMPARE(league->callCount("DELETE", "/training/games/\\d+"), 0);

        ui->answers = {true};
        board->remove(0);
        // The tile goes with the list read after the DELETE.
        QTRY_VERIFY(tilesOf(*board, false).isEmpty());
        QCOMPARE(league->callCount("DELETE", QStringLiteral("/training/games/%1").arg(game)), 1);
        QVERIFY(!league->data().game(game));
    }

    // A game id that is not a number never reaches a path.
    void gameIdIsTakenAsANumber() {
        // A fixed reply takes the place of the league's list, with an id that has path steps in
        // it. Put into a path as it is, /api/games/1/../../auth/me would lead to /api/auth/me,
        // which is why the calls are checked for both paths.
        league->server().on("GET", "/api/training/games",
                            FakeServer::Reply::json(QJsonArray{obj(R"({"id":"1/../../auth/me","status":"live","type":"single",
                                "startScore":501,"legsToWin":2,"home":{"names":["A"],"legs":0},"away":{"names":["B"],"legs":0}})")}));
        auto board = open<TrainingAreaScreenState>();
        QTRY_COMPARE(tilesOf(*board, false).size(), 1);
        // Forgets the calls of login and first load, so the counts below cover what open() sends.
        league->clearCalls();
        board->open(0);
        QTRY_VERIFY(!board->busy());
        QCOMPARE(ui->toasts(), QStringList{"error Spiel ohne gültige Nummer"});
        QCOMPARE(league->callCount("GET", "/games/.*"), 0);
        QCOMPARE(league->callCount("GET", "/auth/me"), 0);
    }

    // A failed load says why above the list it keeps; the next load clears it.
    // A load that answers late does not replace a newer one.
    void failedAndLateLoads() {
        training("single", {h()[0]}, {h()[1]}, 1);
        auto board = open<TrainingAreaScreenState>();
        QTRY_COMPARE(tilesOf(*board, false).size(), 1);
        league->addFault({FakeLeague::Fault::ServerError, 1, "GET", "/training/games"});
        board->load();
        QTRY_VERIFY(!board->error().isEmpty());
        QCOMPARE(tilesOf(*board, false).size(), 1);
        // The failed load has not stopped the poll: one interval later the next load succeeds and
        // takes the message away.
        clock->advance(TrainingAreaScreenState::pollMs);
        QTRY_VERIFY(board->error().isEmpty());

        FakeLeague::FaultRule slow{FakeLeague::Fault::Stall, 1, "GET", "/training/games"};
        slow.stallMs = 300;
        league->addFault(slow);
        board->load(); // answers late, with one game
        QTRY_COMPARE(listLoads(), 3);
        training("single", {h()[2]}, {h()[3]}, 1);
        board->load();
        QTRY_COMPARE(tilesOf(*board, false).size(), 2);
        // Waits until the stalled answer is in as well. Without it the last check could pass
        // before the late list had a chance to replace the newer one.
        QTRY_COMPARE(board->loader()->pending(), 0);
        QCOMPARE(tilesOf(*board, false).size(), 2);
    }

    // The form: options kept for the next form, slots by single or double,
    // the body, the pick dialog and the create request.
    void formOptionsAndBody() {
        // Slots 0 and 1 are the home side, 2 and 3 the away side. A single uses 0 and 2, a double
        // all four.
        auto first = open<NewTrainingGameScreenState>();
        QVERIFY(!first->isDouble());
        QCOMPARE(first->startScore(), 501);
        QCOMPARE(first->legsToWin(), 3);
        QTRY_VERIFY(first->playersLoaded());
        first->setSlot(0, SlotEntry{false, h()[0], "Jonas Behrens „Joe“"});
        QVERIFY(!first->canStart());
        first->setSlot(2, SlotEntry{true, std::nullopt, "Olga Neu"});
        QVERIFY(first->canStart());
        // A member goes into the body by id and a guest by name. The session has no board yet, so
        // the body has no "board" key.
        QCOMPARE(first->body().toJson(),
                 QByteArray(R"({"type":"single","home":[{"playerId":1}],"away":[{"guest":"Olga Neu"}],"startScore":501,"legsToWin":3})"));

        // The double brings slots 1 and 3 into play, and both are still empty.
        first->setDouble(true);
        QVERIFY(!first->canStart());
        first->setSlot(1, SlotEntry{false, h()[1], "Miriam Kowalski"});
        first->setSlot(3, SlotEntry{true, std::nullopt, "Olga Neu"}); // the same guest twice
        first->setStartScore(701);
        first->setLegsToWin(4);
        // Set after the form was opened: the body reads the session's board when it is built,
        // hence the 3 in it.
        QVERIFY(settleFast(session->setBoard(3)).ok());
        QCOMPARE(first->body().toJson(),
                 QByteArray(R"({"type":"double","home":[{"playerId":1},{"playerId":2}],"away":[{"guest":"Olga Neu"},{"guest":"Olga Neu"}],)"
                            R"("startScore":701,"legsToWin":4,"board":3})"));
        // Holds the ids in the other slots that are in play. Slot 0 leaves itself out, and guests
        // have no id, so the guest entered twice does not appear.
        QCOMPARE(first->taken(0), QSet<int>{h()[1]});
        first->setDouble(false);
        QCOMPARE(first->taken(2), QSet<int>{h()[0]}); // slot 1 is out of play
        QCOMPARE(first->slotValues()[2].toMap()["label"].toString(), QStringLiteral("Olga Neu (Gast)"));
        QCOMPARE(first->slotValues()[1].toMap()["used"].toBool(), false);

        // The first form is still open here, so start score and legs are passed on as soon as they
        // are set, not when a form closes. The chosen players are not passed on.
        auto second = open<NewTrainingGameScreenState>();
        QVERIFY(!second->isDouble());
        QCOMPARE(second->startScore(), 701);
        QCOMPARE(second->legsToWin(), 4);
        QVERIFY(!second->slot(0));
        QCOMPARE(second->slotValues()[0].toMap()["label"].toString(), QStringLiteral("Spieler"));
    }

    // pick() opens the picker with the ids already taken elsewhere and puts the returned entry
    // into the slot, while create() sends the body. Both have a way to come to nothing, a
    // dismissed picker and a refused request, and neither may lose what was chosen.
    void formPicksAndCreates() {
        auto form = open<NewTrainingGameScreenState>();
        QTRY_VERIFY(form->playersLoaded());
        form->setSlot(2, SlotEntry{false, h()[1], "Miriam Kowalski"});
        ui->answers = {entry(h()[0], "Jonas Behrens „Joe“")};
        form->pick(0);
        QTRY_VERIFY(form->slot(0).has_value());
        QCOMPARE(ui->asked[0].file, QStringLiteral("TrainingPlayerPicker.qml"));
        QCOMPARE(ui->asked[0].properties["taken"].toList(), QVariantList{h()[1]});
        QVERIFY(ui->asked[0].properties["players"].toList().size() >= 8);
        ui->answers = {QVariant()};
        form->pick(0); // dismissed: the slot stays
        QTest::qWait(20);
        QCOMPARE(form->slot(0)->id, std::optional<int>(h()[0]));

        // Refused: a toast, the form stays with its choices.
        league->server().on("POST", "/api/training/games", FakeServer::Reply::error(422, "Board belegt"));
        form->create();
        QTRY_COMPARE(ui->toasts(), QStringList{"error Board belegt"});
        // The form cannot be started while its request is under way; after the refusal it can be
        // again, with both slots still filled.
        QTRY_VERIFY(form->canStart());
        QVERIFY(!ui->log.last().startsWith("close"));
    }

    // The form closes with the server's reply as JSON text, the same text
    // newGameIsStartedAndPlayed hands to the board.
    void formClosesWithTheCreatedGame() {
        auto form = open<NewTrainingGameScreenState>();
        QTRY_VERIFY(form->playersLoaded());
        form->setSlot(0, SlotEntry{false, h()[0], "Jonas"});
        form->setSlot(2, SlotEntry{true, std::nullopt, "Olga Neu"});
        form->create();
        // Blocked at once, before any answer, so a second tap cannot create the game twice.
        QVERIFY(!form->canStart());
        QTRY_VERIFY(!ui->log.isEmpty());
        QVERIFY(ui->log.last().startsWith("close {"));
        // Cuts off "close ", six characters, and leaves the JSON.
        const QJsonObject launch = QJsonDocument::fromJson(ui->log.last().mid(6).toUtf8()).object();
        QCOMPARE(launch["game"].toObject()["status"].toString(), QStringLiteral("pending"));
        QCOMPARE(launch["players"].toArray().size(), 2);
        // Home players come first, so the away guest is at 1.
        QCOMPARE(launch["players"].toArray()[1].toObject()["guest"].toBool(), true);
    }

    // The picker: taken players hidden, every word of the query, team and guest filters.
    void pickerFilters() {
        // Works on a list handed to it, without league or session. The entries cover a nickname, a
        // guest, teams given as null and a team list of mixed types.
        TrainingPlayerPickerState p;
        p.setPlayerList({obj(R"({"id":1,"firstName":"Jonas","lastName":"Behrens","nickname":"Joe","teams":["DC Nordstadt 1","B-Team"]})"),
                         obj(R"({"id":2,"firstName":"Miriam","lastName":"Kowalski","teams":["DC Nordstadt 1"]})"),
                         obj(R"({"id":3,"firstName":"Olga","lastName":"Neu","guest":true,"teams":null})"),
                         obj(R"({"id":4,"firstName":"Jonas","lastName":"Neumann","teams":[7,[],{"name":"X"},true]})")});
        // The number 7 is taken as the text "7", the array, object and bool are skipped, and a
        // team two players share is listed once. The names are sorted.
        QCOMPARE(p.teams(), (QStringList{"7", "B-Team", "DC Nordstadt 1"})); // items of another type name no team
        QVERIFY(p.hasGuests());
        // Hits are positions in the player list, counted from 0, not player ids: the entry with id
        // 4 is hit 3.
        QCOMPARE(p.hits(), (QList<int>{0, 1, 2, 3}));
        // Spaces around the words and upper or lower case do not matter, nor does the order of the
        // words. Each word may match part of a name, so "neu" also finds the longer surname.
        p.setQuery(" neu  JONAS ");
        QCOMPARE(p.hits(), QList<int>{3});
        p.setQuery("neu");
        QCOMPARE(p.hits(), (QList<int>{2, 3}));
        // The query "neu" still applies: of its hits 2 and 3, the guest remains.
        p.setTeam(TrainingPlayerPickerState::guestsFilter());
        QCOMPARE(p.hits(), QList<int>{2});
        p.setQuery("");
        p.setTeam("DC Nordstadt 1");
        // Taken is given in ids: id 2 is position 1, so of the team's positions 0 and 1 just 0 is
        // left.
        p.setTaken({2});
        QCOMPARE(p.hits(), QList<int>{0});
        QCOMPARE(p.entryAt(0), entry(1, "Jonas Behrens „Joe“"));
        QCOMPARE(p.entryAt(2)["guest"].toBool(), true);
        // A guest's name is trimmed first and then needs more than one character; one that is too
        // short gives an empty map instead of an entry.
        QCOMPARE(p.guestEntry(" A "), QVariantMap());
        QCOMPARE(p.guestEntry(" Al "), entry(std::nullopt, "Al", true));

        TrainingPlayerPickerState guestsOnly;
        guestsOnly.setPlayerList({obj(R"({"id":3,"firstName":"Olga","lastName":"Neu","guest":true})")});
        QVERIFY(guestsOnly.teams().isEmpty()); // no chips at all
    }

    // A training game on board 1 played a little, then the app starts anew:
    // the board lists it as running, and a tap brings its scorer back.
    void resumedAfterRestart() {
        const int game = training("single", {h()[0]}, {h()[1]}, 1);
        league->data().games[game].firstStarter = QStringLiteral("home");
        league->data().settle(game);
        // The visits are entered at the league directly, so the game is under way without this app
        // ever having opened its scorer.
        QVERIFY(!league->enterVisitElsewhere(game, 60));
        QVERIFY(!league->enterVisitElsewhere(game, 45));

        // logIn() builds the new Session before it lets go of the old one. The old one is dropped
        // here first, as when the app has really closed, and the store is kept, so restore() finds
        // what a restarted app would find.
        session.reset();
        logIn();
        QVERIFY(settleFast(session->setBoard(1)).ok());
        auto board = open<TrainingAreaScreenState>();
        QTRY_COMPARE(tilesOf(*board, false).size(), 1);
        QVERIFY(tilesOf(*board, false)[0].toMap()["live"].toBool());
        ui->answers = {UiScript::held()};
        board->open(0);
        QTRY_COMPARE(ui->heldPages(), 1);
        const QVariantMap props = ui->lastPage("ScorerScreen.qml").properties;
        QCOMPARE(props["gameId"].toInt(), game);
        // The players are keyed by their id as text.
        QCOMPARE(props["players"].toMap().value(QString::number(h()[0])).toMap()["firstName"].toString(), QStringLiteral("Jonas"));
        QCOMPARE(ui->asked.size(), 1); // no bull-off for a started game
        ui->finishPage();
    }
};

// Supplies main(), which runs the slots with init() and cleanup() around each. The class is
// declared in a .cpp, so its moc output has to be included below for the build to link.
QTEST_MAIN(TestTrainingBoard)
#include "tst_training_board.moc"
