// How the board area reads the server's fixtures: the venue filter, the game
// due on a board, the names and line-up of a game, and its idle board.

#include "screens/board/board.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// Builds one game as the server would send it, by default a single of player 1 against player 2.
// Passing QJsonValue::Undefined for a side leaves its key out, while null or a value of the wrong
// type is written as given, so the line-up rows can tell a missing key from a bad one.
QJsonObject game(int id, int position, const QJsonValue &board, const QString &status, const QString &type = "single",
                 const QJsonValue &home = QJsonArray{1}, const QJsonValue &away = QJsonArray{2}) {
    // Three legs to win is what the texts test expects as "Best of 5": 2 * 3 - 1.
    QJsonObject g{{"id", id}, {"position", position}, {"board", board}, {"status", status}, {"type", type}, {"legsToWin", 3}};
    if (!home.isUndefined()) g.insert("homePlayerIds", home);
    if (!away.isUndefined()) g.insert("awayPlayerIds", away);
    return g;
}

// The rosters don't depend on the games passed in. Id 3 stands in both rosters under different
// names so that a clash can be tested, only player 2 has a nickname, and id 9 belongs to nobody.
QJsonObject fixture(const QJsonArray &games) {
    return {{"id", 4},
            {"homeTeamName", "DC Nordstadt 1"},
            {"awayTeamName", "Steel Linden"},
            {"games", games},
            {"homeRoster", QJsonArray{QJsonObject{{"id", 1}, {"firstName", "Jonas"}, {"lastName", "Behrens"}},
                                      QJsonObject{{"id", 3}, {"firstName", "Tobias"}, {"lastName", "Hartmann"}}}},
            {"awayRoster", QJsonArray{QJsonObject{{"id", 2}, {"firstName", "Dennis"}, {"lastName", "Krüger"}, {"nickname", "Kalle"}},
                                      QJsonObject{{"id", 3}, {"firstName", "Tobi"}, {"lastName", "Gast"}}}}};
}

} // namespace

// Each test with a _data slot runs once per row; Qt Test pairs the two by name, so they must be
// renamed together.
class TestBoardRules : public QObject {
    Q_OBJECT
private slots:
    void dueGame_data() {
        QTest::addColumn<QJsonArray>("games");
        QTest::addColumn<int>("due"); // id, 0 for none
        // For board 2, game 3 is finished and game 1 is on another board, which leaves 5 and 7.
        // Game 7 wins by being live, although 5 has the lower position.
        const QJsonArray three{game(3, 3, 2, "finished"), game(5, 5, 2, "pending"), game(7, 7, 2, "live"), game(1, 1, 1, "live")};
        QTest::newRow("the live one before an earlier pending one") << three << 7;
        // Game 8 stands first in the array, so taking the first open game would fail here; 3 is
        // lower than 5 but finished.
        QTest::newRow("without it, the lowest position")
            << QJsonArray{game(8, 8, 2, "pending"), game(3, 3, 2, "finished"), game(5, 5, 2, "pending")} << 5;
        // 2.7 has to count as board 2, so the fraction is cut off; rounding would give board 3 and
        // no game.
        QTest::newRow("a board given as a fraction") << QJsonArray{game(5, 5, 2.7, "pending")} << 5;
        // The string "2" is not taken for the number 2, so game 4 has no board either.
        QTest::newRow("other boards and no board are never due")
            << QJsonArray{game(1, 1, 1, "live"), game(2, 2, QJsonValue::Null, "pending"), game(4, 4, "2", "pending")} << 0;
        QTest::newRow("all finished") << QJsonArray{game(3, 3, 2, "finished")} << 0;
    }
    void dueGame() {
        QFETCH(QJsonArray, games);
        QFETCH(int, due);
        const std::optional<QJsonObject> g = nextGameForBoard(games, 2);
        // No game becomes 0 here, so a row's games need ids other than 0.
        QCOMPARE(g ? g->value("id").toInt() : 0, due);
    }

    void venueFilter_data() {
        QTest::addColumn<QString>("venue"); // empty: none active
        QTest::addColumn<QList<int>>("kept");
        // Fixture 3 is finished and drops out even when no venue filters the list.
        QTest::newRow("no venue: every open fixture") << "" << QList<int>{1, 2, 4};
        // Fixture 1 matches once its blanks are trimmed, 2 has no venue, 3 has the right one but
        // is finished, and 4 is played elsewhere.
        QTest::newRow("venue with blanks around it stays; none and others go") << "Vereinsheim" << QList<int>{1};
    }
    void venueFilter() {
        QFETCH(QString, venue);
        QFETCH(QList<int>, kept);
        const QList<QJsonObject> fixtures{
            {{"id", 1}, {"status", "scheduled"}, {"homeVenue", "  Vereinsheim "}},
            {{"id", 2}, {"status", "live"}},
            {{"id", 3}, {"status", "finished"}, {"homeVenue", "Vereinsheim"}},
            {{"id", 4}, {"status", "scheduled"}, {"homeVenue", "Sportbar"}},
        };
        QList<int> ids;
        // An empty venue column is passed as nullopt, the case without a filter. The ids are
        // compared as a list, so the order of the fixtures counts too.
        for (const QJsonObject &f : fixturesForVenue(fixtures, venue.isEmpty() ? std::nullopt : std::optional(venue)))
            ids.append(f["id"].toInt());
        QCOMPARE(ids, kept);
    }

