// The polling screens of a venue with 10, 100 and 1000 rows: the tournament
// list (that many tournaments), the tournament board of a Kratzer heat of
// that many players, and the club's training board with that many training
// games; in the real app shell against the fake league on its own thread,
// on a stepped clock (a poll is a step of the poll interval):
// - Shown: the page pushed until its rows are loaded and drawn, as CPU time
//   of the UI thread (the league's work is not counted);
// - Poll: a poll that brings a change (one tournament renamed, one heat
//   player renamed, one training game moved to another board) until the
//   screen holds it and the next frame is drawn;
// - PollSame: a poll that brings what the screen shows;
// - LongestStretch: during a poll with a change, the longest the UI thread
//   worked without turning to its events, which is how long a tap then
//   waits (wall and CPU time).

#include "list_bench.h"

#include "core/clock.h"
#include "screens/tournament_board/tournament_board_screen_state.h"
#include "screens/tournament_board/tournament_list_screen_state.h"
#include "screens/training_board/training_area_screen_state.h"
#include "support/league/league_tournament.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace {

// The venue's data at one size; each screen's `version` counts the changes made for it.
struct Venue {
    int rows = 0;
    int cup = 0;
    QList<int> tournaments;
    QList<int> trainingGames;
    int listVersion = 0, heatVersion = 0, trainingVersion = 0;
};

QString tournamentName(int i, int version) {
    return i == 0 && version > 0 ? QStringLiteral("Winter-Cup Stand %1").arg(version) : QStringLiteral("Turnier %1").arg(i + 1);
}
QString heatPlayerName(int version) { return QStringLiteral("Erster Werfer Stand %1").arg(version); }
// The board of the first training game after `version` changes (never this device's 1).
int trainingBoard(int version) { return 2 + version % 2; }

void seedVenue(FakeLeague &league, const DemoLeague &demo, Venue &v) {
    league::LeagueData &d = league.data();
    QList<int> players;
    for (int i = 0; i < v.rows; ++i)
        players.append(d.addPlayer(demo.nordstadt, QStringLiteral("Spieler"), QStringLiteral("Nummer %1").arg(i + 1)));
    const QStringList formats{"kratzer", "ko", "double_ko", "groups_ko", "groups_double_ko", "swiss_ko"};
    for (int i = 0; i < v.rows; ++i)
        v.tournaments.append(league::addTournament(d, tournamentName(i, 0), formats[i % formats.size()],
                                                   i % 2 ? QStringLiteral("planned") : QStringLiteral("live"),
                                                   i % 3 ? QStringLiteral("DC Nordstadt") : QString()));
    v.cup = v.tournaments.first();
    league::addHeatTask(d, v.cup, 1, 1, players);
    // A third waits for its bull-off, a third is under way, a third was played.
    const QList<int> &h = demo.homePlayers;
    for (int i = 0; i < v.rows; ++i) {
        const int kind = i % 3;
        const int game = league::addTrainingGame(d, demo.nordstadt, i % 4 ? QStringLiteral("single") : QStringLiteral("double"),
                                                 {h[i % 3]}, {h[3 + i % 3]}, i == 0 ? trainingBoard(0) : i % 5 + 1,
                                                 kind == 2 ? 1 : 2, 501);
        if (kind > 0) {
            d.games[game].firstStarter = QStringLiteral("home");
            d.settle(game);
        }
        if (kind == 2) league.enterResultByHand(game, 1, 0);
        v.trainingGames.append(game);
    }
}

// The change a poll brings on each screen, made on the league's thread.
void renameTournament(FakeLeague &league, Venue &v) {
    league.data().table(QStringLiteral("tournaments"))[v.cup].insert(QStringLiteral("name"), tournamentName(0, ++v.listVersion));
}

