#pragma once
// The rules that the bull-off views share (BullChoice.qml inline on the board
// screens, BullWinnerDialog.qml in the dialog of `askBullWinner`).

#include <QObject>
#include <QtQml/qqmlregistration.h>

class BullOff : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit BullOff(QObject *parent = nullptr) : QObject(parent) {}

    // The index that a key picks among `count` names: "1" and keypad 1 the
    // first, "2" and keypad 2 the second; -1 for every other key.
    Q_INVOKABLE static int indexForKey(int key, int modifiers, int count);
    Q_INVOKABLE static qreal dialogButtonHeight(qreal screenHeight);
    // The name's size on a bull button: 0.22 of the height, at most a seventh of the width.
    Q_INVOKABLE static qreal nameSize(qreal height, qreal width);
};
