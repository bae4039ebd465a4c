#pragma once
// The leagues as the server shows them: the list item, the table, the
// schedule and the statistics, each worked out from the fixtures and games.

#include "league_model.h"

#include <QJsonArray>
#include <QJsonObject>
#include <optional>

namespace league {

// Whether the league exists and is not finished.
bool leagueRunning(const LeagueData &data, std::optional<int> leagueId);

QJsonObject leagueSummaryJson(const LeagueData &data, const League &l); // GET /leagues
QJsonArray standingsJson(const LeagueData &data, int leagueId);         // finished fixtures: 2 points a win, 1 a draw
QJsonArray leagueFixturesJson(const LeagueData &data, int leagueId);    // by round
QJsonObject leagueStatsJson(const LeagueData &data, int leagueId);      // totals, highlights, players

} // namespace league
