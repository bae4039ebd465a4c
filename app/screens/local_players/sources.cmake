# Sources of app/screens/local_players, relative to app/.
list(APPEND APP_SOURCES
    screens/local_players/local_players.cpp
    screens/local_players/local_players.h
    screens/local_players/player_list_sheet_state.cpp
    screens/local_players/player_list_sheet_state.h
    screens/local_players/player_name_field_state.cpp
    screens/local_players/player_name_field_state.h
)
list(APPEND APP_QML
    screens/local_players/PlayerListSheet.qml
    screens/local_players/PlayerNameField.qml
    screens/local_players/SeatList.qml
)
