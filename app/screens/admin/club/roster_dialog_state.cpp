#include "roster_dialog_state.h"

#include "player_search.h"

#include "server/api.h"

QVariantList RosterDialogState::players() const {
    QVariantList out;
    for (const QJsonObject &p : m_players) out.append(p.toVariantMap());
    return out;
}

void RosterDialogState::setPlayers(const QVariantList &players) {
    m_players.clear();
    for (const QVariant &p : players)
        if (const QJsonObject o = QJsonObject::fromVariantMap(p.toMap()); jsonInt(o.value(QLatin1String("id")))) m_players.append(o);
    emit changed();
}

QVariantList RosterDialogState::selected() const {
    QVariantList out;
    for (int id : m_selected) out.append(id);
    return out;
}

void RosterDialogState::setSelected(const QVariantList &ids) {
    m_selected.clear();
    for (const QVariant &v : ids) {
        bool ok = false;
        const int id = v.toInt(&ok);
        if (ok && !m_selected.contains(id)) m_selected.append(id);
    }
    emit changed();
}

void RosterDialogState::setQuery(const QString &query) {
    if (query == m_query) return;
    m_query = query;
    emit changed();
}

QVariantList RosterDialogState::rows() const {
    QVariantList out;
    for (const QJsonObject &p : m_players) {
        if (!matchesPlayer(p, m_query)) continue;
        const int id = *jsonInt(p.value(QLatin1String("id")));
        out.append(QVariantMap{{QStringLiteral("id"), id},
                               {QStringLiteral("name"), playerName(p)},
                               {QStringLiteral("checked"), m_selected.contains(id)}});
    }
    return out;
}

void RosterDialogState::toggle(int playerId) {
    if (!m_selected.removeOne(playerId)) m_selected.append(playerId);
    emit changed();
}
