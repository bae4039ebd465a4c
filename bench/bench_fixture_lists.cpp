// The lists of the fixture report, the match day and the leagues page at 10,
// 100 and 1000 rows (a fixture of N games, a match day of N fixtures, N
// leagues), each page in the real app shell against the fake league on its
// own thread:
// - *Shown: the page pushed until its list is drawn, as CPU time of the UI
//   thread (the league's work is not counted);
// - ReportLiveMessage: a result entered elsewhere, announced on the
//   fixture's channel, until the report holds it and the next frame is
//   drawn; ReportLongestStretch: meanwhile, the longest the UI thread worked
//   without turning to its events, which is how long a tap then waits;
// - MatchdayReload: one fixture went live, the refresh until the list holds
//   it and is drawn; MatchdayLongestStretch likewise;
// - LeaguesFavorite: a star tapped until the favourites hold the league and
//   the next frame is drawn.

#include "list_bench.h"
#include "screens/fixture/fixture_screen_state.h"
#include "screens/home/matchday_page_state.h"
#include "screens/league/expansion_memory.h"
#include "screens/league/leagues_page_state.h"
#include "server/live_channel.h"
#include "session/session.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace {

// What one size adds to the demo league: a fixture of `rows` games, as many
// open fixtures of the home team, and as many leagues.
struct BigData {
    int rows = 0;
    int report = 0;            // the fixture of `rows` games
    int resultGame = 0;        // a game of it whose result each message changes
    int resultPosition = 0;
    int liveFixture = 0;       // a fixture of the match day each reload turns live or back
    int favorite = 0;          // a league of the open group, starred and unstarred
    int version = 0;
};

const QString kOpenGroup = QStringLiteral("level-Weitere Ligen");
// How long a page may take to be shown before it counts as never shown: long
// enough to measure a list that costs the square of its rows.
constexpr int kShownWithinMs = 600000;

void seedReport(league::LeagueData &d, const DemoLeague &demo, BigData &big) {
    const QDateTime today(QDate::currentDate(), QTime(19, 30));
    big.report = d.addFixture(demo.homeTeam, demo.awayTeam, demo.league, 9, today.toString(Qt::ISODate));
    const QList<int> &h = demo.homePlayers, &a = demo.awayPlayers;
    // Blocks of four singles and two doubles; the first third entered by hand,
    // two games live, the rest open with their line-ups in part.
    for (int i = 0; i < big.rows; ++i) {
        const bool dbl = i % 6 >= 4;
        const int k = i % 6;
        const QList<int> home = dbl ? QList<int>{h[(k * 2) % 6], h[(k * 2 + 1) % 6]} : QList<int>{h[k]};
        const QList<int> away = dbl ? QList<int>{a[(k * 2) % 6], a[(k * 2 + 1) % 6]} : QList<int>{a[k]};
        const bool done = i < big.rows / 3, live = !done && i < big.rows / 3 + 2;
        const bool filledHome = done || live || i % 2 == 0, filledAway = done || live || i % 3 == 0;
        const int g = d.addGame(big.report, dbl ? QStringLiteral("double") : QStringLiteral("single"), 1 + i % 2,
                                filledHome ? home : QList<int>(), filledAway ? away : QList<int>());
        league::Game &game = d.games[g];
        if (done) {
            game.firstStarter = QStringLiteral("home");
            game.manual = true;
            game.manualHomeLegs = 2;
            game.manualAwayLegs = i % 2;
            if (i % 5 == 0)
                game.extra.insert(QStringLiteral("highlights"),
                                  QJsonArray{QJsonObject{{"side", "home"}, {"kind", "max"}, {"value", 180}},
                                             QJsonObject{{"side", "away"}, {"kind", "hf"}, {"value", 121}}});
        } else if (live) {
            game.firstStarter = QStringLiteral("home");
        }
        d.settle(g);
        if (done && !big.resultGame) {
            big.resultGame = g;
            big.resultPosition = game.position;
        }
    }
    if (!big.resultGame) qFatal("no game entered by hand");
}

void seedMatchday(league::LeagueData &d, const DemoLeague &demo, BigData &big) {
    const QDateTime first(QDate::currentDate().addDays(1), QTime(19, 30));
    for (int i = 0; i < big.rows; ++i) {
        const bool home = i % 2 == 0;
        const int other = i % 3 == 0 ? demo.thirdTeam : demo.awayTeam;
        const int f = d.addFixture(home ? demo.homeTeam : other, home ? other : demo.homeTeam, demo.league, 10 + i / 4,
                                   first.addDays(i / 4).toUTC().toString(Qt::ISODate));
        if (i == big.rows / 2) big.liveFixture = f;
    }
}

