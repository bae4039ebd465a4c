#pragma once
// What the benchmarks of the screens with lists do alike, beside ListScreen:
// - `benchIterations`: QUILLON_BENCH_ITERATIONS where it is set (fewer
//   iterations for a slow run), else the benchmark's own number;
// - `LeaguesBySize`: one league thread for each list size, seeded once with
//   the benchmark's data for that size and kept for the program's run;
// - `waitForLiveChannel`: until the screen's live channel is open;
// - `cpuUntilPageShown`: another page pushed until it is shown, then popped
//   and gone before the next one is timed;
// - `reportCpu`: the median and 95th percentile of the samples as counters;
// - `timeLongestStretch`: the longest stretch of the UI thread per change;
// - `runListBenchmarks`: the main of such a benchmark.

#include "list_screen.h"
#include "server/live_channel.h"

#include <QPointer>
#include <map>
#include <memory>
#include <utility>

inline int benchIterations(int fallback) {
    const int n = qEnvironmentVariableIntValue("QUILLON_BENCH_ITERATIONS");
    return n > 0 ? n : fallback;
}

// `Data` holds `rows`, set before `seed` runs on the league's thread.
template <typename Data> class LeaguesBySize {
public:
    using Seed = std::function<void(FakeLeague &, const DemoLeague &, Data &)>;
    explicit LeaguesBySize(Seed seed) : m_seed(std::move(seed)) {}

    std::pair<Data *, LeagueThread *> of(int rows) {
        auto &[data, thread] = m_bySize[rows];
        if (!thread) {
            data = std::make_unique<Data>();
            data->rows = rows;
            thread = std::make_unique<LeagueThread>([this, d = data.get()](FakeLeague &l, const DemoLeague &demo) { m_seed(l, demo, *d); });
        }
        return {data.get(), thread.get()};
    }

    // The program's one set, taken down before the application ends.
    static LeaguesBySize &instance(Seed seed) {
        static LeaguesBySize *leagues = nullptr;
        if (!leagues) {
            leagues = new LeaguesBySize(std::move(seed));
            qAddPostRoutine([] { delete std::exchange(leagues, nullptr); });
        }
        return *leagues;
    }

private:
    Seed m_seed;
    std::map<int, std::pair<std::unique_ptr<Data>, std::unique_ptr<LeagueThread>>> m_bySize;
};

inline void waitForLiveChannel(LeagueThread &l) {
    int channels = 0;
    if (!ListScreen::waitFor([&] {
            l.call([&] { channels = l.league().server().socketCount(); });
            return channels > 0;
        }))
        qFatal("no live channel");
}

// The CPU time from pushing a page of `qml` over the screen's own until
// `shown(page)` holds (asked after every event: keep it cheap) and a frame
// is drawn; then the page is popped, untimed, and gone before the next one
// is timed. -1 when it was never shown, did not hold what `holds(page)`
// asks once it was, or stayed after its pop.
inline double cpuUntilPageShown(benchmark::State &state, const ListScreen &screen, const QByteArray &qml,
                                const QVariantMap &properties, const std::function<bool(QQuickItem *)> &shown,
                                const std::function<bool(QQuickItem *)> &holds = {}) {
    QPointer<QQuickItem> page;
    double ms = screen.cpuUntilShown([&] { page = screen.shell->push(qml, properties); }, [&] { return page && shown(page); });
    if (ms >= 0 && holds && !holds(page)) ms = -1;
    state.PauseTiming();
    screen.shell->pop();
    const bool gone = ListScreen::waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        screen.frame();
        return page.isNull();
    });
    screen.frame();
    state.ResumeTiming();
    return gone ? ms : -1;
}

inline void reportCpu(benchmark::State &state, const std::vector<double> &cpu) {
    state.counters["cpu_median_ms"] = median(cpu);
    state.counters["cpu_p95_ms"] = quantile(cpu, 0.95);
}

// Each turn, `changeShown()` makes a change and waits until the screen holds
// it (false when it never did): the longest the UI thread worked in between
// without turning to its events, wall and CPU; then `frame()`, not counted.
template <typename ChangeShown, typename Frame>
void timeLongestStretch(benchmark::State &state, ChangeShown changeShown, Frame frame, const char *failure) {
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        LongestStretch stretch;
        if (!changeShown()) {
            state.SkipWithError(failure);
            break;
        }
        wall.push_back(stretch.wallMs());
        cpu.push_back(stretch.cpuMs());
        frame();
    }
    state.counters["wall_median_ms"] = median(wall);
    reportCpu(state, cpu);
}

// The C library's allocator as the app has it: the frames are the window's
// own, drawn into its backing store, not images grabbed anew each time.
inline int runListBenchmarks(int argc, char **argv) {
    return runFrameBenchmarks(argc, argv);
}
