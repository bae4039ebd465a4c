#include "support/test_env.h"

#include "core/preferences.h"

#include <QDir>
#include <QFile>

TestEnv::TestEnv() {
    qputenv("APPDATA", m_dir.path().toUtf8());
    freshStore();
}

TestEnv::~TestEnv() { Preferences::resetForTests(); }

QString TestEnv::dataFolder() const { return m_dir.path() + QStringLiteral("/de.corvenak/pellinor"); }

void TestEnv::freshStore() {
    Preferences::resetForTests();
    Preferences::holdObtainForTests(false);
    QFile::remove(dataFolder() + QStringLiteral("/preferences.ini"));
}
