#include "kb_side_panel_item.h"

#include "ui/layout_rules.h"

QColor KbSidePanelItem::restColor() const { return ::restColor(m_side.mark, m_base, m_side.won); }
