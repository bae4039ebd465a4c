# Sources of app/screens/training_board, relative to app/.
list(APPEND APP_SOURCES
    screens/training_board/new_training_game_screen_state.cpp
    screens/training_board/new_training_game_screen_state.h
    screens/training_board/training_area_screen_state.cpp
    screens/training_board/training_area_screen_state.h
)
list(APPEND APP_QML
    screens/training_board/NewTrainingGameScreen.qml
    screens/training_board/TrainingAreaScreen.qml
    screens/training_board/TrainingPlayerPicker.qml
)
