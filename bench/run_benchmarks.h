#pragma once
// The main of every benchmark program: the Qt application the benchmarks
// need, with the allocator set up as the app's entry sets it, then Google
// Benchmark. `ready` runs once the application exists.

#include "core/memory_release.h"

#include <benchmark/benchmark.h>

#include <functional>

template <typename Application> int runBenchmarks(int argc, char **argv, const std::function<void()> &ready = {}) {
    Application app(argc, argv);
    MemoryRelease::init();
    if (ready) ready();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
