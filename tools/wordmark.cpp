// Draws the app's wordmark: a dartboard ring with a dart and "Quillon".
//   wordmark <out.png> light|dark
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

// Paints a fixed 960 by 240 transparent canvas from left to right: rings, dart, then the name, and
// saves it under the first argument. The second argument picks the colours only. Exit code 2 means
// missing arguments, 1 a failed save.
int main(int argc, char **argv) {
    // Must be set before the application object is built, which reads it to choose its platform;
    // no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) return 2;
    // Any word other than "light" gives the dark-page colours.
    const bool light = QByteArray(argv[2]) == "light";
    const QColor green = light ? QColor(0x17, 0x8A, 0x65) : QColor(0x1F, 0xA9, 0x7C);
    const QColor ink = light ? QColor(0x0B, 0x0D, 0x10) : QColor(0xE8, 0xED, 0xF2);
    QImage image(960, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The board: three rings and the bull.
    const QPointF c(120, 120);
    // No brush is set yet, so the circles stay hollow; the pen straddles the radius, covering 85
    // to 99 here.
    p.setPen(QPen(green, 14));
    p.drawEllipse(c, 92, 92);
    p.setPen(QPen(green, 8));
    p.drawEllipse(c, 58, 58);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawEllipse(c, 20, 20);
    // The dart, flying in from the upper right.
    p.setPen(QPen(ink, 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(132, 108), QPointF(200, 40));
    // Two triangles that share the shaft's tail at (200, 40).
    QPainterPath flight;
    flight.moveTo(200, 40);
    flight.lineTo(236, 30);
    flight.lineTo(214, 58);
    flight.closeSubpath();
    flight.moveTo(200, 40);
    flight.lineTo(210, 4);
    flight.lineTo(182, 26);
    flight.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(flight);
    // The name.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(150);
    font.setWeight(QFont::Black);
    font.setLetterSpacing(QFont::PercentageSpacing, 96);
    p.setFont(font);
    // Text is drawn with the pen, which was switched off for the flights.
    p.setPen(ink);
    p.drawText(QRectF(260, 0, 700, 240), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Quillon"));
    p.end();
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
