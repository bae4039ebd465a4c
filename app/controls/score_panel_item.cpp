/*
 * Works out a score panel's layout from its inner size, header row and number of names, and gives
 * the rest area's content a name for the view. The layout is computed anew on each request, so it
 * cannot lag behind the properties.
 */
#include "score_panel_item.h"

#include <cmath>

ScorePanelItem::ScorePanelItem(QQuickItem *parent) : ControlItem(parent) {}

ScorePanelLayout ScorePanelItem::layoutFor(QSizeF inner, bool hasHeader, int nameCount) {
    const qreal w = inner.width();
    const qreal h = inner.height();
    ScorePanelLayout l;
    l.nameSize = std::clamp(w / 17, 18.0, 30.0);
    l.nameLine = std::ceil(1.25 * l.nameSize);
    l.narrow = w < 310;
    // For 300 × 300 with one name and no header: 300 − 25 − 20 − 18 − 42 = 195.
    l.spare = h - (hasHeader ? 24 : 0) - nameCount * (l.nameLine + 2) - (l.narrow ? 20 : 0) - 18 - (l.narrow ? 42 : 46);
    l.tight = l.spare < 56;
    // Tightness goes first, so even a wide panel loses its history when crowded. A spare height
    // from 56 to below 120 on a smaller panel matches no branch and keeps the defaults, the rest
    // alone.
    if (l.tight) {
        l.restArea = l.narrow ? ScorePanelRestArea::restWithPips : ScorePanelRestArea::restAlone;
    } else if (h >= 300 || w >= 380) {
        l.restArea = ScorePanelRestArea::restWithHistory;
        l.historyHeight = std::clamp(0.24 * h, 64.0, 110.0);
        l.historyGap = 8;
    } else if (l.spare >= 120) {
        l.restArea = ScorePanelRestArea::restWithHistory;
        l.historyHeight = 52;
        l.historyGap = 6;
    }
    return l;
}

QString ScorePanelItem::restAreaName() const {
    switch (layout().restArea) {
    case ScorePanelRestArea::restWithPips: return QStringLiteral("pips");
    case ScorePanelRestArea::restWithHistory: return QStringLiteral("history");
    case ScorePanelRestArea::restAlone: break;
    }
    return QStringLiteral("rest");
}
