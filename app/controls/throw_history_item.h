#pragma once
// The latest visits of a side as a grid of tiles inside the score panel: how
// many columns and rows fit, the tile and text sizes, which entries are
// shown, and which tiles can be tapped to correct their visit. Its view is
// ThrowHistory.qml.

#include "control_item.h"
#include "throw_entry.h"
#include "ui/row_list.h"

#include <QList>
#include <QSizeF>
#include <QVariantList>

struct ThrowHistoryGrid {
    bool visible = false; // nothing at all below 48 px of height
    int columns = 1;
    int rows = 1;
    qreal tileHeight = 0;
    qreal scoreSize = 0;
    qreal dartsSize = 0;
};

// One cell of the grid: an entry, or the empty placeholder after the last one.
struct ThrowHistoryCell {
    bool placeholder = true;
    int entryIndex = -1; // within the entries, not within the cells
    QString scoreText;   // "Bust" for a bust
    QString dartsText;   // "<darts so far> Darts"
    bool bust = false;
    bool green = false;   // a checkout or a score above 170
    bool checkout = false;
    bool latest = false;  // the last entry shown stands out
    bool editable = false;
    friend bool operator==(const ThrowHistoryCell &, const ThrowHistoryCell &) = default;
};

class ThrowHistoryItem : public ControlItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<ThrowEntry> entries READ entries WRITE setEntries NOTIFY changed)
    Q_PROPERTY(bool editable READ editable WRITE setEditable NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(int columns READ columns NOTIFY changed)
    Q_PROPERTY(int rows READ rows NOTIFY changed)
    Q_PROPERTY(qreal tileHeight READ tileHeight NOTIFY changed)
    Q_PROPERTY(qreal scoreSize READ scoreSize NOTIFY changed)
    Q_PROPERTY(qreal dartsSize READ dartsSize NOTIFY changed)
    // The tiles, kept: a new visit changes the tiles' texts, not the tiles.
    Q_PROPERTY(RowList *cells READ cellList CONSTANT)
public:
    explicit ThrowHistoryItem(QQuickItem *parent = nullptr);

    static ThrowHistoryGrid gridFor(QSizeF size);
    static QList<ThrowHistoryCell> cellsFor(const QList<ThrowEntry> &entries, const ThrowHistoryGrid &grid,
                                            bool editable);

    const QList<ThrowEntry> &entries() const { return m_entries; }
    bool editable() const { return m_editable; }
    void setEntries(const QList<ThrowEntry> &entries);
    void setEditable(bool editable);

    bool shown() const { return gridFor(size()).visible; }
    int columns() const { return gridFor(size()).columns; }
    int rows() const { return gridFor(size()).rows; }
    qreal tileHeight() const { return gridFor(size()).tileHeight; }
    qreal scoreSize() const { return gridFor(size()).scoreSize; }
    qreal dartsSize() const { return gridFor(size()).dartsSize; }
    const QList<ThrowHistoryCell> &cells() const { return m_cells; }
    QVariantList cellValues() const;
    RowList *cellList() const { return m_cellList; }

    // A tap on the tile at this cell: asks for the correction of its visit.
    Q_INVOKABLE void tapCell(int cell);

Q_SIGNALS:
    void cellsChanged();
    void edit(int index);

private:
    void refresh();

    QList<ThrowEntry> m_entries;
    bool m_editable = false;
    QList<ThrowHistoryCell> m_cells;
    RowList *m_cellList;
};
