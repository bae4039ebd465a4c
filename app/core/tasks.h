#pragma once
// Starting a coroutine that nobody awaits. Whatever it throws ends up at the
// global error hook of the start log, never at the end of the process.

#include <QString>
#include <exception>
#include <qcoro/qcorotask.h>

void detach(QCoro::Task<> task);

template <typename T> void detach(QCoro::Task<T> task) {
    detach([](QCoro::Task<T> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(task)));
}

// The text form of the exception in flight, for logs: the message and its type.
QString describeException(std::exception_ptr error);
// A backtrace of the calling thread where the platform offers one.
QString currentStack();
