# Sources of app/caller, relative to app/.
list(APPEND APP_SOURCES
    caller/caller.cpp
    caller/caller.h
    caller/caller_player.cpp
    caller/caller_player.h
    caller/clip_player.h
)
