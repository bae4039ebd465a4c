#include "rounded_panel.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QSGVertexColorMaterial>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr qreal kHalfPi = M_PI / 2;

struct Shape {
    qreal width, height;
    qreal radius;   // clamped to the half of the shorter side
    qreal maxInset; // the half of the shorter side
    int segments;   // per corner
};

Shape shapeOf(qreal width, qreal height, qreal radius) {
    const qreal half = std::max<qreal>(0, std::min(width, height) / 2);
    const qreal r = std::clamp<qreal>(std::isfinite(radius) ? radius : 0, 0, half);
    // A segment for every three pixels of a quarter circle's radius: its
    // chords stay within a third of a pixel of the arc, so no corner shows
    // its facets, and the fans stay a handful of triangles.
    const int segments = r > 0 ? std::clamp(int(std::ceil(r / 3)), 2, 10) : 1;
    return {width, height, r, half, segments};
}

// The corners' centres `centre` pixels inside the panel's edge, clockwise from the top left.
std::array<QPointF, 4> cornerCentres(const Shape &s, qreal centre) {
    return {QPointF(centre, centre), QPointF(s.width - centre, centre), QPointF(s.width - centre, s.height - centre),
            QPointF(centre, s.height - centre)};
}

// The outline `inset` pixels inside the panel's edge (outside where negative),
// clockwise from the top left corner's left end: (segments + 1) points a corner.
void contour(const Shape &s, qreal inset, std::vector<QPointF> &out) {
    out.clear();
    inset = std::min(inset, s.maxInset);
    const qreal r = std::max<qreal>(s.radius - inset, 0);
    const std::array<QPointF, 4> centres = cornerCentres(s, std::min(std::max(s.radius, inset), s.maxInset));
    const qreal starts[4] = {2 * kHalfPi, 3 * kHalfPi, 0, kHalfPi};
    for (int corner = 0; corner < 4; ++corner)
        for (int k = 0; k <= s.segments; ++k) {
            const qreal angle = starts[corner] + kHalfPi * k / s.segments;
            out.push_back(centres[corner] + QPointF(r * std::cos(angle), r * std::sin(angle)));
        }
}

quint32 premultiplied(const QColor &color, qreal coverage = 1) {
    const QColor c = color.toRgb();
    const qreal a = std::clamp<qreal>(c.alphaF() * coverage, 0, 1);
    const auto channel = [a](qreal v) { return quint32(std::lround(std::clamp<qreal>(v, 0, 1) * a * 255)); };
    return channel(c.redF()) | channel(c.greenF()) << 8 | channel(c.blueF()) << 16 | quint32(std::lround(a * 255)) << 24;
}

QColor mixed(const QColor &a, const QColor &b, qreal t) {
    const QColor x = a.toRgb(), y = b.toRgb();
    return QColor::fromRgbF(x.redF() * t + y.redF() * (1 - t), x.greenF() * t + y.greenF() * (1 - t),
                            x.blueF() * t + y.blueF() * (1 - t), x.alphaF() * t + y.alphaF() * (1 - t));
}

struct Stop {
    qreal inset;
    quint32 rgba;
};

// What a panel's border and fill come to: the band along the edge in one
// colour (a border thinner than a pixel is a pixel of the border mixed into
// the fill), and across the rim, from outside in, each stop an outline and
// its colour. The visible edge lies on the panel's edge, half a pixel of
// ramp on either side; the last stop meets the fill in the fill's own
// colour, so that the seam between the two does not show.
struct Rim {
    qreal band = 0; // the border's width along the straight edges
    quint32 bandRgba = 0;
    std::vector<Stop> stops;
    qreal inner() const { return stops.back().inset; }
};

