# Sources of app/screens/halfit_screen, relative to app/.
list(APPEND APP_SOURCES
    screens/halfit_screen/halfit_screen_state.cpp
    screens/halfit_screen/halfit_screen_state.h
    screens/halfit_screen/halfit_setup_screen_state.cpp
    screens/halfit_screen/halfit_setup_screen_state.h
    screens/halfit_screen/halfit_summary_state.cpp
    screens/halfit_screen/halfit_summary_state.h
    screens/halfit_screen/local_mode_screen_state.cpp
    screens/halfit_screen/local_mode_screen_state.h
)
list(APPEND APP_QML
    screens/halfit_screen/HalfItScreen.qml
    screens/halfit_screen/HalfItSetupScreen.qml
    screens/halfit_screen/HalfItSheet.qml
    screens/halfit_screen/HalfItSummaryScreen.qml
    screens/halfit_screen/HalfItTable.qml
    screens/halfit_screen/LocalModeScreen.qml
    screens/halfit_screen/SetupDialog.qml
    screens/halfit_screen/SheetRow.qml
)
