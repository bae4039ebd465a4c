/*
 * Pairs two lists of visits into table rows and brings a list model to a new set of rows in small
 * steps. kbHistoryRows() works out the display values up front, so setRows() can compare whole
 * rows and data() only hands them out.
 */
#include "kb_history_rows.h"

#include <QVariantMap>

namespace {

KbHistoryHalf halfOf(const QList<ThrowEntry> &entries, qsizetype i, bool editable) {
    if (i >= entries.size()) return {};
    const ThrowEntry &e = entries[i];
    KbHistoryHalf h;
    h.present = true;
    h.scoreText = e.bust ? QStringLiteral("Bust") : QString::number(e.score);
    h.rest = e.rest;
    h.bust = e.bust;
    // 170 stays plain and 171 is green. A bust is never green, even if it is marked as a checkout.
    h.green = !e.bust && (e.checkout || e.score > 170);
    h.last = i == entries.size() - 1;
    h.editable = editable && !e.checkout;
    return h;
}

// A missing half becomes an invalid value rather than a map of defaults, so it can be told from a
// real score of 0.
QVariant halfValue(const KbHistoryHalf &h) {
    if (!h.present) return {};
    return QVariantMap{{QStringLiteral("score"), h.scoreText}, {QStringLiteral("rest"), h.rest},
                       {QStringLiteral("bust"), h.bust},       {QStringLiteral("green"), h.green},
                       {QStringLiteral("last"), h.last},       {QStringLiteral("editable"), h.editable}};
}

} // namespace

QList<KbHistoryRow> kbHistoryRows(const QList<ThrowEntry> &left, const QList<ThrowEntry> &right, bool editable) {
    const qsizetype n = std::max(left.size(), right.size());
    QList<KbHistoryRow> rows;
    rows.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        KbHistoryRow row;
        row.left = halfOf(left, i, editable);
        row.right = halfOf(right, i, editable);
        // A missing entry counts as 0, so 9 darts on one side alone give 9.
        const int l = i < left.size() ? left[i].dartsSoFar : 0;
        const int r = i < right.size() ? right[i].dartsSoFar : 0;
        row.darts = std::max(l, r);
        rows.append(row);
    }
    return rows;
}

QVariant KbHistoryRows::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const KbHistoryRow &row = m_rows[index.row()];
    switch (role) {
    case DartsRole: return row.darts;
    case LeftRole: return halfValue(row.left);
    case RightRole: return halfValue(row.right);
    default: return {};
    }
}

QHash<int, QByteArray> KbHistoryRows::roleNames() const {
    return {{DartsRole, "darts"}, {LeftRole, "leftHalf"}, {RightRole, "rightHalf"}};
}

void KbHistoryRows::setRows(const QList<KbHistoryRow> &rows) {
    const int oldCount = int(m_rows.size());
    const int newCount = int(rows.size());
    const int common = std::min(oldCount, newCount);
    // The tail is cut first, so the loop below touches only rows that exist on both sides.
    if (newCount < oldCount) {
        beginRemoveRows({}, newCount, oldCount - 1);
        m_rows.resize(newCount);
        endRemoveRows();
    }
    for (int i = 0; i < common; ++i) {
        if (m_rows[i] == rows[i]) continue;
        m_rows[i] = rows[i];
        emit dataChanged(index(i), index(i));
    }
    // When one side gains a visit in a new row, its previous entry loses the `last` flag: that row
    // is reported as changed and one row as inserted.
    if (newCount > oldCount) {
        beginInsertRows({}, oldCount, newCount - 1);
        for (int i = oldCount; i < newCount; ++i) m_rows.append(rows[i]);
        endInsertRows();
    }
}
