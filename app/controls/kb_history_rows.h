#pragma once
// The rows of the keyboard scorer's visits table as a list model, so that the
// table builds only the rows in sight and a new visit inserts one row instead
// of rebuilding the list.

#include "throw_entry.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

struct KbHistoryHalf {
    bool present = false;
    QString scoreText; // "Bust" for a bust
    int rest = 0;
    bool bust = false;
    bool green = false; // a checkout, or a score above 170
    bool last = false;  // the side's latest entry: bolder and tinted
    bool editable = false;
    friend bool operator==(const KbHistoryHalf &, const KbHistoryHalf &) = default;
};

struct KbHistoryRow {
    int darts = 0; // the larger darts-so-far of the row's entries
    KbHistoryHalf left, right;
    friend bool operator==(const KbHistoryRow &, const KbHistoryRow &) = default;
};

// Row i pairs the i-th entry of each side; a shorter side leaves its half empty.
QList<KbHistoryRow> kbHistoryRows(const QList<ThrowEntry> &left, const QList<ThrowEntry> &right, bool editable);

class KbHistoryRows : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { DartsRole = Qt::UserRole + 1, LeftRole, RightRole };
    explicit KbHistoryRows(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<KbHistoryRow> &rows() const { return m_rows; }
    // Inserts, removes and changes only what differs.
    void setRows(const QList<KbHistoryRow> &rows);

private:
    QList<KbHistoryRow> m_rows;
};
