/*
 * Converts the players between a map with number keys and the text-keyed map that QML can take.
 */
#include "player_list.h"

void PlayerList::setPlayers(const QMap<int, QString> &players) {
    m_players = players;
    emit changed();
}

QMap<int, QString> PlayerList::fromVariant(const QVariantMap &map) {
    QMap<int, QString> out;
    for (auto it = map.begin(); it != map.end(); ++it) {
        bool ok = false;
        const int id = it.key().toInt(&ok);
        // Keys that are no whole number are left out. "07" and "7" both give 7, and the one read
        // later, "7", wins.
        if (ok) out.insert(id, it.value().toString());
    }
    return out;
}

QVariantMap PlayerList::toVariant(const QMap<int, QString> &players) {
    QVariantMap out;
    for (auto it = players.begin(); it != players.end(); ++it) out.insert(QString::number(it.key()), it.value());
    return out;
}

std::optional<int> PlayerList::idOf(const QVariant &value) {
    // A null variant could still convert to 0 and pass for an id.
    if (!value.isValid() || value.isNull()) return std::nullopt;
    bool ok = false;
    const int id = value.toInt(&ok);
    if (!ok) return std::nullopt;
    return id;
}
