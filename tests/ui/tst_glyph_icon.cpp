// The line icons: every name the QML gives a GlyphIcon, directly or through
// a control that hands its own property on, is one the table draws; each
// drawn name paints, and an unknown one paints nothing.

#include "ui/glyph_icon.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

namespace {

// Where a GlyphIcon's name comes from: the element and the property whose
// text literals end up as a name, and the expression that forwards it.
struct Source {
    QString element;
    QString property;
    QString forwarded; // how the control's own GlyphIcon reads it; empty for GlyphIcon itself
};
const QList<Source> kSources = {
    {QStringLiteral("GlyphIcon"), QStringLiteral("name"), {}},
    {QStringLiteral("DialogButton"), QStringLiteral("glyph"), QStringLiteral("button.glyph")},
    {QStringLiteral("PadKey"), QStringLiteral("glyph"), QStringLiteral("key.glyph")},
    // NumPadItem gives its extra icon on as extraGlyph ("cross" when none is set).
    {QStringLiteral("NumPad"), QStringLiteral("extraIcon"), QStringLiteral("pad.extraGlyph")},
};

struct Use {
    QString file;
    int line;
    QString element;
    QString property;
    QString value;
    QString model; // the text from the latest "model:" up to here, for modelData[n]
};

// Every "property: value" of the QML sources with the element it belongs to:
// the innermost "Element {" open where it stands. One-line elements
// ("GlyphIcon { name: "x"; color: c }") count as well.
QList<Use> propertyLines() {
    static const QRegularExpression element(QStringLiteral("([A-Z]\\w*)\\s*$"));
    static const QRegularExpression property(QStringLiteral("^\\s*(\\w+)\\s*:\\s*(.+?)\\s*$"));
    QList<Use> out;
    QDirIterator it(QStringLiteral(QUILLON_SOURCE_DIR "/app"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        QStringList stack; // the element of each open brace; "" for other braces
        QString model;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (int n = 0; n < lines.size(); ++n) {
            const QString line = lines[n].section(QStringLiteral("//"), 0, 0);
            if (line.trimmed().startsWith(QLatin1String("model:"))) model.clear();
            model += line;
            const auto add = [&](const QString &text) {
                const auto p = property.match(text);
                if (p.hasMatch() && !stack.isEmpty() && !stack.last().isEmpty())
                    out.append({path, n + 1, stack.last(), p.captured(1), p.captured(2), model});
            };
            if (!line.contains(QLatin1Char('{'))) add(line);
            for (qsizetype i = 0; i < line.size(); ++i) {
                if (line[i] == QLatin1Char('{')) {
                    stack.append(element.match(line.left(i)).captured(1));
                    for (const QString &part : line.mid(i + 1).section(QLatin1Char('}'), 0, 0).split(QLatin1Char(';'))) add(part);
                } else if (line[i] == QLatin1Char('}') && !stack.isEmpty()) {
                    stack.removeLast();
                }
            }
        }
    }
    return out;
}

// The texts an expression can give: its literals, less those it only
// compares with (modelData === "back" ? "backspace" : "").
QStringList literals(QString expression) {
    static const QRegularExpression compared(QStringLiteral("[=!]==?\\s*\"[^\"]*\"|\"[^\"]*\"\\s*[=!]==?"));
    static const QRegularExpression text(QStringLiteral("\"([^\"]*)\""));
    expression.remove(compared);
    QStringList out;
    for (auto it = text.globalMatch(expression); it.hasNext();) {
        const QString t = it.next().captured(1);
        if (!t.isEmpty()) out.append(t);
    }
    return out;
}

// What `modelData[n]` gives in a model of literal rows: [["a", "b", "c"], ...].
QStringList fromModel(const Use &use) {
    static const QRegularExpression index(QStringLiteral("^modelData\\[(\\d+)\\]$"));
    static const QRegularExpression row(QStringLiteral("\\[([^\\[\\]]*)\\]"));
    static const QRegularExpression text(QStringLiteral("\"([^\"]*)\""));
    const auto m = index.match(use.value);
    if (!m.hasMatch()) return {};
    QStringList out;
    for (auto rows = row.globalMatch(use.model); rows.hasNext();) {
        QStringList cells;
        for (auto t = text.globalMatch(rows.next().captured(1)); t.hasNext();) cells.append(t.next().captured(1));
        if (cells.size() > m.captured(1).toInt()) out.append(cells[m.captured(1).toInt()]);
    }
    return out;
}

QImage painted(const QString &name) {
    GlyphIcon icon;
    icon.setSize(QSizeF(48, 48));
    icon.setColor(Qt::black);
    icon.setName(name);
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter);
    return image;
}

bool blank(const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}

} // namespace

class TestGlyphIcon : public QObject {
    Q_OBJECT

private slots:
    void everyNameTheQmlGivesIsDrawn() {
        QStringList unknown, unchecked;
        QSet<QString> sourcesSeen;
        for (const Use &use : propertyLines()) {
            for (const Source &source : kSources) {
                if (use.element != source.element || use.property != source.property) continue;
                if (source.forwarded.isEmpty() &&
                    std::any_of(kSources.begin(), kSources.end(), [&](const Source &s) { return s.forwarded == use.value; }))
                    continue; // a control's own icon, checked where the control is used
                const QStringList names = literals(use.value) + fromModel(use);
                // A name from anywhere else (a new control passing its own
                // property on) is a source this test must learn about.
                if (names.isEmpty() && !use.value.startsWith(QLatin1Char('"')))
                    unchecked.append(QStringLiteral("%1:%2 %3").arg(use.file).arg(use.line).arg(use.value));
                for (const QString &name : names) {
                    sourcesSeen.insert(source.element);
                    if (!GlyphIcon::knows(name)) unknown.append(QStringLiteral("%1:%2 \"%3\"").arg(use.file).arg(use.line).arg(name));
                }
            }
        }
        QVERIFY2(unknown.isEmpty(), qPrintable("not drawn: " + unknown.join(QStringLiteral(", "))));
        QVERIFY2(unchecked.isEmpty(), qPrintable("names from an unknown source: " + unchecked.join(QStringLiteral(", "))));
        for (const Source &source : kSources)
            QVERIFY2(sourcesSeen.contains(source.element), qPrintable("no name found for " + source.element));
        QVERIFY(GlyphIcon::knows(QStringLiteral("cross"))); // NumPad's extra key without an icon of its own
    }

    void eachNamePaintsAndAnUnknownOneDoesNot() {
        for (const QString &name : GlyphIcon::names()) QVERIFY2(!blank(painted(name)), qPrintable(name));
        QVERIFY(blank(painted(QStringLiteral("person_add"))));
        QVERIFY(blank(painted(QString())));
        // The starter mark is filled; the others are lines around an empty middle.
        QCOMPARE(qAlpha(painted(QStringLiteral("play")).pixel(26, 24)), 255);
        QCOMPARE(qAlpha(painted(QStringLiteral("search")).pixel(20, 20)), 0);
    }
};

QTEST_MAIN(TestGlyphIcon)
#include "tst_glyph_icon.moc"
