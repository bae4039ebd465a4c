// The history lines of a side and the statistics rows beside a running game.

#include "controls/kb_side.h"
#include "controls/throw_entry.h"

#include <QTest>

// Feeds short lists of visits to ThrowEntry::fromVisits and kbStats and compares the whole result.
// A visit is a bust flag, a checkout flag, its darts and its points; a bust uses up its darts but
// scores nothing.
class TestThrowEntry : public QObject {
    Q_OBJECT
private slots:
    void entriesCarryDartsAndRest() {
        const QList<ThrowEntry> entries =
            ThrowEntry::fromVisits(501, {{false, false, 3, 60}, {true, false, 3, 80}, {false, false, 3, 100}});
        // Darts add up over the visits (3, 6, 9), while the rest goes 501 - 60 = 441, stays at 441
        // through the bust, then drops to 341.
        const QList<ThrowEntry> expected{{3, 60, 441, false, false}, {6, 80, 441, true, false}, {9, 100, 341, false, false}};
        QCOMPARE(entries, expected);
        QVERIFY(ThrowEntry::fromVisits(501, {}).isEmpty());
    }

    void checkoutLeavesNothing() {
        const QList<ThrowEntry> entries = ThrowEntry::fromVisits(
            141, {{false, false, 3, 60}, {false, false, 3, 20}, {false, false, 3, 20}, {false, true, 2, 41}});
        QCOMPARE(entries.last(), (ThrowEntry{11, 41, 0, false, true}));
    }

    void statsRows() {
        // Game: 100, 139, 140, 170, 171, 180 and a busted 180; the leg: 60 in 3, a bust of 45 in 3, 41 in 2.
        const QList<ScoredVisit> game{{false, false, 3, 100}, {false, false, 3, 139}, {false, false, 3, 140},
                                      {false, false, 3, 170}, {false, false, 3, 171}, {false, false, 3, 180},
                                      {true, false, 3, 180}};
        const QList<ScoredVisit> leg{{false, false, 3, 60}, {true, false, 3, 45}, {false, true, 2, 41}};
        const auto rows = kbStats(QStringLiteral("88.4"), game, leg);
        // The leg average is (60 + 0 + 41) / 8 * 3 = 37.875, rounded. The bands exclude each other
        // and count the game, not the leg: 100+ ends at 139, 140+ at 170, and the busted 180 is in
        // none.
        const QList<QPair<QString, QString>> expected{{"Ø Spiel", "88.4"}, {"Ø Leg", "37.9"}, {"Darts", "8"},
                                                      {"100+", "2"},       {"140+", "2"},       {"171+", "2"}};
        QCOMPARE(rows, expected);
        QCOMPARE(kbStats(QStringLiteral("–"), {}, {})[1].second, QStringLiteral("–"));
    }
};

QTEST_GUILESS_MAIN(TestThrowEntry)
#include "tst_throw_entry.moc"
