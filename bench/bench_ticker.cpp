// The live ticker of a round of 10, 100 and 1000 fixtures (four games each,
// every fourth fixture live) with as many events, in the real app shell
// (1280 × 720: both columns) against the fake league on its own thread:
// - Shown: the page pushed until its round is loaded and drawn, as CPU time
//   of the UI thread (the league's work is not counted);
// - LiveMessage: a message on the league's channel (a visit: the remaining
//   score of the first live game changed and a new event came first, the
//   oldest one went) through to the reload it leads to and the next frame,
//   CPU time of the UI thread. The 800 ms the ticker waits for more messages
//   are stepped on a manual clock: the span holds the message's arrival, the
//   reload and the frame, not the wait;
// - LongestStretch: during such a message, the longest the UI thread worked
//   without turning to its events, which is how long a tap then waits
//   (wall and CPU time).

#include "list_bench.h"
#include "core/clock.h"
#include "screens/ticker/ticker_screen_state.h"
#include "server/live_channel.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace {

constexpr int shownRound = 2;

// A round of `rows` fixtures and `rows` events; `version` counts the visits
// so far, each of which changed the first live game and added an event.
struct BigRound {
    int leagueId = 0;
    int rows = 0;
    int version = 0;
};

QJsonObject side(int remaining, int last, double average) {
    return {{"remaining", remaining}, {"last", QString::number(last)}, {"average", average}};
}

QJsonObject game(int id, int position, const QString &status, int fixture, int version) {
    const auto names = [&](const char *who, int k) {
        return QJsonArray{QStringLiteral("%1 Spieler %2-%3").arg(QLatin1String(who)).arg(fixture).arg(k)};
    };
    QJsonObject g{{"id", id},        {"position", position}, {"type", position == 3 ? "double" : "single"}, {"status", status},
                  {"homeLegs", 0}, {"awayLegs", 0}};
    if (status != QLatin1String("pending") || position == 3) {
        g.insert("home", names("Heim", position));
        g.insert("away", names("Gast", position));
    }
    if (status == QLatin1String("finished")) {
        g.insert("homeLegs", 2);
        g.insert("awayLegs", fixture % 3);
        g.insert("winner", fixture % 3 == 2 ? "away" : "home");
    } else if (status == QLatin1String("live")) {
        g.insert("board", position);
        g.insert("homeLegs", 1);
        const int remaining = fixture == 0 ? 501 - version % 400 : 301 - fixture % 200;
        g.insert("current", QJsonObject{{"turn", fixture % 2 ? "away" : "home"},
                                        {"home", side(remaining, 60 + fixture % 40, 55.5 + fixture % 30)},
                                        {"away", side(281 - fixture % 150, 45, 48.25)}});
    }
    return g;
}

QJsonObject fixture(int i, int version) {
    const QString status = i % 4 == 0 ? "live" : i % 4 == 1 ? "finished" : "scheduled";
    QJsonArray games;
    const int base = 10000 + i * 4;
    if (status == QLatin1String("finished")) {
        for (int k = 1; k <= 4; ++k) games.append(game(base + k, k, "finished", i, version));
    } else if (status == QLatin1String("live")) {
        games = {game(base + 1, 1, "finished", i, version), game(base + 2, 2, "live", i, version), game(base + 3, 3, "pending", i, version),
                 game(base + 4, 4, "pending", i, version)};
    } else {
        for (int k = 1; k <= 4; ++k) games.append(game(base + k, k, "pending", i, version));
    }
    return {{"id", 1000 + i},
            {"round", shownRound},
            {"status", status},
            {"homeGames", status == QLatin1String("scheduled") ? 0 : 1 + i % 3},
            {"awayGames", status == QLatin1String("scheduled") ? 0 : i % 2},
            {"homeTeamName", QStringLiteral("Team %1").arg(2 * i + 1)},
            {"awayTeamName", QStringLiteral("Team %1").arg(2 * i + 2)},
            {"homeVenue", QStringLiteral("Vereinsheim %1").arg(i % 40 + 1)},
            {"scheduledAt", "2026-03-14T19:30:00Z"},
            {"games", games}};
}

// Event `n` of the round, as a server keeps it.
QJsonObject event(int n, int rows) {
    static const char *kinds[] = {"max", "leg", "game", "fixture", "note"};
    const char *kind = kinds[n % 5];
    QJsonObject e{{"kind", kind},
                  {"at", QDateTime(QDate(2026, 3, 14), QTime(19, 30)).addSecs(20 * n).toUTC().toString(Qt::ISODate)},
                  {"text", QStringLiteral("Ereignis %1: Heim Spieler %2-1 wirft 180").arg(n).arg(n % rows)},
                  {"fixtureId", 1000 + n % rows}};
    if (n % 5 == 0) e.insert("tags", QJsonArray{QStringLiteral("Spiel %1").arg(n % 4 + 1)});
    return e;
}

