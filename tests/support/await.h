#pragma once
// Running a coroutine to its end from a test, on the event loop.

#include <QTest>
#include <optional>
#include <qcoro/qcorotask.h>

// True when the task ended within the time; exceptions propagate.
inline bool runTask(QCoro::Task<> task, int timeoutMs = 10000) {
    bool done = false;
    std::exception_ptr error;
    auto runner = [](QCoro::Task<> t, bool &flag, std::exception_ptr &err) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            err = std::current_exception();
        }
        flag = true;
    }(std::move(task), done, error);
    const bool ended = QTest::qWaitFor([&] { return done; }, timeoutMs);
    if (error) std::rethrow_exception(error);
    return ended;
}

// The task's value, or none when it did not end within the time.
template <typename T> std::optional<T> runTask(QCoro::Task<T> task, int timeoutMs = 10000) {
    std::optional<T> out;
    const bool ended = runTask([](QCoro::Task<T> t, std::optional<T> &slot) -> QCoro::Task<> {
        slot = co_await std::move(t);
    }(std::move(task), out), timeoutMs);
    if (!ended) return std::nullopt;
    return out;
}
