// The training records in the preferences store: reading, today's best with
// its date, removal, and the Bob's 27 record that is never lowered.

#include "core/clock.h"
#include "core/preferences.h"
#include "screens/training_screen/training_records.h"
#include "support/await.h"
#include "support/test_env.h"

#include <QTest>

using namespace TrainingRecords;

namespace {

// Looked up at each use, so no test keeps a pointer across freshStore() or resetForTests().
Preferences *prefs() { return Preferences::instance(); }

// Runs a record operation to its end and hands out its value. QVERIFY returns without a value and
// so cannot stand in a function that returns T; an unfinished task therefore aborts the whole run.
template <typename T> T done(QCoro::Task<T> task) {
    auto value = runTask(std::move(task));
    if (!value) qFatal("a record operation did not finish");
    return *value;
}
// For operations without a result. A failed QVERIFY marks the test as failed but leaves just this
// helper, so the calling test runs on.
void done(QCoro::Task<> task) { QVERIFY(runTask(std::move(task))); }

} // namespace

// The record functions take neither store nor date as arguments: they work on the global
// preferences and the current day, which is why init() sets both before each test and each data
// row.
class TestTrainingRecords : public QObject {
    Q_OBJECT
    TestEnv env;
    // dayStamp() follows this clock although it is never handed over, so setToday() decides which
    // stored day counts as today.
    ManualClock clock;

private slots:
    void init() {
        env.freshStore();
        clock.setToday(QDate(2025, 3, 7));
    }

    void emptyStoreHasNoRecords() {
        QVERIFY(!done(loadRecord(QStringLiteral("121"))));
        QVERIFY(!done(loadRecord(QStringLiteral("bobs27"))));
        QVERIFY(!done(loadTodayBest()));
    }

    void dayStampHasNoPadding() {
        // The stamp is stored and compared as text, so its exact form matters: month and day stand
        // without a leading zero.
        QCOMPARE(dayStamp(), QStringLiteral("2025-3-7"));
        clock.setToday(QDate(2024, 12, 31));
        QCOMPARE(dayStamp(), QStringLiteral("2024-12-31"));
    }

    void recordsAreWrittenAndRemoved() {
        done(writeRecord(125));
        done(writeTodayBest(124));
        // The two values are stored in different forms: the record as a plain integer, today's
        // best as text made of day stamp, colon and score.
        QCOMPARE(prefs()->getInt(QStringLiteral("record_121")), std::optional<qint64>(125));
        QCOMPARE(prefs()->getText(QStringLiteral("today_121")), std::optional<QString>("2025-3-7:124"));
        QCOMPARE(done(loadRecord(QStringLiteral("121"))), std::optional<int>(125));
        QCOMPARE(done(loadTodayBest()), std::optional<int>(124));

        // An empty optional removes the key instead of storing a 0.
        done(writeRecord(std::nullopt));
        done(writeTodayBest(std::nullopt));
        QVERIFY(!prefs()->contains(QStringLiteral("record_121")));
        QVERIFY(!prefs()->contains(QStringLiteral("today_121")));
    }

