#pragma once
#include <QString>

// The app's own data folder: "de.corvenak/pellinor" below APPDATA when that is
// set, else below the platform's per-user data folder. Empty when neither exists.
QString appDataFolder();

// Windows, Linux and macOS count as desktop platforms.
bool isDesktopPlatform();
