# Sources of app/screens/bot_widgets, relative to app/.
list(APPEND APP_SOURCES
    screens/bot_widgets/bot_widgets.cpp
    screens/bot_widgets/bot_widgets.h
)
list(APPEND APP_QML
    screens/bot_widgets/BotLevelDialog.qml
    screens/bot_widgets/BotTile.qml
)
