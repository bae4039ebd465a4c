// Taps as a touch screen gives them, the pointer's move and the press at one
// moment: on the start cards, the areas' tiles and the back arrow, at once
// and while a page slides in or out (the animations' clock stepped by hand,
// the app's own transitions on), each acted on.

#include "screens_support.h"

#include "support/animation_clock.h"
#include "ui/navigator.h"
#include "ui/tap_hold.h"
#include "ui/toast_host.h"

#include <QTest>

namespace {

// The page of the navigator that holds the item.
QQuickItem *pageOf(QQuickItem *item) {
    for (QQuickItem *i = item; i && i->parentItem(); i = i->parentItem())
        if (i->parentItem()->objectName() == QLatin1String("navigator")) return i;
    return nullptr;
}

// Where the item's centre is once its page rests: a hand that knows the
// page taps there, wherever the page is on its way in.
QPointF restingCentre(QQuickItem *item) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QQuickItem *page = pageOf(item);
    return page ? centre - QPointF(page->x(), page->y()) : centre;
}

// The shown item of that name on the page that is coming in (the top one).
QQuickItem *onTopPage(ViewHarness &h, const QString &name) {
    QQuickItem *top = h.navigator()->topPage();
    if (!top) return nullptr;
    for (QQuickItem *i : top->findChildren<QQuickItem *>(name))
        if (i->isVisible() && i->width() > 0) return i;
    return nullptr;
}

// The pages at rest with nothing held: the taps given have all arrived.
bool resting(ViewHarness &h, AnimationClock &clock) {
    QQuickItem *stack = h.find(QStringLiteral("navigator"));
    for (int i = 0; i < 100; ++i) {
        if (!stack->property("busy").toBool() && TapHold::waiting(h.view()) == 0) return true;
        clock.step(AnimationClock::frameMs);
    }
    return false;
}

} // namespace

class TestTaps : public QObject {
    Q_OBJECT
    FakeServer server;

    // Opens `card`'s page with a tap at once, taps its way back where it
    // rests `afterMs` into the page's slide, and expects to be back where
    // the tap began, with nothing of it left waiting.
    void openAndBackDuringTheSlide(ViewHarness &h, const QString &card, const QString &page, int afterMs,
                                   const QString &backName = QStringLiteral("pageBar-back")) {
        QQuickItem *stack = h.find(QStringLiteral("navigator"));
        QTRY_VERIFY(!stack->property("busy").toBool());
        const int depth = h.navigator()->depth();
        QQuickItem *from = h.navigator()->topPage();
        AnimationClock clock;
        QVERIFY(h.tapAtOnce(h.find(card)));
        QVERIFY2(h.navigator()->depth() == depth + 1, "the page is pushed at the tap");
        clock.step(afterMs);
        QVERIFY2(stack->property("busy").toBool(), "still sliding in");
        QQuickItem *back = onTopPage(h, backName);
        QVERIFY2(back, qPrintable(page + QStringLiteral(" has no back arrow")));
        QVERIFY(h.pressAtOnce(restingCentre(back)));
        h.releaseAtOnce();
        QVERIFY(resting(h, clock));
        QCOMPARE(h.navigator()->depth(), depth);
        QCOMPARE(h.navigator()->topPage(), from);
    }

private slots:
    void init() {
        ToastHost::instance()->hide();
        server.clearRoutes();
        server.clearRequests();
    }

