#include "row_list.h"

#include "shown_text.h"

#include <QCborMap>

#include <algorithm>

namespace {
constexpr int rowRole = Qt::UserRole + 1;
}

RowList::RowList(QObject *parent) : QAbstractListModel(parent) {}

QVariantMap RowList::at(int row) const { return row >= 0 && row < count() ? m_rows[row].toMap() : QVariantMap(); }

QVariant RowList::get(int row) const { return row >= 0 && row < count() ? m_rows[row] : QVariant(); }

int RowList::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant RowList::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= count() || role != rowRole) return {};
    return m_rows[index.row()];
}

QHash<int, QByteArray> RowList::roleNames() const { return {{rowRole, QByteArrayLiteral("modelData")}}; }

bool RowList::sameItem(const QJsonObject &a, const QJsonObject &b) {
    // The CBOR view shares the object's data and compares member by member
    // in order, where comparing the objects looks each key up by name.
    return QCborMap::fromJsonObject(a).compare(QCborMap::fromJsonObject(b)) == 0;
}

bool RowList::replace(QVariantList rows) {
    for (QVariant &row : rows) row = shownTexts(std::move(row));
    const qsizetype before = m_rows.size(), after = rows.size();
    // The unchanged start and end; what lies between is changed in place as
    // far as both lists reach, and added or removed beyond.
    qsizetype head = 0;
    const qsizetype shorter = std::min(before, after);
    while (head < shorter && m_rows[head] == rows[head]) ++head;
    if (head == before && head == after) return false;
    qsizetype tail = 0;
    while (tail < shorter - head && m_rows[before - 1 - tail] == rows[after - 1 - tail]) ++tail;
    const qsizetype oldMiddle = before - head - tail, newMiddle = after - head - tail;
    const qsizetype overlap = std::min(oldMiddle, newMiddle);

    // In place: each run of rows that differ is one change.
    for (qsizetype i = head; i < head + overlap;) {
        if (m_rows[i] == rows[i]) {
            ++i;
            continue;
        }
        const qsizetype first = i;
        while (i < head + overlap && m_rows[i] != rows[i]) {
            m_rows[i] = rows[i];
            ++i;
        }
        emit dataChanged(index(int(first)), index(int(i - 1)), {rowRole});
    }
    const int edge = int(head + overlap);
    if (newMiddle > oldMiddle) {
        beginInsertRows({}, edge, int(edge + newMiddle - oldMiddle - 1));
        m_rows.insert(edge, newMiddle - oldMiddle, QVariant());
        std::move(rows.begin() + edge, rows.begin() + edge + (newMiddle - oldMiddle), m_rows.begin() + edge);
        endInsertRows();
    } else if (oldMiddle > newMiddle) {
        beginRemoveRows({}, edge, int(edge + oldMiddle - newMiddle - 1));
        m_rows.remove(edge, oldMiddle - newMiddle);
        endRemoveRows();
    }
    if (before != after) emit countChanged();
    emit rowsReplaced();
    return true;
}
