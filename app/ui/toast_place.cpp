#include "toast_place.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kGap = 8; // between the message and a control it makes room for

qreal area(const QRectF &r) { return r.isEmpty() ? 0 : r.width() * r.height(); }

// How much of the controls the message lies on, and how much of them it
// comes closer to than the gap.
struct Cover {
    qreal on = 0;
    qreal near = 0;
};
Cover covered(const QRectF &place, const QList<QRectF> &controls) {
    const QRectF near = place.adjusted(-kGap, -kGap, kGap, kGap);
    Cover sum;
    for (const QRectF &c : controls) {
        sum.on += area(place.intersected(c));
        sum.near += area(near.intersected(c));
    }
    return sum;
}

bool same(qreal a, qreal b) { return qFuzzyCompare(a + 1, b + 1); }

// Buttons, fields, drop-downs, items that take taps themselves (pad keys,
// rows of a table), and boxes that show what the keyboard types.
bool isControl(const QQuickItem *item) {
    if (item->property("showsTyping").toBool()) return true;
    for (const char *kind : {"QQuickAbstractButton", "QQuickTextInput", "QQuickTextEdit", "QQuickComboBox",
                             "QQuickSpinBox", "QQuickSlider", "QQuickRangeSlider"})
        if (item->inherits(kind)) return true;
    if (item->inherits("QQuickMouseArea")) return item->acceptedMouseButtons() != Qt::NoButton;
    const QObjectList &children = item->children();
    return std::any_of(children.begin(), children.end(), [](const QObject *o) { return o->inherits("QQuickTapHandler"); });
}

void collect(QQuickItem *item, QQuickItem *root, const QRectF &shown, const QQuickItem *skip, QList<QRectF> &out) {
    if (item == skip || !item->isVisible() || item->opacity() < 0.01) return;
    const QRectF rect = item->mapRectToItem(root, QRectF(0, 0, item->width(), item->height()));
    if (isControl(item)) {
        const QRectF part = rect.intersected(shown);
        if (!part.isEmpty()) out.append(part);
        return;
    }
    // What scrolls is the page's content (rows, questions, headings): the
    // message lies over it rather than moving into the middle of it.
    if (item->inherits("QQuickFlickable")) return;
    const QRectF inside = item->clip() ? shown.intersected(rect) : shown;
    if (inside.isEmpty()) return;
    // Of the pages only the current one: a page sliding out (or resting under
    // the current one) has nothing a person may want any more.
    if (item->inherits("QQuickStackView")) {
        if (auto *page = item->property("currentItem").value<QQuickItem *>()) collect(page, root, inside, skip, out);
        return;
    }
    for (QQuickItem *child : item->childItems()) collect(child, root, inside, skip, out);
}

} // namespace

QPointF toastPlace(const QRectF &area, const QSizeF &size, const QList<QRectF> &controls, qreal margin) {
    // Up to the top of the area, below the page's top bar, when fixed
    // controls fill the page from below.
    const QRectF room = area.adjusted(margin, kGap, -margin, -margin);
    const qreal w = std::min(size.width(), room.width());
    const qreal h = size.height();
    const QPointF usual(room.center().x() - w / 2, room.bottom() - h);
    if (room.height() < h) return usual;
    // Rows: the bottom, and just above each control; never up into the page
    // for a gap between its rows.
    QList<qreal> tops{usual.y()};
    for (const QRectF &c : controls) tops << c.top() - kGap - h;
    const QList<qreal> lefts{usual.x(), room.left(), room.right() - w};

    // Off the controls first, then as low as it can be: coming near one
    // only decides between places of one row.
    QPointF best = usual;
    Cover bestCover = covered(QRectF(usual, QSizeF(w, h)), controls);
    const auto better = [&](const QPointF &p, const Cover &cover) {
        if (!same(cover.on, bestCover.on)) return cover.on < bestCover.on;
        if (!same(p.y(), best.y())) return p.y() > best.y(); // nearer the bottom
        if (!same(cover.near, bestCover.near)) return cover.near < bestCover.near;
        return std::abs(p.x() - usual.x()) < std::abs(best.x() - usual.x());
    };
    for (const qreal top : tops) {
        if (top < room.top() - 0.5 || top + h > room.bottom() + 0.5) continue;
        for (const qreal left : lefts) {
            const QPointF p(left, top);
            const Cover cover = covered(QRectF(p, QSizeF(w, h)), controls);
            if (better(p, cover)) {
                best = p;
                bestCover = cover;
            }
        }
    }
    return best;
}

QRectF toastRoom(QQuickItem *root) {
    if (!root) return {};
    QRectF room(0, 0, root->width(), root->height());
    // The navigator, found breadth-first: it lies a few levels below the window's body.
    QList<QQuickItem *> level{root};
    QQuickItem *stack = nullptr;
    while (!stack && !level.isEmpty()) {
        QList<QQuickItem *> next;
        for (QQuickItem *item : level) {
            if (!item->isVisible()) continue;
            if (item->inherits("QQuickStackView")) {
                stack = item;
                break;
            }
            next += item->childItems();
        }
        level = next;
    }
    QQuickItem *page = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    // A page that a loader holds (the start screen) is the loader's item.
    while (page && !page->inherits("QQuickPage")) page = page->property("item").value<QQuickItem *>();
    auto *bar = page ? page->property("header").value<QQuickItem *>() : nullptr;
    if (bar && bar->isVisible() && bar->height() > 0) {
        const qreal below = bar->mapRectToItem(root, QRectF(0, 0, bar->width(), bar->height())).bottom();
        room.setTop(std::clamp(below, room.top(), room.bottom()));
    }
    return room;
}

ShownPopups shownPopups(QQuickItem *root) {
    ShownPopups out;
    QQuickWindow *window = root ? root->window() : nullptr;
    if (!window) return out;
    for (QQuickItem *child : window->contentItem()->childItems())
        if (child->inherits("QQuickOverlay")) out.overlay = child;
    if (!out.overlay) return out;
    for (QQuickItem *item : out.overlay->childItems()) {
        // A popup's item belongs to its popup; a dimmer (and the message) to nobody.
        const QObject *popup = item->parent();
        if (!popup || !popup->inherits("QQuickPopup") || popup->inherits("QQuickToolTip")) continue;
        out.items.append(item);
        if (!item->isVisible()) continue;
        out.frames.append(out.overlay->mapRectToItem(root, QRectF(item->position(), item->size())));
        out.modal = out.modal || popup->property("modal").toBool();
    }
    return out;
}

QList<QRectF> shownControls(QQuickItem *root, const QQuickItem *skip) {
    QList<QRectF> out;
    if (!root) return out;
    const QRectF all(0, 0, root->width(), root->height());
    for (QQuickItem *child : root->childItems()) collect(child, root, all, skip, out);
    return out;
}
