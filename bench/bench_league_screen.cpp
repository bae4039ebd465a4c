// The league screen of a league of 10, 100 and 1000 teams, each with as many
// fixtures (eight a round) and players in its statistics, in the real app
// shell against the fake league on its own thread:
// - Shown: the page pushed until its table is drawn, as CPU time of the UI
//   thread (the league's work is not counted), over a page of the same
//   league shown before (its types made, its texts' fonts set up);
// - FirstShown: the same as the first page of the league an app opens after
//   its start, a process of its own for each round, as CPU time of the UI
//   thread and wall time;
// - LiveMessage: a message on the league's channel (a game went on: one
//   player's legs changed) until the three tabs hold the new load and the
//   next frame is drawn, CPU time of the UI thread;
// - LongestStretch: during such a message, the longest the UI thread worked
//   without turning to its events, which is how long a tap then waits
//   (wall and CPU time).
// The statistics tab is the one shown, so that its player rows are drawn.

#include "list_bench.h"
#include "screens/league/league_screen_state.h"
#include "server/live_channel.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QJsonObject>
#include <QPointer>
#include <QQmlProperty>

namespace {

// A league of `rows` teams with as many fixtures and player rows; `version`
// is the legs won of one player, which every message changes.
struct BigLeague {
    int id = 0;
    int rows = 0;
    int version = 0;
};

QJsonArray playerRows(int rows, int version) {
    QJsonArray out;
    for (int i = 0; i < rows; ++i)
        out.append(QJsonObject{{"playerId", i + 1},
                               {"name", QStringLiteral("Spieler %1 Nachname").arg(i + 1)},
                               {"teamName", QStringLiteral("Team %1").arg(i % 100 + 1)},
                               {"singlesWon", 10 - i % 10},
                               {"singlesLost", i % 7},
                               {"doublesWon", i % 4},
                               {"doublesLost", i % 3},
                               {"legsWon", i == 0 ? version : 20 + i % 9},
                               {"legsLost", 11 + i % 5},
                               {"points", 20 - i % 20},
                               {"count180", i % 3},
                               {"count171", i % 2},
                               {"highFinishes", i % 4 ? QJsonArray{100 + i % 60} : QJsonArray()},
                               {"shortLegs", i % 5 ? QJsonArray{15 + i % 6} : QJsonArray()},
                               {"average", 45.0 + (i % 200) / 10.0}});
    return out;
}

// Adds the league to the demo league's data, and answers its statistics.
void seedBigLeague(FakeLeague &league, const DemoLeague &demo, BigLeague &big) {
    league::LeagueData &d = league.data();
    big.id = d.addLeague(QStringLiteral("Großliga %1").arg(big.rows));
    QList<int> teams;
    for (int i = 0; i < big.rows; ++i) {
        const int team = d.addTeam(demo.nordstadt, QStringLiteral("Team %1").arg(i + 1), QStringLiteral("Vereinsheim %1").arg(i % 40 + 1), {});
        d.teams[team].leagueId = big.id;
        teams.append(team);
    }
    const QDateTime today(QDate::currentDate(), QTime(19, 30));
    for (int i = 0; i < big.rows; ++i) {
        const int round = i / 8 + 1;
        const int f = d.addFixture(teams[i], teams[(i + big.rows / 2 + 1) % big.rows], big.id, round,
                                   today.addDays(7 * (round - big.rows / 16)).toString(Qt::ISODate));
        d.fixtures[f].status = round <= big.rows / 16 ? QStringLiteral("finished") : QStringLiteral("scheduled");
    }
    league.route("GET", QStringLiteral("/leagues/{id}/stats"), [&big](FakeLeague::Call &call) {
        if (call.arg(0) != big.id) return FakeLeague::notFound(QStringLiteral("Liga"));
        const QJsonObject highlight{{"value", 180}, {"names", "Spieler 1 Nachname"}, {"teamName", "Team 1"}, {"round", 1}};
        QJsonArray maxima;
        for (int i = 0; i < 12; ++i) maxima.append(highlight);
        return FakeLeague::ok(QJsonObject{
            {"totals", QJsonObject{{"count180", 12}, {"count171", 30}, {"highFinishes", 44}, {"shortLegs", 9}}},
            {"highlights", QJsonObject{{"max", maxima}, {"hf", QJsonArray{highlight}}, {"sl", QJsonArray()}}},
            {"players", playerRows(big.rows, big.version)}});
    });
}

LeaguesBySize<BigLeague> &leagues() { return LeaguesBySize<BigLeague>::instance(seedBigLeague); }

const QByteArray pageQml = "import Quillon\nLeagueScreen {}\n";

QVariantMap pageOf(const BigLeague &big) { return {{"leagueId", big.id}, {"leagueName", QStringLiteral("Großliga")}}; }

bool holdsVersion(LeagueScreenState *s, int version) {
    return !s->players().isEmpty() && s->players().first().toMap().value("legs").toString().startsWith(QString::number(version) + ':');
}

// The page on screen with its statistics tab, loaded and drawn.
struct ShownLeague {
    ListScreen screen;
    LeagueScreenState *s;
    ShownLeague(LeagueThread &l, const BigLeague &big) : screen(l, pageQml, pageOf(big)) {
        s = screen.state<LeagueScreenState>();
        if (!ListScreen::waitFor([&] { return s->loader()->loaded() && s->players().size() == big.rows; })) qFatal("the league did not load");
        QQmlProperty::write(screen.page(), QStringLiteral("tab"), 2);
        for (int i = 0; i < 3; ++i) screen.frame();
        waitForLiveChannel(l);
    }
    // A game went on: the next version on the league's channel.
    void message(LeagueThread &l, BigLeague &big) {
        m_generation = s->loader()->generation();
        l.call([&] {
            ++big.version;
            l.league().push(QStringLiteral("league"), big.id, {{"type", "game"}});
        });
    }
    // The load the message started has ended (checked cheaply: it is asked after every event).
    bool loaded() const { return s->loader()->generation() != m_generation && s->loader()->pending() == 0; }
    bool holds(const BigLeague &big) const { return holdsVersion(s, big.version) && s->loader()->loaded(); }

private:
    int m_generation = 0;
};

void BM_Shown(benchmark::State &state) {
    auto [big, l] = leagues().of(int(state.range(0)));
    ShownLeague base(*l, *big); // the app shell, logged in
    std::vector<double> cpu;
    for (auto _ : state) {
        LeagueScreenState *s = nullptr; // made with its page, looked up once
        const double ms = cpuUntilPageShown(state, base.screen, pageQml, pageOf(*big), [&s](QQuickItem *page) {
            if (!s) s = page->findChild<LeagueScreenState *>();
            return s && s->loader()->loaded();
        });
        if (ms < 0) state.SkipWithError("the league was not shown");
        cpu.push_back(ms);
    }
    reportCpu(state, cpu);
}
BENCHMARK(BM_Shown)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(20))->Unit(benchmark::kMillisecond);

