// The stored last local setup: reading it over the defaults, writing it back,
// and rewriting its seats from another setup.

#include "rules/local_setup_entries.h"

#include <QTest>

// Test tables hold their cells by metatype, which the setup column of writesInStoredOrder needs.
Q_DECLARE_METATYPE(LocalSetupEntries)

class TestLocalSetupEntries : public QObject {
    Q_OBJECT
private slots:
    void firstUseGivesTheDefaults() {
        const LocalSetupEntries s = LocalSetupEntries::read({});
        QVERIFY(s.seats.isEmpty());
        QCOMPARE(s.startScore, 501);
        QVERIFY(s.doubleOut);
        QVERIFY(!s.masterOut);
        QVERIFY(!s.doubleIn);
        QVERIFY(!s.handicap);
        QCOMPARE(s.legsToWin, 3);
    }

    void readsEveryEntry() {
        // Handicap parts are matched by position to the seats that were kept: 301 goes to Gast, x
        // leaves the bot without a start, 701 goes to the empty name, and 901 has no seat left.
        // The skipped bot takes up no part. An entry without a colon or with the key color changes
        // nothing.
        const LocalSetupEntries s = LocalSetupEntries::read(
            {"name:Gast", "bot:oberliga", "bot:weltklasse", "name:", "nocolon", "mode:301", "do:1", "mo:1", "di:1",
             "hc:301,x,701,901", "legs:2", "color:blue"});
        QCOMPARE(s.seats.size(), 3); // the unknown bot level is skipped
        QCOMPARE(s.seats[0], (LocalSetupSeat{"Gast", std::nullopt, 301}));
        QCOMPARE(s.seats[1].bot, std::optional<QString>("oberliga"));
        QCOMPARE(s.seats[1].name, QStringLiteral("Oberliga-Oli"));
        QCOMPARE(s.seats[1].start, std::nullopt); // unreadable part
        QCOMPARE(s.seats[2], (LocalSetupSeat{"", std::nullopt, 701}));
        QCOMPARE(s.startScore, 301);
        QVERIFY(s.doubleOut && s.masterOut && s.doubleIn && s.handicap);
        QCOMPARE(s.legsToWin, 2);
    }

    void unreadableValuesLeaveTheOptions() {
        // Entries are applied in turn: mode:abc leaves 501 standing and mode:9001 then replaces
        // it. A flag differs from a number here, since do:yes turns double out off instead of
        // keeping its default of true.
        const LocalSetupEntries s = LocalSetupEntries::read({"mode:abc", "legs:", "do:yes", "mode:9001"});
        QCOMPARE(s.startScore, 9001); // taken without a range check
        QCOMPARE(s.legsToWin, 3);
        QVERIFY(!s.doubleOut);
    }

