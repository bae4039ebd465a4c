// A Kratzer heat in the local scorer, with the tournament board's real calls
// against the fake league server: the visit mirror, a reopened heat, the
// result line, sending the result, and leaving.

#include "screens/local_game/kratzer_sync.h"
#include "screens/local_game/local_scorer_screen.h"
#include "screens/local_game/local_scorer_screen_state.h"
#include "screens/local_game/scorer_script.h"
#include "screens/tournament_board/tournament_board.h"
#include "server/api.h"
#include "session/session.h"
#include "support/await.h"
#include "support/fake_server.h"
#include "support/test_env.h"
#include "support/view_harness.h"
#include "core/clock.h"
#include "core/preferences.h"
#include "core/tasks.h"

#include <QJsonArray>
#include <QScopeGuard>
#include <QTest>

namespace {

// Both paths carry id 17, the same id heatJson() puts into the heat, so the fake server's replies
// and counters only match while the two agree.
const QString kVisits = QStringLiteral("/api/tournament-heats/17/visits");
const QString kFinish = QStringLiteral("/api/tournament-heats/17/finish");

// Ids start at 4, so seats 0, 1 and 2 are players 4, 5 and 6; the expected result bodies further
// down use those ids. At most three players, because the names are taken by index from a list of
// three.
QJsonObject heatJson(int players = 3) {
    QJsonArray list;
    const QStringList names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int i = 0; i < players; ++i) list.append(QJsonObject{{"id", 4 + i}, {"name", names[i]}});
    return {{"id", 17}, {"round", 2}, {"board", 3}, {"startScore", 101}, {"players", list}};
}

// Keeps the order given, which matters because the mirrored lists are compared as arrays, oldest
// visit first. Each pair is score, then darts.
QJsonArray visits(std::initializer_list<QPair<int, int>> scoreDarts) {
    QJsonArray out;
    for (const auto &[score, darts] : scoreDarts) out.append(QJsonObject{{"score", score}, {"darts", darts}});
    return out;
}

} // namespace

class TestLocalKratzer : public QObject {
    Q_OBJECT
    TestEnv env;
    std::unique_ptr<Session> session;
    std::unique_ptr<FakeServer> server;
    std::unique_ptr<Api> api;
    std::unique_ptr<ScorerScript> script;
    // The mirror's retry moves only when a test steps it.
    std::unique_ptr<ManualClock> clock;

    // Goes through resumedKratzerGame(), so visits kept on this device for heat 17 are already in
    // the game that comes back. The state borrows the session and the script's interaction from
    // the fixture, so it has to be gone before the next init() replaces them. begin() is left to
    // the tests that need it.
    std::unique_ptr<LocalScorerScreenState> heat(int players = 3) {
        const KratzerMode mode = kratzerModeFor(api.get(), heatJson(players), {{"tournament", QJsonObject{{"name", "Wintercup"}}}}, "Alt");
        auto s = std::make_unique<LocalScorerScreenState>(LocalScorerScreen::resumedKratzerGame(mode.heat), mode);
        s->setSession(session.get());
        s->setInteraction(&script->ui);
        s->start();
        return s;
    }

    // The visit lists in the order the server received them, so last() is what the server would
    // hold now and size() tells how often the mirror has sent.
    QList<QJsonArray> mirrored() const {
        QList<QJsonArray> out;
        for (const auto &r : server->requestsTo("PUT", kVisits)) out << r.json().toObject().value("visits").toArray();
        return out;
    }

    // The mirror's last send has been answered.
    bool settledMirror(LocalScorerScreenState &s) {
        // No mirror at all counts as settled, since it does not exist before the first visit.
        // kzSync() is asked again on each poll, and a mirror still busy after five seconds yields
        // false, which the callers' QVERIFY reports.
        return QTest::qWaitFor([&s]() { return !s.kzSync() || (!s.kzSync()->inFlight() && !s.kzSync()->pending()); }, 5000);
    }

private slots:
    // Runs before each test on the same fixture object, so what a test could leave behind is made
    // anew. The fresh store matters most: visits kept for heat 17 by one test would otherwise be
    // resumed by the next.
    void init() {
        clock = std::make_unique<ManualClock>();
        env.freshStore();
        session = std::make_unique<Session>();
        QVERIFY(runTask(session->restore()));
        server = std::make_unique<FakeServer>();
        // Both endpoints accept by default. A test that needs a refusal registers its own reply
        // for the same path and later puts an accepting one back.
        server->on("PUT", kVisits, FakeServer::Reply::empty(204));
        server->on("POST", kFinish, FakeServer::Reply::json(QJsonObject{{"ok", true}}));
        api = std::make_unique<Api>(server->baseUrl(), QStringLiteral("t"));
        script = std::make_unique<ScorerScript>();
        script->noDarts = 3;
    }

