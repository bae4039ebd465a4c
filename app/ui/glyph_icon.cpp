/*
 * Draws small line icons by name. Each path function builds one shape in a 24 x 24 coordinate grid
 * with y pointing down, and glyphs() keeps the finished paths in one table that paint(), knows()
 * and names() share. paint() looks up m_name, fits the grid centred into the item and strokes the
 * path with the item's colour. A new icon needs a path function and a table entry, and its lines
 * must leave one unit to the grid's edge for half the pen's width.
 */
#include "glyph_icon.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Appends to the caller's path, so both cloud icons share one outline. The last curve ends at (18,
// 18), and closing the subpath draws the flat bottom back to (7, 18).
void addCloud(QPainterPath &path) {
    path.moveTo(7, 18);
    path.cubicTo(3.5, 18, 2, 15.5, 2, 13.5);
    path.cubicTo(2, 11, 4, 9.2, 6.3, 9.1);
    path.cubicTo(7.2, 6.2, 9.5, 4.5, 12.3, 4.5);
    path.cubicTo(15.8, 4.5, 18.3, 7, 18.7, 10.2);
    path.cubicTo(20.7, 10.5, 22, 12.2, 22, 14.2);
    path.cubicTo(22, 16.3, 20.4, 18, 18, 18);
    path.closeSubpath();
}

QPainterPath trophyPath() {
    QPainterPath path;
    path.moveTo(7, 4);
    path.lineTo(17, 4);
    path.lineTo(17, 9);
    path.cubicTo(17, 13, 14.5, 15, 12, 15);
    path.cubicTo(9.5, 15, 7, 13, 7, 9);
    path.closeSubpath();
    // The handles, stem and base are open subpaths. The right handle mirrors the left one about x
    // = 12: 7 becomes 17, 3 becomes 21 and 7.5 becomes 16.5.
    path.moveTo(7, 6);
    path.cubicTo(3, 6, 3, 11, 7.5, 11.5);
    path.moveTo(17, 6);
    path.cubicTo(21, 6, 21, 11, 16.5, 11.5);
    path.moveTo(12, 15);
    path.lineTo(12, 19);
    path.moveTo(8, 20);
    path.lineTo(16, 20);
    return path;
}

QPainterPath undoPath() {
    QPainterPath path;
    path.moveTo(9, 5);
    path.lineTo(4, 10);
    path.lineTo(9, 15);
    // Back to the arrow's tip, so the shaft starts there and not at the lower end of the head.
    path.moveTo(4, 10);
    path.lineTo(14, 10);
    path.cubicTo(18, 10, 20, 12.5, 20, 15);
    path.cubicTo(20, 17.5, 18, 20, 14, 20);
    path.lineTo(10, 20);
    return path;
}

QPainterPath swapPath() {
    QPainterPath path;
    path.moveTo(4, 8);
    path.lineTo(19, 8);
    path.moveTo(15, 4);
    path.lineTo(19, 8);
    path.lineTo(15, 12);
    // The lower arrow is the upper one mirrored about x = 12 and moved down by 8.
    path.moveTo(20, 16);
    path.lineTo(5, 16);
    path.moveTo(9, 12);
    path.lineTo(5, 16);
    path.lineTo(9, 20);
    return path;
}

QPainterPath sendPath() {
    QPainterPath path;
    path.moveTo(3, 4);
    path.lineTo(21, 12);
    path.lineTo(3, 20);
    path.lineTo(5.5, 12);
    path.closeSubpath();
    path.moveTo(5.5, 12);
    path.lineTo(12, 12);
    return path;
}

QPainterPath cloudOffPath() {
    QPainterPath path;
    addCloud(path);
    path.moveTo(3, 3);
    path.lineTo(21, 21);
    return path;
}

QPainterPath cloudUploadPath() {
    QPainterPath path;
    addCloud(path);
    path.moveTo(12, 16);
    path.lineTo(12, 9.5);
    path.moveTo(9.2, 12.2);
    path.lineTo(12, 9.4);
    path.lineTo(14.8, 12.2);
    return path;
}

