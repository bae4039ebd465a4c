# Sources of app/scoreboard, relative to app/.
list(APPEND APP_SOURCES
    scoreboard/board_state.cpp
    scoreboard/board_state.h
    scoreboard/display_idle.cpp
    scoreboard/display_idle.h
    scoreboard/external_display.cpp
    scoreboard/external_display.h
    scoreboard/game_display.cpp
    scoreboard/game_display.h
    scoreboard/page_watch.cpp
    scoreboard/page_watch.h
    scoreboard/scoreboard.cpp
    scoreboard/scoreboard.h
)
list(APPEND APP_QML
    scoreboard/ScoreboardApp.qml
)
