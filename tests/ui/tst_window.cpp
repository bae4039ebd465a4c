// The app's side of the window channel and the in-app title bar, against a
// host side on the same messenger.

#include "support/view_harness.h"

#include "ui/dialogs.h"
#include "ui/theme.h"
#include "ui/window_controls.h"

#include "engine/method_channel.h"

#include <QTest>

using namespace engine;

// WindowControls is one shared instance behind static calls, while the messenger and host are
// locals of each test. A test therefore builds its host first, hands the messenger to
// WindowControls::init() and then lets the event loop run, because calls and answers arrive as
// queued events.
class TestWindow : public QObject {
    Q_OBJECT

    // A host that answers every known method with its flag and logs the calls.
    struct Host {
        // Stands before the channel, whose initialiser takes its address; members are destroyed in
        // reverse order, so the channel goes first.
        Messenger messenger;
        MethodChannel channel{QStringLiteral("pellinor/window"), &messenger, Side::Host};
        QStringList calls;
        // Read at the moment a call arrives, so a test can change it between calls. The default
        // true makes even the first "state" question report fullscreen.
        QVariant answer = true;
        Host() {
            // The handler captures this, so a Host has to stay where it was built.
            channel.setMethodCallHandler([this](const MethodCall &call, MethodChannel::Answer a) {
                calls.append(call.method);
                a(MethodResult::success(answer));
            });
        }
        // Sends "fullscreen" to the app and waits for its answer.
        [[nodiscard]] MethodResult tell(const QVariant &argument) {
            std::optional<MethodResult> r;
            channel.invokeMethod(QStringLiteral("fullscreen"), argument, [&](const MethodResult &m) { r = m; });
            // A timeout becomes an Error result, so the caller's check on kind or isSuccess()
            // fails instead of an empty optional being read.
            if (!QTest::qWaitFor([&]() { return r.has_value(); })) return MethodResult::error(QStringLiteral("no answer"));
            return *r;
        }
    };

private slots:
    // Qt Test runs this before every test function and every data row, so a test that returned
    // early from a failed check leaves no flag behind for the next one.
    void init() { WindowControls::resetForTests(); }
    void cleanupTestCase() { WindowControls::resetForTests(); }

    void initOnceAsksState() {
        Host host;
        WindowControls::init(&host.messenger);
        WindowControls::init(&host.messenger);
        QTRY_VERIFY(WindowControls::instance()->fullscreen());
        // Gives a second "state" call the chance to reach the host; without it the exact list
        // comparison could pass too early.
        QCoreApplication::processEvents();
        QCOMPARE(host.calls, QStringList{QStringLiteral("state")});
    }

    // No handler is registered on this messenger, so the question from init() and both calls find
    // nobody. The flag has to keep its initial false.
    void withoutHost() {
        Messenger messenger;
        WindowControls::init(&messenger);
        WindowControls::instance()->toggleFullscreen();
        WindowControls::instance()->close();
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QVERIFY(!WindowControls::instance()->fullscreen());
    }

    void answersOfOtherTypesChangeNothing() {
        Host host;
        host.answer = QStringLiteral("ja");
        WindowControls::init(&host.messenger);
        QTRY_COMPARE(host.calls.size(), 1);
        // The wait above ends when the host has the question; this round lets the answer come back
        // before the flag is read.
        QCoreApplication::processEvents();
        QVERIFY(!WindowControls::instance()->fullscreen());
        host.answer = true;
        // The answer to any call carries the flag, not only the one to "state": minimize() is
        // answered with true and the flag follows.
        WindowControls::instance()->minimize();
        QTRY_VERIFY(WindowControls::instance()->fullscreen());
        QCOMPARE(host.calls.last(), QStringLiteral("minimize"));
    }

    void hostReportsFullscreen() {
        Host host;
        // With false as the answer, only the pushed call below can raise the flag.
        host.answer = false;
        WindowControls::init(&host.messenger);
        QTRY_COMPARE(host.calls.size(), 1);
        QCOMPARE(host.tell(true).kind, MethodResult::Kind::Success);
        QVERIFY(WindowControls::instance()->fullscreen());
        // The flag is true at this point, so the drop to false shows that a pushed text is taken
        // as false even when it reads "true".
        QCOMPARE(host.tell(QStringLiteral("true")).kind, MethodResult::Kind::Success); // not a bool: false
        QVERIFY(!WindowControls::instance()->fullscreen());
        // Other methods are answered with nothing as well.
        std::optional<MethodResult> other;
        host.channel.invokeMethod(QStringLiteral("other"), {}, [&](const MethodResult &m) { other = m; });
        QTRY_VERIFY(other.has_value());
        QVERIFY(other->isSuccess());
    }

