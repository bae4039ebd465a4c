# Sources of app/screens/admin/club, relative to app/.
list(APPEND APP_SOURCES
    screens/admin/club/club_body_state.cpp
    screens/admin/club/club_body_state.h
    screens/admin/club/club_requests.cpp
    screens/admin/club/club_requests.h
    screens/admin/club/club_screen_state.cpp
    screens/admin/club/club_screen_state.h
    screens/admin/club/clubs_tab_state.cpp
    screens/admin/club/clubs_tab_state.h
    screens/admin/club/player_search.cpp
    screens/admin/club/player_search.h
    screens/admin/club/roster_dialog_state.cpp
    screens/admin/club/roster_dialog_state.h
    screens/admin/club/searched_rows.cpp
    screens/admin/club/searched_rows.h
)
list(APPEND APP_QML
    screens/admin/club/BoardsDialog.qml
    screens/admin/club/ClubBody.qml
    screens/admin/club/ClubPage.qml
    screens/admin/club/ClubScreen.qml
    screens/admin/club/ClubsTab.qml
    screens/admin/club/PlayerSearchField.qml
    screens/admin/club/RosterDialog.qml
    screens/admin/club/TeamCard.qml
)
