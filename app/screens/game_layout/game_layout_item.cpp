/*
 * Picks the arrangement from the space and names it for the view.
 */
#include "game_layout_item.h"

#include "controls/keyboard_scorer.h"

GameArrangement GameLayoutItem::arrangementFor(QSizeF space, bool hasKbArea, bool keyboardLayout) {
    if (hasKbArea && useKeyboardArrangement(space, keyboardLayout)) return GameArrangement::keyboard;
    const qreal w = space.width();
    const qreal h = space.height();
    // 500 × 400 is stacked for its width, 800 × 900 for its upright shape; 800 × 600 goes side by
    // side, as does everything from 900 wide.
    if (w < 900 && (w <= h || w < 560)) return GameArrangement::stacked;
    return GameArrangement::sideBySide;
}

QString GameLayoutItem::arrangementName() const {
    switch (arrangement()) {
    case GameArrangement::keyboard: return QStringLiteral("keyboard");
    case GameArrangement::stacked: return QStringLiteral("stacked");
    case GameArrangement::sideBySide: break;
    }
    return QStringLiteral("sideBySide");
}
