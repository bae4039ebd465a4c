// Periodic work and waits on a stepped clock: timers fire in time order at
// their own moments, restart and stop as QTimer does, and waits inside
// coroutines end only once the clock passes them.

#include "core/clock.h"

#include <QTest>
#include <memory>

class TestClock : public QObject {
    Q_OBJECT

private slots:
    // A poll every 10 s and a flush every 3 s, stepped together: each fires
    // at its own moments, in time order, also within one long step.
    void timersFireInTimeOrder() {
        ManualClock clock;
        QStringList fired;
        ClockTimer poll, flush, once;
        poll.setInterval(10000);
        flush.setInterval(3000);
        once.setSingleShot(true);
        connect(&poll, &ClockTimer::timeout, this, [&] { fired << QStringLiteral("poll@") + QString::number(clock.now()); });
        connect(&flush, &ClockTimer::timeout, this, [&] { fired << QStringLiteral("flush@") + QString::number(clock.now()); });
        connect(&once, &ClockTimer::timeout, this, [&] { fired << QStringLiteral("once@") + QString::number(clock.now()); });
        poll.start();
        flush.start();
        once.start(4000);
        clock.advance(2999);
        QVERIFY(fired.isEmpty());
        clock.advance(9001);
        QCOMPARE(fired, QStringList({"flush@3000", "once@4000", "flush@6000", "flush@9000", "poll@10000", "flush@12000"}));
        QVERIFY(!once.isActive());
        QVERIFY(poll.isActive());
        QCOMPARE(clock.now(), 12000);
    }

    // A restart begins the interval anew; a stop, or a timer stopping itself
    // inside its own timeout, fires no more.
    void restartAndStop() {
        ManualClock clock;
        int ticks = 0;
        ClockTimer countdown;
        countdown.setInterval(1000);
        connect(&countdown, &ClockTimer::timeout, this, [&] {
            if (++ticks == 3) countdown.stop();
        });
        countdown.start();
        clock.advance(800);
        countdown.start(); // due at 1800 now
        clock.advance(999);
        QCOMPARE(ticks, 0);
        clock.advance(1);
        QCOMPARE(ticks, 1);
        clock.advance(10000);
        QCOMPARE(ticks, 3);
        QVERIFY(!countdown.isActive());
        QCOMPARE(clock.pending(), 0);
    }

    // A wait inside a coroutine ends once the clock passes it; a timer that
    // goes away while due leaves the clock.
    void sleepWaitsForTheClock() {
        ManualClock clock;
        bool woke = false;
        auto wait = [](bool *flag) -> QCoro::Task<> {
            co_await Clock::sleep(30000);
            *flag = true;
        }(&woke);
        clock.advance(29999);
        QVERIFY(!woke);
        clock.advance(1);
        QVERIFY(woke);
        QVERIFY(wait.isReady());

        auto gone = std::make_unique<ClockTimer>();
        gone->start(500);
        QCOMPARE(clock.pending(), 1);
        gone.reset();
        QCOMPARE(clock.pending(), 0);
        clock.advance(1000);
    }

    // Without a manual clock the timers run on real time.
    void realTimeWithoutAManualClock() {
        QVERIFY(!ManualClock::current());
        ClockTimer timer;
        timer.setSingleShot(true);
        bool fired = false;
        connect(&timer, &ClockTimer::timeout, this, [&] { fired = true; });
        timer.start(0);
        QVERIFY(timer.isActive());
        QTRY_VERIFY(fired);
        QVERIFY(!timer.isActive());
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
