# Sources of app/screens/board, relative to app/.
list(APPEND APP_SOURCES
    screens/board/board.cpp
    screens/board/board.h
    screens/board/board_screen_state.cpp
    screens/board/board_screen_state.h
)
list(APPEND APP_QML
    screens/board/BoardActionButton.qml
    screens/board/BoardMessage.qml
    screens/board/BoardScreen.qml
    screens/board/MatchupRow.qml
)
