// Theme and layout rules, Ctx (toast and run against the fake league
// server), the loader, and the logic of the shared dialogs and views.

#include "support/await.h"
#include "support/fake_server.h"
#include "support/test_env.h"
#include "support/test_gate.h"

#include "screens/game_layout/scorer_frame.h"
#include "server/api.h"
#include "session/session.h"
#include "session/session_scope.h"
#include "ui/bull_off.h"
#include "ui/correction_dialog_state.h"
#include "ui/ctx.h"
#include "ui/form_dialog_state.h"
#include "ui/icon_font.h"
#include "ui/layout_rules.h"
#include "ui/loader_state.h"
#include "ui/player_picker.h"
#include "ui/player_search_dialog_state.h"
#include "ui/theme.h"
#include "ui/toast_host.h"
#include "ui/toast_place.h"
#include "ui/ui.h"

#include <QFile>
#include <QQmlComponent>
#include <QRawFont>
#include <QQmlEngine>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorosignal.h>

// Checks the UI's rules and dialog logic without building the app's screens: pure functions are
// fed from tables of rows, and state objects are driven through their setters and read back
// through getters and signal spies. Tests with a `_data` partner run once per row, and the column
// types there must match the QFETCH types. `Theme` and `ToastHost` are single instances shared by
// the tests, so a test that changes or listens to them has to clear up after itself. Requests run
// through a real `Api` against a `FakeServer`, and gates hold back replies or tasks so that the
// order in which they end is fixed.
class TestUi : public QObject {
    Q_OBJECT
    TestEnv m_env;

private slots:
    // QTest calls this before each test function and each data row. The host is shared, so a
    // message left by one test would break the later checks that no message is shown.
    void init() { ToastHost::instance()->hide(); }

