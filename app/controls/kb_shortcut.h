#pragma once
// One shortcut of the keyboard scorer's bar: the key cap, what the key does
// and the action a click runs. Without an action the shortcut is dimmed.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

struct KbShortcut {
    Q_GADGET
    QML_VALUE_TYPE(kbShortcut)
    Q_PROPERTY(QString keyLabel MEMBER keyLabel)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool enabled READ enabled)
public:
    QString keyLabel;
    QString text;
    std::function<void()> action;

    bool enabled() const { return bool(action); }
    // What a click runs; nothing for a dimmed shortcut.
    Q_INVOKABLE void run() const {
        if (action) action();
    }
};