QPainterPath searchPath() {
    QPainterPath path;
    path.addEllipse(QPointF(10, 10), 6, 6);
    // The circle's edge crosses the diagonal at about 14.2 (10 + 6 x 0.707), so the handle,
    // widened by the round cap, joins it without entering the lens.
    path.moveTo(14.5, 14.5);
    path.lineTo(20, 20);
    return path;
}

QPainterPath checkPath() {
    QPainterPath path;
    path.moveTo(5, 12.5);
    path.lineTo(10, 17.5);
    path.lineTo(19.5, 7);
    return path;
}

QPainterPath crossPath() {
    QPainterPath path;
    path.moveTo(6, 6);
    path.lineTo(18, 18);
    path.moveTo(18, 6);
    path.lineTo(6, 18);
    return path;
}

QPainterPath backspacePath() {
    QPainterPath path;
    path.moveTo(9, 5);
    path.lineTo(21, 5);
    path.lineTo(21, 19);
    path.lineTo(9, 19);
    path.lineTo(2.5, 12);
    path.closeSubpath();
    path.moveTo(12, 9);
    path.lineTo(18, 15);
    path.moveTo(18, 9);
    path.lineTo(12, 15);
    return path;
}

QPainterPath robotPath() {
    QPainterPath path;
    path.addRoundedRect(QRectF(4, 8, 16, 12), 3, 3);
    path.moveTo(12, 8);
    path.lineTo(12, 4);
    path.addEllipse(QPointF(12, 3.5), 1, 1);
    // The eyes come out as near solid dots without a brush: a pen 2 wide on a radius of 1.2 covers
    // everything from 0.2 to 2.2.
    path.addEllipse(QPointF(9, 13), 1.2, 1.2);
    path.addEllipse(QPointF(15, 13), 1.2, 1.2);
    path.moveTo(9.5, 17);
    path.lineTo(14.5, 17);
    path.moveTo(4, 13);
    path.lineTo(2, 13);
    path.moveTo(20, 13);
    path.lineTo(22, 13);
    return path;
}

QPainterPath playPath() {
    QPainterPath path;
    path.moveTo(7, 4.5);
    path.lineTo(19.5, 12);
    path.lineTo(7, 19.5);
    path.closeSubpath();
    return path;
}

QPainterPath splitPath() {
    QPainterPath path;
    path.moveTo(12, 3);
    path.lineTo(12, 21);
    path.moveTo(8, 8);
    path.lineTo(4, 12);
    path.lineTo(8, 16);
    path.moveTo(16, 8);
    path.lineTo(20, 12);
    path.lineTo(16, 16);
    return path;
}

QPainterPath personPath(bool add) {
    QPainterPath path;
    // Moves the figure left to make room for the plus. The head then ends at 13.5, or 14.5 with
    // the pen, while the plus starts at 17, or 16 with its cap. Unshifted, the head would reach
    // 16.5 and touch it.
    const qreal dx = add ? -2 : 0;
    path.addEllipse(QPointF(12 + dx, 8), 3.5, 3.5);
    path.moveTo(5 + dx, 20);
    path.cubicTo(5 + dx, 15.5, 8 + dx, 13.5, 12 + dx, 13.5);
    path.cubicTo(16 + dx, 13.5, 19 + dx, 15.5, 19 + dx, 20);
    if (add) {
        path.moveTo(20, 5);
        path.lineTo(20, 11);
        path.moveTo(17, 8);
        path.lineTo(23, 8);
    }
    return path;
}

QPainterPath listPath() {
    QPainterPath path;
    for (const qreal y : {6.0, 12.0, 18.0}) {
        path.moveTo(9, y);
        path.lineTo(20, y);
        // A radius of 0.6 is less than half the pen's width, so the stroke alone fills the bullet
        // to a dot of radius 1.6.
        path.addEllipse(QPointF(5, y), 0.6, 0.6);
    }
    return path;
}