void renameHeatPlayer(FakeLeague &league, Venue &v) {
    QJsonObject &t = league.data().table(QStringLiteral("tournaments"))[v.cup];
    QJsonObject boards = t.value(QStringLiteral("boards")).toObject();
    QJsonArray queue = boards.value(QStringLiteral("1")).toArray();
    QJsonObject task = queue.first().toObject();
    QJsonObject heat = task.value(QStringLiteral("heat")).toObject();
    QJsonArray players = heat.value(QStringLiteral("players")).toArray();
    QJsonObject first = players.first().toObject();
    first.insert(QStringLiteral("name"), heatPlayerName(++v.heatVersion));
    players[0] = first;
    heat.insert(QStringLiteral("players"), players);
    task.insert(QStringLiteral("heat"), heat);
    queue[0] = task;
    boards.insert(QStringLiteral("1"), queue);
    t.insert(QStringLiteral("boards"), boards);
}

void moveTrainingGame(FakeLeague &league, Venue &v) {
    league.data().games[v.trainingGames.first()].board = trainingBoard(++v.trainingVersion);
}

LeaguesBySize<Venue> &venues() { return LeaguesBySize<Venue>::instance(seedVenue); }

// What each screen is: its page, its poll, the change a poll brings, and
// whether the state holds the venue's rows as of the last change.
struct Screen {
    QByteArray qml;
    QVariantMap (*properties)(const Venue &);
    int pollMs;
    void (*change)(FakeLeague &, Venue &);
    bool (*holds)(QObject *state, const Venue &);
    LoaderState *(*loader)(QObject *state);
    const QMetaObject *stateType;
};

template <typename State> LoaderState *loaderOf(QObject *s) { return static_cast<State *>(s)->loader(); }

bool listHolds(QObject *state, const Venue &v) {
    const QVariantList &cards = static_cast<TournamentListScreenState *>(state)->cards();
    return cards.size() == v.rows && cards.first().toMap().value("name").toString() == tournamentName(0, v.listVersion);
}

bool heatHolds(QObject *state, const Venue &v) {
    auto *s = static_cast<TournamentBoardScreenState *>(state);
    const QVariantList &players = s->players();
    return s->page() == QLatin1String("heat") && players.size() == v.rows &&
           players.first().toMap().value("name").toString() ==
               (v.heatVersion ? heatPlayerName(v.heatVersion) : QStringLiteral("Spieler Nummer 1"));
}

bool trainingHolds(QObject *state, const Venue &v) {
    auto *s = static_cast<TrainingAreaScreenState *>(state);
    const QVariantList &tiles = s->tiles();
    return tiles.size() == v.rows && tiles.first().toMap().value("badge").toString() == QString::number(trainingBoard(v.trainingVersion));
}

const Screen &screenOf(int kind) {
    static const Screen screens[] = {
        {"import Quillon\nTournamentListScreen {}\n", [](const Venue &) { return QVariantMap(); },
         TournamentListScreenState::pollMs, renameTournament, listHolds, loaderOf<TournamentListScreenState>,
         &TournamentListScreenState::staticMetaObject},
        {"import Quillon\nTournamentBoardScreen {}\n",
         [](const Venue &v) { return QVariantMap{{"tournamentId", v.cup}, {"tournamentName", QStringLiteral("Turnier 1")}}; },
         TournamentBoardScreenState::pollMs, renameHeatPlayer, heatHolds, loaderOf<TournamentBoardScreenState>,
         &TournamentBoardScreenState::staticMetaObject},
        {"import Quillon\nTrainingAreaScreen {}\n", [](const Venue &) { return QVariantMap(); }, TrainingAreaScreenState::pollMs,
         moveTrainingGame, trainingHolds, loaderOf<TrainingAreaScreenState>, &TrainingAreaScreenState::staticMetaObject},
    };
    return screens[kind];
}

const QByteArray basePage = "import QtQuick\nItem {}\n";

QObject *stateOf(QQuickItem *page, const Screen &screen) {
    for (QObject *child : page->findChildren<QObject *>())
        if (child->metaObject() == screen.stateType) return child;
    qFatal("the page has no state of its kind");
}

// The app shell on an empty page, logged in, this device at board 1.
struct Base {
    ListScreen screen;
    explicit Base(LeagueThread &l) : screen(l, basePage) {
        auto *session = screen.shell->view->rootObject()->property("session").value<Session *>();
        if (!session || !settle(session->setBoard(1)).ok()) qFatal("no board");
    }
    // The pushed page off the stack, gone before the next one is timed.
    bool pop(QPointer<QQuickItem> &page) {
        screen.shell->pop();
        return ListScreen::waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            screen.frame();
            return page.isNull();
        });
    }
};

