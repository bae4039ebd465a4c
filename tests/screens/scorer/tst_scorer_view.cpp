// The online scorer's view in the app shell against the fake league: what a
// person sees after the load, while typing, after a dialog, with visits
// waiting offline, and when a loss is reported while leaving.

#include "legacy_games.h"
#include "scorer_rig.h"

#include "screens/screens_support.h"

#include "screens/scorer/scorer_ending.h"
#include "server/live_channel.h"
#include "support/hand_clock.h"
#include "support/key_burst.h"
#include "support/view_harness.h"
#include "ui/dialogs.h"
#include "ui/key_hold.h"
#include "ui/toast_host.h"
#include "ui/window_controls.h"
#include "engine/method_channel.h"

#include <QTest>
#include <functional>
#include <optional>
#include <QtQuickTest/quicktest.h>

using namespace scorer;

namespace {

struct ViewRig {
    ManualClock clock; // the scorer's flush, poll, countdown and waiting dialog: the test steps them
    FakeLeague league;
    DemoLeague ids;
    ViewHarness h;
    std::optional<QCoro::Task<QString>> shown;
    QPointer<ScorerScreenState> s;
    int game = 0;

    explicit ViewRig(QSize size) : h(size) {
        ids = seedDemoLeague(league.data());
    }

    league::Game &g() { return league.data().games[game]; }

    // Today's game at this position, started by home.
    league::Game &prepare(int position = 1) {
        game = ids.todayGames[position - 1];
        if (!g().firstStarter) g().firstStarter = QStringLiteral("home");
        league.data().settle(game);
        return g();
    }

    bool training = false;
    QString homeTeam = QStringLiteral("DC Nordstadt 1");
    QString awayTeam = QStringLiteral("Steel Linden");

    bool open(int position = 1, bool wait = true) {
        const league::User &u = league.data().users[ids.homeCaptain];
        if (!settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok()) return false;
        if (!game) prepare(position);
        QVariantMap players;
        for (const int id : g().homePlayerIds + g().awayPlayerIds)
            players.insert(QString::number(id), league.data().playerJson(league.data().players[id]).toVariantMap());
        shown.emplace(h.navigator()->pushPage(QStringLiteral("ScorerScreen.qml"),
                                              {{"gameId", game},
                                               {"fixtureId", ids.today},
                                               {"players", players},
                                               {"homeTeamName", homeTeam},
                                               {"awayTeamName", awayTeam},
                                               {"tournamentId", QVariant()},
                                               {"training", training}}));
        QQuickItem *page = h.waitFor(QStringLiteral("scorerScreen"));
        if (!page) return false;
        s = page->property("logic").value<ScorerScreenState *>();
        return s && (!wait || QTest::qWaitFor([this] { return s->loaded(); }, 10000));
    }

    void key(KeyId id) { h.key(id); }
    void typeKeys(const QString &digits) { h.type(digits); }
};

} // namespace

class TestScorerView : public QObject {
    Q_OBJECT

private slots:
    void spinnerUntilTheGameLoads() {
        ViewRig r(QSize(1280, 720));
        r.league.addFault({FakeLeague::Fault::Stall, 1, "GET", QStringLiteral("/games/\\d+"), false, 600});
        QVERIFY(r.open(1, false));
        QVERIFY(r.h.find(QStringLiteral("scorer-spinner"))->isVisible());
        QCOMPARE(r.h.find(QStringLiteral("scorer-title"))->property("title").toString(), QString());
        QVERIFY(!r.h.find(QStringLiteral("scorer-undo"))->isVisible());
        QTRY_VERIFY(r.s->loaded());
        QTRY_VERIFY(!r.h.find(QStringLiteral("scorer-spinner"))->isVisible());
        VERIFY_NO_QML_WARNINGS(r.h);
    }

