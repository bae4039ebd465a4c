# Sources of app/screens/game_layout, relative to app/.
list(APPEND APP_SOURCES
    screens/game_layout/game_layout_item.cpp
    screens/game_layout/game_layout_item.h
    screens/game_layout/scorer_frame.cpp
    screens/game_layout/score_entry.cpp
    screens/game_layout/score_entry.h
    screens/game_layout/scorer_frame.h
)
list(APPEND APP_QML
    screens/game_layout/GameLayout.qml
    screens/game_layout/GameSection.qml
    screens/game_layout/KratzerBanner.qml
    screens/game_layout/ScorerBody.qml
    screens/game_layout/ScorerSwapButton.qml
    screens/game_layout/ScorerTitle.qml
    screens/game_layout/ScorerToolBar.qml
    screens/game_layout/WinBanner.qml
)
