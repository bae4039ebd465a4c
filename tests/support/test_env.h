#pragma once
// A private data folder (APPDATA) for one test program, and a fresh
// preferences store in it for each test.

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
