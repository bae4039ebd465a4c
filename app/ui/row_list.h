#pragma once
// The rows a list of a screen shows, made once per load and kept: a list
// model whose one role, `modelData`, is a row's map, so that a delegate reads
// `modelData.team` as it would from a plain array.
//
// A state makes the rows when its data arrives and hands them over with
// `setRows`; the view is told only what differs from the rows it shows:
// rows that changed in place, and the rows added or gone between the
// unchanged start and end. A reload that brings the same rows costs one
// comparison per row and no delegate, however often the view reads the
// list. Reading the rows never builds them: a list that QML reads element by
// element from a QVariantList property is built again for every element.
// Every text of a row is cut for showing (see shownTexts).

#include <QAbstractListModel>
#include <QJsonObject>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class RowList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a screen's state")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit RowList(QObject *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QVariantList &rows() const { return m_rows; }
    // The row at `row` as a map, empty outside the list.
    QVariantMap at(int row) const;
    // The rows in place of the ones shown. Returns whether any row differed.
    bool setRows(QVariantList rows) {
        m_sources.clear();
        return replace(std::move(rows));
    }
    void clear() { setRows({}); }
    // The rows `make(item, index)` makes of the items (a server's records,
    // say). A row whose item is the same as the one it was made from at its
    // place is kept unmade: a reload of a long list mostly brings back what
    // it showed, and comparing an item costs less than making its row.
    template <typename Make> bool setRowsFrom(QList<QJsonObject> items, Make make) {
        QVariantList rows;
        rows.reserve(items.size());
        for (qsizetype i = 0; i < items.size(); ++i)
            rows.append(i < m_sources.size() && sameItem(m_sources[i], items[i]) ? m_rows[i] : QVariant(make(items[i], i)));
        m_sources = std::move(items);
        return replace(std::move(rows));
    }
    // Equal members in the same order (a server writes a record the same way each time).
    static bool sameItem(const QJsonObject &a, const QJsonObject &b);

    // A row outside a delegate (null outside the list).
    Q_INVOKABLE QVariant get(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();
    // After every setRows that changed a row: for bindings over the whole list.
    void rowsReplaced();

private:
    bool replace(QVariantList rows);

    QVariantList m_rows;
    // What each row was made from, when it was made by setRowsFrom.
    QList<QJsonObject> m_sources;
};
