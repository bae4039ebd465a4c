#pragma once
// Runs a coroutine to its end in an event loop that returns as soon as it
// has ended. `settle` (await.h) polls with pauses of 10 ms, which makes a
// request to the fake league cost about 50 ms; tests that make hundreds of
// requests use this instead.

#include "support/await.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

template <typename T> Settled<T> settleFast(QCoro::Task<T> task, int timeoutMs = 20000) {
    auto state = std::make_shared<Settled<T>>();
    QEventLoop loop;
    const QPointer<QEventLoop> guard(&loop);
    settleInto(std::move(task), state, [guard] {
        if (guard) guard->quit();
    });
    if (!state->done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return *state;
}
