# Sources of app/screens/training_screen, relative to app/.
list(APPEND APP_SOURCES
    screens/training_screen/training_records.cpp
    screens/training_screen/training_records.h
)