void seedLeagues(league::LeagueData &d, BigData &big) {
    const QStringList levels{"Bundesliga", "Oberliga", "Verbandsliga", "Landesliga", "Bezirksoberliga", "Bezirksliga",
                             "Kreisbezirksliga", "Kreisoberliga", "Kreisliga", "Kreisklasse", "A-Klasse", "B-Klasse",
                             "C-Klasse", "Pokal"};
    // Seven in ten belong to the association, by level; the rest are "Weitere Ligen".
    for (int i = 0; i < big.rows; ++i) {
        const bool association = i % 10 < 7;
        const QString name = association ? QStringLiteral("%1 %2").arg(levels[i % levels.size()]).arg(i / levels.size() + 1)
                                         : QStringLiteral("Stadtliga %1").arg(i + 1);
        const int id = d.addLeague(name, i % 4 ? QStringLiteral("2025/26") : QStringLiteral("2024/25"));
        league::League &l = d.leagues[id];
        if (association) l.extra.insert(QStringLiteral("externalId"), QStringLiteral("hrk:%1").arg(i));
        if (i % 9 == 0) l.extra.insert(QStringLiteral("status"), i % 2 ? QStringLiteral("draft") : QStringLiteral("finished"));
        if (!association && !big.favorite) big.favorite = id;
    }
    if (!big.favorite) qFatal("no league outside the association");
}

LeaguesBySize<BigData> &leagues() {
    return LeaguesBySize<BigData>::instance([](FakeLeague &l, const DemoLeague &d, BigData &big) {
        seedReport(l.data(), d, big);
        seedMatchday(l.data(), d, big);
        seedLeagues(l.data(), big);
    });
}

// The page popped and gone before the next one is timed.
bool popped(ListScreen &screen, QPointer<QQuickItem> &page) {
    screen.shell->pop();
    const bool gone = ListScreen::waitFor(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            screen.frame();
            return page.isNull();
        },
        kShownWithinMs);
    screen.frame();
    return gone;
}

// Pushes a page of `qml` on the shell again and again until the state it
// declares says `shown`.
template <typename State, typename Shown>
void pushUntilShown(benchmark::State &state, ListScreen &base, const QByteArray &qml, const QVariantMap &properties, Shown shown) {
    std::vector<double> cpu;
    for (auto _ : state) {
        QPointer<QQuickItem> page;
        State *s = nullptr;
        const double ms = base.cpuUntilShown(
            [&] {
                page = base.shell->push(qml, properties);
                s = page->findChild<State *>();
            },
            [&] { return s->loader()->loaded(); }, kShownWithinMs);
        if (ms < 0 || !shown(*s)) {
            state.SkipWithError("the page was not shown");
            break;
        }
        cpu.push_back(ms);
        state.PauseTiming();
        const bool gone = popped(base, page);
        state.ResumeTiming();
        if (!gone) {
            state.SkipWithError("the page stayed");
            break;
        }
    }
    reportCpu(state, cpu);
}

// A load the state's loader started after `generation` has ended (cheap: asked after every event).
bool loadEnded(const LoaderState *loader, int generation) { return loader->generation() != generation && loader->pending() == 0; }

// A shown page (`Shown`: its screen, and `send()`, `loaded()`, `holds()` of
// a change sent to it) takes a change again and again: the UI thread's CPU
// time until the page holds it and its frame is drawn.
template <typename Shown> void timeChanges(benchmark::State &state, Shown &shown, const char *failure) {
    std::vector<double> cpu;
    for (auto _ : state) {
        const double ms = shown.screen.cpuUntilShown([&] { shown.send(); }, [&] { return shown.loaded(); }, kShownWithinMs);
        if (ms < 0 || !shown.holds()) {
            state.SkipWithError(failure);
            break;
        }
        cpu.push_back(ms);
    }
    reportCpu(state, cpu);
}

// The same, measured as the longest the UI thread worked without turning to its events.
template <typename Shown> void timeStretches(benchmark::State &state, Shown &shown, const char *failure) {
    timeLongestStretch(
        state,
        [&] {
            shown.send();
            return ListScreen::waitFor([&] { return shown.loaded(); }, kShownWithinMs) && shown.holds();
        },
        [&] { shown.screen.frame(); }, failure);
}

