# Sources of app/screens/app_info, relative to app/.
list(APPEND APP_SOURCES
    screens/app_info/app_info.cpp
    screens/app_info/app_info.h
)
list(APPEND APP_QML
    screens/app_info/AppInfoDialog.qml
    screens/app_info/AppVersionText.qml
    screens/app_info/UpdateDialog.qml
    screens/app_info/UpdateProgressDialog.qml
)
