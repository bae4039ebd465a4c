# Sources of app/screens/ticker, relative to app/.
list(APPEND APP_SOURCES
    screens/ticker/ticker_screen_state.cpp
    screens/ticker/ticker_screen_state.h
)
list(APPEND APP_QML
    screens/ticker/EventBox.qml
    screens/ticker/EventHeading.qml
    screens/ticker/FixtureTickerCard.qml
    screens/ticker/LiveGameTile.qml
    screens/ticker/NoEvents.qml
    screens/ticker/TickerScreen.qml
)
