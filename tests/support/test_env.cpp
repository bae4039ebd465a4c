/*
 * Points APPDATA of this process at a temporary folder and works out from the same folder where
 * the preferences file lies, so that a store can be started anew for each test.
 */
#include "support/test_env.h"

#include "core/preferences.h"

#include <QDir>
#include <QFile>

TestEnv::TestEnv() {
    qputenv("APPDATA", m_dir.path().toUtf8());
    freshStore();
}

// The body runs before m_dir is destroyed, so the store is reset while its folder still exists.
TestEnv::~TestEnv() { Preferences::resetForTests(); }

QString TestEnv::dataFolder() const { return dataFolderIn(m_dir.path()); }

QString dataFolderIn(const QString &appData) { return appData + QStringLiteral("/de.corvenak/pellinor"); }

QProcessEnvironment hostProcessEnvironment(const QString &appData) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("APPDATA"), appData);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
    return env;
}

QString hostStartLog(const QString &appData) {
    QFile f(dataFolderIn(appData) + QStringLiteral("/start-log.txt"));
    // A log that exists but cannot be opened reads as empty too.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void TestEnv::freshStore() {
    Preferences::resetForTests();
    Preferences::holdObtainForTests(false);
    QFile::remove(dataFolder() + QStringLiteral("/preferences.ini"));
}
