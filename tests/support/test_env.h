#pragma once
// A private data folder (APPDATA) for one test program, and a fresh
// preferences store in it for each test.

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QString>

class TestEnv {
public:
    TestEnv();
    ~TestEnv();
    QString appData() const { return m_dir.path(); }
    QString dataFolder() const; // APPDATA/de.corvenak/pellinor
    // Removes the store file and forgets the open store.
    void freshStore();

private:
    QTemporaryDir m_dir;
};

// The data folder below an APPDATA folder: APPDATA/de.corvenak/pellinor.
QString dataFolderIn(const QString &appData);
// For the host program started as a process of its own: its own APPDATA, the
// offscreen platform and no D-Bus (so no keychain answers).
QProcessEnvironment hostProcessEnvironment(const QString &appData);
// The start log such a host wrote, empty while there is none.
QString hostStartLog(const QString &appData);
