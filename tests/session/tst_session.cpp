// Session: restore from a real store on a temporary folder, and the setters'
// write-through rule. The token's protected storage is tested apart, under a
// keyring daemon.

#include "core/clock.h"
#include "core/preferences.h"
#include "session/session.h"
#include "support/await.h"
#include "support/file_permissions.h"
#include "support/test_env.h"
#include "version.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

// Runs a Session through start-up and its setters against the store on disk, with no window. A
// test plants raw entries through prefs(), builds a Session with restored(), then compares its
// fields with what the store holds afterwards. Setters are coroutines, so finish() runs them to
// their end before the next check. The Preferences instance is shared between the Session and the
// test; dropping it with resetForTests() makes the next Session read the file again, which is how
// a restart is played. Tests that move the data folder must put it back and reset the shared store
// for those that follow.
void finish(QCoro::Task<> task) { QVERIFY(runTask(std::move(task))); }

// Asks for the instance anew at each call, because some tests drop it halfway with
// resetForTests(); a pointer kept across that call would no longer stand for the current store.
Preferences *prefs() { return Preferences::instance(); }

} // namespace

// Qt Test runs the private slots as tests and takes the rows for a test from the slot of the same
// name ending in _data. restored() stays outside the slots so that it is not run as a test itself.
// env lives for the whole run, while its store is renewed in init().
class TestSession : public QObject {
    Q_OBJECT
    TestEnv env;

    // Builds a Session on whatever the shared store holds at this moment, so entries must be
    // written before the call. A failed check inside finish() leaves that helper alone: the
    // Session is still returned and the test goes on with the failure recorded.
    std::unique_ptr<Session> restored() {
        auto s = std::make_unique<Session>();
        finish(s->restore());
        return s;
    }

private slots:
    // Runs once before the tests, and a failure here stops them from running. The rows with a
    // read-only file or folder make sense only where the system really refuses such writes to this
    // process.
    void initTestCase() { QVERIFY(obeyFilePermissions()); }
    // Qt Test calls this before each data row too, not just before each test, so no row sees the
    // entries another row wrote.
    void init() { env.freshStore(); }

    // No restore() here: these are the values a Session holds before it has read anything, and the
    // ones the restore tests expect again when an entry is missing or unusable.
    void constructorDefaults() {
        Session s;
        QVERIFY(!s.ready());
        QCOMPARE(s.palette(), QStringLiteral("blue"));
        QCOMPARE(s.quickMode(), QStringLiteral("20"));
        QCOMPARE(s.quickScores(), quickScores20());
        QCOMPARE(s.showPad(), false); // a desktop platform
        QVERIFY(s.keyboardLayout());
        QCOMPARE(s.caller(), true);
        QCOMPARE(s.minusUndo(), true);
        QCOMPARE(s.botDartDelay(), 800);
        // Compared by position, so the order counts. Later tests rely on some of these: F10 and
        // F11 for finish1 and finish2, F8 for swap, Delete for undo.
        const QList<KeyId> defaults{Keys::f9, Keys::f10, Keys::f11, Keys::f12, Keys::f8, Keys::del};
        for (int i = 0; i < 6; ++i) QCOMPARE(s.actionKeys()[i], defaults[i]);
    }

    // The store is empty here, which restore() takes as a first start. The hints are then written
    // by the restore itself, with no setter called.
    void firstStartWritesHints() {
        auto s = restored();
        QVERIFY(s->ready());
        QCOMPARE(prefs()->getBool(QStringLiteral("hintPalette")), std::optional<bool>(true));
        QCOMPARE(prefs()->getBool(QStringLiteral("hintCaller")), std::optional<bool>(true));
        QCOMPARE(s->serverUrl(), QString());
        QVERIFY(!s->hasSavedToken());
        QCOMPARE(s->palette(), QStringLiteral("blue"));
        // Restore did not wait for the disk, but the hints get there.
        const auto onDisk = [this] {
            QFile file(env.dataFolder() + QStringLiteral("/preferences.ini"));
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("hintCaller");
        };
        // Polls while the event loop runs, since the file may not exist yet. A failed open counts
        // as not written yet, so the check is tried again instead of ending the test.
        QTRY_VERIFY(onDisk());
    }