    // Touch layout at 800 × 480: both panels equally wide, the pad beside them.
    void padLayoutAt800x480() {
        ViewRig r(QSize(800, 480));
        QVERIFY(settle(r.h.session()->setShowPad(true)).ok());
        QVERIFY(r.open());
        QQuickItem *home = r.h.waitFor(QStringLiteral("scorer-panel-0"));
        QQuickItem *away = r.h.waitFor(QStringLiteral("scorer-panel-1"));
        QVERIFY(home && away);
        QTRY_VERIFY(home->width() > 150);
        QCOMPARE(home->width(), away->width());
        QVERIFY(r.h.waitFor(QStringLiteral("scorer-pad")));
        QCOMPARE(r.h.find(QStringLiteral("scorer-title"))->property("title").toString(),
                 QStringLiteral("Board 1 · Spiel 1 · 501 · Best of 3 · Leg 1"));
        QVERIFY(r.h.find(QStringLiteral("scorer-swap"))->isVisible());
        // Digits typed on the pad show in its display; OK enters them.
        QVERIFY(screens::tap(r.h, QStringLiteral("pad-6")));
        QVERIFY(screens::tap(r.h, QStringLiteral("pad-0")));
        QTRY_COMPARE(r.h.text(QStringLiteral("pad-display-text")), QStringLiteral("60"));
        QVERIFY(screens::tap(r.h, QStringLiteral("pad-ok")));
        QTRY_COMPARE(r.g().visits.size(), 1);
        QTRY_VERIFY(!r.h.find(QStringLiteral("scorer-swap"))->isVisible());
        QTRY_COMPARE(r.h.text(QStringLiteral("pad-display-text")), QStringLiteral("0"));
        r.h.shootView(QStringLiteral("online-scorer"));
        VERIFY_NO_QML_WARNINGS(r.h);
    }

    // At the keyboard: a checkout asks for the darts, and typing goes on after the dialog.
    void keyboardAfterTheDartsDialog() {
        ViewRig r(QSize(1280, 720));
        league::Game &g = r.prepare();
        g.startScore = 40;
        g.legsToWin = 1;
        QVERIFY(r.open());
        QVERIFY(r.h.waitFor(QStringLiteral("scorer-keyboard")));
        r.typeKeys(QStringLiteral("40"));
        QTRY_COMPARE(r.h.text(QStringLiteral("kb-input-number")), QStringLiteral("40"));
        r.key(Keys::enter);
        QVERIFY(screens::tap(r.h, QStringLiteral("darts-2")));
        QTRY_COMPARE(r.g().visits.size(), 1);
        QCOMPARE(r.g().visits.first().darts, 2);
        QTRY_VERIFY(r.h.find(QStringLiteral("winBanner"))->isVisible());
        QCOMPARE(r.h.text(QStringLiteral("winBanner-headline")), QStringLiteral("Sieg für ") + r.s->sideNames(Side::Home));
        // Taking it back from the banner shows the game running again, and the keys still reach it.
        QVERIFY(screens::tap(r.h, QStringLiteral("winBanner-undo")));
        QTRY_VERIFY(r.g().visits.isEmpty() && !r.s->busy());
        QTRY_VERIFY(!r.h.find(QStringLiteral("winBanner"))->isVisible());
        r.typeKeys(QStringLiteral("5"));
        QTRY_COMPARE(r.h.text(QStringLiteral("kb-input-number")), QStringLiteral("5"));
        VERIFY_NO_QML_WARNINGS(r.h);
    }

