/*
 * Registers the areas in a fixed order; where patterns overlap, the later registration wins.
 */
#include "league_areas.h"

void registerAreas(FakeLeague &league) {
    registerAuthArea(league);
    registerGamesArea(league);
    registerBoardArea(league);
    registerLeaguesArea(league);
    registerClubsArea(league);
    registerFixtureArea(league);
    registerTournamentArea(league);
    registerTrainingArea(league);
}
