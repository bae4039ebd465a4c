// Every page and dialog of the training games and the local-mode page loads
// in the real app shell without a QML warning, in all three palettes, with
// the keyboard and with the on-screen pad, in a wide, a flat and a portrait
// window. With QUILLON_SHOTS set to a folder, each one is saved as a picture.

#include "screens_support.h"

#include "core/tasks.h"
#include "screens/halfit_screen/halfit_screen_state.h"
#include "screens/halfit_screen/halfit_summary_state.h"
#include "screens/halfit_screen/local_mode_screen_state.h"
#include "screens/training_screen/bobs27_screen_state.h"
#include "screens/training_screen/bobs27_summary_state.h"
#include "screens/training_screen/finish121_screen_state.h"
#include "screens/training_screen/finish121_summary_state.h"
#include "ui/dialogs.h"
#include "ui/layout_rules.h"
#include "ui/navigator.h"
#include "ui/theme.h"
#include "ui/toast_host.h"
#include "ui/window_controls.h"

#include "engine/method_channel.h"

#include <QTest>
#include <functional>

namespace {

template <typename T> T *stateOf(QQuickItem *page) {
    return page ? qobject_cast<T *>(page->property("logic").value<QObject *>()) : nullptr;
}

HalfItGame finishedHalfIt() {
    HalfItGame game({"Anna Berg", "Jörg Müller", "Tim"});
    const QList<int> turns{45, 30, 0, 16, 0, 32, 40, 0, 2, 17, 34, 0, 0, 54, 18, 60, 0, 9, 19, 57, 0, 0, 40, 20, 50, 25, 0};
    for (int p : turns) game.add(p);
    return game;
}

Finish121Game finished121() {
    QList<FinishVisit> visits{{121, 3}, {60, 3}, {62, 2}, {100, 3}, {3, 3}, {20, 1}};
    for (int i = 0; i < 9; ++i) visits.append({0, 3});
    return Finish121Game(121, 3, visits);
}

// A page with its state; `play` brings the game into a state worth a look.
struct PageCase {
    const char *name;
    const char *file;
    const char *probe;
    std::function<QVariantMap(QObject *owner)> properties;
    std::function<void(QQuickItem *page)> play;
};

const QList<PageCase> &pageCases() {
    static const QList<PageCase> cases{
        {"local-mode", "LocalModeScreen.qml", "areaCard-bobs27", nullptr, nullptr},
        {"halfit-start", "HalfItScreen.qml", "halfIt-row-1", [](QObject *) { return QVariantMap{{"players", QStringList{"Anna Berg", "Jörg Müller"}}}; }, nullptr},
        {"halfit-round5", "HalfItScreen.qml", "halfIt-row-3",
         [](QObject *) { return QVariantMap{{"players", QStringList{"Anna Berg", "Jörg Müller", "Tim", "Lea"}}}; },
         [](QQuickItem *page) {
             auto *s = stateOf<HalfItScreenState>(page);
             for (int p : {15, 0, 30, 45, 16, 32, 0, 48, 40, 0, 2, 20, 17, 0, 34, 51, 18}) s->submit(p);
             s->tap(QStringLiteral("3"));
             s->tap(QStringLiteral("6"));
         }},
        {"halfit-summary", "HalfItSummaryScreen.qml", "halfIt-headline",
         [](QObject *) { return HalfItSummaryState::pageProperties(finishedHalfIt()); }, nullptr},
        {"finish121-start", "Finish121Screen.qml", "finish121-main", nullptr, nullptr},
        {"finish121-running", "Finish121Screen.qml", "finish121-main", nullptr,
         [](QQuickItem *page) {
             auto *s = stateOf<Finish121ScreenState>(page);
             s->checkout(3);
             for (int i = 0; i < 3; ++i) s->submitInput();
             s->tap(QStringLiteral("6"));
             s->tap(QStringLiteral("0"));
             s->submitInput();
         }},
        {"finish121-summary", "Finish121Summary.qml", "summary-headline",
         [](QObject *) { return Finish121SummaryState::pageProperties({finished121(), 130, false}); }, nullptr},
        {"finish121-record", "Finish121Summary.qml", "summary-headline",
         [](QObject *) { return Finish121SummaryState::pageProperties({finished121(), std::nullopt, true}); }, nullptr},
        {"bobs27-start", "Bobs27Screen.qml", "bobs27-target", nullptr, nullptr},
        {"bobs27-running", "Bobs27Screen.qml", "bobs27-target", nullptr,
         [](QQuickItem *page) {
             auto *s = stateOf<Bobs27ScreenState>(page);
             for (int h : {1, 0, 2, 0, 0, 3, 1, 0}) s->submit(h);
         }},
        {"bobs27-summary", "Bobs27Summary.qml", "summary-headline",
         [](QObject *) { return Bobs27SummaryState::pageProperties({Bobs27Game({1, 0, 2, 0, 0, 0}), 310, false}); }, nullptr},
        {"bobs27-record", "Bobs27Summary.qml", "summary-headline",
         [](QObject *) { return Bobs27SummaryState::pageProperties({Bobs27Game(QList<int>(21, 2)), std::nullopt, true}); }, nullptr},
    };
    return cases;
}

struct DialogCase {
    const char *name;
    const char *probe;
    const char *title;
    const char *content;
    QVariantMap properties;
    bool twoColumns;
};

const QList<DialogCase> &dialogCases() {
    static const QList<DialogCase> cases{
        {"setup-x01", "start-game", "X01", "LocalSetupScreen.qml", {}, true},
        {"setup-halfit", "add-player-button", "Half-It / Split Score", "HalfItSetupScreen.qml", {}, true},
        {"setup-121", "training-start", "121 – Finish-Training", "TrainingSetup.qml", {{"rules", LocalModeScreenState::finish121Rules()}}, false},
        {"setup-bobs27", "training-start", "Bob's 27 – Doppel-Training", "TrainingSetup.qml", {{"rules", LocalModeScreenState::bobs27Rules()}}, false},
    };
    return cases;
}

} // namespace

