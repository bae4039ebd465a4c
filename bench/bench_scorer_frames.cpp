// Frame times of the scorers while visits are played, in a real X window on
// software OpenGL (Mesa llvmpipe, which Xvfb gives), at 1280 × 720, beside a
// bare Material window in the same run: the online scorer's keyboard layout
// and its pad layout, and the local scorer at the keyboard. Both windows
// draw with the render loop Qt picks for them, as the app's host leaves it
// (the threaded one on xcb with OpenGL), and the app's own transitions. A
// visit is typed as a person types it (a digit every 80 ms, Enter), then the
// screen is left alone for 600 ms: the turn's fades, the table's scroll and
// the server's answer.
//
// Before each visit the bare window beside the scorer, at rest until then,
// pushes its page as its button does, and those frames are timed too: each scorer's
// figures come with the bare window's of the same minutes (bare_median_ms,
// ratio, bare_over_16_7_pct), so that the machine's speed, which drifts over
// a run on a shared machine, meets both alike. The two windows stand side by
// side, neither covering the other (a covered window is cheaper to show), on
// a screen of 2560 × 720.
//
// A frame is timed from the update request that starts it on the UI thread
// to its swap (a frame the render thread draws alone, as the spinner's, from
// its render pass), and apart the UI thread's part (polish and sync) and the
// render thread's (render and swap); the process's CPU time over the same
// span counts the rasteriser's threads too. Reported per screen: the median
// frame (wall and CPU, ui_median_ms, render_median_ms), the share of frames
// over 16.7 ms, the slowest frame of any visit, the frames a visit draws from
// the Enter key (visit_frames), the wall and CPU time of the whole process
// from the Enter key to the last frame the visit caused (visit_ms,
// visit_cpu_median_ms), and the load of the machine.
//
// It needs an X display: without DISPLAY it runs itself again under
// xvfb-run, and says so and ends when there is none.

#include "app_shell.h"
#include "frame_clock.h"
#include "league_scorer_page.h"
#include "window_bench.h"
#include "caller/clip_player.h"
#include "screens/local_game/local_scorer_screen.h"
#include "screens/local_game/local_scorer_screen_state.h"
#include "screens/scorer/scorer_feed.h"
#include "screens/scorer/scorer_screen_state.h"
#include "support/await.h"
#include "support/league/fake_league.h"
#include "support/league/league_seed.h"

#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(q * double(values.size())))];
}


// What a benchmark gathers over its visits.
struct Frames {
    std::vector<double> wall, cpu, ui, render;
    std::vector<double> visitCpu, visitWall, visitFrames; // from the Enter key to the visit's last frame
    double worstVisit = 0;
    void add(FrameClock &clock) {
        clock.read([this](const FrameClock &c) {
            wall.insert(wall.end(), c.wall.begin(), c.wall.end());
            cpu.insert(cpu.end(), c.cpu.begin(), c.cpu.end());
            ui.insert(ui.end(), c.ui.begin(), c.ui.end());
            render.insert(render.end(), c.render.begin(), c.render.end());
            if (!c.wall.empty()) worstVisit = std::max(worstVisit, *std::max_element(c.wall.begin(), c.wall.end()));
        });
        clock.clear();
    }
    static double overShare(const std::vector<double> &frames) {
        const double over = double(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16.7; }));
        return frames.empty() ? 0 : 100 * over / double(frames.size());
    }
    void report(benchmark::State &state, FrameClock *clock, double loadBefore, const Frames *bare = nullptr) const {
        if (bare) {
            state.counters["bare_median_ms"] = quantile(bare->wall, 0.5);
            state.counters["bare_over_16_7_pct"] = overShare(bare->wall);
            state.counters["ratio"] = quantile(wall, 0.5) / std::max(1e-9, quantile(bare->wall, 0.5));
        }
        state.counters["frames"] = double(wall.size());
        state.counters["median_ms"] = quantile(wall, 0.5);
        state.counters["p90_ms"] = quantile(wall, 0.9);
        state.counters["over_16_7_pct"] = overShare(wall);
        // The bare window tells its frames' wall times only.
        if (!cpu.empty()) {
            state.counters["ui_median_ms"] = quantile(ui, 0.5);
            state.counters["render_median_ms"] = quantile(render, 0.5);
            state.counters["cpu_median_ms"] = quantile(cpu, 0.5);
            // The cheapest tenth: what a frame costs when the machine leaves it alone.
            state.counters["cpu_p10_ms"] = quantile(cpu, 0.1);
            state.counters["worst_ms"] = worstVisit;
        }
        if (!visitCpu.empty()) {
            state.counters["visit_cpu_median_ms"] = quantile(visitCpu, 0.5);
            state.counters["visit_ms"] = quantile(visitWall, 0.5);
            state.counters["visit_frames"] = quantile(visitFrames, 0.5);
        }
        state.counters["load1"] = (loadBefore + loadAverage()) / 2;
        if (clock) clock->read([&state](const FrameClock &c) { state.SetLabel(c.renderer.toStdString()); });
    }
};

