#pragma once
// A small league to try the league screens with, and to start tests from:
// three clubs with their venues and rosters, one league, and a match day.
// Today's fixture "DC Nordstadt 1" – "Steel Linden" is played at the venue
// "Vereinsheim Nordstadt": games 1 and 2 on boards 1 and 2 with their line-ups
// set, a double on board 1, and later games still without a line-up.

#include "league_model.h"

#include <QDateTime>
#include <QList>
#include <QString>

struct DemoLeague {
    int league = 0;
    int nordstadt = 0, linden = 0, ricklingen = 0;          // clubs
    int homeTeam = 0, awayTeam = 0, thirdTeam = 0;          // "DC Nordstadt 1", "Steel Linden", "Arrows Ricklingen"
    QList<int> homePlayers, awayPlayers, thirdPlayers;      // their rosters
    int admin = 0, homeCaptain = 0, clubAdmin = 0, demo = 0; // users
    int today = 0;                                           // today's fixture, home team at home
    QList<int> todayGames;                                   // by position
    int lastWeek = 0, nextWeek = 0, otherToday = 0;          // finished, scheduled, and one the home team does not play
    QString venue = QStringLiteral("Vereinsheim Nordstadt");
    // Logins as "login / password", for the program's start text.
    QStringList logins;
};

// `now` places the fixtures: today's at 19:30 of its day.
DemoLeague seedDemoLeague(league::LeagueData &data, const QDateTime &now = QDateTime::currentDateTime());

// The league as a server written apart from ours sends it (`nullMembers`):
// members without a value come as null. The demo league has no season yet,
// and the home club has a new team without a league, players or venue.
// Returns that team's id.
int seedNullMembers(league::LeagueData &data, const DemoLeague &demo);
