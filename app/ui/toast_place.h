#pragma once
// Where the floating message goes: at the bottom of the page as usual, but
// never over a control a person may want while it shows (the button that was
// just refused, a pad key, a field), nor over the page's top bar. It moves up
// above such controls, or beside them, and only when every place covers one
// does it take the place that covers the least.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QQuickItem;

// The top-left corner of a message of `size` inside `area`, `margin` away
// from its sides and bottom: from the bottom up, the first place that covers
// none of the `controls` (nor comes nearer than a small gap), centred when
// it can be, else at the left or right edge.
QPointF toastPlace(const QRectF &area, const QSizeF &size, const QList<QRectF> &controls, qreal margin);

// The part of `root` a message may take: all of it below the current page's
// top bar, whose back arrow and title stay in sight.
QRectF toastRoom(QQuickItem *root);

// The controls shown below `root` in its own coordinates: visible, enabled
// items that take clicks or typing, and boxes that show what the keyboard
// types (a `showsTyping` property that is true), cut to what their clipping
// parents show.
// Containers that take clicks only to keep them from what lies below (pages,
// panes, lists, scroll bars) do not count; neither does `skip` (the message).
QList<QRectF> shownControls(QQuickItem *root, const QQuickItem *skip);
