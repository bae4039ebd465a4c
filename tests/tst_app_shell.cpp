// The app module started through the engine layer, as the host starts it:
// spinner until the preferences are loaded, then the home page; the second
// entry point; and a module that cannot be loaded.

#include "core/preferences.h"
#include "core/tasks.h"
#include "screens/start/start_screen_state.h"
#include "session/session.h"
#include "support/await.h"
#include "support/test_env.h"
#include "ui/theme.h"
#include "ui/navigator.h"

#include "engine/engine.h"
#include "engine/method_channel.h"
#include "session/session_scope.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QQuickView>
#include <QTest>

namespace {

QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

QStringList g_imports; // what the QML engine loads, while it is traced

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtDebugMsg && context.category && QByteArray(context.category) == "qt.qml.import") {
        g_imports.append(message);
        return;
    }
    if (type != QtDebugMsg && type != QtInfoMsg) g_warnings.append(message);
    if (g_previous) g_previous(type, context, message);
}

QQuickItem *find(QQuickView *view, const char *name) {
    return view->rootObject() ? view->rootObject()->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
}

bool visibleItem(QQuickView *view, const char *name) {
    QQuickItem *item = find(view, name);
    return item && item->isVisible();
}

// The visible item of that name anywhere in the window, dialogs included.
QQuickItem *shownItem(QQuickItem *under, const QString &name) {
    for (QQuickItem *child : under->childItems()) {
        if (!child->isVisible()) continue;
        if (child->objectName() == name) return child;
        if (QQuickItem *found = shownItem(child, name)) return found;
    }
    return nullptr;
}
QQuickItem *shownItem(QQuickView *view, const char *name) { return shownItem(view->contentItem(), QString::fromLatin1(name)); }

// Where the item stands in the window.
QRectF sceneRect(QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

void click(QQuickView *view, QPointF at) { QTest::mouseClick(view, Qt::LeftButton, {}, at.toPoint()); }

} // namespace

class TestAppShell : public QObject {
    Q_OBJECT
    TestEnv env;

private slots:
    void initTestCase() { g_previous = qInstallMessageHandler(collect); }
    void init() {
        env.freshStore();
        StoreNotice::resetForTests();
        g_warnings.clear();
    }
    void cleanup() {
        Preferences::holdObtainForTests(false);
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
    }

    void spinnerUntilRestoredThenHome() {
        Preferences::holdObtainForTests(true); // a slow store
        engine::Engine eng(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        QVERIFY(eng.start(QSize(1280, 720)));
        eng.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(eng.view()));
        QVERIFY(visibleItem(eng.view(), "spinnerPage"));
        QVERIFY(!find(eng.view(), "startScreen"));
        for (int i = 0; i < 5; ++i) QTest::qWait(0); // frames and events go on meanwhile
        QVERIFY(visibleItem(eng.view(), "spinnerPage")); // still loading
        QVERIFY(!SessionScope::read(eng.view()->rootObject())->ready());
        Preferences::holdObtainForTests(false);
        QTRY_VERIFY_WITH_TIMEOUT(visibleItem(eng.view(), "startScreen"), 10000);
        QVERIFY(!find(eng.view(), "spinnerPage"));
        QCOMPARE(eng.view()->title(), QStringLiteral("Quillon"));
    }