    // A host that answers "state" with its old flag and pushes the new one at
    // once: the push is newer than the answer to a question asked before it.
    void pushAfterAnswerWins() {
        Messenger messenger;
        MethodChannel host(QStringLiteral("pellinor/window"), &messenger, Side::Host);
        int asked = 0;
        host.setMethodCallHandler([&](const MethodCall &call, MethodChannel::Answer a) {
            ++asked;
            // The old flag is answered before the push is sent, so false and true are both under
            // way to the app, and only their order of age decides.
            a(MethodResult::success(false));
            // Limited to "state": a push after "minimize" as well would raise the flag again and
            // spoil the last check.
            if (call.method == QLatin1String("state")) host.invokeMethod(QStringLiteral("fullscreen"), true, [](const MethodResult &) {});
        });
        WindowControls::init(&messenger);
        QTRY_COMPARE(asked, 1);
        QTRY_VERIFY(WindowControls::instance()->fullscreen());
        // One look at the flag is not enough, since a stale false could still be queued and would
        // pull it down later.
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(); // every queued answer lands
        QVERIFY(WindowControls::instance()->fullscreen());

        // An answer to a question asked after the push counts again.
        WindowControls::instance()->minimize();
        // The handler answers "minimize" with false. This question is younger than the push, so
        // its answer is taken and the flag goes from true to false.
        QTRY_VERIFY(!WindowControls::instance()->fullscreen());
    }