// ---- The fixture report -----------------------------------------------

const QByteArray reportQml = "import Quillon\nFixtureScreen {}\n";

QVariantMap reportOf(const BigData &big) { return {{"fixtureId", big.report}}; }

// The card of the game at `position` among the report's rows.
QVariantMap cardAt(const QVariantList &rows, int position) {
    for (const QVariant &r : rows) {
        const QVariantMap row = r.toMap();
        if (!row.value("header").toBool() && row.value("position").toInt() == position) return row;
    }
    return {};
}

int gamesShown(const FixtureScreenState &s) {
    const QVariantList rows = s.rows();
    return int(std::count_if(rows.begin(), rows.end(), [](const QVariant &r) { return !r.toMap().value("header").toBool(); }));
}

struct ShownReport {
    LeagueThread &l;
    BigData &big;
    ListScreen screen;
    FixtureScreenState *s;
    ShownReport(LeagueThread &league, BigData &data) : l(league), big(data), screen(l, reportQml, reportOf(big)) {
        s = screen.state<FixtureScreenState>();
        if (!ListScreen::waitFor([&] { return s->loader()->loaded(); }, kShownWithinMs) || gamesShown(*s) != big.rows)
            qFatal("the report did not load");
        for (int i = 0; i < 3; ++i) screen.frame();
        int channels = 0;
        if (!ListScreen::waitFor([&] {
                l.call([&] { channels = l.league().server().socketCount(); });
                return channels > 0;
            }))
            qFatal("no live channel");
    }
    // Another device enters the next result of the game; the league tells the fixture's channel.
    void send() {
        m_generation = s->loader()->generation();
        l.call([&] {
            ++big.version;
            l.league().enterResultByHand(big.resultGame, 2, big.version % 2);
        });
    }
    bool loaded() const { return loadEnded(s->loader(), m_generation); }
    bool holds() const {
        return cardAt(s->rows(), big.resultPosition).value("legs").toString() == QStringLiteral("2 : %1").arg(big.version % 2);
    }

private:
    int m_generation = 0;
};

void BM_ReportShown(benchmark::State &state) {
    auto [big, l] = leagues().of(int(state.range(0)));
    ShownReport base(*l, *big);
    const int rows = big->rows;
    pushUntilShown<FixtureScreenState>(state, base.screen, reportQml, reportOf(*big),
                                       [rows](const FixtureScreenState &s) { return gamesShown(s) == rows; });
}
BENCHMARK(BM_ReportShown)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(20))->Unit(benchmark::kMillisecond);

void BM_ReportLiveMessage(benchmark::State &state) {
    auto [big, l] = leagues().of(int(state.range(0)));
    ShownReport shown(*l, *big);
    timeChanges(state, shown, "the message was not shown");
}
BENCHMARK(BM_ReportLiveMessage)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(40))->Unit(benchmark::kMillisecond);

void BM_ReportLongestStretch(benchmark::State &state) {
    auto [big, l] = leagues().of(int(state.range(0)));
    ShownReport shown(*l, *big);
    timeStretches(state, shown, "the message was not shown");
}
BENCHMARK(BM_ReportLongestStretch)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(40))->Unit(benchmark::kMillisecond);

// ---- The match day ----------------------------------------------------

const QByteArray matchdayQml = "import Quillon\nMatchdayPage {}\n";

std::optional<QJsonObject> fixtureIn(const MatchdayPageState &s, int id) {
    for (const QJsonObject &f : s.fixtures())
        if (f.value("id").toInt() == id) return f;
    return std::nullopt;
}

struct ShownMatchday {
    LeagueThread &l;
    BigData &big;
    ListScreen screen;
    MatchdayPageState *s;
    ShownMatchday(LeagueThread &league, BigData &data) : l(league), big(data), screen(l, matchdayQml) {
        s = screen.state<MatchdayPageState>();
        if (!ListScreen::waitFor([&] { return s->loader()->loaded(); }, kShownWithinMs) || !fixtureIn(*s, big.liveFixture))
            qFatal("the match day did not load");
        for (int i = 0; i < 3; ++i) screen.frame();
    }
    // A fixture went live (or back), and the refresh button was tapped.
    void send() {
        m_generation = s->loader()->generation();
        l.call([&] {
            ++big.version;
            l.league().data().fixtures[big.liveFixture].status = big.version % 2 ? QStringLiteral("live") : QStringLiteral("scheduled");
        });
        s->reload();
    }
    bool loaded() const { return loadEnded(s->loader(), m_generation); }
    bool holds() const {
        const std::optional<QJsonObject> f = fixtureIn(*s, big.liveFixture);
        return f && f->value("status").toString() == (big.version % 2 ? QStringLiteral("live") : QStringLiteral("scheduled"));
    }

private:
    int m_generation = 0;
};

