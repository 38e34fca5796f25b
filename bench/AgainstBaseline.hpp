#pragma once
// One iteration loop for the benchmarks that time the app's work against a baseline measured in
// the same run: each iteration runs both (each returns milliseconds), the benchmark's own time is
// the measured one, and the counters give both means and their ratio.
#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// Returns the number of iterations, for the caller's own per-iteration counters.
template <class Measured, class Baseline>
double timeAgainstBaseline(benchmark::State& state, const std::string& measuredName, const std::string& baselineName,
                           Measured measured, Baseline baseline) {
    double sumMeasured = 0, sumBaseline = 0;
    for (auto _ : state) {
        const double m = measured();
        const double b = baseline();
        sumMeasured += m;
        sumBaseline += b;
        state.SetIterationTime(m / 1000.0);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters[measuredName] = sumMeasured / n;
    state.counters[baselineName] = sumBaseline / n;
    state.counters["ratio"] = sumMeasured / sumBaseline;
    return n;
}

} // namespace bench
