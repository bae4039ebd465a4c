// The preferences store when its file lets it down: a damaged file (also one
// that Qt reads without a word) is put aside untouched and the store keeps
// what is still whole; a file or folder that cannot be written fails every
// write and raises one notice, and what it refused is written once it can be;
// a value far too long reads as absent; writes made without waiting for the
// disk reach it in order, also when the store closes first.

#include "core/clock.h"
#include "core/preference_keys.h"
#include "core/preferences.h"
#include "core/start_log.h"
#include "core/tasks.h"
#include "support/await.h"
#include "support/file_permissions.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

namespace {

QByteArray contents(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The files beside the store that hold exactly these bytes.
QStringList copiesOf(const QString &folder, const QByteArray &bytes) {
    QStringList out;
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        if (name != QLatin1String("preferences.ini") && contents(folder + QLatin1Char('/') + name) == bytes) out.append(name);
    return out;
}

} // namespace

class TestPreferences : public QObject {
    Q_OBJECT
    // A folder of its own for every test: Qt keeps what it failed to write
    // cached by path, and no later test may meet it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString folder() const { return m_dir->filePath(QStringLiteral("de.corvenak/pellinor")); }
    QString store() const { return folder() + QStringLiteral("/preferences.ini"); }

private slots:
    void initTestCase() { QVERIFY(obeyFilePermissions()); }
    void init() {
        StoreNotice::resetForTests();
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("APPDATA", m_dir->path().toUtf8());
    }
    void cleanup() {
        StartLog::resetForTests();
        writableAgain(store());
        m_dir.reset();
    }

    // A store as the app writes it, with an unsent visit and texts that Qt
    // writes quoted or escaped.
    QByteArray writtenStore() {
        {
            Preferences prefs(store());
            prefs.writeText(QStringLiteral("serverUrl"), QStringLiteral("https://liga.example"));
            prefs.writeText(QStringLiteral("email"), QStringLiteral("anna@example.de"));
            prefs.writeInt(QStringLiteral("board"), 3);
            prefs.writeBool(QStringLiteral("caller"), false);
            prefs.writeTextList(QStringLiteral("localPlayers"), {QStringLiteral("Jürgen"), QStringLiteral("Bo, \"der Zweite\"")});
            prefs.writeText(QStringLiteral("offlineVisits_5"), QStringLiteral("[{\"seq\":3,\"score\":60},{\"seq\":4,\"note\":\"Bo \\\"x\\\"\"}]"));
        }
        return contents(store());
    }

