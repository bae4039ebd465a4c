// The live ticker against the fake league: the debounce of pushed messages,
// one request at a time, round switches, failures, and what a round shows.

#include "screens/ticker/ticker_screen_state.h"

#include "../fixture/league_rig.h"

#include "core/clock.h"
#include "server/api.h"
#include "session/session.h"
#include "support/league/fake_league.h"
#include "support/league/league_seed.h"
#include "support/league/settle_fast.h"
#include "support/test_env.h"
#include "support/ui_script.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

const char *kTicker = "/leagues/\\d+/rounds/\\d+/ticker";

struct Rig : LeagueRig {
    std::unique_ptr<TickerScreenState> s;

    void open(int round = 2) {
        s = std::make_unique<TickerScreenState>();
        s->setSession(session.get());
        s->setInteraction(&ui);
        s->setLeagueId(ids.league);
        s->setInitialRound(round);
        s->setLeagueName("Bezirksliga Nord");
        s->start();
    }
    // Ticker requests that reached the server, also those a test's own route answered.
    int requests() const { return int(tickerPaths().size()); }
    QStringList tickerPaths() const {
        const QRegularExpression re(QStringLiteral("^/api") + QLatin1String(kTicker) + QLatin1Char('$'));
        QStringList out;
        for (const FakeServer::Request &r : const_cast<FakeLeague &>(league).server().requests())
            if (r.method == "GET" && re.match(r.path()).hasMatch()) out.append(r.path());
        return out;
    }
    bool idle() { return QTest::qWaitFor([this] { return !s->busy(); }, 10000); }
    // Ticker replies of a test's own, held until the gate opens; each names its round.
    void holdTicker(const QString &gate) {
        league.server().onPrefix("GET", QStringLiteral("/api/leagues/"), [this, gate](const FakeServer::Request &r) {
            const QStringList parts = r.path().split('/');
            const QJsonObject body = heldReply(parts.value(3).toInt(), parts.value(5).toInt());
            return FakeServer::Reply::json(body).heldBy(gate);
        });
    }
    QJsonObject heldReply(int league, int round) {
        Q_UNUSED(league);
        return {{"rounds", QJsonArray{1, 2, 3}}, {"fixtures", QJsonArray{}}, {"events", QJsonArray{}}, {"round", round}};
    }
};

} // namespace

