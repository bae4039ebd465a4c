#pragma once
// Time for periodic work (a poll every 10 s, a flush every 3 s, a countdown
// of 1 s) and for waits inside coroutines. The app runs on real time; a test
// installs a ManualClock and steps it, so that no test sleeps for real.

#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <qcoro/qcorotask.h>

class ManualClock;

// A timer like QTimer (single-shot or repeating), on the clock that was in
// force when it was started.
class ClockTimer : public QObject {
    Q_OBJECT
public:
    explicit ClockTimer(QObject *parent = nullptr);
    ~ClockTimer() override;

    void setInterval(int ms) { m_interval = ms; }
    int interval() const { return m_interval; }
    void setSingleShot(bool single) { m_singleShot = single; }
    bool isSingleShot() const { return m_singleShot; }
    // To the millisecond on real time, where a timer may otherwise move by a
    // twentieth of its interval (two timers due together then fire apart).
    void setPrecise(bool precise) { m_timer.setTimerType(precise ? Qt::PreciseTimer : Qt::CoarseTimer); }
    // (Re)starts the timer; a running one begins its interval anew.
    void start();
    void start(int ms);
    void stop();
    bool isActive() const;

Q_SIGNALS:
    void timeout();

private:
    friend class ManualClock;
    void fire();
    QTimer m_timer;
    int m_interval = 0;
    bool m_singleShot = false;
    ManualClock *m_clock = nullptr; // set while it runs on a manual clock
    qint64 m_due = 0;
    quint64 m_order = 0;
};

namespace Clock {
// Milliseconds on a steady clock: the manual clock's time while one is in force.
qint64 now();
// Completes after `ms` on the clock (a manual clock: once it is stepped past).
QCoro::Task<> sleep(int ms);
// The local calendar day: the manual clock's, when it was given one.
QDate today();
} // namespace Clock

// While it exists, every ClockTimer started runs on its time, which moves
// only by advance(): due timers fire in time order, each at its own moment.
class ManualClock {
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    qint64 now() const { return m_now; }
    void advance(qint64 ms);
    // The day Clock::today() gives while this clock is in force.
    void setToday(QDate day) { m_today = day; }
    QDate today() const { return m_today; }
    // The timers running on this clock now.
    int pending() const { return int(m_timers.size()); }
    static ManualClock *current();

private:
    friend class ClockTimer;
    void add(ClockTimer *timer);
    void remove(ClockTimer *timer);
    QList<ClockTimer *> m_timers;
    qint64 m_now = 0;
    quint64 m_order = 0;
    QDate m_today;
};