    // A file that cannot be read whole goes aside untouched; the new store
    // keeps every entry that is still whole, the unsent visits above all,
    // and the notice names what could not be read.
    void damagedFileKeepsWhatIsWhole_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("named");
        const QStringList all{"board", "caller", "email", "localPlayers", "offlineVisits_5", "serverUrl"};
        QTest::newRow("NUL bytes over a key") << "nul" << QStringList{"board", "caller", "localPlayers", "offlineVisits_5", "serverUrl"}
                                             << QStringList{"Nicht lesbar: Zeile"};
        QTest::newRow("random bytes in a key") << "random" << QStringList{"caller", "email", "localPlayers", "offlineVisits_5", "serverUrl"}
                                               << QStringList{"(„board=i:3“)"};
        QTest::newRow("a line of garbage") << "garbage line" << all << QStringList{"(„broken line“)"};
        QTest::newRow("unclosed section") << "section" << all << QStringList{"(„[Gen“)"};
        QTest::newRow("cut in a key") << "cut key" << QStringList{"board", "caller", "email", "localPlayers", "offlineVisits_5"}
                                      << QStringList{"(„serv“)"};
        // The queue's text is quoted in the file: cut short, the quote stays open.
        QTest::newRow("cut in a value") << "cut value" << QStringList{"board", "caller", "email", "localPlayers"}
                                        << QStringList{"„offlineVisits_5“"};
        QTest::newRow("a value of a type its key never holds")
            << "wrong type" << QStringList{"board", "caller", "email", "localPlayers", "serverUrl"} << QStringList{"„offlineVisits_5“"};
    }
    void damagedFileKeepsWhatIsWhole() {
        QFETCH(QString, damage);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, named);
        const QByteArray whole = writtenStore();
        QVERIFY(whole.contains("\nserverUrl=") && whole.indexOf("offlineVisits_5") < whole.indexOf("serverUrl"));
        QByteArray bytes = whole;
        if (damage == QLatin1String("nul")) bytes.replace("email=", QByteArray(6, '\0'));
        else if (damage == QLatin1String("random")) bytes.replace("board=", "bo\x8f\xff\x01" "ard=");
        else if (damage == QLatin1String("garbage line")) bytes.replace("\ncaller=", "\nbroken line\ncaller=");
        else if (damage == QLatin1String("section")) bytes.replace("\nemail=", "\n[Gen\nemail=");
        else if (damage == QLatin1String("cut key")) bytes.truncate(bytes.indexOf("serverUrl") + 4);
        else if (damage == QLatin1String("wrong type")) bytes = bytes.left(bytes.indexOf("offlineVisits_5")) + "offlineVisits_5=i:5" + bytes.mid(bytes.indexOf('\n', bytes.indexOf("offlineVisits_5")));
        else bytes.truncate(bytes.indexOf("seq"));
        QVERIFY(bytes != whole);
        const Preferences original(folder() + QStringLiteral("/whole.ini"));
        put(original.filePath(), whole);
        const Preferences reread(original.filePath());
        put(store(), bytes);
        StartLog::init(nullptr);
        {
            Preferences prefs(store());
            QVERIFY(prefs.readable());
            QCOMPARE(prefs.keys(), kept);
            for (const QString &key : kept) {
                QCOMPARE(prefs.getText(key), reread.getText(key));
                QCOMPARE(prefs.getInt(key), reread.getInt(key));
                QCOMPARE(prefs.getBool(key), reread.getBool(key));
                QCOMPARE(prefs.getTextList(key), reread.getTextList(key));
            }
            const QString notice = StoreNotice::instance()->text();
            QVERIFY2(notice.contains(QFileInfo(prefs.keptAside()).fileName()), qPrintable(notice));
            for (const QString &text : named) QVERIFY2(notice.contains(text), qPrintable(notice));
            QVERIFY2(notice.endsWith(QStringLiteral("Alles andere ist übernommen.")), qPrintable(notice));
        }
        // Nothing was written over: the damaged bytes sit beside the store.
        const QStringList aside = copiesOf(folder(), bytes);
        QCOMPARE(aside.size(), 1);
        QVERIFY2(aside.first().startsWith(QLatin1String("preferences-damaged-")), qPrintable(aside.first()));
        QVERIFY(contents(StartLog::filePath()).contains(aside.first().toUtf8()));
        // The new file is whole: the next start takes it as it is.
        StoreNotice::resetForTests();
        Preferences again(store());
        QCOMPARE(again.keys(), kept);
        QVERIFY(again.keptAside().isEmpty());
        QVERIFY(StoreNotice::instance()->text().isEmpty());
    }

    // Every key the app makes, with any id a server may send, and every value
    // of the key's type it writes, reads back as a whole store: nothing goes
    // aside, nothing is lost.
    void everyKeyTheAppWritesIsWhole() {
        const QString text = QStringLiteral("[{\"name\":\"Jürgen \\\"Bo\\\"\\n\",\"score\":60},\"a=b;c\\\\\"]");
        const QStringList list{text, QStringLiteral("a=b;c")};
        const QStringList keys{PrefKeys::offlineVisits(-7), PrefKeys::offlineVisits(std::numeric_limits<qint64>::max()),
                               PrefKeys::kratzerVisits(0), PrefKeys::actionKey(QStringLiteral("finish1")),
                               PrefKeys::trainingRecord(QStringLiteral("bobs27")), PrefKeys::localPlayers, PrefKeys::caller,
                               PrefKeys::today121, PrefKeys::venue};
        {
            Preferences prefs(store());
            for (const QString &key : keys) {
                switch (PrefKeys::storedType(key)) {
                case 's': prefs.writeText(key, text); break;
                case 'b': prefs.writeBool(key, false); break;
                case 'i': prefs.writeInt(key, std::numeric_limits<qint64>::min()); break;
                default: prefs.writeTextList(key, list);
                }
            }
        }
        StartLog::init(nullptr);
        Preferences again(store());
        QVERIFY(again.keptAside().isEmpty());
        QVERIFY2(StoreNotice::instance()->text().isEmpty(), qPrintable(StoreNotice::instance()->text()));
        for (const QString &key : keys) {
            switch (PrefKeys::storedType(key)) {
            case 's': QCOMPARE(again.getText(key), text); break;
            case 'b': QCOMPARE(again.getBool(key), false); break;
            case 'i': QCOMPARE(again.getInt(key), std::numeric_limits<qint64>::min()); break;
            default: QCOMPARE(again.getTextList(key), list);
            }
        }
    }

    // A file far larger than the app writes is not parsed at all.
    void hugeFileIsPutAsideAndTheStoreStartsEmpty() {
        QByteArray bytes("[General]\nlocalPlayers=s:");
        bytes.append(Preferences::maxFileSize, 'x');
        put(store(), bytes);
        {
            Preferences prefs(store());
            QVERIFY(prefs.readable());
            QVERIFY(prefs.keys().isEmpty()); // the defaults hold
            QVERIFY(StoreNotice::instance()->text().endsWith(QStringLiteral("Es gelten die Voreinstellungen.")));
            prefs.writeText(QStringLiteral("palette"), QStringLiteral("light"));
        }
        QCOMPARE(copiesOf(folder(), bytes).size(), 1);
        Preferences again(store());
        QCOMPARE(again.keys(), QStringList{QStringLiteral("palette")});
    }

    // A damaged file that cannot go aside is left alone: nothing read, nothing written.
    void damagedFileThatCannotMoveIsNeverWritten() {
        const QByteArray bytes("[General]\npalette=s:dark\nbroken line\n");
        QCOMPARE(unwritableStore(m_dir->path(), QStringLiteral("folder"), bytes), store());
        {
            Preferences prefs(store());
            QVERIFY(!prefs.readable());
            QCOMPARE(prefs.getText(QStringLiteral("palette")), std::nullopt);
            QVERIFY_THROWS_EXCEPTION(PreferencesError, prefs.writeText(QStringLiteral("palette"), QStringLiteral("light")));
        }
        writableAgain(store());
        QCOMPARE(contents(store()), bytes);
        QVERIFY(StoreNotice::instance()->text().contains(QStringLiteral("nicht überschrieben")));
    }

    // Every write fails, the file keeps what it held, and the user is told once.
    void unwritableStoreFailsEveryWriteWithOneNotice_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only file") << "file";
        QTest::newRow("read-only folder") << "folder";
        QTest::newRow("folder that cannot be made") << "no folder";
    }
    void unwritableStoreFailsEveryWriteWithOneNotice() {
        QFETCH(QString, kind);
        const QByteArray before("[General]\npalette=s:dark\n");
        const QString path = unwritableStore(m_dir->path(), kind, before);
        QVERIFY(!path.isEmpty());
        QSignalSpy notices(StoreNotice::instance(), &StoreNotice::changed);
        {
            Preferences prefs(path);
            QVERIFY(prefs.readable());
            QVERIFY_THROWS_EXCEPTION(PreferencesError, prefs.writeText(QStringLiteral("palette"), QStringLiteral("light")));
            QVERIFY_THROWS_EXCEPTION(PreferencesError, prefs.writeBool(QStringLiteral("caller"), false));
            QVERIFY(settle(prefs.writeTextInBackground(QStringLiteral("queue"), QStringLiteral("[]"))).errorAs<PreferencesError>());
            QCOMPARE(notices.count(), 1);
            QVERIFY2(StoreNotice::instance()->text().startsWith(QStringLiteral("Einstellungen werden nicht gespeichert")),
                     qPrintable(StoreNotice::instance()->text()));
            // Once dismissed, the same trouble does not bring it back.
            StoreNotice::instance()->dismiss();
            QVERIFY_THROWS_EXCEPTION(PreferencesError, prefs.writeInt(QStringLiteral("board"), 3));
            QVERIFY(StoreNotice::instance()->text().isEmpty());
        }

        writableAgain(path);
        if (kind == QLatin1String("no folder")) QVERIFY(!QFileInfo::exists(path));
        else QCOMPARE(contents(path), before);
    }

    // What the disk refused is written once it takes writes again, by itself
    // (a full disk that frees space tells nobody): the file then holds every
    // refused change, newest values, and the notice goes. Unsent visits among
    // them are named in the notice.
    void refusedWritesAreWrittenOnceAllowed_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("visits");
        QTest::newRow("settings, read-only folder") << "folder" << false;
        QTest::newRow("unsent visits, read-only file") << "file" << true;
    }
    void refusedWritesAreWrittenOnceAllowed() {
        QFETCH(QString, kind);
        QFETCH(bool, visits);
        ManualClock clock;
        const QByteArray before("[General]\npalette=s:light\n");
        const QString path = unwritableStore(m_dir->path(), kind, before);
        QVERIFY(!path.isEmpty());
        QSignalSpy notices(StoreNotice::instance(), &StoreNotice::changed);
        Preferences prefs(path);
        QVERIFY_THROWS_EXCEPTION(PreferencesError, prefs.writeText(QStringLiteral("palette"), QStringLiteral("blue")));
        QVERIFY_THROWS_EXCEPTION(PreferencesError, prefs.writeText(QStringLiteral("palette"), QStringLiteral("dark")));
        QVERIFY_THROWS_EXCEPTION(PreferencesError, prefs.writeBool(QStringLiteral("caller"), false));
        if (visits)
            QVERIFY(settle(prefs.writeTextInBackground(QStringLiteral("offlineVisits_7"), QStringLiteral("[1]"))).errorAs<PreferencesError>());
        const QString notice = StoreNotice::instance()->text();
        QVERIFY2(notice.startsWith(QStringLiteral("Einstellungen werden nicht gespeichert")), qPrintable(notice));
        QCOMPARE(notice.contains(QStringLiteral("Nicht gesendete Aufnahmen gehen bei einem Neustart verloren")), visits);
        QCOMPARE(notices.count(), visits ? 2 : 1);
        // A write after refused ones is refused too, and says nothing new.
        QVERIFY_THROWS_EXCEPTION(PreferencesError, prefs.writeInt(QStringLiteral("board"), 3));
        QCOMPARE(StoreNotice::instance()->text(), notice);

        writableAgain(path);
        // Nothing but the next attempt writes.
        QCOMPARE(contents(path), before);
        clock.advance(Preferences::retryMs);
        QTRY_VERIFY(StoreNotice::instance()->text().isEmpty());
        const QByteArray file = contents(path);
        QVERIFY2(file.contains("palette=s:dark") && file.contains("caller=b:false") && file.contains("board=i:3"), file.constData());
        QCOMPARE(file.contains("offlineVisits_7=s:[1]"), visits);
        QCOMPARE(notices.count(), visits ? 3 : 2);
        // Whole again: no more attempts, and the next write goes through at once.
        QCOMPARE(clock.pending(), 0);
        prefs.writeText(QStringLiteral("palette"), QStringLiteral("blue"));
        QVERIFY(contents(path).contains("palette=s:blue"));
        QVERIFY(StoreNotice::instance()->text().isEmpty());
    }

    // What the disk refused goes in once more as the store closes.
    void refusedWritesAreTriedOnClose() {
        ManualClock clock;
        const QString path = unwritableStore(m_dir->path(), QStringLiteral("folder"), QByteArray("[General]\n"));
        QVERIFY(!path.isEmpty());
        {
            Preferences prefs(path);
            QVERIFY_THROWS_EXCEPTION(PreferencesError, prefs.writeText(QStringLiteral("palette"), QStringLiteral("dark")));
            writableAgain(path);
        }
        QVERIFY2(contents(path).contains("palette=s:dark"), contents(path).constData());
    }

    // A write made without waiting reads back at once and is in the file when
    // its task completes; the synchronous and the waiting-free writes reach
    // the file in the order they were made.
    void writesReachTheFileInTheOrderMade() {
        Preferences prefs(store());
        QCoro::Task<> first = prefs.writeTextInBackground(QStringLiteral("palette"), QStringLiteral("dark"));
        QCOMPARE(prefs.getText(QStringLiteral("palette")), std::optional<QString>(QStringLiteral("dark")));
        prefs.writeText(QStringLiteral("palette"), QStringLiteral("light"));
        prefs.writeInt(QStringLiteral("board"), 3);
        QCoro::Task<> gone = prefs.removeKeyInBackground(QStringLiteral("board"));
        QVERIFY(!prefs.contains(QStringLiteral("board")));
        QCoro::Task<> last = prefs.writeTextInBackground(QStringLiteral("offlineVisits_7"), QStringLiteral("[1]"));
        QCoro::waitFor(std::move(last));
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(gone));

        const QByteArray file = contents(store());
        QVERIFY2(file.contains("s:[1]"), file.constData());
        QVERIFY2(file.contains("s:light") && !file.contains("s:dark"), file.constData());
        QVERIFY2(!file.contains("i:3"), file.constData());
    }

    // Writes still on their way when the store closes are not lost.
    void pendingWritesReachTheFileWhenTheStoreCloses() {
        {
            Preferences prefs(store());
            for (int i = 1; i <= 50; ++i) detach(prefs.writeTextInBackground(QStringLiteral("offlineVisits_7"), QString::number(i)));
        }
        Preferences again(store());
        QCOMPARE(again.getText(QStringLiteral("offlineVisits_7")), std::optional<QString>(QStringLiteral("50")));
    }

    void valueFarTooLongReadsAsAbsent() {
        Preferences prefs(store());
        prefs.writeText(QStringLiteral("longest"), QString(Preferences::maxValueLength - 2, QLatin1Char('a')));
        prefs.writeText(QStringLiteral("tooLong"), QString(Preferences::maxValueLength - 1, QLatin1Char('a')));
        // The stored form adds two characters of type.
        QCOMPARE(prefs.getText(QStringLiteral("longest"))->size(), Preferences::maxValueLength - 2);
        QCOMPARE(prefs.getText(QStringLiteral("tooLong")), std::nullopt);
        QVERIFY(prefs.contains(QStringLiteral("tooLong")));
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
