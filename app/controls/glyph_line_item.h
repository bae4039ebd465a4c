#pragma once
// One line of large text, drawn from images of its glyphs. Text above 64 px
// is not cached by the raster engine: its outlines are loaded, hinted and
// filled again in every frame that touches it, which on a scorer is every
// frame of a turn. Here each glyph is drawn once per font, size and colour
// into an image that every line shares; a line looks its few images up when
// its text or colour changes and otherwise only shows them.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QQuickPaintedItem>
#include <QRawFont>
#include <QtQml/qqmlregistration.h>

class GlyphLineItem : public QQuickPaintedItem {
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

    void paint(QPainter *painter) override;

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
};
