# Sources of app/screens/training_board, relative to app/.
list(APPEND APP_QML
    screens/training_board/TrainingAreaScreen.qml
)
