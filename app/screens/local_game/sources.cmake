# Sources of app/screens/local_game, relative to app/.
list(APPEND APP_SOURCES
    screens/local_game/bot_reveal.cpp
    screens/local_game/bot_reveal.h
    screens/local_game/kratzer_mode.h
    screens/local_game/kratzer_sync.cpp
    screens/local_game/kratzer_sync.h
    screens/local_game/local_scorer_projection.cpp
    screens/local_game/local_scorer_projection.h
    screens/local_game/local_scorer_screen.cpp
    screens/local_game/local_scorer_screen.h
    screens/local_game/local_scorer_screen_state.cpp
    screens/local_game/local_scorer_screen_state.h
    screens/local_game/local_setup_screen_state.cpp
    screens/local_game/local_setup_screen_state.h
    screens/local_game/local_summary_screen.cpp
    screens/local_game/local_summary_screen.h
    screens/local_game/local_summary_screen_state.cpp
    screens/local_game/local_summary_screen_state.h
)
list(APPEND APP_QML
    screens/local_game/CheckoutDartsDialog.qml
    screens/local_game/LocalScorerScreen.qml
    screens/local_game/LocalSetupScreen.qml
    screens/local_game/LocalSummaryScreen.qml
    screens/local_game/ScorerPanels.qml
    screens/local_game/SetupChoice.qml
    screens/local_game/SetupHandicapRow.qml
    screens/local_game/SummaryCell.qml
    screens/local_game/SummaryTable.qml
)
