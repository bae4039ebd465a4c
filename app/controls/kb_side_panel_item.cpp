#include "kb_side_panel_item.h"

#include "ui/layout_rules.h"

QColor KbSidePanelItem::restColor() const { return ::restColor(m_side.mark, m_base, m_side.won); }

void KbSidePanelItem::setSide(const KbSide &side) {
    const bool names = side.names != m_side.names;
    const bool count = side.stats.size() != m_side.stats.size();
    if (!change(m_side, side)) return;
    if (names) emit namesChanged();
    if (count) emit statCountChanged();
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