    // The heat JSON gives only players and start score; one leg, double out, and no bots,
    // handicap, double in or master out come from the conversion to a local game. With a single
    // leg there are no pips to show.
    void heatGameAndTitle() {
        auto s = heat();
        QCOMPARE(s->game().players, (QStringList{"A", "B", "C"}));
        QCOMPARE(s->game().legsToWin, 1);
        QCOMPARE(s->game().startScore, 101);
        QVERIFY(s->game().doubleOut);
        QVERIFY(s->game().botIds.isEmpty() && !s->game().handicap && !s->game().doubleIn && !s->game().masterOut);
        QCOMPARE(s->title(), QStringLiteral("Wintercup · Kratzer · Runde 2 · Board 3"));
        QCOMPARE(s->toolbarTitle(true), s->title());
        QCOMPARE(s->keyboardTitle(), QStringLiteral("Kratzer · Runde 2"));
        QCOMPARE(s->pipCount(), 0);
        QVERIFY(!s->canSwap());
        s->swapStarter(); // nothing, not even a toast
        QVERIFY(script->ui.toasts().isEmpty());
        QVERIFY(!s->callerOn());
    }

    // A reopened heat must not wipe what the server already holds: nothing is
    // sent until a visit is thrown here.
    void mirrorStartsWithTheFirstVisit() {
        auto s = heat();
        s->begin();
        s->tap(QStringLiteral("6"));
        // Gives a wrongly sent request time to arrive; without the wait a count of 0 would hold
        // even if one were on its way.
        QTest::qWait(20);
        QCOMPARE(server->count("PUT", kVisits), 0);
        QVERIFY(!s->kzSync());
        QVERIFY(runTask(s->submit(60)));
        QVERIFY(settledMirror(*s));
        QCOMPARE(mirrored(), (QList<QJsonArray>{visits({{60, 3}})}));
        s->tap(QStringLiteral("1")); // typing alone sends nothing new
        // This is B's visit on 101, so 102 busts and B stays on 101. The list still carries the
        // 102 as thrown, not a 0.
        QVERIFY(runTask(s->submit(102))); // a bust keeps its total and counts 3 darts
        QVERIFY(settledMirror(*s));
        QCOMPARE(mirrored().last(), visits({{60, 3}, {102, 3}}));
        s->undo();
        QVERIFY(settledMirror(*s));
        QCOMPARE(mirrored().last(), visits({{60, 3}}));
        s->undo(); // taking back this scorer's own visits is mirrored too
        QVERIFY(settledMirror(*s));
        // An empty list is sent as such once a visit has been mirrored; otherwise the server would
        // keep the 60 that was taken back.
        QCOMPARE(mirrored().last(), QJsonArray());
        // One request each for the 60, the 102 and the two undos; begin() and the typed digits
        // added none.
        QCOMPARE(server->count("PUT", kVisits), 4);
    }

