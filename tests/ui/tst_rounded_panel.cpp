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

double triangleArea(const Mesh &m, size_t t) {
    const auto &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
    return ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
}

// The area inside a closed outline.
double outlineArea(const std::vector<RoundedPanel::Vertex> &points) {
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const auto &a = points[i], &b = points[(i + 1) % points.size()];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return sum / 2;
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
        QTest::newRow("a side panel") << 404.0 << 610.0 << 16.0 << 3.0;
        QTest::newRow("a tile, no border") << 117.7 << 87.6 << 10.0 << 0.0;
        QTest::newRow("a thin border") << 200.0 << 80.0 << 12.0 << 1.0;
        QTest::newRow("less than a pixel") << 200.0 << 80.0 << 12.0 << 0.6;
        QTest::newRow("square corners") << 300.0 << 40.0 << 0.0 << 1.0;
        QTest::newRow("a pill") << 120.0 << 40.0 << 30.0 << 2.0;
        QTest::newRow("the border wider than the radius") << 100.0 << 100.0 << 4.0 << 6.0;
        QTest::newRow("too small for a fill") << 2.0 << 2.0 << 1.0 << 1.0;
    }
    void trianglesCoverThePanelOnce() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, radius);
        QFETCH(double, border);
        const QColor fillColor(20, 40, 60), borderColor(200, 100, 0);
        const Mesh fill = RoundedPanel::fill(width, height, radius, border);
        const Mesh rim = RoundedPanel::rim(width, height, radius, border, fillColor, borderColor);
        QCOMPARE(fill.indices.size() % 3, size_t(0));
        QCOMPARE(rim.indices.size() % 3, size_t(0));
        for (const quint16 i : fill.indices) QVERIFY(i < fill.vertices.size());
        for (const quint16 i : rim.indices) QVERIFY(i < rim.vertices.size());

        // The rim ends where the fill begins, on the same points: no seam.
        std::set<std::pair<float, float>> fillPoints;
        for (const auto &v : fill.vertices) fillPoints.insert({v.x, v.y});
        const quint32 inner = rim.vertices.back().rgba;
        QCOMPARE(inner, 0xff000000u | 60u << 16 | 40u << 8 | 20u); // the fill's colour
        std::vector<RoundedPanel::Vertex> outline;
        for (const auto &v : rim.vertices)
            if (v.rgba == inner) outline.push_back(v);
        if (!fill.indices.empty())
            for (const auto &v : outline) QVERIFY2(fillPoints.count({v.x, v.y}), "a point of the rim's inner edge is no corner of the fill");

        // The fill covers that edge's inside once: every triangle turns the
        // same way and together they are as large as the outline.
        double sum = 0;
        for (size_t t = 0; t < fill.indices.size(); t += 3) {
            const double a = triangleArea(fill, t);
            QVERIFY2(a >= -1e-6, qPrintable(QStringLiteral("triangle %1 turns the other way").arg(t / 3)));
            sum += a;
        }
        const double expected = outlineArea(outline);
        QVERIFY2(std::abs(sum - expected) <= 1e-4 * std::max(1.0, expected),
                 qPrintable(QStringLiteral("fill %1, outline %2").arg(sum).arg(expected)));
        // And the outline is the panel's less its rim, with rounded corners
        // (a little less: chords of the arcs, two at least a corner).
        const double inset = border <= 0 ? 0.5 : (border < 1 ? 1.5 : border + 0.5);
        const double r = std::clamp(radius, 0.0, std::min(width, height) / 2), rr = std::max(r - inset, 0.0);
        const double iw = std::max(width - 2 * inset, 0.0), ih = std::max(height - 2 * inset, 0.0);
        const double rounded = iw * ih - (4 - M_PI) * rr * rr;
        QVERIFY2(expected <= rounded + 1e-6 && rounded - expected <= 0.32 * rr * rr + 1e-6,
                 qPrintable(QStringLiteral("outline %1, rounded box %2").arg(expected).arg(rounded)));

        // The rim starts half a pixel outside the panel, transparent.
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (const auto &v : rim.vertices) {
            left = std::min(left, v.x), top = std::min(top, v.y);
            right = std::max(right, v.x), bottom = std::max(bottom, v.y);
        }
        QCOMPARE(left, -0.5f);
        QCOMPARE(top, -0.5f);
        QCOMPARE(right, float(width + 0.5));
        QCOMPARE(bottom, float(height + 0.5));
        QCOMPARE(rim.vertices.front().rgba >> 24, 0u);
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