    // A quick hand at the keyboard: the darts question is answered by the key
    // typed while it still fades in, and also after the scorer's page came to
    // rest under it (here: a page above it closed; as well when its slide in
    // ends after the question opened).
    void dartsKeyRightAfterTheQuestion_data() {
        QTest::addColumn<bool>("pageAbove");
        QTest::newRow("question fading in") << false;
        QTest::newRow("page at rest under the question") << true;
    }
    void dartsKeyRightAfterTheQuestion() {
        QFETCH(bool, pageAbove);
        ViewRig r(QSize(1280, 720));
        league::Game &g = r.prepare();
        g.startScore = 40;
        g.legsToWin = 1;
        QVERIFY(r.open());
        QQuickItem *stack = r.h.find(QStringLiteral("navigator"));
        QTRY_VERIFY(!stack->property("busy").toBool());
        QVERIFY(r.h.waitFor(QStringLiteral("scorer-keyboard")));
        r.typeKeys(QStringLiteral("40"));
        // The question's fade stands still until the key: on the wall clock
        // a slow turn of the event loop would let it end before the key comes.
        std::optional<HandClock> fading;
        if (!pageAbove) fading.emplace();
        r.key(Keys::enter);
        QQuickItem *two = r.h.find(QStringLiteral("darts-2"));
        QVERIFY(two);
        QObject *question = nullptr;
        for (QQuickItem *i = two; i && !question; i = i->parentItem())
            for (QObject *o = i; o && !question; o = o->parent())
                if (o->inherits("QQuickPopup")) question = o;
        QVERIFY(question);
        if (pageAbove) {
            QVERIFY(r.h.showQml("import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"above\" }"));
            r.h.back();
            QVERIFY(r.h.gone(QStringLiteral("above")));
            QTRY_VERIFY(!stack->property("busy").toBool());
            QVERIFY(question->property("visible").toBool());
        } else {
            QVERIFY(!question->property("opened").toBool());
        }
        r.typeKeys(QStringLiteral("2"));
        fading.reset();
        QTRY_COMPARE(r.g().visits.size(), 1);
        QCOMPARE(r.g().visits.first().darts, 2);
        QCOMPARE(r.s->input(), QString());
        VERIFY_NO_QML_WARNINGS(r.h);
    }

    // A fast hand at the keyboard: the answer of the question and the whole
    // next visit are typed before the question has closed, or while the
    // visit is still on its way. Every key reaches the scorer, in order, and
    // the typed visit is booked, never one of 0.
    void nextVisitTypedAtOnce_data() {
        QTest::addColumn<int>("position");   // today's game (5: a double)
        QTest::addColumn<bool>("direct");    // a server without the queue: the scorer is busy while it sends
        QTest::addColumn<int>("checkout");   // the rest, checked out first
        QTest::addColumn<QList<KeyId>>("answers");
        QTest::addColumn<int>("darts");
        QTest::addColumn<int>("thrower");    // index of the home player asked for, or -1
        QTest::newRow("checkout darts") << 1 << false << 81 << QList<KeyId>{KeyId('2')} << 2 << -1;
        QTest::newRow("checkout darts and thrower") << 5 << false << 100 << QList<KeyId>{KeyId('3'), KeyId('2')} << 3 << 1;
        QTest::newRow("direct, while busy") << 1 << true << 81 << QList<KeyId>{KeyId('2')} << 2 << -1;
    }
    void nextVisitTypedAtOnce() {
        QFETCH(int, position);
        QFETCH(bool, direct);
        QFETCH(int, checkout);
        QFETCH(QList<KeyId>, answers);
        QFETCH(int, darts);
        QFETCH(int, thrower);
        ViewRig r(QSize(1280, 720));
        if (direct) serveWithoutVisitLists(r.league);
        league::Game &g = r.prepare(position);
        g.startScore = checkout;
        g.legsToWin = 2;
        QVERIFY(r.open(position));
        QVERIFY(r.h.waitFor(QStringLiteral("scorer-keyboard")));
        FakeLeague::FaultRule held{FakeLeague::Fault::Stall, 1, "POST", QStringLiteral("/games/\\d+/visits")};
        held.gate = QStringLiteral("visit");
        if (direct) r.league.addFault(held);
        r.typeKeys(QString::number(checkout));
        r.key(Keys::enter);
        QVERIFY(r.h.waitFor(QStringLiteral("darts-1")));
        const QList<KeyId> next{KeyId('2'), KeyId('6'), Keys::enter};
        r.h.queueKeys(direct ? answers : answers + next);
        QVERIFY(QTest::qWaitFor([] { return openDialogCount() == 0; }, 10000));
        if (direct) {
            // The visit is on its way: what is typed now waits for its answer.
            QTRY_VERIFY(r.s->busy());
            for (const KeyId k : next) r.key(k);
            r.league.server().openGate(QStringLiteral("visit"));
        }
        QTRY_COMPARE(r.g().visits.size(), 2);
        QCOMPARE(r.g().visits[0].score, checkout);
        QCOMPARE(r.g().visits[0].darts, darts);
        if (thrower >= 0) QCOMPARE(r.g().visits[0].playerId, std::optional<int>(r.g().homePlayerIds[thrower]));
        QCOMPARE(r.g().visits[1].score, 26);
        QCOMPARE(r.g().visits[1].side, QStringLiteral("away"));
        QTRY_COMPARE(r.s->input(), QString());
        VERIFY_NO_QML_WARNINGS(r.h);
    }

