#pragma once
// Keys as the X11 platform hands them to a window, posted at once: they
// arrive one after the other at the next turn of the event loop.
//
// A burst (a keypad macro, a fast hand) comes with one time stamp, and a key
// released and pressed again within the same millisecond comes as a held
// key's repeat: the release and the next press both carry the repeat flag.
// A key held down repeats the same way, but only after the keyboard's delay.

#include "core/hotkeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QList>
#include <QWindow>

namespace keyburst {

// Each burst at a moment of its own, far from the one before.
inline quint64 nextMoment() {
    static quint64 moment = 1000000;
    return moment += 60000;
}

inline void post(QWindow *window, QEvent::Type type, KeyId id, bool repeat, quint64 timestamp) {
    const auto press = qtKeyForId(id);
    if (!press) return;
    const QString text = id < 0x100000000 ? QString(QChar(char16_t(id))) : QString();
    auto *event = new QKeyEvent(type, press->key, press->modifiers, text, repeat);
    event->setTimestamp(timestamp);
    QCoreApplication::postEvent(window, event);
}

// The keys typed in one burst, as X11 reports them.
inline void queue(QWindow *window, const QList<KeyId> &keys) {
    const quint64 at = nextMoment();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        post(window, QEvent::KeyPress, keys[i], i > 0 && keys[i - 1] == keys[i], at);
        post(window, QEvent::KeyRelease, keys[i], i + 1 < keys.size() && keys[i + 1] == keys[i], at);
    }
}

// A key held down until it has repeated `repeats` times: 500 ms until the
// first repeat, then one every 40 ms.
inline void queueHeld(QWindow *window, KeyId key, int repeats) {
    const quint64 at = nextMoment();
    post(window, QEvent::KeyPress, key, false, at);
    for (int i = 0; i < repeats; ++i) {
        const quint64 t = at + 500 + quint64(i) * 40;
        post(window, QEvent::KeyRelease, key, true, t);
        post(window, QEvent::KeyPress, key, true, t);
    }
    post(window, QEvent::KeyRelease, key, false, at + 520 + quint64(repeats) * 40);
}

} // namespace keyburst
