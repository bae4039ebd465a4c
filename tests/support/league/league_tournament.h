#pragma once
// Tournaments and club training of the fake league. A tournament hands each
// board a queue of tasks (a knock-out match, a Kratzer heat, a nine-dart
// shoot-out), the first of which GET /tournaments/<id>/board/<n> shows; a
// task leaves the queue once its result is in. Training games are loose
// games of one club, made from its players and guests.

#include "league_model.h"
#include "league_seed.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace league {

// A tournament record of the table "tournaments": {"id", "name", "status",
// "format", "clubName", "boards": {"<n>": [task, …]}}; a task is
// {"kind": "match", "gameId", "label", "phase", "writer"?},
// {"kind": "heat", "heat": {…}, "visits"?, "result"?} or
// {"kind": "shootout", "shootout": {…}}.
int addTournament(LeagueData &data, const QString &name, const QString &format, const QString &status,
                  const QString &clubName = {});
// Appends a task to a board's queue.
void addBoardTask(LeagueData &data, int tournamentId, int board, const QJsonObject &task);
// A heat of these players in throwing order; its id.
int addHeatTask(LeagueData &data, int tournamentId, int board, int round, const QList<int> &playerIds, int startScore = 501);
// A shoot-out of these players for `need` places; its phase id.
int addShootoutTask(LeagueData &data, int tournamentId, int board, int round, int attempt, int need,
                    const QList<int> &playerIds);
// A knock-out match: a loose game of the tournament; its game id.
int addMatchTask(LeagueData &data, int tournamentId, int board, const QString &phase, const QString &label, int homeId,
                 int awayId, int legsToWin = 2, const QString &writer = {});

// The training games of a club (table "trainingGames": {"id" = game id, "clubId"}).
int addTrainingGame(LeagueData &data, int clubId, const QString &type, const QList<int> &homeIds,
                    const QList<int> &awayIds, std::optional<int> board, int legsToWin = 2, int startScore = 501);
int addGuest(LeagueData &data, int clubId, const QString &name);

} // namespace league

// The evening at the home club's venue: "Nordstadt Winter-Cup" on boards 1 and
// 2 (board 1: a heat, a shoot-out, then a knock-out match; board 2: a heat),
// a planned tournament, and the club's training players with two guests.
struct DemoEvening {
    int cup = 0, planned = 0;
    int heat1 = 0, heat2 = 0, shootoutPhase = 0, matchGame = 0;
    QList<int> guests;
};
DemoEvening seedDemoEvening(league::LeagueData &data, const DemoLeague &ids);
// The club's training games of that evening: one played, one under way on
// board 2 with its first visits, one on board 1 waiting for its bull-off.
void seedDemoTraining(league::LeagueData &data, const DemoLeague &ids, const DemoEvening &evening);
