#pragma once
// Several kept lists (RowList) shown one after the other by one list view, so
// that only the rows in sight are made however long each part is. Besides a
// row's `modelData`, the role `rowKind` names the part it comes from.

#include "row_list.h"

#include <QConcatenateTablesProxyModel>
#include <QList>
#include <QString>

class RowColumn : public QConcatenateTablesProxyModel {
    Q_OBJECT
public:
    static constexpr int kindRole = Qt::UserRole + 100;

    // The parts in order, each with its kind.
    RowColumn(const QList<std::pair<RowList *, QString>> &parts, QObject *parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<std::pair<RowList *, QString>> m_parts;
};
