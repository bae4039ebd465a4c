#pragma once
// The rows of a searched list, made from a server's records once per load and
// kept, each with the lower-cased text a search looks through. A reload
// remakes only the rows whose record changed at its place; a search picks
// among the made rows and makes none.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class SearchedRows {
public:
    struct Row {
        QVariant row;
        QString text;
    };

    // The rows `make(record, index)` makes (a Row), keeping every row whose
    // record is the one it was made from at its place.
    template <typename Make> void load(QList<QJsonObject> records, Make make) {
        QList<Row> rows;
        rows.reserve(records.size());
        for (qsizetype i = 0; i < records.size(); ++i)
            rows.append(i < m_records.size() && sameRecord(m_records[i], records[i]) ? m_rows[i] : Row(make(records[i], i)));
        m_records = std::move(records);
        m_rows = std::move(rows);
    }
    // Rows made under other rules (another user, flag or selection) are made anew at the next load.
    void forget() {
        m_records.clear();
        m_rows.clear();
        m_shown.clear();
    }
    const QList<QJsonObject> &records() const { return m_records; }
    const QList<Row> &rows() const { return m_rows; }
    qsizetype size() const { return m_rows.size(); }
    // One row in place of the one made (a ticked box).
    void setRow(qsizetype index, QVariant row) { m_rows[index].row = std::move(row); }

    // Picks the rows whose text holds every word of the query, among those
    // `keep(index)` lets through. False, picking nothing anew, when the words
    // are those of the last pick (a blank typed) and `always` is not set.
    template <typename Keep> bool pick(const QString &query, bool always, Keep keep) {
        QStringList words = wordsOf(query);
        if (!always && words == m_words) return false;
        m_words = std::move(words);
        m_shown.clear();
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            if (keep(i) && holdsAll(m_rows[i].text, m_words)) m_shown.append(i);
        return true;
    }
    bool pick(const QString &query, bool always) {
        return pick(query, always, [](qsizetype) { return true; });
    }
    // The picked rows' places among the made ones.
    const QList<qsizetype> &shown() const { return m_shown; }
    // The picked rows, after `before`.
    QVariantList shownRows(QVariantList before = {}) const;
    // The last pick had no search words.
    bool noWords() const { return m_words.isEmpty(); }

private:
    static bool sameRecord(const QJsonObject &a, const QJsonObject &b);
    static QStringList wordsOf(const QString &query);
    static bool holdsAll(const QString &text, const QStringList &words);

    QList<QJsonObject> m_records;
    QList<Row> m_rows;
    QStringList m_words;
    QList<qsizetype> m_shown;
};
