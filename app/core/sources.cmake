# Sources of app/core, relative to app/.
list(APPEND APP_SOURCES
    core/app_paths.cpp
    core/app_paths.h
    core/clock.cpp
    core/clock.h
    core/hotkeys.cpp
    core/hotkeys.h
    core/key_bindings.cpp
    core/key_bindings.h
    core/memory_release.cpp
    core/memory_release.h
    core/preference_keys.h
    core/preferences.cpp
    core/preferences.h
    core/start_log.cpp
    core/start_log.h
    core/tasks.cpp
    core/tasks.h
    core/token_vault.cpp
    core/token_vault.h
    core/ui_binding.cpp
    core/ui_binding.h
)