class TestTrainingViews : public QObject {
    Q_OBJECT

    static void matrix(const char *what, int count, bool withPad) {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("pad");
        for (int i = 0; i < count; ++i) {
            // With the pad, every palette is tried at the wide size already.
            const auto wide = ViewHarness::looks({QSize(1280, 720)});
            for (const auto &[palette, size] : withPad && !ViewHarness::takingPictures() ? wide.mid(0, 1) : wide)
                QTest::addRow("%s %d %s 1280x720", what, i, qPrintable(palette)) << i << palette << size << false;
            if (!withPad) continue;
            for (const auto &[palette, size] : ViewHarness::looks({QSize(1280, 720), QSize(800, 480), QSize(480, 800)}))
                QTest::addRow("%s %d %s %dx%d pad", what, i, qPrintable(palette), size.width(), size.height())
                    << i << palette << size << true;
        }
    }
    static QString tag(const char *view, const QString &palette, QSize size, bool pad) {
        return QStringLiteral("%1-%2-%3x%4%5")
            .arg(QLatin1String(view), palette)
            .arg(size.width())
            .arg(size.height())
            .arg(pad ? QStringLiteral("-pad") : QString());
    }

private slots:
    void initTestCase() { Theme::setTransitionMs(0); }
    void init() { ToastHost::instance()->hide(); }