    // The shipped font holds only the icons of the table: one added to the
    // table but not to the font would draw as nothing.
    void everyIconIsInTheFont() {
        QFile file(IconFont::filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Built from the file's bytes, the raw font answers for its own glyphs; a QFont could fill
        // a gap from a system font and hide a missing icon.
        const QRawFont font(file.readAll(), 24);
        QVERIFY(font.isValid());
        const QStringList names = IconFont::names();
        // Guards the loop below: an empty table of names would pass it without checking anything.
        QVERIFY(names.contains(QStringLiteral("settings")));
        for (const QString &name : names)
            QVERIFY2(font.supportsCharacter(IconFont::glyph(name).at(0)), qPrintable(name));
    }

    void flatRules_data() {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<bool>("flat");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<qreal>("toolbar");
        // The limit lies between 499 and 500 in height: 800 x 499 is flat and 800 x 500 is not. A
        // toolbar of 0.0 stands for no toolbar height at all.
        QTest::newRow("500 high is not flat") << QSizeF(800, 500) << false << false << 0.0;
        QTest::newRow("499 high is flat") << QSizeF(800, 499) << true << true << 44.0;
        // Landscape needs more width than height: 480 x 480 is flat, but being square it does not
        // count as landscape. The toolbar's 44 depends on flatness, not on that.
        QTest::newRow("square flat window") << QSizeF(480, 480) << true << false << 44.0;
        QTest::newRow("flat portrait") << QSizeF(400, 480) << true << false << 44.0;
        QTest::newRow("desktop") << QSizeF(1280, 720) << false << false << 0.0;
    }
    void flatRules() {
        QFETCH(QSizeF, window);
        QFETCH(bool, flat);
        QFETCH(bool, landscape);
        QFETCH(qreal, toolbar);
        QCOMPARE(setupFlat(window), flat);
        QCOMPARE(flatLandscape(window), landscape);
        // The height is optional, and `value_or` maps a missing one to the 0.0 of the table, so
        // the rows that are not flat need no column of their own.
        QCOMPARE(scorerToolbarHeight(window).value_or(0.0), toolbar);
    }

    void padSizes_data() {
        QTest::addColumn<QSizeF>("constraints");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("width");
        QTest::newRow("700x1000") << QSizeF(700, 1000) << 360.0 << 320.0;
        // 600 - 230 = 370. The same remainder gives 480 - 230 = 250 and 479 - 230 = 249 further
        // down, while the taller windows get less than their remainder.
        QTest::newRow("400x600 keeps 230 for the display") << QSizeF(400, 600) << 370.0 << 320.0;
        QTest::newRow("600x2000") << QSizeF(600, 2000) << 460.0 << 320.0;
        // This row and the next differ by one pixel of height, which switches the width rule: 1000
        // wide gives 360 at a height of 480, but 520 at 479.
        QTest::newRow("1000x480 first width rule") << QSizeF(1000, 480) << 250.0 << 360.0;
        QTest::newRow("1000x479 second width rule") << QSizeF(1000, 479) << 249.0 << 520.0;
        // 416 is 52 % of 800, just as 520 is 52 % of 1000 in the row above: below 480 the width
        // follows the window's width.
        QTest::newRow("800x479") << QSizeF(800, 479) << 249.0 << 416.0;
        // Below 230 px nothing is left for the pad, and nothing goes negative.
        QTest::newRow("800x230") << QSizeF(800, 230) << 0.0 << 416.0;
        // 100 - 230 would be -130; the height stops at 0 while the width still follows its own
        // rule.
        QTest::newRow("800x100") << QSizeF(800, 100) << 0.0 << 416.0;
        // 52 % of no width would be 0, so 340 is the least width the rule for low windows gives.
        QTest::newRow("empty") << QSizeF(0, 0) << 0.0 << 340.0;
    }
    void padSizes() {
        QFETCH(QSizeF, constraints);
        QFETCH(qreal, height);
        QFETCH(qreal, width);
        // QCOMPARE allows floating-point numbers a tolerance relative to their size, which is
        // nothing at zero: the rows with a height of 0.0 need an exact 0.
        QCOMPARE(portraitPadHeight(constraints), height);
        QCOMPARE(scorerPadWidth(constraints), width);
    }

    void restColours() {
        const QColor base(Qt::gray);
        // The last argument outranks the mark: with `true` a bogey rest is green, with `false` the
        // same rest is red two lines below. A finish is green without the flag, and no mark hands
        // back the base colour.
        QCOMPARE(restColor(RestMark::Bogey, base, true), QColor::fromRgba(kBrandGreen));
        QCOMPARE(restColor(RestMark::Finish, base, false), QColor::fromRgba(kBrandGreen));
        QCOMPARE(restColor(RestMark::Bogey, base, false), QColor::fromRgba(kBogeyRed));
        QCOMPARE(restColor(RestMark::None, base, false), base);
        QCOMPARE(wordmarkAsset(false), QStringLiteral("assets/wordmark-light.png"));
        QCOMPARE(wordmarkAsset(true), QStringLiteral("assets/wordmark.png"));
    }

    void palettes_data() {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<bool>("dark");
        // Colours are compared as opaque ARGB numbers. With an alpha of 0xFF they are too big for
        // an int, hence the `uint` columns.
        QTest::addColumn<uint>("primary");
        QTest::addColumn<uint>("surface");
        QTest::addColumn<uint>("background");
        QTest::addColumn<uint>("high");
        QTest::addColumn<uint>("muted");
        QTest::addColumn<uint>("divider");
        QTest::newRow("dark") << "dark" << true << 0xFF1FA97Cu << 0xFF090B0Eu << 0xFF090B0Eu << 0xFF252B34u << 0xFFC6CED7u << 0xFF3A434Eu;
        QTest::newRow("blue") << "blue" << true << 0xFF1FA97Cu << 0xFF0A0F18u << 0xFF0A0F18u << 0xFF1C2B44u << 0xFFC0D0E6u << 0xFF2E4466u;
        // The one row where surface and background differ (0xFFFFFFFF and 0xFFF5F7F8). In the
        // others they are equal, so a mix-up of the two roles would show up here alone.
        QTest::newRow("light") << "light" << false << 0xFF178A65u << 0xFFFFFFFFu << 0xFFF5F7F8u << 0xFFF0F2F4u << 0xFF5B636Cu << 0xFFE2E6EAu;
        // A name that is not known, like the empty one below, falls back to the dark palette: the
        // expected values repeat the first row, and no error is raised.
        QTest::newRow("unknown name") << "purple" << true << 0xFF1FA97Cu << 0xFF090B0Eu << 0xFF090B0Eu << 0xFF252B34u << 0xFFC6CED7u << 0xFF3A434Eu;
        QTest::newRow("empty name") << "" << true << 0xFF1FA97Cu << 0xFF090B0Eu << 0xFF090B0Eu << 0xFF252B34u << 0xFFC6CED7u << 0xFF3A434Eu;
    }
    void palettes() {
        QFETCH(QString, palette);
        QFETCH(bool, dark);
        QFETCH(uint, primary);
        QFETCH(uint, surface);
        QFETCH(uint, background);
        QFETCH(uint, high);
        QFETCH(uint, muted);
        QFETCH(uint, divider);
        const AppTheme t = paletteTheme(palette);
        QCOMPARE(t.dark, dark);
        // Brings each role to the type of the fetched columns, since QCOMPARE wants both sides to
        // have the same type.
        auto rgba = [&t](ThemeRole r) { return uint(t.color(r).rgba()); };
        QCOMPARE(rgba(ThemeRole::primary), primary);
        // Secondary has no column because it has to equal primary in every palette; likewise white
        // on primary and the error red are the same for each row.
        QCOMPARE(rgba(ThemeRole::secondary), primary);
        QCOMPARE(rgba(ThemeRole::onPrimary), 0xFFFFFFFFu);
        QCOMPARE(rgba(ThemeRole::error), uint(kErrorRed));
        QCOMPARE(rgba(ThemeRole::surface), surface);
        QCOMPARE(rgba(ThemeRole::surfaceContainerLowest), surface);
        QCOMPARE(rgba(ThemeRole::background), background);
        QCOMPARE(rgba(ThemeRole::surfaceContainerHigh), high);
        QCOMPARE(rgba(ThemeRole::onSurfaceVariant), muted);
        QCOMPARE(rgba(ThemeRole::outlineVariant), divider);
        QCOMPARE(rgba(ThemeRole::divider), divider);
        // The generated roles stay: a green primary container, never the seed itself.
        const QColor container = t.color(ThemeRole::primaryContainer);
        // The container's exact shade is not pinned, only that it leans to green and differs from
        // the primary colour, so a change in how the shade is generated need not touch this test.
        QVERIFY(container.green() > container.red());
        QVERIFY(rgba(ThemeRole::primaryContainer) != primary);
        // The title bar: the surface in light themes, darker than it in dark ones.
        const QColor bar = t.color(ThemeRole::titleBar);
        // The comparison is strict, so a dark palette with a pure black surface could not pass:
        // nothing is darker than a lightness of 0.
        if (dark) QVERIFY(bar.lightnessF() < t.color(ThemeRole::surface).lightnessF());
        else QCOMPARE(bar, t.color(ThemeRole::surface));
    }

    void lightIgnoresBlue() {
        // The second argument, left out on the right-hand side, asks for the blue variant. This
        // check alone would also pass if the argument did nothing at all; the next line shows that
        // it changes the dark theme.
        QCOMPARE(buildTheme(false, true).colors, buildTheme(false).colors);
        QVERIFY(buildTheme(true, true).colors != buildTheme(true).colors);
    }

    void paletteChangeFades() {
        Theme *theme = Theme::instance();
        const int before = theme->fadeMs();
        // Without a fade the light palette is there at once, which the check of the background
        // relies on: no event loop runs between the two calls.
        theme->setFadeMs(0);
        theme->setPalette(QStringLiteral("light"));
        QCOMPARE(theme->background(), QColor::fromRgba(0xFFF5F7F8));
        theme->setFadeMs(60);
        QList<QColor> seen;
        // Connected after the jump to light, so `seen` holds the colours of the fade to dark and
        // nothing from the setup.
        connect(theme, &Theme::colorsChanged, this, [&]() { seen.append(theme->background()); });
        theme->setPalette(QStringLiteral("dark"));
        // The flag flips at once, while the background still needs the event loop to get to its
        // final colour; hence a plain check here and a waiting one on the next line.
        QVERIFY(theme->dark());
        QTRY_COMPARE(theme->background(), QColor::fromRgba(0xFF090B0E));
        // Frames in between show colours between the two.
        QVERIFY(std::any_of(seen.begin(), seen.end(), [](const QColor &c) {
            // Neither end colour counts, so a palette that jumped straight to dark would leave
            // nothing to find and fail the test.
            return c != QColor::fromRgba(0xFFF5F7F8) && c != QColor::fromRgba(0xFF090B0E);
        }));
        // The theme outlives the test, so the fade time goes back to what it was. The palette
        // stays at dark.
        theme->setFadeMs(before);
        // The lambda refers to the local `seen`, but the connection belongs to the test object,
        // which lives on. Left connected, the next colour change would write to a list that is
        // gone.
        disconnect(theme, nullptr, this, nullptr);
    }

    void toastsReplaceEachOther() {
        ToastHost *host = ToastHost::instance();
        QList<bool> shownStates;
        // Notes the shown state at every change. The first message gives true; the second gives
        // false and then true, since the host hides the old one before it shows the new one.
        connect(host, &ToastHost::changed, this, [&]() { shownStates.append(host->shown()); });
        Ctx::toast(nullptr, QStringLiteral("Gespeichert"));
        Ctx::toast(nullptr, QStringLiteral("Fehler 500"), true);
        QCOMPARE(host->text(), QStringLiteral("Fehler 500"));
        QVERIFY(host->error());
        // The first was hidden before the second was shown.
        QCOMPARE(shownStates, (QList<bool>{true, false, true}));
        // The connection would outlive `shownStates`, which the lambda holds by reference, so it
        // has to end before the function returns.
        disconnect(host, nullptr, this, nullptr);
        host->hide();
    }

    // A message stays for the display time on the clock, counted anew for
    // a message that takes the place of the shown one.
    void toastsEndOnTheClock() {
        ToastHost *host = ToastHost::instance();
        // Made before the first message, so that its display time is measured on this clock; the
        // test moves time by hand and never really waits.
        ManualClock clock;
        Ctx::toast(nullptr, QStringLiteral("Gespeichert"));
        clock.advance(ToastHost::displayMs - 1000);
        Ctx::toast(nullptr, QStringLiteral("Fehler 500"), true);
        // With 1000 ms left for the first message, this step goes far past its end. The second one
        // is still shown with 1 ms to go, which proves that its time started anew and was not
        // taken over.
        clock.advance(ToastHost::displayMs - 1);
        QVERIFY(host->shown());
        QCOMPARE(host->text(), QStringLiteral("Fehler 500"));
        clock.advance(1);
        QVERIFY(!host->shown());
    }

    // Ctx::run against the real client and the fake league server.
    // A message of 200 x 48 in a page of 800 x 480, 24 from the edges: at
    // the bottom, unless controls are there.
    void toastPlaces_data() {
        QTest::addColumn<QList<QRectF>>("controls");
        QTest::addColumn<QPointF>("place");
        // Centred: (800 - 200) / 2 = 300. At the bottom: 480 - 24 - 48 = 408. The bar at the top
        // ends at 60 and is not in the way.
        QTest::newRow("nothing below: bottom centre") << QList<QRectF>{QRectF(0, 0, 800, 60)} << QPointF(300, 408);
        // The message keeps 8 px from the bar: 404 - 8 - 48 = 348.
        QTest::newRow("a full-width bar at the bottom: just above it")
            << QList<QRectF>{QRectF(16, 404, 768, 60)} << QPointF(300, 348);
        // The row ends at 320, which leaves 84 px up to the bar at 404. The message needs 48 + 2 x
        // 8 = 64, so it fits and stays at 348.
        QTest::newRow("a bar and a row above it: between them, if there is room")
            << QList<QRectF>{QRectF(16, 404, 768, 60), QRectF(40, 200, 720, 120)} << QPointF(300, 348);
        // Now the row ends at 380 and leaves 24 px, too little for the message. It goes above the
        // row instead: 200 - 8 - 48 = 144.
        QTest::newRow("no room between: above the row")
            << QList<QRectF>{QRectF(16, 404, 768, 60), QRectF(40, 200, 720, 180)} << QPointF(300, 144);
        // A centred message would span 300 to 500 and run into the pad, and above the pad there
        // are just 60 px. At the left margin it ends at 24 + 200 = 224, clear of the pad, and can
        // keep the bottom place.
        QTest::newRow("a pad on the right half: beside it, at the left")
            << QList<QRectF>{QRectF(400, 60, 400, 420)} << QPointF(24, 408);
        // The gap from 300 to 330 is too small for 48 px, so some overlap has to be accepted: 330
        // - 8 - 48 = 274 covers the last 26 px of the upper controls and none of the lower ones.
        QTest::newRow("controls everywhere: above the lower ones, on as little as may be")
            << QList<QRectF>{QRectF(0, 0, 800, 300), QRectF(0, 330, 800, 150)} << QPointF(300, 274);
    }
    void toastPlaces() {
        QFETCH(QList<QRectF>, controls);
        QFETCH(QPointF, place);
        QCOMPARE(toastPlace(QRectF(0, 0, 800, 480), QSizeF(200, 48), controls, 24), place);
    }

    void runReports() {
        FakeServer server;
        server.on("GET", QStringLiteral("/api/teams/1"), FakeServer::Reply::json(QJsonObject{{"name", "DC Nord"}}));
        server.on("GET", QStringLiteral("/api/teams/2"), FakeServer::Reply::error(403, QStringLiteral("Keine Berechtigung")));
        server.on("GET", QStringLiteral("/api/teams/3"), FakeServer::Reply::json(QJsonArray{1, 2}));
        // The server's base address already ends in the `/api` part: the replies are set up for
        // `/api/teams/1`, while the calls below ask for `/teams/1`.
        Api api(server.baseUrl(), QStringLiteral("token"));
        QQuickWindow window;
        auto *screen = new QQuickItem(window.contentItem());
        ToastHost *host = ToastHost::instance();

        auto ok = runTask(Ctx::run(screen, [&]() { return api.obj(QStringLiteral("/teams/1")); }, QStringLiteral("Geladen")));
        // Two layers: `ok` says that the task came to its end, `*ok` that the request inside it
        // succeeded. A refused request, as below, fills the first and leaves the second empty.
        QVERIFY(ok && *ok);
        QCOMPARE((**ok).value("name").toString(), QStringLiteral("DC Nord"));
        QCOMPARE(host->text(), QStringLiteral("Geladen"));
        QVERIFY(!host->error());

        // Clears the success message, so that the one checked after the next call can only come
        // from the refused request.
        host->hide();
        auto refused = runTask(Ctx::run(screen, [&]() { return api.obj(QStringLiteral("/teams/2")); }));
        QVERIFY(refused && !*refused);
        QVERIFY(host->shown() && host->error());
        QCOMPARE(host->text(), QStringLiteral("Keine Berechtigung"));

        // A reply of the wrong shape is no ApiException: it reaches the caller, silently.
        host->hide();
        // `settle` and not `runTask`, because here the task ends with an exception and the test
        // wants to look at it. The server sends an array where `obj` expects an object.
        const auto wrong = settle(Ctx::run(screen, [&]() { return api.obj(QStringLiteral("/teams/3")); }, QStringLiteral("Geladen")));
        QVERIFY(wrong.done);
        QVERIFY(wrong.errorAs<ApiTypeError>().has_value());
        QVERIFY(!host->shown());
    }

    void runAfterTheScreenWent() {
        FakeServer server;
        server.on("GET", QStringLiteral("/api/slow"), FakeServer::Reply::json(QJsonObject{{"a", 1}}).heldBy(QStringLiteral("g")));
        server.on("GET", QStringLiteral("/api/slowfail"), FakeServer::Reply::error(500, QStringLiteral("Serverfehler")).heldBy(QStringLiteral("g")));
        Api api(server.baseUrl(), QStringLiteral("token"));
        QQuickWindow window;
        auto *screen = new QQuickItem(window.contentItem());
        auto *other = new QQuickItem(window.contentItem());
        ToastHost *host = ToastHost::instance();
        auto success = Ctx::run(screen, [&]() { return api.obj(QStringLiteral("/slow")); }, QStringLiteral("Gespeichert"));
        auto failure = Ctx::run(other, [&]() { return api.obj(QStringLiteral("/slowfail")); });
        // Both requests have to be at the server before the items go; otherwise the test would
        // cover calls that had not started instead of replies that arrive too late.
        QTRY_COMPARE(server.requests().size(), 2);
        // Two ways for a screen to go: this one is destroyed while its request runs, the other
        // below still exists but is no longer in a window.
        delete screen;
        other->setParentItem(nullptr); // no longer shown
        server.openGate(QStringLiteral("g"));
        const auto s = runTask(std::move(success));
        // The caller still gets the value after its item is gone; just the message "Gespeichert"
        // is dropped. In the same way the failure below comes back as an empty result without
        // showing its error.
        QVERIFY(s && *s);
        QCOMPARE((**s).value("a").toInt(), 1);
        const auto f = runTask(std::move(failure));
        QVERIFY(f && !*f);
        QVERIFY(!host->shown());
        delete other;
    }

    void apiNeedsALogin() {
        QQuickWindow window;
        // This root item comes from a plain window with no QML engine behind it, so there is no
        // session to be found for it.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Ctx::session(window.contentItem()));
        QQmlEngine engine;
        Session session;
        SessionScope::install(&engine, &session);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nItem {}", QUrl());
        std::unique_ptr<QObject> item(component.create());
        QVERIFY(item);
        // The item was created by the engine that the session was installed on, which is how the
        // session is found. Nobody has logged in, so asking for the API on the next line still
        // throws.
        QCOMPARE(Ctx::session(item.get()), &session);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Ctx::api(item.get()));
    }

