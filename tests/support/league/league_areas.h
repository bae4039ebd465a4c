#pragma once
// The areas of the fake league, each adding its routes. A new area gets a
// file of its own with one such function and one line in league_areas.cpp.

class FakeLeague;

void registerAuthArea(FakeLeague &league);  // health, login, the user record, renewal
void registerGamesArea(FakeLeague &league); // a game, its visits, undo, correction, starter, start
void registerBoardArea(FakeLeague &league); // the user's fixtures and one fixture
void registerLeaguesArea(FakeLeague &league); // leagues, tables, schedules, statistics, the "league" channel
void registerClubsArea(FakeLeague &league);   // clubs, their players and teams, rosters, captains, boards
void registerFixtureArea(FakeLeague &league); // statistics, line-ups, boards, results, highlights, ticker
void registerTournamentArea(FakeLeague &league); // tournaments, a board's task, heat and shoot-out results
void registerTrainingArea(FakeLeague &league);   // a club's training players and games

// Every area, in the order above.
void registerAreas(FakeLeague &league);
