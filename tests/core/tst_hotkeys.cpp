// Key ids: the table from Qt key presses to the stored 64-bit ids and back,
// the German key names, and the scorer actions.

#include "core/hotkeys.h"

#include <QSet>
#include <QTest>

class TestHotkeys : public QObject {
    Q_OBJECT
private slots:
    void everyKeyRoundTrips() {
        const QList<KeyId> keys = allKeyboardKeys();
        QVERIFY(keys.size() > 150);
        QSet<KeyId> seen;
        for (KeyId id : keys) {
            QVERIFY2(!seen.contains(id), qPrintable(QString::number(id, 16)));
            seen.insert(id);
            const auto press = qtKeyForId(id);
            QVERIFY2(press, qPrintable(QString::number(id, 16)));
            QCOMPARE(keyIdFromQt(press->key, press->modifiers, press->nativeScanCode), std::optional<KeyId>(id));
            QVERIFY(isKnownKey(id));
            QVERIFY2(id == KeyId('?') || keyName(id) != QLatin1String("?"), qPrintable(QString::number(id, 16)));
        }
    }

    void fixedIds_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<quint64>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("space") << int(Qt::Key_Space) << false << quint64(0x20) << "Leertaste";
        QTest::newRow("a") << int(Qt::Key_A) << false << quint64(0x61) << "A";
        QTest::newRow("1") << int(Qt::Key_1) << false << quint64(0x31) << "1";
        QTest::newRow("minus") << int(Qt::Key_Minus) << false << quint64(0x2d) << "-";
        QTest::newRow("umlaut") << int(Qt::Key_Adiaeresis) << false << quint64(0xe4) << "Ä";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << false << quint64(0x100000008) << "Rücktaste";
        QTest::newRow("tab") << int(Qt::Key_Tab) << false << quint64(0x100000009) << "Tab";
        QTest::newRow("enter") << int(Qt::Key_Return) << false << quint64(0x10000000d) << "Eingabe";
        QTest::newRow("escape") << int(Qt::Key_Escape) << false << quint64(0x10000001b) << "Esc";
        QTest::newRow("delete") << int(Qt::Key_Delete) << false << quint64(0x10000007f) << "Entf";
        QTest::newRow("down") << int(Qt::Key_Down) << false << quint64(0x100000301) << "Pfeil unten";
        QTest::newRow("up") << int(Qt::Key_Up) << false << quint64(0x100000304) << "Pfeil oben";
        QTest::newRow("end") << int(Qt::Key_End) << false << quint64(0x100000305) << "Ende";
        QTest::newRow("home") << int(Qt::Key_Home) << false << quint64(0x100000306) << "Pos1";
        QTest::newRow("page down") << int(Qt::Key_PageDown) << false << quint64(0x100000307) << "Bild ab";
        QTest::newRow("page up") << int(Qt::Key_PageUp) << false << quint64(0x100000308) << "Bild auf";
        QTest::newRow("insert") << int(Qt::Key_Insert) << false << quint64(0x100000407) << "Einfg";
        QTest::newRow("F1") << int(Qt::Key_F1) << false << quint64(0x100000801) << "F1";
        QTest::newRow("F8") << int(Qt::Key_F8) << false << quint64(0x100000808) << "F8";
        QTest::newRow("F9") << int(Qt::Key_F9) << false << quint64(0x100000809) << "F9";
        QTest::newRow("F12") << int(Qt::Key_F12) << false << quint64(0x10000080c) << "F12";
        QTest::newRow("numpad enter") << int(Qt::Key_Enter) << true << quint64(0x20000020d) << "Num Eingabe";
        QTest::newRow("numpad 0") << int(Qt::Key_0) << true << quint64(0x200000230) << "Num 0";
        QTest::newRow("numpad 9") << int(Qt::Key_9) << true << quint64(0x200000239) << "Num 9";
        QTest::newRow("numpad minus") << int(Qt::Key_Minus) << true << quint64(0x20000022d) << "Num -";
        QTest::newRow("numpad plus") << int(Qt::Key_Plus) << true << quint64(0x20000022b) << "Num +";
        QTest::newRow("numpad multiply") << int(Qt::Key_Asterisk) << true << quint64(0x20000022a) << "Num *";
        QTest::newRow("numpad divide") << int(Qt::Key_Slash) << true << quint64(0x20000022f) << "Num /";
        QTest::newRow("numpad decimal") << int(Qt::Key_Period) << true << quint64(0x20000022e) << "Num .";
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
        QVERIFY(*keyIdFromQt(Qt::Key_5, Qt::NoModifier) != *keyIdFromQt(Qt::Key_5, Qt::KeypadModifier));
        // Other modifiers do not change the key.
        QCOMPARE(keyIdFromQt(Qt::Key_F9, Qt::ShiftModifier | Qt::ControlModifier), std::optional<KeyId>(Keys::f9));
        // Right-hand modifiers are told apart by their scan code.
        QCOMPARE(keyIdFromQt(Qt::Key_Shift, Qt::ShiftModifier, 50), std::optional<KeyId>(0x200000102));
        QCOMPARE(keyIdFromQt(Qt::Key_Shift, Qt::ShiftModifier, 62), std::optional<KeyId>(0x200000103));
    }

    void idsForViews() {
        Hotkeys keys;
        QCOMPARE(keys.keyId(Qt::Key_0, Qt::KeypadModifier).toDouble(), double(0x200000230));
        QCOMPARE(keys.keyId(Qt::Key_F9, 0).toDouble(), double(Keys::f9));
        QVERIFY(keys.keyId(Qt::Key_unknown, 0).isNull());
        QCOMPARE(keys.name(double(Keys::pageUp)), QStringLiteral("Bild auf"));
    }

    void unknownKeys() {
        QCOMPARE(keyIdFromQt(Qt::Key_unknown, Qt::NoModifier), std::nullopt);
        QCOMPARE(keyName(0x7fffffffffffULL), QStringLiteral("?"));
        QVERIFY(!isKnownKey(0x7fffffffffffULL));
        QVERIFY(!isKnownKey(0x41)); // upper case never is an id
        QVERIFY(!isKnownKey(0x07));
        QVERIFY(!qtKeyForId(0x100000999));
    }

    void reservedKeys() {
        QCOMPARE(digitKeys().size(), 20);
        QCOMPARE(digitKeys().value(Keys::numpad0 + 7), QStringLiteral("7"));
        QCOMPARE(digitKeys().value('3'), QStringLiteral("3"));
        for (KeyId k : {KeyId('0'), KeyId('9'), Keys::numpad0 + 5, Keys::enter, Keys::numpadEnter, Keys::backspace, Keys::escape})
            QVERIFY2(isReservedKey(k), qPrintable(keyName(k)));
        for (KeyId k : {Keys::numpadSubtract, Keys::f1, Keys::del, KeyId('a'), Keys::space})
            QVERIFY2(!isReservedKey(k), qPrintable(keyName(k)));
    }

    void hints() { QCOMPARE(keyHint(actionDefaultKey(ScorerAction::undo)), QStringLiteral(" (Entf)")); }

    void scorerActions() {
        QStringList names;
        QList<KeyId> defaults;
        for (ScorerAction a : kScorerActions) {
            names.append(actionName(a));
            defaults.append(actionDefaultKey(a));
            QCOMPARE(actionFromName(actionName(a)), std::optional<ScorerAction>(a));
            QVERIFY(!actionLabel(a).isEmpty() && !actionDescription(a).isEmpty());
        }
        QCOMPARE(names, (QStringList{"rest", "finish1", "finish2", "finish3", "swap", "undo"}));
        QCOMPARE(defaults, (QList<KeyId>{0x100000809, 0x10000080a, 0x10000080b, 0x10000080c, 0x100000808, 0x10000007f}));
        QCOMPARE(actionLabel(ScorerAction::swap), QStringLiteral("Spielerwechsel"));
        QCOMPARE(actionFromName(QStringLiteral("Undo")), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestHotkeys)
#include "tst_hotkeys.moc"
