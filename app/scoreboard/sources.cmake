# Sources of app/scoreboard, relative to app/.
list(APPEND APP_SOURCES
    scoreboard/scoreboard.cpp
    scoreboard/scoreboard.h
)
list(APPEND APP_QML
    scoreboard/ScoreboardApp.qml
)