Rim rimOf(qreal borderWidth, const QColor &color, const QColor &border) {
    const qreal b = std::isfinite(borderWidth) ? std::max<qreal>(borderWidth, 0) : 0;
    if (b <= 0) return {0, 0, {{-0.5, premultiplied(color, 0)}, {0.5, premultiplied(color)}}};
    if (b < 1) {
        const QColor edge = mixed(border, color, b);
        return {1, premultiplied(edge), {{-0.5, premultiplied(edge, 0)}, {0.5, premultiplied(edge)}, {1.5, premultiplied(color)}}};
    }
    Rim rim{b, premultiplied(border), {{-0.5, premultiplied(border, 0)}, {0.5, premultiplied(border)}}};
    if (b > 1) rim.stops.push_back({b - 0.5, premultiplied(border)});
    rim.stops.push_back({b + 0.5, premultiplied(color)});
    return rim;
}

// A radius as wide as the rim at least: the ramp then goes round the
// corners only, and the straight edges are plain quads.
bool cornersOnly(const Shape &s, const Rim &rim) { return s.radius >= rim.inner() && rim.inner() < s.maxInset; }

void addQuad(RoundedPanel::Mesh &m, qreal x0, qreal y0, qreal x1, qreal y1, quint32 rgba) {
    if (!(x1 > x0) || !(y1 > y0)) return;
    const auto base = quint16(m.vertices.size());
    m.vertices.push_back({float(x0), float(y0), rgba});
    m.vertices.push_back({float(x1), float(y0), rgba});
    m.vertices.push_back({float(x1), float(y1), rgba});
    m.vertices.push_back({float(x0), float(y1), rgba});
    for (const int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(quint16(base + i));
}

// The border `b` wide along the four straight edges, between the corners of radius `r`.
void addEdgeBands(RoundedPanel::Mesh &m, qreal width, qreal height, qreal r, qreal b, quint32 rgba) {
    addQuad(m, r, 0, width - r, b, rgba);
    addQuad(m, r, height - b, width - r, height, rgba);
    addQuad(m, 0, r, b, height - r, rgba);
    addQuad(m, width - b, r, width, height - r, rgba);
}

// A fan from each corner's centre out to its arc `inset` inside the edge.
void addCornerFans(RoundedPanel::Mesh &m, const Shape &s, qreal inset, quint32 rgba) {
    if (s.radius - inset <= 0) return;
    std::vector<QPointF> outline;
    contour(s, inset, outline);
    const std::array<QPointF, 4> centres = cornerCentres(s, std::max(s.radius, inset));
    const int perCorner = s.segments + 1;
    for (int corner = 0; corner < 4; ++corner) {
        const auto hub = quint16(m.vertices.size());
        m.vertices.push_back({float(centres[corner].x()), float(centres[corner].y()), rgba});
        for (int k = 0; k < perCorner; ++k) {
            const QPointF &p = outline[size_t(corner * perCorner + k)];
            m.vertices.push_back({float(p.x()), float(p.y()), rgba});
        }
        for (int k = 0; k < s.segments; ++k)
            for (const int i : {0, k + 1, k + 2}) m.indices.push_back(quint16(hub + i));
    }
}

// The software renderer draws no geometry of its own making. There the
// panel is drawn as that renderer draws a Rectangle: the inside between the
// corner rows a plain rectangle (opaque, so that nothing under it is
// painted), and the rest painted straight into the frame by this node: the
// bands above and below the inside and the borders as plain fills, the
// corners from a small image painted when the panel changes. No image of
// the panel's size is painted and blended whole.
class SoftwarePanelNode : public QSGRenderNode {
public:
    explicit SoftwarePanelNode(QQuickWindow *window) : m_window(window) {}
    void set(QSizeF size, const QColor &color, const QColor &border, qreal borderWidth, qreal radius) {
        const qreal half = std::max<qreal>(0, std::min(size.width(), size.height()) / 2);
        const qreal b = std::clamp<qreal>(std::isfinite(borderWidth) ? borderWidth : 0, 0, half);
        const qreal r = std::clamp<qreal>(std::isfinite(radius) ? radius : 0, 0, half);
        if (size != m_size || color != m_color || border != m_border || b != m_b || r != m_r) m_corners = QImage();
        m_size = size;
        m_color = color;
        m_border = b > 0 ? border : QColor(Qt::transparent);
        m_b = b;
        m_r = r;
        markDirty(QSGNode::DirtyMaterial);
    }
    void render(const RenderState *state) override {
        auto *p = static_cast<QPainter *>(m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
        if (!p) return;
        const QRegion *clip = state->clipRegion();
        if (clip && !clip->isEmpty()) p->setClipRegion(*clip, Qt::ReplaceClip); // before the transform
        p->setTransform(matrix()->toTransform());
        p->setOpacity(inheritedOpacity());
        const qreal dpr = p->device()->devicePixelRatio();
        const qreal c = corner(dpr);
        const qreal w = m_size.width(), h = m_size.height(), b = m_b;
        const auto fill = [&](const QRectF &area, const QColor &colour) {
            if (area.width() > 0 && area.height() > 0 && colour.alpha() > 0) p->fillRect(area, colour);
        };
        // The fill first, under the border, as in the corners; the inside is the rectangle's.
        fill(QRectF(c, 0, w - 2 * c, c), m_color);
        fill(QRectF(c, h - c, w - 2 * c, c), m_color);
        fill(QRectF(0, c, b, h - 2 * c), m_color);
        fill(QRectF(w - b, c, b, h - 2 * c), m_color);
        fill(QRectF(c, 0, w - 2 * c, b), m_border);
        fill(QRectF(c, h - b, w - 2 * c, b), m_border);
        fill(QRectF(0, c, b, h - 2 * c), m_border);
        fill(QRectF(w - b, c, b, h - 2 * c), m_border);
        if (c <= 0) return;
        if (m_corners.isNull() || m_corners.devicePixelRatio() != dpr) m_corners = paintedCorners(c, dpr);
        const qreal t = m_corners.width() / 2.0;
        for (int i = 0; i < 4; ++i) {
            const bool right = i % 2, bottom = i / 2;
            p->drawImage(QRectF(right ? w - c : 0, bottom ? h - c : 0, c, c), m_corners, QRectF(right ? t : 0, bottom ? t : 0, t, t));
        }
    }
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return QRectF(QPointF(0, 0), m_size); }

    // The inside this node leaves to a plain rectangle: between the borders,
    // and between the rows of the corners.
    QRectF inside(qreal dpr) const {
        const qreal c = corner(dpr);
        return QRectF(m_b, c, m_size.width() - 2 * m_b, m_size.height() - 2 * c);
    }

private:
    // Corner tiles of whole device pixels, so that they meet the fills without a seam.
    qreal corner(qreal dpr) const {
        if (m_r <= 0) return m_b;
        return std::min(std::min(m_size.width(), m_size.height()) / 2, std::ceil(std::max(m_r, m_b) * dpr) / dpr);
    }

    // A rounded panel of twice the tile's side, whose quarters are the corners.
    // Panels of one look share one image: the rows of a list or a table made
    // anew (a visit booked, a list reloaded) find theirs painted already.
    QImage paintedCorners(qreal side, qreal dpr) const {
        const CornerKey key{side, dpr, m_r, m_b, m_color.rgba64(), m_border.rgba64()};
        thread_local std::vector<std::pair<CornerKey, QImage>> cache;
        thread_local size_t next = 0;
        for (const auto &[k, image] : cache)
            if (k == key) return image;
        const int pixels = std::max(1, int(std::lround(2 * side * dpr)));
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        const QRectF box(0, 0, 2 * side, 2 * side);
        QPainterPath outer, inner;
        outer.addRoundedRect(box, m_r, m_r);
        inner.addRoundedRect(box.adjusted(m_b, m_b, -m_b, -m_b), std::max<qreal>(m_r - m_b, 0), std::max<qreal>(m_r - m_b, 0));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The fill reaches under the border: two antialiased edges on one curve
        // would let the background show through between them.
        painter.fillPath(outer, m_color);
        if (m_b > 0) painter.fillPath(outer.subtracted(inner), m_border);
        painter.end();
        // A few dozen looks are in use at a time; the oldest makes room.
        constexpr size_t kLooks = 64;
        if (cache.size() < kLooks) {
            cache.emplace_back(key, image);
        } else {
            cache[next] = {key, image};
            next = (next + 1) % kLooks;
        }
        return image;
    }

    struct CornerKey {
        qreal side, dpr, r, b;
        QRgba64 color, border;
        bool operator==(const CornerKey &o) const {
            return side == o.side && dpr == o.dpr && r == o.r && b == o.b && color == o.color && border == o.border;
        }
    };

    QQuickWindow *m_window;
    QSizeF m_size;
    QColor m_color, m_border;
    qreal m_b = 0, m_r = 0;
    QImage m_corners;
};

// A node of triangles in vertex colours, as a Rectangle's: panels in several
// colours are then one batch, one draw.
QSGGeometryNode *colouredNode() {
    auto *node = new QSGGeometryNode;
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0, QSGGeometry::UnsignedShortType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    node->setMaterial(new QSGVertexColorMaterial);
    node->setFlag(QSGNode::OwnsMaterial);
    return node;
}

// Puts `mesh` into the node; whether any of its points is not opaque.
bool upload(QSGGeometryNode *node, const RoundedPanel::Mesh &mesh) {
    QSGGeometry *geometry = node->geometry();
    geometry->allocate(int(mesh.vertices.size()), int(mesh.indices.size()));
    QSGGeometry::ColoredPoint2D *points = geometry->vertexDataAsColoredPoint2D();
    bool translucent = false;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const quint32 c = mesh.vertices[i].rgba;
        points[i].set(mesh.vertices[i].x, mesh.vertices[i].y, uchar(c & 0xff), uchar(c >> 8 & 0xff), uchar(c >> 16 & 0xff), uchar(c >> 24));
        translucent = translucent || (c >> 24) < 255;
    }
    std::copy(mesh.indices.begin(), mesh.indices.end(), geometry->indexDataAsUShort());
    node->markDirty(QSGNode::DirtyGeometry);
    return translucent;
}

} // namespace

