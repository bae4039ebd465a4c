# Sources of app/screens/scorer, relative to app/.
list(APPEND APP_SOURCES
    screens/scorer/scorer_display.cpp
    screens/scorer/scorer_display.h
    screens/scorer/scorer_edits.cpp
    screens/scorer/scorer_edits.h
    screens/scorer/scorer_ending.cpp
    screens/scorer/scorer_ending.h
    screens/scorer/scorer_feed.cpp
    screens/scorer/scorer_feed.h
    screens/scorer/scorer_game.cpp
    screens/scorer/scorer_game.h
    screens/scorer/scorer_screen_state.cpp
    screens/scorer/scorer_screen_state.h
    screens/scorer/scorer_timings.h
    screens/scorer/visit_entry.cpp
    screens/scorer/visit_entry.h
    screens/scorer/visit_queue.cpp
    screens/scorer/visit_queue.h
    screens/scorer/visit_sender.cpp
    screens/scorer/visit_sender.h
)
list(APPEND APP_QML
    screens/scorer/ScorerMessageDialog.qml
    screens/scorer/ScorerScreen.qml
    screens/scorer/SyncWaitDialog.qml
    screens/scorer/ThrowerDialog.qml
)
