# Sources of app/controls, relative to app/.
list(APPEND APP_SOURCES
    controls/kb_side.cpp
    controls/kb_side.h
    controls/throw_entry.cpp
    controls/throw_entry.h
)
