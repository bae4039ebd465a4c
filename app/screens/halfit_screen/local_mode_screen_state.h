#pragma once
// The page "Lokales Spiel": X01 and the three training games.

#include "ui/screen_state.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class LocalModeScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    // The page that the "X01" card opens (a file of the module); none yet.
    Q_PROPERTY(QString x01Page MEMBER m_x01Page NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards CONSTANT)
public:
    using ScreenState::ScreenState;
    QVariantList cards() const;
    // "x01", "halfit", "finish121", "bobs27".
    Q_INVOKABLE void tap(const QString &key);

private:
    QString m_x01Page;
};
