/*
 * Lays out child items in centred, wrapping lines during the polish step. Changes to the spacings,
 * the width, the set of children or a child's implicit size or visibility only call polish(), so
 * several changes before a frame cost one layout. updatePolish() then collects the visible
 * children, has place() compute their positions and publishes the total height as the implicit
 * height.
 */
#include "centered_flow.h"

CenteredFlow::CenteredFlow(QQuickItem *parent) : QQuickItem(parent) {}

void CenteredFlow::setSpacing(qreal s) {
    if (m_spacing == s) return;
    m_spacing = s;
    emit spacingChanged();
    polish();
}

void CenteredFlow::setLineSpacing(qreal s) {
    if (m_lineSpacing == s) return;
    m_lineSpacing = s;
    emit spacingChanged();
    polish();
}

// Example with width 100, spacing 10, line spacing 4 and items 40, 40 and 30 wide, all 20 high:
// the first two take 90 and start at x 5 and 55; the third would make 130, so it wraps to x 35, y
// 24. The height is 44, without a gap after the last line.
QList<QPointF> CenteredFlow::place(const QList<QSizeF> &sizes, qreal width, qreal spacing, qreal lineSpacing,
                                   qreal *height) {
    QList<QPointF> points(sizes.size());
    qreal y = 0;
    qsizetype start = 0;
    while (start < sizes.size()) {
        // Fill one line: at least one item, more while they fit.
        qreal lineWidth = sizes[start].width();
        qreal lineHeight = sizes[start].height();
        qsizetype end = start + 1;
        while (end < sizes.size() && lineWidth + spacing + sizes[end].width() <= width) {
            lineWidth += spacing + sizes[end].width();
            lineHeight = std::max(lineHeight, sizes[end].height());
            ++end;
        }
        // An item wider than the whole width starts at 0 and overhangs on the right only.
        qreal x = std::max(0.0, (width - lineWidth) / 2);
        for (qsizetype i = start; i < end; ++i) {
            points[i] = QPointF(x, y + (lineHeight - sizes[i].height()) / 2);
            x += sizes[i].width() + spacing;
        }
        y += lineHeight + lineSpacing;
        start = end;
    }
    if (height) *height = sizes.isEmpty() ? 0 : y - lineSpacing;
    return points;
}

void CenteredFlow::watch(QQuickItem *child) {
    connect(child, &QQuickItem::implicitWidthChanged, this, [this] { polish(); });
    connect(child, &QQuickItem::implicitHeightChanged, this, [this] { polish(); });
    connect(child, &QQuickItem::visibleChanged, this, [this] { polish(); });
}

void CenteredFlow::itemChange(ItemChange change, const ItemChangeData &value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange) {
        watch(value.item);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Undoes watch(), so a child moved to another parent no longer triggers layouts here.
        disconnect(value.item, nullptr, this, nullptr);
        polish();
    }
}

void CenteredFlow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The height plays no part in wrapping, so a height that follows the implicit height set below
    // causes no further layout.
    if (newGeometry.width() != oldGeometry.width()) polish();
}

void CenteredFlow::updatePolish() {
    QList<QQuickItem *> items;
    QList<QSizeF> sizes;
    for (QQuickItem *child : childItems()) {
        // A Repeater is an item too, but only its delegates take a place.
        if (!child->isVisible() || child->inherits("QQuickRepeater")) continue;
        items.append(child);
        sizes.append(QSizeF(child->implicitWidth(), child->implicitHeight()));
    }
    qreal h = 0;
    const QList<QPointF> points = place(sizes, width(), m_spacing, m_lineSpacing, &h);
    for (qsizetype i = 0; i < items.size(); ++i) {
        items[i]->setPosition(points[i]);
        items[i]->setSize(sizes[i]);
    }
    setImplicitHeight(h);
}