void settleWindow(QQuickWindow *window) {
    if (!QTest::qWaitForWindowExposed(window)) qFatal("the benchmark window was never shown");
    window->requestActivate();
    QTest::qWait(800); // the page slides in, the first frames upload their textures
}

void pause(int ms) { QTest::qWait(ms); }

// The process's CPU time and the wall time from `start` to the last frame
// after it, and the frames drawn meanwhile, once the screen was left alone
// for `ms`.
void timeToLastFrame(FrameClock &clock, Frames &out, int ms, const std::function<void()> &start) {
    const size_t framesBefore = clock.frames();
    const double cpu = processCpuMs();
    const qint64 wall = monotonicNs();
    start();
    pause(ms);
    clock.read([&](const FrameClock &c) {
        if (c.wall.size() <= framesBefore) return;
        out.visitCpu.push_back(c.lastSwapCpu - cpu);
        out.visitWall.push_back(double(c.lastSwapNs - wall) / 1e6);
        out.visitFrames.push_back(double(c.wall.size() - framesBefore));
    });
}

// A visit as a person types it, then the screen left alone; from the Enter
// key to the last frame after it.
void typeVisit(QQuickWindow *window, const QString &digits, FrameClock &clock, Frames &frames) {
    for (const QChar c : digits) {
        QTest::keyClick(window, Qt::Key(c.unicode()));
        pause(80);
    }
    timeToLastFrame(clock, frames, 600, [&] { QTest::keyClick(window, Qt::Key_Return); });
}

// The same visit tapped on the pad.
void tapVisit(QQuickWindow *window, QQuickItem *root, const QString &digits, FrameClock &clock, Frames &frames) {
    const auto tap = [&](const QString &name) {
        QQuickItem *key = findShown(root, name);
        if (!key || !key->isVisible()) qFatal("no pad key %s", qPrintable(name));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint());
    };
    for (const QChar c : digits) {
        tap(QStringLiteral("pad-") + c);
        pause(80);
    }
    timeToLastFrame(clock, frames, 600, [&] { tap(QStringLiteral("pad-ok")); });
}

// The visits of a leg as people throw them: the side that starts checks out
// in three visits (180, 151, 170, which asks no question), the other scores 85.
QString nextScore(int ownVisitsInLeg, bool starter) {
    if (!starter) return QStringLiteral("85");
    static const QString scores[] = {QStringLiteral("180"), QStringLiteral("151"), QStringLiteral("170")};
    return scores[std::min(2, ownVisitsInLeg)];
}

class SilentClips : public ClipPlayer {
public:
    void play(const QString &) override { QMetaObject::invokeMethod(this, &ClipPlayer::ended, Qt::QueuedConnection); }
    void stop() override {}
    void release() override {}
};

// ---- the bare window ----

// The bare window beside a scorer: a process of its own (one process's two
// windows on one renderer slow the first frames of the one after the other
// has drawn) with the environment this one was started with, open for the
// whole run. It draws only while it pushes its page, it never takes the keys
// from the scorer, and it tells the times of its frames when asked.
// The environment this benchmark was started with, before it set its own
// platform and the app's rendering settings, which the bare window must not get.
QProcessEnvironment &startEnvironment() {
    static QProcessEnvironment env;
    return env;
}

class BareBeside {
public:
    BareBeside() {
        process.setProcessEnvironment(startEnvironment());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window"), {QStringLiteral("--frames")});
        if (!process.waitForStarted(10000) || !readLine().startsWith("ready")) qFatal("the bare window did not start");
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (screen && screen->geometry().width() < 2 * 1280)
            std::fprintf(stderr, "bench_scorer_frames: the screen is %d wide: the bare window covers the scorer, "
                                 "whose frames are then shown cheaper\n", screen->geometry().width());
    }
    // Its frames of what a person waits for in it, its page push after a
    // while of rest, before a visit of `scorer`.
    void turn(QQuickWindow *scorer) {
        process.write("push 700\n");
        const QByteArray line = readLine();
        if (!line.startsWith("frames")) qFatal("the bare window answered %s", line.constData());
        const QList<QByteArray> times = line.trimmed().split(' ');
        for (qsizetype i = 1; i < times.size(); ++i) frames.wall.push_back(times[i].toDouble());
        if (scorer) scorer->requestActivate();
    }

    QProcess process;
    Frames frames;

private:
    QByteArray readLine() {
        while (!process.canReadLine())
            if (!process.waitForReadyRead(10000)) return {};
        return process.readLine();
    }
};

// One for the whole run, made by the first scorer that needs it; each
// scorer's figures take its frames from that scorer's visits only.
BareBeside &bareBeside() {
    static BareBeside *bare = new BareBeside; // it ends when this process ends and its input closes
    bare->frames = Frames();
    return *bare;
}

// The bare window alone: its page pushes, each after a visit's length of rest.
void BM_BareWindow(benchmark::State &state) {
    const double load = loadAverage();
    BareBeside &bare = bareBeside();
    for (auto _ : state) {
        bare.turn(nullptr);
        pause(900);
    }
    bare.frames.report(state, nullptr, load);
}

// ---- the online scorer ----

