// The per-dart pad: points under double in, the out rules, and the pad that
// ends a visit by itself on a checkout, a bust or the third dart.

#include "controls/dart_pad.h"
#include "controls/dart_pad_state.h"
#include "controls/haptics.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Presses on the pad, one word each: "D20" selects Double and hits 20, "T5",
// "S20" or "20" a single, "Bull" is Double then the bull key, "25" the outer
// bull, "0" a miss, "D"/"T"/"S" a multiplier key alone, "back", "ok".
void press(DartPadState &pad, const QString &word) {
    // Whole words are matched before the prefix letters are looked at. Without this "back" or
    // "Bull" would fall through to toInt(), which gives 0 for text that is no number, and so be
    // pressed as a miss.
    if (word == QLatin1String("ok")) return pad.submitNow();
    if (word == QLatin1String("back")) return pad.back();
    if (word == QLatin1String("Bull")) {
        pad.selectMultiplier(2);
        return pad.hit(25);
    }
    // Zero means the word names no multiplier key. A bare "20" then leaves the selection alone and
    // is hit with whatever an earlier word selected.
    int multiplier = 0;
    QString rest = word;
    if (word.startsWith(QLatin1Char('S'))) multiplier = 1;
    if (word.startsWith(QLatin1Char('D'))) multiplier = 2;
    if (word.startsWith(QLatin1Char('T'))) multiplier = 3;
    if (multiplier) {
        // This is a real key press, so it toggles: after a lone "D", the word "D20" switches
        // Double off again and hits a single 20.
        pad.selectMultiplier(multiplier);
        rest = word.mid(1);
    }
    // A lone "D", "T" or "S" leaves nothing to hit. The check keeps the empty text from turning
    // into 0, a miss.
    if (!rest.isEmpty()) pad.hit(rest.toInt());
}

// What the pad told the screen: "checkout 2", "submit 60", in order.
struct Outcomes {
    QStringList events;
    // Only signals sent after construction are recorded, so a test sets up its pad first. The
    // lambdas hold this, so the object must stay where it was built and the pad must send nothing
    // once it is gone.
    explicit Outcomes(DartPadState &pad) {
        QObject::connect(&pad, &DartPadState::submit, [this](int total) { events.append(QStringLiteral("submit %1").arg(total)); });
        QObject::connect(&pad, &DartPadState::checkout, [this](int darts) { events.append(QStringLiteral("checkout %1").arg(darts)); });
    }
};

} // namespace

// Qt Test runs each private slot as a test of its own, except visits_data(), which supplies the
// rows for visits(). Every test builds a new pad, so no darts or settings carry over between them;
// only the haptics sink is shared and has to be put back.
class TestDartPad : public QObject {
    Q_OBJECT
private slots:
    void labels() {
        QCOMPARE((PadDart{1, 0}).label(), QStringLiteral("0"));
        QCOMPARE((PadDart{1, 25}).label(), QStringLiteral("25"));
        QCOMPARE((PadDart{2, 25}).label(), QStringLiteral("Bull"));
        QCOMPARE((PadDart{1, 20}).label(), QStringLiteral("S20"));
        QCOMPARE((PadDart{2, 16}).label(), QStringLiteral("D16"));
        QCOMPARE((PadDart{3, 19}).label(), QStringLiteral("T19"));
    }

    void scoreWithDoubleIn() {
        const QList<PadDart> darts{{1, 20}, {2, 10}, {1, 5}};
        // The multiplier comes first in a PadDart, so this is 20 + 2 * 10 + 5 = 45. With double
        // in, the opening double itself counts: 20 + 5 = 25.
        QCOMPARE(padScore(darts, false), 45);
        QCOMPARE(padScore(darts, true), 25); // the 20 before the double counts nothing
        QCOMPARE(padScore({{1, 20}, {1, 20}, {1, 20}}, true), 0);
        QCOMPARE(padScore({{1, 25}, {2, 25}, {1, 1}}, true), 51); // the bull's eye opens, the outer bull does not
    }

