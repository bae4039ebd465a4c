#include "kb_side_panel_item.h"

#include "ui/layout_rules.h"

QColor KbSidePanelItem::restColor() const { return ::restColor(m_side.mark, m_base, m_side.won); }

void KbSidePanelItem::setBaseColor(const QColor &v) {
    const QColor before = restColor();
    if (change(m_base, v) && restColor() != before) emit restColorChanged();
}

void KbSidePanelItem::setSide(const KbSide &side) {
    if (side == m_side) return;
    const KbSide before = m_side;
    const QColor colorBefore = restColor();
    m_side = side;
    QStringList labels, values;
    for (const auto &[label, value] : side.stats) {
        labels.append(label);
        values.append(value);
    }
    const bool labelsChanged = labels != m_statLabels;
    const bool valuesChanged = values != m_statValues;
    m_statLabels = labels;
    m_statValues = values;
    // Every tile reads its label by index: fewer tiles go before the labels
    // shrink, more come only after the labels grew, so that no tile ever
    // looks past the end of the list.
    const qsizetype count = side.stats.size(), countBefore = before.stats.size();
    if (count < countBefore) emit statCountChanged();
    if (labelsChanged) emit statLabelsChanged();
    if (valuesChanged) emit statValuesChanged();
    if (side.header != before.header) emit headerChanged();
    if (side.restText != before.restText) emit restTextChanged();
    if (side.active != before.active) emit activeChanged();
    if (side.won != before.won) emit wonChanged();
    if (side.startsLeg != before.startsLeg) emit startsLegChanged();
    if (restColor() != colorBefore) emit restColorChanged();
    emit sideChanged();
    if (side.names != before.names) emit namesChanged();
    if (count > countBefore) emit statCountChanged();
}