// The league with today's first game under way, in this process: its work
// runs between frames, never inside one.
struct OnlineScorer {
    FakeLeague league;
    std::unique_ptr<AppShell> shell;
    QPointer<ScorerScreenState> s;
    int game = 0;

    explicit OnlineScorer(bool pad) {
        const DemoLeague ids = seedDemoLeague(league.data());
        game = ids.todayGames[0];
        league::LeagueData &d = league.data();
        d.games[game].firstStarter = QStringLiteral("home");
        // First to 7, as long as a league game goes: 24 visits make five
        // legs, and the game goes on. (A game of a thousand legs would time
        // the panels' thousand leg pips.)
        d.games[game].legsToWin = 7;
        d.settle(game);
        shell = std::make_unique<AppShell>(QByteArray("import Quillon\nScorerScreen {}\n"), leagueScorerPage(d, game, ids.today));
        s = shell->page->property("logic").value<ScorerScreenState *>();
        const league::User &u = d.users[ids.homeCaptain];
        if (!settle(s->session()->login(league.baseUrl(), u.login, u.password, false)).ok()) qFatal("no login");
        if (pad && !settle(s->session()->setShowPad(true)).ok()) qFatal("the pad was not switched on");
        s->feed().stop();
        s->feed().start();
        if (!QTest::qWaitFor([this] { return s->loaded(); }, 10000)) qFatal("the game did not load");
    }
    // The visit of the side to throw.
    QString next() const {
        const QJsonObject payload = league.payload(game);
        const QString turn = payload.value("state").toObject().value("turn").toString();
        int own = 0;
        for (const QJsonValue v : payload.value("legVisits").toArray()) own += v.toObject().value("side").toString() == turn;
        const bool starter = payload.value("legVisits").toArray().isEmpty() ||
                             payload.value("legVisits").toArray().first().toObject().value("side").toString() == turn;
        return nextScore(own, starter);
    }
};

void playOnline(benchmark::State &state, bool pad) {
    const double load = loadAverage();
    OnlineScorer scorer(pad);
    QQuickView *view = scorer.shell->view.get();
    view->setPosition(0, 0);
    FrameClock clock(view);
    BareBeside &bare = bareBeside();
    settleWindow(view);
    clock.clear();
    Frames frames;
    for (auto _ : state) {
        bare.turn(view);
        clock.clear();
        const int before = scorer.s->game().lastSeq();
        if (pad) tapVisit(view, scorer.shell->page, scorer.next(), clock, frames);
        else typeVisit(view, scorer.next(), clock, frames);
        if (!QTest::qWaitFor([&] { return scorer.league.data().games[scorer.game].lastSeq() > before; }, 5000))
            state.SkipWithError("the visit never reached the league");
        frames.add(clock);
    }
    frames.report(state, &clock, load, &bare.frames);
    // The layout is a device setting: left on, the local scorer after this
    // one would be timed with the pad as well.
    if (pad && !settle(scorer.s->session()->setShowPad(false)).ok()) qFatal("the pad was not switched off");
}

void BM_OnlineKeyboard(benchmark::State &state) { playOnline(state, false); }
void BM_OnlinePad(benchmark::State &state) { playOnline(state, true); }

// ---- the local scorer ----

void BM_LocalKeyboard(benchmark::State &state) {
    const double load = loadAverage();
    LocalGame game(true, 7, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller")}, 501);
    game.recompute();
    AppShell shell(QByteArray("import Quillon\nLocalScorerScreen {}\n"),
                   LocalScorerScreen::pageProperties({game, std::nullopt, std::nullopt, []() -> ClipPlayer * { return new SilentClips; }}));
    auto *scorer = shell.page->property("logic").value<LocalScorerScreenState *>();
    QQuickView *view = shell.view.get();
    view->setPosition(0, 0);
    FrameClock clock(view);
    BareBeside &bare = bareBeside();
    settleWindow(view);
    clock.clear();
    Frames frames;
    for (auto _ : state) {
        bare.turn(view);
        clock.clear();
        const LocalGame &g = scorer->game();
        const qsizetype before = g.visits.size();
        const int starter = (g.legNo() - 1) % 2;
        typeVisit(view, nextScore(int(g.legVisits(g.turn()).size()), g.turn() == starter), clock, frames);
        if (scorer->game().visits.size() != before + 1) state.SkipWithError("the visit was not recorded");
        frames.add(clock);
    }
    frames.report(state, &clock, load, &bare.frames);
}

#define VISITS(bm) BENCHMARK(bm)->Iterations(24)->Unit(benchmark::kMillisecond)->UseRealTime()
VISITS(BM_BareWindow);
VISITS(BM_OnlineKeyboard);
VISITS(BM_OnlinePad);
VISITS(BM_LocalKeyboard);

} // namespace

int main(int argc, char **argv) {
    if (!onXDisplay(argc, argv, "bench_scorer_frames", "2560x720")) return 0;
    startEnvironment() = QProcessEnvironment::systemEnvironment();
    // A real window; the render loop, the graphics API and the rasteriser
    // are those Qt and Mesa pick, as for the app.
    qputenv("QT_QPA_PLATFORM", "xcb");
    return runBenchmarks<QGuiApplication>(argc, argv, [] { initRendering(); });
}
