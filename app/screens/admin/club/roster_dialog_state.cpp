/*
 * Keeps the ticked player ids apart from the offered players, so a search hides rows without
 * losing ticks. Players and selection can be set in either order, because each setter rebuilds the
 * rows from both; a toggle remakes just the rows of its player. The ordered list and the set of
 * ticked ids hold the same ids and must change together.
 */
#include "roster_dialog_state.h"

#include "player_search.h"

#include "server/api.h"

#include <algorithm>

namespace {

QVariantMap rosterRow(int id, const QJsonObject &player, bool checked) {
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), playerName(player)}, {QStringLiteral("checked"), checked}};
}

// Dereferenced unchecked: setPlayers has already dropped players whose id is not a whole number.
int idOf(const QJsonObject &player) { return *jsonInt(player.value(QLatin1String("id"))); }

} // namespace

RosterDialogState::RosterDialogState(QObject *parent) : QObject(parent), m_list(new RowList(this)) {}

void RosterDialogState::setPlayers(const QVariantList &players) {
    m_given = players;
    QList<QJsonObject> offered;
    offered.reserve(players.size());
    for (const QVariant &p : players)
        if (QJsonObject o = QJsonObject::fromVariantMap(p.toMap()); jsonInt(o.value(QLatin1String("id")))) offered.append(std::move(o));
    m_places.clear();
    // An id offered twice keeps both positions, so a toggle updates both rows. This must run
    // before the list is moved away below.
    for (qsizetype i = 0; i < offered.size(); ++i) m_places[idOf(offered[i])].append(i);
    m_players.forget();
    // The rows start empty and get their content in makeRows; just the search texts are made here.
    m_players.load(std::move(offered), [](const QJsonObject &p, qsizetype) { return SearchedRows::Row{QVariant(), playerSearchText(p)}; });
    makeRows();
    emit playersChanged();
}

QVariantList RosterDialogState::selected() const {
    QVariantList out;
    for (int id : m_selected) out.append(id);
    return out;
}

QVariantList RosterDialogState::tickedIds() const {
    // Sorts a copy, so the order of ticking in m_selected survives.
    QList<int> ids(m_selected);
    std::sort(ids.begin(), ids.end());
    QVariantList out;
    for (int id : ids) out.append(id);
    return out;
}

void RosterDialogState::setSelected(const QVariantList &ids) {
    m_selected.clear();
    for (const QVariant &v : ids) {
        bool ok = false;
        const int id = v.toInt(&ok);
        // Values that are not numbers and repeated ids are dropped: 3, "x", 3 leaves one 3.
        if (ok && !m_selected.contains(id)) m_selected.append(id);
    }
    m_ticked = QSet<int>(m_selected.begin(), m_selected.end());
    makeRows();
    emit selectionChanged();
}

void RosterDialogState::setQuery(const QString &query) {
    if (query == m_query) return;
    m_query = query;
    emit queryChanged();
    filter(false);
}

void RosterDialogState::makeRows() {
    const QList<QJsonObject> &players = m_players.records();
    for (qsizetype i = 0; i < players.size(); ++i) {
        const int id = idOf(players[i]);
        m_players.setRow(i, rosterRow(id, players[i], m_ticked.contains(id)));
    }
    filter(true);
}

void RosterDialogState::filter(bool always) {
    if (m_players.pick(m_query, always)) m_list->setRows(m_players.shownRows());
}

void RosterDialogState::toggle(int playerId) {
    // Removing one entry is enough, since the list holds no id twice.
    if (m_selected.removeOne(playerId)) m_ticked.remove(playerId);
    else {
        m_selected.append(playerId);
        m_ticked.insert(playerId);
    }
    // An id that is not among the offered players still changes the selection, but has no row to
    // remake.
    if (const auto at = m_places.constFind(playerId); at != m_places.cend()) {
        for (const qsizetype i : *at) m_players.setRow(i, rosterRow(playerId, m_players.records()[i], m_ticked.contains(playerId)));
        // No new pick is needed, as a tick does not affect which players match the search.
        m_list->setRows(m_players.shownRows());
    }
    emit selectionChanged();
}