RoundedPanel::RoundedPanel(QQuickItem *parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

void RoundedPanel::setColor(const QColor &color) {
    if (color == m_color) return;
    const QColor border = borderColor();
    m_color = color;
    update();
    emit colorChanged();
    if (borderColor() != border) emit borderColorChanged();
}

void RoundedPanel::setBorderColor(const QColor &color) {
    if (color == m_borderColor) return;
    m_borderColor = color;
    update();
    emit borderColorChanged();
}

void RoundedPanel::setBorderWidth(qreal width) {
    if (width == m_borderWidth) return;
    m_borderWidth = width;
    update();
    emit borderWidthChanged();
}

void RoundedPanel::setRadius(qreal radius) {
    if (radius == m_radius) return;
    m_radius = radius;
    update();
    emit radiusChanged();
}

void RoundedPanel::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) update();
}

RoundedPanel::Mesh RoundedPanel::fill(qreal width, qreal height, qreal radius, qreal borderWidth, const QColor &color,
                                      const QColor &border) {
    Mesh m;
    const Shape s = shapeOf(width, height, radius);
    const Rim rim = rimOf(borderWidth, color, border);
    const qreal inset = rim.inner();
    if (inset >= s.maxInset) return m;
    const quint32 rgba = premultiplied(color);
    const bool inside = qAlpha(rgba) > 0; // a frame only: its border, no fill
    // Bands between the corners' centres, and a fan in each corner: no
    // triangle reaches across more of the panel than it covers.
    if (cornersOnly(s, rim)) {
        // The straight edges reach the panel's edge, the border along them
        // a quad of its own (blended with the rim when it is not opaque).
        const qreal r = s.radius, b = rim.band;
        if (inside) {
            addQuad(m, b, r, width - b, height - r, rgba);
            addQuad(m, r, b, width - r, r, rgba);
            addQuad(m, r, height - r, width - r, height - b, rgba);
        }
        if (b > 0 && qAlpha(rim.bandRgba) == 255) addEdgeBands(m, width, height, r, b, rim.bandRgba);
    } else if (inside) {
        const qreal centre = std::max(s.radius, inset);
        addQuad(m, inset, centre, width - inset, height - centre, rgba);
        addQuad(m, centre, inset, width - centre, centre, rgba);
        addQuad(m, centre, height - centre, width - centre, height - inset, rgba);
    }
    if (inside) addCornerFans(m, s, inset, rgba);
    return m;
}

