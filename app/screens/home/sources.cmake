# Sources of app/screens/home, relative to app/.
list(APPEND APP_SOURCES
    screens/home/fixture_tile_state.cpp
    screens/home/fixture_tile_state.h
    screens/home/matchday_page_state.cpp
    screens/home/matchday_page_state.h
    screens/home/open_in_browser.cpp
    screens/home/open_in_browser.h
    screens/home/top_bar_state.cpp
    screens/home/top_bar_state.h
)
list(APPEND APP_QML
    screens/home/AdminLinkDialog.qml
    screens/home/BoardDialog.qml
    screens/home/FixtureTile.qml
    screens/home/HomeDestination.qml
    screens/home/HomeScreen.qml
    screens/home/HomeTopBar.qml
    screens/home/MatchdayPage.qml
    screens/home/VenueDialog.qml
)