    // Each row: the pad's settings, the presses, and what the screen hears.
    void visits_data() {
        QTest::addColumn<int>("rest");
        QTest::addColumn<bool>("doubleOut");
        QTest::addColumn<bool>("masterOut");
        QTest::addColumn<bool>("doubleIn");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("dartsLeft"); // entered and not yet handed over
        // The values are streamed in the order of the columns above, and visits() fetches them by
        // those names and types, so a new column must be added in all these places.
        const auto rows = [](const char *name, int rest, bool dout, bool mout, bool din, QStringList presses,
                             QStringList events, int left) {
            QTest::newRow(name) << rest << dout << mout << din << presses << events << left;
        };
        rows("double finishes at once", 40, true, false, false, {"D20"}, {"checkout 1"}, 0);
        rows("zero with a single is a bust", 40, true, false, false, {"20", "20"}, {"submit 0"}, 0);
        rows("bull's eye finishes", 50, true, false, false, {"Bull"}, {"checkout 1"}, 0);
        // 41 - 40 leaves 1, which no double can finish, so the visit ends as a bust after two
        // darts. The next row has the same darts without double out, where a single 1 can still
        // finish.
        rows("one left under double out", 41, true, false, false, {"20", "20"}, {"submit 0"}, 0);
        rows("single out waits for the third dart", 41, false, false, false, {"20", "20"}, {}, 2);
        rows("single out finishes with the third", 41, false, false, false, {"20", "20", "1"}, {"checkout 3"}, 0);
        // Double out is on in this row too: master out widens it to triples, and the next row
        // shows the same dart refused without it.
        rows("master out takes a triple", 60, true, true, false, {"T20"}, {"checkout 1"}, 0);
        rows("double out refuses a triple", 60, true, false, false, {"T20"}, {"submit 0"}, 0);
        rows("double in counts from the double", 501, true, false, true, {"20", "D10", "5"}, {"submit 25"}, 0);
        rows("double in never opened", 501, true, false, true, {"20", "20", "20"}, {"submit 0"}, 0);
        // The third dart brings the rest to 0 with a triple, so the bust rule wins over the full
        // visit and 0 is handed over instead of 180.
        rows("180 on 180 double out", 180, true, false, false, {"T20", "T20", "T20"}, {"submit 0"}, 0);
        rows("three open darts", 501, true, false, false, {"T20", "T19", "5"}, {"submit 122"}, 0);
        rows("ok after one dart", 501, true, false, false, {"T20", "ok"}, {"submit 60"}, 0);
        rows("ok without a dart", 501, true, false, false, {"ok"}, {"submit 0"}, 0);
        rows("no triple bull", 501, true, false, false, {"T25", "ok"}, {"submit 0"}, 0);
        // The miss uses up the selected Double, so the following 20 counts 20 and not 40.
        rows("a miss takes no multiplier", 501, true, false, false, {"D0", "20", "ok"}, {"submit 20"}, 0);
        rows("backspace drops the multiplier first", 501, true, false, false, {"20", "D", "back", "5", "ok"},
             {"submit 25"}, 0);
        rows("second backspace drops the dart", 501, true, false, false, {"20", "D", "back", "back", "5", "ok"},
             {"submit 5"}, 0);
        // Unlike Double and Triple, Single does not toggle: "S" replaces Triple, and the S in
        // "S20" leaves it at single.
        rows("Single always selects single", 501, true, false, false, {"T", "S", "S20", "ok"}, {"submit 20"}, 0);
        rows("the same multiplier again deselects", 501, true, false, false, {"D", "D20", "ok"}, {"submit 20"}, 0);
        // The third dart hands over 60 and empties the pad, so the fourth is the first dart of a
        // new visit, which "ok" submits as 20.
        rows("a fourth dart never counts", 501, true, false, false, {"20", "20", "20", "20", "ok"},
             {"submit 60", "submit 20"}, 0);
    }
    void visits() {
        QFETCH(int, rest);
        QFETCH(bool, doubleOut);
        QFETCH(bool, masterOut);
        QFETCH(bool, doubleIn);
        QFETCH(QStringList, presses);
        QFETCH(QStringList, events);
        QFETCH(int, dartsLeft);
        DartPadState pad;
        pad.setRest(rest);
        pad.setDoubleOut(doubleOut);
        pad.setMasterOut(masterOut);
        pad.setDoubleIn(doubleIn);
        Outcomes heard(pad);
        for (const QString &p : presses) press(pad, p);
        QCOMPARE(heard.events, events);
        QCOMPARE(pad.dartCount(), dartsLeft);
        // Whatever keys a row presses, the pad must end on Single, also after a refused bull or a
        // bust.
        QCOMPARE(pad.multiplier(), 1);
    }

