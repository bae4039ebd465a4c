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
#include "support/view_harness.h"
#include "screens/bound_replies.h"
#include "screens/screens_support.h"
#include "ui/theme.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <functional>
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

// The ticker in the app shell, logged in as the home captain.
struct TickerView {
    FakeLeague league;
    DemoLeague ids = seedDemoLeague(league.data());
    ViewHarness h;

    explicit TickerView(QSize size, const QString &palette = QStringLiteral("blue")) : h(size, palette) {}
    bool open(int round = 2) {
        const league::User &u = league.data().users[ids.homeCaptain];
        if (!settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok()) return false;
        return h.show(QStringLiteral("TickerScreen.qml"),
                      {{"leagueId", ids.league}, {"round", round}, {"leagueName", "Bezirksliga Nord"}}) != nullptr;
    }
    QRectF rectOf(const QString &name) {
        QQuickItem *item = h.find(name);
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }
};

// How many pixels of the picture inside the rectangle lie near the colour.
int pixelsNear(const QImage &shot, const QRect &area, QColor colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) < 60) ++n;
        }
    return n;
}

// A finger pulls the list down by `dy` and lets go.
void pull(ViewHarness &h, QQuickItem *list, int dy) {
    QPoint at = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
    QTest::mousePress(h.view(), Qt::LeftButton, {}, at);
    for (int step = 0; step < 12; ++step) {
        at.ry() += dy / 12;
        QTest::mouseMove(h.view(), at, 16);
    }
    QTest::mouseRelease(h.view(), Qt::LeftButton, {}, at, 16);
}

// What a list told its views, as "changed first-last", "inserted first-last"
// and "removed first-last", in order.
struct Told {
    QStringList list;
    explicit Told(RowList *rows) {
        const auto note = [this](const char *what) {
            return [this, what](const QModelIndex &, int first, int last) {
                list << QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last);
            };
        };
        QObject::connect(rows, &QAbstractItemModel::rowsInserted, rows, note("inserted"));
        QObject::connect(rows, &QAbstractItemModel::rowsRemoved, rows, note("removed"));
        QObject::connect(rows, &QAbstractItemModel::dataChanged, rows, [this](const QModelIndex &a, const QModelIndex &b) {
            list << QStringLiteral("changed %1-%2").arg(a.row()).arg(b.row());
        });
    }
};

// A round of `count` fixtures, each with two games (one pending without
// players), and as many events; fixture i has the id 1000 + i.
QJsonObject roundOf(int count) {
    QJsonArray fixtures, events;
    for (int i = 0; i < count; ++i) {
        const QJsonArray games{QJsonObject{{"id", 5000 + 2 * i}, {"position", 1}, {"type", "single"}, {"status", "finished"},
                                           {"homeLegs", 2}, {"awayLegs", 1}, {"winner", "home"},
                                           {"home", QJsonArray{QStringLiteral("Heim %1").arg(i)}},
                                           {"away", QJsonArray{QStringLiteral("Gast %1").arg(i)}}},
                               QJsonObject{{"id", 5001 + 2 * i}, {"position", 2}, {"type", "single"}, {"status", "pending"}}};
        fixtures.append(QJsonObject{{"id", 1000 + i}, {"status", "live"}, {"homeGames", 1}, {"awayGames", 0},
                                    {"homeTeamName", QStringLiteral("Heimteam %1").arg(i)},
                                    {"awayTeamName", QStringLiteral("Gastteam %1").arg(i)}, {"games", games}});
        events.append(QJsonObject{{"kind", "leg"}, {"at", "2026-03-14T19:30:00Z"}, {"text", QStringLiteral("Ereignis %1").arg(i)},
                                  {"fixtureId", 1000 + i}});
    }
    return {{"rounds", QJsonArray{1, 2}}, {"fixtures", fixtures}, {"events", events}};
}

// The items below `item` whose names match.
int countNamed(QQuickItem *item, const QRegularExpression &name) {
    int n = name.match(item->objectName()).hasMatch() ? 1 : 0;
    for (QQuickItem *child : item->childItems()) n += countNamed(child, name);
    return n;
}

// The text of the event box `name` as shown.
QString eventText(ViewHarness &h, const QString &name) {
    QQuickItem *text = screens::findIn(h.find(name), QStringLiteral("ticker-event-text"));
    return text ? text->property("text").toString() : QString();
}

