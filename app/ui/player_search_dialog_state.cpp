/*
 * Finds players by name in two stages: makeRows turns the map into sorted entries with normalised
 * names and finished rows, and filter picks the entries that match the query. A new player list or
 * current id runs both stages, a new query only the second. searchPlayer hands the players to the
 * dialog and turns its answer back into an optional id.
 */
#include "player_search_dialog_state.h"

#include "dialogs.h"

#include <QRegularExpression>
#include <algorithm>

PlayerSearchDialogState::PlayerSearchDialogState(QObject *parent) : PlayerList(parent), m_list(new RowList(this)) {
    connect(this, &PlayerList::changed, this, &PlayerSearchDialogState::makeRows);
}

void PlayerSearchDialogState::setQuery(const QString &query) {
    if (query == m_query) return;
    m_query = query;
    emit queryChanged();
    filter(false);
}

void PlayerSearchDialogState::setCurrent(const QVariant &current) {
    // Ids are compared, not the variants, so going from undefined to null makes no new rows.
    const bool same = idOf(current) == idOf(m_current);
    m_current = current;
    if (same) return;
    emit currentChanged();
    makeRows();
}

// Names and query both pass through here, so "Müller" and "MUELLER" meet as "mueller". Lower case
// comes first because only the small umlauts are replaced.
QString PlayerSearchDialogState::norm(const QString &text) {
    QString s = text.toLower();
    s.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    s.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    s.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    s.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return s;
}

void PlayerSearchDialogState::makeRows() {
    const auto current = idOf(m_current);
    m_entries.clear();
    m_entries.reserve(m_players.size());
    for (auto it = m_players.begin(); it != m_players.end(); ++it)
        m_entries.append({{it.key(), it.value()},
                          norm(it.value()),
                          QVariantMap{{QStringLiteral("id"), it.key()},
                                      {QStringLiteral("name"), it.value()},
                                      {QStringLiteral("current"), current == it.key()}}});
    // The map runs by id, so a stable sort leaves players of the same name in id order.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) { return a.hit.name < b.hit.name; });
    // The words are usually unchanged here, and without true the hits of the old entries would
    // stay.
    filter(true);
}

void PlayerSearchDialogState::filter(bool always) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words = norm(m_query).split(blanks, Qt::SkipEmptyParts);
    // The same words again (a blank typed) change no hit.
    if (!always && words == m_words) return;
    m_words = std::move(words);
    m_hits.clear();
    QVariantList rows;
    for (const Entry &e : m_entries) {
        // Each word may stand anywhere in the name: "jan mü" finds "Müller, Jan". Without words
        // the test holds for every entry, so a blank query lists all players.
        if (!std::all_of(m_words.begin(), m_words.end(), [&e](const QString &w) { return e.norm.contains(w); })) continue;
        m_hits.append(e.hit);
        rows.append(e.row);
    }
    m_list->setRows(std::move(rows));
}

QVariant PlayerSearchDialogState::firstHit() const { return m_hits.isEmpty() ? QVariant() : QVariant(m_hits.first().id); }

void PlayerSearchDialogState::chooseFirst() {
    const QVariant id = firstHit();
    // An invalid id would reach choose() as the choice of no player, so Enter without hits does
    // nothing.
    if (id.isValid()) choose(id);
}

void PlayerSearchDialogState::choose(const QVariant &id) {
    const auto chosenId = idOf(id);
    emit chosen({{QStringLiteral("id"), chosenId ? QVariant(*chosenId) : QVariant()}});
}

namespace {

QCoro::Task<std::optional<std::optional<int>>> searchAnswer(QCoro::Task<std::optional<QVariant>> dialog) {
    const auto answer = co_await std::move(dialog);
    // An answer that is no map counts as cancelled; a map without a usable id means no player.
    if (!answer || answer->typeId() != QMetaType::QVariantMap) co_return std::nullopt;
    co_return std::optional<std::optional<int>>(PlayerList::idOf(answer->toMap().value(QStringLiteral("id"))));
}

} // namespace

QCoro::Task<std::optional<std::optional<int>>> searchPlayer(const QObject *context, QMap<int, QString> players,
                                                            std::optional<int> current) {
    return searchAnswer(openDialog(context, QStringLiteral("PlayerSearchDialog.qml"),
                                   {{QStringLiteral("players"), PlayerList::toVariant(players)},
                                    {QStringLiteral("current"), current ? QVariant(*current) : QVariant()}}));
}
