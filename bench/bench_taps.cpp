// How long a tap waits for its first change on the screen, as seen from
// outside: the click (press and release at once) or the key given to the X
// server as a device gives it, until the X server reports the first change
// of the screen after it; and the UI thread's CPU time meanwhile. Each round is
// a start of the app of its own (the module's entry through the engine, as
// the host runs it, in a real X window of 1280 × 720 on Mesa's llvmpipe),
// so that the first tap after a start is timed as a person meets it:
// - a card of the start screen ("Lokales Spiel", "Anmelden",
//   "Einstellungen"): the first tap, 1.5 s after the first frame, and a
//   later one, after the page was left again;
// - "Revanche" on the summary of a local game just won, the first and the
//   one after the next game;
// - the local scorer's first visit (Enter after "180"), and a later one.
// The bare Qt Quick Controls window's button that pushes a page is timed
// the same way, a start of its own each round, interleaved with the app's.
//
//   bench_taps [--rounds=7] [benchmark flags]
// About 6 s a round and kind: 7 rounds take about 4 minutes.

#include "bench_clock.h"
#include "kept_store.h"
#include "run_benchmarks.h"
#include "window_bench.h"
#include "x_screen.h"

#include "rules/local_game.h"
#include "screens/local_game/local_scorer_screen.h"
#include "screens/local_game/local_scorer_screen_state.h"
#include "session/session.h"

#include "core/token_vault.h"
#include "engine/engine.h"
#include "engine/method_channel.h"

#include <QAtomicInteger>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QQuickView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <qcoro/qcorotask.h>

