#pragma once
// The pick button of a seat's name field: opens the player list sheet and
// hands the chosen name back to the field.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class PlayerNameFieldState : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit PlayerNameFieldState(QObject *parent = nullptr) : QObject(parent) {}
    // The sheet without exclusions or default; `picked` when a name came back.
    Q_INVOKABLE void pick();

Q_SIGNALS:
    void picked(const QString &name);
};
