/*
 * Finds the data folder and the platform kind; callers must handle an empty path, which on Windows
 * follows directly from an unset or empty APPDATA.
 */
#include "app_paths.h"

#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>

QString appDataFolder() {
    QString base = qEnvironmentVariable("APPDATA");
    if (base.isEmpty()) {
#ifdef Q_OS_WIN
        return {};
#else
        base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (base.isEmpty()) return {};
#endif
    }
    return QDir::cleanPath(base + QStringLiteral("/de.corvenak/pellinor"));
}

bool isDesktopPlatform() {
#if defined(Q_OS_WIN) || defined(Q_OS_LINUX) || defined(Q_OS_MACOS)
    return true;
#else
    return false;
#endif
}