// A live game's tile as the next frame shows it: the play mark on one side
// only, right beside that side's rest on its inner side (right of the home
// score, left of the away one), and on each side the names, the rest and
// the line of the last visit one below the other.
bool tileInOrder(ViewHarness &h, QQuickItem *tile, bool homeThrows) {
    if (!tile) return false;
    (void)h.grab();
    const auto inScene = [](QQuickItem *i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
    const auto shown = [&](const char *name) {
        QList<QRectF> out;
        for (QQuickItem *item : tile->findChildren<QQuickItem *>(QLatin1String(name)))
            if (item->isVisible()) out.append(inScene(item));
        return out;
    };
    const QList<QRectF> marks = shown("ticker-turn"), names = shown("ticker-names"), rests = shown("ticker-remaining"),
                        lasts = shown("ticker-last");
    if (marks.size() != 1 || names.size() != 2 || rests.size() != 2) return false;
    const QRectF mark = marks[0], rest = rests[homeThrows ? 0 : 1];
    const qreal gap = homeThrows ? mark.left() - rest.right() : rest.left() - mark.right();
    bool ok = gap >= -0.5 && gap <= 8 && std::abs(mark.center().y() - rest.center().y()) < 3;
    for (int side = 0; side < 2; ++side) ok = ok && rests[side].top() >= names[side].bottom() - 0.5;
    for (const QRectF &last : lasts) ok = ok && last.top() >= rests[0].bottom() - 0.5;
    if (!ok) qWarning() << "mark" << mark << "names" << names << "rests" << rests << "last visits" << lasts;
    return ok;
}

// Whether the item lies whole inside the list's area.
bool inSight(QQuickItem *item, QQuickItem *list) {
    if (!item || !list || !item->isVisible()) return false;
    const QRectF area = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    const QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(shown);
}

} // namespace

class TestTicker : public QObject {
    Q_OBJECT
private Q_SLOTS:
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

