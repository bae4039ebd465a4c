// The fake league itself: its X01 rules against the app's, whole games
// played over HTTP with the server's payload checked against the app's
// replay after every visit, the sequence check, logins and roles, the board
// area's reads, live pushes, and the fault switches.

#include "core/clock.h"
#include "rules/x01.h"
#include "rules/x01_replay.h"
#include "server/api.h"
#include "server/live_channel.h"
#include "support/await.h"
#include "support/league/fake_league.h"
#include "support/league/league_seed.h"
#include "support/league/league_x01.h"
#include "support/league/settle_fast.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Tests a fake league server by running it in the test process and talking to it through the app's
// own API client. Each test gets a newly seeded league and a client logged in as the home captain;
// it prepares games directly in the league's data, sends requests, and then checks both the reply
// and the stored records. Two rule sets meet here: verdicts and finishing paths are compared by
// direct calls, whole games by replaying the server's payload. JSON is compared as compact text,
// which makes a mismatch readable; scalars are wrapped in an array because a JSON document needs
// an object or array at its top.
QString compact(const QJsonValue &v) {
    if (v.isObject()) return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray()) return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
}

// A name given twice keeps its last value, since insert replaces an existing member.
QJsonObject body(std::initializer_list<QPair<QString, QJsonValue>> members) {
    QJsonObject o;
    for (const auto &m : members) o.insert(m.first, m.second);
    return o;
}

// Fails the test unless the call was refused with this status (and message, when given).
#define QVERIFY_REFUSED(settled, wantStatus, wantMessage)                                                              \
    do {                                                                                                              \
        const auto e_ = (settled).template errorAs<ApiException>();                                                    \
        QVERIFY2(e_, "the call was not refused");                                                                       \
        QCOMPARE(e_->status(), wantStatus);                                                                           \
        if (!QString(wantMessage).isEmpty()) QCOMPARE(e_->message(), QString(wantMessage));                           \
    } while (false)

} // namespace

// The league is declared before the client that talks to it, so even without `cleanup` the members
// would be destroyed in the right order, client first. Tests share these members but no state, as
// `init` replaces them before each test function and each data row.
class TestFakeLeague : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeLeague> league;
    DemoLeague ids;
    std::unique_ptr<Api> api; // logged in as the home team

    // Positions count from 1, so game(1) is todayGames[0]. The reference leads into the league's
    // own data: setting startScore or legsToWin through it changes the game the server judges,
    // without a request.
    league::Game &game(int position) { return league->data().games[ids.todayGames[position - 1]]; }
    int gameId(int position) const { return ids.todayGames[position - 1]; }

    // A refusal comes back inside the Settled value, so callers ask for ok() or errorAs. Client
    // and server share this thread, and the event loop that waits for the reply is also the one
    // that lets the league answer. `as` sends the request under another login.
    Settled<QJsonValue> post(const QString &path, const QJsonObject &b, Api *as = nullptr) {
        return settleFast((as ? as : api.get())->post(path, QJsonValue(b)));
    }
    // Takes the expected seq from the stored game just before sending, so the sequence check
    // passes: with two visits stored it sends 2. Tests of stale or missing numbers must build
    // their own body. Without `darts` the member is left out altogether.
    Settled<QJsonValue> visit(int id, int score, std::optional<int> darts = std::nullopt) {
        QJsonObject b{{"score", score}, {"expectedSeq", league->data().games[id].lastSeq()}};
        if (darts) b.insert("darts", *darts);
        return post(QStringLiteral("/games/%1/visits").arg(id), b);
    }

    // The server's payload and the app's replay of its visits agree on
    // everything the replay computes; the suggestion only has to be a valid
    // path of the fewest darts (the app may prefer a longer one).
    void compareWithReplay(const QJsonObject &payload) {
        // The replay gets just the game record and the full visit list, none of the server's
        // computed state. The payload must therefore carry "allVisits"; a missing list would reach
        // the replay as an empty array.
        const QJsonObject replayed = localGamePayload(payload["game"].toObject(), payload["allVisits"].toArray());
        QJsonObject server = payload["state"].toObject();
        QJsonObject local = replayed["state"].toObject();
        const QJsonValue serverCurrent = server["current"], localCurrent = local["current"];
        QCOMPARE(serverCurrent.isObject(), localCurrent.isObject());
        if (serverCurrent.isObject()) {
            // These are copies, so taking the suggestion out leaves the payload untouched while
            // the remaining members can be compared exactly. Both sides must still agree on
            // whether there is a suggestion at all.
            QJsonObject s = serverCurrent.toObject(), l = localCurrent.toObject();
            const QJsonValue path = s.take("suggestion");
            const QJsonValue appPath = l.take("suggestion");
            QCOMPARE(compact(s), compact(l));
            QCOMPARE(path.isArray(), appPath.isArray());
            if (path.isArray()) {
                // "remaining" is keyed by side and "turn" holds the key: with turn "away" and
                // remaining {home: 101, away: 40} the path has to add up to 40.
                const int rest = s["remaining"].toObject()[s["turn"].toString()].toInt();
                checkPath(path.toArray(), rest, payload["game"].toObject()["doubleOut"].toBool());
            }
        }
        // The current turn has been compared above with its suggestion set apart; left in, two
        // different but valid paths would fail the comparison of the whole state.
        server.remove("current");
        local.remove("current");
        QCOMPARE(compact(server), compact(local));
        QCOMPARE(compact(payload["legVisits"]), compact(replayed["legVisits"]));
        QCOMPARE(payload["lastSeq"].toInt(), replayed["lastSeq"].toInt());
    }

    // A path is valid when its darts add up to the rest, the last one obeys the out rule and their
    // number is the app's minimum. For 37 with double out, S5 D16 passes: 5 + 32 = 37, a double at
    // the end, two darts. A failed check returns from this helper and not from its caller, so a
    // caller that wants to react has to ask currentTestFailed().
    static void checkPath(const QJsonArray &path, int rest, bool doubleOut) {
        int sum = 0;
        for (const QJsonValue &dart : path) {
            const std::optional<int> v = segmentValue(dart.toString());
            QVERIFY2(v, qPrintable(dart.toString()));
            sum += *v;
        }
        QCOMPARE(sum, rest);
        // An empty path does not get this far for a positive rest: its sum of 0 already fails the
        // comparison above, so last() has an element to return.
        const QString last = path.last().toString();
        if (doubleOut) QVERIFY2(last.startsWith('D') || last == "Bull", qPrintable(last));
        QCOMPARE(std::optional<int>(int(path.size())), minCheckoutDarts(rest, doubleOut));
    }