    void loaderShowsOutcomes() {
        LoaderState loader;
        // A loader that was never given a request already counts as loading, not as empty or
        // failed.
        QVERIFY(loader.loading());
        // The `co_return` after the throw is never reached, but it makes the lambda a coroutine.
        // Without it the exception would leave the call itself, and no failed task would reach the
        // loader.
        loader.setFuture([]() -> QCoro::Task<QVariant> {
            throw ApiException(404, QStringLiteral("Spielbericht nicht gefunden"));
            co_return QVariant();
        }());
        QTRY_VERIFY(loader.failed());
        QCOMPARE(loader.errorText(), QStringLiteral("Spielbericht nicht gefunden"));
        // Being failed is not enough for a retry: there has to be a handler, which is set further
        // down.
        QVERIFY(!loader.canRetry());

        // A retry keeps the error up until its request completes.
        int retries = 0;
        auto gate = std::make_shared<TestGate>();
        loader.setOnRetry([&]() {
            ++retries;
            // The gate is passed as a parameter and not captured: parameters are copied into the
            // coroutine's frame, while captures would vanish with the temporary lambda at the end
            // of this statement, before the task resumes.
            loader.setFuture([](std::shared_ptr<TestGate> g) -> QCoro::Task<QVariant> {
                co_await qCoro(g.get(), &TestGate::opened);
                co_return QVariant(QStringLiteral("Inhalt"));
            }(gate));
        });
        QVERIFY(loader.canRetry());
        loader.retry();
        QCOMPARE(retries, 1);
        // The handler has run and put a new request in place, yet the old error is still up,
        // because that request waits at the gate.
        QVERIFY(loader.failed());
        QCOMPARE(loader.errorText(), QStringLiteral("Spielbericht nicht gefunden"));
        gate->open();
        QTRY_VERIFY(!loader.failed());
        QCOMPARE(loader.value(), QVariant(QStringLiteral("Inhalt")));

        // Other errors show their own text.
        loader.setFuture([]() -> QCoro::Task<QVariant> {
            // Not an `ApiException`, so this takes the path for other errors, where the text comes
            // from `what()`.
            throw std::runtime_error("kaputt");
            co_return QVariant();
        }());
        QTRY_VERIFY(loader.failed());
        QCOMPARE(loader.errorText(), QStringLiteral("kaputt"));
    }