RoundedPanel::Mesh RoundedPanel::rim(qreal width, qreal height, qreal radius, qreal borderWidth, const QColor &color,
                                     const QColor &border) {
    Mesh m;
    const Shape s = shapeOf(width, height, radius);
    if (!(s.maxInset > 0)) return m;
    const Rim rim = rimOf(borderWidth, color, border);
    const bool corners = cornersOnly(s, rim);
    std::vector<QPointF> outline;
    size_t ring = 0;
    for (const Stop &stop : rim.stops) {
        contour(s, stop.inset, outline);
        ring = outline.size();
        for (const QPointF &p : outline) m.vertices.push_back({float(p.x()), float(p.y()), stop.rgba});
    }
    const size_t perCorner = size_t(s.segments) + 1;
    for (size_t band = 0; band + 1 < rim.stops.size(); ++band)
        for (size_t i = 0; i < ring; ++i) {
            // Round the corners only: from a corner's last point to the next
            // corner's first runs a straight edge, which the fill has.
            if (corners && (i + 1) % perCorner == 0) continue;
            const size_t j = (i + 1) % ring;
            const auto a = quint16(band * ring + i), b = quint16(band * ring + j);
            const auto c = quint16((band + 1) * ring + j), d = quint16((band + 1) * ring + i);
            for (const quint16 index : {a, b, c, a, c, d}) m.indices.push_back(index);
        }
    if (corners && rim.band > 0 && qAlpha(rim.bandRgba) < 255) addEdgeBands(m, width, height, s.radius, rim.band, rim.bandRgba);
    return m;
}

