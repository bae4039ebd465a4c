# Sources of app/screens/halfit_screen, relative to app/.
list(APPEND APP_SOURCES
    screens/halfit_screen/halfit_summary_state.cpp
    screens/halfit_screen/halfit_summary_state.h
    screens/halfit_screen/local_mode_screen_state.cpp
    screens/halfit_screen/local_mode_screen_state.h
)
list(APPEND APP_QML
    screens/halfit_screen/LocalModeScreen.qml
)
