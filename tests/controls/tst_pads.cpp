// The scorer pad and the training pad: their arrangements by size, which keys
// check out by a long press, and which signal each key gives.

#include "controls/haptics.h"
#include "controls/num_pad_item.h"
#include "controls/pad_keys.h"
#include "controls/scorer_pad_item.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Every signal of a scorer pad, in order: "digit 7", "back", "submit", "submit 60", "finish 2", "rest".
struct PadLog {
    // The connections below capture this, so a log must stay where it was built while its pad can
    // still emit: a copy or a moved log would receive nothing, and the slots would go on writing
    // to the old address.
    QStringList events;
    explicit PadLog(ScorerPadItem &pad) {
        QObject::connect(&pad, &ScorerPadItem::digit, [this](const QString &d) { events.append("digit " + d); });
        QObject::connect(&pad, &ScorerPadItem::backspace, [this] { events.append("back"); });
        // The OK key sends an invalid QVariant and a quick key its value. Logging them differently
        // keeps "submit" apart from "submit 0", which the quick key 0 sends.
        QObject::connect(&pad, &ScorerPadItem::submit, [this](const QVariant &score) {
            events.append(score.isValid() ? "submit " + score.toString() : QStringLiteral("submit"));
        });
        QObject::connect(&pad, &ScorerPadItem::finish, [this](int n) { events.append(QStringLiteral("finish %1").arg(n)); });
        QObject::connect(&pad, &ScorerPadItem::rest, [this] { events.append("rest"); });
    }
    // The training pad has signals of its own, "ok", "extra" and "checkout 2", where the scorer
    // pad has "submit" and "finish 2". Both kinds of log are otherwise read the same way.
    explicit PadLog(NumPadItem &pad) {
        QObject::connect(&pad, &NumPadItem::digit, [this](const QString &d) { events.append("digit " + d); });
        QObject::connect(&pad, &NumPadItem::backspace, [this] { events.append("back"); });
        QObject::connect(&pad, &NumPadItem::ok, [this] { events.append("ok"); });
        QObject::connect(&pad, &NumPadItem::extra, [this] { events.append("extra"); });
        QObject::connect(&pad, &NumPadItem::checkout, [this](int n) { events.append(QStringLiteral("checkout %1").arg(n)); });
        QObject::connect(&pad, &NumPadItem::rest, [this] { events.append("rest"); });
    }
};

// Turns a row into plain numbers. An empty cell becomes -1 and not 0, because 0 is a real key and
// the two would look the same.
QList<int> values(const QList<std::optional<int>> &row) {
    QList<int> out;
    for (const auto &v : row) out.append(v.value_or(-1));
    return out;
}

// The "0" key isn't in this list; quickRowsFor adds it at the end.
const QList<int> kEleven{26, 41, 45, 55, 60, 81, 85, 100, 121, 140, 180};

} // namespace

