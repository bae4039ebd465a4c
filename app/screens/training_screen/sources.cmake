# Sources of app/screens/training_screen, relative to app/.
list(APPEND APP_SOURCES
    screens/training_screen/bobs27_summary_state.cpp
    screens/training_screen/bobs27_summary_state.h
    screens/training_screen/finish121_summary_state.cpp
    screens/training_screen/finish121_summary_state.h
    screens/training_screen/result_page.h
    screens/training_screen/training_records.cpp
    screens/training_screen/training_records.h
    screens/training_screen/training_texts.h
)
