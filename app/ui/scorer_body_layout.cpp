/*
 * Picks a scorer's arrangement from its size, seats and settings. The keyboard forms return early
 * with just margin and gap set; everything else becomes touch, where the pad's width has to be
 * known before the grid can be decided.
 */
#include "scorer_body_layout.h"

#include "layout_rules.h"

QVariantMap ScorerBodyLayout::toMap() const {
    return {{QStringLiteral("arrangement"), arrangement}, {QStringLiteral("landscape"), landscape},
            {QStringLiteral("compact"), compact},         {QStringLiteral("grid"), grid},
            {QStringLiteral("columns"), columns},         {QStringLiteral("padWidth"), padWidth},
            {QStringLiteral("padHeight"), padHeight},     {QStringLiteral("margin"), margin},
            {QStringLiteral("gap"), gap}};
}

bool keyboardScorerFits(QSizeF space) { return space.width() >= 760 && space.height() >= 420; }

ScorerBodyLayout scorerBodyLayout(QSizeF body, int seats, bool keyboardLayout, bool dartInput) {
    const qreal w = body.width();
    const qreal h = body.height();
    ScorerBodyLayout l;
    // Below 700 px of width only a low body counts as landscape: 650 x 470 does, 650 x 500 does
    // not.
    l.landscape = w > h && (w >= 700 || h < 480);
    l.compact = h < 480;
    if (keyboardLayout && !dartInput && keyboardScorerFits(body)) {
        l.arrangement = seats == 2 ? QStringLiteral("keyboard") : QStringLiteral("keyboardPanels");
        l.margin = 16;
        l.gap = 10;
        return l;
    }
    l.arrangement = QStringLiteral("touch");
    l.padWidth = scorerPadWidth(body);
    // In landscape one row is kept while each panel gets 240 px: a width of 1000 with a pad of 300
    // leaves 664, or 166 for each of 4 seats, so a grid.
    l.grid = seats >= 3 && (!l.landscape || (w - l.padWidth - 36) / seats < 240);
    if (seats <= 4)
        l.columns = 2;
    else if (l.landscape)
        l.columns = seats <= 6 ? 3 : 4;
    else
        l.columns = seats <= 6 ? 2 : 3;
    if (!l.grid) l.columns = seats;
    if (l.landscape) {
        l.margin = l.compact ? 8 : 12;
        l.gap = l.margin;
    } else {
        l.margin = 10;
        l.gap = 8;
        // Below 230 px there is no room kept for the panels: the pad takes half.
        l.padHeight = h < 230 ? h / 2 : portraitPadHeight(body);
    }
    return l;
}
