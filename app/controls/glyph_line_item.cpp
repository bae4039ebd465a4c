/*
 * Lays one line of text out into glyphs, turns each glyph with ink into a coloured image and shows
 * the images as textured nodes. relayout() turns text and font into placed glyphs, retint() turns
 * those into pieces in the current colour, and updatePaintNode() turns the pieces into nodes. Each
 * setter enters at the first step its value affects, so a new colour skips the text layout. The
 * images come from a cache that all lines share, while pieces and node keys belong to one item.
 */
#include "glyph_line_item.h"

#include "ui/ui.h"

#include <QCache>
#include <QMultiHash>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QTextLayout>
#include <cmath>

namespace {

// A glyph drawn in one colour, and where its corner lies from the glyph's
// origin, in device pixels.
struct GlyphImage {
    QImage image;
    QPoint offset;
};

// In bytes of pixel data. At four bytes a pixel, 64 images of 128 by 128 fill it.
constexpr qsizetype kGlyphBudget = 4 * 1024 * 1024;

// Shared by every line; only the GUI thread draws and looks up.
QCache<QString, GlyphImage> &glyphImages() {
    static QCache<QString, GlyphImage> cache(kGlyphBudget);
    return cache;
}

// The ratio is part of the key because the image carries it: 100 px at ratio 1 and 50 px at ratio
// 2 both arrive here as 100, but their images have different logical sizes.
QString glyphKey(const QRawFont &font, quint32 glyph, QRgb color, qreal dpr) {
    return font.familyName() + QLatin1Char('|') + font.styleName() + QLatin1Char('|') + QString::number(font.weight()) +
           QLatin1Char('|') + QString::number(font.pixelSize()) + QLatin1Char('|') + QString::number(glyph) +
           QLatin1Char('|') + QString::number(color, 16) + QLatin1Char('|') + QString::number(dpr);
}

GlyphImage draw(const QRawFont &font, quint32 glyph, const QColor &color, qreal dpr) {
    const QRectF ink = font.boundingRect(glyph);
    // A glyph without ink, such as a space, gives a null image, which retint() skips.
    if (ink.isEmpty()) return {};
    // Hinting may move an outline a little past its bounds.
    const QRect box = ink.toAlignedRect().adjusted(-2, -2, 2, 2);
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({glyph});
    // Shifts the glyph so that the box's corner lands on pixel (0, 0): ink from x = 3.4 gives a
    // box from 1, so the origin goes to -1. The returned offset undoes this shift when the glyph
    // is placed.
    run.setPositions({QPointF(-box.x(), -box.y())});
    QPainter painter(&image);
    painter.setPen(color);
    painter.drawGlyphRun(QPointF(0, 0), run);
    // The ratio is set only after painting: a painter on an image with ratio 2 would double the
    // coordinates, which are device pixels already.
    painter.end();
    // Set once here: every line that shows the image shares it as it is.
    image.setDevicePixelRatio(dpr);
    return {image, box.topLeft()};
}

GlyphImage glyphImage(const QRawFont &font, quint32 glyph, const QColor &color, qreal dpr) {
    const QString key = glyphKey(font, glyph, color.rgba(), dpr);
    // Copied out at once, since the cache owns the object and a later insert may delete it. The
    // copy shares the pixels.
    if (const GlyphImage *kept = glyphImages().object(key)) return *kept;
    GlyphImage made = draw(font, glyph, color, dpr);
    const qsizetype bytes = made.image.sizeInBytes();
    // Larger than the whole budget: shown from this copy, never kept.
    if (bytes < kGlyphBudget) glyphImages().insert(key, new GlyphImage(made), std::max<qsizetype>(1, bytes));
    return made;
}

} // namespace

GlyphLineItem::GlyphLineItem(QQuickItem *parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

// A line made by QML gets its text, size, weight and colour one by one:
// it is set once they are all there, not for each of them.
void GlyphLineItem::componentComplete() {
    // The base call must come first: it marks the item complete, and relayout() returns early
    // until then.
    QQuickItem::componentComplete();
    relayout();
}

void GlyphLineItem::setText(const QString &text) {
    if (text == m_text) return;
    m_text = text;
    relayout();
    emit textChanged();
}

void GlyphLineItem::setColor(const QColor &color) {
    if (color == m_color) return;
    m_color = color;
    retint();
    emit colorChanged();
}

void GlyphLineItem::setPixelSize(int size) {
    // Clamped before the comparison, so that -5 on a size of 1 emits nothing.
    size = std::max(1, size);
    if (size == m_pixelSize) return;
    m_pixelSize = size;
    relayout();
    emit fontChanged();
}

void GlyphLineItem::setWeight(int weight) {
    weight = std::clamp(weight, 1, 1000);
    if (weight == m_weight) return;
    m_weight = weight;
    relayout();
    emit fontChanged();
}

void GlyphLineItem::setLineHeight(qreal lineHeight) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(lineHeight > 0) || lineHeight == m_lineHeight) return;
    m_lineHeight = lineHeight;
    relayout();
    emit fontChanged();
}

