/*
 * Smooths the drawn edges and repaints only when the colour differs.
 */
#include "painted_icon.h"

PaintedIcon::PaintedIcon(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void PaintedIcon::setColor(const QColor &color) { change(m_color, color); }