// The round in its own process: an app just started, logged in, its first
// league page pushed until shown. Prints "<cpu ms> <wall ms>".
int firstOpen(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    initRendering();
    ListScreen base(qEnvironmentVariable("BENCH_URL"), qEnvironmentVariable("BENCH_LOGIN"), qEnvironmentVariable("BENCH_PASSWORD"),
                    "import QtQuick\nItem {}\n");
    const BigLeague big{qEnvironmentVariableIntValue("BENCH_LEAGUE"), qEnvironmentVariableIntValue("BENCH_ROWS"), 0};
    QElapsedTimer wall;
    wall.start();
    LeagueScreenState *s = nullptr;
    QPointer<QQuickItem> page;
    const double cpu = base.cpuUntilShown([&] { page = base.shell->push(pageQml, pageOf(big)); }, [&] {
        if (!s && page) s = page->findChild<LeagueScreenState *>();
        return s && s->loader()->loaded();
    });
    std::printf("%.3f %.3f\n", cpu, double(wall.nsecsElapsed()) / 1e6);
    return 0;
}

void BM_FirstShown(benchmark::State &state) {
    auto [big, l] = leagues().of(int(state.range(0)));
    std::vector<double> cpu, wall;
    for (auto _ : state) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUILLON_BENCH_FIRST_OPEN", "1");
        env.insert("BENCH_URL", l->url);
        env.insert("BENCH_LOGIN", l->login);
        env.insert("BENCH_PASSWORD", l->password);
        env.insert("BENCH_LEAGUE", QString::number(big->id));
        env.insert("BENCH_ROWS", QString::number(big->rows));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {});
        if (!p.waitForFinished(120000)) {
            p.kill();
            state.SkipWithError("the round did not end");
            break;
        }
        const QList<QByteArray> w = p.readAllStandardOutput().trimmed().split(' ');
        if (w.size() < 2 || w[0].toDouble() < 0) {
            state.SkipWithError("the league was not shown");
            break;
        }
        cpu.push_back(w[0].toDouble());
        wall.push_back(w[1].toDouble());
    }
    reportCpu(state, cpu);
    state.counters["wall_median_ms"] = median(wall);
    state.counters["wall_max_ms"] = wall.empty() ? 0 : *std::max_element(wall.begin(), wall.end());
}
BENCHMARK(BM_FirstShown)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(7))->Unit(benchmark::kMillisecond);

void BM_LiveMessage(benchmark::State &state) {
    auto [big, l] = leagues().of(int(state.range(0)));
    ShownLeague shown(*l, *big);
    std::vector<double> cpu;
    for (auto _ : state) {
        const double ms = shown.screen.cpuUntilShown([&] { shown.message(*l, *big); }, [&] { return shown.loaded(); });
        if (ms < 0 || !shown.holds(*big)) state.SkipWithError("the message was not shown");
        cpu.push_back(ms);
    }
    reportCpu(state, cpu);
}
BENCHMARK(BM_LiveMessage)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(40))->Unit(benchmark::kMillisecond);

void BM_LongestStretch(benchmark::State &state) {
    auto [big, l] = leagues().of(int(state.range(0)));
    ShownLeague shown(*l, *big);
    timeLongestStretch(
        state,
        [&] {
            shown.message(*l, *big);
            return ListScreen::waitFor([&] { return shown.loaded(); }) && shown.holds(*big);
        },
        [&] { shown.screen.frame(); }, "the message was not shown");
}
BENCHMARK(BM_LongestStretch)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(40))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsSet("QUILLON_BENCH_FIRST_OPEN")) return firstOpen(argc, argv);
    return runListBenchmarks(argc, argv);
}