    // Values no game can be played with, or past any darts game, were never
    // stored by the setup: they leave the default, as unreadable ones do.
    void impossibleValuesFallBack_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("startScore");
        QTest::addColumn<int>("legsToWin");
        QTest::addColumn<int>("firstStart"); // the first seat's handicap start, 0 for none
        QTest::newRow("negative legs") << QStringList{"name:A", "legs:-3"} << 501 << 3 << 0;
        QTest::newRow("no legs") << QStringList{"name:A", "legs:0"} << 501 << 3 << 0;
        QTest::newRow("too many legs") << QStringList{"name:A", "legs:100"} << 501 << 3 << 0;
        // Both values are still accepted: 99 legs, where 100 is too many, and a start of 2, where
        // 1 is too low.
        QTest::newRow("legs at the bounds") << QStringList{"name:A", "legs:99", "mode:2"} << 2 << 99 << 0;
        QTest::newRow("negative start") << QStringList{"name:A", "mode:-501"} << 501 << 3 << 0;
        QTest::newRow("start of one") << QStringList{"name:A", "mode:1"} << 501 << 3 << 0;
        // This is the largest int, so it parses as a number and only a range check can turn it
        // down.
        QTest::newRow("huge start") << QStringList{"name:A", "mode:2147483647"} << 501 << 3 << 0;
        QTest::newRow("start outside the choices") << QStringList{"name:A", "mode:9999"} << 9999 << 3 << 0;
        QTest::newRow("negative handicap") << QStringList{"name:A", "mode:301", "hc:-501"} << 301 << 3 << 0;
        QTest::newRow("handicap outside the choices") << QStringList{"name:A", "hc:1500"} << 501 << 3 << 1500;
    }
    void impossibleValuesFallBack() {
        QFETCH(QStringList, entries);
        QFETCH(int, startScore);
        QFETCH(int, legsToWin);
        QFETCH(int, firstStart);
        const LocalSetupEntries s = LocalSetupEntries::read(entries);
        QCOMPARE(s.startScore, startScore);
        QCOMPARE(s.legsToWin, legsToWin);
        // value(0) hands back a default seat if none was read, and value_or(0) turns a missing
        // start into the table's 0.
        QCOMPARE(s.seats.value(0).start.value_or(0), firstStart);
    }

    // A name longer than any person's is no seat, and the stored list keeps
    // only what a setup could have written.
    void overlongEntriesAreDropped() {
        const QString longest(maxPlayerNameLength, QLatin1Char('a'));
        const QString tooLong(maxPlayerNameLength + 1, QLatin1Char('b'));
        // The hc entry is 2000 commas, so it has only empty parts and no readable start; reading
        // gets past it, while boundedSetupEntries drops it whole.
        const QStringList stored{"name:" + longest, "name:" + tooLong, "name:Gast", "mode:301", "hc:" + QString(2000, ','), "legs:2"};
        const LocalSetupEntries s = LocalSetupEntries::read(stored);
        QCOMPARE(s.seats.size(), 2);
        QCOMPARE(s.seats[0].name, longest);
        QCOMPARE(s.seats[1].name, QStringLiteral("Gast"));

        QCOMPARE(boundedSetupEntries(stored), (QStringList{"name:" + longest, "name:Gast", "mode:301", "legs:2"}));
        QStringList many;
        for (int i = 0; i < 200; ++i) many.append(QStringLiteral("name:P%1").arg(i));
        // Of 200 short entries the first 64 stay, in their order.
        QCOMPARE(boundedSetupEntries(many), many.mid(0, 64));
    }

    void writesInStoredOrder_data() {
        QTest::addColumn<LocalSetupEntries>("setup");
        QTest::addColumn<QStringList>("entries");
        LocalSetupEntries plain;
        plain.seats = {{"Gast", std::nullopt, std::nullopt}, {"Oberliga-Oli", QStringLiteral("oberliga"), std::nullopt}};
        // A bot is stored by its level alone; reading derives the name Oberliga-Oli from it again.
        QTest::newRow("person and bot") << plain
                                        << QStringList{"name:Gast", "bot:oberliga", "mode:501", "do:1", "mo:0", "di:0", "legs:3"};
        LocalSetupEntries master;
        master.seats = {{"A", std::nullopt, std::nullopt}};
        master.doubleOut = false;
        master.masterOut = true;
        master.doubleIn = true;
        master.legsToWin = 1;
        // Master out is written with do:1 although doubleOut is false here, so doubleOut reads
        // back as true.
        QTest::newRow("master out") << master
                                    << QStringList{"name:A", "mode:501", "do:1", "mo:1", "di:1", "legs:1"};
        LocalSetupEntries hc;
        hc.seats = {{"A", std::nullopt, 301}, {"B", std::nullopt, std::nullopt}};
        hc.handicap = true;
        hc.doubleOut = false;
        // Seat B has no start of its own and is written with the start score: 301 for A, 501 for
        // B.
        QTest::newRow("handicap") << hc
                                  << QStringList{"name:A", "name:B", "mode:501", "do:0", "mo:0", "di:0", "hc:301,501", "legs:3"};
    }
    void writesInStoredOrder() {
        QFETCH(LocalSetupEntries, setup);
        QFETCH(QStringList, entries);
        QCOMPARE(setup.write(), entries);
        const LocalSetupEntries back = LocalSetupEntries::read(entries);
        // The second writing is compared, not the struct: the texts agree even where a field
        // changed, as doubleOut does for master out.
        QCOMPARE(back.write(), entries);
    }

    void otherSetupRewritesSeatsAndKeepsHandicapsWithThem_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("after");
        // The bot goes together with its 701, and the starts are reordered with the names: Bernd
        // brings 901, Anna 301.
        QTest::newRow("bot seat dropped, starts follow names")
            << QStringList{"name:Anna", "bot:oberliga", "name:Bernd", "mode:501", "hc:301,701,901", "legs:3"}
            << QStringList{"Bernd", "Anna"}
            << QStringList{"name:Bernd", "name:Anna", "mode:501", "hc:901,301", "legs:3"};
        QTest::newRow("new players start at the start score")
            << QStringList{"name:Anna", "name:Bernd", "mode:701", "hc:301,901"} << QStringList{"Carla", "Anna", "Dora"}
            << QStringList{"name:Carla", "name:Anna", "name:Dora", "mode:701", "hc:701,301,701"};
        // The first two take 301 and 401 in seat order; the third finds no old seat left and gets
        // 501, the default start score, as no mode is stored.
        QTest::newRow("a name twice takes each old seat once")
            << QStringList{"name:Gast", "name:Gast", "hc:301,401"} << QStringList{"Gast", "Gast", "Gast"}
            << QStringList{"name:Gast", "name:Gast", "name:Gast", "hc:301,401,501"};
        // The entries start:501 and out:double pass through unchanged, no hc entry is added, and
        // the blank before Dora is kept.
        QTest::newRow("without handicap only the seats change")
            << QStringList{"name:Anna", "bot:3", "name:Bernd", "start:501", "out:double"} << QStringList{"Carla", " Dora"}
            << QStringList{"name:Carla", "name: Dora", "start:501", "out:double"};
    }
    void otherSetupRewritesSeatsAndKeepsHandicapsWithThem() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, names);
        QFETCH(QStringList, after);
        QCOMPARE(withPlayerNames(before, names), after);
    }
};

// No application object exists while these tests run, so nothing they call may rely on one.
QTEST_APPLESS_MAIN(TestLocalSetupEntries)
#include "tst_local_setup_entries.moc"
