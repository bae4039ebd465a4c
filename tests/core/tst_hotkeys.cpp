// Key ids: the table from Qt key presses to the stored 64-bit ids and back,
// the toolkit's key labels, and the scorer actions.

#include "core/hotkeys.h"

#include <QSet>
#include <QTest>

// Pins the numeric key ids, their labels and the scorer actions built on them. One test walks the
// whole key table in both directions, and the data-driven tests compare single rows with literal
// ids and texts, so a consistent change on both sides of the table still shows up. The remaining
// tests cover what lies around the table: the ids handed to views, values that are no key, the
// reserved keys and the order of the actions.
class TestHotkeys : public QObject {
    Q_OBJECT
private slots:
    // Goes from id to Qt key press and back to the id, so an entry missing or wrong in either
    // direction fails. The messages print the id in hex, the form used in the tables below.
    void everyKeyRoundTrips() {
        const QList<KeyId> keys = allKeyboardKeys();
        // Without a lower bound, an empty or badly shortened list would let the loop pass without
        // checking much.
        QVERIFY(keys.size() > 150);
        QSet<KeyId> seen;
        for (KeyId id : keys) {
            // Two keys sharing an id could not be told apart once stored.
            QVERIFY2(!seen.contains(id), qPrintable(QString::number(id, 16)));
            seen.insert(id);
            const auto press = qtKeyForId(id);
            QVERIFY2(press, qPrintable(QString::number(id, 16)));
            // The scan code has to go along: left and right modifiers share one Qt key, so without
            // it the right-hand ones would come back as the left.
            QCOMPARE(keyIdFromQt(press->key, press->modifiers, press->nativeScanCode), std::optional<KeyId>(id));
            QVERIFY(isKnownKey(id));
            // "?" is also the name given to unknown ids, so only the question mark key itself may
            // carry it.
            QVERIFY2(id == KeyId('?') || keyName(id) != QLatin1String("?"), qPrintable(QString::number(id, 16)));
        }
    }

