# Sources of app/screens/admin/club, relative to app/.
list(APPEND APP_QML
    screens/admin/club/ClubScreen.qml
)