    // The undo question answered by Enter and the next visit typed at once:
    // the keys wait while the undo is on its way to the server.
    void visitTypedAtOnceAfterTheUndo() {
        ViewRig r(QSize(800, 480));
        QVERIFY(r.open());
        QVERIFY(r.h.waitFor(QStringLiteral("scorer-keyboard")));
        r.typeKeys(QStringLiteral("60"));
        r.key(Keys::enter);
        QTRY_VERIFY(r.g().visits.size() == 1 && r.s->queue().isEmpty() && !r.s->queue().flushing());
        FakeLeague::FaultRule held{FakeLeague::Fault::Stall, 1, "POST", QStringLiteral("/games/\\d+/undo")};
        held.gate = QStringLiteral("undo");
        r.league.addFault(held);
        r.key(Keys::del);
        QVERIFY(r.h.waitFor(QStringLiteral("confirmKey-ok")));
        r.h.queueKeys({Keys::enter, KeyId('2'), KeyId('6'), Keys::enter});
        QVERIFY(QTest::qWaitFor([] { return openDialogCount() == 0; }, 10000));
        QTRY_VERIFY(r.s->busy());
        r.league.server().openGate(QStringLiteral("undo"));
        const auto scores = [&r] {
            QStringList out;
            for (const league::Visit &v : r.g().visits) out << v.side + QLatin1Char(' ') + QString::number(v.score);
            return out;
        };
        QTRY_COMPARE(scores(), QStringList{QStringLiteral("home 26")});
        VERIFY_NO_QML_WARNINGS(r.h);
    }

