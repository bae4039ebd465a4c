# Sources of app/scoreboard, relative to app/.
list(APPEND APP_SOURCES
    scoreboard/board_assets.cpp
    scoreboard/board_assets.h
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
    scoreboard/scoreboard_app_state.cpp
    scoreboard/scoreboard_app_state.h
    scoreboard/scoreboard_view_state.cpp
    scoreboard/scoreboard_view_state.h
    scoreboard/summary_board.cpp
    scoreboard/summary_board.h
)
list(APPEND APP_QML
    scoreboard/BoardLiveBody.qml
    scoreboard/BoardSideCard.qml
    scoreboard/BoardSummaryPage.qml
    scoreboard/BoardSummaryTable.qml
    scoreboard/BoardWaiting.qml
    scoreboard/ScoreboardApp.qml
    scoreboard/ScoreboardIdle.qml
    scoreboard/ScoreboardView.qml
    scoreboard/WaitingDots.qml
)