private slots:
    // Qt Test calls this before each test function and each data row, so changed games, faults and
    // tokens do not leak into the next one. The fixed evening keeps the seeded fixtures
    // independent of the day the test runs. The token is taken straight from the league, without a
    // login request.
    void init() {
        league = std::make_unique<FakeLeague>();
        ids = seedDemoLeague(league->data(), QDateTime(QDate(2025, 3, 4), QTime(18, 0)));
        api = std::make_unique<Api>(league->baseUrl(), league->tokenFor(ids.homeCaptain));
    }
    void cleanup() {
        // The client goes first, while the server it is connected to still exists.
        api.reset();
        league.reset();
    }

    // Every verdict on every rest and score, under both out rules, matches the
    // app's check of a visit before it is queued.
    void verdictsMatchTheAppsRules() {
        league::Game g;
        // With a starter but no visits, the home side is to throw in the first leg and its rest is
        // the start score. Setting startScore in the loop therefore puts it on any rest directly,
        // without playing down to it.
        g.firstStarter = QStringLiteral("home");
        for (bool doubleOut : {true, false}) {
            g.doubleOut = doubleOut;
            for (int rest = 2; rest <= 501; ++rest) {
                g.startScore = rest;
                for (int score = 0; score <= 180; ++score) {
                    // The three cases are no count, one dart and three darts. One is too few for a
                    // finish such as 100 (T20 D20) and so reaches the refusal for an impossible
                    // count. In all, 2 × 500 × 181 × 3 = 543,000 verdicts are compared, which is
                    // why the judge is called directly and not over HTTP.
                    for (std::optional<int> darts : {std::optional<int>(), std::optional<int>(1), std::optional<int>(3)}) {
                        const league::Judgement j = league::judgeVisit(g, score, darts, std::nullopt);
                        const VisitEvaluation e = evaluateVisit(rest, score, darts, doubleOut);
                        // A missing dart count is printed as 0, which cannot be confused with a
                        // tested count, as those are 1 and 3.
                        const QString where = QStringLiteral("rest %1 score %2 darts %3 out %4")
                                                  .arg(rest).arg(score).arg(darts.value_or(0)).arg(doubleOut);
                        // The refusals have to agree before anything else is read: behind a
                        // refusal there is no visit to look at, and the loop moves on after
                        // comparing the messages.
                        QVERIFY2(bool(j.refusal) == bool(e.rejection), qPrintable(where));
                        if (j.refusal) {
                            QCOMPARE(j.refusal->message, *e.rejection);
                            continue;
                        }
                        QVERIFY2(j.visit->bust == e.bust && j.visit->checkout == e.checkout && j.visit->darts == e.darts,
                                 qPrintable(where));
                    }
                }
            }
        }
    }

    void finishPathsAreValidAndShortest() {
        for (bool doubleOut : {true, false})
            for (int rest = 1; rest <= 180; ++rest) {
                const QStringList path = league::finishPath(rest, doubleOut);
                QCOMPARE(league::fewestFinishDarts(rest, doubleOut), minCheckoutDarts(rest, doubleOut));
                // An empty path is right just where the app knows no finish either. With double
                // out that holds for 1, which no double can make, and for 171 to 180, since 170
                // (T20 T20 Bull) is the highest finish.
                if (path.isEmpty()) {
                    QVERIFY(!minCheckoutDarts(rest, doubleOut));
                    continue;
                }
                checkPath(QJsonArray::fromStringList(path), rest, doubleOut);
                // A failure in checkPath names the dart or the numbers but not the rest it was
                // asked about, so the rest is printed here. The loop goes on and shows further
                // failing rests as well.
                if (QTest::currentTestFailed()) qWarning("rest %d", rest);
            }
    }

    // Whole games over HTTP, a single and a double, with busts, checkouts
    // with their darts and random scores: after every visit the server's
    // payload agrees with the app's replay, and the game ends where a side
    // has its legs.
    void wholeGamesAgreeWithTheReplay_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("startScore");
        QTest::addColumn<bool>("doubleOut");
        QTest::addColumn<quint32>("seed");
        // The columns are position, start score, out rule and seed. Positions 1 and 2 are singles
        // and 5 is a double, so the third row also checks the change of partners against the
        // replay.
        QTest::newRow("single 501") << 1 << 501 << true << 7u;
        QTest::newRow("single 301 straight out") << 2 << 301 << false << 11u;
        QTest::newRow("double 301") << 5 << 301 << true << 23u;
    }
    void wholeGamesAgreeWithTheReplay() {
        QFETCH(int, position);
        QFETCH(int, startScore);
        QFETCH(bool, doubleOut);
        QFETCH(quint32, seed);
        league::Game &g = game(position);
        // The format is changed in the stored game before the start request, so the first payload
        // already carries it.
        g.startScore = startScore;
        g.doubleOut = doubleOut;
        const int id = g.id;
        QVERIFY(post(QStringLiteral("/games/%1/start").arg(id), {{"starter", "away"}}).ok());

        // A fixed seed yields the same draws on each run, so a failing row can be repeated as it
        // was.
        QRandomGenerator random(seed);
        int visits = 0;
        QJsonObject payload = league->payload(id);
        while (!payload["state"].toObject()["finished"].toBool()) {
            // Stops a game that would not end. The counter also serves as the expected seq further
            // down, because each accepted visit must raise lastSeq by exactly one.
            QVERIFY(++visits < 400);
            const QJsonObject current = payload["state"].toObject()["current"].toObject();
            const int rest = current["remaining"].toObject()[current["turn"].toString()].toInt();
            int score;
            std::optional<int> darts;
            const int roll = random.bounded(10);
            // Rolls 0 to 2 finish the leg where the rest allows it; without a finish they fall
            // through to the random score, like rolls 4 to 9. Roll 3 has a branch of its own.
            if (roll < 3 && minCheckoutDarts(rest, doubleOut)) {
                score = rest;
                // Draws a count from the fewest possible darts up to three. With a minimum of 2,
                // bounded(2) adds 0 or 1 and gives 2 or 3; with a minimum of 3, bounded(1) is 0
                // and the count stays 3.
                darts = *minCheckoutDarts(rest, doubleOut) + random.bounded(4 - *minCheckoutDarts(rest, doubleOut));
            } else if (roll == 3) {
                score = std::min(180, rest + 1 + random.bounded(20)); // over the rest
            } else {
                // Draws again until three darts can make the total, because the server refuses the
                // others and the test expects each visit to be taken. The score may still bust or
                // happen to equal the rest; no dart count is sent then.
                do score = random.bounded(181);
                while (!isPossibleScore(score));
            }
            const auto reply = visit(id, score, darts);
            QVERIFY2(reply.ok(), qPrintable(reply.errorAs<ApiException>() ? reply.errorAs<ApiException>()->message() : "?"));
            payload = reply.value->toObject();
            QCOMPARE(payload["lastSeq"].toInt(), visits);
            compareWithReplay(payload);
            // The reply's text, put together from the records' texts, is the payload's JSON.
            QCOMPARE(league->payloadText(id), QJsonDocument(league->payload(id)).toJson(QJsonDocument::Compact));
            // The comparisons in compareWithReplay return only from that helper, so the game has
            // to be left here; otherwise one mismatch would be followed by more from each later
            // visit.
            if (QTest::currentTestFailed()) return;
        }
        // The text and the JSON must also agree for a league that leaves the full visit list out
        // of its payload.
        g.listsAllVisits = false;
        QCOMPARE(league->payloadText(id), QJsonDocument(league->payload(id)).toJson(QJsonDocument::Compact));
        const QJsonObject state = payload["state"].toObject();
        QCOMPARE(std::max(state["homeLegs"].toInt(), state["awayLegs"].toInt()), 2);
        QCOMPARE(league->data().games[id].status, QStringLiteral("finished"));
        QCOMPARE(payload["game"].toObject()["status"].toString(), QStringLiteral("finished"));
        // The helper sends the current seq, so the refusal comes from the finished game and not
        // from a stale number. The count below confirms that nothing was stored.
        QVERIFY_REFUSED(visit(id, 20), 409, "Das Spiel ist bereits beendet.");
        QCOMPARE(league->data().games[id].visits.size(), visits);
    }

    // Partners alternate within a leg, and the first thrower of a side moves on each leg.
    void doublesRotateTheirPlayers() {
        league::Game &g = game(5);
        // From 40 a single visit can win a leg, and with three legs to win the game is still open
        // after the first.
        g.startScore = 40;
        g.legsToWin = 3;
        const int id = g.id;
        QVERIFY(post(QStringLiteral("/games/%1/start").arg(id), {{"starter", "home"}}).ok());
        QList<int> throwers;
        for (int score : {0, 0, 0, 40, 0, 0}) { // leg 1: h a h a(check); leg 2 starts away
            // Read before the visit is sent, since the visit passes the turn on to the next
            // player.
            throwers.append(league->payload(id)["state"].toObject()["current"].toObject()["playerId"].toInt());
            QVERIFY(visit(id, score).ok());
        }
        const QList<int> &h = ids.homePlayers;
        const QList<int> &a = ids.awayPlayers;
        // In leg 1 the order is h0, a0, h1, a1, and a1 checks out. Leg 2 is opened by the away
        // side, whose first thrower has moved on from a0 to a1; the home side answers with h1
        // instead of h0.
        QCOMPARE(throwers, (QList<int>{h[0], a[0], h[1], a[1], a[1], h[1]}));
        // A named thrower of the side is taken; one of the other side is refused.
        const int seq = league->data().games[id].lastSeq();
        // Two visits into leg 2 it is the away side's turn again, so a0 may be named. Once that
        // visit is stored the home side is to throw, and the same player is refused; seq + 1 keeps
        // that request from failing as stale.
        QVERIFY(post(QStringLiteral("/games/%1/visits").arg(id), {{"score", 26}, {"playerId", a[0]}, {"expectedSeq", seq}}).ok());
        QCOMPARE(league->data().games[id].visits.last().playerId, std::optional<int>(a[0]));
        QVERIFY_REFUSED(post(QStringLiteral("/games/%1/visits").arg(id), {{"score", 26}, {"playerId", a[0]}, {"expectedSeq", seq + 1}}),
                        422, "Der Spieler gehört nicht zur werfenden Seite.");
    }

    // Visits, undo and correction carry the seq they expect; the starter swap does not.
    void sequenceCheck() {
        const int id = gameId(1);
        // The expected seq of 0 is right for a game without visits, so it is the missing start
        // that causes this refusal.
        QVERIFY_REFUSED(visit(id, 60), 409, "Das Spiel wurde noch nicht gestartet.");
        QVERIFY(post(QStringLiteral("/games/%1/start").arg(id), {{"starter", "home"}}).ok());
        QVERIFY(post(QStringLiteral("/games/%1/starter").arg(id), {{"starter", "away"}}).ok());
        QCOMPARE(league->data().games[id].firstStarter, std::optional<QString>("away"));
        QVERIFY(visit(id, 60).ok());
        QVERIFY(visit(id, 100).ok());

        const QString visits = QStringLiteral("/games/%1/visits").arg(id);
        const QString stale = QStringLiteral("Der Spielstand wurde inzwischen geändert. Bitte neu laden.");
        // Two visits are stored, so the current seq is 2: 1 is behind it, and the 3 sent with the
        // undo below is ahead of it. Both count as stale, because the number has to match exactly.
        QVERIFY_REFUSED(post(visits, {{"score", 45}, {"expectedSeq", 1}}), 409, stale);
        // A missing seq is a malformed request (400), while a bad score or dart count is refused
        // as content (422). A score sent as text counts as missing and is not converted.
        QVERIFY_REFUSED(post(visits, {{"score", 45}}), 400, "expectedSeq fehlt");
        QVERIFY_REFUSED(post(visits, {{"score", "45"}, {"expectedSeq", 2}}), 422, "Punktzahl fehlt");
        QVERIFY_REFUSED(post(visits, {{"score", 45}, {"darts", 4}, {"expectedSeq", 2}}), 422, "Ungültige Anzahl Darts");
        QVERIFY_REFUSED(post(QStringLiteral("/games/%1/undo").arg(id), {{"expectedSeq", 3}}), 409, stale);
        QVERIFY_REFUSED(post(QStringLiteral("/games/%1/visits/1/correct").arg(id), {{"score", 20}, {"expectedSeq", 1}}), 409, stale);
        QVERIFY_REFUSED(post(QStringLiteral("/games/%1/starter").arg(id), {{"starter", "home"}}), 409,
                        "Spielerwechsel nur vor dem ersten Wurf");
        // None of the refused requests may have left a trace, so the two visits from before are
        // still the only ones.
        QCOMPARE(league->data().games[id].visits.size(), 2);

        const auto undone = post(QStringLiteral("/games/%1/undo").arg(id), {{"expectedSeq", 2}});
        QVERIFY(undone.ok());
        QCOMPARE(undone.value->toObject()["lastSeq"].toInt(), 1);
        QCOMPARE(league->data().games[id].visits.size(), 1);

        // A server without the queue sends no "allVisits".
        QVERIFY(league->payload(id).contains("allVisits"));
        league->data().games[id].listsAllVisits = false;
        const QJsonObject plain = visit(id, 60).value->toObject();
        QVERIFY(!plain.contains("allVisits"));
        // One visit was left after the undo and one has been added, and the running leg's list is
        // sent even though the full list is not.
        QCOMPARE(plain["legVisits"].toArray().size(), 2);
    }

    // A correction re-judges the later visits of the leg; one that would end
    // the leg, or touches an earlier leg, is refused.
    void correctionRejudgesTheLeg() {
        league::Game &g = game(1);
        g.startScore = 101;
        // Setting the starter in the data begins the game without a start request. The home side
        // then throws visits 1 and 3, the away side 2 and 4.
        g.firstStarter = QStringLiteral("home");
        const int id = g.id;
        for (int score : {60, 0, 40, 0}) QVERIFY(visit(id, score).ok());
        QVERIFY(league->data().games[id].visits[2].bust); // 41 − 40 would leave 1
        const QString correct = QStringLiteral("/games/%1/visits/1/correct").arg(id);
        // A correction replaces the score in place and adds no visit, so the seq stays at 4 and
        // the requests below send 4 again.
        const auto reply = post(correct, {{"score", 50}, {"expectedSeq", 4}});
        QVERIFY(reply.ok());
        // 101 − 50 = 51, then 40 leaves 11: no longer a bust.
        QVERIFY(!league->data().games[id].visits[2].bust);
        QCOMPARE(reply.value->toObject()["state"].toObject()["current"].toObject()["remaining"].toObject()["home"].toInt(), 11);
        compareWithReplay(reply.value->toObject());

        // With 61 the home side would have 101 − 61 = 40 left, and its stored 40 in visit 3 would
        // become a checkout with visit 4 still behind it.
        QVERIFY_REFUSED(post(correct, {{"score", 61}, {"expectedSeq", 4}}), 422,
                        "Die Korrektur würde das Leg beenden. Bitte rückgängig machen und neu eintragen.");
        QVERIFY_REFUSED(post(correct, {{"score", 179}, {"expectedSeq", 4}}), 422, "179 ist mit drei Darts nicht möglich.");
        QVERIFY_REFUSED(post(QStringLiteral("/games/%1/visits/9/correct").arg(id), {{"score", 1}, {"expectedSeq", 4}}), 404,
                        "Aufnahme nicht gefunden");
        // It is the home side's turn on 11. An odd rest cannot be finished with one double, so one
        // dart is refused and two are taken, for example S3 D4.
        QVERIFY_REFUSED(visit(id, 11, 1), 422, "Für 11 Rest braucht es mindestens 2 Dart(s).");
        QVERIFY(visit(id, 11, 2).ok()); // leg 1 won; its visits are closed now
        // The seq of 5 is current after the winning visit, so the refusal is about the closed leg.
        QVERIFY_REFUSED(post(correct, {{"score", 40}, {"expectedSeq", 5}}), 422,
                        "Nur Aufnahmen des laufenden Legs können korrigiert werden.");
    }

    // Undoing the winning visit opens the game (and its fixture) again.
    void undoReopensAFinishedGame() {
        league::Game &g = game(1);
        g.startScore = 40;
        // One leg from 40 lets a single visit win the whole game.
        g.legsToWin = 1;
        g.firstStarter = QStringLiteral("home");
        const int id = g.id;
        QVERIFY(visit(id, 40).ok());
        QCOMPARE(league->data().games[id].status, QStringLiteral("finished"));
        // The fixture stays live although this game is finished, as its other games have not been
        // played.
        QCOMPARE(league->data().fixtures[ids.today].status, QStringLiteral("live"));
        const auto undone = post(QStringLiteral("/games/%1/undo").arg(id), {{"expectedSeq", 1}});
        QVERIFY(undone.ok());
        QVERIFY(!undone.value->toObject()["state"].toObject()["finished"].toBool());
        QCOMPARE(league->data().games[id].status, QStringLiteral("live"));
        // After the undo the current seq is 0 again, so the number matches and the refusal is
        // about the empty visit list.
        QVERIFY_REFUSED(post(QStringLiteral("/games/%1/undo").arg(id), {{"expectedSeq", 0}}), 422,
                        "Keine Aufnahme zum Zurücknehmen");
    }

    void startNeedsACompleteLineupOnce() {
        // Game 4 is seeded without away players, so its line-up is incomplete. The requests after
        // it use game 1, whose line-up is complete, to reach the checks of the starter and of a
        // second start.
        QVERIFY_REFUSED(post(QStringLiteral("/games/%1/start").arg(gameId(4)), {{"starter", "home"}}), 422,
                        "Die Aufstellung für dieses Spiel fehlt noch.");
        QVERIFY_REFUSED(post(QStringLiteral("/games/%1/start").arg(gameId(1)), {{"starter", "left"}}), 422,
                        "Anwurf muss „home“ oder „away“ sein.");
        const auto started = post(QStringLiteral("/games/%1/start").arg(gameId(1)), {{"starter", "away"}});
        QVERIFY(started.ok());
        const QJsonObject current = started.value->toObject()["state"].toObject()["current"].toObject();
        QCOMPARE(current["turn"].toString(), QStringLiteral("away"));
        QCOMPARE(current["playerId"].toInt(), ids.awayPlayers[0]);
        // Starting the first game also sets its fixture to live.
        QCOMPARE(league->data().fixtures[ids.today].status, QStringLiteral("live"));
        QVERIFY_REFUSED(post(QStringLiteral("/games/%1/start").arg(gameId(1)), {{"starter", "home"}}), 409,
                        "Das Spiel läuft bereits.");
    }

    // Every route but health and login needs a token; roles decide on changes.
    void loginsAndRoles() {
        Api anonymous(league->baseUrl());
        // The health route answers without a token, which lets a client check an address before
        // anyone has logged in.
        QCOMPARE(*runTask(anonymous.health()), QStringLiteral("0.9-testliga"));
        // The address as typed on the login screen reaches it too.
        Api typed(Api::normalize(QStringLiteral("localhost:%1").arg(league->port())));
        QVERIFY(settleFast(typed.health()).ok());
        QVERIFY_REFUSED(settle(anonymous.obj(QStringLiteral("/games/%1").arg(gameId(1)))), 401, "Nicht angemeldet");
        Api stranger(league->baseUrl(), QStringLiteral("made-up"));
        QVERIFY_REFUSED(settle(stranger.list(QStringLiteral("/my/fixtures"))), 401, "Nicht angemeldet");
        QVERIFY_REFUSED(post("/auth/login", {{"login", "nordstadt@testliga.de"}, {"password", "falsch"}}, &anonymous), 401,
                        "E-Mail oder Passwort falsch");

        // The leading space and the capitals in the address do not matter, and "login" is what
        // counts even when an "email" member with another value is sent along.
        const auto login = post("/auth/login", {{"login", " Nordstadt@Testliga.de"}, {"email", "x"}, {"password", "darts"}}, &anonymous);
        QVERIFY(login.ok());
        Api home(league->baseUrl(), login.value->toObject()["token"].toString());
        const QJsonObject me = *runTask(home.obj("/auth/me"));
        QCOMPARE(me["role"].toString(), QStringLiteral("team"));
        QCOMPARE(me["teamIds"].toArray(), QJsonArray{ids.homeTeam});
        QCOMPARE(me["teams"].toArray()[0].toObject()["venue"].toString(), ids.venue);
        QCOMPARE(me["club"].toObject()["name"].toString(), QStringLiteral("DC Nordstadt"));
        // Renewing returns a token of its own; the client switches to it, and the next request
        // shows that it is accepted.
        const QString renewed = (*runTask(home.post("/auth/renew")))["token"].toString();
        QVERIFY(!renewed.isEmpty());
        home.setToken(renewed);
        QVERIFY(settle(home.obj("/auth/me")).ok());

        // The demo login may read a game but is refused when it tries to change it.
        Api demo(league->baseUrl(), league->tokenFor(ids.demo));
        QVERIFY(settle(demo.obj(QStringLiteral("/games/%1").arg(gameId(1)))).ok());
        QVERIFY_REFUSED(post(QStringLiteral("/games/%1/start").arg(gameId(1)), {{"starter", "home"}}, &demo), 403,
                        "Mit dem Demo-Zugang ist das nicht erlaubt.");
        // The third club's team does not play today's fixture.
        const int outsider = league->data().addUser("ricklingen@testliga.de", "x", "team", "Arrows", ids.ricklingen, {ids.thirdTeam});
        Api other(league->baseUrl(), league->tokenFor(outsider));
        QVERIFY_REFUSED(post(QStringLiteral("/games/%1/start").arg(gameId(1)), {{"starter", "home"}}, &other), 403,
                        "Dieses Spiel gehört nicht zu deinen Begegnungen.");
        // Neither of the two refused starts has touched the game.
        QVERIFY(league->data().games[gameId(1)].status == "pending");
    }

    // What the board area reads: the user's fixtures with their home venue,
    // and one fixture with its games, line-ups and rosters.
    void boardAreaReads() {
        const JsonObjectList mine = *runTask(api->list("/my/fixtures"));
        QList<int> fixtureIds;
        for (const QJsonObject &f : mine) fixtureIds.append(f["id"].toInt());
        // The list is in order of play and leaves out `otherToday`, the fixture of the same day
        // that other teams play.
        QCOMPARE(fixtureIds, (QList<int>{ids.lastWeek, ids.today, ids.nextWeek}));
        QCOMPARE(mine.at(0)["status"].toString(), QStringLiteral("finished"));
        QCOMPARE(mine.at(0)["awayGames"].toInt(), 2);
        QCOMPARE(mine.at(1)["homeVenue"].toString(), ids.venue);
        QCOMPARE(mine.at(1)["homeTeamName"].toString(), QStringLiteral("DC Nordstadt 1"));
        QCOMPARE(mine.at(1)["leagueName"].toString(), QStringLiteral("Bezirksliga Nord"));

        const QJsonObject detail = *runTask(api->obj(QStringLiteral("/fixtures/%1").arg(ids.today)));
        const QJsonArray games = detail["games"].toArray();
        // The array counts from 0 while game() counts from 1: games[4] is the double at position
        // 5, and games[3] is the game without away players that cannot be started.
        QCOMPARE(games.size(), 8);
        QCOMPARE(games[0].toObject()["board"].toInt(), 1);
        QCOMPARE(games[1].toObject()["board"].toInt(), 2);
        QCOMPARE(games[4].toObject()["type"].toString(), QStringLiteral("double"));
        QCOMPARE(games[4].toObject()["homePlayerIds"].toArray().size(), 2);
        QCOMPARE(games[3].toObject()["awayPlayerIds"].toArray().size(), 0);
        QCOMPARE(detail["homeRoster"].toArray().size(), ids.homePlayers.size());
        QCOMPARE(detail["awayRoster"].toArray()[2].toObject()["nickname"].toString(), QStringLiteral("Shorty"));
        QVERIFY_REFUSED(settle(api->obj("/fixtures/999")), 404, "Begegnung nicht gefunden");
        // An id that is not a number gives 404 as well. The empty message tells the macro to check
        // the status alone.
        QVERIFY_REFUSED(settle(api->obj("/games/abc")), 404, "");
    }

    // Every change of a game is pushed to its fixture's (or tournament's) channel, and nowhere else.
    void changesArePushedLive() {
        // The callbacks write into these lists by reference, so the lists are declared before the
        // channels and outlive them.
        QList<QJsonObject> onFixture, onOther, onTournament;
        // The fixture channel also carries the report's {"type":"update"} nudges; the games are counted here.
        auto fixture = api->live("fixture", ids.today, [&](const QJsonObject &m) {
            if (m["type"] == QLatin1String("game")) onFixture.append(m);
        });
        // No filter by type here: a message of whatever kind on this fixture's channel would fail
        // the test at its end.
        auto other = api->live("fixture", ids.otherToday, [&](const QJsonObject &m) { onOther.append(m); });
        // A loose game is tied to a tournament through its record, so its changes have to reach
        // that channel and not a fixture's.
        const int tournamentGame = league->data().addLooseGame("single", {ids.homePlayers[0]}, {ids.thirdPlayers[0]});
        league->data().games[tournamentGame].tournamentId = 5;
        league->data().games[tournamentGame].firstStarter = "home";
        auto tournament = api->live("tournament", 5, [&](const QJsonObject &m) { onTournament.append(m); });
        // Wait for all three sockets before changing a game; a push sent earlier would have no
        // listener and the counts below would fall short.
        QTRY_COMPARE(league->server().socketCount(), 3);

        QVERIFY(post(QStringLiteral("/games/%1/start").arg(gameId(2)), {{"starter", "home"}}).ok());
        QVERIFY(visit(gameId(2), 81).ok());
        QVERIFY(visit(tournamentGame, 26).ok());
        // The start and the visit are one push each.
        QTRY_COMPARE(onFixture.size(), 2);
        QTRY_COMPARE(onTournament.size(), 1);
        // Game 2 has not changed since its visit, so the second push must equal the payload as it
        // can be read now.
        QCOMPARE(onFixture[1]["game"].toObject(), league->payload(gameId(2)));
        QCOMPARE(onFixture[1]["fixtureId"].toInt(), ids.today);
        QCOMPARE(onTournament[0]["game"].toObject()["game"].toObject()["id"].toInt(), tournamentGame);
        // Checked last, after the expected pushes have arrived, so that a stray one has had time
        // to show up.
        QVERIFY(onOther.isEmpty());
    }

    // Faults on the next matching requests: whether the request was carried
    // out, and what the client sees.
    void faults_data() {
        QTest::addColumn<int>("fault");
        // `applied` says whether the league carries out the request before the fault hits, and
        // storedVisits follows from it. The client cannot tell the two apart: dropped before or
        // after storing, it sees status 0 and the same message.
        QTest::addColumn<bool>("applied");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("storedVisits");
        const QString noConnection = QStringLiteral("Keine Verbindung. Bitte Internetverbindung prüfen und erneut versuchen.");
        QTest::newRow("dropped") << int(FakeLeague::Fault::Drop) << false << 0 << noConnection << 0;
        QTest::newRow("dropped after it was stored") << int(FakeLeague::Fault::Drop) << true << 0 << noConnection << 1;
        QTest::newRow("stalled past the time-out") << int(FakeLeague::Fault::Stall) << false << 0 << noConnection << 0;
        QTest::newRow("stored, then stalled") << int(FakeLeague::Fault::Stall) << true << 0 << noConnection << 1;
        QTest::newRow("500 with a web page") << int(FakeLeague::Fault::ServerError) << false << 500 << "Fehler 500" << 0;
    }
    void faults() {
        QFETCH(int, fault);
        QFETCH(bool, applied);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(int, storedVisits);
        const int id = gameId(1);
        league->data().games[id].firstStarter = "home";
        QVERIFY(settle(api->obj(QStringLiteral("/games/%1").arg(id))).ok()); // the connection is in use now
        league->addFault({FakeLeague::Fault(fault), 1, "POST", "/games/\\d+/visits", applied});
        // This second rule matches no request of the test. It has to be left over at the end,
        // which shows that a rule is used up by matching requests and not by others.
        league->addFault({FakeLeague::Fault::ServerError, 1, "GET", "/never"});

        // A stalled answer ends by the client's time-out, stepped on the clock.
        ManualClock clock;
        QCoro::Task<QJsonValue> call = api->post(QStringLiteral("/games/%1/visits").arg(id), QJsonValue(body({{"score", 60}, {"expectedSeq", 0}})), 400);
        if (FakeLeague::Fault(fault) == FakeLeague::Fault::Stall) {
            // The request must have arrived before the clock moves; stepped earlier, the time-out
            // could end the call before the league had seen it, and the row that expects a stored
            // visit would fail.
            QTRY_COMPARE(league->callCount("POST", "/games/\\d+/visits"), 1);
            clock.advance(400);
        }
        const auto failed = settle(std::move(call));
        QVERIFY_REFUSED(failed, status, message);
        QCOMPARE(league->data().games[id].visits.size(), storedVisits);
        QCOMPARE(league->faultsLeft(), 1); // only the matching rule was used up
        // The rule is spent: the same visit again is taken, or refused when it arrived the first time.
        const auto again = settle(api->post(QStringLiteral("/games/%1/visits").arg(id), QJsonValue(body({{"score", 60}, {"expectedSeq", 0}}))));
        // If the first request was stored, the seq is now 1 and the repeated 0 is stale; if not, 0
        // still fits and the visit is taken. Either way exactly one visit remains, so a repeat
        // after a lost answer does not count twice.
        if (storedVisits) QVERIFY_REFUSED(again, 409, "");
        else QVERIFY(again.ok());
        QCOMPARE(league->data().games[id].visits.size(), 1);
    }

    void lateAnswerAndLastingFaults() {
        const int id = gameId(1);
        league->data().games[id].firstStarter = "home";
        // The rule names a method but no path, so the next POST is caught whatever its address.
        // The gate holds the answer back until the test opens it.
        FakeLeague::FaultRule late{FakeLeague::Fault::Stall, 1, "POST", {}};
        late.gate = QStringLiteral("late");
        league->addFault(late);
        {
            // The client gives up on its clock; the league answers after that all
            // the same (held by a gate: a delay on real time could end first on a busy machine).
            ManualClock clock;
            QCoro::Task<QJsonValue> call = api->post(QStringLiteral("/games/%1/visits").arg(id), QJsonValue(body({{"score", 60}, {"expectedSeq", 0}})), 150);
            QTRY_COMPARE(league->callCount("POST", "/games/\\d+/visits"), 1);
            clock.advance(150);
            QVERIFY_REFUSED(settle(std::move(call)), 0, "");
        }
        // Opened only after the client has given up, so the answer certainly comes too late. The
        // visit itself was stored, and the next one has to send seq 1.
        league->server().openGate(QStringLiteral("late"));
        QCOMPARE(league->data().games[id].visits.size(), 1); // carried out, answered too late
        QVERIFY(settle(api->post(QStringLiteral("/games/%1/visits").arg(id), QJsonValue(body({{"score", 60}, {"expectedSeq", 1}})), 1000)).ok());

        // A count of -1 keeps the rule in force until clearFaults, and without a method or path it
        // matches the plain reads below.
        league->addFault({FakeLeague::Fault::ServerError, -1, {}, {}});
        for (int i = 0; i < 3; ++i) QVERIFY_REFUSED(settle(api->obj(QStringLiteral("/games/%1").arg(id))), 500, "Fehler 500");
        league->clearFaults();
        QVERIFY(settle(api->obj(QStringLiteral("/games/%1").arg(id))).ok());
    }

    // A restart keeps the port, the data and the tokens; live sockets go and come back.
    void restartAndStop() {
        const int id = gameId(1);
        league->data().games[id].firstStarter = "home";
        // Entered before the channel is opened, so this visit is not among the pushes counted at
        // the end.
        QVERIFY(visit(id, 45).ok());
        QList<QJsonObject> pushed;
        auto channel = api->live("fixture", ids.today, [&](const QJsonObject &m) {
            if (m["type"] == QLatin1String("game")) pushed.append(m);
        });
        QTRY_COMPARE(league->server().socketCount(), 1);
        const quint16 port = league->port();

        league->restart();
        QCOMPARE(league->port(), port);
        // The restart has closed the old sockets by the time it returns, so this can be checked
        // without waiting.
        QCOMPARE(league->server().socketCount(), 0);
        QCOMPARE(league->payload(id)["lastSeq"].toInt(), 1);
        QVERIFY(visit(id, 60).ok()); // the old token still works
        QTRY_COMPARE(league->server().socketCount(), 1); // the channel reconnected

        league->stop();
        // Status 0 means that no HTTP answer came at all, unlike a refusal by the league.
        QVERIFY_REFUSED(settle(api->obj(QStringLiteral("/games/%1").arg(id))), 0, "");
        league->start();
        // The channel has to be back before the next visit, or its push would be lost.
        QTRY_COMPARE(league->server().socketCount(), 1);
        QVERIFY(visit(id, 100).ok());
        // Of the three visits only the 100 is expected here: the 45 came before the channel was
        // opened and the 60 while it was cut off by the restart. Pushes missed in between are not
        // sent again.
        QTRY_COMPARE(pushed.size(), 1);
        // The call log survives the restart and the stop, so it still holds the visits from before
        // them.
        QCOMPARE(league->callCount("POST", "/games/\\d+/visits"), 3);
    }

    // Another device enters a visit: the scorer's next visit with the old seq is refused.
    void anotherDevice() {
        const int id = gameId(1);
        league->data().games[id].firstStarter = "home";
        QVERIFY(visit(id, 60).ok());
        // An empty result means the visit was taken; otherwise the refusal's message is returned,
        // as with the 179 below.
        QCOMPARE(league->enterVisitElsewhere(id, 100), std::nullopt);
        // The scorer still expects seq 1, but the other device's visit has raised it to 2.
        QVERIFY_REFUSED(post(QStringLiteral("/games/%1/visits").arg(id), {{"score", 20}, {"expectedSeq", 1}}), 409, "");
        QCOMPARE(league->enterVisitElsewhere(id, 179), std::optional<QString>("179 ist mit drei Darts nicht möglich."));

        // A result entered by hand ends the game without a winning visit: the winner comes from
        // the 2 to 1 in legs, and the game is marked as manual.
        league->enterResultByHand(id, 2, 1);
        const QJsonObject payload = league->payload(id);
        QVERIFY(payload["game"].toObject()["manual"].toBool());
        QVERIFY(payload["state"].toObject()["finished"].toBool());
        QCOMPARE(payload["state"].toObject()["winner"].toString(), QStringLiteral("home"));
        QVERIFY_REFUSED(post(QStringLiteral("/games/%1/visits").arg(id), {{"score", 20}, {"expectedSeq", 0}}), 409,
                        "Das Spiel ist bereits beendet.");
    }
};

// Runs the tests with a QCoreApplication, so they have the event loop that sockets and timers need
// but no display.
QTEST_GUILESS_MAIN(TestFakeLeague)
#include "tst_fake_league.moc"