    // A burst of keys with one time stamp, as a keypad macro types it, sent
    // while a question closes or the scorer's page opens: the repeated digit
    // of "100" counts like any other key.
    void burstOfKeys_data() {
        QTest::addColumn<QString>("before"); // "darts": 81 checked out; "undo": 60, then Entf; "open": nothing
        QTest::addColumn<QStringList>("visits");
        QTest::newRow("after the darts question") << "darts" << QStringList{"home 81", "away 100"};
        QTest::newRow("after the undo question") << "undo" << QStringList{"home 100"};
        QTest::newRow("as the page opens") << "open" << QStringList{"home 100"};
    }
    void burstOfKeys() {
        QFETCH(QString, before);
        QFETCH(QStringList, visits);
        ViewRig r(QSize(1280, 720));
        league::Game &g = r.prepare();
        g.startScore = 81;
        g.legsToWin = 2;
        const bool opening = before == QLatin1String("open");
        FakeLeague::FaultRule load{FakeLeague::Fault::Stall, 1, "GET", QStringLiteral("/games/\\d+")};
        load.gate = QStringLiteral("load");
        if (opening) r.league.addFault(load); // the keys come while the game still loads
        QVERIFY(r.open(1, !opening));
        QList<KeyId> burst{KeyId('1'), KeyId('0'), KeyId('0'), Keys::enter};
        if (before == QLatin1String("darts")) {
            QVERIFY(r.h.waitFor(QStringLiteral("scorer-keyboard")));
            r.typeKeys(QStringLiteral("81"));
            r.key(Keys::enter);
            QVERIFY(r.h.waitFor(QStringLiteral("darts-2")));
            burst.prepend(KeyId('2'));
        } else if (before == QLatin1String("undo")) {
            QVERIFY(r.h.waitFor(QStringLiteral("scorer-keyboard")));
            r.typeKeys(QStringLiteral("60"));
            r.key(Keys::enter);
            QTRY_VERIFY(r.g().visits.size() == 1 && r.s->queue().isEmpty() && !r.s->queue().flushing());
            r.key(Keys::del);
            QVERIFY(r.h.waitFor(QStringLiteral("confirmKey-ok")));
            burst.prepend(Keys::enter);
        }
        keyburst::queue(r.h.view(), burst);
        if (opening) {
            QTRY_COMPARE(KeyHold::waiting(r.h.view()), 8);
            r.league.server().openGate(QStringLiteral("load"));
        }
        const auto scores = [&r] {
            QStringList out;
            for (const league::Visit &v : r.g().visits) out << v.side + QLatin1Char(' ') + QString::number(v.score);
            return out;
        };
        QTRY_COMPARE(scores(), visits);
        QTRY_VERIFY(r.s->queue().isEmpty() && !r.s->busy());
        QCOMPARE(r.s->input(), QString());
        QCOMPARE(scores(), visits);
        VERIFY_NO_QML_WARNINGS(r.h);
    }

    // A visit refused because another device entered one: what was typed
    // behind it waits until the game is loaded again, and goes to that game.
    void visitTypedBehindAConflict() {
        ViewRig r(QSize(1280, 720));
        serveWithoutVisitLists(r.league);
        r.training = true; // no live channel: the scorer learns of the other visit by the refusal alone
        QVERIFY(r.open());
        QVERIFY(r.h.waitFor(QStringLiteral("scorer-keyboard")));
        QVERIFY(!r.league.enterVisitElsewhere(r.game, 20));
        FakeLeague::FaultRule reload{FakeLeague::Fault::Stall, 1, "GET", QStringLiteral("/games/\\d+")};
        reload.gate = QStringLiteral("reload");
        r.league.addFault(reload);
        r.typeKeys(QStringLiteral("60"));
        r.key(Keys::enter);
        r.typeKeys(QStringLiteral("26"));
        r.key(Keys::enter);
        QTRY_COMPARE(ToastHost::instance()->text(), QStringLiteral("Der Spielstand wurde inzwischen geändert. Bitte neu laden."));
        QTRY_COMPARE(r.league.callCount("GET", QStringLiteral("/games/\\d+")), 2);
        QCOMPARE(r.g().visits.size(), 1);
        r.league.server().openGate(QStringLiteral("reload"));
        QTRY_COMPARE(r.g().visits.size(), 2);
        QCOMPARE(r.g().visits[1].score, 26);
        QCOMPARE(r.g().visits[1].side, QStringLiteral("away"));
        VERIFY_NO_QML_WARNINGS(r.h);
    }

