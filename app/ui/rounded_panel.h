#pragma once
// A rounded panel in one colour with a border, drawn so that its area costs
// little. A panel that fills much of a scorer is drawn again in every frame
// of a turn, and a software renderer pays for every pixel and for every long
// thin triangle it sorts into its tiles. A Rectangle with a radius is such a
// set of slivers across its whole width at each corner, and with
// antialiasing all of it is blended. Here the inside is a few large quads
// and small corner fans in one opaque colour, and only a narrow rim (the
// border and a pixel of ramp on either side of it) is blended.

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <vector>

class RoundedPanel : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderWidthChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
public:
    explicit RoundedPanel(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // Without a border colour of its own the border is in the panel's colour.
    QColor borderColor() const { return m_borderColor.isValid() ? m_borderColor : m_color; }
    void setBorderColor(const QColor &color);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    // The shape as triangles, for the scene graph and for tests: points with
    // premultiplied colours, three indices a triangle. The fill is what is
    // drawn opaque when its colours are: the inside, and along the straight
    // edges the border.
    struct Vertex {
        float x, y;
        quint32 rgba; // premultiplied, as the scene graph's coloured points
    };
    struct Mesh {
        std::vector<Vertex> vertices;
        std::vector<quint16> indices;
    };
    static Mesh fill(qreal width, qreal height, qreal radius, qreal borderWidth, const QColor &color, const QColor &border);
    // The rim, blended: the outer ramp, the border and the ramp into the
    // fill, round the corners (all round when the radius is narrower than
    // the rim).
    static Mesh rim(qreal width, qreal height, qreal radius, qreal borderWidth, const QColor &color, const QColor &border);

Q_SIGNALS:
    void colorChanged();
    void borderColorChanged();
    void borderWidthChanged();
    void radiusChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QColor m_color = Qt::white;
    QColor m_borderColor; // invalid: the panel's colour
    qreal m_borderWidth = 0;
    qreal m_radius = 0;
};
