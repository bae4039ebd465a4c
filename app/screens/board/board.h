#pragma once
// The board area's reading of the server's fixtures: which fixtures a venue
// device lists, which game of a fixture is due on its board, the names of a
// game's sides, and the board it shows on the scoreboard while it waits.

#include "scoreboard/board_state.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The fixtures of GET /my/fixtures a device lists, in the server's order:
// none that is finished, and with a venue only those whose trimmed
// "homeVenue" is that venue.
QList<QJsonObject> fixturesForVenue(const QList<QJsonObject> &fixtures, const std::optional<QString> &venue);

// The game of a fixture's "games" due on a board: of the games on that board
// that are not finished, by "position", the first live one, else the first.
std::optional<QJsonObject> nextGameForBoard(const QJsonArray &games, int board);

// The players of a fixture by id: the home roster, then the away roster (a
// later entry with the same id wins).
QHash<int, QJsonObject> rosterPlayers(const QJsonObject &fixture);

// "Name / Name" of a game's side ("home", else away); "–" for an empty side
// or a player in neither roster.
QString sideNames(const QJsonObject &game, const QString &side, const QHash<int, QJsonObject> &players);

// Both sides hold exactly the players the game's type needs (2 for a double, else 1).
bool lineupComplete(const QJsonObject &game);

// "Spiel 3 · Einzel · Best of 5".
QString gameLine(const QJsonObject &game);

// "Boardbereich" without a board, "Board 2", "Board 2 · Vereinsheim".
QString boardAreaTitle(std::optional<int> board, const std::optional<QString> &venue);

// What a second screen shows while the board area is in front: the waiting
// board, or with a due game its matchup.
BoardState boardAreaIdle(std::optional<int> board, const std::optional<QJsonObject> &fixture,
                         const std::optional<QJsonObject> &game);
