# Sources of app/screens/league, relative to app/.
list(APPEND APP_SOURCES
    screens/league/expansion_memory.h
    screens/league/league_grouping.cpp
    screens/league/league_grouping.h
    screens/league/league_screen_state.cpp
    screens/league/league_screen_state.h
    screens/league/leagues_page_state.cpp
    screens/league/leagues_page_state.h
)
list(APPEND APP_QML
    screens/league/LeagueGroupEntry.qml
    screens/league/LeagueScreen.qml
    screens/league/LeagueTile.qml
    screens/league/LeaguesPage.qml
    screens/league/StandingsRow.qml
    screens/league/StandingsTable.qml
    screens/league/LeagueStats.qml
)
