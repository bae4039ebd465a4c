// The replay of a server game from its visit records, checked against game
// payloads written out by hand.

#include "rules/x01_replay.h"

#include <QCborMap>
#include <QJsonDocument>
#include <QTest>

namespace {

// Stops the whole run on a fixture that does not parse; otherwise it would count as an empty
// object and the replay would be blamed for it.
QJsonObject obj(const char *json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json), &error);
    if (error.error != QJsonParseError::NoError) qFatal("bad fixture: %s", json);
    return doc.object();
}

QJsonArray arr(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).array(); }

// Makes a record of exactly eight members, the case that readByPositionAsByName is about. The
// order written here is lost, as QJsonObject sorts its members by name. A null pid stands for a
// visit without a known thrower.
QJsonObject rec(int seq, int leg, const char *side, QJsonValue pid, int score, int darts, bool bust = false,
                bool checkout = false) {
    return {{"seq", seq},   {"legNo", leg},   {"side", side}, {"playerId", pid},
            {"score", score}, {"darts", darts}, {"bust", bust}, {"checkout", checkout}};
}

// Turns both sides of a comparison into compact text, so a failure prints the JSON itself. What is
// not an object is taken as an array, so null comes out as [].
QByteArray text(const QJsonValue &v) {
    return v.isObject() ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)
                        : QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
}

// A game of `count` visits: the sides take turns from each leg's starter,
// every leg ends with a checkout after `legLength` visits, every seventh
// visit is a bust. The throwers come from the game's id lists, partners in
// turn (none without ids); `legNos` replaces the leg numbers when given.
QJsonArray played(const QJsonObject &game, int count, int legLength, const QList<int> &legNos = {}) {
    const QJsonArray ids[2] = {game["homePlayerIds"].toArray(), game["awayPlayerIds"].toArray()};
    const bool awayFirst = game["firstStarter"].toString() == QLatin1String("away");
    QJsonArray visits;
    int inSide[2] = {0, 0};
    for (int i = 0; i < count; ++i) {
        const int leg = i / legLength + 1, inLeg = i % legLength;
        // inSide counts each side's visits within the leg; without the reset the partner order
        // would depend on how long the leg before was.
        if (inLeg == 0) inSide[0] = inSide[1] = 0;
        // The first comparison says whether away starts this leg, the second flips the side on
        // every odd visit. With home as first starter, leg 2 gives (false == false), so away
        // begins, and at inLeg 1 it is home's turn.
        const int side = ((leg % 2 == 1) == awayFirst) != (inLeg % 2 == 1) ? 1 : 0;
        // leg - 1 moves a side's first thrower on by one each leg: with ids 21 and 22, away sends
        // 21 first in leg 1 and 22 first in leg 2, as doublesPartnersAlternate expects.
        const QJsonValue player = ids[side].isEmpty() ? QJsonValue() : ids[side][(inSide[side]++ + leg - 1) % ids[side].size()];
        const bool checkout = inLeg == legLength - 1;
        // The scores simply go round and need not add up to the start score; the checkout flag,
        // not the sum, ends a leg in the replay.
        const int score = checkout ? 40 : QList<int>{60, 100, 140, 180, 26, 45}[i % 6];
        // A list legNos changes only the written leg number, not who throws or checks out. The
        // last visit of a leg is no bust, even when it is a seventh one.
        visits.append(rec(i + 1, legNos.value(i, leg), side ? "away" : "home", player, score, checkout ? 2 : 3,
                          !checkout && i % 7 == 6, checkout));
    }
    return visits;
}

QJsonArray firstOf(const QJsonArray &visits, qsizetype n) {
    QJsonArray out;
    for (qsizetype i = 0; i < n && i < visits.size(); ++i) out.append(visits[i]);
    return out;
}

// The same records, made anew with one more member, as a server's next copy
// would bring them.
QJsonArray copied(const QJsonArray &visits) {
    // The visit fields stay as they were, but each record now has nine members, so a comparison of
    // whole records would call it changed.
    QJsonArray out;
    for (const QJsonValue &v : visits) {
        QJsonObject o = v.toObject();
        o.insert("at", "copy");
        out.append(o);
    }
    return out;
}

} // namespace