QFont GlyphLineItem::font() const {
    QFont f = Ui::appFont(m_weight);
    f.setPixelSize(m_pixelSize);
    return f;
}

qsizetype GlyphLineItem::cachedBytes() { return glyphImages().totalCost(); }

qsizetype GlyphLineItem::budgetBytes() { return kGlyphBudget; }

void GlyphLineItem::itemChange(ItemChange change, const ItemChangeData &value) {
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        // Origins and images are in device pixels, so a new ratio needs a new layout. Without a
        // window the ratio is 1.
        const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        if (dpr != m_dpr) {
            m_dpr = dpr;
            relayout();
        }
    }
    QQuickItem::itemChange(change, value);
}

void GlyphLineItem::relayout() {
    if (!isComponentComplete()) return;
    const QFont f = font();
    QTextLayout layout(m_text, f);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1e6);
    layout.endLayout();

    // The factor changes the item's height but not the glyph positions, so at 1.2 the extra fifth
    // lies below the text.
    const qreal height = (line.isValid() ? line.height() : QFontMetricsF(f).height()) * m_lineHeight;
    setImplicitSize(line.isValid() ? line.naturalTextWidth() : 0, height);

    m_placed.clear();
    if (line.isValid()) {
        for (const QGlyphRun &run : line.glyphRuns()) {
            QRawFont raw = run.rawFont();
            // Layout is in logical pixels, drawing in device pixels: an 80 px font at ratio 2 is
            // drawn at 160.
            if (m_dpr != 1.0) raw.setPixelSize(raw.pixelSize() * m_dpr);
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            // Origins are rounded to whole device pixels: x = 10.3 at ratio 2 becomes 21.
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
                m_placed.append({raw, glyphs[i], QPoint(qRound(positions[i].x() * m_dpr), qRound(positions[i].y() * m_dpr))});
        }
    }
    retint();
}

void GlyphLineItem::retint() {
    if (!isComponentComplete()) return;
    m_pieces.clear();
    m_pieces.reserve(m_placed.size());
    for (const Placed &placed : std::as_const(m_placed)) {
        const GlyphImage glyph = glyphImage(placed.font, placed.glyph, m_color, m_dpr);
        if (glyph.image.isNull()) continue; // a blank
        // Back to logical units: origin 21 and offset 1 at ratio 2 give 11.
        m_pieces.append({glyph.image, QPointF(placed.origin + glyph.offset) / m_dpr});
    }
    update();
}

// The scene graph calls this while the GUI thread is blocked, so the pieces can be read without a
// lock.
QSGNode *GlyphLineItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    QQuickWindow *view = window();
    if (!view) {
        delete old;
        m_nodeImages.clear();
        return nullptr;
    }
    QSGNode *root = old ? old : new QSGNode;
    // The nodes of the last frame by the image they show: a glyph that stays
    // keeps its texture, and only a new one is uploaded.
    QMultiHash<qint64, QSGImageNode *> shown;
    // Keys and child nodes run in the same order, which the loop below keeps. The hash holds
    // several nodes per key because "11" shows one image twice.
    qsizetype i = 0;
    for (QSGNode *child = root->firstChild(); child; child = child->nextSibling(), ++i)
        shown.insert(m_nodeImages.value(i), static_cast<QSGImageNode *>(child));
    // This detaches the nodes without deleting them, so the pointers in the hash stay valid.
    root->removeAllChildNodes();
    m_nodeImages.clear();
    const QSGTexture::Filtering filtering = smooth() ? QSGTexture::Linear : QSGTexture::Nearest;
    for (const Piece &piece : std::as_const(m_pieces)) {
        const qint64 key = piece.image.cacheKey();
        // take() removes one node per hit, so no node is used twice and the rest are left for
        // deletion at the end.
        QSGImageNode *node = shown.take(key);
        if (!node) {
            node = view->createImageNode();
            node->setTexture(view->createTextureFromImage(piece.image, QQuickWindow::TextureCanUseAtlas));
            // The texture is then deleted along with its node.
            node->setOwnsTexture(true);
        }
        node->setFiltering(filtering);
        node->setRect(QRectF(piece.at, piece.image.deviceIndependentSize()));
        root->appendChildNode(node);
        m_nodeImages.append(key);
    }
    qDeleteAll(shown);
    return root;
}
