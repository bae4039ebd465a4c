// Draws the scoreboard's header icon: a white board with a dart in it on a
// rounded square of the brand green, readable on dark and light pages.
//   icon <out.png> [size]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) return 2;
    const int size = argc > 2 ? QByteArray(argv[2]).toInt() : 256;
    const qreal u = size / 256.0;
    const QColor green(0x1F, 0xA9, 0x7C);
    const QColor deep(0x12, 0x6E, 0x50);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(u, u);

    // The tile, a little darker at the bottom.
    QLinearGradient tile(0, 0, 0, 256);
    tile.setColorAt(0, green);
    tile.setColorAt(1, deep);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 52, 52);

    // The board: outer ring, treble ring and bull.
    const QPointF c(116, 140);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 16));
    p.drawEllipse(c, 78, 78);
    p.setPen(QPen(Qt::white, 10));
    p.drawEllipse(c, 46, 46);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 16, 16);

    // The dart, in the bull, flown in from the upper right: shaft, then two
    // flights swept back from its tail.
    const QColor ink(0x0B, 0x0D, 0x10);
    const QPointF tip(128, 128), tail(210, 46);
    p.setPen(QPen(ink, 20, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tip, tail);
    p.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tip, tail);
    const QPointF d(0.7071, -0.7071), n(0.7071, 0.7071);
    const QPointF a(172, 84), b(204, 52);
    QPainterPath flights;
    for (const qreal side : {1.0, -1.0}) {
        flights.moveTo(a);
        flights.lineTo(a + 12 * d + side * 26 * n);
        flights.lineTo(b + 6 * d + side * 26 * n);
        flights.lineTo(b);
        flights.closeSubpath();
    }
    p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(flights);
    p.end();
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
