// The Linux host's side of the window channel, with the real host window
// running the real app module (data/app.so) on the offscreen platform.

#include "support/test_env.h"

#include "host/host_window.cpp"

#include "core/hotkeys.h"
#include "ui/window_controls.h"

#include "engine/method_channel.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace engine;

namespace {

// Drives one real host window and the app inside it, by channel calls and by mouse clicks on the
// app's own controls. The tests share that window and depend on their order: the first waits for
// fullscreen, the following ones end in fullscreen again, and the last closes the window.
// Fullscreen is checked on both sides, in HostWindow and in the app's WindowControls, whose
// changes are logged in m_sent. Items are looked up by object name, depth first, and only visible
// ones count.
QQuickItem *findItem(QQuickItem *item, const QString &name) {
    if (!item) return nullptr;
    if (item->objectName() == name && item->isVisible()) return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name)) return found;
    return nullptr;
}

} // namespace

class TestWindowHost : public QObject {
    Q_OBJECT
    TestEnv m_env;
    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<MethodChannel> m_probe; // the app's side, as a second caller
    QStringList m_sent;                     // "fullscreen" messages seen by the app

    // Sends the method without arguments and keeps the event loop running until the answer is in.
    // When none comes, the result is an error, so the caller's checks fail instead of the test
    // hanging.
    MethodResult call(const QString &method) {
        std::optional<MethodResult> r;
        m_probe->invokeMethod(method, {}, [&](const MethodResult &m) { r = m; });
        if (!QTest::qWaitFor([&]() { return r.has_value(); })) return MethodResult::error(QStringLiteral("timeout"));
        return *r;
    }
    QQuickView *view() const { return m_host->engine()->view(); }

    void tap(const QString &name) {
        QQuickItem *item = nullptr;
        // Looks the item up again on each try and waits until it is almost opaque and at full
        // scale, so that the click does not fall into an opening animation.
        QVERIFY2(QTest::qWaitFor([&]() { return (item = findItem(view()->contentItem(), name)) && item->opacity() > 0.99 && qAbs(item->scale() - 1) < 0.01; }, 3000),
                 qPrintable(name));
        // Lets events that are already queued run before the click.
        QTest::qWait(0);
        // The centre of the item is converted to window coordinates, which mouseClick expects.
        QTest::mouseClick(view(), Qt::LeftButton, {}, item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
    }

private slots:
    void initTestCase() {
        m_host = std::make_unique<HostWindow>(EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        QVERIFY(m_host->create(QStringLiteral("Quillon"), QPoint(10, 10), QSize(1280, 720)));
        // Uses the host's own messenger and the App side, so these calls reach the host's handler
        // just as the app's do.
        m_probe = std::make_unique<MethodChannel>(QStringLiteral("pellinor/window"), m_host->engine()->messenger(), Side::App);
        // Logs the state after each change in order, so a missing or an extra change shows up in
        // the list.
        connect(WindowControls::instance(), &WindowControls::fullscreenChanged, this,
                [this]() { m_sent.append(WindowControls::instance()->fullscreen() ? "true" : "false"); });
    }
    void cleanupTestCase() { m_host.reset(); }

    // The app asked "state" before the first frame; the first frame makes it fullscreen.
    void firstFrameEntersFullscreen() {
        QVERIFY(WindowControls::installed());
        QTRY_VERIFY(m_host->fullscreen());
        // The app learns of the change later than the host, so its state is waited for separately.
        QTRY_VERIFY(WindowControls::instance()->fullscreen());
        QVERIFY(view()->windowStates().testFlag(Qt::WindowFullScreen));
        QTRY_VERIFY(findItem(view()->contentItem(), QStringLiteral("windowBar")));
    }

    void toggleTwice() {
        // Earlier tests have logged changes too; from here on only those of this test count.
        m_sent.clear();
        MethodResult r = call(QStringLiteral("toggleFullscreen"));
        QVERIFY(r.isSuccess());
        // The answer is the state after the switch: fullscreen was on, so it is false.
        QCOMPARE(r.value, QVariant(false));
        QTRY_COMPARE(m_sent, QStringList{"false"});
        QVERIFY(!view()->windowStates().testFlag(Qt::WindowFullScreen));
        r = call(QStringLiteral("toggleFullscreen"));
        QCOMPARE(r.value, QVariant(true));
        QTRY_COMPARE(m_sent, (QStringList{"false", "true"}));
    }

    void stateAndUnknownMethods_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("known");
        QTest::newRow("state") << "state" << true;
        // "State" and "togglefullscreen" differ from working names only in case, so they show that
        // the host compares names exactly.
        QTest::newRow("State") << "State" << false;
        QTest::newRow("togglefullscreen") << "togglefullscreen" << false;
        QTest::newRow("Close") << "Close" << false;
        QTest::newRow("maximize") << "maximize" << false;
    }
    void stateAndUnknownMethods() {
        QFETCH(QString, method);
        QFETCH(bool, known);
        // Taken before the call, because neither a query nor an unknown name may change the
        // window.
        const bool before = m_host->fullscreen();
        const MethodResult r = call(method);
        QCOMPARE(r.kind, known ? MethodResult::Kind::Success : MethodResult::Kind::NotImplemented);
        if (known) QCOMPARE(r.value, QVariant(before));
        QCOMPARE(m_host->fullscreen(), before);
        QVERIFY(view()->isVisible());
    }

    void minimizeKeepsFullscreen() {
        QVERIFY(m_host->fullscreen());
        const MethodResult r = call(QStringLiteral("minimize"));
        QCOMPARE(r.value, QVariant(true));
        QVERIFY(m_host->fullscreen());
        // The tests after this one click on the window and need it on the screen.
        view()->showFullScreen(); // the user brings it back
    }

    // "Fenster" on the title bar leaves fullscreen; maximising enters it again.
    void titleBarAndMaximise() {
        QTRY_VERIFY(findItem(view()->contentItem(), QStringLiteral("window-restore")));
        m_sent.clear();
        tap(QStringLiteral("window-restore"));
        QTRY_VERIFY(!m_host->fullscreen());
        QTRY_VERIFY(!WindowControls::instance()->fullscreen());
        // The app shows its own title bar only in fullscreen, so it must disappear here.
        QTRY_VERIFY(!findItem(view()->contentItem(), QStringLiteral("windowBar")));
        view()->showMaximized();
        QTRY_VERIFY(m_host->fullscreen());
        QTRY_VERIFY(WindowControls::instance()->fullscreen());
        QCOMPARE(m_sent, (QStringList{"false", "true"}));
    }

    // The close button asks; "Beenden" closes the window.
    void closeFromTheTitleBar() {
        tap(QStringLiteral("window-close"));
        tap(QStringLiteral("confirm-cancel"));
        // The dialog has to be gone before the next tap, or it could catch the click meant for the
        // close button.
        QVERIFY(QTest::qWaitFor([&]() { return !findItem(view()->contentItem(), QStringLiteral("confirm-cancel")); }));
        QVERIFY(view()->isVisible());
        tap(QStringLiteral("window-close"));
        tap(QStringLiteral("confirm-ok"));
        // The window is not shown again after this, so this test has to stay the last one.
        QTRY_VERIFY(!view()->isVisible());
    }
};

QTEST_MAIN(TestWindowHost)
#include "tst_window_host.moc"