    void loaderIgnoresReplacedRequests() {
        LoaderState loader;
        auto slow = std::make_shared<TestGate>();
        loader.setFuture([](std::shared_ptr<TestGate> g) -> QCoro::Task<QVariant> {
            co_await qCoro(g.get(), &TestGate::opened);
            co_return QVariant(1);
        }(slow));
        // Replaces the request that still waits at its gate; this one needs no gate and ends
        // first.
        loader.setFuture([]() -> QCoro::Task<QVariant> { co_return QVariant(2); }());
        QTRY_COMPARE(loader.value(), QVariant(2));
        slow->open(); // the replaced request ends now
        // Lets the resumed task deliver its 1 before the check; otherwise the value could still be
        // 2 just because nothing had been handled yet.
        QCoreApplication::processEvents();
        QCOMPARE(loader.value(), QVariant(2));
    }

    // Typed loads: the newest one decides even when an older one finishes
    // after it (a reload after an action must not be overwritten by the
    // load it replaced), and an error hides the content until a load succeeds.
    void typedLoadNewestWins() {
        LoaderState loader;
        QList<int> applied;
        auto gated = [](std::shared_ptr<TestGate> g, QList<int> value) -> QCoro::Task<QList<int>> {
            co_await qCoro(g.get(), &TestGate::opened);
            co_return value;
        };
        auto first = std::make_shared<TestGate>();
        auto second = std::make_shared<TestGate>();
        // The second argument takes the typed result when the load counts. `applied` collects
        // these calls, so a result that was wrongly let through would show up as an extra entry.
        loader.load(gated(first, {1}), [&](QList<int> v) { applied << v; });
        loader.load(gated(second, {2, 3}), [&](QList<int> v) { applied << v; });
        QVERIFY(loader.loading());
        QVERIFY(loader.busy());
        // Counts every load that has not ended, the replaced one included. `busy` instead follows
        // the newest: it is false below while the first load still waits.
        QCOMPARE(loader.pending(), 2);
        second->open();
        QTRY_VERIFY(loader.loaded());
        QCOMPARE(applied, QList<int>({2, 3}));
        QVERIFY(!loader.busy());
        first->open(); // the replaced load ends last
        // Waits until the late end of the first load has been dealt with. Checking `applied`
        // without this could pass too early.
        QTRY_COMPARE(loader.pending(), 0);
        QCOMPARE(applied, QList<int>({2, 3}));
        QVERIFY(loader.loaded());

        auto third = std::make_shared<TestGate>();
        loader.load([](std::shared_ptr<TestGate> g) -> QCoro::Task<QList<int>> {
            co_await qCoro(g.get(), &TestGate::opened);
            throw ApiException(500, QStringLiteral("Datenbank nicht erreichbar"));
            co_return {};
        }(third), [&](QList<int> v) { applied << v; });
        QVERIFY(loader.loaded()); // the content stays until the load ends
        third->open();
        QTRY_VERIFY(loader.failed());
        QVERIFY(!loader.loaded());
        QCOMPARE(loader.errorText(), QStringLiteral("Datenbank nicht erreichbar"));
        // The failed load never called its handler: the list is the one from the second load.
        QCOMPARE(applied, QList<int>({2, 3}));
    }

