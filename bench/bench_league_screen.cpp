// The league screen of a league of 10, 100 and 1000 teams, each with as many
// fixtures (eight a round) and players in its statistics, in the real app
// shell against the fake league on its own thread:
// - Shown: the page pushed until its table is drawn, as CPU time of the UI
//   thread (the league's work is not counted), over a page of the same
//   league shown before (its types made, its texts' fonts set up);
// - TapToStill: the league's tile tapped on the leagues page of an app just
//   started, as the host starts it in a real X window (xcb under Xvfb, Mesa
//   llvmpipe), until the screen is still after the page's slide and the
//   loaded table: the first league screen of the session and a later one,
//   seen from outside (the click through XTEST, the screen's changes through
//   DAMAGE), each round a process of its own, interleaved with the bare Qt
//   Quick Controls window's page push timed the same way;
// - LiveMessage: a message on the league's channel (a game went on: one
//   player's legs changed) until the three tabs hold the new load and the
//   next frame is drawn, CPU time of the UI thread;
// - LongestStretch: during such a message, the longest the UI thread worked
//   without turning to its events, which is how long a tap then waits
//   (wall and CPU time).
// The statistics tab is the one shown, so that its player rows are drawn.

#include "list_bench.h"
#include "window_bench.h"
#include "x_screen.h"
#include "screens/league/league_screen_state.h"
#include "server/live_channel.h"
#include "session/session.h"

#include "engine/engine.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QQuickView>
#include <QTemporaryDir>
#include <map>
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

// ---- A tap on the league's tile, seen from outside ----

// From a click given to the X server to the screen's last change, once it
// has stayed still for half a second; -1 when nothing changed within 10 s.
double untilStill(XScreen &screen, const std::function<void()> &click) {
    idleFor(50);
    screen.take(); // what was drawn before
    const qint64 start = XScreen::now();
    click();
    qint64 last = 0;
    waitUntil([&] {
        if (const qint64 changed = screen.take()) last = changed;
        return last && XScreen::now() - last > 500'000'000LL;
    }, 10000, 1);
    return last ? double(last - start) / 1e6 : -1;
}

// The round in its own process: the app as the host starts it, in a real X
// window, logged in with the big league among the favourites of the leagues
// page; its tile tapped (the first league screen of the session), the screen
// left, and tapped again. Prints "first <ms>" and "later <ms>".
int tapRound(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toUtf8());
    engine::Engine engine(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
    if (!engine.start(QSize(1280, 720))) qFatal("the app did not start");
    XScreen screen;
    if (!screen.ok() || !screen.canTouch()) qFatal("the X server has no DAMAGE or no XTEST");
    QQuickView *view = engine.view();
    view->setPosition(0, 0);
    view->show();
    auto *session = view->rootObject()->property("session").value<Session *>();
    if (!waitUntil([&] { return session->ready() && findShown(view->contentItem(), QStringLiteral("start-local")); }))
        qFatal("no start screen");
    if (!settle(session->login(qEnvironmentVariable("BENCH_URL"), qEnvironmentVariable("BENCH_LOGIN"), qEnvironmentVariable("BENCH_PASSWORD"), false)).ok())
        qFatal("no login");
    const int league = qEnvironmentVariableIntValue("BENCH_LEAGUE");
    if (!session->isFavoriteLeague(league)) settle(session->toggleFavoriteLeague(league));
    auto *stack = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigator"));
    const auto rest = [&](int depth) {
        if (!waitUntil([&] { return stack->property("depth").toInt() == depth && !stack->property("busy").toBool(); }))
            qFatal("the pages did not come to rest");
        idleFor(1500); // as a person looks before the next tap
    };
    QMetaObject::invokeMethod(view->rootObject(), "pushPage", Q_ARG(QVariant, QUrl(QStringLiteral("qrc:/Quillon/LeaguesPage.qml"))),
                              Q_ARG(QVariant, QVariantMap()));
    const QString tile = QStringLiteral("league-") + QString::number(league);
    if (!waitUntil([&] { return findShown(view->contentItem(), tile) != nullptr; })) qFatal("no tile of the league");
    rest(2);
    for (const char *round : {"first", "later"}) {
        const QPoint at = view->mapToGlobal(centreOf(findShown(view->contentItem(), tile)));
        std::printf("%s %.3f\n", round, untilStill(screen, [&] { screen.click(at.x(), at.y()); }));
        std::fflush(stdout);
        rest(3);
        QMetaObject::invokeMethod(view->rootObject(), "popPage");
        rest(2);
    }
    return 0;
}

// Tapped in rounds of their own processes, interleaved with the bare
// window's page push (bare_window --tap), and each median beside the bare
// window's of the same run.
void BM_TapToStill(benchmark::State &state) {
    const double load = loadAverage();
    auto [big, l] = leagues().of(int(state.range(0)));
    std::map<QByteArray, std::vector<double>> ms;
    const auto run = [&](const QString &program, const QStringList &args, const QProcessEnvironment &env) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(program, args);
        QByteArray out;
        waitUntil([&] {
            out += p.readAllStandardOutput();
            return p.state() == QProcess::NotRunning;
        }, 120000, 20);
        out += p.readAllStandardOutput();
        for (const QByteArray &line : out.split('\n')) {
            const QList<QByteArray> w = line.trimmed().split(' ');
            if (w.size() == 2 && w[1].toDouble() > 0) ms[w[0]].push_back(w[1].toDouble());
            // The bare window's: first change, its CPU, the last change.
            if (w.size() == 4 && w[3].toDouble() > 0) ms[w[0]].push_back(w[3].toDouble());
        }
    };
    for (auto _ : state) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUILLON_BENCH_TAP_ROUND", "1");
        env.insert("BENCH_URL", l->url);
        env.insert("BENCH_LOGIN", l->login);
        env.insert("BENCH_PASSWORD", l->password);
        env.insert("BENCH_LEAGUE", QString::number(big->id));
        run(QCoreApplication::applicationFilePath(), {}, env);
        QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
        bare.insert("QT_QPA_PLATFORM", "xcb"); // this program's own frames are offscreen
        run(QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window"), {QStringLiteral("--tap")}, bare);
    }
    if (ms["first"].empty() || ms["bare-first"].empty()) {
        state.SkipWithError("no tap was seen (no X display?)");
        return;
    }
    state.counters["first_ms"] = median(ms["first"]);
    state.counters["later_ms"] = median(ms["later"]);
    state.counters["bare_first_ms"] = median(ms["bare-first"]);
    state.counters["bare_later_ms"] = median(ms["bare-later"]);
    state.counters["first_ratio"] = median(ms["first"]) / median(ms["bare-first"]);
    state.counters["later_ratio"] = median(ms["later"]) / median(ms["bare-later"]);
    state.counters["rounds"] = double(ms["first"].size());
    state.counters["load"] = (load + loadAverage()) / 2;
}
BENCHMARK(BM_TapToStill)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(7))->Unit(benchmark::kMillisecond)->UseRealTime();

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
    if (qEnvironmentVariableIsSet("QUILLON_BENCH_TAP_ROUND")) return tapRound(argc, argv);
    return runListBenchmarks(argc, argv);
}
