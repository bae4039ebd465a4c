/*
 * Paints the chosen glyph in the item's colour, with fixed offsets from its centre, so a larger
 * item gets more margin and not a larger glyph.
 */
#include "window_glyph.h"

#include <QPainter>

WindowGlyph::WindowGlyph(QQuickItem *parent) : PaintedIcon(parent) {}

void WindowGlyph::paint(QPainter *p) {
    const qreal cx = width() / 2, cy = height() / 2;
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(color(), 1.2));
    p->setBrush(Qt::NoBrush);
    switch (m_glyph) {
    case Minimize:
        p->drawLine(QPointF(cx - 5.5, cy), QPointF(cx + 5.5, cy));
        break;
    case Window: {
        p->drawRect(QRectF(QPointF(cx - 5.5, cy - 3.5), QPointF(cx + 3.5, cy + 5.5)));
        // Only the top and right edges of a second 9 × 9 square, shifted 2 right and 2 up behind
        // the first.
        const QPointF back[] = {{cx - 3.5, cy - 5.5}, {cx + 5.5, cy - 5.5}, {cx + 5.5, cy + 3.5}};
        p->drawPolyline(back, 3);
        break;
    }
    case Close:
        p->drawLine(QPointF(cx - 5.5, cy - 5.5), QPointF(cx + 5.5, cy + 5.5));
        p->drawLine(QPointF(cx - 5.5, cy + 5.5), QPointF(cx + 5.5, cy - 5.5));
        break;
    }
}
