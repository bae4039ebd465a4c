// Texts as the window draws them: every letter of a line has ink in the
// picture. CTest runs this again on OpenGL under Xvfb at 100, 125, 150 and
// 200 % (QT_SCALE_FACTOR), where the platform's glyph images are drawn as in
// the real window; the software renderer of the offscreen platform paints
// its texts another way.

#include "screens/screens_support.h"
#include "support/view_harness.h"

#include "ui/toast_host.h"

#include <QFontMetricsF>
#include <QTest>

namespace {

// The letters of a one-line text that the picture shows no ink for. Each
// letter is looked for in the middle of its advance, between the two
// letters beside it.
QStringList missingLetters(const QImage &shot, qreal dpr, QQuickItem *text) {
    const QString shown = text->property("text").toString();
    const QFontMetricsF metrics(text->property("font").value<QFont>());
    const qreal width = text->property("contentWidth").toReal();
    const int align = text->property("horizontalAlignment").toInt() & Qt::AlignHorizontal_Mask;
    const qreal start = align == Qt::AlignHCenter ? (text->width() - width) / 2 : align == Qt::AlignRight ? text->width() - width : 0;
    const QPointF origin = text->mapToScene(QPointF(start, 0));
    const QColor ground = shot.pixelColor(QPointF(text->mapToScene(QPointF(0, text->height() / 2)) * dpr).toPoint());
    QStringList missing;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i].isSpace()) continue;
        const qreal from = metrics.horizontalAdvance(shown.left(i)), to = metrics.horizontalAdvance(shown.left(i + 1));
        const qreal inset = (to - from) * 0.15;
        int ink = 0;
        for (int y = qFloor(origin.y() * dpr); y < qCeil((origin.y() + text->height()) * dpr); ++y)
            for (int x = qCeil((origin.x() + from + inset) * dpr); x < qFloor((origin.x() + to - inset) * dpr); ++x)
                if (qAbs(qGray(shot.pixel(x, y)) - qGray(ground.rgb())) > 40) ++ink;
        if (ink < 2) missing << QStringLiteral("%1 of \"%2\"").arg(shown[i]).arg(shown);
    }
    return missing;
}

void collectTexts(QQuickItem *item, const QString &name, QList<QQuickItem *> &out) {
    if (item->objectName() == name) out.append(item);
    for (QQuickItem *child : item->childItems()) collectTexts(child, name, out);
}

} // namespace

class TestTextDrawing : public QObject {
    Q_OBJECT
    FakeServer server;

private slots:
    void init() { ToastHost::instance()->hide(); }

    // Centred lines whose width a layout sets once they are laid out: each
    // moves by a fraction of a pixel before it is first drawn, by every
    // fraction across the widths. Every letter still shows (at 125, 150 and
    // 200 % some came out blank on OpenGL).
    void centredLinesInLayouts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("a club") << QStringLiteral("DC Pfeilwerk Hollwinden") << 14;
        QTest::newRow("a bold heading") << QStringLiteral("Halle Nord · Board 12") << 16;
    }
    void centredLinesInLayouts() {
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        ViewHarness h(QSize(1280, 720));
        QVERIFY(h.showQml("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport Quillon\n"
                          "Page { property string shown; property int size\n"
                          " background: Rectangle { color: Theme.background }\n"
                          " Column { x: 24; y: 16\n"
                          "  Repeater { model: 24\n"
                          "   ColumnLayout { required property int index; width: 540 + index\n"
                          "    Label { objectName: \"line\"; Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter\n"
                          "            text: shown; font.pixelSize: size; font.bold: size > 14; color: Theme.onSurfaceVariant } } } } }",
                          {{QStringLiteral("shown"), text}, {QStringLiteral("size"), pixelSize}}));
        QList<QQuickItem *> lines;
        collectTexts(h.root(), QStringLiteral("line"), lines);
        QCOMPARE(lines.size(), 24);
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        const QImage shot = h.grab();
        const qreal dpr = shot.width() / qreal(h.view()->width());
        QStringList missing;
        for (QQuickItem *line : lines) missing << missingLetters(shot, dpr, line);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 missing at %2: ").arg(missing.size()).arg(dpr) + missing.join(QStringLiteral(", "))));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The club's line on the areas page, where the gap was seen.
    void clubLineOfTheAreas() {
        ViewHarness h(QSize(1280, 720));
        QJsonObject record = screens::user();
        record["club"] = QJsonObject{{"name", "DC Pfeilwerk Hollwinden"}, {"boards", 8}};
        QVERIFY(screens::login(h, server, record));
        QVERIFY(h.show(QStringLiteral("AreaScreen.qml")));
        QQuickItem *line = h.waitFor(QStringLiteral("area-club"));
        QVERIFY(line);
        QCOMPARE(line->property("text").toString(), QStringLiteral("DC Pfeilwerk Hollwinden"));
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        const QImage shot = h.grab();
        const QStringList missing = missingLetters(shot, shot.width() / qreal(h.view()->width()), line);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestTextDrawing)
#include "tst_text_drawing.moc"
