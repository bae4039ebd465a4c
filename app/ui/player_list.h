#pragma once
// The players that a player place may take, by server id: the part that the
// picker field and its search dialog share. In QML the map's keys are the ids
// as texts.

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class PlayerList : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariantMap players READ playersMap WRITE setPlayersMap NOTIFY changed)
public:
    using QObject::QObject;
    QMap<int, QString> players() const { return m_players; }
    void setPlayers(const QMap<int, QString> &players);
    QVariantMap playersMap() const { return toVariant(m_players); }
    void setPlayersMap(const QVariantMap &players) { setPlayers(fromVariant(players)); }

    // Keys that are no whole numbers are left out.
    static QMap<int, QString> fromVariant(const QVariantMap &map);
    static QVariantMap toVariant(const QMap<int, QString> &players);
    // A player id from QML: none for null, undefined or anything but a number.
    static std::optional<int> idOf(const QVariant &value);
    static QVariant idValue(std::optional<int> id) { return id ? QVariant(*id) : QVariant(); }

Q_SIGNALS:
    void changed();

protected:
    QMap<int, QString> m_players;
};
