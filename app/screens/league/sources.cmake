# Sources of app/screens/league, relative to app/.
list(APPEND APP_QML
    screens/league/LeaguesPage.qml
)
