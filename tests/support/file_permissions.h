#pragma once
// Stores that cannot be written, for tests. A test that runs as root first
// has to meet file permissions as any user does (root writes to read-only
// files and folders otherwise): obeyFilePermissions drops that override for
// the rest of the process.

#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <unistd.h>

#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#endif

// True when permissions now hold for this process.
inline bool obeyFilePermissions() {
    if (geteuid() != 0) return true;
#ifdef __linux__
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    const unsigned bit = 1u << (CAP_DAC_OVERRIDE % 32);
    __user_cap_data_struct &d = data[CAP_DAC_OVERRIDE / 32];
    d.effective &= ~bit;
    d.permitted &= ~bit;
    d.inheritable &= ~bit;
    return syscall(SYS_capset, &header, data) == 0;
#else
    return false;
#endif
}

// The store file below APPDATA `appData`, made unwritable in one of three
// ways: "file" (a read-only store holding `contents`), "folder" (a store
// holding `contents` in a read-only data folder) or "no folder" (a plain
// file where the data folder would have to be made). Give every test its
// own `appData`: Qt keeps what it failed to write cached by path.
inline QString unwritableStore(const QString &appData, const QString &kind, const QByteArray &contents) {
    const QString folder = dataFolderIn(appData);
    const QString store = folder + QStringLiteral("/preferences.ini");
    if (kind == QLatin1String("no folder")) {
        QFile plain(QFileInfo(folder).absolutePath());
        if (!plain.open(QIODevice::WriteOnly)) return QString();
        return store;
    }
    QDir().mkpath(folder);
    QFile file(store);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) return QString();
    file.close();
    const bool locked = kind == QLatin1String("file") ? QFile::setPermissions(store, QFile::ReadOwner)
                                                      : QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    return locked ? store : QString();
}

// Writable again, so that the test's folder can be cleaned up.
inline void writableAgain(const QString &store) {
    QFile::setPermissions(QFileInfo(store).absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner);
}