    void titleBarFollowsTheFlag() {
        ViewHarness h;
        Host host;
        host.answer = false;
        WindowControls::init(&host.messenger);
        QTRY_COMPARE(host.calls.size(), 1);
        QVERIFY(h.gone(QStringLiteral("windowBar")));
        // Without the bar the body starts at the top edge; once the bar shows, the body moves down
        // by its height, from 0 to 36.
        QCOMPARE(h.find(QStringLiteral("windowBody"))->y(), 0.0);
        QVERIFY(host.tell(true).isSuccess());
        QQuickItem *bar = h.waitFor(QStringLiteral("windowBar"));
        QVERIFY(bar);
        QTRY_COMPARE(h.find(QStringLiteral("windowBody"))->y(), 36.0);
        QCOMPARE(h.find(QStringLiteral("window-close"))->width(), 50.0);
        QCOMPARE(h.find(QStringLiteral("window-close"))->property("label").toString(), QStringLiteral("Beenden"));

        // "Fenster" asks the host to leave fullscreen; the host's answer hides the bar.
        QVERIFY(h.tap(QStringLiteral("window-restore")));
        QTRY_COMPARE(host.calls.last(), QStringLiteral("toggleFullscreen"));
        // The host's answer is still false from the start of the test, and that alone clears the
        // flag; no "fullscreen" push is involved.
        QTRY_VERIFY(!WindowControls::instance()->fullscreen());
        QVERIFY(h.gone(QStringLiteral("windowBar")));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Three rounds on the same button: "Abbrechen" and Escape both have to end without a "close"
    // call, and only the confirmation sends one. The host's default answer true makes the bar
    // appear.
    void closeAsksFirst() {
        ViewHarness h;
        Host host;
        WindowControls::init(&host.messenger);
        QVERIFY(h.waitFor(QStringLiteral("windowBar")));
        QVERIFY(h.tap(QStringLiteral("window-close")));
        QVERIFY(h.waitFor(QStringLiteral("confirm-ok")));
        QCOMPARE(h.text(QStringLiteral("confirm-ok")), QStringLiteral("Beenden"));
        QCOMPARE(h.text(QStringLiteral("confirm-cancel")), QStringLiteral("Abbrechen"));
        QVERIFY(h.tap(QStringLiteral("confirm-cancel")));
        QVERIFY(h.gone(QStringLiteral("confirm-ok")));
        QVERIFY(!host.calls.contains(QStringLiteral("close")));

        QVERIFY(h.tap(QStringLiteral("window-close")));
        h.key(Keys::escape);
        QVERIFY(h.gone(QStringLiteral("confirm-ok")));
        QVERIFY(!host.calls.contains(QStringLiteral("close")));

        QVERIFY(h.tap(QStringLiteral("window-close")));
        QVERIFY(h.tap(QStringLiteral("confirm-ok")));
        QTRY_VERIFY(host.calls.contains(QStringLiteral("close")));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The bar lies above every dialog: its buttons work while one is open,
    // and a tap on them is no tap outside the dialog.
    void barAboveDialogs() {
        ViewHarness h;
        Host host;
        WindowControls::init(&host.messenger);
        QVERIFY(h.waitFor(QStringLiteral("windowBar")));
        // The returned task stays unfinished while the dialog is open, so isReady() serves below
        // as the test for whether something closed it.
        auto form = formDialog(h.root(), {{QStringLiteral("name"), QStringLiteral("Name"), QString(), false, false, std::nullopt}},
                               QStringLiteral("Mannschaft"));
        QQuickItem *field = h.waitFor(QStringLiteral("form-name"));
        QVERIFY(field);
        // The dialog is laid out below the bar: the field's top edge in scene coordinates is at 36
        // or lower.
        QVERIFY(field->mapToScene(QPointF(0, 0)).y() >= 36);

        QVERIFY(h.tap(QStringLiteral("window-minimize")));
        QTRY_COMPARE(host.calls.last(), QStringLiteral("minimize"));
        // Lets a dismissal caused by the tap run to its end, so that isReady() would show it.
        QCoreApplication::processEvents();
        QVERIFY(!form.isReady());
        QVERIFY(h.find(QStringLiteral("form-name"))->isVisible());

        // Closing asks above the open dialog; "Abbrechen" leaves both as they were.
        QVERIFY(h.tap(QStringLiteral("window-close")));
        QVERIFY(h.waitFor(QStringLiteral("confirm-ok")));
        QVERIFY(!form.isReady());
        QVERIFY(h.tap(QStringLiteral("confirm-cancel")));
        QVERIFY(h.gone(QStringLiteral("confirm-ok")));
        QVERIFY(!form.isReady());
        QVERIFY(!host.calls.contains(QStringLiteral("close")));

        // A tap outside the dialog, below the bar, still closes it without an answer.
        QTest::mouseClick(h.view(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 700));
        QTRY_VERIFY(form.isReady());
        // The task is finished by now, so this only fetches its result; nullopt means dismissed
        // without an answer.
        QCOMPARE(QCoro::waitFor(form), std::nullopt);
        VERIFY_NO_QML_WARNINGS(h);
    }

    void closeWithoutPage() {
        Host host;
        WindowControls::init(&host.messenger);
        // Waits for the "state" question first, which also ensures that last() below has an entry
        // to return.
        QTRY_COMPARE(host.calls.size(), 1);
        // With no page to show the confirmation on, the request goes straight to the host.
        WindowControls::instance()->requestClose(nullptr);
        QTRY_COMPARE(host.calls.last(), QStringLiteral("close"));
    }

    void barColours_data() {
        QTest::addColumn<QString>("palette");
        QTest::newRow("dark") << "dark";
        QTest::newRow("blue") << "blue";
        QTest::newRow("light") << "light";
    }
    void barColours() {
        QFETCH(QString, palette);
        ViewHarness h(QSize(1280, 720), palette);
        Host host;
        WindowControls::init(&host.messenger);
        QQuickItem *bar = h.waitFor(QStringLiteral("windowBar"));
        QVERIFY(bar);
        const AppTheme theme = paletteTheme(palette);
        const QColor surface = theme.color(ThemeRole::surface);
        const QColor colour = h.color(bar);
        // The theme's own dark flag picks the rule, not the row's name: dark palettes need a bar
        // darker than the surface, others exactly the surface colour.
        if (theme.dark) QVERIFY(colour.lightnessF() < surface.lightnessF());
        else QCOMPARE(colour, surface);

        // Hover: red behind a white cross on close, a faint on-surface tint elsewhere.
        QCOMPARE(h.color(QStringLiteral("window-close-background")).alpha(), 0);
        h.hover(h.find(QStringLiteral("window-close")));
        QTRY_COMPARE(h.color(QStringLiteral("window-close-background")), QColor(0xC4, 0x2B, 0x1C));
        QCOMPARE(h.color(QStringLiteral("window-close-glyph")), QColor(Qt::white));
        h.hover(h.find(QStringLiteral("window-minimize")));
        // Moving to another button must clear the red again, so hover never marks two buttons.
        QTRY_VERIFY(h.color(QStringLiteral("window-close-background")).alpha() == 0);
        const QColor faint = h.color(QStringLiteral("window-minimize-background"));
        // rgb() leaves the alpha out, so this compares the hue of the tint alone; its strength is
        // checked next.
        QCOMPARE(faint.rgb(), theme.color(ThemeRole::onSurface).rgb());
        // The tolerance absorbs rounding of the alpha: in 8 bits, 0.10 becomes 26 of 255, about
        // 0.102.
        QVERIFY(qAbs(faint.alphaF() - 0.10) < 0.01);
        const QColor glyph = h.color(QStringLiteral("window-minimize-glyph"));
        QVERIFY(qAbs(glyph.alphaF() - 0.90) < 0.01);
        VERIFY_NO_QML_WARNINGS(h);
    }
};

// The moc file is included after this because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
