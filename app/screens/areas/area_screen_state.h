#pragma once
// The areas page after login ("Training", "Liga", "Turnier") and the league
// area (board area, admin area, club administration).

#include "scoreboard/board_state.h"
#include "ui/screen_state.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One card of an area page, as the view takes it.
QVariantMap areaCard(const QString &key, const QString &icon, const QString &title, const QString &subtitle,
                     bool highlighted = false);

class AreaScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString clubLine READ clubLine NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards CONSTANT)
public:
    using ScreenState::ScreenState;
    // "Angemeldet als " + the user's name; "Anmeldung abgelaufen" once the
    // server no longer takes the token.
    QString title() const;
    QString clubLine() const;
    QVariantList cards() const;
    // A card by its key: "training", "league", "tournament".
    Q_INVOKABLE void tap(const QString &key);

protected:
    void started() override;
};

class LeagueAreaScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(QVariant idleBoard READ idleBoard NOTIFY changed)
public:
    using ScreenState::ScreenState;
    QVariantList cards() const;
    // What the second screen shows while the league area is up.
    BoardState idle() const;
    QVariant idleBoard() const { return idle().toVariant(); }
    // "board", "admin" or "club".
    Q_INVOKABLE void tap(const QString &key);
};

// The top bar actions of both area pages, and the way to log in again.
class AreaScaffoldState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loginRefused READ loginRefused NOTIFY changed)
public:
    using ScreenState::ScreenState;
    bool loginRefused() const;
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void logout();
    Q_INVOKABLE void loginAgain();
};
