# Sources of app/screens/tournament_board, relative to app/.
list(APPEND APP_SOURCES
    screens/tournament_board/tournament_board.cpp
    screens/tournament_board/tournament_board.h
)
list(APPEND APP_QML
    screens/tournament_board/TournamentListScreen.qml
)
