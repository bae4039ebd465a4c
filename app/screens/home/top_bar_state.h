#pragma once
// The bar above the league home: who is logged in, this device's board, and
// the account menu (board, web administration, password, logout everywhere,
// logout).

#include "ui/screen_state.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include "ui/dialogs.h"

// The venue and board of this device, in up to two dialogs.
QCoro::Task<> chooseBoard(DialogOpener open, QPointer<Session> session);

// "Ligaleitung", "Vereinsverwaltung", "Mannschaft", "Demo", or "" for any other role.
QString roleLabel(const QString &role);

class HomeTopBarState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QString details READ details NOTIFY changed)
    Q_PROPERTY(bool boardSet READ boardSet NOTIFY changed)
    Q_PROPERTY(QString boardLabel READ boardLabel NOTIFY changed)
    Q_PROPERTY(QVariantList menu READ menu NOTIFY changed)
    Q_PROPERTY(QString adminUrl READ adminUrl NOTIFY changed)
public:
    using ScreenState::ScreenState;
    QString userName() const;
    // The role label and the club's name, joined by " · ".
    QString details() const;
    bool boardSet() const;
    QString boardLabel() const;
    // Each entry: value, text.
    QVariantList menu() const;
    QString adminUrl() const;

    // A menu entry by its value: "board", "admin", "pw", "logoutAll", "logout".
    Q_INVOKABLE void choose(const QString &value);
    Q_INVOKABLE void pickBoard();

    QCoro::Task<> changePassword();
    QCoro::Task<> logoutEverywhere();
    QCoro::Task<> logout();
};
