# Sources of app/screens/tournament_board, relative to app/.
list(APPEND APP_SOURCES
    screens/tournament_board/tournament_board.cpp
    screens/tournament_board/tournament_board.h
    screens/tournament_board/tournament_board_screen_state.cpp
    screens/tournament_board/tournament_board_screen_state.h
    screens/tournament_board/tournament_info.cpp
    screens/tournament_board/tournament_info.h
    screens/tournament_board/tournament_list_screen_state.cpp
    screens/tournament_board/tournament_list_screen_state.h
)
list(APPEND APP_QML
    screens/tournament_board/ListCard.qml
    screens/tournament_board/TournamentBoardScreen.qml
    screens/tournament_board/TournamentListScreen.qml
)