    // A pull shows as refreshing until its load returns; a pull while a load
    // runs only queues the next one and shows nothing to wait for.
    void pullRefresh() {
        Rig r;
        QVERIFY(r.login());
        r.holdTicker("first");
        r.open();
        QTRY_VERIFY(r.s->busy());
        r.s->refresh();
        QVERIFY(!r.s->refreshing());
        r.league.server().openGate("first");
        QVERIFY(r.idle());
        r.holdTicker("second");
        r.s->refresh();
        QVERIFY(r.s->refreshing());
        r.league.server().openGate("second");
        QVERIFY(r.idle());
        QVERIFY(!r.s->refreshing());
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

    // Nothing shown yet: the failure with a retry; a ticker shown stays as it
    // is, silently after a pushed message, with the error after a pull.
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
        QVERIFY(r.ui.toasts().isEmpty());

        r.league.addFault({FakeLeague::Fault::ServerError, 1, "GET", kTicker});
        r.s->refresh();
        QTRY_COMPARE(r.requests(), 4);
        QVERIFY(r.idle());
        QCOMPARE(r.ui.toasts(), QStringList{QStringLiteral("error Fehler 500")});
        QCOMPARE(*r.s->data(), shown);
        r.s->refresh();
        QTRY_COMPARE(r.requests(), 5);
        QVERIFY(r.idle());
        QCOMPARE(r.ui.toasts().size(), 1);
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


    // A reload tells the view only what it changed: nothing for the same
    // round (the busy flag moves alone), the one card whose game went on,
    // and the new event at the top, the events before it kept.
    void reloadTellsOnlyWhatChanged() {
        Rig r;
        QVERIFY(r.login());
        league::Game &g = r.startToday(1);
        QVERIFY(!r.league.enterVisitElsewhere(g.id, 180));
        r.open();
        QVERIFY(r.idle());
        QCOMPARE(r.s->fixtures().size(), 2);
        QCOMPARE(r.s->events().size(), 1);
        Told fixtures(r.s->fixturesList()), events(r.s->eventsList());
        QSignalSpy menu(r.s.get(), &TickerScreenState::menuChanged), live(r.s.get(), &TickerScreenState::liveChanged),
            outcome(r.s.get(), &TickerScreenState::outcomeChanged), busy(r.s.get(), &TickerScreenState::busyChanged);

        r.s->load();
        QVERIFY(r.idle());
        QCOMPARE(busy.size(), 2);
        QCOMPARE(fixtures.list, QStringList());
        QCOMPARE(events.list, QStringList());
        QCOMPARE(menu.size() + live.size() + outcome.size(), 0);

        const QVariantList before = r.s->events();
        QVERIFY(!r.league.enterVisitElsewhere(g.id, 140));
        QVERIFY(!r.league.enterVisitElsewhere(g.id, 171));
        r.s->load();
        QVERIFY(r.idle());
        QCOMPARE(fixtures.list, QStringList{"changed 0-0"});
        QCOMPARE(events.list, QStringList{"inserted 0-0"});
        QCOMPARE(r.s->events().mid(1), before);
        const QVariantMap tile = r.s->fixtures().first().toMap().value("liveGames").toList().first().toMap();
        QCOMPARE(tile.value("home").toMap().value("remaining").toString(), QStringLiteral("150"));
        QVERIFY(r.s->events().first().toMap().value("text").toString().endsWith(QStringLiteral("wirft 171")));
        QCOMPARE(menu.size() + live.size() + outcome.size(), 0);
    }

    // A server that keeps only its latest events: the newest comes in at the
    // top and the oldest goes at the bottom, the rows between stay as they are.
    void latestEventsOnly() {
        Rig r;
        QVERIFY(r.login());
        int newest = 3;
        r.league.server().onPrefix("GET", QStringLiteral("/api/leagues/"), [&newest](const FakeServer::Request &) {
            QJsonArray events;
            for (int n = newest; n > newest - 3; --n)
                events.append(QJsonObject{{"kind", "max"}, {"at", "2026-03-14T19:30:00Z"}, {"text", QStringLiteral("Ereignis %1").arg(n)}});
            return FakeServer::Reply::json(QJsonObject{{"fixtures", QJsonArray{}}, {"events", events}});
        });
        r.open();
        QVERIFY(r.idle());
        Told told(r.s->eventsList());
        newest = 5;
        r.s->load();
        QVERIFY(r.idle());
        QCOMPARE(told.list, QStringList({"inserted 0-1", "removed 3-4"}));
        QStringList texts;
        for (const QVariant &e : r.s->events()) texts << e.toMap().value("text").toString();
        QCOMPARE(texts, QStringList({"Ereignis 5", "Ereignis 4", "Ereignis 3"}));
    }

    // The games of a card stay shown over reloads until they are hidden
    // again; another round starts with every card collapsed.
    void gamesStayShown() {
        Rig r;
        QVERIFY(r.login());
        league::Game &g = r.startToday(1);
        r.open();
        QVERIFY(r.idle());
        const auto expanded = [&r] { return r.s->fixtures().first().toMap().value("expanded").toBool(); };
        QCOMPARE(r.s->fixtures().first().toMap().value("id").toInt(), r.ids.today);
        QVERIFY(!expanded());
        Told told(r.s->fixturesList());
        r.s->toggleGames(r.ids.today);
        QVERIFY(expanded());
        QCOMPARE(told.list, QStringList{"changed 0-0"});
        QVERIFY(!r.league.enterVisitElsewhere(g.id, 100));
        r.s->load();
        QVERIFY(r.idle());
        QVERIFY(expanded());
        r.s->toggleGames(r.ids.today);
        QVERIFY(!expanded());

        r.s->toggleGames(r.ids.today);
        r.s->setRound(3);
        QVERIFY(r.s->fixtures().isEmpty());
        QVERIFY(r.idle());
        r.s->setRound(2);
        QVERIFY(r.idle());
        QVERIFY(!expanded());
    }

    // ---- Views ---------------------------------------------------------

    // A visit on another device: once the burst is over the ticker reloads,
    // the live game shows its new rest and the event comes first, under
    // the heading, in both layouts; a result by hand ends the game's tile.
    void messageShowsTheEvent_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("homeStarts");
        QTest::newRow("one column") << QSize(800, 480) << true;
        QTest::newRow("two columns") << QSize(1280, 720) << false;
    }
    void messageShowsTheEvent() {
        QFETCH(QSize, size);
        QFETCH(bool, homeStarts);
        ManualClock clock;
        TickerView v(size);
        league::Game &g = v.league.data().games[v.ids.todayGames[0]];
        g.firstStarter = homeStarts ? QStringLiteral("home") : QStringLiteral("away");
        v.league.data().settle(g.id);
        QVERIFY(v.open());
        const QString tile = QStringLiteral("ticker-live-%1").arg(g.id);
        QVERIFY(v.h.waitFor(tile));
        QVERIFY(v.h.waitFor("ticker-no-events"));
        QVERIFY(tileInOrder(v.h, v.h.find(tile), homeStarts));
        QTRY_COMPARE(v.league.server().socketCount(), 1);

        const int idle = clock.pending(); // the session's token renewal runs on it too
        QVERIFY(!v.league.enterVisitElsewhere(g.id, 180));
        QTRY_COMPARE(clock.pending(), idle + 1);
        QVERIFY(v.h.find("ticker-no-events")->isVisible()); // nothing before the burst is over
        clock.advance(TickerScreenState::debounceMs);
        QTRY_VERIFY(eventText(v.h, "ticker-event-0").endsWith(QStringLiteral("wirft 180")));
        QVERIFY(v.h.gone("ticker-no-events"));
        QQuickItem *rest = screens::findIn(v.h.find(tile), "ticker-remaining");
        QTRY_COMPARE(rest->property("text").toString(), homeStarts ? QStringLiteral("321") : QStringLiteral("501"));
        // The other side throws next, and the thrower's side has its last visit.
        QVERIFY(tileInOrder(v.h, v.h.find(tile), !homeStarts));
        QQuickItem *matchup = screens::findIn(v.h.find("ticker-event-0"), "ticker-event-matchup");
        QVERIFY(matchup && matchup->isVisible());
        QCOMPARE(matchup->property("text").toString(), QStringLiteral("DC Nordstadt 1 – Steel Linden"));

        // The game's result by hand: its tile goes, the card stays.
        v.league.enterResultByHand(g.id, 2, 0);
        QTRY_COMPARE(clock.pending(), idle + 1);
        clock.advance(TickerScreenState::debounceMs);
        QVERIFY(v.h.gone(tile));
        QVERIFY(v.h.find(QStringLiteral("ticker-fixture-%1").arg(v.ids.today))->isVisible());
        VERIFY_NO_QML_WARNINGS(v.h);
    }

