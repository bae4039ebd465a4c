#pragma once
// Running a coroutine to its end inside a test, with its result or the
// exception it ended with. (QCoro::waitFor never returns when the task throws.)

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <type_traits>
#include <variant>

template <typename T> struct Settled {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    bool done = false;
    std::optional<Value> value;
    std::exception_ptr error;

    bool ok() const { return done && !error; }
    // The exception, when it is of type E.
    template <typename E> std::optional<E> errorAs() const {
        if (!error) return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const E &e) {
            return e;
        } catch (...) {
        }
        return std::nullopt;
    }
};

// Awaits the task into `s`, then calls `done` (when given).
template <typename T>
QCoro::Task<> settleInto(QCoro::Task<T> t, std::shared_ptr<Settled<T>> s, std::function<void()> done = {}) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(t);
            s->value.emplace();
        } else {
            s->value.emplace(co_await std::move(t));
        }
    } catch (...) {
        s->error = std::current_exception();
    }
    s->done = true;
    if (done) done();
}

// Events until `done` holds, false after `timeoutMs`. The thread sleeps
// between events and looks again after each one (a beat wakes it to look
// anyway), where QTest::qWaitFor sleeps 10 ms between two looks whatever
// arrives: a page that slides in costs several of those sleeps there.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 20000, int beatMs = 20) {
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    QTimer beat;
    beat.start(beatMs);
    while (!done()) {
        if (deadline.hasExpired()) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Processes events until the task has ended or `timeoutMs` has passed.
template <typename T> Settled<T> settle(QCoro::Task<T> task, int timeoutMs = 20000) {
    auto state = std::make_shared<Settled<T>>();
    settleInto(std::move(task), state);
    (void)QTest::qWaitFor([&] { return state->done; }, timeoutMs);
    return *state;
}

// True when the task ended within the time; its exception propagates.
inline bool runTask(QCoro::Task<> task, int timeoutMs = 10000) {
    const Settled<void> s = settle(std::move(task), timeoutMs);
    if (s.error) std::rethrow_exception(s.error);
    return s.done;
}

// The task's value, or none when it did not end within the time.
template <typename T> std::optional<T> runTask(QCoro::Task<T> task, int timeoutMs = 10000) {
    Settled<T> s = settle(std::move(task), timeoutMs);
    if (s.error) std::rethrow_exception(s.error);
    return s.value;
}

// The answer of a dialog task that the test drives to its end with taps or keys.
template <typename T> T answerOf(QCoro::Task<T> &task, int timeoutMs = 3000) {
    if (!QTest::qWaitFor([&]() { return task.isReady(); }, timeoutMs)) qFatal("the dialog did not answer");
    return QCoro::waitFor(task);
}

// Lets everything that is already under way inside the process run on: the
// queued steps of a coroutine that a clock step resumed. No time passes, so
// what only a timer or the network brings stays out: a test asserts after it
// that a step has not (yet) set something off.
inline void runQueuedSteps() {
    for (int pass = 0; pass < 20; ++pass) QCoreApplication::processEvents();
}
