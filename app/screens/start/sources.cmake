# Sources of app/screens/start, relative to app/.
list(APPEND APP_SOURCES
    screens/start/start_screen_state.cpp
    screens/start/start_screen_state.h
)
list(APPEND APP_QML
    screens/start/CallerHintDialog.qml
    screens/start/LeagueGate.qml
    screens/start/ResumeScreen.qml
    screens/start/StartScreen.qml
)
