// The rounded panel: its triangles cover the panel once, without a gap
// between the fill and the rim, and it looks like a Rectangle with the same
// radius, colour and border. The looks are checked on the renderer the test
// runs on: CTest runs it on the software renderer and, under Xvfb, on
// OpenGL, where the triangles are drawn.

#include "support/view_harness.h"

#include "ui/rounded_panel.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <cmath>
#include <set>

namespace {

using Mesh = RoundedPanel::Mesh;

// Signed distance of a point from the outline of a rounded box: negative inside.
double fromOutline(double x, double y, double w, double h, double r) {
    const double qx = std::abs(x - w / 2) - (w / 2 - r), qy = std::abs(y - h / 2) - (h / 2 - r);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

// How many of the mesh's triangles hold the point.
int cover(const Mesh &m, double x, double y) {
    int n = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const auto &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
        const auto side = [x, y](const RoundedPanel::Vertex &p, const RoundedPanel::Vertex &q) {
            return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        };
        const double d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        if ((d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0)) ++n;
    }
    return n;
}

QColor at(const QImage &shot, QPointF p) { return QColor(shot.pixel(int(p.x()), int(p.y()))); }

int distance(const QColor &a, const QColor &b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace

class TestRoundedPanel : public QObject {
    Q_OBJECT
private slots:
    void trianglesCoverThePanelOnce_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("border");
        QTest::addColumn<QColor>("border_colour");
        QTest::newRow("a side panel") << 160.0 << 220.0 << 16.0 << 3.0 << QColor(200, 100, 0);
        QTest::newRow("a tile, no border") << 117.7 << 87.6 << 10.0 << 0.0 << QColor(200, 100, 0);
        QTest::newRow("a thin border") << 200.0 << 80.0 << 12.0 << 1.0 << QColor(200, 100, 0);
        QTest::newRow("less than a pixel") << 200.0 << 80.0 << 12.0 << 0.6 << QColor(200, 100, 0);
        QTest::newRow("a border seen through") << 120.0 << 80.0 << 10.0 << 1.5 << QColor(200, 100, 0, 170);
        QTest::newRow("square corners") << 300.0 << 40.0 << 0.0 << 1.0 << QColor(200, 100, 0);
        QTest::newRow("a pill") << 120.0 << 40.0 << 30.0 << 2.0 << QColor(200, 100, 0);
        QTest::newRow("the border wider than the radius") << 100.0 << 100.0 << 4.0 << 6.0 << QColor(200, 100, 0);
        QTest::newRow("too small for a fill") << 2.0 << 2.0 << 1.0 << 1.0 << QColor(200, 100, 0);
    }
    void trianglesCoverThePanelOnce() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, radius);
        QFETCH(double, border);
        QFETCH(QColor, border_colour);
        const QColor fillColor(20, 40, 60);
        const Mesh fill = RoundedPanel::fill(width, height, radius, border, fillColor, border_colour);
        const Mesh rim = RoundedPanel::rim(width, height, radius, border, fillColor, border_colour);
        QCOMPARE(fill.indices.size() % 3, size_t(0));
        QCOMPARE(rim.indices.size() % 3, size_t(0));
        for (const quint16 i : fill.indices) QVERIFY(i < fill.vertices.size());
        for (const quint16 i : rim.indices) QVERIFY(i < rim.vertices.size());

        // Sampled finely (off the pixel grid, so that no sample lies on an
        // edge): every point well inside the panel lies in exactly one
        // triangle, and every point well outside in none. Neither a gap nor
        // a seam drawn twice.
        const double r = std::clamp(radius, 0.0, std::min(width, height) / 2);
        const double inner = border <= 0 ? 0.5 : (border < 1 ? 1.5 : border + 0.5);
        for (double y = -2.113; y < height + 2; y += 0.37)
            for (double x = -2.071; x < width + 2; x += 0.37) {
                const double d = fromOutline(x, y, width, height, r);
                const int inFill = cover(fill, x, y), inRim = cover(rim, x, y);
                QVERIFY2(inFill + inRim <= 1, qPrintable(QStringLiteral("drawn twice at %1, %2").arg(x).arg(y)));
                if (d >= 0.9) QVERIFY2(inFill + inRim == 0, qPrintable(QStringLiteral("drawn outside at %1, %2").arg(x).arg(y)));
                if (d <= -0.9 && inner < std::min(width, height) / 2)
                    QVERIFY2(inFill + inRim == 1, qPrintable(QStringLiteral("a gap at %1, %2").arg(x).arg(y)));
                // Past the rim, the fill alone: opaque, drawn without blending.
                if (d <= -(inner + 0.9) && inner < std::min(width, height) / 2)
                    QVERIFY2(inFill == 1, qPrintable(QStringLiteral("no fill at %1, %2").arg(x).arg(y)));
            }

