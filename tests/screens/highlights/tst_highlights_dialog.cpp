// The highlights editor: its "Wer" options, adding with its checks, removing,
// and what it answers.

#include "screens/highlights_dialog/highlights_dialog_state.h"

#include <QJsonArray>
#include <QTest>

namespace {

QVariantMap players() {
    QVariantMap out;
    out["1"] = QVariantMap{{"id", 1}, {"firstName", "Jonas"}, {"lastName", "Behrens"}, {"nickname", "Joe"}};
    out["2"] = QVariantMap{{"id", 2}, {"firstName", "Miriam"}, {"lastName", "Kowalski"}};
    out["11"] = QVariantMap{{"id", 11}, {"firstName", "Dennis"}, {"lastName", "Krüger"}};
    out["12"] = QVariantMap{{"id", 12}, {"firstName", "Anja"}, {"lastName", "Lindner"}};
    return out;
}

QStringList labels(const QVariantList &options) {
    QStringList out;
    for (const QVariant &o : options) out.append(o.toMap().value("label").toString());
    return out;
}

void setUp(HighlightsDialogState &d, const QVariantList &home, const QVariantList &away, const QVariantList &highlights = {}) {
    d.setGame({{"homePlayerIds", home}, {"awayPlayerIds", away}});
    d.setPlayers(players());
    d.setHighlights(highlights);
}

} // namespace

class TestHighlightsDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void whoOptions_data() {
        QTest::addColumn<QVariantList>("home");
        QTest::addColumn<QVariantList>("away");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("single") << QVariantList{1} << QVariantList{11}
                                << QStringList{"Heim · Jonas Behrens „Joe“", "Gast · Dennis Krüger"};
        QTest::newRow("double") << QVariantList{1, 2} << QVariantList{11, 12}
                                << QStringList{"Heim · Jonas Behrens „Joe“", "Heim · Miriam Kowalski", "Heim · Doppelpaar",
                                               "Gast · Dennis Krüger", "Gast · Anja Lindner", "Gast · Doppelpaar"};
        QTest::newRow("unknown player") << QVariantList{7} << QVariantList{} << QStringList{"Heim · –"};
        QTest::newRow("no line-up") << QVariantList{} << QVariantList{} << QStringList{};
    }
    void whoOptions() {
        QFETCH(QVariantList, home);
        QFETCH(QVariantList, away);
        QFETCH(QStringList, labels);
        HighlightsDialogState d;
        setUp(d, home, away);
        QCOMPARE(::labels(d.whoOptions()), labels);
        QCOMPARE(d.who(), labels.isEmpty() ? QString() : d.whoOptions().first().toMap().value("key").toString());
    }

    // Each add checks the player, the range of the kind and the pair rule.
    void adding_data() {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("label");
        QTest::newRow("max") << "home:1" << "max" << "180" << "" << "180 · Jonas Behrens „Joe“ (Heim)";
        QTest::newRow("181") << "home:1" << "max" << "181" << "Max (171–180): 171 bis 180" << "";
        QTest::newRow("abc") << "away:11" << "max" << "abc" << "Max (171–180): 171 bis 180" << "";
        QTest::newRow("high finish") << "away:12" << "hf" << " 121 " << "" << "High Finish 121 · Anja Lindner (Gast)";
        QTest::newRow("high finish too low") << "away:12" << "hf" << "99" << "High Finish: 100 bis 170" << "";
        QTest::newRow("short leg of the pair") << "home:pair" << "sl" << "12" << "" << "Short Leg 12 Darts · Doppelpaar (Heim)";
        QTest::newRow("short leg too long") << "home:2" << "sl" << "19" << "Short Leg (Darts): 9 bis 18" << "";
        QTest::newRow("pair with a finish") << "home:pair" << "hf" << "120" << "Max und High Finish bitte einem Spieler zuordnen" << "";
    }
    void adding() {
        QFETCH(QString, who);
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, error);
        QFETCH(QString, label);
        HighlightsDialogState d;
        setUp(d, {1, 2}, {11, 12});
        d.setWho(who);
        d.setKind(kind);
        d.setValueText(value);
        d.add();
        QCOMPARE(d.error(), error);
        QCOMPARE(d.itemLabels(), label.isEmpty() ? QStringList() : QStringList{label});
        if (label.isEmpty()) return;
        const QJsonObject item = d.items().first().toObject();
        QCOMPARE(item.value("side").toString(), who.section(':', 0, 0));
        QCOMPARE(item.value("playerId"), who.endsWith("pair") ? QJsonValue(QJsonValue::Null) : QJsonValue(who.section(':', 1).toInt()));
        QCOMPARE(item.keys(), QStringList({"kind", "playerId", "side", "value"}));
        // The inputs stay, so the same highlight can be added again.
        d.add();
        QCOMPARE(d.itemLabels().size(), 2);
    }

    void noPlayerNoHighlight() {
        HighlightsDialogState d;
        setUp(d, {}, {});
        d.add();
        QCOMPARE(d.error(), QStringLiteral("Spieler wählen"));
        QVERIFY(d.result().isEmpty());
    }

    void kindSwitchSetsTheValue() {
        HighlightsDialogState d;
        setUp(d, {1}, {11});
        QCOMPARE(d.valueText(), QStringLiteral("180"));
        d.setKind("hf");
        QCOMPARE(d.valueText(), QString());
        d.setKind("sl");
        QCOMPARE(d.valueLabel(), QStringLiteral("Darts"));
        d.setKind("max");
        QCOMPARE(d.valueText(), QStringLiteral("180"));
        QCOMPARE(d.valueLabel(), QStringLiteral("Wert"));
    }

    // Earlier highlights come first, cut to their four members; removing takes one out.
    void earlierHighlightsAndRemoval() {
        HighlightsDialogState d;
        setUp(d, {1}, {11},
              {QVariantMap{{"side", "away"}, {"playerId", 11}, {"kind", "hf"}, {"value", 140}, {"id", 5}},
               QVariantMap{{"side", "home"}, {"playerId", 1}, {"kind", "max"}, {"value", 177}}});
        QCOMPARE(d.itemLabels(), QStringList({"High Finish 140 · Dennis Krüger (Gast)", "177 · Jonas Behrens „Joe“ (Heim)"}));
        d.add();
        d.remove(0);
        const QVariantList result = d.result();
        QCOMPARE(result.size(), 2);
        QCOMPARE(result.at(0).toMap(), (QVariantMap{{"side", "home"}, {"playerId", 1}, {"kind", "max"}, {"value", 177}}));
        QCOMPARE(result.at(1).toMap().value("value").toInt(), 180);
    }
};

QTEST_MAIN(TestHighlightsDialog)
#include "tst_highlights_dialog.moc"
