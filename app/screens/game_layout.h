#pragma once
// The frame of the scorer screens, the win and Kratzer banners and the
// bull-off choice: rules that their views (ScorerBody.qml, ScorerTitle.qml,
// ScorerSwapButton.qml, WinBanner.qml, KratzerBanner.qml, BullChoice.qml,
// BullWinnerDialog.qml) share.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class GameLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit GameLayout(QObject *parent = nullptr) : QObject(parent) {}

    // A labelled button from 600 px of screen width on, else an icon with a tooltip.
    Q_INVOKABLE static bool swapAsButton(qreal screenWidth) { return screenWidth >= 600; }
    // The result line without its first part (the name of the player who checked).
    Q_INVOKABLE static QString resultTail(const QString &result);
    // The index that a key picks among `count` names: "1" and keypad 1 the
    // first, "2" and keypad 2 the second; -1 for every other key.
    Q_INVOKABLE static int bullIndexForKey(int key, int modifiers, int count);
    Q_INVOKABLE static qreal bullDialogButtonHeight(qreal screenHeight);
    // The name's size on a bull button: 0.22 of the height, at most a seventh of the width.
    Q_INVOKABLE static qreal bullNameSize(qreal height, qreal width);
    Q_INVOKABLE static QString winHeadline(const QString &winner) { return QStringLiteral("Sieg für ") + winner; }
    Q_INVOKABLE static QString countdown(int secondsLeft) {
        return QStringLiteral("Zusammenfassung in ") + QString::number(secondsLeft) + QStringLiteral(" s");
    }
};