    void pages_data() { matrix("page", int(pageCases().size()), true); }
    void pages() {
        QFETCH(int, which);
        QFETCH(QString, palette);
        QFETCH(QSize, size);
        QFETCH(bool, pad);
        const PageCase &c = pageCases()[which];
        ViewHarness h(size, palette);
        if (pad) QVERIFY(runTask(h.session()->setShowPad(true)));
        QObject owner;
        QQuickItem *page = h.show(QString::fromLatin1(c.file), c.properties ? c.properties(&owner) : QVariantMap());
        QVERIFY2(page, c.file);
        if (c.play) c.play(page);
        QVERIFY2(h.waitFor(QString::fromLatin1(c.probe)), c.probe);
        screens::shoot(h, tag(c.name, palette, size, pad));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The big rest of the 121 training is drawn the way the X01 panels draw
    // theirs (a fixed score from kept glyph images, which has no sub-pixel
    // colour fringes), in the tall main card and in the low one, and fills its
    // place as theirs does.
    void finish121RestLikeX01_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("pad");
        QTest::newRow("1280x720 keyboard") << QSize(1280, 720) << false;
        QTest::newRow("800x480 pad") << QSize(800, 480) << true;
        QTest::newRow("800x420 keyboard, a low card") << QSize(800, 420) << false;
    }
    void finish121RestLikeX01() {
        QFETCH(QSize, size);
        QFETCH(bool, pad);
        ViewHarness h(size);
        if (pad) QVERIFY(runTask(h.session()->setShowPad(true)));
        QVERIFY(h.show(QStringLiteral("Finish121Screen.qml")));
        QQuickItem *rest = h.waitFor(QStringLiteral("finish121-rest"));
        QVERIFY(rest);
        QVERIFY2(rest->inherits("FixedScoreItem"), rest->metaObject()->className());
        QCOMPARE(rest->property("text").toString(), QStringLiteral("121"));
        QCOMPARE(rest->property("digits").toInt(), 3);
        QVERIFY(rest->property("drawSize").toReal() >= 0.5 * rest->height());
        screens::shoot(h, QStringLiteral("finish121-rest-%1x%2").arg(size.width()).arg(size.height()));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The setup dialog as a person opens it from its card: below the window's
    // title bar, never taller than the room it has, and in a tall window only
    // as high as its setup, whose start button then shows without scrolling.
    void setupDialogFitsTheWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("fullscreen"); // the in-app title bar shows
        QTest::newRow("x01 800x480") << QSize(800, 480) << "x01" << true;
        QTest::newRow("halfit 900x450") << QSize(900, 450) << "halfit" << true;
        QTest::newRow("121 800x480") << QSize(800, 480) << "finish121" << true;
        QTest::newRow("x01 1280x1000") << QSize(1280, 1000) << "x01" << false;
    }
    void setupDialogFitsTheWindow() {
        QFETCH(QSize, size);
        QFETCH(QString, card);
        QFETCH(bool, fullscreen);
        ViewHarness h(size);
        engine::Messenger messenger;
        engine::MethodChannel host(QStringLiteral("pellinor/window"), &messenger, engine::Side::Host);
        host.setMethodCallHandler([fullscreen](const engine::MethodCall &, engine::MethodChannel::Answer a) {
            a(engine::MethodResult::success(fullscreen));
        });
        WindowControls::resetForTests();
        WindowControls::init(&messenger);
        QTRY_COMPARE(WindowControls::instance()->fullscreen(), fullscreen);
        const qreal bar = WindowControls::instance()->barHeight();

        QVERIFY(h.show(QStringLiteral("LocalModeScreen.qml")));
        QVERIFY(screens::tap(h, QStringLiteral("areaCard-") + card));
        QQuickItem *title = h.waitFor(QStringLiteral("setup-title"));
        QQuickItem *close = h.waitFor(QStringLiteral("setup-close"));
        QVERIFY(title && close);
        QVERIFY2(title->mapToScene(QPointF(0, 0)).y() >= bar, "the title lies under the title bar");
        QVERIFY2(close->mapToScene(QPointF(0, 0)).y() >= bar, "the close button lies under the title bar");
        auto *dialog = qobject_cast<QQuickItem *>(screens::dialogOf(h, QStringLiteral("setup-title"))->property("contentItem").value<QQuickItem *>()->parentItem());
        QVERIFY(dialog);
        const QRectF frame = dialog->mapRectToScene(QRectF(0, 0, dialog->width(), dialog->height()));
        QVERIFY(frame.top() >= bar);
        QVERIFY(frame.bottom() <= size.height());
        if (!setupFlat(QSizeF(size))) {
            QVERIFY(frame.height() <= 0.9 * size.height() + 0.5);
            QQuickItem *layout = h.find(QStringLiteral("setupLayout"));
            QVERIFY(layout);
            QVERIFY2(layout->property("contentHeight").toReal() <= layout->height() + 0.5, "the setup scrolls while the window has room");
        }
        // The last start button of the setup lies inside the dialog.
        QQuickItem *start = h.find(card.startsWith(QLatin1String("finish")) ? QStringLiteral("training-start") : QStringLiteral("start-game"));
        QVERIFY(start && start->isVisible());
        QVERIFY(frame.contains(start->mapRectToScene(QRectF(0, 0, start->width(), start->height()))));
        QVERIFY(screens::tap(h, QStringLiteral("setup-close")));
        QTRY_COMPARE(openDialogCount(), 0);
        WindowControls::resetForTests();
        VERIFY_NO_QML_WARNINGS(h);
    }

    void dialogs_data() { matrix("dialog", int(dialogCases().size()), false); }
    void dialogs() {
        QFETCH(int, which);
        QFETCH(QString, palette);
        QFETCH(QSize, size);
        const DialogCase &c = dialogCases()[which];
        // The flat window in the first palette, and in all when pictures are taken.
        const bool flat = ViewHarness::takingPictures() || palette == ViewHarness::looks({size}).first().first;
        for (const QSize s : flat ? QList<QSize>{size, QSize(800, 480)} : QList<QSize>{size}) {
            ViewHarness h(s, palette);
            QQuickItem *page = h.show(QStringLiteral("LocalModeScreen.qml"));
            QVERIFY(page);
            detach(showSetup(dialogOpener(page), QString::fromUtf8(c.title), QString::fromLatin1(c.content), c.twoColumns, c.properties));
            QVERIFY2(h.waitFor(QString::fromLatin1(c.probe)), c.probe);
            screens::shoot(h, tag(c.name, palette, s, false));
            QVERIFY(screens::tap(h, QStringLiteral("setup-close")));
            QTRY_COMPARE(openDialogCount(), 0);
            VERIFY_NO_QML_WARNINGS(h);
        }
    }
};

QTEST_MAIN(TestTrainingViews)
#include "tst_training_views.moc"