    // Each row becomes one run of fixedIds. The ids are written out as numbers rather than taken
    // from Keys, so that a changed constant cannot change the expectation with it.
    void fixedIds_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<quint64>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("space") << int(Qt::Key_Space) << false << quint64(0x20) << "Space";
        // Letters use the lower-case code as id but show an upper-case label; the umlaut row does
        // the same with 0xe4 and "Ä".
        QTest::newRow("a") << int(Qt::Key_A) << false << quint64(0x61) << "A";
        QTest::newRow("1") << int(Qt::Key_1) << false << quint64(0x31) << "1";
        QTest::newRow("minus") << int(Qt::Key_Minus) << false << quint64(0x2d) << "-";
        QTest::newRow("umlaut") << int(Qt::Key_Adiaeresis) << false << quint64(0xe4) << "Ä";
        // Backspace, Tab, Enter, Escape and Delete are their ASCII control codes plus 0x100000000,
        // here 0x08.
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << false << quint64(0x100000008) << "Backspace";
        QTest::newRow("tab") << int(Qt::Key_Tab) << false << quint64(0x100000009) << "Tab";
        QTest::newRow("enter") << int(Qt::Key_Return) << false << quint64(0x10000000d) << "Enter";
        QTest::newRow("escape") << int(Qt::Key_Escape) << false << quint64(0x10000001b) << "Escape";
        QTest::newRow("delete") << int(Qt::Key_Delete) << false << quint64(0x10000007f) << "Delete";
        QTest::newRow("down") << int(Qt::Key_Down) << false << quint64(0x100000301) << "Arrow Down";
        QTest::newRow("up") << int(Qt::Key_Up) << false << quint64(0x100000304) << "Arrow Up";
        QTest::newRow("end") << int(Qt::Key_End) << false << quint64(0x100000305) << "End";
        QTest::newRow("home") << int(Qt::Key_Home) << false << quint64(0x100000306) << "Home";
        QTest::newRow("page down") << int(Qt::Key_PageDown) << false << quint64(0x100000307) << "Page Down";
        QTest::newRow("page up") << int(Qt::Key_PageUp) << false << quint64(0x100000308) << "Page Up";
        QTest::newRow("insert") << int(Qt::Key_Insert) << false << quint64(0x100000407) << "Insert";
        QTest::newRow("F1") << int(Qt::Key_F1) << false << quint64(0x100000801) << "F1";
        QTest::newRow("F8") << int(Qt::Key_F8) << false << quint64(0x100000808) << "F8";
        QTest::newRow("F9") << int(Qt::Key_F9) << false << quint64(0x100000809) << "F9";
        QTest::newRow("F12") << int(Qt::Key_F12) << false << quint64(0x10000080c) << "F12";
        // Keypad ids are the character code plus 0x200000200: Enter 0x0d gives 0x20000020d, and
        // the digit 0 (0x30) gives 0x200000230.
        QTest::newRow("numpad enter") << int(Qt::Key_Enter) << true << quint64(0x20000020d) << "Numpad Enter";
        QTest::newRow("numpad 0") << int(Qt::Key_0) << true << quint64(0x200000230) << "Numpad 0";
        QTest::newRow("numpad 9") << int(Qt::Key_9) << true << quint64(0x200000239) << "Numpad 9";
        QTest::newRow("numpad minus") << int(Qt::Key_Minus) << true << quint64(0x20000022d) << "Numpad Subtract";
        QTest::newRow("numpad plus") << int(Qt::Key_Plus) << true << quint64(0x20000022b) << "Numpad Add";
        QTest::newRow("numpad multiply") << int(Qt::Key_Asterisk) << true << quint64(0x20000022a) << "Numpad Multiply";
        QTest::newRow("numpad divide") << int(Qt::Key_Slash) << true << quint64(0x20000022f) << "Numpad Divide";
        QTest::newRow("right") << int(Qt::Key_Right) << false << quint64(0x100000303) << "Arrow Right";
        QTest::newRow("left") << int(Qt::Key_Left) << false << quint64(0x100000302) << "Arrow Left";
        QTest::newRow("caps lock") << int(Qt::Key_CapsLock) << false << quint64(0x100000104) << "Caps Lock";
        QTest::newRow("print") << int(Qt::Key_Print) << false << quint64(0x100000608) << "Print Screen";
        // fixedIds passes no scan code, and a modifier without one counts as the left-hand key.
        QTest::newRow("alt") << int(Qt::Key_Alt) << false << quint64(0x200000104) << "Alt Left";
        QTest::newRow("control") << int(Qt::Key_Control) << false << quint64(0x200000100) << "Control Left";
        QTest::newRow("numpad decimal") << int(Qt::Key_Period) << true << quint64(0x20000022e) << "Numpad Decimal";
    }
    void fixedIds() {
        QFETCH(int, qtKey);
        QFETCH(bool, keypad);
        QFETCH(quint64, id);
        QFETCH(QString, name);
        QCOMPARE(keyIdFromQt(qtKey, keypad ? Qt::KeypadModifier : Qt::NoModifier), std::optional<KeyId>(id));
        QCOMPARE(keyName(id), name);
    }

    void mainRowAndKeypadDiffer() {
        // Qt reports the same key code for both fives; the keypad modifier is all that separates
        // them.
        QVERIFY(*keyIdFromQt(Qt::Key_5, Qt::NoModifier) != *keyIdFromQt(Qt::Key_5, Qt::KeypadModifier));
        // Other modifiers do not change the key.
        QCOMPARE(keyIdFromQt(Qt::Key_F9, Qt::ShiftModifier | Qt::ControlModifier), std::optional<KeyId>(Keys::f9));
        // Right-hand modifiers are told apart by their scan code.
        QCOMPARE(keyIdFromQt(Qt::Key_Shift, Qt::ShiftModifier, 50), std::optional<KeyId>(0x200000102));
        // Key and modifiers equal those of the check before; only the scan code moves the result
        // from 0x200000102 to 0x200000103.
        QCOMPARE(keyIdFromQt(Qt::Key_Shift, Qt::ShiftModifier, 62), std::optional<KeyId>(0x200000103));
    }

    void idsForViews() {
        Hotkeys keys;
        // The ids need more than 32 bits, so an int would cut them off; a double holds whole
        // numbers exactly up to 2^53.
        QCOMPARE(keys.keyId(Qt::Key_0, Qt::KeypadModifier).toDouble(), double(0x200000230));
        QCOMPARE(keys.keyId(Qt::Key_F9, 0).toDouble(), double(Keys::f9));
        // A key without an id comes back as null, not as a number that could be mistaken for one.
        QVERIFY(keys.keyId(Qt::Key_unknown, 0).isNull());
        QCOMPARE(keys.name(double(Keys::pageUp)), QStringLiteral("Page Up"));
    }

    // Each lookup has its own answer for a value outside the table: an empty optional, the name
    // "?", or false.
    void unknownKeys() {
        QCOMPARE(keyIdFromQt(Qt::Key_unknown, Qt::NoModifier), std::nullopt);
        QCOMPARE(keyName(0x7fffffffffffULL), QStringLiteral("?"));
        QVERIFY(!isKnownKey(0x7fffffffffffULL));
        QVERIFY(!isKnownKey(0x41)); // upper case never is an id
        QVERIFY(!isKnownKey(0x07));
        QVERIFY(!qtKeyForId(0x100000999));
    }

    void reservedKeys() {
        // Ten digits on the main row and ten on the keypad.
        QCOMPARE(digitKeys().size(), 20);
        // Both rows map to the plain digit text, so a 7 reads the same from either. value()
        // returns an empty string for a missing id, which would fail the comparison.
        QCOMPARE(digitKeys().value(Keys::numpad0 + 7), QStringLiteral("7"));
        QCOMPARE(digitKeys().value('3'), QStringLiteral("3"));
        // Digits, both Enter keys, Backspace and Escape are reserved.
        for (KeyId k : {KeyId('0'), KeyId('9'), Keys::numpad0 + 5, Keys::enter, Keys::numpadEnter, Keys::backspace, Keys::escape})
            QVERIFY2(isReservedKey(k), qPrintable(keyName(k)));
        // Delete stays free although Backspace is reserved: it is the default key of undo.
        for (KeyId k : {Keys::numpadSubtract, Keys::f1, Keys::del, KeyId('a'), Keys::space})
            QVERIFY2(!isReservedKey(k), qPrintable(keyName(k)));
    }

    void hints() {
        // The hint brings its own leading space and brackets, so it can be appended directly to a
        // label.
        QCOMPARE(keyHint(actionDefaultKey(ScorerAction::undo)), QStringLiteral(" (Delete)"));
        QCOMPARE(keyHint(Keys::f9), QStringLiteral(" (F9)"));
    }

    // Name, default key, label and description of each action, one run of scorerActions per row.
    // The default keys are ids from the table above: 0x100000809 is F9, 0x10000007f is Delete.
    void scorerActions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint64>("defaultKey");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("description");
        QTest::newRow("rest") << "rest" << quint64(0x100000809) << "Rest-Eingabe"
                              << "Eingegebene Zahl ist der Rest nach der Aufnahme, nicht die geworfene Punktzahl";
        QTest::newRow("finish1") << "finish1" << quint64(0x10000080a) << "Finish mit 1. Dart"
                                 << "Rest wird mit dem ersten Dart gecheckt";
        QTest::newRow("finish2") << "finish2" << quint64(0x10000080b) << "Finish mit 2. Dart"
                                 << "Rest wird mit dem zweiten Dart gecheckt";
        QTest::newRow("finish3") << "finish3" << quint64(0x10000080c) << "Finish mit 3. Dart"
                                 << "Rest wird mit dem dritten Dart gecheckt";
        QTest::newRow("swap") << "swap" << quint64(0x100000808) << "Spielerwechsel"
                              << "Nach dem Ausbullen: anderer Spieler beginnt (nur vor dem ersten Wurf)";
        QTest::newRow("undo") << "undo" << quint64(0x10000007f) << QString::fromUtf8("Rückgängig")
                              << "Letzte Aufnahme bzw. Runde zurücknehmen";
    }
    void scorerActions() {
        QFETCH(QString, name);
        QFETCH(quint64, defaultKey);
        QFETCH(QString, label);
        QFETCH(QString, description);
        const auto action = actionFromName(name);
        // QVERIFY leaves the test on failure, so the optional is only dereferenced when the name
        // was found.
        QVERIFY(action);
        const ScorerAction a = *action;
        // actionName has to undo actionFromName, or a name written out would not lead back to its
        // action.
        QCOMPARE(actionName(a), name);
        QCOMPARE(actionDefaultKey(a), KeyId(defaultKey));
        QCOMPARE(actionLabel(a), label);
        QCOMPARE(actionDescription(a), description);
    }

    void scorerActionOrder() {
        QStringList names;
        for (ScorerAction a : kScorerActions) names.append(actionName(a));
        QCOMPARE(names, (QStringList{"rest", "finish1", "finish2", "finish3", "swap", "undo"}));
        // The lookup is case-sensitive: "undo" is found, "Undo" is not.
        QCOMPARE(actionFromName(QStringLiteral("Undo")), std::nullopt);
        // A fresh installation lists these keys in the settings, in this order.
        QStringList keys;
        for (ScorerAction a : kScorerActions) keys.append(keyName(actionDefaultKey(a)));
        // The order follows the actions, not the key ids, which is why F8 comes after F12. This
        // also checks the names of F10 and F11, which have no row in fixedIds.
        QCOMPARE(keys, (QStringList{"F9", "F10", "F11", "F12", "F8", "Delete"}));
    }
};

// Runs on a QCoreApplication, so no display is needed; the Qt::Key values come from QtCore.
QTEST_GUILESS_MAIN(TestHotkeys)
#include "tst_hotkeys.moc"
