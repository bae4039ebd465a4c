#pragma once
// The page "Lokales Spiel": X01 and the three training games.

#include "ui/screen_state.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class LocalModeScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList cards READ cards CONSTANT)
public:
    using ScreenState::ScreenState;
    QVariantList cards() const;
    // "x01", "halfit", "finish121", "bobs27".
    Q_INVOKABLE void tap(const QString &key);
};

// The setup dialog of a local game: `content` is a view of the module
// ("LocalSetupScreen.qml") that emits `done` once it started its game.
QCoro::Task<> showSetup(const QObject *context, QString title, QString content, bool twoColumns = false);
