# Sources of app/screens/highlights_dialog, relative to app/.
list(APPEND APP_SOURCES
    screens/highlights_dialog/highlights_dialog_state.cpp
    screens/highlights_dialog/highlights_dialog_state.h
)
list(APPEND APP_QML
    screens/highlights_dialog/HighlightsDialog.qml
)