namespace {

int s_rounds = 7;

// From an input given to the X server to the first change of the screen
// after it: wall and UI-thread CPU milliseconds; -1 when nothing changed within 5 s.
std::pair<double, double> untilChanged(XScreen &screen, const std::function<void()> &input) {
    idleFor(50);
    screen.take(); // what was drawn before
    const qint64 start = XScreen::now();
    const double cpu = threadCpuMs();
    input();
    qint64 changed = 0;
    const bool seen = waitUntil([&] { return (changed = screen.take()) != 0; }, 5000, 1);
    const double cpuMs = threadCpuMs() - cpu;
    if (!seen) return {-1, -1};
    return {double(changed - start) / 1e6, cpuMs};
}

// ---- a round: one start of the app ----

void tell(const char *what, std::pair<double, double> t) {
    std::printf("%s %.3f %.3f\n", what, t.first, t.second);
    std::fflush(stdout);
}

struct Started {
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> engine;
    XScreen screen;
    QQuickView *view() const { return engine->view(); }
    QQuickItem *find(const QString &name) const { return findShown(view()->contentItem(), name); }
    QQuickItem *waitFor(const QString &name) const {
        QQuickItem *item = nullptr;
        waitUntil([&] { return (item = find(name)) != nullptr; });
        return item;
    }
    int depth() const { return view()->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigator"))->property("depth").toInt(); }
    bool atRest() const {
        auto *stack = view()->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigator"));
        return !stack->property("busy").toBool();
    }

    // A data folder of its own, or the one of APPDATA (a kept store).
    explicit Started(bool ownData = true) {
        if (ownData) qputenv("APPDATA", dir.path().toUtf8());
        engine = std::make_unique<engine::Engine>(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        if (!engine->start(QSize(1280, 720))) qFatal("the app did not start");
        if (!screen.ok() || !screen.canTouch()) qFatal("the X server has no DAMAGE or no XTEST");
        view()->setPosition(0, 0);
        view()->show();
        if (!waitFor(QStringLiteral("start-local"))) qFatal("no start screen");
        // As a person looks at the start screen before the first tap.
        idleFor(1500);
    }
    void pressAt(const QString &name, const QString &as) {
        QQuickItem *item = waitFor(name);
        if (!item) qFatal("no %s", qPrintable(name));
        const QPoint at = view()->mapToGlobal(centreOf(item));
        tell(qPrintable(as), untilChanged(screen, [&] { screen.click(at.x(), at.y()); }));
    }
    void settle(int depthWanted) {
        if (!waitUntil([&] { return depth() == depthWanted && atRest(); })) qFatal("the page did not come to rest");
        idleFor(700);
    }
    // A key as the keyboard gives it, by its keysym.
    void key(uint32_t keysym) {
        screen.key(keysym);
        idleFor(30);
    }
};

void cardRound(const QString &card) {
    Started app;
    app.pressAt(card, card + QStringLiteral("-first"));
    app.settle(2);
    QMetaObject::invokeMethod(app.view()->rootObject(), "popToFirst");
    app.settle(1);
    app.pressAt(card, card + QStringLiteral("-later"));
    app.settle(2);
}

LocalScorerScreenState *pushScorer(Started &app, const LocalGame &game) {
    QVariant pushed;
    QMetaObject::invokeMethod(app.view()->rootObject(), "pushPage", Q_RETURN_ARG(QVariant, pushed),
                              Q_ARG(QVariant, QUrl(QStringLiteral("qrc:/Quillon/LocalScorerScreen.qml"))),
                              Q_ARG(QVariant, QVariant(LocalScorerScreen::pageProperties(game))));
    auto *page = pushed.value<QQuickItem *>();
    app.settle(2);
    return page ? page->property("logic").value<LocalScorerScreenState *>() : nullptr;
}

void visitRound() {
    Started app;
    LocalGame game(true, 3, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller")}, 501);
    game.recompute();
    if (!pushScorer(app, game)) qFatal("no scorer");
    app.view()->requestActivate();
    for (const uint32_t k : {0x31u, 0x38u, 0x30u}) app.key(k);
    idleFor(300);
    tell("visit-first", untilChanged(app.screen, [&] { app.screen.key(0xff0d); }));
    idleFor(1000);
    for (const uint32_t k : {0x36u, 0x30u}) app.key(k);
    idleFor(300);
    tell("visit-later", untilChanged(app.screen, [&] { app.screen.key(0xff0d); }));
    idleFor(1000);
}

// A game of one leg played to its last visit: the first seat checks out 141.
void winAndShowSummary(Started &app, LocalScorerScreenState *s) {
    for (const int score : {180, 60, 180, 60}) s->enterScore(score);
    if (!waitUntil([&] { return s->game().visits.size() == 4; })) qFatal("the visits were not booked");
    s->enterScore(141);
    if (!waitUntil([&] { return s->game().winner().has_value(); })) qFatal("no winner");
    s->showSummaryNow();
    app.settle(3);
}

void rematchRound() {
    Started app;
    LocalGame game(true, 1, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller")}, 501);
    game.recompute();
    LocalScorerScreenState *s = pushScorer(app, game);
    if (!s) qFatal("no scorer");
    winAndShowSummary(app, s);
    app.pressAt(QStringLiteral("summary-rematch"), QStringLiteral("rematch-first"));
    app.settle(2);
    winAndShowSummary(app, s);
    app.pressAt(QStringLiteral("summary-rematch"), QStringLiteral("rematch-later"));
    app.settle(2);
}

// Where the host's full-screen window shows the controls of a path: each
// one tapped in turn, and the back arrow of the page the last one opens, as
// "at <name> <x> <y>" in the window's coordinates. The window is made here
// as the host makes it and told that it is full screen, as the host tells it.
void layoutRound(const QStringList &path) {
    Started app(false);
    engine::MethodChannel host(QStringLiteral("pellinor/window"), app.engine->messenger(), engine::Side::Host);
    host.invokeMethod(QStringLiteral("fullscreen"), true);
    if (!app.waitFor(QStringLiteral("windowBar"))) qFatal("no window bar");
    idleFor(300);
    for (const QString &name : path) {
        QQuickItem *item = app.waitFor(name);
        if (!item) qFatal("no %s", qPrintable(name));
        const QPoint at = centreOf(item);
        std::printf("at %s %d %d\n", qPrintable(name), at.x(), at.y());
        const int depth = app.depth();
        const QPoint global = app.view()->mapToGlobal(at);
        app.screen.click(global.x(), global.y());
        if (!waitUntil([&] { return app.depth() > depth && app.atRest(); })) qFatal("%s opened no page", qPrintable(name));
        idleFor(700);
    }
    QQuickItem *back = app.waitFor(QStringLiteral("pageBar-back"));
    if (!back) qFatal("no back arrow");
    std::printf("at back %d %d\n", centreOf(back).x(), centreOf(back).y());
    std::fflush(stdout);
}

int playRound(int argc, char **argv, const QByteArray &kind) {
    QGuiApplication application(argc, argv);
    if (kind == "layout") layoutRound(qEnvironmentVariable("QUILLON_TAPS_PATH").split(QLatin1Char(',')));
    else if (kind == "visit") visitRound();
    else if (kind == "rematch") rematchRound();
    else cardRound(QString::fromLatin1(kind));
    return 0;
}

// ---- the benchmark: rounds of their own processes ----

struct Figures {
    std::map<QByteArray, std::vector<double>> wall, cpu;
};

// One round of `kind` (or of the bare window, for "bare") in a process of its own.
void runRound(const QByteArray &kind, Figures &out) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QStringList args;
    QString program = QCoreApplication::applicationFilePath();
    if (kind == "bare") {
        program = QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window");
        args << QStringLiteral("--tap");
    } else {
        env.insert(QStringLiteral("QUILLON_TAPS_ROUND"), QString::fromLatin1(kind));
    }
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return;
    }
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> w = line.trimmed().split(' ');
        if (w.size() < 3) continue;
        out.wall[w[0]].push_back(w[1].toDouble());
        out.cpu[w[0]].push_back(w[2].toDouble());
    }
}

void report(benchmark::State &state, const Figures &f, const QByteArray &name, const char *as) {
    const auto wall = f.wall.find(name);
    if (wall == f.wall.end() || wall->second.empty()) {
        state.SkipWithError(("no figure for " + name).constData());
        return;
    }
    const std::string key(as);
    state.counters[key + "_ms"] = median(wall->second);
    state.counters[key + "_max_ms"] = *std::max_element(wall->second.begin(), wall->second.end());
    state.counters[key + "_cpu_ms"] = median(f.cpu.at(name));
}

// Rounds of `kind`, interleaved with the bare window's.
void tapRounds(benchmark::State &state, const QByteArray &kind) {
    const double load = loadAverage();
    Figures f;
    for (auto _ : state) {
        for (int i = 0; i < s_rounds; ++i) {
            runRound(kind, f);
            runRound("bare", f);
        }
    }
    report(state, f, kind + "-first", "first");
    report(state, f, kind + "-later", "later");
    report(state, f, "bare-first", "bare_first");
    report(state, f, "bare-later", "bare_later");
    state.counters["rounds"] = double(f.wall[kind + "-first"].size());
    state.counters["load"] = (load + loadAverage()) / 2;
}

// ---- from outside: the host program as a person starts it ----
//
// The app runs in the host program, a process of its own, full screen, with
// a data folder of its own; nothing of this process runs in it. The click
// goes to the X server; the times are to the first change of the screen
// and to the last one before it stands still for 600 ms (the page drawn and
// at rest); the CPU is the app's UI thread's and all its threads'.

const QString kBin = QStringLiteral(QUILLON_BIN_DIR);
League *s_league = nullptr;

// One connection to the X server for the whole run. Between two rounds no
// other program is connected; without it the X server would reset then,
// and a connection made while it resets sees no damage and moves no
// pointer: every tap of that round would count as lost.
XScreen &outsideScreen() {
    static XScreen screen;
    return screen;
}

// The place and size of the shown top-level window of that title.
QRect shownWindow(const QByteArray &title) {
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    QRect found;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr)) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_window_attributes_reply_t *a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
            const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(a);
            if (!viewable) continue;
            xcb_get_property_reply_t *name = xcb_get_property_reply(
                c, xcb_get_property(c, 0, children[i], XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
            const bool same = name && QByteArray(static_cast<const char *>(xcb_get_property_value(name)),
                                                 xcb_get_property_value_length(name)) == title;
            std::free(name);
            if (!same) continue;
            if (xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr)) {
                found = QRect(g->x, g->y, g->width, g->height); // the topmost such window wins
                std::free(g);
            }
        }
        std::free(tree);
    }
    xcb_disconnect(c);
    return found;
}

