/*
 * Holds the visits table's entries and sizes, and decides after a frame whether the view scrolls
 * to the end. A changed list or flag goes through rebuild(), which updates the model, emits
 * `changed` and books one step for after the next frame. Waiting for the frame gives the view time
 * to take in the new rows before it is told to scroll.
 */
#include "kb_history_table_state.h"

#include <QQuickWindow>
#include <cmath>

KbHistoryTableState::KbHistoryTableState(QQuickItem *parent) : ControlItem(parent), m_rows(new KbHistoryRows(this)) {}

qreal KbHistoryTableState::scaleFor(QSizeF size) {
    const qreal byWidth = size.width() / 364.0;
    // At 728 by 200 the height gives about 0.68, which is raised to 1. At a width of 182 the last
    // line lowers the result to 0.5.
    const qreal grown = std::clamp(std::min(byWidth, (size.height() - 36.4) / 240.0), 1.0, 3.0);
    // Narrower than its base width the table shrinks, since a cut score reads as
    // another figure; a low table keeps its size and scrolls.
    return std::max(0.25, std::min(grown, byWidth));
}

qreal KbHistoryTableState::rowHeightFor(qreal bodyHeight, qreal scale) {
    const qreal minimum = 40 * scale;
    // A body of 130 at scale 1 holds 3 rows of about 43.3. One of 30 still gets a single row, 30
    // high.
    const int k = std::max(1, int(std::floor(bodyHeight / minimum)));
    return bodyHeight > 0 ? bodyHeight / k : minimum;
}

// The rows are rebuilt before `changed` goes out: the view reads the row count then.
void KbHistoryTableState::setLeftEntries(const QList<ThrowEntry> &entries) {
    if (m_left == entries) return;
    m_left = entries;
    rebuild();
}

void KbHistoryTableState::setRightEntries(const QList<ThrowEntry> &entries) {
    if (m_right == entries) return;
    m_right = entries;
    rebuild();
}

void KbHistoryTableState::setEditable(bool editable) {
    if (m_editable == editable) return;
    m_editable = editable;
    rebuild();
}

void KbHistoryTableState::rebuild() {
    m_rows->setRows(kbHistoryRows(m_left, m_right, m_editable));
    emit changed();
    bookAfterFrame();
}

void KbHistoryTableState::tapEntry(int side, int index) {
    const QList<ThrowEntry> &entries = side == 0 ? m_left : m_right;
    if (!m_editable || index < 0 || index >= entries.size() || entries[index].checkout) return;
    emit edit(side, index);
}

void KbHistoryTableState::componentComplete() {
    ControlItem::componentComplete();
    bookAfterFrame();
}

void KbHistoryTableState::itemChange(ItemChange change, const ItemChangeData &value) {
    ControlItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window) bookAfterFrame();
}

void KbHistoryTableState::bookAfterFrame() {
    // Changes before the next frame share one booking. Calls that come too early are made up for
    // by componentComplete() and itemChange().
    if (m_booked || !isComponentComplete() || !window()) return;
    m_booked = true;
    const QPointer<KbHistoryTableState> self(this);
    connect(
        window(), &QQuickWindow::frameSwapped, this,
        [self] {
            if (self) self->afterFrame();
        },
        Qt::SingleShotConnection);
    // Asks for a frame, since without one the booking could stay open and block later ones.
    window()->update();
}

void KbHistoryTableState::afterFrame() {
    m_booked = false;
    const qsizetype total = m_left.size() + m_right.size();
    const int rows = rowCount();
    if (!m_shown) {
        m_shown = true;
        emit scrollToEnd(false);
    } else if (total != m_seenTotal) {
        emit scrollToEnd(rows > m_seenRows);
    }
    m_seenTotal = total;
    m_seenRows = rows;
}