    void statusLabels_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::newRow("live") << "live" << "LIVE";
        QTest::newRow("finished") << "finished" << "beendet";
        QTest::newRow("pending") << "pending" << "offen";
        QTest::newRow("scheduled") << "scheduled" << "geplant";
        // Anything that is not one of the known words gets the label for scheduled, the empty text
        // included. The comparison is exact, so "LIVE" in capitals ends up here as well.
        QTest::newRow("empty") << "" << "geplant";
        QTest::newRow("case counts") << "LIVE" << "geplant";
    }
    void statusLabels() {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QCOMPARE(Ui::statusLabel(status), label);
    }

    void correctionChecks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("accepted"); // -1: refused
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("180") << "180" << 180;
        QTest::newRow("blanks around") << " 60 " << 60;
        QTest::newRow("181") << "181" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void correctionChecks() {
        QFETCH(QString, text);
        QFETCH(int, accepted);
        CorrectionDialogState state;
        QSignalSpy spy(&state, &CorrectionDialogState::accepted);
        // Set by name, as a binding would. The name has to match the declared property: for an
        // unknown one, QObject just adds a dynamic property and the dialog would still see an
        // empty text.
        state.setProperty("text", text);
        QCOMPARE(state.submit(), accepted >= 0);
        if (accepted >= 0) {
            QCOMPARE(spy.size(), 1);
            // The signal carries the parsed number, not the text: " 60 " arrives as 60.
            QCOMPARE(spy.first().first().toInt(), accepted);
            QVERIFY(state.errorText().isEmpty());
        } else {
            QVERIFY(spy.isEmpty());
            QCOMPARE(state.errorText(), QStringLiteral("Punktzahl von 0 bis 180"));
        }
    }

    void correctionBefore() {
        CorrectionDialogState state;
        state.setProperty("score", 60);
        // The bust flag only adds the note in brackets; the score is shown either way.
        state.setProperty("bust", true);
        QCOMPARE(state.before(), QStringLiteral("Bisher: 60 (überworfen)"));
        state.setProperty("bust", false);
        QCOMPARE(state.before(), QStringLiteral("Bisher: 60"));
    }

    void formChecks() {
        FormDialogState form;
        // The texts of a spec are the key, the label and the starting text; the first flag makes
        // the field required. The third field starts with blanks around its text, to show that an
        // untouched value is trimmed too.
        form.setSpecs({{QStringLiteral("name"), QStringLiteral("Name"), QString(), true, false, std::nullopt},
                       {QStringLiteral("note"), QStringLiteral("Notiz"), QString(), false, false, std::nullopt},
                       {QStringLiteral("venue"), QStringLiteral("Spielort"), QStringLiteral(" Halle 2 "), false, false, std::nullopt}});
        QSignalSpy spy(&form, &FormDialogState::accepted);
        // Blanks alone do not fill a required field: the text is trimmed before the check.
        form.setText(0, QStringLiteral("   "));
        QVERIFY(!form.submit());
        // One entry per field, in the order of the specs, with an empty text where nothing is
        // wrong. This lets the errors be matched to the fields by index.
        QCOMPARE(form.errors(), (QVariantList{QStringLiteral("Pflichtfeld"), QString(), QString()}));
        QVERIFY(spy.isEmpty());
        form.setText(0, QStringLiteral("  DC Nord "));
        QVERIFY(form.submit());
        QCOMPARE(form.errors(), (QVariantList{QString(), QString(), QString()}));
        const QVariantMap values = spy.first().first().toMap();
        // An optional field left empty is still in the result, as an empty text, so the receiver
        // finds every key.
        QCOMPARE(values, (QVariantMap{{"name", "DC Nord"}, {"note", ""}, {"venue", "Halle 2"}}));
    }

    void formSharedKey() {
        // A later field with the same key takes the key over.
        FormDialogState form;
        form.setSpecs({{QStringLiteral("k"), QStringLiteral("A"), QStringLiteral("eins"), false, false, std::nullopt},
                       {QStringLiteral("k"), QStringLiteral("B"), QStringLiteral("zwei"), false, false, std::nullopt}});
        // Texts are kept by key, not by position: the first field reads the slot that the second
        // one has overwritten, so "eins" is gone.
        QCOMPARE(form.text(0), QStringLiteral("zwei"));
        QCOMPARE(form.values(), (QMap<QString, QString>{{QStringLiteral("k"), QStringLiteral("zwei")}}));
    }

    void playerSearch_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("hits");
        QTest::addColumn<bool>("offerNone");
        QTest::newRow("no query: all, sorted by name") << "" << QList<int>{1, 4, 2, 3, 5} << true;
        // The blanks match everyone like an empty query, but the row for no player is offered just
        // when the query is truly empty, before any trimming.
        QTest::newRow("only blanks: all, no none row") << "   " << QList<int>{1, 4, 2, 3, 5} << false;
        QTest::newRow("umlaut") << "müller" << QList<int>{1} << false;
        QTest::newRow("umlaut written ue, any case") << "MUELLER" << QList<int>{1} << false;
        // Names and query are folded the same way, ü to ue: "Müller" becomes "mueller", which
        // contains "mueller" but not "muller".
        QTest::newRow("plain u does not match") << "muller" << QList<int>{} << false;
        // Each word has to occur somewhere in the name, in any order: "ll" is in Müller and "jö"
        // in Jörg. "anna klein" has neither.
        QTest::newRow("two words, other order, parts") << "ll jö" << QList<int>{1} << false;
        QTest::newRow("sharp s") << "strasse" << QList<int>{4} << false;
        // Folded, Jörg is "joerg" and Öztürk is "oeztuerk", so both contain "oe". Ümit becomes
        // "uemit" and does not.
        QTest::newRow("capital umlaut") << "oe" << QList<int>{1, 3} << false;
        QTest::newRow("no hit") << "zz" << QList<int>{} << false;
    }
    void playerSearch() {
        QFETCH(QString, query);
        QFETCH(QList<int>, hits);
        QFETCH(bool, offerNone);
        PlayerSearchDialogState state;
        state.setPlayers({{1, QStringLiteral("Jörg Müller")},
                          {2, QStringLiteral("anna klein")},
                          {3, QStringLiteral("Öztürk Ali")},
                          {4, QStringLiteral("Tim Straße")},
                          {5, QStringLiteral("Ümit Berg")}});
        state.setQuery(query);
        QList<int> ids;
        for (const PlayerHit &h : state.hits()) ids.append(h.id);
        // Code-unit order of the names: capitals, then lower case, then umlauts.
        QCOMPARE(ids, hits);
        QCOMPARE(state.offerNone(), offerNone);
    }

    void playerSearchChoices() {
        PlayerSearchDialogState state;
        state.setPlayers({{7, QStringLiteral("Berta")}, {8, QStringLiteral("Anton")}});
        QSignalSpy spy(&state, &PlayerSearchDialogState::chosen);
        state.setQuery(QStringLiteral("xyz"));
        // With no hits there is nothing to choose, and no signal goes out; in particular it does
        // not count as choosing no player.
        state.chooseFirst();
        QVERIFY(spy.isEmpty());
        state.setQuery(QString());
        state.chooseFirst();
        // Anton (8) was given second but comes first by name, so the choice follows the shown
        // order. `takeFirst` also empties the spy for the next check.
        QCOMPARE(spy.takeFirst().first().toMap().value("id"), QVariant(8));
        state.choose(QVariant());
        const QVariant none = spy.takeFirst().first().toMap().value("id");
        // No player may come as an invalid or as a null value; a receiver has to treat both as the
        // same choice.
        QVERIFY(!none.isValid() || none.isNull());
    }

    // The rows the dialog lists: the hits in name order, the current player marked.
    void playerSearchRows() {
        PlayerSearchDialogState state;
        state.setPlayers({{1, QStringLiteral("Jörg Müller")}, {2, QStringLiteral("anna klein")}, {3, QStringLiteral("Berta")}});
        state.setCurrent(3);
        const auto column = [&state](const char *key) {
            // Turns numbers and flags into text as well, so one helper can read the ids ("3") and
            // the marks ("true") of the rows.
            QStringList out;
            for (const QVariant &row : state.hitList()) out << row.toMap().value(key).toString();
            return out;
        };
        QCOMPARE(column("name"), QStringList({"Berta", "Jörg Müller", "anna klein"}));
        QCOMPARE(column("current"), QStringList({"true", "false", "false"}));
        state.setQuery(QStringLiteral("ER"));
        // The query ignores case and finds parts of words: "er" is in Berta and in Müller, but not
        // in "anna klein". Name order puts Berta (3) before Jörg (1).
        QCOMPARE(column("id"), QStringList({"3", "1"}));
        QCOMPARE(state.firstHit(), QVariant(3));
        state.setCurrent(1);
        // The query stays as it was while the mark moves from Berta to Jörg, the second of the two
        // rows left.
        QCOMPARE(column("current"), QStringList({"false", "true"}));
    }

    void pickerLabel() {
        PlayerPickerState picker;
        picker.setPlayers({{1, QStringLiteral("Anna")}});
        QCOMPARE(picker.label(), QStringLiteral("–"));
        // `empty` tells whether a value is set, not whether a player was found: the unknown id 9
        // below shows the same dash, yet is not empty.
        QVERIFY(picker.empty());
        picker.setValue(1);
        QCOMPARE(picker.label(), QStringLiteral("Anna"));
        picker.setValue(9); // not among the players: a dash, but not muted
        QCOMPARE(picker.label(), QStringLiteral("–"));
        QVERIFY(!picker.empty());
    }

    void scorerFrameRules() {
        QCOMPARE(ScorerFrame::resultTail(QStringLiteral("Anna checkt · Kratzer für Jörg, Tim (Rest 32)")),
                 QStringLiteral("Kratzer für Jörg, Tim (Rest 32)"));
        // The cut is at the first separator, so later ones stay in the tail. A text without any
        // separator has no tail and gives an empty string.
        QCOMPARE(ScorerFrame::resultTail(QStringLiteral("a · b · c")), QStringLiteral("b · c"));
        QCOMPARE(ScorerFrame::resultTail(QStringLiteral("ohne Trenner")), QString());
        // 160 is 32 % of 500. That share would give 96 for 300 and 384 for 1200, so 120 and 300
        // are the bounds the height is kept within.
        QCOMPARE(BullOff::dialogButtonHeight(300), 120.0);
        QCOMPARE(BullOff::dialogButtonHeight(1200), 300.0);
        QCOMPARE(BullOff::dialogButtonHeight(500), 160.0);
        QVERIFY(!ScorerFrame::swapAsButton(599));
        QVERIFY(ScorerFrame::swapAsButton(600));
        QCOMPARE(ScorerFrame::countdown(3), QStringLiteral("Zusammenfassung in 3 s"));
    }

    void bullKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::newRow("1") << int(Qt::Key_1) << 0 << 2 << 0;
        QTest::newRow("2") << int(Qt::Key_2) << 0 << 2 << 1;
        // Qt reports digits of the number pad with a modifier of their own. It must not stop the
        // key from counting, so the result is the same as for the plain 2.
        QTest::newRow("keypad 2") << int(Qt::Key_2) << int(Qt::KeypadModifier) << 2 << 1;
        QTest::newRow("keypad 1") << int(Qt::Key_1) << int(Qt::KeypadModifier) << 2 << 0;
        // The index has to lie within the names: key 2 means index 1, which does not exist with a
        // single name, so the key is refused with -1.
        QTest::newRow("2 with one name") << int(Qt::Key_2) << 0 << 1 << -1;
        QTest::newRow("1 without names") << int(Qt::Key_1) << 0 << 0 << -1;
        // Refused even with three names, since just the keys 1 and 2 pick one.
        QTest::newRow("3") << int(Qt::Key_3) << 0 << 3 << -1;
        QTest::newRow("a") << int(Qt::Key_A) << 0 << 2 << -1;
    }
    void bullKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, count);
        QFETCH(int, index);
        QCOMPARE(BullOff::indexForKey(key, modifiers, count), index);
    }
};

// Brings up the GUI application that windows and fonts need before any test runs.
QTEST_MAIN(TestUi)
#include "tst_ui.moc"
