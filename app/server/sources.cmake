# Sources of app/server, relative to app/.
list(APPEND APP_SOURCES
    server/api.cpp
    server/api.h
    server/http_exchange.cpp
    server/http_exchange.h
    server/live_channel.cpp
    server/live_channel.h
    server/offline_visits.cpp
    server/offline_visits.h
    server/reply_bounds.cpp
    server/reply_bounds.h
)
list(APPEND APP_SOURCES
    server/installer_download.cpp
    server/installer_download.h
    server/installer_service.cpp
    server/installer_service.h
    server/update_check.cpp
    server/update_check.h
)
# The code-signature check and the installer start exist on Windows only.
if(WIN32)
  list(APPEND APP_SOURCES server/installer_service_win.cpp server/installer_file_win.cpp server/installer_file_win.h)
endif()