QJsonObject roundReply(const BigRound &big) {
    QJsonArray fixtures, events;
    for (int i = 0; i < big.rows; ++i) fixtures.append(fixture(i, big.version));
    // Newest first: the latest `rows` events.
    for (int n = big.version + big.rows - 1; n >= big.version; --n) events.append(event(n, big.rows));
    return {{"rounds", QJsonArray{1, 2, 3}}, {"fixtures", fixtures}, {"events", events}};
}

void seedBigRound(FakeLeague &league, BigRound &big) {
    big.leagueId = league.data().addLeague(QStringLiteral("Großliga %1").arg(big.rows));
    league.route("GET", QStringLiteral("/leagues/{id}/rounds/{round}/ticker"), [&big](FakeLeague::Call &call) {
        if (call.arg(0) != big.leagueId) return FakeLeague::notFound(QStringLiteral("Liga"));
        return FakeLeague::ok(roundReply(big));
    });
}

LeaguesBySize<BigRound> &leagues() {
    return LeaguesBySize<BigRound>::instance([](FakeLeague &l, const DemoLeague &, BigRound &big) { seedBigRound(l, big); });
}

const QByteArray pageQml = "import Quillon\nTickerScreen {}\n";

QVariantMap pageOf(const BigRound &big) {
    return {{"leagueId", big.leagueId}, {"round", shownRound}, {"leagueName", QStringLiteral("Großliga")}};
}

// The newest event of the version is the first one shown.
bool holdsVersion(TickerScreenState *s, const BigRound &big) {
    const QString newest = QStringLiteral("Ereignis %1:").arg(big.version + big.rows - 1);
    return !s->events().isEmpty() && s->events().first().toMap().value("text").toString().startsWith(newest) &&
           s->fixtures().size() == big.rows;
}

// The page on screen, loaded and drawn, its live channel open; its debounce
// runs on a manual clock.
struct ShownTicker {
    ManualClock clock;
    ListScreen screen;
    TickerScreenState *s;
    ShownTicker(LeagueThread &l, const BigRound &big) : screen(l, pageQml, pageOf(big)) {
        s = screen.state<TickerScreenState>();
        if (!ListScreen::waitFor([&] { return s->hasData() && !s->busy(); }) || !holdsVersion(s, big)) qFatal("the ticker did not load");
        for (int i = 0; i < 3; ++i) screen.frame();
        waitForLiveChannel(l);
    }
    // A visit: the next version on the league's channel, and the reload once
    // the message has started the debounce.
    bool message(LeagueThread &l, BigRound &big) {
        l.call([&] {
            ++big.version;
            l.league().push(QStringLiteral("league"), big.leagueId, {{"type", "ticker"}});
        });
        if (!ListScreen::waitFor([&] { return clock.pending() > 0; })) return false;
        clock.advance(TickerScreenState::debounceMs);
        return s->busy();
    }
    // The reload has ended (checked cheaply: it is asked after every event).
    bool loaded() const { return !s->busy(); }
};

void BM_Shown(benchmark::State &state) {
    auto [big, l] = leagues().of(int(state.range(0)));
    ShownTicker base(*l, *big); // the app shell, logged in
    std::vector<double> cpu;
    for (auto _ : state) {
        TickerScreenState *s = nullptr; // the new page's, looked up once
        const double ms = cpuUntilPageShown(
            state, base.screen, pageQml, pageOf(*big),
            [&](QQuickItem *page) {
                if (!s) s = page->findChild<TickerScreenState *>();
                return s->hasData() && !s->busy();
            },
            [&](QQuickItem *) { return holdsVersion(s, *big); });
        if (ms < 0) state.SkipWithError("the ticker was not shown");
        cpu.push_back(ms);
    }
    reportCpu(state, cpu);
}
BENCHMARK(BM_Shown)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(20))->Unit(benchmark::kMillisecond);

void BM_LiveMessage(benchmark::State &state) {
    auto [big, l] = leagues().of(int(state.range(0)));
    ShownTicker shown(*l, *big);
    std::vector<double> cpu;
    for (auto _ : state) {
        bool started = false;
        const double ms = shown.screen.cpuUntilShown([&] { started = shown.message(*l, *big); }, [&] { return shown.loaded(); });
        if (ms < 0 || !started || !holdsVersion(shown.s, *big)) state.SkipWithError("the message was not shown");
        cpu.push_back(ms);
    }
    reportCpu(state, cpu);
}
BENCHMARK(BM_LiveMessage)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(40))->Unit(benchmark::kMillisecond);

void BM_LongestStretch(benchmark::State &state) {
    auto [big, l] = leagues().of(int(state.range(0)));
    ShownTicker shown(*l, *big);
    timeLongestStretch(
        state,
        [&] {
            return shown.message(*l, *big) && ListScreen::waitFor([&] { return shown.loaded(); }) &&
                   holdsVersion(shown.s, *big);
        },
        [&] { shown.screen.frame(); }, "the message was not shown");
}
BENCHMARK(BM_LongestStretch)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(40))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runListBenchmarks(argc, argv); }
