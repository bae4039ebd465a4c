#include "memory_release.h"

#include "clock.h"

#include <QThreadPool>
#include <atomic>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace MemoryRelease {

namespace {

// The page's items, the rest of its state and the pop's transition are gone by then.
constexpr int kAfterMs = 500;

// A free top of an arena past this goes back at once. Not less: what a
// visit or a frame frees and takes again at the top (a window-sized image
// on the software renderer) would go back and be faulted in anew each time,
// which doubled a visit's cost at 1 MB.
constexpr int kTrimThresholdBytes = 8 * 1024 * 1024;
// Blocks from this size on are mappings of their own: glibc's largest, so
// that images and reply bodies are reused from the heap instead of being
// mapped and faulted in anew each time (fixed thresholds keep glibc from
// raising it by itself).
constexpr int kMmapThresholdBytes = 32 * 1024 * 1024;

qsizetype s_largeBytes = 0;
std::atomic<int> s_running{0};

ClockTimer &timer() {
    static ClockTimer *t = [] {
        auto *made = new ClockTimer;
        made->setSingleShot(true);
        QObject::connect(made, &ClockTimer::timeout, [] {
            s_largeBytes = 0;
            ++s_running;
            QThreadPool::globalInstance()->start([] {
#ifdef __GLIBC__
                malloc_trim(0);
#endif
                --s_running;
            });
        });
        return made;
    }();
    return *t;
}

} // namespace

void init() {
#ifdef __GLIBC__
    mallopt(M_MXFAST, 0);
    mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
#endif
}

void noteReply(qsizetype bytes) {
    if (bytes >= largeReplyBytes) s_largeBytes += bytes;
}

void screenGone() {
    if (s_largeBytes <= 0) return;
    timer().start(kAfterMs);
}

bool pending() { return s_largeBytes > 0 || timer().isActive() || s_running > 0; }

} // namespace MemoryRelease