// A screen pushed over the base, loaded and drawn.
struct Shown {
    Base base;
    const Screen &kind;
    QObject *state;
    Shown(LeagueThread &l, const Venue &v, const Screen &screen) : base(l), kind(screen) {
        QQuickItem *page = base.screen.shell->push(kind.qml, kind.properties(v));
        state = stateOf(page, kind);
        if (!ListScreen::waitFor([&] { return kind.loader(state)->loaded() && kind.holds(state, v); })) qFatal("the screen did not load");
        for (int i = 0; i < 3; ++i) base.screen.frame();
    }
    // The next poll, after the league changed what it shows when `change`.
    void poll(LeagueThread &l, Venue &v, bool change) {
        if (change) l.call([&] { kind.change(l.league(), v); });
        m_generation = kind.loader(state)->generation();
        ManualClock::current()->advance(kind.pollMs);
    }
    // The load the poll started has ended (checked cheaply: it is asked after every event).
    bool loaded() const {
        LoaderState *loader = kind.loader(state);
        return loader->generation() != m_generation && loader->pending() == 0;
    }

private:
    int m_generation = 0;
};

void BM_Shown(benchmark::State &state, int kind) {
    auto [v, l] = venues().of(int(state.range(0)));
    const Screen &screen = screenOf(kind);
    Base base(*l);
    std::vector<double> cpu;
    for (auto _ : state) {
        QPointer<QQuickItem> page;
        QObject *s = nullptr;
        const double ms = base.screen.cpuUntilShown(
            [&] {
                page = base.screen.shell->push(screen.qml, screen.properties(*v));
                s = stateOf(page, screen);
            },
            [&] { return screen.loader(s)->loaded(); });
        if (ms < 0 || !screen.holds(s, *v)) state.SkipWithError("the screen was not shown");
        cpu.push_back(ms);
        state.PauseTiming();
        if (!base.pop(page)) state.SkipWithError("the page stayed");
        base.screen.frame();
        state.ResumeTiming();
    }
    reportCpu(state, cpu);
}

void BM_Poll(benchmark::State &state, int kind, bool change) {
    auto [v, l] = venues().of(int(state.range(0)));
    Shown shown(*l, *v, screenOf(kind));
    std::vector<double> cpu;
    for (auto _ : state) {
        const double ms = shown.base.screen.cpuUntilShown([&] { shown.poll(*l, *v, change); }, [&] { return shown.loaded(); });
        if (ms < 0 || !shown.kind.holds(shown.state, *v)) state.SkipWithError("the poll was not shown");
        cpu.push_back(ms);
    }
    reportCpu(state, cpu);
}

void BM_LongestStretch(benchmark::State &state, int kind) {
    auto [v, l] = venues().of(int(state.range(0)));
    Shown shown(*l, *v, screenOf(kind));
    timeLongestStretch(
        state,
        [&] {
            shown.poll(*l, *v, true);
            return ListScreen::waitFor([&] { return shown.loaded(); }) && shown.kind.holds(shown.state, *v);
        },
        [&] { shown.base.screen.frame(); }, "the poll was not shown");
}

enum Kind { TournamentList, HeatBoard, TrainingBoard };

#define SIZES Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)
#define SCREEN(name, kind)                                                                                             \
    BENCHMARK_CAPTURE(BM_Shown, name, kind)->SIZES->Iterations(benchIterations(20));                                       \
    BENCHMARK_CAPTURE(BM_Poll, name, kind, true)->SIZES->Iterations(benchIterations(40));                                  \
    BENCHMARK_CAPTURE(BM_Poll, name##Same, kind, false)->SIZES->Iterations(benchIterations(40));                           \
    BENCHMARK_CAPTURE(BM_LongestStretch, name, kind)->SIZES->Iterations(benchIterations(40))

SCREEN(TournamentList, TournamentList);
SCREEN(Heat, HeatBoard);
SCREEN(Training, TrainingBoard);

} // namespace

int main(int argc, char **argv) {
    // Every poll timer runs on this clock: a poll happens when a benchmark steps it.
    ManualClock polls;
    return runListBenchmarks(argc, argv);
}