class TestPads : public QObject {
    Q_OBJECT
private slots:
    // Below 400 high the pad is compact, and then wide as well even at only 300 across. At 500
    // high, 560 across isn't enough to be wide and 600 is.
    void arrangement_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("wide");
        QTest::newRow("low is compact and wide") << QSizeF(300, 380) << true << true;
        QTest::newRow("600 x 500 wide") << QSizeF(600, 500) << false << true;
        QTest::newRow("560 x 500 neither") << QSizeF(560, 500) << false << false;
        QTest::newRow("400 high is not compact") << QSizeF(300, 400) << false << false;
    }
    void arrangement() {
        QFETCH(QSizeF, size);
        QFETCH(bool, compact);
        QFETCH(bool, wide);
        ScorerPadItem pad;
        pad.setSize(size);
        QCOMPARE(pad.compact(), compact);
        QCOMPARE(pad.wide(), wide);
        // The height of the top row depends on compact alone, not on wide.
        QCOMPARE(pad.topRowHeight(), compact ? 44.0 : 64.0);
    }

    void quickGroup() {
        // Twelve keys (eleven values and "0") split six and six.
        auto rows = ScorerPadItem::quickRowsFor(kEleven, false);
        QCOMPARE(rows.size(), 2);
        // Both rows are filled in order, so the added 0 is the last key of the second row.
        QCOMPARE(values(rows[0]), (QList<int>{26, 41, 45, 55, 60, 81}));
        QCOMPARE(values(rows[1]), (QList<int>{85, 100, 121, 140, 180, 0}));
        // Eleven keys split six and five.
        rows = ScorerPadItem::quickRowsFor(kEleven.mid(0, 10), false);
        QCOMPARE(rows[0].size(), 6);
        QCOMPARE(rows[1].size(), 5);
        // Wide: rows of three, the last one filled up with an empty cell.
        rows = ScorerPadItem::quickRowsFor(kEleven.mid(0, 10), true);
        QCOMPARE(rows.size(), 4);
        // Eleven keys make three full rows with two left over. The empty cell keeps those two as
        // wide as the keys above them.
        QCOMPARE(values(rows[3]), (QList<int>{140, 0, -1}));
    }

    // The label grows with the key to the smaller of two limits, 0.46 of the height and 0.8 of the
    // width spread over its characters at 0.62 each, but never below the base size.
    void labelSizes() {
        // The height would give only 0.46 × 40 = 18.4, so the base of 28 stands.
        QCOMPARE(padLabelSize(28, 60, 40, 2), 28.0);              // small keys keep the base
        // The width would allow about 129 for two characters, so the height decides.
        QCOMPARE(padLabelSize(28, 200, 100, 2), 46.0);            // 0.46 × height
        // 64 / 1.86 is about 34.4, well under the 92 that the height would allow.
        QCOMPARE(padLabelSize(22, 80, 200, 3), 0.8 * 80 / (0.62 * 3)); // the width limits
        // Compact lowers the base itself to 23.8, and that still holds on a 10 × 10 key that is
        // really too small for it.
        QCOMPARE(ScorerPadItem::labelSize(28, true, 10, 10, QStringLiteral("7")), 28 * 0.85);
    }

    // The value is the least number of darts the checkout takes, so the keys from it up to 3
    // react; without a value none does.
    void longPress_data() {
        QTest::addColumn<QVariant>("minDarts");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("none") << QVariant() << QList<int>{};
        QTest::newRow("1") << QVariant(1) << QList<int>{1, 2, 3};
        QTest::newRow("2") << QVariant(2) << QList<int>{2, 3};
        QTest::newRow("3") << QVariant(3) << QList<int>{3};
    }
    void longPress() {
        QFETCH(QVariant, minDarts);
        QFETCH(QList<int>, keys);
        QList<Haptics::Kind> felt;
        // The sink is shared by the whole program and holds a reference to the local list, so it
        // has to be taken out again before this function ends.
        Haptics::setSink([&felt](Haptics::Kind k) { felt.append(k); });
        ScorerPadItem pad;
        pad.setMinDartsValue(minDarts);
        NumPadItem num;
        // This pad needs both the checkout action and the minimum, whereas for the scorer pad the
        // minimum is enough.
        num.setHasCheckout(true);
        num.setCheckoutMinDarts(optionalInt(minDarts));
        PadLog log(pad), numLog(num);
        QStringList expected, expectedNum;
        // Presses all ten digits and not just the expected ones, so that a reaction from 0 or from
        // 4 to 9 would show up as an extra event.
        for (int k = 0; k <= 9; ++k) {
            pad.longPress(k);
            num.longPress(k);
            if (keys.contains(k)) {
                expected.append(QStringLiteral("finish %1").arg(k));
                expectedNum.append(QStringLiteral("checkout %1").arg(k));
            }
        }
        // Comes before the comparisons because a failed QCOMPARE returns at once; the sink would
        // then still point to a list that no longer exists.
        Haptics::setSink({});
        QCOMPARE(pad.longPressKeys(), keys);
        QCOMPARE(num.longPressKeys(), keys);
        QCOMPARE(log.events, expected);
        QCOMPARE(numLog.events, expectedNum);
        // Both pads report to the same sink: with a minimum of 2 the keys 2 and 3 react on each,
        // which makes 4 impacts.
        QCOMPARE(felt.size(), 2 * keys.size()); // a heavy impact before each checkout
        QVERIFY(!felt.contains(Haptics::Kind::selectionClick));
    }

    void scorerPadKeys() {
        ScorerPadItem pad;
        PadLog log(pad);
        pad.setText(QString());
        pad.tapKey(QStringLiteral("7"));
        // Deleting is passed on even with nothing typed, unlike on the training pad, where the key
        // is disabled then.
        pad.tapKey(QStringLiteral("back"));
        pad.tapKey(QStringLiteral("ok")); // nothing typed: the screen takes "0"
        pad.tapQuick(60);
        pad.tapQuick(0);
        pad.tapRest(); // no "Rest" key without a rest action
        pad.setHasRest(true);
        pad.tapRest();
        // The first tap on rest is missing from the list, so the single "rest" at the end comes
        // from the tap after setHasRest.
        QCOMPARE(log.events, (QStringList{"digit 7", "back", "submit", "submit 60", "submit 0", "rest"}));
        // Disabled: every key is shown and none reacts.
        log.events.clear();
        // Without a minimum a long press would be silent anyway; with 1 set, and rest still
        // available from above, only the disabled state can explain the empty log.
        pad.setMinDarts(1);
        pad.setDisabled(true);
        for (const char *k : {"1", "back", "ok"}) pad.tapKey(QString::fromLatin1(k));
        pad.tapQuick(180);
        pad.tapRest();
        pad.longPress(1);
        QVERIFY(log.events.isEmpty());
    }

    // The display takes 0.14 of the height and the extra key 0.12, each within fixed bounds. The
    // key font is 0.42 of a quarter of what is left after both and 16 more.
    void numPadSizes_data() {
        QTest::addColumn<qreal>("height");
        QTest::addColumn<bool>("extra");
        QTest::addColumn<qreal>("display");
        QTest::addColumn<qreal>("extraHeight");
        QTest::addColumn<qreal>("keyFont");
        // 379.6 / 4 × 0.42 is about 39.9, just under the upper bound of 40.
        QTest::newRow("460 without extra") << 460.0 << false << 64.4 << 0.0 << (460 - 64.4 - 16) / 4 * 0.42;
        QTest::newRow("460 with extra") << 460.0 << true << 64.4 << 55.2 << (460 - 64.4 - 55.2 - 16) / 4 * 0.42;
        // 0.14 and 0.12 of 200 would be 28 and 24, both raised to 40. That leaves 26 for each row
        // of keys and a font of about 11, raised to 18.
        QTest::newRow("low keeps the minimums") << 200.0 << true << 40.0 << 40.0 << 18.0;
        // 140, 120 and about 88 are cut to 76, 68 and 40.
        QTest::newRow("tall keeps the maximums") << 1000.0 << true << 76.0 << 68.0 << 40.0;
    }
    void numPadSizes() {
        QFETCH(qreal, height);
        QFETCH(bool, extra);
        QFETCH(qreal, display);
        QFETCH(qreal, extraHeight);
        QFETCH(qreal, keyFont);
        const NumPadSizes s = NumPadItem::sizesFor(height, extra);
        QCOMPARE(s.display, display);
        QCOMPARE(s.extra, extraHeight);
        QCOMPARE(s.keyFont, keyFont);
    }

    void numPadKeys() {
        NumPadItem pad;
        PadLog log(pad);
        pad.tapKey(QStringLiteral("back")); // nothing typed: disabled
        QVERIFY(!pad.backspaceEnabled());
        // A typed digit is what enables deleting; the same tap as before now reaches the log.
        pad.setText(QStringLiteral("4"));
        pad.tapKey(QStringLiteral("back"));
        pad.tapKey(QStringLiteral("ok"));
        pad.tapKey(QStringLiteral("0"));
        pad.tapExtra(); // no extra button without a label
        pad.tapRest();
        pad.setExtraLabel(QStringLiteral("Daneben – halbieren"));
        pad.setHasRest(true);
        pad.tapExtra();
        pad.tapRest();
        pad.setText(QString());
        pad.tapKey(QStringLiteral("ok")); // OK is always there
        // Six events for ten taps: the first "back" and the first "extra" and "rest" left no
        // trace, because what they need was set only later. The texts come in the order of the
        // taps that got through.
        QCOMPARE(log.events, (QStringList{"back", "ok", "digit 0", "extra", "rest", "ok"}));
        QCOMPARE(pad.extraGlyph(), QStringLiteral("cross"));
        // A checkout action alone is no long press: it needs the minimum too.
        pad.setHasCheckout(true);
        QVERIFY(pad.longPressKeys().isEmpty());
        // Now the other way round: a minimum without the action gives no long press either.
        pad.setCheckoutMinDarts(2);
        pad.setHasCheckout(false);
        QVERIFY(pad.longPressKeys().isEmpty());
    }

    // Two kinds of refusal: a rest no three darts can finish gets one text whatever the darts, and
    // a rest that only needs more darts gets another that names the number. An empty string stands
    // for no refusal.
    void checkoutRefusals_data() {
        QTest::addColumn<int>("rest");
        QTest::addColumn<int>("darts");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("one dart on a double") << 40 << 1 << QString();
        QTest::newRow("more darts than needed") << 40 << 3 << QString();
        // Two darts finish at most 110, a treble 20 and the bull, while 170 takes two treble 20s
        // and the bull.
        QTest::newRow("170 needs three") << 170 << 2 << QStringLiteral("170 geht nicht mit 2 Darts");
        QTest::newRow("one dart, no plural") << 61 << 1 << QStringLiteral("61 geht nicht mit 1 Dart");
        QTest::newRow("a bogey") << 169 << 3 << QStringLiteral("169 ist nicht zu checken");
        // The last dart has to be a double, and the smallest one is worth 2.
        QTest::newRow("rest 1") << 1 << 3 << QStringLiteral("1 ist nicht zu checken");
    }
    void checkoutRefusals() {
        QFETCH(int, rest);
        QFETCH(int, darts);
        QFETCH(QString, refusal);
        // checkoutRefusal returns no value when the checkout is possible; mapping that to an empty
        // string lets one column describe both outcomes.
        QCOMPARE(checkoutRefusal(rest, darts).value_or(QString()), refusal);
    }
};

QTEST_MAIN(TestPads)
#include "tst_pads.moc"
