# Sources of app/screens/training_screen, relative to app/.
list(APPEND APP_SOURCES
    screens/training_screen/bobs27_screen_state.cpp
    screens/training_screen/bobs27_screen_state.h
    screens/training_screen/bobs27_summary_state.cpp
    screens/training_screen/bobs27_summary_state.h
    screens/training_screen/finish121_screen_state.cpp
    screens/training_screen/finish121_screen_state.h
    screens/training_screen/finish121_summary_state.cpp
    screens/training_screen/finish121_summary_state.h
    screens/training_screen/result_page.h
    screens/training_screen/training_input.cpp
    screens/training_screen/training_input.h
    screens/training_screen/training_records.cpp
    screens/training_screen/training_records.h
    screens/training_screen/training_texts.h
)
list(APPEND APP_QML
    screens/training_screen/AttemptChip.qml
    screens/training_screen/Bobs27Screen.qml
    screens/training_screen/Bobs27Summary.qml
    screens/training_screen/DartDots.qml
    screens/training_screen/Finish121Screen.qml
    screens/training_screen/Finish121Summary.qml
    screens/training_screen/FullRows.qml
    screens/training_screen/HitPad.qml
    screens/training_screen/MiniStat.qml
    screens/training_screen/ResultButtons.qml
    screens/training_screen/RuleList.qml
    screens/training_screen/StatsGrid.qml
    screens/training_screen/SummaryFrame.qml
    screens/training_screen/TrainingFrame.qml
    screens/training_screen/TrainingSetup.qml
)
