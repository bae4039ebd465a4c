#pragma once
// More of the league world around the demo league, for the `league-server`
// program: leagues of every kind to group (association leagues of several
// levels, one in planning, a finished one, leagues outside the association),
// clubs with teams and rosters (inactive players too), played rounds whose
// games were scored visit by visit (so the tables and statistics have
// figures), and a login without a club.

#include "league_seed.h"

#include <QDateTime>
#include <QStringList>

// Adds to what seedDemoLeague made; returns the further logins as "login / password (role)".
QStringList seedLeagueWorld(league::LeagueData &data, const DemoLeague &demo,
                            const QDateTime &now = QDateTime::currentDateTime());

// Plays a started game to its end with varied visits, as if scored at the board.
void playOut(league::LeagueData &data, int gameId, int variant);