// CPU milliseconds of a process: its first (UI) thread's and all its threads'.
std::pair<double, double> processCpuMs(qint64 pid) {
    const auto ranFor = [](const QString &schedstat) {
        QFile f(schedstat);
        return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() / 1e6 : 0.0;
    };
    const QString task = QStringLiteral("/proc/%1/task").arg(pid);
    double all = 0;
    for (const QString &tid : QDir(task).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        all += ranFor(task + QLatin1Char('/') + tid + QStringLiteral("/schedstat"));
    return {ranFor(task + QStringLiteral("/%1/schedstat").arg(pid)), all};
}

void napMs(int ms) { QThread::msleep(ms); }

// Until the screen has not changed for 600 ms; false after `timeoutMs`.
bool screenStill(XScreen &screen, int timeoutMs = 20000) {
    const qint64 begin = XScreen::now();
    qint64 last = begin;
    while (XScreen::now() - last < 600000000LL) {
        if (XScreen::now() - begin > timeoutMs * 1000000LL) return false;
        if (const qint64 change = screen.take()) last = change;
        napMs(1);
    }
    return true;
}

struct Seen {
    double first = -1, still = -1, uiCpu = -1, cpu = -1;
};

// A click at a point of the screen, from the still screen to its first and
// its last change.
Seen tapFromOutside(XScreen &screen, qint64 pid, QPoint at) {
    Seen seen;
    if (!screenStill(screen)) return seen;
    const auto cpuBefore = processCpuMs(pid);
    const qint64 start = XScreen::now();
    screen.click(at.x(), at.y());
    qint64 first = 0, last = 0;
    // Up to 10 s for the first change (a slow first tap is what is timed),
    // then until 600 ms pass without one.
    while ((!first || XScreen::now() - last < 600000000LL) && XScreen::now() - start < 10000000000LL) {
        if (const qint64 change = screen.take()) {
            if (!first) first = change;
            last = change;
        }
        napMs(1);
    }
    if (!first) return seen;
    const auto cpuAfter = processCpuMs(pid);
    seen.first = double(first - start) / 1e6;
    seen.still = double(last - start) / 1e6;
    seen.uiCpu = cpuAfter.first - cpuBefore.first;
    seen.cpu = cpuAfter.second - cpuBefore.second;
    return seen;
}

struct OutsideFigures {
    std::map<QByteArray, std::vector<Seen>> taps;
    void add(const QByteArray &name, const Seen &s) {
        if (s.first >= 0) taps[name].push_back(s);
    }
};

// Where the controls of `path` and the back arrow of its last page are in
// the host's window, from a start of the app in a process of its own.
std::map<QString, QPoint> layoutOf(const QStringList &path, const QProcessEnvironment &base) {
    QProcess p;
    QProcessEnvironment env = base;
    env.insert(QStringLiteral("QUILLON_TAPS_ROUND"), QStringLiteral("layout"));
    env.insert(QStringLiteral("QUILLON_TAPS_PATH"), path.join(QLatin1Char(',')));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {});
    std::map<QString, QPoint> at;
    if (!p.waitForFinished(60000)) p.kill();
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> w = line.trimmed().split(' ');
        if (w.size() == 4 && w[0] == "at") at[QString::fromLatin1(w[1])] = QPoint(w[2].toInt(), w[3].toInt());
    }
    return at;
}

