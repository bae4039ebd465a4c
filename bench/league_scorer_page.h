#pragma once
// The online scorer's page properties for a game of the fake league, as the
// board area opens it: the game, its fixture, the players and the teams.

#include "support/league/league_model.h"

#include <QVariantMap>

inline QVariantMap leagueScorerPage(const league::LeagueData &d, int game, int fixture) {
    const league::Game &g = d.games[game];
    QVariantMap players;
    for (const int id : g.homePlayerIds + g.awayPlayerIds) players.insert(QString::number(id), d.playerJson(d.players[id]).toVariantMap());
    return {{"gameId", game},
            {"fixtureId", fixture},
            {"players", players},
            {"homeTeamName", QStringLiteral("DC Nordstadt 1")},
            {"awayTeamName", QStringLiteral("Steel Linden")},
            {"tournamentId", QVariant()},
            {"training", false}};
}