    void namesAndLineup_data() {
        QTest::addColumn<QJsonObject>("g");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("away");
        QTest::addColumn<bool>("complete");
        QTest::newRow("single") << game(1, 1, 1, "pending") << "Jonas Behrens" << "Dennis Krüger „Kalle“" << true;
        // The away roster's entry for id 3 replaces the home one.
        QTest::newRow("double") << game(1, 1, 1, "pending", "double", QJsonArray{1, 3}, QJsonArray{2, 9})
                                << "Jonas Behrens / Tobi Gast" << "Dennis Krüger „Kalle“ / –" << true;
        // Names and completeness are separate results: the names present are still shown when a
        // double lacks a player.
        QTest::newRow("double with one away player") << game(1, 1, 1, "pending", "double", QJsonArray{1, 3}, QJsonArray{2})
                                                     << "Jonas Behrens / Tobi Gast" << "Dennis Krüger „Kalle“" << false;
        // Too many players make a line-up incomplete just as too few do.
        QTest::newRow("single with two on a side") << game(1, 1, 1, "pending", "single", QJsonArray{1, 3})
                                                   << "Jonas Behrens / Tobi Gast" << "Dennis Krüger „Kalle“" << false;
        // The home key is absent and the away key is null; both read as a side without players.
        QTest::newRow("no line-up yet") << game(1, 1, 1, "pending", "single", QJsonValue::Undefined, QJsonValue::Null)
                                        << "–" << "–" << false;
        // A string in place of the id array yields no players, rather than being converted to
        // player 2.
        QTest::newRow("ids of the wrong type") << game(1, 1, 1, "pending", "single", QJsonArray{1}, QJsonValue("2"))
                                               << "Jonas Behrens" << "–" << false;
    }
    void namesAndLineup() {
        QFETCH(QJsonObject, g);
        QFETCH(QString, home);
        QFETCH(QString, away);
        QFETCH(bool, complete);
        // Both rosters go into one table keyed by player id, which is why the home side's id 3 can
        // show the away entry's name.
        const QHash<int, QJsonObject> players = rosterPlayers(fixture({}));
        QCOMPARE(sideNames(g, "home", players), home);
        QCOMPARE(sideNames(g, "away", players), away);
        // Only the game is passed, without the rosters, so the unknown id 9 still fills its place
        // in the double.
        QCOMPARE(lineupComplete(g), complete);
    }

    void texts() {
        // Id and position differ here to show that the line prints the position.
        QCOMPARE(gameLine(game(1, 3, 1, "pending")), QStringLiteral("Spiel 3 · Einzel · Best of 5"));
        QCOMPARE(gameLine(game(1, 5, 1, "pending", "double")), QStringLiteral("Spiel 5 · Doppel · Best of 5"));
        // Without a board the venue is left out of the title.
        QCOMPARE(boardAreaTitle(std::nullopt, QStringLiteral("Vereinsheim")), QStringLiteral("Boardbereich"));
        QCOMPARE(boardAreaTitle(2, std::nullopt), QStringLiteral("Board 2"));
        QCOMPARE(boardAreaTitle(2, QStringLiteral("Vereinsheim")), QStringLiteral("Board 2 · Vereinsheim"));
    }

    // What a second screen shows: waiting without a board or a due game, the matchup with one.
    void idleBoards() {
        const BoardState none = boardAreaIdle(std::nullopt, std::nullopt, std::nullopt);
        QCOMPARE(none.title, QStringLiteral("Liga"));
        QCOMPARE(none.message, std::optional<QString>("Kein Board ausgewählt"));
        QCOMPARE(none.hint, std::optional<QString>("Am Tablet oben auf „Board wählen“ tippen"));
        QVERIFY(!none.dots);
        QVERIFY(!none.board);

        const QJsonObject f = fixture({});
        // A board and a fixture without a due game still mean waiting, now with dots and without
        // the hint.
        const BoardState waiting = boardAreaIdle(2, f, std::nullopt);
        QCOMPARE(waiting.message, std::optional<QString>("Warte auf das nächste Spiel …"));
        QCOMPARE(waiting.board, std::optional<int>(2));
        QVERIFY(waiting.dots && !waiting.hint && waiting.sides.isEmpty());

        // The due game is passed separately: the fixture's own games are empty, and only its team
        // names and rosters are used.
        const BoardState due = boardAreaIdle(2, f, game(1, 3, 2, "live"));
        QCOMPARE(due.title, QStringLiteral("DC Nordstadt 1 – Steel Linden"));
        QCOMPARE(due.info, std::optional<QString>("Spiel 3"));
        QCOMPARE(due.message, std::optional<QString>("Spiel läuft"));
        QCOMPARE(due.matchup, std::optional<QStringList>({"Jonas Behrens", "Dennis Krüger „Kalle“"}));
        // Only the status differs from the game above, and it alone changes the message.
        QCOMPARE(boardAreaIdle(2, f, game(1, 3, 2, "pending")).message, std::optional<QString>("Nächstes Spiel"));
        QVERIFY(!due.footerHighlight && due.sides.isEmpty());
    }
};

// These tests need no window, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestBoardRules)
#include "tst_board_rules.moc"
