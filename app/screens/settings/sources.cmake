# Sources of app/screens/settings, relative to app/.
list(APPEND APP_SOURCES
    screens/settings/key_capture.cpp
    screens/settings/key_capture.h
    screens/settings/settings_screen_state.cpp
    screens/settings/settings_screen_state.h
)
list(APPEND APP_QML
    screens/settings/KeyCap.qml
    screens/settings/KeyCaptureDialog.qml
    screens/settings/QuickScoreDialog.qml
    screens/settings/SegmentedChoice.qml
    screens/settings/SettingsCard.qml
    screens/settings/SettingsHeading.qml
    screens/settings/SettingsScreen.qml
    screens/settings/SettingsText.qml
    screens/settings/SwitchRow.qml
)
