#pragma once
// The pick button of a seat's name field: opens the player list sheet and
// hands the chosen name back to the field.

#include "ui/screen_state.h"

#include <QtQml/qqmlregistration.h>

class PlayerNameFieldState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
public:
    using ScreenState::ScreenState;
    // The sheet without exclusions or default; `picked` when a name came back.
    Q_INVOKABLE void pick();

Q_SIGNALS:
    void picked(const QString &name);
};