    // The title and the bar's height follow the window, the body its own
    // space: a window just above 420 high keeps the short title over the pad
    // layout, and only a window below 500 gets the low bar.
    void titleAndBarFollowTheWindow_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("bar");
        QTest::newRow("800x450") << QSize(800, 450) << "Board 1 · Spiel 1 · 501" << 44;
        QTest::newRow("800x530") << QSize(800, 530) << "Board 1 · Spiel 1 · 501" << 56;
        QTest::newRow("700x530") << QSize(700, 530) << "Board 1 · Spiel 1 · 501 · Best of 3 · Leg 1" << 56;
    }
    void titleAndBarFollowTheWindow() {
        QFETCH(QSize, window);
        QFETCH(QString, title);
        QFETCH(int, bar);
        ViewRig r(window);
        // Fullscreen, as the app starts: the in-app title bar takes its 36 px off the page.
        engine::Messenger messenger;
        engine::MethodChannel host(QStringLiteral("pellinor/window"), &messenger, engine::Side::Host);
        host.setMethodCallHandler([](const engine::MethodCall &, engine::MethodChannel::Answer a) { a(engine::MethodResult::success(true)); });
        WindowControls::resetForTests();
        const auto restore = qScopeGuard([] { WindowControls::resetForTests(); });
        WindowControls::init(&messenger);
        QTRY_VERIFY(WindowControls::instance()->fullscreen());
        QVERIFY(r.open());
        QTRY_COMPARE(r.h.find(QStringLiteral("scorer-title"))->property("title").toString(), title);
        QCOMPARE(int(r.h.find(QStringLiteral("scorer-toolbar"))->height()), bar);
    }

    // A training game has no away caption: both sides' names still stand level.
    void trainingSidesLevel_data() {
        QTest::addColumn<bool>("pad");
        QTest::addColumn<QSize>("window");
        QTest::newRow("keyboard 1280x720") << false << QSize(1280, 720);
        QTest::newRow("pad 800x480") << true << QSize(800, 480);
    }
    void trainingSidesLevel() {
        QFETCH(bool, pad);
        QFETCH(QSize, window);
        ViewRig r(window);
        QVERIFY(settle(r.h.session()->setShowPad(pad)).ok());
        r.training = true;
        r.homeTeam = QStringLiteral("Training");
        r.awayTeam = QString();
        QVERIFY(r.open());
        const auto nameIn = [&r](const QString &side) -> QQuickItem * {
            QQuickItem *panel = r.h.waitFor(side);
            if (!panel) return nullptr;
            std::function<QQuickItem *(QQuickItem *)> walk = [&walk](QQuickItem *item) -> QQuickItem * {
                if (item->objectName().endsWith(QStringLiteral("name-0")) && item->isVisible()) return item;
                for (QQuickItem *child : item->childItems())
                    if (QQuickItem *found = walk(child)) return found;
                return nullptr;
            };
            return walk(panel);
        };
        const QString left = pad ? QStringLiteral("scorer-panel-0") : QStringLiteral("kbSide-0");
        const QString right = pad ? QStringLiteral("scorer-panel-1") : QStringLiteral("kbSide-1");
        QQuickItem *home = nameIn(left);
        QQuickItem *away = nameIn(right);
        QVERIFY(home && away);
        QVERIFY(QQuickTest::qWaitForPolish(r.h.view()));
        QCOMPARE(home->mapToScene(QPointF(0, 0)).y(), away->mapToScene(QPointF(0, 0)).y());
        r.h.shootView(QStringLiteral("online-scorer-training"));
        VERIFY_NO_QML_WARNINGS(r.h);
    }

    void offlineBadge() {
        ViewRig r(QSize(1280, 720));
        QVERIFY(r.open());
        QVERIFY(!r.h.find(QStringLiteral("offline-badge"))->isVisible());
        r.league.stop();
        r.typeKeys(QStringLiteral("60"));
        r.key(Keys::enter);
        r.typeKeys(QStringLiteral("45"));
        r.key(Keys::enter);
        QTRY_VERIFY(r.h.find(QStringLiteral("offline-badge"))->isVisible());
        QTRY_COMPARE(r.h.text(QStringLiteral("offline-badge-text")), QStringLiteral("Offline · 2 offen"));
        r.h.shootView(QStringLiteral("online-scorer-offline"));
        QVERIFY(serverBack(r.league, *r.s));
        QVERIFY(flushTick(r.clock, *r.s));
        QTRY_VERIFY(!r.h.find(QStringLiteral("offline-badge"))->isVisible());
        QCOMPARE(r.g().visits.size(), 2);
        VERIFY_NO_QML_WARNINGS(r.h);
    }

    // A visit the server answers with 500: counted in the badge, the reason
    // in a toast, and delivered once the server takes it.
    void serverErrorCountedInTheBadge() {
        ViewRig r(QSize(800, 480));
        QVERIFY(r.open());
        r.league.addFault(FakeLeague::refusal(500, QStringLiteral("Datenbank nicht erreichbar"), -1, "POST",
                                              QStringLiteral("/games/\\d+/visits")));
        r.typeKeys(QStringLiteral("60"));
        r.key(Keys::enter);
        QTRY_VERIFY(r.h.find(QStringLiteral("offline-badge"))->isVisible());
        QCOMPARE(r.h.text(QStringLiteral("offline-badge-text")), QStringLiteral("Sende · 1 offen"));
        QTRY_COMPARE(ToastHost::instance()->text(),
                     QStringLiteral("Der Server hat die Aufnahme noch nicht angenommen: Datenbank nicht erreichbar – sie wird erneut gesendet."));
        r.h.shootView(QStringLiteral("online-scorer-held-up"));
        r.league.clearFaults();
        QVERIFY(flushTick(r.clock, *r.s));
        QTRY_VERIFY(!r.h.find(QStringLiteral("offline-badge"))->isVisible());
        QCOMPARE(r.g().visits.size(), 1);
        VERIFY_NO_QML_WARNINGS(r.h);
    }

    // A loss reported while leaving opens above the waiting dialog: the
    // waiting dialog closes itself and the loss report stays to be read.
    void lossWhileLeaving() {
        ViewRig r(QSize(1280, 720));
        QVERIFY(r.open());
        r.league.stop();
        r.typeKeys(QStringLiteral("60"));
        r.key(Keys::enter);
        QTRY_VERIFY(r.s->queue().connectionLost());
        QVERIFY(!r.league.enterVisitElsewhere(r.game, 100));
        QVERIFY(screens::tap(r.h, QStringLiteral("scorer-back")));
        QVERIFY(r.h.waitFor(QStringLiteral("sync-wait-text")));
        QVERIFY(r.h.text(QStringLiteral("sync-wait-text")).startsWith(QStringLiteral("1 Aufnahme noch nicht beim Server.")));
        QObject *waiting = screens::dialogOf(r.h, QStringLiteral("sync-wait-text"));
        const QStringList waitMisfits = screens::dialogMisfits(waiting);
        QVERIFY2(waitMisfits.isEmpty(), qPrintable(waitMisfits.join(QStringLiteral("; "))));
        // It tries once it has opened, and finds no server.
        QTRY_VERIFY(waiting->property("opened").toBool());
        QTRY_VERIFY(passOver(*r.s));
        r.league.start();
        // Its next tick tries again, and the server's answer is the loss.
        r.clock.advance(r.s->timings().syncWaitMs - 1);
        QVERIFY(!r.s->queue().flushing());
        r.clock.advance(1);
        QVERIFY(r.s->queue().flushing());
        QVERIFY(r.h.waitFor(QStringLiteral("scorerMessage-text-lost")));
        const QStringList lossMisfits = screens::dialogMisfits(screens::dialogOf(r.h, QStringLiteral("scorerMessage-text-lost")));
        QVERIFY2(lossMisfits.isEmpty(), qPrintable(lossMisfits.join(QStringLiteral("; "))));
        QVERIFY(r.h.gone(QStringLiteral("sync-wait-text")));
        QTRY_VERIFY(r.shown->isReady());
        QVERIFY(r.h.find(QStringLiteral("scorerMessage-text-lost"))->isVisible());
        QVERIFY(r.h.text(QStringLiteral("scorerMessage-text-lost")).contains(QStringLiteral("\n\n60\n\n")));
        QVERIFY(screens::tap(r.h, QStringLiteral("scorerMessage-ok-lost")));
        QVERIFY(r.h.gone(QStringLiteral("scorerMessage-text-lost")));
        VERIFY_NO_QML_WARNINGS(r.h);
    }
};

QTEST_MAIN(TestScorerView)
#include "tst_scorer_view.moc"