class TestTicker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Api::setDefaultTimeoutsForTests(5000, 2000); }

    // Five messages within half a second: one request, 800 ms after the last.
    void burstGivesOneRequest() {
        Rig r;
        QVERIFY(r.login());
        ManualClock clock;
        r.open();
        QVERIFY(r.idle());
        QVERIFY(r.s->hasData());
        QCOMPARE(r.requests(), 1);
        for (int i = 0; i < 5; ++i) {
            r.s->onLive();
            clock.advance(100);
        }
        clock.advance(699);
        QCOMPARE(clock.pending(), 1); // the debounce still waits, and no request has started
        QCOMPARE(r.requests(), 1);
        clock.advance(1);
        QTRY_COMPARE(r.requests(), 2);

        // A message on the league's channel is one of them.
        QTRY_COMPARE(r.league.server().socketCount(), 1);
        QVERIFY(r.idle());
        QCOMPARE(clock.pending(), 0);
        r.league.push("league", r.ids.league, {{"type", "ticker"}});
        QTRY_COMPARE(clock.pending(), 1); // the message arrived and started the debounce
        clock.advance(800);
        QTRY_COMPARE(r.requests(), 3);
    }

    // Loads asked for while a request runs lead to exactly one more.
    void oneRequestAtATime() {
        Rig r;
        QVERIFY(r.login());
        r.holdTicker("first");
        r.open();
        QTRY_COMPARE(r.requests(), 1);
        for (int i = 0; i < 3; ++i) r.s->load();
        QTest::qWait(50);
        QCOMPARE(r.requests(), 1);
        r.league.server().openGate("first");
        QTRY_COMPARE(r.requests(), 2);
        QVERIFY(r.idle());
        QTest::qWait(50);
        QCOMPARE(r.requests(), 2);
    }

    // A reply for a round no longer shown is dropped; the new round follows.
    void roundSwitchDropsTheOldReply() {
        Rig r;
        QVERIFY(r.login());
        r.holdTicker("round2");
        r.open(2);
        QTRY_COMPARE(r.requests(), 1);
        r.s->setRound(3);
        QVERIFY(!r.s->hasData());
        QCOMPARE(r.s->title(), QStringLiteral("Liveticker · 3. Spieltag"));
        r.league.server().openGate("round2");
        QTRY_COMPARE(r.requests(), 2);
        QVERIFY(r.idle());
        QVERIFY(r.s->hasData());
        QCOMPARE(r.s->data()->value("round").toInt(), 3); // the reply for round 2 was dropped
        QCOMPARE(r.tickerPaths().last(), QStringLiteral("/api/leagues/%1/rounds/3/ticker").arg(r.ids.league));
        r.s->setRound(3);
        QTest::qWait(50);
        QCOMPARE(r.requests(), 2);
    }

    // Nothing shown yet: the failure with a retry; a ticker shown stays as it is.
    void failures() {
        Rig r;
        QVERIFY(r.login());
        r.league.addFault({FakeLeague::Fault::ServerError, 1, "GET", kTicker});
        r.open();
        QVERIFY(r.idle());
        QVERIFY(r.s->failed());
        r.s->load();
        QVERIFY(r.idle());
        QVERIFY(r.s->hasData());
        const QJsonObject shown = *r.s->data();
        r.league.addFault({FakeLeague::Fault::Drop, 1, "GET", kTicker});
        r.s->load();
        QTRY_COMPARE(r.requests(), 3);
        QVERIFY(r.idle());
        QVERIFY(!r.s->failed());
        QCOMPARE(*r.s->data(), shown);
    }

    // Today's round of the demo league after a few visits and a result.
    void roundFromTheLeague() {
        Rig r;
        QVERIFY(r.login());
        league::Game &g = r.startToday(1);
        QVERIFY(!r.league.enterVisitElsewhere(g.id, 180));
        QVERIFY(!r.league.enterVisitElsewhere(g.id, 26));
        r.league.enterResultByHand(r.ids.todayGames[1], 2, 1);
        r.open();
        QVERIFY(r.idle());
        QVERIFY(r.s->live());
        QCOMPARE(r.s->rounds(), QVariantList({1, 2, 3}));
        const QVariantList fixtures = r.s->fixtures();
        QCOMPARE(fixtures.size(), 2);
        const QVariantMap today = fixtures.first().toMap();
        QCOMPARE(today.value("status").toString(), QStringLiteral("läuft"));
        QCOMPARE(today.value("score").toString(), QStringLiteral("1 : 0"));
        const QVariantList liveGames = today.value("liveGames").toList();
        QCOMPARE(liveGames.size(), 1);
        const QVariantMap tile = liveGames.first().toMap();
        QCOMPARE(tile.value("caption").toString(), QStringLiteral("Spiel 1 · Einzel · Board 1"));
        QCOMPARE(tile.value("home").toMap().value("remaining").toString(), QStringLiteral("321"));
        QCOMPARE(tile.value("home").toMap().value("line").toString(), QStringLiteral("zuletzt 180 · Ø 180.0"));
        QCOMPARE(tile.value("home").toMap().value("turn").toBool(), true);
        QCOMPARE(tile.value("away").toMap().value("turn").toBool(), false);
        QCOMPARE(tile.value("home").toMap().value("names").toString(), QStringLiteral("Jonas Behrens"));
        const QVariantList events = r.s->events();
        QVERIFY(!events.isEmpty());
        QStringList kinds;
        for (const QVariant &e : events) kinds.append(e.toMap().value("kind").toString());
        QVERIFY2(kinds.contains("max") && kinds.contains("game"), qPrintable(kinds.join(',')));
        QCOMPARE(events.first().toMap().value("matchup").toString(), QStringLiteral("DC Nordstadt 1 – Steel Linden"));
        QCOMPARE(events.first().toMap().value("time").toString().size(), 5);
    }

    void statusLine_data() {
        QTest::addColumn<QJsonObject>("fixture");
        QTest::addColumn<QString>("line");
        const QJsonArray pending{QJsonObject{{"status", "pending"}}};
        const QJsonArray oneDone{QJsonObject{{"status", "pending"}}, QJsonObject{{"status", "finished"}}};
        QTest::newRow("forfeit wins") << QJsonObject{{"status", "live"}, {"forfeit", "away"}} << "Nichtantritt";
        QTest::newRow("live") << QJsonObject{{"status", "live"}} << "läuft";
        QTest::newRow("finished") << QJsonObject{{"status", "finished"}} << "Endstand";
        QTest::newRow("scheduled, a game done") << QJsonObject{{"status", "scheduled"}, {"games", oneDone}} << "läuft";
        QTest::newRow("scheduled, all pending") << QJsonObject{{"status", "scheduled"}, {"games", pending}} << "geplant";
    }
    void statusLine() {
        QFETCH(QJsonObject, fixture);
        QFETCH(QString, line);
        QCOMPARE(TickerScreenState::statusLine(fixture), line);
    }

    // A round as a server may send it: a side without "current", a bad time, one round only.
    void oddRound() {
        Rig r;
        QVERIFY(r.login());
        const QJsonObject game{{"id", 9}, {"position", 3}, {"type", "double"}, {"status", "live"}, {"homeLegs", 1}, {"awayLegs", 0},
                               {"home", QJsonArray{"A", "B"}}, {"away", QJsonArray{"C", "D"}},
                               {"current", QJsonObject{{"turn", "home"}, {"home", QJsonObject{{"remaining", 40}, {"last", "Bust"}}}}}};
        const QJsonObject reply{{"rounds", QJsonArray{2}},
                                {"fixtures", QJsonArray{QJsonObject{{"id", 4}, {"status", "live"}, {"homeTeamName", "H"}, {"awayTeamName", "G"},
                                                                    {"games", QJsonArray{game}}}}},
                                {"events", QJsonArray{QJsonObject{{"kind", "weird"}, {"at", "gestern"}, {"text", "Hallo"}, {"fixtureId", 4}}}}};
        r.league.server().onPrefix("GET", QStringLiteral("/api/leagues/"), [reply](const FakeServer::Request &) { return FakeServer::Reply::json(reply); });
        r.open();
        QVERIFY(r.idle());
        QVERIFY(r.s->rounds().isEmpty());
        const QVariantMap tile = r.s->fixtures().first().toMap().value("liveGames").toList().first().toMap();
        QCOMPARE(tile.value("caption").toString(), QStringLiteral("Spiel 3 · Doppel"));
        QCOMPARE(tile.value("home").toMap().value("line").toString(), QStringLiteral("zuletzt Bust"));
        QVERIFY(tile.value("home").toMap().value("bust").toBool());
        QVERIFY(tile.value("home").toMap().value("turn").toBool());
        QCOMPARE(tile.value("away").toMap().value("remaining").toString(), QStringLiteral("–"));
        QCOMPARE(tile.value("away").toMap().value("line").toString(), QString());
        const QVariantMap event = r.s->events().first().toMap();
        QCOMPARE(event.value("time").toString(), QString());
        QCOMPARE(event.value("icon").toString(), QStringLiteral("sports_score"));
        QCOMPARE(event.value("matchup").toString(), QString()); // a single fixture needs no line
    }
};

QTEST_MAIN(TestTicker)
#include "tst_ticker.moc"
