#pragma once
// One line of large text, drawn from images of its glyphs. Text above 64 px
// is not cached by the raster engine: its outlines are loaded, hinted and
// filled again in every frame that touches it, which on a scorer is every
// frame of a turn. Here each glyph is drawn once per font, size and colour
// into an image that every line shares; a line looks its few images up when
// its text or colour changes and otherwise only shows them. Each glyph is a
// texture of its own ink's size in the scene graph, so a frame draws the
// digits and not the blank box of the whole line around them.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QQuickItem>
#include <QRawFont>
#include <QtQml/qqmlregistration.h>

class GlyphLineItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(GlyphLine)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The application's font at this pixel size and weight.
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY fontChanged)
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY fontChanged)
    // A multiple of the font's height, as Text's proportional line height.
    Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY fontChanged)
public:
    explicit GlyphLineItem(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    int pixelSize() const { return m_pixelSize; }
    void setPixelSize(int size);
    int weight() const { return m_weight; }
    void setWeight(int weight);
    qreal lineHeight() const { return m_lineHeight; }
    void setLineHeight(qreal lineHeight);

    // The font the line is set in.
    QFont font() const;
    // The glyph images kept for every line, in bytes, and their limit.
    static qsizetype cachedBytes();
    static qsizetype budgetBytes();

Q_SIGNALS:
    void textChanged();
    void colorChanged();
    void fontChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void componentComplete() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    // One glyph of the line and its origin, in the line's device pixels.
    struct Placed {
        QRawFont font;
        quint32 glyph;
        QPoint origin;
    };
    struct Piece {
        QImage image;
        QPointF at;
    };
    void relayout();
    void retint();

    QString m_text;
    QColor m_color = Qt::black;
    int m_pixelSize = 12;
    int m_weight = 400;
    qreal m_lineHeight = 1.0;
    qreal m_dpr = 1.0;
    QList<Placed> m_placed;
    QList<Piece> m_pieces;
    // Which image each of the shown glyph nodes holds; the scene graph's side.
    QList<qint64> m_nodeImages;
};
