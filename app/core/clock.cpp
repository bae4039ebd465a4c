/*
 * Runs timers either on QTimer or on a manual clock that is stepped by hand. ClockTimer::start()
 * picks the clock, and both ways end in fire(), which emits timeout. Clock::sleep() waits on such
 * a timer, so stepping the manual clock wakes coroutines too.
 */
#include "clock.h"

#include <coroutine>

namespace {

ManualClock *s_manual = nullptr;

// Resumes the waiting coroutine inside the timeout itself, so that a stepped
// clock has woken every due wait when advance() returns.
struct Timeout {
    ClockTimer *timer;
    QMetaObject::Connection connection;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        connection = QObject::connect(timer, &ClockTimer::timeout, timer, [this, waiting] {
            // Resuming can run the coroutine to its end and destroy this awaiter, so the
            // connection is cut first and nothing is touched afterwards.
            QObject::disconnect(connection);
            waiting.resume();
        });
    }
    void await_resume() const noexcept {}
};

// The wait's timer outlives the emission that ends the wait.
struct TimerRelease {
    ClockTimer *timer;
    ~TimerRelease() {
        // If the coroutine is destroyed while waiting, this keeps the timer from resuming it
        // before the deferred delete runs.
        timer->stop();
        timer->deleteLater();
    }
};

} // namespace

ClockTimer::ClockTimer(QObject *parent) : QObject(parent) {
    connect(&m_timer, &QTimer::timeout, this, &ClockTimer::fire);
}

ClockTimer::~ClockTimer() { stop(); }

void ClockTimer::start(int ms) {
    m_interval = ms;
    start();
}

void ClockTimer::start() {
    // Leaves the old clock first, so the timer is not listed twice.
    stop();
    if (s_manual) {
        m_clock = s_manual;
        m_due = m_clock->now() + qMax(0, m_interval);
        m_clock->add(this);
        return;
    }
    m_timer.setSingleShot(m_singleShot);
    m_timer.start(m_interval);
}

void ClockTimer::stop() {
    m_timer.stop();
    if (m_clock) m_clock->remove(this);
    m_clock = nullptr;
}

bool ClockTimer::isActive() const { return m_clock || m_timer.isActive(); }

void ClockTimer::fire() {
    if (m_clock) {
        if (m_singleShot) {
            stop();
        } else {
            // Advances by at least 1 ms; a repeating timer with interval 0 would otherwise stay
            // due and advance() would not end.
            m_due += qMax(1, m_interval);
            // Puts the timer behind others due at the same moment.
            m_order = ++m_clock->m_order;
        }
    }
    emit timeout();
}

namespace Clock {

qint64 now() {
    if (s_manual) return s_manual->now();
    // Starts counting at the first call on real time, so only differences between readings mean
    // something.
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

QCoro::Task<> sleep(int ms) {
    const TimerRelease release{new ClockTimer};
    release.timer->setSingleShot(true);
    release.timer->start(ms);
    co_await Timeout{release.timer, {}};
}

QDate today() {
    if (s_manual && s_manual->today().isValid()) return s_manual->today();
    return QDate::currentDate();
}

} // namespace Clock

ManualClock::ManualClock() { s_manual = this; }

// Clears m_clock directly, because stop() would remove entries from the list being walked.
ManualClock::~ManualClock() {
    // Timers still running stop: nothing steps them any more.
    for (ClockTimer *t : std::as_const(m_timers)) t->m_clock = nullptr;
    m_timers.clear();
    if (s_manual == this) s_manual = nullptr;
}

ManualClock *ManualClock::current() { return s_manual; }

void ManualClock::add(ClockTimer *timer) {
    timer->m_order = ++m_order;
    m_timers.append(timer);
}

void ManualClock::remove(ClockTimer *timer) { m_timers.removeOne(timer); }

// Searches the list anew after each firing, since a slot may start, stop or delete timers. With a
// repeating 10 ms timer and a single shot of 15 ms, advance(25) from 0 fires at 10, 15 and 20 and
// ends at 25.
void ManualClock::advance(qint64 ms) {
    const qint64 target = m_now + qMax<qint64>(0, ms);
    for (;;) {
        // The earliest due timer; of those due at once, the one started first.
        ClockTimer *next = nullptr;
        for (ClockTimer *t : std::as_const(m_timers))
            if (t->m_due <= target &&
                (!next || t->m_due < next->m_due || (t->m_due == next->m_due && t->m_order < next->m_order)))
                next = t;
        if (!next) break;
        // Set before firing, so that slots read their own due time and timers they start count
        // from it.
        m_now = next->m_due;
        next->fire();
    }
    m_now = target;
}