    void todaysBestCountsOnlyToday_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("best"); // 0 for none
        QTest::newRow("today") << "2025-3-7:130" << 130;
        QTest::newRow("yesterday") << "2025-3-6:130" << 0;
        QTest::newRow("padded date") << "2025-03-07:130" << 0;
        // This text begins with today's stamp "2025-3-7", so a comparison that left out the colon
        // would take it for today's.
        QTest::newRow("a longer day") << "2025-3-71:130" << 0;
        QTest::newRow("not a number") << "2025-3-7:viel" << 0;
        QTest::newRow("no value") << "2025-3-7:" << 0;
        QTest::newRow("no date") << "130" << 0;
    }
    void todaysBestCountsOnlyToday() {
        QFETCH(QString, stored);
        QFETCH(int, best);
        prefs()->writeText(QStringLiteral("today_121"), stored);
        // None is turned into 0, which no valid best can be, so one int column covers both
        // outcomes.
        QCOMPARE(done(loadTodayBest()).value_or(0), best);
    }

    // Each key gets a type its reader does not expect. Nothing is converted: the text "125" is no
    // record, and true is not read as 1, which would be a valid Bob's 27 score.
    void valuesOfAnotherTypeReadAsNone() {
        prefs()->writeText(QStringLiteral("record_121"), QStringLiteral("125"));
        prefs()->writeInt(QStringLiteral("today_121"), 125);
        prefs()->writeBool(QStringLiteral("record_bobs27"), true);
        QVERIFY(!done(loadRecord(QStringLiteral("121"))));
        QVERIFY(!done(loadTodayBest()));
        QVERIFY(!done(loadRecord(QStringLiteral("bobs27"))));
    }

    // Values no training can end with read as no record, so the screens show
    // "–" and the next training writes a real one.
    void impossibleRecordsReadAsNone_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<int>("read"); // 0 for none
        QTest::newRow("121 negative") << "record_121" << qint64(-5) << 0;
        // Play starts at target 121, so 120 cannot have been checked.
        QTest::newRow("121 below the start") << "record_121" << qint64(120) << 0;
        QTest::newRow("121 first target") << "record_121" << qint64(121) << 121;
        QTest::newRow("121 highest checkout") << "record_121" << qint64(170) << 170;
        QTest::newRow("121 checked in two visits") << "record_121" << qint64(171) << 171;
        QTest::newRow("121 largest int") << "record_121" << qint64(2147483647) << 2147483647;
        // One more than an int can hold; the range has to be checked on the 64-bit value before it
        // is narrowed.
        QTest::newRow("121 past the int") << "record_121" << qint64(2147483648) << 0;
        QTest::newRow("bobs27 zero") << "record_bobs27" << qint64(0) << 0;
        QTest::newRow("bobs27 lowest") << "record_bobs27" << qint64(1) << 1;
        // Three hits in each round: 27 at the start, 3 × 2 × (1 + … + 20) = 1260 for the doubles
        // and 3 × 50 = 150 for the bull make 1437.
        QTest::newRow("bobs27 highest") << "record_bobs27" << qint64(1437) << 1437;
        QTest::newRow("bobs27 past the highest") << "record_bobs27" << qint64(2147483647) << 0;
        QTest::newRow("today negative") << "today_121" << qint64(-5) << 0;
        QTest::newRow("today below the start") << "today_121" << qint64(120) << 0;
        QTest::newRow("today checked in two visits") << "today_121" << qint64(171) << 171;
        QTest::newRow("today largest int") << "today_121" << qint64(2147483647) << 2147483647;
        QTest::newRow("today past the int") << "today_121" << qint64(2147483648) << 0;
    }
    void impossibleRecordsReadAsNone() {
        QFETCH(QString, key);
        QFETCH(qint64, stored);
        QFETCH(int, read);
        std::optional<int> value;
        if (key == QLatin1String("today_121")) {
            // Today's best needs today's stamp in front, otherwise it would be refused for its
            // date and the range check would go untested.
            prefs()->writeText(key, dayStamp() + QLatin1Char(':') + QString::number(stored));
            value = done(loadTodayBest());
        } else {
            prefs()->writeInt(key, stored);
            // Cuts off the seven characters of "record_", so "record_bobs27" is loaded as
            // "bobs27".
            value = done(loadRecord(key.mid(7)));
        }
        QCOMPARE(value.value_or(0), read);
    }

    void aBobs27RecordNoTrainingMadeIsReplaced() {
        prefs()->writeInt(QStringLiteral("record_bobs27"), 99999);
        // 99999 lies above the possible 1437 and counts as no record, so the lower 101 is stored
        // and reported as new.
        QVERIFY(done(saveRecord(101)));
        QCOMPARE(prefs()->getInt(QStringLiteral("record_bobs27")), std::optional<qint64>(101));
    }

    void bobs27RecordIsNeverLowered() {
        // The result tells whether a new record was written, which takes a score strictly above
        // the stored one.
        QVERIFY(done(saveRecord(101)));
        QCOMPARE(prefs()->getInt(QStringLiteral("record_bobs27")), std::optional<qint64>(101));
        QVERIFY(!done(saveRecord(101))); // equal: no new record
        QVERIFY(!done(saveRecord(57)));
        QCOMPARE(prefs()->getInt(QStringLiteral("record_bobs27")), std::optional<qint64>(101));
        QVERIFY(done(saveRecord(103)));
        QCOMPARE(done(loadRecord(QStringLiteral("bobs27"))), std::optional<int>(103));
        // The 121 keys are not touched.
        QVERIFY(!prefs()->contains(QStringLiteral("record_121")));
    }

    void slowStoreStillAnswers() {
        prefs()->writeInt(QStringLiteral("record_121"), 140);
        // Resetting after the write makes the next load obtain the store anew, and the hold keeps
        // that waiting until it is lifted.
        Preferences::resetForTests();
        Preferences::holdObtainForTests(true);
        std::optional<int> loaded;
        bool finished = false;
        // The targets are passed as parameters, which a coroutine copies into its frame; captures
        // would stay in the lambda object and not in the frame.
        auto load = [](std::optional<int> *into, bool *flag) -> QCoro::Task<> {
            *into = co_await loadRecord(QStringLiteral("121"));
            *flag = true;
        };
        QCoro::Task<> task = load(&loaded, &finished);
        QCoreApplication::processEvents();
        // The load has started and events have run, yet it must still be waiting: a held store may
        // not be answered as "no record".
        QVERIFY(!finished);
        // The hold has to end before waitFor(), which would otherwise wait for a task that cannot
        // finish.
        Preferences::holdObtainForTests(false);
        QCoro::waitFor(std::move(task));
        QVERIFY(finished);
        QCOMPARE(loaded, std::optional<int>(140));
    }
};

QTEST_GUILESS_MAIN(TestTrainingRecords)
#include "tst_training_records.moc"
