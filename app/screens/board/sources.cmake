# Sources of app/screens/board, relative to app/.
list(APPEND APP_QML
    screens/board/BoardScreen.qml
)
