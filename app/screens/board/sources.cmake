# Sources of app/screens/board, relative to app/.
list(APPEND APP_QML
    screens/board/BoardActionButton.qml
    screens/board/BoardMessage.qml
    screens/board/BoardScreen.qml
)
