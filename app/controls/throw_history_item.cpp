/*
 * Lays a side's newest visits out as tiles. A change of size, entries or editability leads to
 * refresh(), which passes gridFor()'s grid to cellsFor() and publishes the resulting cells if they
 * differ from the last ones. A tap travels back from cell number to entry index and leaves as the
 * edit signal.
 */
#include "throw_history_item.h"

#include <QVariantMap>
#include <cmath>

ThrowHistoryItem::ThrowHistoryItem(QQuickItem *parent) : ControlItem(parent), m_cellList(new RowList(this)) {
    connect(this, &QQuickItem::widthChanged, this, &ThrowHistoryItem::refresh);
    connect(this, &QQuickItem::heightChanged, this, &ThrowHistoryItem::refresh);
}

ThrowHistoryGrid ThrowHistoryItem::gridFor(QSizeF size) {
    const qreal w = size.width();
    const qreal h = size.height();
    ThrowHistoryGrid g;
    if (h < 48) return g;
    g.visible = true;
    // A column needs 66 px plus a 6 px gap, so n columns fit from 72n - 6 px on: 400 px gives
    // floor(406 / 72) = 5.
    g.columns = std::clamp(int(std::floor((w + 6) / 72)), 1, 5);
    g.rows = h >= 170 ? std::clamp(int(std::floor((h + 6) / 92)), 1, 4) : 1;
    g.tileHeight = (h - 6 * (g.rows - 1)) / g.rows;
    // The lower bound of 14 also keeps the next line valid, since std::clamp needs its low limit
    // not above its high one. At 400 px and 5 columns: (75.2 - 12) / 2.1, about 30.
    const qreal byWidth = std::clamp(((w - 6 * (g.columns - 1)) / g.columns - 12) / 2.1, 14.0, 48.0);
    g.scoreSize = std::clamp(std::clamp(0.5 * g.tileHeight, 16.0, 48.0), 14.0, byWidth);
    g.dartsSize = std::clamp(0.42 * g.scoreSize, 11.0, 18.0);
    return g;
}

QList<ThrowHistoryCell> ThrowHistoryItem::cellsFor(const QList<ThrowEntry> &entries, const ThrowHistoryGrid &grid,
                                                    bool editable) {
    QList<ThrowHistoryCell> cells;
    // A hidden grid still says 1 by 1, so without this check it would yield one cell.
    if (!grid.visible) return cells;
    const qsizetype capacity = qsizetype(grid.rows) * grid.columns;
    // Drops the oldest entries when they don't all fit: with 8 entries and 5 cells, first is 3 and
    // the cells show entries 3 to 7. With 2 entries it is 0 and the last three cells stay
    // placeholders.
    const qsizetype first = std::max<qsizetype>(0, entries.size() - capacity);
    for (qsizetype c = 0; c < capacity; ++c) {
        ThrowHistoryCell cell;
        const qsizetype i = first + c;
        if (i < entries.size()) {
            const ThrowEntry &e = entries[i];
            cell.placeholder = false;
            cell.entryIndex = int(i);
            cell.scoreText = e.bust ? QStringLiteral("Bust") : QString::number(e.score);
            cell.dartsText = QString::number(e.dartsSoFar) + QStringLiteral(" Darts");
            cell.bust = e.bust;
            cell.checkout = e.checkout;
            // A bust keeps its entered score, so it has to be ruled out before the score is
            // compared.
            cell.green = !e.bust && (e.checkout || e.score > 170);
            cell.latest = i == entries.size() - 1;
            cell.editable = editable && !e.checkout;
        }
        cells.append(cell);
    }
    return cells;
}

void ThrowHistoryItem::setEntries(const QList<ThrowEntry> &entries) {
    if (change(m_entries, entries)) refresh();
}

void ThrowHistoryItem::setEditable(bool editable) {
    if (change(m_editable, editable)) refresh();
}

void ThrowHistoryItem::refresh() {
    const QList<ThrowHistoryCell> cells = cellsFor(m_entries, gridFor(size()), m_editable);
    if (cells == m_cells) return;
    // Must come before cellValues(), which reads m_cells.
    m_cells = cells;
    m_cellList->setRows(cellValues());
    emit cellsChanged();
}

QVariantList ThrowHistoryItem::cellValues() const {
    QVariantList list;
    for (const ThrowHistoryCell &c : m_cells)
        list.append(QVariantMap{{QStringLiteral("placeholder"), c.placeholder},
                                {QStringLiteral("entryIndex"), c.entryIndex},
                                {QStringLiteral("scoreText"), c.scoreText},
                                {QStringLiteral("dartsText"), c.dartsText},
                                {QStringLiteral("bust"), c.bust},
                                {QStringLiteral("green"), c.green},
                                {QStringLiteral("checkout"), c.checkout},
                                {QStringLiteral("latest"), c.latest},
                                {QStringLiteral("editable"), c.editable}});
    return list;
}

void ThrowHistoryItem::tapCell(int cell) {
    // Placeholders are not editable, so their entryIndex of -1 is not emitted.
    if (cell < 0 || cell >= m_cells.size() || !m_cells[cell].editable) return;
    emit edit(m_cells[cell].entryIndex);
}
