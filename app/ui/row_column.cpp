/*
 * Answers one extra role on top of the concatenated lists by mapping a row back to its source
 * model and finding that model among the parts.
 */
#include "row_column.h"

RowColumn::RowColumn(const QList<std::pair<RowList *, QString>> &parts, QObject *parent)
    : QConcatenateTablesProxyModel(parent), m_parts(parts) {
    for (const auto &[list, kind] : parts) addSourceModel(list);
}

QHash<int, QByteArray> RowColumn::roleNames() const {
    // The first part's names serve for all rows, so the parts must share their roles.
    QHash<int, QByteArray> roles = m_parts.isEmpty() ? QHash<int, QByteArray>() : m_parts.first().first->roleNames();
    roles.insert(kindRole, QByteArrayLiteral("rowKind"));
    return roles;
}

QVariant RowColumn::data(const QModelIndex &index, int role) const {
    if (role != kindRole) return QConcatenateTablesProxyModel::data(index, role);
    if (!index.isValid()) return {};
    const QAbstractItemModel *source = mapToSource(index).model();
    for (const auto &[list, kind] : m_parts)
        if (list == source) return kind;
    return {};
}