    // A long round makes only the cards and events in sight; it scrolls to
    // its last event, and a card whose games were opened shows them again
    // when it comes back into sight.
    void longRound_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("cardList");
        QTest::addColumn<QString>("eventList");
        QTest::newRow("one column") << QSize(800, 480) << "ticker-column" << "ticker-column";
        QTest::newRow("two columns") << QSize(1280, 720) << "ticker-fixtures" << "ticker-events";
    }
    void longRound() {
        QFETCH(QSize, size);
        QFETCH(QString, cardList);
        QFETCH(QString, eventList);
        TickerView v(size);
        const QJsonObject reply = roundOf(300);
        v.league.server().onPrefix("GET", QStringLiteral("/api/leagues/"), [reply](const FakeServer::Request &) { return FakeServer::Reply::json(reply); });
        QVERIFY(v.open());
        QVERIFY(screens::tap(v.h, "ticker-games-1001"));
        QVERIFY(v.h.waitFor("ticker-game-1001-1"));
        const int cards = countNamed(v.h.view()->contentItem(), QRegularExpression("^ticker-fixture-\\d+$"));
        const int events = countNamed(v.h.view()->contentItem(), QRegularExpression("^ticker-event-\\d+$"));
        QVERIFY2(cards > 0 && cards < 30 && events < 60, qPrintable(QStringLiteral("%1 cards, %2 events").arg(cards).arg(events)));

        QQuickItem *cardsList = v.h.find(cardList);
        QMetaObject::invokeMethod(cardsList, "positionViewAtEnd");
        QTRY_VERIFY(!v.h.find("ticker-fixture-1001")); // out of sight, out of the list
        QMetaObject::invokeMethod(cardsList, "positionViewAtBeginning");
        QTRY_VERIFY(inSight(v.h.find("ticker-game-1001-1"), cardsList));

        QQuickItem *eventsList = v.h.find(eventList);
        QMetaObject::invokeMethod(eventsList, "positionViewAtEnd");
        QTRY_VERIFY(inSight(v.h.find("ticker-event-299"), eventsList));
        QCOMPARE(eventText(v.h, "ticker-event-299"), QStringLiteral("Ereignis 299"));
        VERIFY_NO_QML_WARNINGS(v.h);
    }

    // A round at each bound of a reply and past it: the cards and events, a
    // long team name cut; past a bound the ticker's failure with its retry;
    // either way the back arrow is answered.
    void bounds_data() { bounds::addEdges(); }
    void bounds() {
        QFETCH(bounds::Bound, bound);
        QFETCH(bool, past);
        TickerView v(QSize(800, 480));
        const league::User &u = v.league.data().users[v.ids.homeCaptain];
        QVERIFY(settle(v.h.session()->login(v.league.baseUrl(), u.login, u.password, false)).ok());
        const QJsonObject round = roundOf(3);
        const QStringList list{bound == bounds::Bound::Entries ? QStringLiteral("events") : QStringLiteral("fixtures")};
        bounds::serve(v.league.server(), QStringLiteral("/leagues/%1/rounds/2/ticker").arg(v.ids.league),
                      bounds::atBound(round, bound, past, list, QStringLiteral("homeTeamName")));
        QVERIFY(bounds::showOverBase(v.h, QStringLiteral("TickerScreen.qml"), {{"leagueId", v.ids.league}, {"round", 2}, {"leagueName", "Bezirksliga Nord"}}));

        if (past) {
            QVERIFY(v.h.waitFor("ticker-error"));
            QVERIFY(v.h.find("ticker-retry")->isVisible());
        } else {
            QVERIFY(v.h.waitFor("ticker-home-1000"));
            QCOMPARE(v.h.text("ticker-home-1000"), bound == bounds::Bound::Text ? bounds::longTextShown() : QStringLiteral("Heimteam 0"));
            auto *state = v.h.find("tickerScreen")->findChild<TickerScreenState *>();
            QCOMPARE(state->events().size(), bound == bounds::Bound::Entries ? ReplyBounds::maxEntries : 3);
        }
        QVERIFY(bounds::backAnswered(v.h));
        VERIFY_NO_QML_WARNINGS(v.h);
    }

    // A failed first load offers its retry as the text is written.
    void retryAsWritten() {
        TickerView v(QSize(800, 480));
        v.league.addFault({FakeLeague::Fault::ServerError, 1, "GET", kTicker});
        QVERIFY(v.open());
        QVERIFY(v.h.waitFor("ticker-retry"));
        QCOMPARE(v.h.text("ticker-retry"), QStringLiteral("Erneut versuchen"));
        QCOMPARE(screens::recasedTexts(v.h), QStringList());
        QVERIFY(screens::tap(v.h, "ticker-retry"));
        QVERIFY(v.h.waitFor(QStringLiteral("ticker-fixture-%1").arg(v.ids.today)));
        VERIFY_NO_QML_WARNINGS(v.h);
    }

    // The round menu lies on the theme's surface with the shown round marked
    // in its green; a choice shows that round and closes the menu.
    void roundMenu_data() {
        QTest::addColumn<QString>("palette");
        for (const char *palette : {"dark", "blue", "light"}) QTest::newRow(palette) << palette;
    }
    void roundMenu() {
        QFETCH(QString, palette);
        TickerView v(QSize(800, 480), palette);
        QVERIFY(v.open());
        QVERIFY(v.h.waitFor(QStringLiteral("ticker-fixture-%1").arg(v.ids.today)));
        QVERIFY(screens::tap(v.h, "ticker-round"));
        QQuickItem *shown = v.h.waitFor("ticker-round-2");
        QVERIFY(shown && v.h.waitFor("ticker-round-3"));
        QObject *menu = screens::dialogOf(v.h, "ticker-round-3");
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        const QImage shot = v.h.grab();
        const QRect row = shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height())).toRect();
        const QColor primary = Theme::instance()->primary();
        QVERIFY2(pixelsNear(shot, row, primary) > 5, "the shown round is not marked in the theme's colour");
        QCOMPARE(pixelsNear(shot, row, QColor(0xE9, 0x1E, 0x63)), 0); // the style's pink
        const QRect other = v.rectOf("ticker-round-3").toRect();
        QCOMPARE(pixelsNear(shot, other, primary), 0);
        if (palette != QLatin1String("light")) {
            const QColor sheet = shot.pixelColor(other.right() - 8, other.center().y());
            QVERIFY2(qGray(sheet.rgb()) < 90, qPrintable(sheet.name()));
        }
        v.h.shootView(QStringLiteral("ticker-round-menu"));

        QVERIFY(v.h.tap(v.h.find("ticker-round-3")));
        QTRY_VERIFY(!menu->property("visible").toBool());
        QTRY_COMPARE(v.h.text("pageBar-title"), QStringLiteral("Liveticker · 3. Spieltag"));
        QTRY_VERIFY(v.h.find(QStringLiteral("ticker-fixture-%1").arg(v.ids.nextWeek)));
        QVERIFY(!menu->property("visible").toBool());
        VERIFY_NO_QML_WARNINGS(v.h);
    }

    // Pulled down in the narrow layout, the refresh indicator sits above the
    // first card and leaves its score free until the load has returned.
    void refreshBesideTheScore() {
        TickerView v(QSize(800, 480));
        QVERIFY(v.open());
        const QString score = QStringLiteral("ticker-score-%1").arg(v.ids.today);
        QVERIFY(v.h.waitFor(score));
        QVERIFY(v.h.find("ticker-column")->isVisible());
        // The next load is answered only when the test says so.
        v.league.server().onPrefix("GET", QStringLiteral("/api/leagues/"), [](const FakeServer::Request &) {
            return FakeServer::Reply::json(QJsonObject{{"rounds", QJsonArray{1, 2, 3}}, {"fixtures", QJsonArray{}}, {"events", QJsonArray{}}})
                .heldBy(QStringLiteral("refresh"));
        });
        pull(v.h, v.h.find("ticker-column"), 240);
        QTRY_VERIFY(v.h.find("ticker-refresh") && v.h.find("ticker-refresh")->isVisible());
        QTRY_VERIFY(!v.h.find("ticker-column")->property("moving").toBool());
        const QRectF indicator = v.rectOf("ticker-refresh");
        QVERIFY(!indicator.isEmpty());
        QVERIFY2(!indicator.intersects(v.rectOf(score)), "the refresh indicator covers the score");
        v.h.shootView(QStringLiteral("ticker-refresh"));
        v.league.server().openGate(QStringLiteral("refresh"));
        QTRY_VERIFY(!v.h.find("ticker-refresh") || !v.h.find("ticker-refresh")->isVisible());
        VERIFY_NO_QML_WARNINGS(v.h);
    }

    void statusLine_data() {
        QTest::addColumn<QJsonObject>("fixture");
        QTest::addColumn<QString>("line");
        const QJsonArray pending{QJsonObject{{"status", "pending"}}};
        const QJsonArray oneDone{QJsonObject{{"status", "pending"}}, QJsonObject{{"status", "finished"}}};
        QTest::newRow("forfeit wins") << QJsonObject{{"status", "live"}, {"forfeit", "away"}} << "Nichtantritt";
        QTest::newRow("live") << QJsonObject{{"status", "live"}} << "läuft";
        QTest::newRow("forfeit of another type") << QJsonObject{{"status", "live"}, {"forfeit", QJsonArray{}}} << "läuft";
        QTest::newRow("finished") << QJsonObject{{"status", "finished"}} << "Endstand";
        QTest::newRow("scheduled, a game done") << QJsonObject{{"status", "scheduled"}, {"games", oneDone}} << "läuft";
        QTest::newRow("scheduled, all pending") << QJsonObject{{"status", "scheduled"}, {"games", pending}} << "geplant";
    }
    void statusLine() {
        QFETCH(QJsonObject, fixture);
        QFETCH(QString, line);
        QCOMPARE(TickerScreenState::statusLine(fixture), line);
    }

    // A round as a server may send it: a side without its "current" values, a bad time, one round only.
    void oddRound() {
        Rig r;
        QVERIFY(r.login());
        const QJsonObject game{{"id", 9}, {"position", 3}, {"type", "double"}, {"status", "live"}, {"homeLegs", 1}, {"awayLegs", 0},
                               {"home", QJsonArray{"A", "B"}}, {"away", QJsonArray{"C", "D"}},
                               {"current", QJsonObject{{"turn", "home"}, {"home", QJsonObject{{"remaining", 40}, {"last", "Bust"}}},
                                                       {"away", QJsonObject{{"last", QJsonArray{}}}}}}}; // a "last" of another type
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
