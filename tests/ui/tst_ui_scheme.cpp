// Colour scheme generation, checked against the published reference values
// of the HCT / CAM16 colour space and the tonal spot scheme.

#include "ui/color_scheme.h"

#include <QTest>

using namespace md3;

// Checks the colour conversions of md3 against fixed numbers in three table-driven tests: from
// ARGB to the Cam16 values, from hue, chroma and tone to a colour, and from a seed colour to the
// roles of a scheme. Qt Test runs the function ending in _data first, then the test of the same
// name once per row, where QFETCH reads the columns by name. Column names and types must therefore
// agree between the two functions. The tests share no state.
class TestUiScheme : public QObject {
    Q_OBJECT
private slots:
    void cam16_data() {
        QTest::addColumn<uint>("argb");
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("chroma");
        QTest::addColumn<double>("j");
        QTest::addColumn<double>("m");
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("q");
        QTest::newRow("red") << 0xffff0000u << 27.408 << 113.357 << 46.445 << 89.494 << 91.889 << 105.988;
        QTest::newRow("green") << 0xff00ff00u << 142.139 << 108.410 << 79.331 << 85.587 << 78.604 << 138.520;
        QTest::newRow("blue") << 0xff0000ffu << 282.788 << 87.230 << 25.466 << 68.867 << 93.675 << 78.481;
        // White keeps a small chroma of 2.869 instead of 0, so its hue is a real number and is
        // compared too. Black is 0 in all six values.
        QTest::newRow("white") << 0xffffffffu << 209.492 << 2.869 << 100.0 << 2.265 << 12.068 << 155.521;
        QTest::newRow("black") << 0xff000000u << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void cam16() {
        QFETCH(uint, argb);
        const Cam16 cam = Cam16::fromArgb(argb);
        QFETCH(double, hue);
        QFETCH(double, chroma);
        QFETCH(double, j);
        QFETCH(double, m);
        QFETCH(double, s);
        QFETCH(double, q);
        // The tolerance is absolute and fits the three decimals of the table; a failure prints the
        // measured value with four.
        QVERIFY2(qAbs(cam.hue - hue) < 0.001, qPrintable(QString::number(cam.hue, 'f', 4)));
        QVERIFY2(qAbs(cam.chroma - chroma) < 0.001, qPrintable(QString::number(cam.chroma, 'f', 4)));
        QVERIFY2(qAbs(cam.j - j) < 0.001, qPrintable(QString::number(cam.j, 'f', 4)));
        QVERIFY2(qAbs(cam.m - m) < 0.001, qPrintable(QString::number(cam.m, 'f', 4)));
        QVERIFY2(qAbs(cam.s - s) < 0.001, qPrintable(QString::number(cam.s, 'f', 4)));
        QVERIFY2(qAbs(cam.q - q) < 0.001, qPrintable(QString::number(cam.q, 'f', 4)));
    }

    // Out of gamut the solver keeps hue and tone and gives up chroma.
    void hctKeepsToneOutOfGamut_data() {
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("tone");
        // Four hues times three tones give 12 rows, tagged for example "h90 t50".
        for (double hue : {0.0, 90.0, 160.0, 282.0})
            for (double tone : {10.0, 50.0, 95.0})
                QTest::addRow("h%g t%g", hue, tone) << hue << tone;
    }
    void hctKeepsToneOutOfGamut() {
        QFETCH(double, hue);
        QFETCH(double, tone);
        // A chroma of 200 is expected to be out of reach for each row, so the solver has to reduce
        // it.
        const Hct hct = Hct::from(hue, 200.0, tone);
        QVERIFY2(qAbs(hct.tone - tone) < 0.6, qPrintable(QString::number(hct.tone)));
        QVERIFY(hct.chroma < 200.0);
        // Hue is an angle. For a requested 0 a result of 358 differs by 358, which is above 356
        // and counts as two degrees off.
        QVERIFY2(qAbs(hct.hue - hue) < 4.0 || qAbs(hct.hue - hue) > 356.0, qPrintable(QString::number(hct.hue)));
        // Without chroma the hue must not matter: the result is exactly the grey of that tone.
        QCOMPARE(Hct::from(hue, 0.0, tone).argb, argbFromLstar(tone));
    }

    void tonalSpotOfBlue_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("role");
        QTest::addColumn<uint>("expected");
        QTest::newRow("light primary") << false << "primary" << 0xff555992u;
        QTest::newRow("light primaryContainer") << false << "primaryContainer" << 0xffe0e0ffu;
        QTest::newRow("light secondary") << false << "secondary" << 0xff5c5d72u;
        QTest::newRow("light tertiary") << false << "tertiary" << 0xff78536bu;
        QTest::newRow("light surface") << false << "surface" << 0xfffbf8ffu;
        QTest::newRow("light onSurface") << false << "onSurface" << 0xff1b1b21u;
        QTest::newRow("dark primary") << true << "primary" << 0xffbec2ffu;
        QTest::newRow("dark primaryContainer") << true << "primaryContainer" << 0xff3e4278u;
        QTest::newRow("dark onPrimaryContainer") << true << "onPrimaryContainer" << 0xffe0e0ffu;
        QTest::newRow("dark onSurface") << true << "onSurface" << 0xffe4e1e9u;
    }
    void tonalSpotOfBlue() {
        QFETCH(bool, dark);
        QFETCH(QString, role);
        QFETCH(uint, expected);
        const Scheme s = tonalSpot(0xff0000ff, dark);
        // A role named in the table but absent here gives a default value and fails the
        // comparison, so a new role needs an entry in both places.
        const QHash<QString, Argb> roles{{"primary", s.primary},     {"primaryContainer", s.primaryContainer},
                                         {"secondary", s.secondary}, {"tertiary", s.tertiary},
                                         {"surface", s.surface},     {"onSurface", s.onSurface},
                                         {"onPrimaryContainer", s.onPrimaryContainer}};
        // Compared as hex text, so a failure prints ffbec2ff and not a decimal number.
        QCOMPARE(QString::number(roles.value(role), 16), QString::number(expected, 16));
    }
};

// The guiless main creates only a QCoreApplication; these calculations need no window.
QTEST_GUILESS_MAIN(TestUiScheme)
#include "tst_ui_scheme.moc"