QProcessEnvironment hostEnvironment(const QString &appData, bool kept) {
    QProcessEnvironment env = hostProcessEnvironment(appData);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (kept && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

// One start of the host: the path's controls tapped in turn, the last one
// timed ("first"), its page left by its back arrow, and the last one tapped
// again ("later"). Each tap comes once the screen has stood still and a
// person has looked at it for 1.5 s.
void outsideRound(const QStringList &path, bool kept, const std::map<QString, QPoint> &at, OutsideFigures &out) {
    QTemporaryDir appData;
    if (kept) keepStore(appData.path(), s_league->url());
    XScreen &screen = outsideScreen();
    QProcess p;
    p.setProcessEnvironment(hostEnvironment(appData.path(), kept));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(kBin + QStringLiteral("/pellinor"), {});
    if (!p.waitForStarted(10000)) return;
    const auto ended = qScopeGuard([&p] {
        p.kill();
        p.waitForFinished(5000);
    });
    if (!waitUntil([&] { return hostStartLog(appData.path()).contains(QStringLiteral("Startseite nach ")); }, 30000, 20)) {
        std::fprintf(stderr, "bench_taps: no start screen within 30 s\n");
        return;
    }
    const QRect window = shownWindow("Quillon");
    if (window.isEmpty()) {
        std::fprintf(stderr, "bench_taps: no window shown\n");
        return;
    }
    const auto tap = [&](const QString &name) {
        if (!screenStill(screen)) std::fprintf(stderr, "bench_taps: the screen did not stand still before %s\n", qPrintable(name));
        napMs(1500);
        const Seen seen = tapFromOutside(screen, p.processId(), window.topLeft() + at.at(name));
        if (seen.first < 0) std::fprintf(stderr, "bench_taps: a tap on %s changed nothing\n", qPrintable(name));
        return seen;
    };
    for (int i = 0; i + 1 < path.size(); ++i) tap(path[i]);
    out.add("first", tap(path.last()));
    tap(QStringLiteral("back"));
    out.add("later", tap(path.last()));
}

// The bare window's button, tapped the same way: first, and after its page
// was left (the bare window is told so on its input).
void outsideBareRound(OutsideFigures &out) {
    XScreen &screen = outsideScreen();
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window"), {QStringLiteral("--tap-outside")});
    if (!p.waitForStarted(10000)) return;
    const auto ended = qScopeGuard([&p] {
        p.closeWriteChannel();
        if (!p.waitForFinished(5000)) p.kill();
    });
    QList<QByteArray> w;
    if (!waitUntil([&] { return p.canReadLine() && (w = p.readLine().trimmed().split(' ')).size() == 3; }, 30000, 20))
        return;
    const QPoint button(w[1].toInt(), w[2].toInt());
    const auto tap = [&] {
        screenStill(screen);
        napMs(1500);
        return tapFromOutside(screen, p.processId(), button);
    };
    out.add("bare-first", tap());
    p.write("back\n");
    p.waitForBytesWritten(1000);
    out.add("bare-later", tap());
}

double medianOf(const std::vector<Seen> &seen, double Seen::*field) {
    std::vector<double> v;
    for (const Seen &s : seen) v.push_back(s.*field);
    return median(v);
}

// Rounds of the app's host, each interleaved with one of the bare window.
void outsideRounds(benchmark::State &state, const QStringList &path, bool kept) {
    if (kept && !s_league) s_league = new League(kBin);
    QTemporaryDir layoutData;
    if (kept) keepStore(layoutData.path(), s_league->url());
    if (kept && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        QCoro::waitFor(TokenVault().write(s_league->token()));
    const std::map<QString, QPoint> at = layoutOf(path, hostEnvironment(layoutData.path(), kept));
    if (at.size() != size_t(path.size() + 1)) {
        state.SkipWithError("the controls were not found");
        return;
    }
    const double load = loadAverage();
    OutsideFigures f;
    for (auto _ : state) {
        for (int i = 0; i < s_rounds; ++i) {
            outsideRound(path, kept, at, f);
            outsideBareRound(f);
        }
    }
    for (const QByteArray name : {"first", "later", "bare-first", "bare-later"}) {
        if (f.taps[name].empty()) {
            state.SkipWithError(("no figure for " + name).constData());
            return;
        }
        const std::string key = QByteArray(name).replace('-', '_').toStdString();
        state.counters[key + "_ms"] = medianOf(f.taps[name], &Seen::first);
        state.counters[key + "_still_ms"] = medianOf(f.taps[name], &Seen::still);
        state.counters[key + "_ui_cpu_ms"] = medianOf(f.taps[name], &Seen::uiCpu);
        state.counters[key + "_cpu_ms"] = medianOf(f.taps[name], &Seen::cpu);
    }
    const auto ratio = [&](const QByteArray &a, const QByteArray &b, double Seen::*field) {
        return medianOf(f.taps[a], field) / medianOf(f.taps[b], field);
    };
    state.counters["first_per_later"] = ratio("first", "later", &Seen::first);
    state.counters["first_per_bare"] = ratio("first", "bare-first", &Seen::first);
    state.counters["still_first_per_later"] = ratio("first", "later", &Seen::still);
    state.counters["still_first_per_bare"] = ratio("first", "bare-first", &Seen::still);
    state.counters["rounds"] = double(f.taps["first"].size());
    state.counters["load"] = (load + loadAverage()) / 2;
}

#define TAPS(bm) BENCHMARK(bm)->Iterations(1)->Unit(benchmark::kMillisecond)
void BM_LocalCard(benchmark::State &state) { tapRounds(state, "start-local"); }
void BM_LeagueCard(benchmark::State &state) { tapRounds(state, "start-league"); }
void BM_SettingsCard(benchmark::State &state) { tapRounds(state, "start-settings"); }
void BM_Rematch(benchmark::State &state) { tapRounds(state, "rematch"); }
void BM_Visit(benchmark::State &state) { tapRounds(state, "visit"); }
TAPS(BM_LocalCard);
TAPS(BM_LeagueCard);
TAPS(BM_SettingsCard);
TAPS(BM_Rematch);
TAPS(BM_Visit);
// From outside the app's process, a first start; the league area's tiles
// after a start with a kept login (inside a keyring, as with-keyring.sh gives).
void BM_OutsideLocalCard(benchmark::State &state) { outsideRounds(state, {QStringLiteral("start-local")}, false); }
void BM_OutsideLeagueCard(benchmark::State &state) { outsideRounds(state, {QStringLiteral("start-league")}, false); }
void BM_OutsideSettingsCard(benchmark::State &state) { outsideRounds(state, {QStringLiteral("start-settings")}, false); }
void tileRounds(benchmark::State &state, const char *tile) {
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
        state.SkipWithError("no keyring: run inside tests/support/with-keyring.sh");
        return;
    }
    outsideRounds(state, {QStringLiteral("start-league"), QLatin1String(tile)}, true);
}
void BM_OutsideTrainingTile(benchmark::State &state) { tileRounds(state, "areaCard-training"); }
void BM_OutsideLeagueTile(benchmark::State &state) { tileRounds(state, "areaCard-league"); }
void BM_OutsideTournamentTile(benchmark::State &state) { tileRounds(state, "areaCard-tournament"); }
TAPS(BM_OutsideLocalCard);
TAPS(BM_OutsideLeagueCard);
TAPS(BM_OutsideSettingsCard);
TAPS(BM_OutsideTrainingTile);
TAPS(BM_OutsideLeagueTile);
TAPS(BM_OutsideTournamentTile);

} // namespace

int main(int argc, char **argv) {
    if (!onXDisplay(argc, argv, "bench_taps", "1280x720")) return 0;
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QByteArray kind = qgetenv("QUILLON_TAPS_ROUND");
    if (!kind.isEmpty()) return playRound(argc, argv, kind);
    std::vector<char *> args = takeCount(argc, argv, "--rounds", s_rounds);
    // The rounds in processes of their own come and go: held open, the X
    // server stays as it is between them (see outsideScreen).
    if (!outsideScreen().ok()) std::fprintf(stderr, "bench_taps: the X server reports no damage\n");
    int n = int(args.size());
    const int code = runBenchmarks<QCoreApplication>(n, args.data());
    delete s_league;
    return code;
}