    // The heat JSON carries no visits: a heat left before its checkout and
    // opened again goes on from the visits this device mirrored, so its next
    // visit extends the server's list instead of replacing it with a shorter one.
    void reopenedHeatGoesOnWhereItStopped() {
        const QByteArray appData = qgetenv("APPDATA");
        // Declared before the harness, so it runs after the harness is destroyed: the variable is
        // put back and the preferences are reset only when no page uses them any more.
        const auto restore = qScopeGuard([&appData]() {
            qputenv("APPDATA", appData); // the harness had its own
            Preferences::resetForTests();
        });
        ViewHarness h(QSize(1280, 720));
        QVERIFY(runTask(h.session()->setShowPad(false))); // typed at the keyboard
        // Opened as the tournament board opens it; yields the page once it is shown.
        const auto open = [&]() -> QQuickItem * {
            const KratzerMode mode = kratzerModeFor(api.get(), heatJson(), {{"tournament", QJsonObject{{"name", "Wintercup"}}}}, "Alt");
            // The page's task runs on by itself while the test works with the page; the wait below
            // finds the page once it exists.
            detach(LocalScorerScreen::playKratzer(h.root(), mode));
            QQuickItem *page = nullptr;
            (void)QTest::qWaitFor([&]() {
                // The page alone is not enough: the test reads the scorer state from its logic
                // property, so both have to be there.
                page = h.waitFor(QStringLiteral("localScorerScreen"));
                return page && !page->property("logic").isNull();
            });
            return page;
        };
        // Reads the rests from the labels on screen, not from the state. A missing panel or label
        // gives an empty string, so a comparison fails with a readable list instead of a null
        // access.
        const auto rests = [&h]() {
            QStringList out;
            for (int seat = 0; seat < 3; ++seat) {
                QQuickItem *panel = h.find(QStringLiteral("scorer-panel-") + QString::number(seat));
                QQuickItem *rest = panel ? panel->findChild<QQuickItem *>(QStringLiteral("scorePanel-rest")) : nullptr;
                out << (rest ? rest->property("text").toString() : QString());
            }
            return out;
        };

        // A QPointer turns null when the page is deleted, which is how the test later sees that
        // leaving has really closed it.
        QPointer<QQuickItem> first = open();
        QVERIFY(first);
        // One visit per seat from 101: A 101 - 60 = 41, B 101 - 41 = 60, C 101 - 99 = 2.
        for (const char *typed : {"60", "41", "99"}) {
            h.type(QString::fromLatin1(typed));
            h.key(Keys::enter);
        }
        QTRY_COMPARE(rests(), (QStringList{"41", "60", "2"}));
        auto *firstState = first->property("logic").value<LocalScorerScreenState *>();
        QVERIFY(settledMirror(*firstState));
        QCOMPARE(mirrored().last(), visits({{60, 3}, {41, 3}, {99, 3}}));
        // Left before the checkout: "Spiel beenden?" answered "Beenden".
        QVERIFY(h.tap(QStringLiteral("scorer-back")));
        QVERIFY(h.tap(QStringLiteral("confirm-ok")));
        QTRY_VERIFY(!first);
        // The lists sent while the first page grew from one visit to three are rightly short, so
        // the length check at the end starts after them.
        const qsizetype before = mirrored().size();

        QPointer<QQuickItem> again = open();
        QVERIFY(again);
        // The rests are right as soon as the page is open, so they come from the kept visits.
        // Three visits for three seats put A at the oche again, and the 20 takes A from 41 to 21.
        QCOMPARE(rests(), (QStringList{"41", "60", "2"}));
        QCOMPARE(h.text(QStringLiteral("kb-input-caption")), QStringLiteral("A wirft"));
        h.type(QStringLiteral("20"));
        h.key(Keys::enter);
        QTRY_COMPARE(rests(), (QStringList{"21", "60", "2"}));
        QVERIFY(settledMirror(*again->property("logic").value<LocalScorerScreenState *>()));
        const QList<QJsonArray> lists = mirrored();
        QCOMPARE(lists.last(), visits({{60, 3}, {41, 3}, {99, 3}, {20, 3}}));
        for (qsizetype i = before; i < lists.size(); ++i) QVERIFY(lists[i].size() >= 3); // never shorter
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The copy goes once the result is accepted; a damaged copy is ignored.
    void keptHeatEndsWithItsResult() {
        {
            // The inner block destroys this scorer, so the next heat(2) can know the 41 only from
            // the kept copy.
            auto s = heat(2);
            QVERIFY(runTask(s->submit(41)));
            QVERIFY(settledMirror(*s));
        }
        QCOMPARE(heat(2)->game().remaining(), (QList<int>{60, 101}));
        {
            auto s = heat(2);
            // B goes to 80, then A checks out the 60 left by the resumed 41. The darts are passed
            // with the score, so no question has to be answered here.
            QVERIFY(runTask(s->submit(21)));
            QVERIFY(runTask(s->submit(60, 2)));
            QVERIFY(runTask(s->sendKratzer()));
            QCOMPARE(script->closed(), QStringList{"true"});
        }
        QVERIFY(heat(2)->game().visits.isEmpty());
        // The first entry is valid and the second has text for a score. The whole list is dropped,
        // because resuming only the readable part would give a wrong rest and a wrong turn.
        Preferences::instance()->writeText(QStringLiteral("kratzerVisits_17"), QStringLiteral(R"([{"score":60,"darts":3},{"score":"x"}])"));
        QVERIFY(heat(2)->game().visits.isEmpty());
    }

    void failedMirrorIsRetriedWithTheNewestList() {
        server->on("PUT", kVisits, FakeServer::Reply::error(503, "Später"));
        auto s = heat();
        QVERIFY(runTask(s->submit(20)));
        // Armed means the failure has been answered and the pause is running on the manual clock,
        // so no further request can go out until the test advances it.
        QTRY_VERIFY(s->kzSync()->retryArmed()); // failed, nothing in flight
        QCOMPARE(server->count("PUT", kVisits), 1);
        // Retried after its pause, not before.
        clock->advance(KratzerSync::defaultRetryMs - 1);
        // One millisecond short of the pause nothing is sent; the next one starts the retry.
        QVERIFY(!s->kzSync()->inFlight());
        clock->advance(1);
        QVERIFY(s->kzSync()->inFlight());
        QTRY_COMPARE(server->count("PUT", kVisits), 2);
        QTRY_VERIFY(s->kzSync()->retryArmed());
        server->on("PUT", kVisits, FakeServer::Reply::empty(204));
        // The new visit makes the waiting list outdated, so what finally arrives has to hold both
        // visits and not the 20 alone.
        QVERIFY(runTask(s->submit(40)));
        // kratzerVisitsBody() takes each visit as darts, then score, the reverse of the visits()
        // helper above: {3, 20} is a 20 with three darts.
        QTRY_COMPARE(s->kzSync()->lastSent(), std::optional<QByteArray>(kratzerVisitsBody({{3, 20}, {3, 40}}).toJson()));
        QVERIFY(script->ui.toasts().isEmpty()); // the scorer shows nothing
    }

    void closingStopsTheMirror() {
        server->on("PUT", kVisits, FakeServer::Reply::error(503, "Später"));
        auto s = heat();
        QVERIFY(runTask(s->submit(20)));
        QTRY_VERIFY(s->kzSync()->retryArmed()); // failed, nothing in flight
        // Works whether the mirror is deleted together with the state or a little later: in the
        // second case it must at least have no retry armed.
        const QPointer<KratzerSync> sync(s->kzSync());
        s.reset();
        // Nothing is in flight, so only an armed retry could still send.
        QVERIFY(!sync || !sync->retryArmed());
        const int sent = server->count("PUT", kVisits);
        // No timer is left on the clock. Advancing it by a whole retry pause and running the event
        // loop then shows the same from the server's side.
        QCOMPARE(clock->pending(), 0);
        clock->advance(KratzerSync::defaultRetryMs);
        QCoreApplication::processEvents();
        QCOMPARE(server->count("PUT", kVisits), sent);
    }

    void resultLineAndBody_data() {
        QTest::addColumn<QList<int>>("scores"); // A, B, C in turn; A checks out last
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("losers");
        QTest::addColumn<QJsonObject>("body");
        // A has 101 - 41 = 60 left to check out, B and C each 101 - 61 = 40. Equal highest rests
        // make both of them losers; the losers are seats 1 and 2, while the body names ids 5 and
        // 6.
        QTest::newRow("two with the same rest")
            << QList<int>{41, 61, 61} << "A checkt · Kratzer für B, C (Rest 40)" << QList<int>{1, 2}
            << QJsonObject{{"winner", 4}, {"rests", QJsonObject{{"5", 40}, {"6", 40}}}};
        // C is on 101 - 69 = 32, so only B with 40 loses. The body still carries both rests; only
        // the winner is left out of them.
        QTest::newRow("only the highest rest")
            << QList<int>{41, 61, 69} << "A checkt · Kratzer für B (Rest 40)" << QList<int>{1}
            << QJsonObject{{"winner", 4}, {"rests", QJsonObject{{"5", 40}, {"6", 32}}}};
    }
    void resultLineAndBody() {
        QFETCH(QList<int>, scores);
        QFETCH(QString, line);
        QFETCH(QList<int>, losers);
        QFETCH(QJsonObject, body);
        auto s = heat();
        for (int score : scores) QVERIFY(runTask(s->submit(score)));
        // Answers the darts question for the checkout. 60 cannot be finished with one dart under
        // double out, so the question offers two and up.
        script->answers = {2};
        QVERIFY(runTask(s->submit(60))); // A: 101 - 41 = 60
        QVERIFY(s->kratzerFinished());
        QVERIFY(!s->countdownRunning()); // no countdown, no summary
        QCOMPARE(s->kratzerResult(), line);
        QCOMPARE(s->suggestionLine(), line);
        QCOMPARE(s->footer(), std::optional<QString>(line));
        QCOMPARE(s->losers(), losers);
        QVERIFY(runTask(s->sendKratzer()));
        QCOMPARE(server->requestsTo("POST", kFinish).size(), 1);
        QCOMPARE(server->requestsTo("POST", kFinish).last().json().toObject(), body);
        QCOMPARE(script->closed(), QStringList{"true"});
        QCOMPARE(script->asked(), QStringList{"darts ab 2"}); // the checkout, no summary, no question
    }

    void refusedResultKeepsTheBannerAndIsSentAgain() {
        server->on("POST", kFinish, FakeServer::Reply::error(422, "Heat schon gewertet"));
        auto s = heat(2);
        QVERIFY(runTask(s->submit(41)));
        QVERIFY(runTask(s->submit(21)));
        // Passing the two darts skips the darts question, so the list of questions below holds
        // nothing but the one about leaving.
        QVERIFY(runTask(s->submit(60, 2)));
        QVERIFY(runTask(s->sendKratzer()));
        QVERIFY(!s->sending());
        QVERIFY(s->kratzerFinished());
        QVERIFY(script->closed().isEmpty());
        // The server's own message reaches the user, while the result stays on screen unsent and
        // the scorer stays open.
        QCOMPARE(script->ui.toasts(), QStringList{"error Heat schon gewertet"});

        // Leaving now would lose the result: the user is script->asked() first.
        script->answers = {0};
        // Returns before the question has been answered, so the result is awaited with
        // QTRY_COMPARE. Answer 0 declines, and the scorer must still be there to send again.
        s->requestLeave();
        QTRY_COMPARE(script->asked(), QStringList{"Ergebnis nicht gesendet"});
        QVERIFY(script->closed().isEmpty());

        // A reply without a body counts as accepted too.
        server->on("POST", kFinish, FakeServer::Reply::empty(204));
        QVERIFY(runTask(s->sendKratzer()));
        const auto posts = server->requestsTo("POST", kFinish);
        QCOMPARE(posts.size(), 2);
        // The refused attempt must not change the result: the second body equals the first.
        QCOMPARE(posts[1].json(), posts[0].json());
        QCOMPARE(script->closed(), QStringList{"true"});
    }

    void givingUpAnUnsentResultIsConfirmed() {
        auto s = heat(2);
        QVERIFY(runTask(s->submit(41)));
        QVERIFY(runTask(s->submit(21)));
        // Used up in order: 2 for the darts of the checkout, then 1 to confirm that the result is
        // given up.
        script->answers = {2, 1};
        QVERIFY(runTask(s->submit(60)));
        s->requestLeave();
        // Closing without a result passes an empty string, where an accepted result closes with
        // "true". The board can tell the two apart, and nothing was posted.
        QTRY_COMPARE(script->closed(), QStringList{QString()});
        QCOMPARE(script->asked(), (QStringList{"darts ab 2", "Ergebnis nicht gesendet"}));
        QCOMPARE(server->count("POST", kFinish), 0);
    }

    void leavingBeforeTheCheckoutAsks() {
        auto s = heat();
        script->answers = {1};
        s->requestLeave();
        QTRY_COMPARE(script->closed(), QStringList{QString()});
        QCOMPARE(script->asked(), QStringList{"Spiel beenden?"});
    }

    void undoOnTheBannerResumesTheHeat() {
        auto s = heat(2);
        QVERIFY(runTask(s->submit(41)));
        QVERIFY(runTask(s->submit(21)));
        QVERIFY(runTask(s->submit(60)));
        QVERIFY(settledMirror(*s));
        // The checkout itself is mirrored as the third visit, before any result is sent, so
        // undoing it has to send the list of two again.
        QCOMPARE(mirrored().last().size(), 3);
        s->undo();
        QVERIFY(!s->kratzerFinished());
        QVERIFY(settledMirror(*s));
        QCOMPARE(mirrored().last().size(), 2);
        QCOMPARE(s->game().turn(), 0);
    }

    void singlePlayerHeatHasNoLosers() {
        auto s = heat(1);
        script->answers = {3};
        QVERIFY(runTask(s->submit(101)));
        QVERIFY(s->kratzerFinished());
        QVERIFY(s->losers().isEmpty());
        QCOMPARE(s->kratzerResult(), QStringLiteral("A checkt"));
        QVERIFY(runTask(s->sendKratzer()));
        // With nobody else in the heat the rests are sent as an empty object and not left out.
        QCOMPARE(server->requestsTo("POST", kFinish).last().json().toObject(),
                 (QJsonObject{{"winner", 4}, {"rests", QJsonObject{}}}));
    }
};

// The class with Q_OBJECT lives in this source file, so its generated moc code has to be included
// after it.
QTEST_MAIN(TestLocalKratzer)
#include "tst_local_kratzer.moc"
