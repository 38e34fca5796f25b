#pragma once
// Times a baseline and the measured code in turns within each iteration, so both see the same
// machine load; gives the mean seconds of each per unit of work.
#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

struct AlternatingTimes {
    double baselineSeconds = 0;
    double measuredSeconds = 0;
    double ratio() const { return baselineSeconds > 0 ? measuredSeconds / baselineSeconds : 0; }
};

template <typename Baseline, typename Measured>
AlternatingTimes timeAlternately(benchmark::State& state, double unitsPerIteration, Baseline&& baseline,
                                 Measured&& measured) {
    using clock = std::chrono::steady_clock;
    clock::duration a{}, b{};
    for (auto _ : state) {
        const auto t0 = clock::now();
        baseline();
        const auto t1 = clock::now();
        measured();
        const auto t2 = clock::now();
        a += t1 - t0;
        b += t2 - t1;
    }
    const double units = static_cast<double>(state.iterations()) * unitsPerIteration;
    return {std::chrono::duration<double>(a).count() / units,
            std::chrono::duration<double>(b).count() / units};
}

} // namespace bench
