#pragma once
// What the benchmarks in a real X window share: the machine's load, a
// visible item by its objectName, a tap on it as the mouse gives it, the
// wait for a condition with the event loop asleep, and the main that runs
// the program again under xvfb-run when there is no X display.

#include "support/await.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

inline double loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

// Shown: visible up to the window's content item.
inline QQuickItem *findShown(QQuickItem *root, const QString &name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findShown(child, name)) return found;
    return nullptr;
}

inline QPoint centreOf(const QQuickItem *item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

inline void click(QQuickWindow *window, const QQuickItem *item) {
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(item));
}

// The event loop for `ms`, asleep while nothing comes.
inline void idleFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The X display's socket, when DISPLAY names a local one.
inline bool displayReachable() {
    const QByteArray display = qgetenv("DISPLAY");
    if (!display.startsWith(':')) return !display.isEmpty();
    return QFile::exists(QStringLiteral("/tmp/.X11-unix/X") + QString::fromLatin1(display.mid(1).split('.').value(0)));
}

// Without an X display the program runs itself again under xvfb-run with a
// screen of `screen` ("2560x720"); false when it should end (0) instead of
// going on.
inline bool onXDisplay(int argc, char **argv, const char *name, const char *screen) {
    if (displayReachable()) return true;
    if (qEnvironmentVariableIsSet("QUILLON_BENCH_UNDER_XVFB")) {
        std::fprintf(stderr, "%s: xvfb-run gave no X display; nothing measured\n", name);
        return false;
    }
    qputenv("QUILLON_BENCH_UNDER_XVFB", "1");
    const std::string server = std::string("-screen 0 ") + screen + "x24 -nolisten tcp";
    std::vector<char *> args{const_cast<char *>("xvfb-run"), const_cast<char *>("-a"), const_cast<char *>("-s"),
                             const_cast<char *>(server.c_str())};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    std::fprintf(stderr, "%s: no X display (DISPLAY is not set) and no xvfb-run to start one; "
                         "install xvfb or set DISPLAY. Nothing measured.\n", name);
    return false;
}

// The arguments without one's own `--name=N`, whose number goes to value
// (at least 1); the rest are the benchmark library's.
inline std::vector<char *> takeCount(int argc, char **argv, const char *option, int &value) {
    std::vector<char *> rest;
    const QByteArray prefix = QByteArray(option) + '=';
    for (int i = 0; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith(prefix)) value = std::max(1, arg.mid(prefix.size()).toInt());
        else rest.push_back(argv[i]);
    }
    return rest;
}
