#pragma once
// The clocks the benchmarks read: CPU time of a thread, the machine's
// monotonic clock (the same in every process), and quantiles of samples.

#include <QtGlobal>

#include <algorithm>
#include <ctime>
#include <vector>

inline double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
// The calling thread's CPU time.
inline double threadCpuMs() { return cpuMs(CLOCK_THREAD_CPUTIME_ID); }
inline qint64 monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

inline double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(q * double(values.size())))];
}
inline double median(std::vector<double> values) { return quantile(std::move(values), 0.5); }
