#pragma once
// The frame of the scorer screens and the win and Kratzer banners: rules that
// their views (ScorerBody.qml, ScorerTitle.qml, ScorerSwapButton.qml,
// WinBanner.qml, KratzerBanner.qml) share.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ScorerFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ScorerFrame(QObject *parent = nullptr) : QObject(parent) {}

    // A labelled button from 600 px of screen width on, else an icon with a tooltip.
    Q_INVOKABLE static bool swapAsButton(qreal screenWidth) { return screenWidth >= 600; }
    // The result line without its first part (the name of the player who checked).
    Q_INVOKABLE static QString resultTail(const QString &result);
    Q_INVOKABLE static QString winHeadline(const QString &winner) { return QStringLiteral("Sieg für ") + winner; }
    Q_INVOKABLE static QString countdown(int secondsLeft) {
        return QStringLiteral("Zusammenfassung in ") + QString::number(secondsLeft) + QStringLiteral(" s");
    }
};