QPainterPath deletePath() {
    QPainterPath path;
    path.moveTo(4, 6.5);
    path.lineTo(20, 6.5);
    path.moveTo(9.5, 6.5);
    path.lineTo(10, 3.5);
    path.lineTo(14, 3.5);
    path.lineTo(14.5, 6.5);
    // The can's body is left open at the top, where the lid's line at y = 6.5 already closes it.
    path.moveTo(6, 6.5);
    path.lineTo(7, 20.5);
    path.lineTo(17, 20.5);
    path.lineTo(18, 6.5);
    path.moveTo(10, 10);
    path.lineTo(10, 17);
    path.moveTo(14, 10);
    path.lineTo(14, 17);
    return path;
}

QPainterPath replayPath() {
    QPainterPath path;
    // Three quarters of a circle of radius 7.5 around (12, 12), from the right over the bottom and
    // the left to the top, where a short line leads to the arrowhead.
    path.moveTo(19.5, 12);
    path.cubicTo(19.5, 16.2, 16.2, 19.5, 12, 19.5);
    path.cubicTo(7.8, 19.5, 4.5, 16.2, 4.5, 12);
    path.cubicTo(4.5, 7.8, 7.8, 4.5, 12, 4.5);
    path.lineTo(16, 4.5);
    path.moveTo(13.5, 1.5);
    path.lineTo(16.5, 4.5);
    path.lineTo(13.5, 7.5);
    path.moveTo(10, 9);
    path.lineTo(15, 12);
    path.lineTo(10, 15);
    path.closeSubpath();
    return path;
}

struct Glyph {
    QPainterPath path; // on the 24 x 24 grid
    // Filling closes open subpaths implicitly, so a filled check mark would turn into a triangle.
    // Only closed shapes should set this.
    bool filled = false;
};

// Made once, on the first paint: a paint only looks its name up.
const QHash<QString, Glyph> &glyphs() {
    // A local static is initialised once, even when two threads get here together, and every
    // caller receives the same table, so iterators from separate calls can be compared.
    static const QHash<QString, Glyph> table = {
        {QStringLiteral("trophy"), {trophyPath()}},
        {QStringLiteral("undo"), {undoPath()}},
        {QStringLiteral("swap"), {swapPath()}},
        {QStringLiteral("send"), {sendPath()}},
        {QStringLiteral("cloudOff"), {cloudOffPath()}},
        {QStringLiteral("cloudUpload"), {cloudUploadPath()}},
        {QStringLiteral("search"), {searchPath()}},
        {QStringLiteral("check"), {checkPath()}},
        {QStringLiteral("cross"), {crossPath()}},
        {QStringLiteral("backspace"), {backspacePath()}},
        {QStringLiteral("robot"), {robotPath()}},
        {QStringLiteral("play"), {playPath(), true}},
        {QStringLiteral("split"), {splitPath()}},
        {QStringLiteral("person"), {personPath(false)}},
        {QStringLiteral("person-add"), {personPath(true)}},
        {QStringLiteral("list"), {listPath()}},
        {QStringLiteral("delete"), {deletePath()}},
        {QStringLiteral("replay"), {replayPath()}},
    };
    return table;
}

} // namespace

// At this default size one grid unit is one item unit and the pen is 2 wide.
GlyphIcon::GlyphIcon(QQuickItem *parent) : PaintedIcon(parent) { setImplicitSize(24, 24); }

bool GlyphIcon::knows(const QString &name) { return glyphs().contains(name); }

QStringList GlyphIcon::names() {
    QStringList out = glyphs().keys();
    // A QHash returns its keys in no fixed order.
    out.sort();
    return out;
}

void GlyphIcon::paint(QPainter *p) {
    const auto found = glyphs().constFind(m_name);
    if (found == glyphs().cend()) return;
    // Drawn on a 24 x 24 grid, scaled to the item.
    const qreal s = std::min(width(), height()) / 24.0;
    p->setRenderHint(QPainter::Antialiasing);
    // The shift comes before the scaling because it is in item units. An item of 48 x 30 gives s =
    // 1.25, a drawing 30 wide and a shift of (9, 0). The pen scales too, to a width of 2.5.
    p->translate((width() - 24 * s) / 2, (height() - 24 * s) / 2);
    p->scale(s, s);
    p->setPen(QPen(color(), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Filled ones (the starter mark) must read at a glance.
    p->setBrush(found->filled ? QBrush(color()) : QBrush(Qt::NoBrush));
    p->drawPath(found->path);
}
