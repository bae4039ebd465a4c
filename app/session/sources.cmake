# Sources of app/session, relative to app/.
list(APPEND APP_SOURCES
    session/device_settings.h
    session/session.cpp
    session/session.h
    session/session_login.cpp
    session/session_scope.cpp
    session/session_scope.h
)