    // The first frame shows the spinner and needs nothing else: the start
    // screen, the notice bar, the toast and the title bar load once they
    // have something to show.
    void firstFrameLoadsOnlyTheSpinner() {
        Preferences::holdObtainForTests(true);
        g_imports.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("qt.qml.import.debug=true"));
        engine::Engine eng(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        QVERIFY(eng.start(QSize(1280, 720)));
        eng.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(eng.view()));
        QVERIFY(visibleItem(eng.view(), "spinnerPage"));
        const QString loaded = g_imports.join(QLatin1Char('\n'));
        QLoggingCategory::setFilterRules(QString());
        QVERIFY2(loaded.contains(QStringLiteral("PellinorApp.qml")), "the trace saw no QML file at all");
        for (const char *file : {"StartScreen.qml", "StoreNoticeBar.qml", "ToastView.qml", "WindowBar.qml"})
            QVERIFY2(!loaded.contains(QLatin1String(file)), file);
        // Nor the caller's audio: Qt Multimedia loads when the caller first speaks.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("libQt6Multimedia"));
        Preferences::holdObtainForTests(false);
        QTRY_VERIFY_WITH_TIMEOUT(visibleItem(eng.view(), "startScreen"), 10000);
    }

    // A store that needs no keyring (a first start, no kept login) is
    // restored before the root view is made: the first frame is the start
    // screen, and no spinner is built at all.
    void storeWithoutLoginStartsOnTheStartScreen_data() {
        QTest::addColumn<bool>("firstStart");
        QTest::newRow("first start") << true;
        QTest::newRow("kept store, no login kept") << false;
    }
    void storeWithoutLoginStartsOnTheStartScreen() {
        QFETCH(bool, firstStart);
        if (!firstStart) {
            Preferences::instance()->writeText(QStringLiteral("serverUrl"), QStringLiteral("http://127.0.0.1:9"));
            Preferences::instance()->writeBool(QStringLiteral("hintCaller"), true);
        }
        engine::Engine eng(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        QVERIFY(eng.start(QSize(1280, 720)));
        QVERIFY(SessionScope::read(eng.view()->rootObject())->ready());
        QVERIFY(find(eng.view(), "startScreen"));
        QVERIFY(!find(eng.view(), "spinnerPage"));
    }

    // A callback added while a frame is being drawn waits for the next one:
    // the frame on its way shows the items as they were before it.
    void frameCallbackWaitsForTheNextScene() {
        engine::Engine eng(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        QVERIFY(eng.start(QSize(640, 360)));
        QStringList ran;
        eng.addNextFrameCallback([&] { ran.append(QStringLiteral("before")); });
        emit eng.view()->afterSynchronizing(); // a scene is taken...
        eng.addNextFrameCallback([&] { ran.append(QStringLiteral("during")); });
        emit eng.view()->frameSwapped(); // ...and shown
        QTRY_COMPARE(ran, QStringList{QStringLiteral("before")});
        QTest::qWait(0);
        QCOMPARE(ran, QStringList{QStringLiteral("before")});
        emit eng.view()->afterSynchronizing();
        emit eng.view()->frameSwapped();
        QTRY_COMPARE(ran, (QStringList{QStringLiteral("before"), QStringLiteral("during")}));
    }

    void paletteFollowsSession() {
        Preferences::instance()->writeText(QStringLiteral("palette"), QStringLiteral("light"));
        Preferences::instance()->writeBool(QStringLiteral("hintCaller"), true); // no caller hint over the page
        engine::Engine eng(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        QVERIFY(eng.start(QSize(800, 480)));
        QTRY_VERIFY_WITH_TIMEOUT(visibleItem(eng.view(), "startScreen"), 10000);
        Session *session = SessionScope::read(eng.view()->rootObject());
        QVERIFY(session);
        QCOMPARE(session->palette(), QStringLiteral("light"));
        QCOMPARE(eng.view()->rootObject()->property("session").value<Session *>(), session);

        // The window shows the stored palette, and follows a change at once.
        eng.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(eng.view()));
        auto shown = [&]() { return eng.view()->grabWindow().pixelColor(5, 400); };
        QTRY_COMPARE(shown(), paletteTheme(QStringLiteral("light")).color(ThemeRole::background));
        QVERIFY(runTask(session->setPalette(QStringLiteral("dark"))));
        QTRY_COMPARE(shown(), paletteTheme(QStringLiteral("dark")).color(ThemeRole::background));
    }

    // A store from before the caller (keys, but no "hintCaller"): the hint
    // opens over the start screen in the window, once, and "OK" closes it.
    void callerHintOpensInTheWindow() {
        Preferences::instance()->writeText(QStringLiteral("palette"), QStringLiteral("dark"));
        for (int start = 0; start < 2; ++start) {
            engine::Engine eng(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
            QVERIFY(eng.start(QSize(800, 480)));
            eng.view()->show();
            QVERIFY(QTest::qWaitForWindowExposed(eng.view()));
            QTRY_VERIFY_WITH_TIMEOUT(visibleItem(eng.view(), "startScreen"), 10000);
            if (start == 1) { // the next start asks no more
                auto *state = find(eng.view(), "startScreen")->findChild<StartScreenState *>();
                QTRY_VERIFY(state && state->startupDone());
                QVERIFY(!shownItem(eng.view(), "callerHint-ok"));
                break;
            }
            QTRY_VERIFY_WITH_TIMEOUT(shownItem(eng.view(), "callerHint-ok"), 10000);
            QCOMPARE(Preferences::instance()->getBool(QStringLiteral("hintCaller")), std::optional<bool>(true));
            QQuickItem *ok = shownItem(eng.view(), "callerHint-ok");
            QTRY_VERIFY(ok->isEnabled() && ok->opacity() == 1.0);
            click(eng.view(), sceneRect(ok).center());
            QTRY_VERIFY(!shownItem(eng.view(), "callerHint-ok"));
            QVERIFY(visibleItem(eng.view(), "startScreen"));
            QVERIFY(!shownItem(eng.view(), "settingsScreen"));
        }
    }

    // The notice of a damaged store stands above the pages, not over their
    // title bar: the back arrow stays to be seen and tapped, and a tap on
    // the notice goes nowhere else. After "OK" the page has the window again.
    void storeNoticeHidesNoTitleBar() {
        QFile file(env.dataFolder() + QStringLiteral("/preferences.ini"));
        Preferences::resetForTests();
        QDir().mkpath(env.dataFolder());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nhintCaller=b:true\nbroken line\n");
        file.close();
        engine::Engine eng(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        QVERIFY(eng.start(QSize(800, 480)));
        eng.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(eng.view()));
        QTRY_VERIFY_WITH_TIMEOUT(visibleItem(eng.view(), "startScreen"), 10000);
        QQuickItem *notice = shownItem(eng.view(), "store-notice");
        QVERIFY(notice);
        Navigator *nav = eng.view()->rootObject()->property("navigator").value<Navigator *>();
        detach(nav->pushPage(QStringLiteral("SettingsScreen.qml"), {}));
        QTRY_VERIFY(shownItem(eng.view(), "settingsScreen") && shownItem(eng.view(), "pageBar-back"));
        QTRY_VERIFY(!find(eng.view(), "navigator")->property("busy").toBool()); // the page has slid in
        QQuickItem *back = shownItem(eng.view(), "pageBar-back");
        QTRY_VERIFY(sceneRect(back).top() >= sceneRect(notice).bottom());
        QVERIFY(sceneRect(shownItem(eng.view(), "pageBar-title")).top() >= sceneRect(notice).bottom());
        // A tap on the notice's text, where the back arrow stood beneath it.
        click(eng.view(), QPointF(sceneRect(notice).left() + 24, sceneRect(notice).center().y()));
        QCOMPARE(nav->depth(), 1);
        const qreal backTop = sceneRect(back).top();
        const qreal noticeHeight = notice->height();
        QVERIFY(noticeHeight > 0);
        click(eng.view(), sceneRect(shownItem(eng.view(), "store-notice-ok")).center());
        QTRY_VERIFY(!shownItem(eng.view(), "store-notice"));
        QTRY_COMPARE(sceneRect(back).top(), backTop - noticeHeight);
        click(eng.view(), sceneRect(shownItem(eng.view(), "pageBar-back")).center());
        QTRY_COMPARE(nav->depth(), 0);
    }

    void navigatorGivesEachPageItsResult() {
        engine::Engine eng(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        QVERIFY(eng.start(QSize(800, 480)));
        Navigator *nav = eng.view()->rootObject()->property("navigator").value<Navigator *>();
        QVERIFY(nav);
        QTemporaryDir dir;
        QFile page(dir.filePath("TestPage.qml"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("import QtQuick\nimport QtQuick.Controls\nPage { property string label: \"\"; objectName: \"page-\" + label }\n");
        page.close();
        const QUrl url = QUrl::fromLocalFile(page.fileName());

        std::optional<QString> first, second;
        auto open = [](Navigator *n, QUrl u, QVariantMap props, std::optional<QString> *out) -> QCoro::Task<> {
            *out = co_await n->push(u, props);
        };
        QVariantMap propsA, propsB;
        propsA.insert(QStringLiteral("label"), QStringLiteral("a"));
        propsB.insert(QStringLiteral("label"), QStringLiteral("b"));
        auto a = open(nav, url, propsA, &first);
        QCOMPARE(nav->depth(), 1);
        QVERIFY(nav->topPage());
        QCOMPARE(nav->topPage()->objectName(), QStringLiteral("page-a"));
        auto b = open(nav, url, propsB, &second);
        QCOMPARE(nav->depth(), 2);
        nav->pop(QStringLiteral("rematch"));
        QTRY_COMPARE(second, std::optional<QString>(QStringLiteral("rematch")));
        QVERIFY(!first);
        QCOMPARE(nav->topPage()->objectName(), QStringLiteral("page-a"));
        nav->pop();
        QTRY_COMPARE(first, std::optional<QString>(QString()));
        QCOMPARE(nav->depth(), 0);
        nav->pop(); // nothing left to close
    }

    void scoreboardEntry() {
        engine::EngineProject project;
        project.entryPointName = "scoreboardMain";
        engine::Engine eng(project, QStringLiteral(QUILLON_BIN_DIR));
        bool ready = false;
        engine::MethodChannel display(QStringLiteral("pellinor/display"), eng.messenger(), engine::Side::Host);
        display.setMethodCallHandler([&](const engine::MethodCall &call, engine::MethodChannel::Answer answer) {
            ready = ready || call.method == QLatin1String("ready");
            answer(engine::MethodResult::success());
        });
        QVERIFY(eng.start(QSize(640, 360)));
        QCOMPARE(eng.view()->rootObject()->objectName(), QStringLiteral("scoreboardApp"));
        QTRY_VERIFY(ready);
        QVERIFY(!SessionScope::read(eng.view()->rootObject()));
    }

    void moduleThatCannotBeLoaded() {
        engine::EngineProject project;
        project.appModulePath = QStringLiteral("data/missing.so");
        engine::Engine eng(project, QStringLiteral(QUILLON_BIN_DIR));
        QVERIFY(!eng.start(QSize(640, 360)));
        QVERIFY(!eng.view());

        project = {};
        project.entryPointName = "noSuchEntry";
        engine::Engine other(project, QStringLiteral(QUILLON_BIN_DIR));
        QVERIFY(!other.start(QSize(640, 360)));
    }
};

QTEST_MAIN(TestAppShell)
#include "tst_app_shell.moc"
