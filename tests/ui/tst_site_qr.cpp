// The site's QR code: level L in the smallest version, drawn module for
// module on white in every palette, and the tile's measures from its size.

#include "support/view_harness.h"

#include "ui/site_qr.h"
#include "ui/theme.h"

#include <QTest>

namespace {

// The error-correction level written in the symbol's format bits: 1 is L.
int levelOf(const QImage &m) {
    int bits = 0;
    const auto dark = [&](int x, int y) { return qGray(m.pixel(x, y)) < 128 ? 1 : 0; };
    for (int i = 0; i <= 5; ++i) bits |= dark(8, i) << i;
    bits |= dark(8, 7) << 6;
    bits |= dark(8, 8) << 7;
    bits |= dark(7, 8) << 8;
    for (int i = 9; i < 15; ++i) bits |= dark(14 - i, 8) << i;
    return ((bits ^ 0x5412) >> 13) & 3;
}

const QByteArray kTile = "import QtQuick\nimport QtQuick.Controls\nimport Quillon\n"
                         "Page { background: null\n SiteQr { x: 40; y: 40; size: 150 } }";

} // namespace

class TestSiteQr : public QObject {
    Q_OBJECT
private slots:
    void smallestVersionAtLevelL_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modules");
        QTest::newRow("version 1") << "HELLO" << 21;
        QTest::newRow("version 2") << "https://example.org" << 25;
        QTest::newRow("version 3") << "https://tabellen.example.org/ergebnisse" << 29;
    }
    void smallestVersionAtLevelL() {
        QFETCH(QString, text);
        QFETCH(int, modules);
        const QImage m = qrModules(text);
        QCOMPARE(m.width(), modules);
        QCOMPARE(m.height(), modules);
        // Short texts would fit a higher level in the same version; it stays L.
        QCOMPARE(levelOf(m), 1);
        // No quiet zone: the finder pattern starts at the very edge.
        QVERIFY(qGray(m.pixel(0, 0)) < 128);
        QVERIFY(qGray(m.pixel(modules - 1, 0)) < 128);
    }

    void tooLongForAnyVersion() { QVERIFY(qrModules(QString(3000, QLatin1Char('x'))).isNull()); }

    void hostIsTheAddressWithoutScheme() {
        QVERIFY(siteAddress().startsWith(QLatin1String("https://")));
        QCOMPARE(QStringLiteral("https://") + siteHost(), siteAddress());
    }

    // Measures of a tile of 150, and the code drawn module for module on white.
    void tile_data() {
        QTest::addColumn<QString>("palette");
        for (const char *p : {"dark", "blue", "light"}) QTest::newRow(p) << QString::fromLatin1(p);
    }
    void tile() {
        QFETCH(QString, palette);
        ViewHarness h(QSize(800, 480), palette);
        QVERIFY(h.showQml(kTile));
        QQuickItem *tile = h.waitFor(QStringLiteral("site-qr"));
        QQuickItem *code = h.find(QStringLiteral("site-qr-code"));
        QQuickItem *caption = h.find(QStringLiteral("site-qr-caption"));
        QQuickItem *host = h.find(QStringLiteral("site-qr-host"));
        QVERIFY(tile && code && caption && host);
        QCOMPARE(tile->size(), QSizeF(150, 150));
        QCOMPARE(code->size(), QSizeF(129, 129));
        QCOMPARE(code->x(), 10.5);
        QCOMPARE(caption->mapToItem(tile, QPointF(0, 0)).x(), 168.0); // 150 + a gap of 18
        QCOMPARE(caption->property("font").value<QFont>().pixelSize(), 19); // 19.5, as whole pixels
        QCOMPARE(host->property("font").value<QFont>().pixelSize(), 24);
        QCOMPARE(caption->property("text").toString(), QStringLiteral("Tabellen & Ergebnisse"));
        QCOMPARE(host->property("text").toString(), siteHost());
        QCOMPARE(code->property("description").toString(), QStringLiteral("QR-Code zu ") + siteHost());
        QCOMPARE(h.color(host), Theme::instance()->onSurface());

        const QImage shot = h.grab();
        const QImage modules = qrModules(siteAddress());
        const int n = modules.width();
        const QPointF origin = code->mapToScene(QPointF(0, 0));
        const qreal step = code->width() / n;
        int wrong = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const QPoint centre = (origin + QPointF((x + 0.5) * step, (y + 0.5) * step)).toPoint();
                const bool drawnDark = qGray(shot.pixel(centre)) < 128;
                if (drawnDark != (qGray(modules.pixel(x, y)) < 128)) ++wrong;
            }
        QCOMPARE(wrong, 0);
        // The white margin around the code, whatever the palette.
        const QPoint margin = (tile->mapToScene(QPointF(75, 5))).toPoint();
        QCOMPARE(QColor(shot.pixel(margin)), QColor(Qt::white));
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestSiteQr)
#include "tst_site_qr.moc"