// The earlier tests replay a whole list with replayState or localGamePayload and compare the
// result with values worked out by hand; takenFurther then uses such full replays as the measure
// for GameReplay. Later tests cover VisitList, the reading of a record list, and withKeptRecords,
// which takes records over from the reply before.
class TestReplay : public QObject {
    Q_OBJECT
private slots:
    // A game without visits already has leg 1 open with nothing thrown. The member extra, which
    // the state has no use for, is passed on in game, and playerId is null because there are no id
    // lists.
    void emptyGame() {
        const QJsonObject game = obj(R"({"id":4,"startScore":501,"legsToWin":2,"firstStarter":"home","extra":"kept"})");
        const QJsonObject expected = obj(R"({
            "game": {"id":4,"startScore":501,"legsToWin":2,"firstStarter":"home","extra":"kept"},
            "state": {"homeLegs":0,"awayLegs":0,"finished":false,"winner":null,
                      "legs":[{"no":1,"starter":"home","winner":null,"remaining":{"home":501,"away":501},"darts":{"home":0,"away":0}}],
                      "current":{"legNo":1,"turn":"home","playerId":null,"remaining":{"home":501,"away":501},"suggestion":null},
                      "stats":[],"lastVisit":null},
            "legVisits":[], "lastSeq":0, "allVisits":[]})");
        const QJsonObject payload = localGamePayload(game, {});
        QCOMPARE(text(payload), text(expected));
    }

    void noStarterNoTurn() {
        const QJsonObject state = replayState(obj(R"({"startScore":301,"legsToWin":1,"firstStarter":null})"), {});
        // Without a starter nobody is at the throw, so current is null, yet leg 1 is still listed
        // and names home as its starter.
        QVERIFY(state["current"].isNull());
        QCOMPARE(state["legs"][0]["starter"].toString(), QStringLiteral("home"));
        QCOMPARE(state["legs"][0]["remaining"]["away"].toInt(), 301);
    }

    void legCheckedOut() {
        const QJsonObject game = obj(R"({"startScore":101,"legsToWin":2,"firstStarter":"home","homePlayerIds":[1],"awayPlayerIds":[2]})");
        // Home goes from 101 to 41 and checks out with two darts; away's 100 would leave 1 and is
        // a bust, so away stays at 101.
        const QJsonArray visits{rec(1, 1, "home", 1, 60, 3), rec(2, 1, "away", 2, 100, 3, true),
                                rec(3, 1, "home", 1, 41, 2, false, true)};
        // Home's average is 101 / 5 × 3 = 60.6. The bust gives away three darts and no points,
        // hence the 0. The starter changes for leg 2, and T20, S1, D20 are 60 + 1 + 40 = 101.
        const QJsonObject expected = obj(R"({
            "homeLegs":1,"awayLegs":0,"finished":false,"winner":null,
            "legs":[{"no":1,"starter":"home","winner":"home","remaining":{"home":0,"away":101},"darts":{"home":5,"away":3}}],
            "current":{"legNo":2,"turn":"away","playerId":2,"remaining":{"home":101,"away":101},"suggestion":["T20","S1","D20"]},
            "stats":[
              {"playerId":1,"side":"home","points":101,"darts":5,"count180":0,"count140":0,"count100":0,
               "highestFinish":41,"bestLegDarts":5,"average":60.6,"first9Average":60.6},
              {"playerId":2,"side":"away","points":0,"darts":3,"count180":0,"count140":0,"count100":0,
               "highestFinish":0,"bestLegDarts":null,"average":0,"first9Average":0}],
            "lastVisit":{"seq":3,"legNo":1,"side":"home","playerId":1,"score":41,"darts":2,"bust":false,"checkout":true}})");
        const QJsonObject payload = localGamePayload(game, visits);
        QCOMPARE(text(payload["state"]), text(expected));
        // legVisits belongs to the leg now being played; leg 2 has just opened and has none, while
        // allVisits keeps the three records.
        QCOMPARE(payload["legVisits"].toArray().size(), 0);
        QCOMPARE(payload["lastSeq"].toInt(), 3);
        QCOMPARE(payload["allVisits"].toArray(), visits);
    }

    void finishedGame() {
        const QJsonObject game = obj(R"({"startScore":40,"legsToWin":1,"firstStarter":"away"})");
        const QJsonArray visits{rec(1, 1, "away", QJsonValue(), 40, 1, false, true)};
        const QJsonObject payload = localGamePayload(game, visits);
        const QJsonObject state = payload["state"].toObject();
        QCOMPARE(state["finished"].toBool(), true);
        QCOMPARE(state["winner"].toString(), QStringLiteral("away"));
        QCOMPARE(state["awayLegs"].toInt(), 1);
        QVERIFY(state["current"].isNull());
        QCOMPARE(state["stats"].toArray().size(), 0); // no player ids
        // No new leg opens after the deciding one, so legVisits still shows its visit.
        QCOMPARE(payload["legVisits"].toArray(), visits);
    }

    void doublesPartnersAlternate() {
        const QJsonObject game = obj(R"({"type":"double","startScore":501,"legsToWin":3,"firstStarter":"home",
                                        "homePlayerIds":[11,12],"awayPlayerIds":[21,22]})");
        QJsonArray visits;
        // Replays the list anew at each call; visits is captured by reference, so what was
        // appended since counts.
        auto next = [&] { return QJsonValue(replayState(game, visits))["current"]["playerId"].toInt(); };
        QCOMPARE(next(), 11);
        visits.append(rec(1, 1, "home", 11, 60, 3));
        QCOMPARE(next(), 21);
        visits.append(rec(2, 1, "away", 21, 60, 3));
        QCOMPARE(next(), 12);
        visits.append(rec(3, 1, "home", 12, 60, 3));
        QCOMPARE(next(), 22);
        visits.append(rec(4, 1, "away", 22, 60, 3));
        QCOMPARE(next(), 11);
        // Home still has 501 - 60 - 60 = 381, so going by the numbers 321 would leave 60 and the
        // leg would go on.
        visits.append(rec(5, 1, "home", 11, 321, 3, false, true)); // not possible, but the replay trusts the flags
        // Leg 2: away starts, and each side's first thrower changes.
        const QJsonObject current = replayState(game, visits)["current"].toObject();
        QCOMPARE(current["turn"].toString(), QStringLiteral("away"));
        QCOMPARE(current["legNo"].toInt(), 2);
        QCOMPARE(current["playerId"].toInt(), 22);
        visits.append(rec(6, 2, "away", 22, 60, 3));
        QCOMPARE(next(), 12);
    }

    void bustLeavesRestAndBands() {
        const QJsonObject game = obj(R"({"startScore":501,"legsToWin":1,"firstStarter":"home","homePlayerIds":[1]})");
        // Home's first three visits give 180 + 140 + 100 = 420 and leave 81. The two busts leave
        // that rest alone and do not raise count180, but their six darts count: 420 / 15 × 3 = 84.
        // The first nine darts are those of the first three visits, so that average is 420 / 9 × 3
        // = 140.
        const QJsonArray visits{rec(1, 1, "home", 1, 180, 3),      rec(2, 1, "away", QJsonValue(), 60, 3),
                                rec(3, 1, "home", 1, 140, 3),      rec(4, 1, "away", QJsonValue(), 60, 3),
                                rec(5, 1, "home", 1, 100, 3),      rec(6, 1, "away", QJsonValue(), 60, 3),
                                rec(7, 1, "home", 1, 180, 3, true), rec(8, 1, "away", QJsonValue(), 60, 3),
                                rec(9, 1, "home", 1, 60, 3, true)};
        const QJsonObject state = replayState(game, visits);
        QCOMPARE(state["current"]["remaining"]["home"].toInt(), 81);
        const QJsonObject stats = state["stats"][0].toObject();
        QCOMPARE(text(stats), text(obj(R"({"playerId":1,"side":"home","points":420,"darts":15,"count180":1,"count140":1,
                   "count100":1,"highestFinish":0,"bestLegDarts":null,"average":84,"first9Average":140})")));
    }

    void first9AndRounding() {
        const QJsonObject game = obj(R"({"startScore":501,"legsToWin":1,"firstStarter":"home","homePlayerIds":[1]})");
        // The fourth visit of 26 lies past the first nine darts: it goes into the 231 and the
        // twelve darts, but not into the 205. Averages are rounded to two decimals, here 68.333 to
        // 68.33.
        const QJsonArray visits{rec(1, 1, "home", 1, 60, 3), rec(2, 1, "away", QJsonValue(), 0, 3),
                                rec(3, 1, "home", 1, 45, 3), rec(4, 1, "away", QJsonValue(), 0, 3),
                                rec(5, 1, "home", 1, 100, 3), rec(6, 1, "away", QJsonValue(), 0, 3),
                                rec(7, 1, "home", 1, 26, 3)};
        const QJsonObject stats = replayState(game, visits)["stats"][0].toObject();
        QCOMPARE(stats["first9Average"].toDouble(), 68.33); // 205 / 9 × 3
        QCOMPARE(stats["average"].toDouble(), 57.75);       // 231 / 12 × 3
    }

    void visitsOutOfOrder() {
        const QJsonObject game = obj(R"({"startScore":501,"legsToWin":1,"firstStarter":"home"})");
        // The records are listed with seq 2 ahead of seq 1. The state follows seq: away's 45 comes
        // last, which leaves 501 - 45 = 456 and home to throw. lastSeq and legVisits follow the
        // list, whose last record has seq 1.
        const QJsonArray visits{rec(2, 1, "away", QJsonValue(), 45, 3), rec(1, 1, "home", QJsonValue(), 60, 3)};
        const QJsonObject payload = localGamePayload(game, visits);
        QCOMPARE(payload["state"]["current"]["turn"].toString(), QStringLiteral("home"));
        QCOMPARE(payload["state"]["lastVisit"]["seq"].toInt(), 2);
        QCOMPARE(payload["lastSeq"].toInt(), 1);
        QCOMPARE(payload["legVisits"].toArray(), visits);
        QCOMPARE(payload["state"]["current"]["remaining"]["away"].toInt(), 456);
    }

    void singleOutSuggestion() {
        const QJsonObject game = obj(R"({"startScore":60,"legsToWin":1,"firstStarter":"home","doubleOut":false})");
        // With single out the last dart needs no double, so 60 goes with T20 alone.
        QCOMPARE(QJsonValue(replayState(game, {}))["current"]["suggestion"].toArray(), arr(R"(["T20"])"));
    }

    // Written out as text, every object keeps the member order of the payload
    // description, also where the replay got its input in another order.
    void writtenInOrder() {
        // The input has its members in alphabetical order. The writer moves id to the front and
        // home's ids ahead of away's, and puts zone, which has no place of its own, last.
        const QJsonObject game = obj(R"({"awayPlayerIds":[8],"firstStarter":"home","homePlayerIds":[7],"id":3,"legsToWin":1,"startScore":201,"zone":"Nord"})");
        const QByteArray visit = R"({"seq":1,"legNo":1,"side":"home","playerId":7,"score":60,"darts":3,"bust":false,"checkout":false})";
        const QByteArray expected =
            R"({"game":{"id":3,"startScore":201,"legsToWin":1,"firstStarter":"home","homePlayerIds":[7],"awayPlayerIds":[8],"zone":"Nord"},)"
            R"("state":{"homeLegs":0,"awayLegs":0,"finished":false,"winner":null,)"
            R"("legs":[{"no":1,"starter":"home","winner":null,"remaining":{"home":141,"away":201},"darts":{"home":3,"away":0}}],)"
            R"("current":{"legNo":1,"turn":"away","playerId":8,"remaining":{"home":141,"away":201},"suggestion":null},)"
            R"("stats":[{"playerId":7,"side":"home","points":60,"darts":3,"count180":0,"count140":0,"count100":0,)"
            R"("highestFinish":0,"bestLegDarts":null,"average":60,"first9Average":60}],)"
            R"("lastVisit":)" + visit + R"(},"legVisits":[)" + visit + R"(],"lastSeq":1,"allVisits":[)" + visit + "]}";
        QCOMPARE(gamePayloadJson(localGamePayload(game, QJsonArray{rec(1, 1, "home", 7, 60, 3)})).toJson(), expected);

        // A queued visit: the record, then its request body in its own order.
        QJsonObject queued = rec(2, 1, "away", 8, 100, 3);
        // The body has an order apart from the record's: playerId comes before score in the record
        // but last in the body.
        queued.insert("body", QJsonObject{{"playerId", 8}, {"score", 100}, {"darts", 3}});
        QCOMPARE(visitRecordJson(queued).toJson(),
                 QByteArray(R"({"seq":2,"legNo":1,"side":"away","playerId":8,"score":100,"darts":3,"bust":false,"checkout":false,)"
                            R"("body":{"score":100,"darts":3,"playerId":8}})"));
    }

    void evaluation_data() {
        QTest::addColumn<int>("rest");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("darts"); // 0: none given
        QTest::addColumn<bool>("doubleOut");
        QTest::addColumn<QString>("verdict");
        // Without a dart count a checkout gets the fewest darts that can do it, one for 40 with
        // D20, while a bust or a plain visit gets three.
        QTest::newRow("checkout without darts") << 40 << 40 << 0 << true << "checkout 1";
        QTest::newRow("leaves 1") << 40 << 39 << 0 << true << "bust 3";
        QTest::newRow("over") << 40 << 41 << 0 << true << "bust 3";
        // Too few and too many darts are refused with the same sentence: 99 cannot be done in two,
        // and four is more than a visit has.
        QTest::newRow("too few darts") << 99 << 99 << 2 << true << "Für 99 Rest braucht es mindestens 3 Dart(s).";
        QTest::newRow("four darts") << 170 << 170 << 4 << true << "Für 170 Rest braucht es mindestens 3 Dart(s).";
        QTest::newRow("impossible") << 169 << 169 << 0 << true << "169 ist mit drei Darts nicht möglich.";
        QTest::newRow("negative") << 40 << -1 << 0 << true << "-1 ist mit drei Darts nicht möglich.";
        // 162 can be scored, as 60 + 60 + 42, but not with a double at the end. That makes it a
        // bust, where 169 is refused because three darts cannot score it.
        QTest::newRow("bogey") << 162 << 162 << 0 << true << "bust 3";
        // A rest of 1 can be finished under single out, so leaving it is a plain visit; under
        // double out 40 - 39 busts.
        QTest::newRow("single out leaves 1") << 41 << 40 << 0 << false << "visit 3";
        QTest::newRow("single out 1") << 1 << 1 << 0 << false << "checkout 1";
        QTest::newRow("plain") << 501 << 100 << 0 << true << "visit 3";
        QTest::newRow("checkout with 3 darts") << 3 << 3 << 3 << true << "checkout 3";
    }
    void evaluation() {
        QFETCH(int, rest);
        QFETCH(int, score);
        QFETCH(int, darts);
        QFETCH(bool, doubleOut);
        QFETCH(QString, verdict);
        const VisitEvaluation e = evaluateVisit(rest, score, darts ? std::optional<int>(darts) : std::nullopt, doubleOut);
        QString got;
        if (e.rejection)
            got = *e.rejection;
        else
            got = QStringLiteral("%1 %2").arg(e.checkout ? "checkout" : e.bust ? "bust" : "visit").arg(e.darts);
        QCOMPARE(got, verdict);
    }

    void reader_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error"); // empty: accepted
        QTest::newRow("valid") << QByteArray(R"({"game":{"id":1},"state":{},"lastSeq":1,"allVisits":[
            {"seq":1,"legNo":1,"side":"home","playerId":null,"score":60,"darts":3,"bust":false,"checkout":false}]})")
                               << QString();
        // lastSeq and the visit lists may be absent; the rows below show lastSeq and allVisits
        // refused when they are there with the wrong type.
        QTest::newRow("without visit list") << QByteArray(R"({"game":{},"state":{}})") << QString();
        QTest::newRow("not json") << QByteArray("{\"game\":") << "Die Spieldaten sind kein gültiges JSON.";
        QTest::newRow("a list") << QByteArray("[1]") << "Die Spieldaten sind kein Objekt.";
        QTest::newRow("no game") << QByteArray(R"({"game":[]})") << "Die Spieldaten enthalten kein Spiel.";
        QTest::newRow("state") << QByteArray(R"({"game":{},"state":3})") << "Der Spielstand in den Spieldaten ist ungültig.";
        QTest::newRow("lastSeq") << QByteArray(R"({"game":{},"lastSeq":"7"})") << "Die Spieldaten enthalten keine gültige Aufnahmenummer.";
        QTest::newRow("visits not a list") << QByteArray(R"({"game":{},"allVisits":{}})") << "Die Aufnahmen in den Spieldaten sind keine Liste.";
        // legVisits is checked like allVisits. The first record passes without a playerId, so that
        // member may be absent, while "7" as text is refused further down.
        QTest::newRow("bad side") << QByteArray(R"({"game":{},"legVisits":[
            {"seq":1,"legNo":1,"side":"home","score":60,"darts":3,"bust":false,"checkout":false},
            {"seq":2,"legNo":1,"side":"west","score":60,"darts":3,"bust":false,"checkout":false}]})")
                                  << "Die Aufnahme Nr. 2 in den Spieldaten ist ungültig.";
        QTest::newRow("text score") << QByteArray(R"({"game":{},"allVisits":[
            {"seq":1,"legNo":1,"side":"home","score":"60","darts":3,"bust":false,"checkout":false}]})")
                                    << "Die Aufnahme Nr. 1 in den Spieldaten ist ungültig.";
        QTest::newRow("text player") << QByteArray(R"({"game":{},"allVisits":[
            {"seq":1,"legNo":1,"side":"home","playerId":"7","score":60,"darts":3,"bust":false,"checkout":false}]})")
                                     << "Die Aufnahme Nr. 1 in den Spieldaten ist ungültig.";
    }
    void reader() {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        const GamePayloadReading r = readGamePayload(json);
        QCOMPARE(r.error, error);
        QCOMPARE(r.payload.has_value(), error.isEmpty());
    }

    // The replay taken further one visit at a time, or on to a server's longer
    // copy, gives what the replay of the whole list gives; a copy that changed
    // below what was replayed, or is shorter, is not taken further.
    void takenFurther_data() {
        QTest::addColumn<QJsonObject>("game");
        QTest::addColumn<QJsonArray>("visits");
        const QJsonObject singles = obj(R"({"startScore":501,"legsToWin":3,"firstStarter":"home","homePlayerIds":[1],"awayPlayerIds":[2]})");
        const QJsonObject doubles = obj(R"({"type":"double","startScore":301,"legsToWin":9,"firstStarter":"away",
                                            "homePlayerIds":[11,12],"awayPlayerIds":[21,22]})");
        const QJsonObject anonymous = obj(R"({"startScore":501,"legsToWin":9,"firstStarter":"home","doubleOut":false})");
        const QJsonObject noStarter = obj(R"({"startScore":501,"legsToWin":2,"firstStarter":null,"homePlayerIds":[1]})");
        // With an odd number of visits to a leg the starter checks out, with an even number the
        // other side does.
        QTest::newRow("singles won") << singles << played(singles, 40, 11);
        QTest::newRow("doubles over legs") << doubles << played(doubles, 45, 8);
        QTest::newRow("without players") << anonymous << played(anonymous, 30, 9);
        QTest::newRow("without starter") << noStarter << played(noStarter, 12, 5);
        // No checkout falls within these 14 visits, as a leg would take 20; the leg number alone
        // moves from 1 to 2, back to 1, on to 3 and back again.
        QTest::newRow("a leg number that comes back") << singles << played(singles, 14, 20, {1, 1, 1, 1, 2, 2, 2, 1, 1, 3, 3, 3, 1, 1});
    }
    void takenFurther() {
        QFETCH(QJsonObject, game);
        QFETCH(QJsonArray, visits);
        GameReplay stepwise(game);
        // n counts the visits replayed so far and runs from the empty list to the full one. The
        // payloads are compared before the append, so stepwise holds exactly n visits at that
        // point.
        for (qsizetype n = 0; n <= visits.size(); ++n) {
            const QJsonArray first = firstOf(visits, n);
            const QByteArray whole = text(localGamePayload(game, first));
            QCOMPARE(text(stepwise.payload()), whole);
            QCOMPARE(text(stepwise.state()), text(replayState(game, first)));
            if (n < visits.size()) QVERIFY(stepwise.append(visits[n]));

            // On to the whole list as another copy: its records are the ones shown.
            std::optional<GameReplay> upTo = GameReplay::of(game, *VisitList::of(first));
            QVERIFY(upTo);
            const QJsonArray later = copied(visits);
            // At n = visits.size() the copy brings no further visit and is accepted all the same.
            QVERIFY(upTo->extendTo(*VisitList::of(later)));
            QCOMPARE(text(upTo->payload()), text(localGamePayload(game, later)));
            // With nothing replayed there is no visit to take away or change, and n - 1 would be
            // -1.
            if (n == 0) continue;

            // A copy without the last visit (an undo), or with a visit changed
            // below: nothing taken further, nothing changed.
            std::optional<GameReplay> kept = GameReplay::of(game, *VisitList::of(first));
            QVERIFY(!kept->extendTo(*VisitList::of(firstOf(visits, n - 1))));
            QJsonArray corrected = visits;
            QJsonObject changed = corrected[n - 1].toObject();
            changed["score"] = changed["score"].toInt() + 1;
            corrected[n - 1] = changed;
            // This list is at least as long as what was replayed, so the length gives no hint;
            // only comparing the visit at n - 1 shows the difference.
            QVERIFY(!kept->extendTo(*VisitList::of(corrected)));
            QCOMPARE(text(kept->payload()), whole);
        }
        // A visit that goes before the last one is refused.
        QVERIFY(!stepwise.append(visits.first()));
        QCOMPARE(text(stepwise.payload()), text(localGamePayload(game, visits)));
    }

    // A list is read once however often it is met, and no list ever passes for
    // one read before: not a changed copy, not a new list where an old one was.
    void listsReadOnce() {
        QJsonArray records{rec(1, 1, "home", 1, 60, 3), rec(2, 1, "away", 2, 45, 3)};
        const std::shared_ptr<const VisitList> read = VisitList::of(records);
        // Going through an object gives another QJsonArray with the same records; getting the same
        // pointer back shows that the list was not read again.
        const QJsonArray same = QJsonObject{{"allVisits", records}}["allVisits"].toArray();
        QCOMPARE(VisitList::of(same).get(), read.get());
        QJsonArray changed = records;
        changed[0] = rec(1, 1, "home", 1, 100, 3);
        QCOMPARE(VisitList::of(changed)->visits()[0].score, 100);
        QCOMPARE(VisitList::of(records)->visits()[0].score, 60);
        // Each fresh array is gone at the end of its turn, and the next may be placed at the same
        // address. The score i differs each time, so a reading found by address alone would be
        // noticed.
        for (int i = 0; i < 40; ++i) {
            const QJsonArray fresh{rec(1, 1, "home", 1, i, 3), rec(2, 1, "away", 2, 45, 3)};
            QCOMPARE(VisitList::of(fresh)->visits()[0].score, i);
        }
        QCOMPARE(VisitList::of(records)->firstMalformed(), -1);
        const QJsonArray odd{rec(1, 1, "home", 1, 60, 3), rec(2, 1, "west", 2, 45, 3)};
        QCOMPARE(VisitList::of(odd)->firstMalformed(), 1);
        // An unknown side still yields a visit, counted as home, so firstMalformed has to be asked
        // before the visits are relied on.
        QCOMPARE(VisitList::of(odd)->visits()[1].away, false);
    }

    // Each reply brings the whole game anew: its records are taken from the
    // reply before as far as they are alike, so a long game is held once,
    // and the payload still reads as the reply.
    void repliesShareTheirRecords() {
        const QJsonObject game = obj(R"({"id":5,"startScore":501,"legsToWin":9,"firstStarter":"home","homePlayerIds":[1],"awayPlayerIds":[2]})");
        const QJsonArray visits = played(game, 21, 7);
        const auto reply = [&](const QJsonArray &list) {
            // Writing and parsing again gives the records storage of their own, as a newly
            // received reply would have. The text is a temporary, but it lives until obj has
            // returned, so constData() stays valid.
            return obj(text(QJsonObject{{"game", game}, {"lastSeq", list.size()}, {"allVisits", list}}).constData());
        };
        const auto record = [](const QJsonObject &payload, qsizetype i) -> QJsonValue { return payload["allVisits"].toArray().at(i); };
        // Asks whether two records lie in the same storage, not whether they read alike: the
        // iterators are equal only within one container, and the conversion to QCborMap goes on
        // sharing the object's. constBegin() matters, as begin() may detach and make a copy.
        const auto same = [](const QJsonValue &a, const QJsonValue &b) {
            return QCborMap::fromJsonObject(a.toObject()).constBegin() == QCborMap::fromJsonObject(b.toObject()).constBegin();
        };
        const QJsonObject first = withKeptRecords(reply(firstOf(visits, 20)));
        QVERIFY(VisitList::of(first["allVisits"].toArray()));

        const QJsonObject next = reply(visits);
        const QJsonObject shared = withKeptRecords(next);
        QCOMPARE(text(shared), text(next));
        for (qsizetype i = 0; i < 20; ++i) QVERIFY2(same(record(shared, i), record(first, i)), qPrintable(QString::number(i)));
        // The 21st visit is new. Held against the last old record, it also shows that same() can
        // tell two records apart.
        QVERIFY(!same(record(shared, 20), record(first, 19)));
        QCOMPARE(VisitList::of(shared["allVisits"].toArray())->visits(), VisitList::of(next["allVisits"].toArray())->visits());
        // Taken in again: nothing to change.
        QCOMPARE(text(withKeptRecords(shared)), text(next));
        QVERIFY(same(record(withKeptRecords(shared), 3), record(first, 3)));

        // A correction below: the records from it on are the reply's own.
        QJsonArray corrected = visits;
        // The score at index 4 was 26, the fifth in the cycle of played. Indexes 0 to 3 still
        // match the reply before, so index 3 is shared, while index 4 has to show the new 99.
        QJsonObject changed = corrected[4].toObject();
        changed["score"] = 99;
        corrected[4] = changed;
        const QJsonObject fixed = withKeptRecords(reply(corrected));
        QCOMPARE(text(fixed), text(reply(corrected)));
        QVERIFY(same(record(fixed, 3), record(first, 3)));
        QCOMPARE(record(fixed, 4).toObject().value("score").toInt(), 99);
        QCOMPARE(VisitList::of(fixed["allVisits"].toArray())->visits()[4].score, 99);

        // An undo: the shorter list, of the same records.
        const QJsonObject undone = withKeptRecords(reply(firstOf(corrected, 19)));
        QCOMPARE(text(undone), text(reply(firstOf(corrected, 19))));
        // The comparison is with fixed, the reply just before, and not with first: index 18 lies
        // above the correction and is shared again.
        QVERIFY(same(record(undone, 18), record(fixed, 18)));

        // Another game's list, and a payload without one, stay as they came.
        const QJsonObject other = reply(played(game, 3, 9, {4, 4, 4}));
        // Leg number 4 makes even record 0 differ from the kept one, so the list keeps its own
        // storage.
        QCOMPARE(text(withKeptRecords(other)), text(other));
        QVERIFY(same(record(withKeptRecords(other), 0), record(other, 0)));
        QCOMPARE(withKeptRecords(QJsonObject{{"game", game}}), QJsonObject({{"game", game}}));
    }

    // A record of just the eight members is read by position; it reads as the
    // same record with one member more, which is read by name.
    void readByPositionAsByName_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("wellFormed");
        auto row = [](const char *name, const char *json, bool wellFormed) { QTest::newRow(name) << QByteArray(json) << wellFormed; };
        row("as servers write it", R"({"seq":4,"legNo":2,"side":"away","playerId":7,"score":60,"darts":3,"bust":false,"checkout":false})", true);
        row("no player", R"({"seq":4,"legNo":2,"side":"home","playerId":null,"score":41,"darts":2,"bust":false,"checkout":true})", true);
        row("player as text", R"({"seq":4,"legNo":2,"side":"home","playerId":"7","score":60,"darts":3,"bust":false,"checkout":false})", false);
        row("other side", R"({"seq":4,"legNo":2,"side":"west","playerId":7,"score":60,"darts":3,"bust":false,"checkout":false})", false);
        row("side as number", R"({"seq":4,"legNo":2,"side":1,"playerId":7,"score":60,"darts":3,"bust":false,"checkout":false})", false);
        // Fractions and numbers beyond int are well formed, as the type is what counts; both ways
        // of reading must shorten them alike.
        row("fractions and a huge number", R"({"seq":4.7,"legNo":2,"side":"home","playerId":7.2,"score":1e12,"darts":3,"bust":true,"checkout":false})", true);
        row("seq as text", R"({"seq":"4","legNo":2,"side":"home","playerId":7,"score":60,"darts":3,"bust":false,"checkout":false})", false);
        row("flag as number", R"({"seq":4,"legNo":2,"side":"home","playerId":7,"score":60,"darts":3,"bust":1,"checkout":null})", false);
        // player sorts into the very place playerId would have, between legNo and score. Reading
        // by position alone would take its 7 as the player, while by name the player is missing;
        // the two agree only if the member's name is checked too. A missing playerId is still well
        // formed.
        row("another member for the player", R"({"seq":4,"legNo":2,"side":"home","player":7,"score":60,"darts":3,"bust":false,"checkout":false})", true);
    }
    void readByPositionAsByName() {
        QFETCH(QByteArray, record);
        QFETCH(bool, wellFormed);
        const QJsonObject eight = QJsonDocument::fromJson(record).object();
        // A slip in a fixture that changed the number of members would leave the reading by
        // position untested.
        QCOMPARE(eight.size(), 8);
        QJsonObject nine = eight;
        // at sorts ahead of bust, so the ninth member moves all the others on by one place.
        nine.insert("at", "12:01");
        // Both flags start as the opposite of what is expected, so a read that never sets them
        // fails.
        bool byPosition = !wellFormed, byName = !wellFormed;
        QCOMPARE(ReplayVisit::read(eight, &byPosition), ReplayVisit::read(nine, &byName));
        QCOMPARE(byPosition, wellFormed);
        QCOMPARE(byName, wellFormed);
    }

    void numbersAreWhole() {
        QCOMPARE(jsonWhole(QJsonValue(3.9)), 3);
        // The fraction is cut off toward zero: -3.9 gives -3, where rounding down would give -4.
        QCOMPARE(jsonWhole(QJsonValue(-3.9)), -3);
        // Too large for int: the value stops at the largest int, as converting it directly would
        // be undefined.
        QCOMPARE(jsonWhole(QJsonValue(1e300)), INT_MAX);
        QCOMPARE(jsonWhole(QJsonValue("5"), 7), 7);
        const QJsonObject game = obj(R"({"startScore":501.0,"legsToWin":1e0,"firstStarter":"home"})");
        // Numbers held as doubles, like 501.0 and 1e0 above, count as whole. This record has no
        // playerId and so only seven members, and the rest still comes to 501 - 60 = 441.
        const QJsonArray visits{QJsonObject{{"seq", 1.0}, {"legNo", 1.0}, {"side", "home"}, {"score", 60.0}, {"darts", 3.0},
                                            {"bust", false}, {"checkout", false}}};
        QCOMPARE(QJsonValue(replayState(game, visits))["current"]["remaining"]["home"].toInt(), 441);
    }
};

QTEST_GUILESS_MAIN(TestReplay)
#include "tst_replay.moc"
