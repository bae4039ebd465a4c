# Sources of app/server, relative to app/.
list(APPEND APP_SOURCES
    server/api.cpp
    server/api.h
    server/live_channel.cpp
    server/live_channel.h
    server/offline_visits.cpp
    server/offline_visits.h
)
