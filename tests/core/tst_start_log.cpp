// The start log: its lines, its size limit, the global error hooks and the
// first-frame line. It must never stop the app.

#include "core/start_log.h"
#include "core/tasks.h"
#include "support/test_env.h"

#include "engine/engine.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <qcoro/qcorotimer.h>

namespace {

// Drives StartLog through its static functions and judges it by the file it leaves behind.
// StartLog's state is shared by the whole process, so init() and cleanup() reset it around the
// tests, and each test that needs the log opens it itself. Tests that need no window pass nullptr;
// the frame tests pass this context, whose real window reports its swapped frames. Lines that
// appear from the event loop are awaited with QTRY_VERIFY, which keeps that loop running.
class ViewContext : public engine::EngineContext {
public:
    // Both members are mutable because the const getters hand out non-const pointers to them. The
    // context owns them, so those pointers end with it.
    mutable QQuickView window;
    mutable engine::Messenger channels;
    QQuickView *view() const override { return &window; }
    engine::Messenger *messenger() const override { return &channels; }
    QStringList arguments() const override { return {}; }
    QString assetsDir() const override { return {}; }
    void addNextFrameCallback(std::function<void()> cb) override {
        // Queued, so the callback runs from the window's event loop and not inside the swap;
        // single shot, so it hears one frame and is then disconnected. The flags combine to an
        // int, hence the cast.
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [cb]() { cb(); },
                         static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
};

// The wait lets detach() return before the exception is thrown, so no try block around the call
// could catch it.
QCoro::Task<> failLater() {
    QTimer t;
    t.setSingleShot(true);
    t.start(1);
    co_await t;
    throw std::runtime_error("Testfehler nach dem Warten");
}

} // namespace

class TestStartLog : public QObject {
    Q_OBJECT
    TestEnv env;
    QString logPath() const { return env.dataFolder() + "/start-log.txt"; }
    // A file that cannot be opened reads as empty text, so polling may begin before the log
    // exists.
    QString logText() const {
        QFile f(logPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    // Without a new start, lines of an earlier test could satisfy the contains() checks of a later
    // one.
    void init() {
        StartLog::resetForTests();
        QDir(env.dataFolder()).removeRecursively();
    }
    // A failed check leaves its test function early; QtTest still runs this reset.
    void cleanup() { StartLog::resetForTests(); }

    void startLine() {
        StartLog::init(nullptr);
        QVERIFY(StartLog::isOpen());
        const QString text = logText();
        // The fraction has three or six digits. Anchored at both ends, the pattern also shows that
        // the new log holds just this line.
        static const QRegularExpression line(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}(\\d{3})? ---- Start .+, \\d+ Kerne\\n$"));
        QVERIFY2(line.match(text).hasMatch(), qPrintable(text));
        // Read back while the log is still open, so a written line must reach the file at once.
        StartLog::write(QStringLiteral("zweite Zeile"));
        QVERIFY(logText().endsWith(QStringLiteral(" zweite Zeile\n")));
    }

    void timestamps() {
        // timestamp() takes microseconds. Building the value from local time keeps the expected
        // text the same in every time zone. 12 ms gives .012; 345 µs more give .012345.
        const qint64 ms = QDateTime(QDate(2025, 3, 4), QTime(19, 30, 5, 12)).toMSecsSinceEpoch();
        QCOMPARE(StartLog::timestamp(ms * 1000), QStringLiteral("2025-03-04T19:30:05.012"));
        QCOMPARE(StartLog::timestamp(ms * 1000 + 345), QStringLiteral("2025-03-04T19:30:05.012345"));
    }

    void sizeLimit_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("kept");
        QTest::newRow("at the limit") << int(StartLog::maxSize) << true;
        QTest::newRow("one byte over") << int(StartLog::maxSize + 1) << false;
    }
    void sizeLimit() {
        QFETCH(int, size);
        QFETCH(bool, kept);
        // init() has removed the folder, so it must be made before the oversized file can be
        // planted.
        QDir().mkpath(env.dataFolder());
        QFile f(logPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
        f.close();
        StartLog::init(nullptr);
        const QString text = logText();
        QCOMPARE(text.startsWith(QLatin1Char('x')), kept);
        // 24 skips the stamp with milliseconds, 23 characters, and the space after it.
        if (!kept) QVERIFY(text.mid(24).startsWith(QStringLiteral("---- Start ")));
        QVERIFY(text.contains(QStringLiteral("---- Start ")));
    }

    void unwritableFolderRunsWithoutLog() {
        // The folder has to go first, or the file could not take its name.
        QFile blocker(env.appData() + "/de.corvenak");
        QDir(blocker.fileName()).removeRecursively();
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        StartLog::init(nullptr);
        QVERIFY(!StartLog::isOpen());
        StartLog::write(QStringLiteral("geht ins Leere"));
        QFile::remove(blocker.fileName());
    }

    void uncaughtErrorOfADetachedTask() {
        int previousCalls = 0;
        // Set before StartLog::init, so that the log finds a handler already in place and has to
        // pass the error on.
        setUncaughtErrorHandler([&](const QString &, const QString &) {
            ++previousCalls;
            return true;
        });
        StartLog::init(nullptr);
        detach(failLater());
        QTRY_VERIFY(logText().contains(QStringLiteral("Fehler: ")));
        const QString text = logText();
        const qsizetype at = text.indexOf(QStringLiteral("Fehler: "));
        QVERIFY(text.mid(at).contains(QStringLiteral("Testfehler nach dem Warten\n")));
        QCOMPARE(previousCalls, 1); // the earlier handler still hears of it
    }

    void toolkitErrors() {
        StartLog::init(nullptr);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The unknown name fails when the binding is evaluated, not when the file is parsed, so
        // the item is still created.
        component.setData("import QtQuick\nItem { width: undefinedName.width }", QUrl("qrc:/Broken.qml"));
        std::unique_ptr<QObject> item(component.create());
        QVERIFY(item);
        QTRY_VERIFY(logText().contains(QStringLiteral("TesselError: ")));
    }

    void firstFrameLine() {
        ViewContext context;
        context.window.resize(640, 360);
        context.window.setSource(QUrl()); // an empty scene draws too
        // Opened before show(), so that the first frame cannot be missed.
        StartLog::init(&context);
        context.window.show();
        QTRY_VERIFY(logText().contains(QStringLiteral("Erstes Bild nach ")));
        static const QRegularExpression line(
            QStringLiteral("Erstes Bild nach \\d+ ms, Fenster 640×360, Skalierung 1\\.0\\n"));
        QVERIFY2(line.match(logText()).hasMatch(), qPrintable(logText()));
    }

    // The start screen's first frame gets its line once a run, after the
    // first-frame line; without a view there is none.
    void startScreenLine() {
        StartLog::init(nullptr);
        StartLog::noteStartScreen();
        ViewContext context;
        context.window.resize(640, 360);
        context.window.setSource(QUrl());
        StartLog::init(&context);
        context.window.show();
        QTRY_VERIFY(logText().contains(QStringLiteral("Erstes Bild nach ")));
        // The call made without a view must not be made up for later.
        QVERIFY(!logText().contains(QStringLiteral("Startseite")));
        StartLog::noteStartScreen();
        StartLog::noteStartScreen();
        // An unchanged scene draws no new frame by itself, so one is requested.
        context.window.update();
        QTRY_VERIFY(logText().contains(QStringLiteral("Startseite nach ")));
        // One more frame and a short wait give a wrong second line the chance to appear; the
        // pattern's end anchor would then fail.
        context.window.update();
        QTest::qWait(50);
        static const QRegularExpression line(QStringLiteral("Erstes Bild nach [^\\n]+\\n[^\\n]+ Startseite nach \\d+ ms\\n$"));
        QVERIFY2(line.match(logText()).hasMatch(), qPrintable(logText()));
    }
};

QTEST_MAIN(TestStartLog)
#include "tst_start_log.moc"