    // The two former addresses follow different rules: the first is matched as exact text, so one
    // slash behind it is enough to leave it alone, while the second still matches with two slashes
    // behind it.
    void serverUrlMigration_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("migrated");
        QTest::newRow("first former exactly") << QStringLiteral(QUILLON_FORMER_URL_1) << true;
        QTest::newRow("first former with slash") << QStringLiteral(QUILLON_FORMER_URL_1 "/") << false;
        QTest::newRow("second former") << QStringLiteral(QUILLON_FORMER_URL_2) << true;
        QTest::newRow("second former, two slashes") << QStringLiteral(QUILLON_FORMER_URL_2 "//") << true;
        QTest::newRow("own server") << QStringLiteral("http://club.local:8080") << false;
    }
    void serverUrlMigration() {
        QFETCH(QString, stored);
        QFETCH(bool, migrated);
        prefs()->writeText(QStringLiteral("serverUrl"), stored);
        auto s = restored();
        const QString expected = migrated ? Session::defaultServerUrl() : stored;
        QCOMPARE(s->serverUrl(), expected);
        // The replaced address must reach the store as well as the field, unlike the derived quick
        // mode in the next test, which stays in memory.
        QCOMPARE(prefs()->getText(QStringLiteral("serverUrl")), std::optional<QString>(expected));
        // Not a first start: the hints stay unwritten.
        QVERIFY(!prefs()->contains(QStringLiteral("hintCaller")));
    }

    // Nine stored values are filled up with 140 and 180; eleven are taken as they are and sorted;
    // ten are refused. A refused list gives the defaults of mode 20. The mode is judged apart: a
    // known one is kept, and a missing or unknown one becomes "custom" if the list was good and
    // "20" if not.
    void quickScores_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("storedMode"); // "" = absent
        QTest::addColumn<QList<int>>("custom");
        QTest::addColumn<QString>("mode");
        const QList<int> q20 = quickScores20();
        QTest::newRow("nine values")
            << QStringList{"26", "41", "45", "57", "76", "79", "83", "95", "114"} << QString()
            << QList<int>{26, 41, 45, 57, 76, 79, 83, 95, 114, 140, 180} << "custom";
        // 180 is stored first and must come out last: the list is sorted on restore.
        QTest::newRow("eleven unsorted")
            << QStringList{"180", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"} << QString()
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 180} << "custom";
        QTest::newRow("ten values") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"} << QString()
                                    << q20 << "20";
        // One bad entry costs the entire list. The ten good numbers are not kept, and the defaults
        // come back.
        QTest::newRow("one unparseable of eleven")
            << QStringList{"1", "2", "x", "4", "5", "6", "7", "8", "9", "10", "11"} << QString() << q20 << "20";
        QTest::newRow("ten values, mode 19 kept")
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"} << "19" << q20 << "19";
        QTest::newRow("custom without list") << QStringList() << "custom" << q20 << "custom";
        // The quick-score dialog takes only scores a visit can make.
        QTest::newRow("an impossible score")
            << QStringList{"26", "41", "45", "57", "76", "79", "83", "95", "114", "133", "179"} << QString() << q20 << "20";
        // The refused list does not take the stored mode with it: "custom" stays, now showing the
        // default scores.
        QTest::newRow("a negative score")
            << QStringList{"-5", "41", "45", "57", "76", "79", "83", "95", "114"} << "custom" << q20 << "custom";
        // "21" is no known mode, so the mode is derived from the list, which is good: nine values
        // plus 140 and 180. The store still says "21" afterwards.
        QTest::newRow("unknown mode, valid list")
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"} << "21"
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 140, 180} << "custom";
    }
    void quickScores() {
        QFETCH(QStringList, stored);
        QFETCH(QString, storedMode);
        QFETCH(QList<int>, custom);
        QFETCH(QString, mode);
        // An empty column means the entry is left out of the store altogether, which is a
        // different case from storing an empty value.
        if (!stored.isEmpty()) prefs()->writeTextList(QStringLiteral("quickScores"), stored);
        if (!storedMode.isEmpty()) prefs()->writeText(QStringLiteral("quickMode"), storedMode);
        auto s = restored();
        QCOMPARE(s->customQuickScores(), custom);
        QCOMPARE(s->quickMode(), mode);
        // The derived mode is not written back.
        QCOMPARE(prefs()->getText(QStringLiteral("quickMode")).value_or(QString()), storedMode);
    }

    // Entries have the form key:score, and two of the keys survive. An action's key wins over a
    // score key, so the entry for u goes because undo holds u. For q, the three-part entry is
    // refused, 60 then takes the first place, w follows with 26, and the later 81 overwrites the
    // 60 without moving q behind w.
    void scoreKeysRestore() {
        prefs()->writeInt(QStringLiteral("key_undo"), qint64('u'));
        prefs()->writeTextList(QStringLiteral("scoreKeys"),
                               {QString::number('u') + ":100",              // bound to undo
                                QString::number('5') + ":55",               // a digit
                                QString::number(Keys::enter) + ":10",       // Enter
                                QString::number(Keys::numpad0 + 5) + ":15", // numpad digit
                                QString::number('q') + ":1:2",              // three parts
                                QString::number('q') + ":60",
                                QString::number('w') + ":26",
                                QString::number('q') + ":81",                // later entry replaces, keeps place
                                QString::number(0x7fffffffffffULL) + ":5",  // no known key
                                "x:5"});
        auto s = restored();
        QCOMPARE(s->actionKey(ScorerAction::undo), KeyId('u'));
        const Session::ScoreKeys expected{{KeyId('q'), 81}, {KeyId('w'), 26}};
        QCOMPARE(s->scoreKeys(), expected);
    }

    void actionKeysRestore() {
        prefs()->writeInt(QStringLiteral("key_rest"), qint64(Keys::f1));
        prefs()->writeInt(QStringLiteral("key_swap"), 0x7fffffffffffLL); // unknown: default stays
        // The text reads as a number, yet it is not converted: an entry counts only in the type it
        // is expected in.
        prefs()->writeText(QStringLiteral("key_undo"), QStringLiteral("127")); // other type: default stays
        auto s = restored();
        QCOMPARE(s->actionKey(ScorerAction::rest), Keys::f1);
        QCOMPARE(s->actionKey(ScorerAction::swap), Keys::f8);
        QCOMPARE(s->actionKey(ScorerAction::undo), Keys::del);
    }

    // Each entry is judged by itself, so one of the wrong type falls back to its default without
    // spoiling its neighbours.
    void valuesOfAnotherTypeFallBack() {
        prefs()->writeText(QStringLiteral("caller"), QStringLiteral("nein"));
        prefs()->writeInt(QStringLiteral("palette"), 3);
        prefs()->writeText(QStringLiteral("board"), QStringLiteral("sieben"));
        prefs()->writeBool(QStringLiteral("localPlayers"), true);
        // Here bad entries are skipped one by one, unlike in the quick scores: "x" goes, the
        // second 4 is a duplicate, and 4 and 9 remain in their order.
        prefs()->writeTextList(QStringLiteral("favLeagues"), {"4", "x", "9", "4"});
        prefs()->writeText(QStringLiteral("inputMode"), QStringLiteral("egal")); // any text is taken
        auto s = restored();
        QCOMPARE(s->caller(), true);
        QCOMPARE(s->palette(), QStringLiteral("blue"));
        QCOMPARE(s->board(), std::nullopt);
        QCOMPARE(s->localPlayers(), QStringList());
        QCOMPARE(s->favLeagues(), (QList<int>{4, 9}));
        QCOMPARE(s->inputMode(), QStringLiteral("egal"));
        // An unknown input mode is kept as text but does not count as dart input; "darts" does, as
        // the round trip further down shows.
        QVERIFY(!s->dartInput());
    }

    // A file that Qt finds damaged only once it is read: put aside as it
    // is, the entries still whole are restored, and what the user changes
    // now is kept.
    void damagedStoreIsPutAsideAndWhatIsWholeRestored() {
        // Dropped before the file is planted, so that the next instance reads the damaged bytes
        // and not what was loaded earlier.
        Preferences::resetForTests();
        // The broken line stands between two whole entries, so the test proves that reading goes
        // on after the damage and does not just keep what came before it. Values carry their type
        // in front: s: for text, b: for a bool.
        const QByteArray damaged("[General]\npalette=s:dark\nbroken line\ncaller=b:false\n");
        QFile f(env.dataFolder() + "/preferences.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(damaged);
        f.close();
        auto s = restored();
        QVERIFY(s->ready());
        QCOMPARE(s->palette(), QStringLiteral("dark"));
        QCOMPARE(s->caller(), false);
        QVERIFY2(s->storeNotice().contains(QStringLiteral("beschädigt")), qPrintable(s->storeNotice()));
        const QString aside = Preferences::instance()->keptAside();
        QFile kept(aside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
        finish(s->setPalette(QStringLiteral("light")));
        // Forgets what is in memory, so "light" in the next line can come only from the file
        // written after the damage.
        Preferences::resetForTests();
        QCOMPARE(restored()->palette(), QStringLiteral("light"));
        // The notice is shared state outside the Session, so it is cleared here or the next test
        // would start with it.
        StoreNotice::resetForTests();
    }

    void missingDataFolderStillGetsReady() {
        Preferences::resetForTests();
        const QByteArray saved = qgetenv("APPDATA");
        // Nothing can be created below /proc, so this folder can be neither found nor made. The
        // restore must still come to its end and report ready, or the app would hang at its start.
        qputenv("APPDATA", "/proc/nonexistent/forbidden");
        auto s = std::make_unique<Session>();
        finish(s->restore());
        QVERIFY(s->ready());
        // The old path goes back before the reset, so that the next instance is made for the usual
        // folder.
        qputenv("APPDATA", saved);
        Preferences::resetForTests();
    }

    void setterWritesBeforeNotifying() {
        auto s = restored();
        // Starts empty, so the last check also fails if the signal never comes.
        std::optional<QString> storedWhenNotified;
        connect(s.get(), &Session::changed, this,
                [&] { storedWhenNotified = prefs()->getText(QStringLiteral("palette")); });
        // The task is held instead of finished at once. A QCoro task starts running when it is
        // called, so the next line sees the Session as it stands before the setter is known to be
        // done. The order tested is field, store, signal.
        auto task = s->setPalette(QStringLiteral("dark"));
        QCOMPARE(s->palette(), QStringLiteral("dark")); // the field changes at once
        finish(std::move(task));
        QCOMPARE(storedWhenNotified, std::optional<QString>(QStringLiteral("dark")));
    }

    // A store that refuses every write: each setter still changes its field
    // and tells the listeners, so the screen shows what the Session holds;
    // the user is told once, and the file keeps what it held until it takes
    // writes again: then it holds the changes without another change, and
    // the notice goes.
    void unwritableStoreKeepsTheSessionInStep_data() {
        // The kind does double duty: it tells unwritableStore() what to block, and "no folder"
        // also picks the branches below, because that row has no earlier file to compare with.
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only file") << "file";
        QTest::newRow("read-only folder") << "folder";
        QTest::newRow("folder that cannot be made") << "no folder";
    }
    void unwritableStoreKeepsTheSessionInStep() {
        QFETCH(QString, kind);
        // Takes the place of real time, so the delay before the next write attempt passes at
        // clock.advance() and the test does not have to sit it out.
        ManualClock clock;
        // A data folder of its own: Qt keeps the writes it failed cached by path.
        QTemporaryDir appData;
        const QByteArray saved = qgetenv("APPDATA");
        qputenv("APPDATA", appData.path().toUtf8());
        // Both resets come after the path is changed, so that the new instance belongs to this
        // folder and an earlier notice cannot be counted here.
        Preferences::resetForTests();
        StoreNotice::resetForTests();
        const QByteArray before("[General]\npalette=s:light\n");
        const QString file = unwritableStore(appData.path(), kind, before);
        QVERIFY(!file.isEmpty());

        // Without a folder the first start's own writes fail already.
        auto s = std::make_unique<Session>();
        QSignalSpy notices(s.get(), &Session::storeNoticeChanged);
        finish(s->restore());
        // Attached after the restore, so that the two signals expected below are those of the two
        // setters.
        QSignalSpy changed(s.get(), &Session::changed);
        finish(s->setPalette(QStringLiteral("dark")));
        finish(s->setCaller(false));
        QCOMPARE(s->palette(), QStringLiteral("dark"));
        QCOMPARE(s->caller(), false);
        QCOMPARE(changed.count(), 2);
        // At least two writes were refused, but the notice changed once: repeated failures must
        // not tell the user again.
        QCOMPARE(notices.count(), 1);
        QVERIFY2(s->storeNotice().startsWith(QLatin1String("Einstellungen werden nicht gespeichert")), qPrintable(s->storeNotice()));

        writableAgain(file);
        const auto stored = [&] {
            QFile r(file);
            return r.open(QIODevice::ReadOnly) ? r.readAll() : QByteArray();
        };
        // The file takes writes again, but the clock has not moved, so no new attempt is due and
        // the old bytes are still there. Without a folder the open fails and stored() gives
        // nothing.
        QCOMPARE(stored(), kind == QLatin1String("no folder") ? QByteArray() : before);
        if (kind != QLatin1String("no folder")) {
            // No setter is called here: the passing time alone must bring both earlier changes to
            // the disk. The count of changed stays at two, since a late write alters no field.
            clock.advance(Preferences::retryMs);
            QTRY_VERIFY(s->storeNotice().isEmpty());
            QVERIFY2(stored().contains("palette=s:dark") && stored().contains("caller=b:false"), stored().constData());
            QCOMPARE(changed.count(), 2);
        }
        // The Session goes before the store and the notice it works with. The old path must be
        // back before anything asks for the next instance.
        s.reset();
        Preferences::resetForTests();
        StoreNotice::resetForTests();
        qputenv("APPDATA", saved);
    }

    // Restore takes what the app could have stored: impossible values fall
    // back to their defaults, names longer than any person's are dropped,
    // and lists are cut, so that a damaged store cannot hold the start up.
    void restoreBoundsWhatItTakes() {
        const QString name(101, QLatin1Char('n'));
        QStringList players{name, QStringLiteral("Gast")};
        // With "Gast" that makes 151 usable names, the long one being dropped. The cut to 100
        // takes from the end, so "Gast" stays first and P98 is the last one left.
        for (int i = 0; i < 150; ++i) players.append(QStringLiteral("P%1").arg(i));
        prefs()->writeTextList(QStringLiteral("localPlayers"), players);
        // The seat with the long name is dropped alone; the entries behind it stay in their order.
        prefs()->writeTextList(QStringLiteral("lastLocalSetup"), {"name:" + name, "name:Gast", "mode:301", "legs:2"});
        prefs()->writeText(QStringLiteral("palette"), QString(501, QLatin1Char('d')));
        prefs()->writeText(QStringLiteral("venue"), QString(501, QLatin1Char('v')));
        prefs()->writeInt(QStringLiteral("board"), 0);
        prefs()->writeInt(QStringLiteral("key_finish1"), qint64('5'));          // digits are fixed
        prefs()->writeInt(QStringLiteral("key_finish2"), qint64(Keys::numpad0)); // so are the keypad's
        prefs()->writeInt(QStringLiteral("key_swap"), qint64(Keys::enter));
        // Three darts cannot score -5, 163 or 181, so of the four keys only r with 180 remains.
        prefs()->writeTextList(QStringLiteral("scoreKeys"), {QString::number('q') + ":-5", QString::number('w') + ":163",
                                                             QString::number('e') + ":181", QString::number('r') + ":180"});
        QStringList leagues;
        // The cut keeps the front of the list: of 1 to 1500, the numbers 1 to 1000 stay.
        for (int i = 1; i <= 1500; ++i) leagues.append(QString::number(i));
        prefs()->writeTextList(QStringLiteral("favLeagues"), leagues);
        auto s = restored();
        QCOMPARE(s->localPlayers().size(), 100);
        QCOMPARE(s->localPlayers().first(), QStringLiteral("Gast"));
        QCOMPARE(s->lastLocalSetup(), (QStringList{"name:Gast", "mode:301", "legs:2"}));
        QCOMPARE(s->palette(), QStringLiteral("blue"));
        QCOMPARE(s->venue(), std::nullopt);
        QCOMPARE(s->board(), std::nullopt);
        QCOMPARE(s->actionKey(ScorerAction::finish1), Keys::f10);
        QCOMPARE(s->actionKey(ScorerAction::finish2), Keys::f11);
        QCOMPARE(s->actionKey(ScorerAction::swap), Keys::f8);
        QCOMPARE(s->scoreKeys(), (Session::ScoreKeys{{KeyId('r'), 180}}));
        QCOMPARE(s->favLeagues().size(), 1000);
        QCOMPARE(s->favLeagues().last(), 1000);
    }

    // The last row still fits an int, so it is the range check that refuses it and not an
    // overflow. The qint64 casts are needed because Qt Test wants the exact type of the column.
    void storedBoardNumbers_data() {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<int>("board"); // 0 for none
        QTest::newRow("negative") << qint64(-5) << 0;
        QTest::newRow("zero") << qint64(0) << 0;
        QTest::newRow("first") << qint64(1) << 1;
        QTest::newRow("highest") << qint64(999) << 999;
        QTest::newRow("past any venue") << qint64(2147483647) << 0;
    }
    void storedBoardNumbers() {
        QFETCH(qint64, stored);
        QFETCH(int, board);
        prefs()->writeInt(QStringLiteral("board"), stored);
        // value_or(0) makes no board and board 0 look alike here; restoreBoundsWhatItTakes()
        // checks that a stored 0 gives no value at all.
        QCOMPARE(restored()->board().value_or(0), board);
    }

    // A seat name of 10 MB is past what the store reads at all: the setup
    // starts from its defaults at once instead of storing the name again.
    void hugeSeatNameIsNotRestored() {
        prefs()->writeTextList(QStringLiteral("lastLocalSetup"), {"name:" + QString(10'000'000, QLatin1Char('x')), "mode:301"});
        auto s = restored();
        // The whole list is lost, "mode:301" included, unlike a name of 101 characters, which is
        // dropped by itself.
        QVERIFY(s->lastLocalSetup().isEmpty());
        QVERIFY(s->lastPlayerNames().isEmpty());
    }

    void settersRoundTripThroughRestart() {
        {
            // The inner block ends the first Session before the store is reset, so the second one
            // gets nothing but what was stored.
            auto s = restored();
            finish(s->setBoard(7));
            finish(s->setVenue(QStringLiteral("Vereinsheim")));
            finish(s->setInputMode(QStringLiteral("darts")));
            finish(s->setBotSpeed(QStringLiteral("slow")));
            finish(s->setCaller(false));
            finish(s->setShowCheckout(true));
            finish(s->setMinusUndo(false));
            finish(s->setShowPad(true));
            finish(s->setQuickMode(QStringLiteral("19")));
            // Replaces the first of the eleven values and sorts again, so 150 ends up between 140
            // and 180. The mode stays "19": editing the custom list does not switch to it.
            finish(s->setQuickScore(0, 150));
            finish(s->setScoreKey(KeyId('a'), 100));
            finish(s->addLocalPlayers({QStringLiteral("Anna"), QStringLiteral(" Bernd ")}));
            finish(s->toggleFavoriteLeague(12));
        }
        Preferences::resetForTests();
        auto s = restored();
        QCOMPARE(s->board(), std::optional<int>(7));
        QCOMPARE(s->venue(), std::optional<QString>(QStringLiteral("Vereinsheim")));
        QVERIFY(s->dartInput());
        QCOMPARE(s->botDartDelay(), 1400);
        QCOMPARE(s->caller(), false);
        QCOMPARE(s->showCheckout(), true);
        QCOMPARE(s->minusUndo(), false);
        // showPad was set to true, and the keyboard layout is its opposite.
        QVERIFY(!s->keyboardLayout());
        QCOMPARE(s->quickScores(), quickScores19());
        QCOMPARE(s->customQuickScores(), (QList<int>{41, 45, 55, 60, 81, 85, 100, 121, 140, 150, 180}));
        QCOMPARE(s->scoreFor(KeyId('a')), std::optional<int>(100));
        QCOMPARE(s->localPlayers(), (QStringList{"Anna", "Bernd"}));
        QCOMPARE(s->favLeagues(), QList<int>{12});
        // No board is stored as a missing entry, so the key itself must be gone.
        finish(s->setBoard(std::nullopt));
        QVERIFY(!prefs()->contains(QStringLiteral("board")));
    }

    void setKeySwapsAndDropsScoreKey() {
        auto s = restored();
        finish(s->setScoreKey(KeyId('x'), 100));
        // The two actions trade keys: undo takes F10 and finish1 gets the Delete that undo gives
        // up, so no key serves two actions and no action is left without one.
        finish(s->setKey(ScorerAction::undo, Keys::f10)); // finish1's key
        QCOMPARE(s->actionKey(ScorerAction::undo), Keys::f10);
        QCOMPARE(s->actionKey(ScorerAction::finish1), Keys::del);
        // The swap touches two actions, but an entry is expected for every action, also for those
        // still on their default.
        for (ScorerAction a : kScorerActions)
            QCOMPARE(prefs()->getInt("key_" + actionName(a)), std::optional<qint64>(qint64(s->actionKey(a))));

        QSignalSpy spy(s.get(), &Session::changed);
        finish(s->setKey(ScorerAction::rest, KeyId('x')));
        QCOMPARE(spy.count(), 2); // the score key's removal, then the binding
        QVERIFY(s->scoreKeys().isEmpty());
        // Removing the last score key stores an empty list, whereas resetKeys() below deletes its
        // entries so that the defaults apply again.
        QCOMPARE(prefs()->getTextList(QStringLiteral("scoreKeys")), std::optional<QStringList>(QStringList()));
        QCOMPARE(s->actionFor(KeyId('x')), std::optional<ScorerAction>(ScorerAction::rest));

        finish(s->resetKeys());
        for (ScorerAction a : kScorerActions) {
            QCOMPARE(s->actionKey(a), actionDefaultKey(a));
            QVERIFY(!prefs()->contains("key_" + actionName(a)));
        }
    }

    void scoreKeyEditing() {
        auto s = restored();
        finish(s->setScoreKey(KeyId('a'), 60));
        finish(s->setScoreKey(KeyId('b'), 100));
        finish(s->setScoreKey(KeyId('c'), 140));
        // Editing a's key keeps its place.
        finish(s->setScoreKey(KeyId('d'), 60, KeyId('a')));
        QCOMPARE(s->scoreKeys(), (Session::ScoreKeys{{'d', 60}, {'b', 100}, {'c', 140}}));
        // Editing to a key that holds another score drops that entry.
        finish(s->setScoreKey(KeyId('c'), 100, KeyId('b')));
        QCOMPARE(s->scoreKeys(), (Session::ScoreKeys{{'d', 60}, {'c', 100}}));
        QCOMPARE(prefs()->getTextList(QStringLiteral("scoreKeys")),
                 std::optional<QStringList>({QString::number('d') + ":60", QString::number('c') + ":100"}));
        finish(s->removeScoreKey(KeyId('d')));
        // z has no entry; removing it must leave the list as it is.
        finish(s->removeScoreKey(KeyId('z')));
        QCOMPARE(s->scoreKeys(), (Session::ScoreKeys{{'c', 100}}));
    }

    void localPlayers() {
        auto s = restored();
        QSignalSpy spy(s.get(), &Session::changed);
        // Names that are blank after trimming are no names: nothing is stored and nobody is
        // notified.
        finish(s->addLocalPlayers({QStringLiteral("  "), QString()}));
        QCOMPARE(spy.count(), 0);
        QVERIFY(!prefs()->contains(QStringLiteral("localPlayers")));

        finish(s->addLocalPlayers({QStringLiteral("anna"), QStringLiteral("Bernd")}));
        // Adding ignores case, so "Anna" replaces "anna" and the newer spelling is kept.
        finish(s->addLocalPlayers({QStringLiteral("Anna")}));
        QCOMPARE(s->localPlayers(), (QStringList{"Anna", "Bernd"}));
        // New names go to the front. With the two already there that makes 103, and the limit of
        // 100 pushes out Bernd, Anna and P0, leaving P100 down to P1.
        for (int i = 0; i < 101; ++i) finish(s->addLocalPlayers({QStringLiteral("P%1").arg(i)}));
        QCOMPARE(s->localPlayers().size(), 100);
        QCOMPARE(s->localPlayers().first(), QStringLiteral("P100"));
        QVERIFY(!s->localPlayers().contains(QStringLiteral("Anna")));
        finish(s->removeLocalPlayer(QStringLiteral("p100"))); // case-sensitive
        QCOMPARE(s->localPlayers().first(), QStringLiteral("P100"));
        finish(s->removeLocalPlayer(QStringLiteral("P100")));
        QCOMPARE(s->localPlayers().first(), QStringLiteral("P99"));
    }

    void lastLocalSetup() {
        auto s = restored();
        QSignalSpy spy(s.get(), &Session::changed);
        finish(s->setLastLocalSetup({"name:Anna", "bot:3", "name:Bernd", "start:501", "out:double"}));
        // The new names replace all three seats, the bot's included, while start and out stay
        // behind them. The blank before Dora is kept: this list is not trimmed as the local
        // players are.
        finish(s->setLastPlayerNames({"Carla", " Dora"}));
        QCOMPARE(spy.count(), 0); // stored without notifying
        QCOMPARE(s->lastLocalSetup(), (QStringList{"name:Carla", "name: Dora", "start:501", "out:double"}));
        QCOMPARE(s->lastPlayerNames(), (QStringList{"Carla", " Dora"}));
        QCOMPARE(prefs()->getTextList(QStringLiteral("lastLocalSetup")), std::optional<QStringList>(s->lastLocalSetup()));
    }

    // Toggling adds a missing league at the end and removes a present one. The list goes 3, then 3
    // and 5, then 5, then 5 and 3, and is stored as text in that order.
    void favouriteLeagues() {
        auto s = restored();
        finish(s->toggleFavoriteLeague(3));
        finish(s->toggleFavoriteLeague(5));
        finish(s->toggleFavoriteLeague(3));
        finish(s->toggleFavoriteLeague(3)); // back in, now at the end
        QCOMPARE(s->favLeagues(), (QList<int>{5, 3}));
        QCOMPARE(prefs()->getTextList(QStringLiteral("favLeagues")), std::optional<QStringList>({"5", "3"}));
    }

    void quickScoreEdits() {
        auto s = restored();
        finish(s->setQuickScore(0, 150));
        QCOMPARE(s->customQuickScores(), (QList<int>{41, 45, 55, 60, 81, 85, 100, 121, 140, 150, 180}));
        // A reset deletes the entry instead of storing the defaults, so the next start finds no
        // list of its own.
        finish(s->resetQuickScores());
        QCOMPARE(s->customQuickScores(), quickScores20());
        QVERIFY(!prefs()->contains(QStringLiteral("quickScores")));
    }
};

// Runs with a QCoreApplication, which gives the timers and coroutines their event loop without
// needing a display. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
