#include "player_search_dialog_state.h"

#include "dialogs.h"

#include <QRegularExpression>
#include <algorithm>

void PlayerSearchDialogState::setQuery(const QString &query) {
    if (query == m_query) return;
    m_query = query;
    emit changed();
}

QString PlayerSearchDialogState::norm(const QString &text) {
    QString s = text.toLower();
    s.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    s.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    s.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    s.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return s;
}

QList<PlayerHit> PlayerSearchDialogState::hits() const {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = norm(m_query).split(blanks, Qt::SkipEmptyParts);
    QList<PlayerHit> all;
    for (auto it = m_players.begin(); it != m_players.end(); ++it) all.append({it.key(), it.value()});
    std::stable_sort(all.begin(), all.end(), [](const PlayerHit &a, const PlayerHit &b) { return a.name < b.name; });
    if (words.isEmpty()) return all;
    QList<PlayerHit> out;
    for (const PlayerHit &h : all) {
        const QString name = norm(h.name);
        if (std::all_of(words.begin(), words.end(), [&name](const QString &w) { return name.contains(w); }))
            out.append(h);
    }
    return out;
}

QVariantList PlayerSearchDialogState::hitList() const {
    const auto current = idOf(m_current);
    QVariantList out;
    for (const PlayerHit &h : hits())
        out.append(QVariantMap{{QStringLiteral("id"), h.id},
                               {QStringLiteral("name"), h.name},
                               {QStringLiteral("current"), current == h.id}});
    return out;
}

QVariant PlayerSearchDialogState::firstHit() const {
    const auto h = hits();
    return h.isEmpty() ? QVariant() : QVariant(h.first().id);
}

void PlayerSearchDialogState::chooseFirst() {
    const QVariant id = firstHit();
    if (id.isValid()) choose(id);
}

void PlayerSearchDialogState::choose(const QVariant &id) {
    const auto chosenId = idOf(id);
    emit chosen({{QStringLiteral("id"), chosenId ? QVariant(*chosenId) : QVariant()}});
}

namespace {

QCoro::Task<std::optional<std::optional<int>>> searchAnswer(QCoro::Task<std::optional<QVariant>> dialog) {
    const auto answer = co_await std::move(dialog);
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
