# Sources of app/screens/shootout_screen, relative to app/.
list(APPEND APP_SOURCES
    screens/shootout_screen/shootout_screen_state.cpp
    screens/shootout_screen/shootout_screen_state.h
    screens/shootout_screen/shootout_send.h
)
list(APPEND APP_QML
    screens/shootout_screen/ShootoutScreen.qml
)
