# Sources of app/screens/board, relative to app/.
list(APPEND APP_SOURCES
    screens/board/board.cpp
    screens/board/board.h
)
list(APPEND APP_QML
    screens/board/BoardScreen.qml
)