void BM_MatchdayShown(benchmark::State &state) {
    auto [big, l] = leagues().of(int(state.range(0)));
    ShownMatchday base(*l, *big);
    const int rows = big->rows;
    pushUntilShown<MatchdayPageState>(state, base.screen, matchdayQml, {},
                                      [rows](const MatchdayPageState &s) { return s.fixtures().size() >= rows; });
}
BENCHMARK(BM_MatchdayShown)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(20))->Unit(benchmark::kMillisecond);

void BM_MatchdayReload(benchmark::State &state) {
    auto [big, l] = leagues().of(int(state.range(0)));
    ShownMatchday shown(*l, *big);
    timeChanges(state, shown, "the reload was not shown");
}
BENCHMARK(BM_MatchdayReload)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(40))->Unit(benchmark::kMillisecond);

void BM_MatchdayLongestStretch(benchmark::State &state) {
    auto [big, l] = leagues().of(int(state.range(0)));
    ShownMatchday shown(*l, *big);
    timeStretches(state, shown, "the reload was not shown");
}
BENCHMARK(BM_MatchdayLongestStretch)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(40))->Unit(benchmark::kMillisecond);

// ---- The leagues page -------------------------------------------------

const QByteArray leaguesQml = "import Quillon\nLeaguesPage {}\n";

// The leagues outside the association open, as the home keeps them.
ExpansionMemory *openMemory() {
    static ExpansionMemory *memory = [] {
        auto *m = new ExpansionMemory;
        m->setOpen(kOpenGroup, true);
        qAddPostRoutine([] { delete memory; });
        return m;
    }();
    return memory;
}

QVariantMap leaguesOf() { return {{"expansion", QVariant::fromValue(openMemory())}}; }

bool favoriteShown(const LeaguesPageState &s, int id) {
    const QVariantList favorites = s.favorites();
    return std::any_of(favorites.begin(), favorites.end(), [id](const QVariant &t) { return t.toMap().value("id").toInt() == id; });
}

void BM_LeaguesShown(benchmark::State &state) {
    auto [big, l] = leagues().of(int(state.range(0)));
    ListScreen base(*l, leaguesQml, leaguesOf());
    pushUntilShown<LeaguesPageState>(state, base, leaguesQml, leaguesOf(), [](const LeaguesPageState &s) { return s.hasAssociation(); });
}
BENCHMARK(BM_LeaguesShown)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(20))->Unit(benchmark::kMillisecond);

// The page with the leagues outside the association open; a star on one of them.
struct ShownLeagues {
    BigData &big;
    ListScreen screen;
    LeaguesPageState *s;
    ShownLeagues(LeagueThread &l, BigData &data) : big(data), screen(l, leaguesQml, leaguesOf()) {
        s = screen.state<LeaguesPageState>();
        if (!ListScreen::waitFor([&] { return s->loader()->loaded(); }, kShownWithinMs)) qFatal("the leagues did not load");
        for (int i = 0; i < 3; ++i) screen.frame();
        // Told once the Session has stored the star and notified its listeners.
        QObject::connect(s->session(), &Session::changed, s, [this] { ++m_notified; });
    }
    void send() {
        m_before = m_notified;
        m_starred = !s->session()->isFavoriteLeague(big.favorite);
        s->toggleFavorite(big.favorite);
    }
    bool loaded() const { return m_notified != m_before; }
    bool holds() const { return favoriteShown(*s, big.favorite) == m_starred; }

private:
    int m_notified = 0, m_before = 0;
    bool m_starred = false;
};

void BM_LeaguesFavorite(benchmark::State &state) {
    auto [big, l] = leagues().of(int(state.range(0)));
    ShownLeagues shown(*l, *big);
    timeChanges(state, shown, "the star was not shown");
}
BENCHMARK(BM_LeaguesFavorite)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(40))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runListBenchmarks(argc, argv); }
