#pragma once
// The page "Lokales Spiel": its four cards open the setups of X01, Half-It,
// 121 and Bob's 27 in the one setup dialog; a training setup's start opens
// its game page above this page.

#include "ui/dialogs.h"
#include "ui/screen_state.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

class LocalModeScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList cards READ cards CONSTANT)
public:
    using ScreenState::ScreenState;
    QVariantList cards() const;
    static QStringList finish121Rules();
    static QStringList bobs27Rules();
    // "x01", "halfit", "finish121", "bobs27".
    Q_INVOKABLE void tap(const QString &key);

private:
    QCoro::Task<> openTraining(QString title, QStringList rules, QString page);
};

// The setup dialog of a local game: `content` is a view of the module
// ("LocalSetupScreen.qml") that emits `done` once it started its game, or
// `start` (a training setup), which the task yields as "start"; closed
// otherwise, it yields none. `contentProperties` are set on the content.
QCoro::Task<std::optional<QString>> showSetup(DialogOpener open, QString title, QString content,
                                              bool twoColumns = false, QVariantMap contentProperties = {});
