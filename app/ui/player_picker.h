#pragma once
// The player picker field: one player place with the players it may take.

#include "player_list.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

// One player place: the chosen id and the players that may be chosen.
class PlayerPickerState : public PlayerList {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
public:
    using PlayerList::PlayerList;
    std::optional<int> choice() const { return m_value; }
    QVariant value() const { return idValue(m_value); }
    void setValue(const QVariant &value);
    QString label() const;
    bool empty() const { return !m_value; }
    // Opens the search and reports a choice that differs from the value.
    QCoro::Task<> pick(const QObject *context);
    Q_INVOKABLE void tap(QObject *context);
Q_SIGNALS:
    // A player id, or null for an emptied place.
    void choiceMade(const QVariant &id);

private:
    std::optional<int> m_value;
};