    // Each start card opens its page the moment the start screen is there,
    // tapped as a touch screen taps.
    void startCardAtOnce_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("page");
        QTest::newRow("local") << "start-local" << "localModeScreen";
        QTest::newRow("league") << "start-league" << "loginScreen";
        QTest::newRow("settings") << "start-settings" << "settingsScreen";
    }
    void startCardAtOnce() {
        QFETCH(QString, card);
        QFETCH(QString, page);
        ViewHarness h;
        QQuickItem *start = h.find(card);
        QVERIFY(start);
        QVERIFY(h.tapAtOnce(start));
        QVERIFY(h.waitFor(page));
        QCOMPARE(h.navigator()->depth(), 1);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The back arrow tapped 16 to 150 ms after the tap that opened the page,
    // while the page still slides in, takes the page back.
    void backWhileThePageSlidesIn_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("afterMs");
        for (const int ms : {16, 48, 96, 144}) {
            QTest::addRow("local %d ms", ms) << "start-local" << "localModeScreen" << ms;
            QTest::addRow("settings %d ms", ms) << "start-settings" << "settingsScreen" << ms;
        }
        QTest::addRow("login 48 ms") << "start-league" << "loginScreen" << 48;
    }
    void backWhileThePageSlidesIn() {
        QFETCH(QString, card);
        QFETCH(QString, page);
        QFETCH(int, afterMs);
        ViewHarness h;
        QVERIFY(h.waitFor(card));
        openAndBackDuringTheSlide(h, card, page, afterMs);
        QVERIFY(h.waitFor(QStringLiteral("startScreen")));
        // The start screen takes the next tap as ever.
        QVERIFY(h.tapAtOnce(h.find(card)));
        QVERIFY(h.waitFor(page));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A card tapped while the page above it still slides out opens its page.
    void cardWhileThePageSlidesOut() {
        ViewHarness h;
        QVERIFY(screens::tap(h, QStringLiteral("start-settings")));
        QVERIFY(h.waitFor(QStringLiteral("settingsScreen")));
        AnimationClock clock;
        QVERIFY(h.tapAtOnce(h.find(QStringLiteral("pageBar-back"))));
        clock.step(48);
        QVERIFY(h.find(QStringLiteral("navigator"))->property("busy").toBool());
        QQuickItem *card = h.find(QStringLiteral("start-local"));
        QVERIFY(h.pressAtOnce(restingCentre(card)));
        h.releaseAtOnce();
        QVERIFY(resting(h, clock));
        QCOMPARE(h.navigator()->depth(), 1);
        QCOMPARE(h.navigator()->topPage()->objectName(), QStringLiteral("localModeScreen"));
    }

    // Logged in: every tile of the areas and of the league area opens its
    // page tapped at once, and the back arrow tapped while it slides in
    // takes it back.
    void tilesAtOnce_data() {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("back");
        const QString arrow = QStringLiteral("pageBar-back");
        QTest::newRow("training") << QStringList{"areaCard-training"} << "trainingAreaScreen" << arrow;
        QTest::newRow("league") << QStringList{"areaCard-league"} << "leagueAreaScreen" << arrow;
        QTest::newRow("tournament") << QStringList{"areaCard-tournament"} << "tournamentListScreen" << arrow;
        QTest::newRow("board") << QStringList{"areaCard-league", "areaCard-board"} << "boardScreen" << arrow;
        // The admin home goes back by its main-menu button.
        QTest::newRow("admin") << QStringList{"areaCard-league", "areaCard-admin"} << "homeScreen" << "home-main-menu";
        QTest::newRow("club") << QStringList{"areaCard-league", "areaCard-club"} << "clubScreen" << arrow;
    }
    void tilesAtOnce() {
        QFETCH(QStringList, path);
        QFETCH(QString, page);
        QFETCH(QString, back);
        ViewHarness h;
        QVERIFY(screens::login(h, server));
        QVERIFY(screens::tap(h, QStringLiteral("start-league")));
        QVERIFY(h.waitFor(QStringLiteral("areaScreen")));
        for (const QString &tile : path.mid(0, path.size() - 1)) {
            QVERIFY(h.tapAtOnce(h.waitFor(tile)));
            QVERIFY(h.waitFor(QStringLiteral("leagueAreaScreen")));
        }
        QVERIFY(h.waitFor(path.last()));
        openAndBackDuringTheSlide(h, path.last(), page, 48, back);
        QVERIFY(h.tapAtOnce(h.waitFor(path.last())));
        QVERIFY(h.waitFor(page));
    }
};

QTEST_MAIN(TestTaps)
#include "tst_taps.moc"
