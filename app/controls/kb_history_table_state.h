#pragma once
// The visits table of the keyboard scorer's board: its scale from the space
// it gets, one row height that fills the body exactly, the rows as a lazy
// list model, and when to scroll to the newest visit. Its view is
// KbHistoryTable.qml, whose list keeps the scroll position.

#include "control_item.h"
#include "kb_history_rows.h"
#include "throw_entry.h"

#include <QList>
#include <QPointer>
#include <QSizeF>

class QAbstractItemModel;

class KbHistoryTableState : public ControlItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<ThrowEntry> leftEntries READ leftEntries WRITE setLeftEntries NOTIFY changed)
    Q_PROPERTY(QList<ThrowEntry> rightEntries READ rightEntries WRITE setRightEntries NOTIFY changed)
    Q_PROPERTY(bool editable READ editable WRITE setEditable NOTIFY changed)
    Q_PROPERTY(qreal tableScale READ tableScale NOTIFY changed)
    Q_PROPERTY(qreal headerScale READ headerScale NOTIFY changed)
    Q_PROPERTY(qreal headerHeight READ headerHeight NOTIFY changed)
    Q_PROPERTY(qreal rowHeight READ rowHeight NOTIFY changed)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *rows READ rowsModel CONSTANT)
public:
    explicit KbHistoryTableState(QQuickItem *parent = nullptr);

    // min(width / 364, (height − 36.4) / 240), held between 1 and 3, and
    // below 1 (down to 0.25) when the width is less than 364.
    static qreal scaleFor(QSizeF size);
    // Every row has one height: the body split into k = max(1, ⌊H / 40t⌋) rows.
    static qreal rowHeightFor(qreal bodyHeight, qreal scale);

    const QList<ThrowEntry> &leftEntries() const { return m_left; }
    const QList<ThrowEntry> &rightEntries() const { return m_right; }
    bool editable() const { return m_editable; }
    void setLeftEntries(const QList<ThrowEntry> &entries);
    void setRightEntries(const QList<ThrowEntry> &entries);
    void setEditable(bool editable);

    qreal tableScale() const { return scaleFor(size()); }
    qreal headerScale() const { return std::min(tableScale(), 1.4); }
    qreal headerHeight() const { return 26 * headerScale(); }
    qreal rowHeight() const { return rowHeightFor(height() - headerHeight(), tableScale()); }
    int rowCount() const { return int(m_rows->rowCount()); }
    KbHistoryRows *rowsModel() const { return m_rows; }

    // A click on a side's entry (side 0 = left): asks the screen to correct it.
    Q_INVOKABLE void tapEntry(int side, int index);

    // The step after a frame in which the lists changed (and after the first
    // frame): when the number of entries differs from the last step, the
    // view scrolls to the end, animated when rows were added, else at once.
    void afterFrame();

Q_SIGNALS:
    void edit(int side, int index);
    // After the frame: the view brings the last row into sight.
    void scrollToEnd(bool animated);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void rebuild();
    void bookAfterFrame();

    QList<ThrowEntry> m_left, m_right;
    bool m_editable = false;
    KbHistoryRows *m_rows;
    bool m_shown = false;       // the first step after a frame has run
    qsizetype m_seenTotal = 0;  // entries of both sides at the last step
    int m_seenRows = 0;
    bool m_booked = false;
};