    void display() {
        DartPadState pad;
        pad.setRest(50);
        QCOMPARE(pad.slotLabels(), (QStringList{"–", "–", "–"}));
        QCOMPARE(pad.nextSlot(), 0);
        pad.selectMultiplier(2);
        QCOMPARE(pad.bullLabel(), QStringLiteral("Bull"));
        QCOMPARE(DartPadState::numberLabel(20, pad.multiplier()), QStringLiteral("D20"));
        pad.selectMultiplier(3);
        QVERIFY(!pad.bullEnabled());
        QCOMPARE(pad.bullLabel(), QStringLiteral("25"));
        pad.hit(20); // T20: 60 on 50, a bust at once
        QCOMPARE(pad.dartCount(), 0);
        // The bust emptied the slots but left the rest at 50, so these two darts fill the first
        // two slots and leave 50 - 40 = 10.
        press(pad, QStringLiteral("S20"));
        press(pad, QStringLiteral("S20"));
        QCOMPARE(pad.slotLabels(), (QStringList{"S20", "S20", "–"}));
        QCOMPARE(pad.sum(), 40);
        QCOMPARE(pad.restText(), QStringLiteral("Rest 10"));
        QCOMPARE(pad.nextSlot(), 2);
        pad.setLocked(true);
        QCOMPARE(pad.nextSlot(), -1); // no green mark while locked
    }

    void lockedPadIgnoresEveryKey() {
        DartPadState pad;
        pad.setRest(40);
        // One dart is entered before locking so that "back" has something it could wrongly remove.
        // It leaves 35, so an unlocked D20 would bust and be heard as an event.
        press(pad, QStringLiteral("S5"));
        pad.setLocked(true);
        Outcomes heard(pad);
        for (const char *p : {"D20", "T", "back", "ok", "0"}) press(pad, QString::fromLatin1(p));
        QVERIFY(heard.events.isEmpty());
        QCOMPARE(pad.dartCount(), 1);
        QCOMPARE(pad.multiplier(), 1);
    }

    // A booked visit, an undo or a turn change from elsewhere empties the pad.
    void newVisitClearsThePad() {
        DartPadState pad;
        pad.setRest(301);
        pad.setResetKey(QStringLiteral("0-4"));
        press(pad, QStringLiteral("T20"));
        pad.selectMultiplier(2);
        pad.setResetKey(QStringLiteral("1-5"));
        QCOMPARE(pad.dartCount(), 0);
        QCOMPARE(pad.multiplier(), 1);
        press(pad, QStringLiteral("T20"));
        pad.setResetKey(QStringLiteral("1-5")); // the same visit: kept
        QCOMPARE(pad.dartCount(), 1);
        // A changed rest clears the pad by itself, even though the reset key is still "1-5".
        pad.setRest(241);
        QCOMPARE(pad.dartCount(), 0);
    }

    void haptics() {
        QList<Haptics::Kind> felt;
        // The sink is static and outlives this test, while the lambda refers to the local list. It
        // is therefore removed before the comparison, since a failing QCOMPARE returns at once and
        // would skip anything after it.
        Haptics::setSink([&felt](Haptics::Kind k) { felt.append(k); });
        DartPadState pad;
        pad.setRest(501);
        press(pad, QStringLiteral("T20"));
        press(pad, QStringLiteral("T25")); // refused: no click
        press(pad, QStringLiteral("0"));
        Haptics::setSink({});
        QCOMPARE(felt, (QList<Haptics::Kind>{Haptics::Kind::selectionClick, Haptics::Kind::selectionClick}));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its generated moc code has to be included
// here, after the class definition.
QTEST_MAIN(TestDartPad)
#include "tst_dart_pad.moc"