        // The rim ramps from nothing outside to the border, and from the
        // border into the fill's own colour, where it meets the fill.
        const quint32 fillRgba = 0xff000000u | 60u << 16 | 40u << 8 | 20u;
        bool transparentOutside = false, meetsFill = false;
        for (const auto &v : rim.vertices) {
            transparentOutside = transparentOutside || (v.rgba >> 24) == 0;
            meetsFill = meetsFill || v.rgba == fillRgba;
        }
        QVERIFY(transparentOutside);
        QVERIFY(meetsFill || fill.indices.empty());
        // A border seen through is blended with the rim, never drawn as opaque.
        for (const auto &v : fill.vertices) QCOMPARE(v.rgba >> 24, 255u);
    }

    // Beside a Rectangle of the same radius, colour and border on the same
    // background, the panel shows the same pixels within the antialiasing.
    void looksLikeARectangle_data() {
        QTest::addColumn<int>("radius");
        QTest::addColumn<double>("border");
        QTest::addColumn<QString>("color");
        QTest::newRow("a framed panel") << 16 << 3.0 << "#10302a";
        QTest::newRow("a thin frame") << 12 << 1.0 << "#1a2230";
        QTest::newRow("a tile") << 10 << 0.0 << "#2c3445";
        QTest::newRow("a frame only") << 10 << 1.0 << "transparent";
    }
    void looksLikeARectangle() {
        QFETCH(int, radius);
        QFETCH(double, border);
        QFETCH(QString, color);
        ViewHarness h(QSize(800, 480));
        const QByteArray common = "width: 300; height: 200; color: \"" + color.toUtf8() + "\"; ";
        const QByteArray r = QByteArray::number(radius), b = QByteArray::number(border);
        QVERIFY(h.showQml("import QtQuick\nimport QtQuick.Controls\nimport Quillon\n"
                          "Page { background: Rectangle { color: \"#0b0f16\" }\n"
                          " Rectangle { objectName: \"rect\"; x: 40; y: 40; " + common + "radius: " + r +
                          "; border.width: " + b + "; border.color: \"#27a37a\" }\n"
                          " RoundedPanel { objectName: \"panel\"; x: 440; y: 40; " + common + "radius: " + r +
                          "; borderWidth: " + b + "; borderColor: \"#27a37a\" } }"));
        QQuickItem *rect = h.waitFor(QStringLiteral("rect"));
        QQuickItem *panel = h.waitFor(QStringLiteral("panel"));
        QVERIFY(rect && panel);
        const auto api = h.view()->rendererInterface()->graphicsApi();
        // Under Xvfb the triangles are drawn by OpenGL, as in the app; elsewhere the panel is painted.
        if (qEnvironmentVariable("QSG_RHI_BACKEND") == QLatin1String("opengl")) QCOMPARE(api, QSGRendererInterface::OpenGL);

        const QImage shot = h.grab();
        const qreal scale = shot.width() / 800.0;
        const QPointF a = rect->mapToScene(QPointF(0, 0)) * scale, p = panel->mapToScene(QPointF(0, 0)) * scale;
        const QColor background = at(shot, a + QPointF(1, 1) * scale);
        // A point in a corner outside the arc, in the middle, on the border.
        const QPointF corner = QPointF(1, 1) * scale, middle = QPointF(150, 100) * scale;
        const QPointF onBorder = QPointF(150, std::max(border / 2, 0.5)) * scale;
        if (radius >= 6) QVERIFY(distance(at(shot, p + corner), background) <= 8);
        QVERIFY(distance(at(shot, p + middle), at(shot, a + middle)) <= 2);
        if (border >= 1) QVERIFY(distance(at(shot, p + onBorder), QColor("#27a37a")) <= 24);

        // Pixel for pixel: the same but where the edges are smoothed.
        int differing = 0, pixels = 0;
        const QSize box = (QSizeF(300, 200) * scale).toSize();
        for (int y = -2; y < box.height() + 2; ++y)
            for (int x = -2; x < box.width() + 2; ++x) {
                ++pixels;
                if (distance(at(shot, a + QPointF(x, y)), at(shot, p + QPointF(x, y))) > 48) ++differing;
            }
        QVERIFY2(differing * 200 < pixels, qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(pixels)));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Given a new colour, the panel's corners, the bands beside them and its
    // middle all take it; given a new border colour, so do its border and
    // the border in the corners.
    void takesNewColoursEverywhere() {
        ViewHarness h(QSize(400, 300));
        QVERIFY(h.showQml("import QtQuick\nimport QtQuick.Controls\nimport Quillon\n"
                          "Page { background: Rectangle { color: \"#000000\" }\n"
                          " RoundedPanel { objectName: \"panel\"; x: 50; y: 30; width: 200; height: 60; radius: 10;"
                          " color: \"#ff0000\"; borderWidth: 3; borderColor: \"#00ff00\" } }"));
        QQuickItem *panel = h.waitFor(QStringLiteral("panel"));
        QVERIFY(panel);
        // Points in the panel: in a corner inside the arc, in the band above the middle, the middle.
        const QPointF corner(6, 6), band(40, 6), middle(40, 30);
        const auto colourAt = [&](QPointF local) {
            const QImage shot = h.grab();
            const qreal scale = shot.width() / 400.0;
            return at(shot, panel->mapToScene(local) * scale);
        };
        QVERIFY(distance(colourAt(corner), QColor("#ff0000")) <= 8);
        QVERIFY(distance(colourAt(band), QColor("#ff0000")) <= 8);

        panel->setProperty("color", QColor("#0000ff"));
        QTRY_VERIFY(distance(colourAt(middle), QColor("#0000ff")) <= 8);
        QVERIFY(distance(colourAt(corner), QColor("#0000ff")) <= 8);
        QVERIFY(distance(colourAt(band), QColor("#0000ff")) <= 8);
        panel->setProperty("borderColor", QColor("#ffffff"));
        QTRY_VERIFY(distance(colourAt(QPointF(40, 1)), QColor("#ffffff")) <= 8);
        QVERIFY(distance(colourAt(QPointF(2, 5)), QColor("#ffffff")) <= 8);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Panels of one size share their painted corners only where they look
    // alike: each corner shows its own panel's fill and border.
    void panelsOfOneSizeKeepTheirOwnCorners() {
        ViewHarness h(QSize(400, 300));
        QVERIFY(h.showQml("import QtQuick\nimport QtQuick.Controls\nimport Quillon\n"
                          "Page { background: Rectangle { color: \"#000000\" }\n"
                          " Column { x: 20; y: 20; spacing: 10\n"
                          "  Repeater { model: [[\"#ff0000\", \"#00ff00\"], [\"#0000ff\", \"#00ff00\"],"
                          " [\"#ff0000\", \"#ffffff\"], [\"#ff0000\", \"#00ff00\"]]\n"
                          "   RoundedPanel { required property var modelData; required property int index\n"
                          "    objectName: \"panel-\" + index; width: 200; height: 50; radius: 12;"
                          " color: modelData[0]; borderWidth: 3; borderColor: modelData[1] } } } }"));
        const QImage shot = h.grab();
        const qreal scale = shot.width() / 400.0;
        const char *fills[] = {"#ff0000", "#0000ff", "#ff0000", "#ff0000"};
        const char *borders[] = {"#00ff00", "#00ff00", "#ffffff", "#00ff00"};
        for (int i = 0; i < 4; ++i) {
            QQuickItem *panel = h.waitFor(QStringLiteral("panel-%1").arg(i));
            QVERIFY(panel);
            // Inside the top left corner's arc, and on its border.
            QVERIFY2(distance(at(shot, panel->mapToScene(QPointF(7, 7)) * scale), QColor(fills[i])) <= 8, qPrintable(QString::number(i)));
            QVERIFY2(distance(at(shot, panel->mapToScene(QPointF(2, 6)) * scale), QColor(borders[i])) <= 24, qPrintable(QString::number(i)));
        }
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A panel without colour and border draws nothing; given a colour, it shows.
    void blankDrawsNothing() {
        ViewHarness h(QSize(400, 300));
        QVERIFY(h.showQml("import QtQuick\nimport QtQuick.Controls\nimport Quillon\n"
                          "Page { background: Rectangle { color: \"#000000\" }\n"
                          " RoundedPanel { objectName: \"panel\"; x: 20; y: 20; width: 100; height: 60; radius: 8;"
                          " color: \"transparent\" } }"));
        QQuickItem *panel = h.waitFor(QStringLiteral("panel"));
        QVERIFY(panel);
        QCOMPARE(h.pixel(panel), QColor(Qt::black));
        panel->setProperty("color", QColor(Qt::white));
        QTRY_COMPARE(h.pixel(panel), QColor(Qt::white));
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestRoundedPanel)
#include "tst_rounded_panel.moc"
