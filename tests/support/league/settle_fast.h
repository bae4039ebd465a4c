#pragma once
// The name the league tests know `settle` by: it returns as soon as the task
// has ended, so a test that makes hundreds of requests pays for none of them
// in pauses.

#include "support/await.h"

template <typename T> Settled<T> settleFast(QCoro::Task<T> task, int timeoutMs = 20000) {
    return settle(std::move(task), timeoutMs);
}
