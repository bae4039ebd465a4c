#include "kb_side_panel_item.h"

#include "ui/layout_rules.h"

QColor KbSidePanelItem::restColor() const { return ::restColor(m_side.mark, m_base, m_side.won); }

void KbSidePanelItem::setSide(const KbSide &side) {
    if (side == m_side) return;
    const bool names = side.names != m_side.names;
    const qsizetype before = m_side.stats.size();
    m_side = side;
    // Every tile reads its label by index: fewer tiles go before the labels
    // shrink, more come only after the labels grew, so that no tile ever
    // looks past the end of the list.
    if (side.stats.size() < before) emit statCountChanged();
    emit changed();
    if (names) emit namesChanged();
    if (side.stats.size() > before) emit statCountChanged();
}

QStringList KbSidePanelItem::statLabels() const {
    QStringList out;
    for (const auto &[label, value] : m_side.stats) out.append(label);
    return out;
}

QStringList KbSidePanelItem::statValues() const {
    QStringList out;
    for (const auto &[label, value] : m_side.stats) out.append(value);
    return out;
}
