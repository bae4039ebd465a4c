# Sources of app/screens/local_game, relative to app/.
list(APPEND APP_SOURCES
    screens/local_game/kratzer_mode.h
    screens/local_game/kratzer_sync.cpp
    screens/local_game/kratzer_sync.h
)
