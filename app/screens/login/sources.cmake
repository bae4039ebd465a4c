# Sources of app/screens/login, relative to app/.
list(APPEND APP_SOURCES
    screens/login/login_screen_state.cpp
    screens/login/login_screen_state.h
)
list(APPEND APP_QML
    screens/login/ForgotPasswordDialog.qml
    screens/login/LabeledField.qml
    screens/login/LoginScreen.qml
    screens/login/MessageDialog.qml
)
