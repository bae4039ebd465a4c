/*
 * Finds font sizes by measuring at 100 pixels and scaling in proportion. fontSizeFor looks at the
 * digit count and not at the text, which keeps the size steady; drawSizeFor then corrects its
 * result for the actual text.
 */
#include "fixed_score_item.h"

#include "ui/ui.h"

#include <QFontMetricsF>
#include <cmath>

FixedScoreItem::FixedScoreItem(QQuickItem *parent) : ControlItem(parent) {}

QFont FixedScoreItem::font() const { return Ui::appFont(m_weight); }

qreal FixedScoreItem::fontSizeFor(const QFont &font, int digits, qreal boxWidth, qreal boxHeight) {
    QFont f = font;
    f.setPixelSize(100);
    const QFontMetricsF m(f);
    const qreal w100 = m.horizontalAdvance(QString(std::max(1, digits), QLatin1Char('8')));
    const qreal h100 = m.height();
    const bool boundW = std::isfinite(boxWidth);
    const bool boundH = std::isfinite(boxHeight);
    qreal factor = 1;
    // The tighter side decides: if the digits measure 150 by 120, a box of 300 by 180 gives min(2,
    // 1.5), so 150 pixels.
    if (boundW && boundH) factor = std::min(boxWidth / w100, boxHeight / h100);
    else if (boundW) factor = boxWidth / w100;
    else if (boundH) factor = boxHeight / h100;
    return std::clamp(100 * factor, 1.0, 2000.0);
}

qreal FixedScoreItem::drawSizeFor(const QFont &font, const QString &text, qreal fontSize, qreal boxWidth) {
    if (text.isEmpty() || !std::isfinite(boxWidth)) return fontSize;
    QFont f = font;
    f.setPixelSize(100);
    const qreal advance = QFontMetricsF(f).horizontalAdvance(text) * fontSize / 100;
    // The second test keeps a zero advance out of the division below.
    if (advance <= boxWidth || advance <= 0) return fontSize;
    return std::max(1.0, fontSize * boxWidth / advance);
}