QSGNode *RoundedPanel::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    const bool blank = m_color.alpha() == 0 && (m_borderWidth <= 0 || borderColor().alpha() == 0);
    if (width() <= 0 || height() <= 0 || blank) {
        delete old;
        return nullptr;
    }
    if (window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        QSGNode *root = old;
        if (!root) {
            root = new QSGNode;
            root->appendChildNode(window()->createRectangleNode());
            root->appendChildNode(new SoftwarePanelNode(window()));
        }
        auto *inside = static_cast<QSGRectangleNode *>(root->firstChild());
        auto *rim = static_cast<SoftwarePanelNode *>(inside->nextSibling());
        rim->set(size(), m_color, borderColor(), m_borderWidth, m_radius);
        inside->setRect(rim->inside(window()->effectiveDevicePixelRatio()));
        inside->setColor(m_color);
        return root;
    }
    QSGNode *root = old;
    QSGGeometryNode *fillNode = nullptr, *rimNode = nullptr;
    if (!root) {
        root = new QSGNode;
        fillNode = colouredNode();
        rimNode = colouredNode();
        root->appendChildNode(fillNode);
        root->appendChildNode(rimNode);
    } else {
        fillNode = static_cast<QSGGeometryNode *>(root->firstChild());
        rimNode = static_cast<QSGGeometryNode *>(fillNode->nextSibling());
    }

    const bool blended = upload(fillNode, fill(width(), height(), m_radius, m_borderWidth, m_color, borderColor()));
    // Opaque, it is drawn in the opaque pass, unblended.
    QSGMaterial *material = fillNode->material();
    if (material->flags().testFlag(QSGMaterial::Blending) != blended) {
        material->setFlag(QSGMaterial::Blending, blended);
        fillNode->markDirty(QSGNode::DirtyMaterial);
    }
    upload(rimNode, rim(width(), height(), m_radius, m_borderWidth, m_color, borderColor()));
    return root;
}
