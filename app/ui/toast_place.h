#pragma once
// Where the floating message goes: one place for every message, at the
// bottom of the page, centred. It makes room only for the page's fixed
// controls, which stay where they are while the content scrolls (a score
// pad, the box of typed points, a main button at the bottom): beside them at
// the bottom, else just above them, and only when every such place covers
// one does it take the place that covers the least. It never moves up into
// the content, where questions, headings and the rows just changed stand,
// nor over the page's top bar.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QQuickItem;

// The top-left corner of a message of `size` inside `area`, `margin` away
// from its sides and bottom: at the bottom, or just above one of the
// `controls`, the lowest place that covers none of them (nor comes nearer
// than a small gap), centred when it can be, else at the left or right edge.
QPointF toastPlace(const QRectF &area, const QSizeF &size, const QList<QRectF> &controls, qreal margin);

// The part of `root` a message may take: all of it below the current page's
// top bar, whose back arrow and title stay in sight.
QRectF toastRoom(QQuickItem *root);

// The fixed controls shown below `root` in its own coordinates: visible,
// enabled items that take clicks or typing, and boxes that show what the
// keyboard types (a `showsTyping` property that is true), cut to what their
// clipping parents show. What lies in a list or any other scrolling content
// does not count. Containers that take clicks only to keep them from what
// lies below (pages, panes, scroll bars) do not count; neither does `skip`
// (the message).
QList<QRectF> shownControls(QQuickItem *root, const QQuickItem *skip);

// The popups open over `root`'s window (dialogs, menus, the list of a
// drop-down; not tool tips), each as it stands once open (the scale of its
// opening left out), in `root`'s coordinates; `modal` when one of them holds
// the page under it. `items` are every popup item of the window, open or
// not, whose changes move a message.
struct ShownPopups {
    QList<QRectF> frames;
    QList<QQuickItem *> items;
    QQuickItem *overlay = nullptr;
    bool modal = false;
};
ShownPopups shownPopups(QQuickItem *root);
