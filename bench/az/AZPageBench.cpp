// The A–Z page drawn from outside over generated catalogues of 5,000 and 50,000 programmes: the
// local services serve the sample data with its index replaced (bench/az/GeneratedCatalogue.hpp,
// 100,000 "${SERVICES}" addresses and 29.9 MB at 50,000), and the page opens as the app opens it
// (bench/az/AZPage.hpp): a real HTTP request for v2/shows, the index read on the transport's
// thread, the rows handed to the screen on the main queue and laid out in the window.
// - page_ms: from the open to the rows shown; shown: 1 when the page showed its rows; rows: how
//   many it lists. A page that shows its failure alert ("Something went wrong") or nothing within
//   the app's 10 s for a request fails the benchmark. Aim: page_x_aim, page_ms against 10 s.
// - index_ms: the services' own time for the index (their timing hook), within page_ms.
// An open of the captioned list (the sample's small index) warms up the same code first and is
// not counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/az/AZPage.hpp"
#include "bench/az/GeneratedCatalogue.hpp"
#include "platform/core/Memory.hpp"
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZCoordinator.hpp"

namespace {

constexpr auto kRequestBound = std::chrono::seconds(10);

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const char* failureOf(azbench::PageOutcome outcome) {
    return outcome == azbench::PageOutcome::failed ? "the page showed \"Something went wrong\""
                                                   : "the page showed no rows within the app's 10 s";
}

void BM_AZPage(benchmark::State& state) {
    const int programmes = static_cast<int>(state.range(0));
    azbench::ServedCatalogue running("velk-az-page", programmes);
    auto& timings = running.timings;
    std::string error;
    if (!running.start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double page = 0, index = 0, rows = 0, shown = 0;
    {
        azbench::AZPageApp app("velk-az-page-bench", running.port());
        std::shared_ptr<tovix::VelkShowIndexAZCoordinator> open;
        const auto warmUp = app.open(open, tovix::VelkShowIndexAZType::closedCaptions, kRequestBound);
        app.close(open);
        for (auto _ : state) {
            if (warmUp != azbench::PageOutcome::rows) {
                state.SkipWithError(failureOf(warmUp));
                break;
            }
            const auto seen = timings.size();
            const auto t0 = std::chrono::steady_clock::now();
            const auto outcome = app.open(open, tovix::VelkShowIndexAZType::allPrograms, kRequestBound);
            page += msSince(t0);
            shown = outcome == azbench::PageOutcome::rows ? 1 : 0;
            rows = static_cast<double>(azbench::AZPageApp::rowsShown(*open));
            app.close(open);
            if (outcome != azbench::PageOutcome::rows) {
                state.SkipWithError(failureOf(outcome));
                break;
            }
            index += timings.msOnceMoreThan(seen, std::chrono::seconds(5));
        }
    }
    const auto n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["page_ms"] = page / n;
    state.counters["index_ms"] = index / n;
    state.counters["shown"] = shown;
    state.counters["rows"] = rows;
    state.counters["page_x_aim"] = page / n / std::chrono::duration<double, std::milli>(kRequestBound).count();
}
BENCHMARK(BM_AZPage)->Arg(5000)->Arg(50000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // As the program starts (src/shell/Program.cpp).
    platform::configureAllocator();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
