# Sources of app/screens/areas, relative to app/.
list(APPEND APP_SOURCES
    screens/areas/area_screen_state.cpp
    screens/areas/area_screen_state.h
)
list(APPEND APP_QML
    screens/areas/AreaCard.qml
    screens/areas/AreaScaffold.qml
    screens/areas/AreaScreen.qml
    screens/areas/LeagueAreaScreen.qml
)
