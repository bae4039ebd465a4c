/*
 * Holds the non-template half of SearchedRows, so the templates in its header reach RowList and
 * the search functions through private helpers without including the headers of either.
 */
#include "searched_rows.h"

#include "player_search.h"

#include "ui/row_list.h"

QVariantList SearchedRows::shownRows(QVariantList before) const {
    // `before` is taken by value and extended, so rows put in front, such as a heading, come
    // first. The places in m_shown index m_rows and hold only until the next load, after which
    // pick has to run again.
    before.reserve(before.size() + m_shown.size());
    for (const qsizetype i : m_shown) before.append(m_rows[i].row);
    return before;
}

bool SearchedRows::sameRecord(const QJsonObject &a, const QJsonObject &b) { return RowList::sameItem(a, b); }

QStringList SearchedRows::wordsOf(const QString &query) { return searchTokens(query); }

bool SearchedRows::holdsAll(const QString &text, const QStringList &words) { return containsAll(text, words); }
