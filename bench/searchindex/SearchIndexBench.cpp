// The services' hosted-search index over generated data folders of 5,000 and 50,000 programmes,
// laid out as the sample catalogue (testing/GeneratedCatalogue.hpp: about 10 files a programme):
// - build_ms: the services' own time from a search service over the folder to its index being
//   ready (the first query waits for it): the folder listed, the files read and their records made
//   and ordered, on the threads the build uses. A file of the folder is rewritten before each
//   build, so each one reads the folder afresh as the first services over it do.
//   Aim: 100 ms per 5,000 programmes, linear: build_x_aim; per_5k_ms for linearity.
//   cpu_ms: the processor time of all the build's threads. cold_ms: the first build, just after
//   the folder was written (its files not all in memory yet), printed apart.
// - shared_ms: the same for services started again over the unchanged folder (a test case that
//   starts its services): the listing and the check of what the index read.
#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "services/src/SearchService.hpp"
#include "testing/GeneratedCatalogue.hpp"

namespace {

namespace fs = std::filesystem;

double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A generated folder, removed when the benchmark is done with it.
class Folder {
public:
    explicit Folder(int programmes)
        : dir_(fs::temp_directory_path() / fmt::format("velk-search-index-{}-{}", programmes, ::getpid())) {
        fs::remove_all(dir_);
        testing::GeneratedCatalogue::writeTo(dir_, programmes);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& path() const { return dir_; }

private:
    fs::path dir_;
};

void BM_SearchIndexBuild(benchmark::State& state) {
    const int programmes = static_cast<int>(state.range(0));
    const Folder folder(programmes);
    const auto catalogue = folder.path() / "catalogue";
    const auto menu = catalogue / "v3" / "navigation" / "mobile.json";
    double build = 0, cpu = 0, shared = 0;
    std::size_t records = 0;
    int round = 0;
    const auto cold0 = std::chrono::steady_clock::now();
    {
        services::SearchService first(catalogue);
        benchmark::DoNotOptimize(first.recordCount());
    }
    const double cold = msSince(cold0);
    for (auto _ : state) {
        // Written since the last build: this one reads everything again.
        testing::GeneratedCatalogue::write(menu, testing::GeneratedCatalogue::menu() + std::string(++round % 7, ' '));
        const double cpu0 = processCpuMs();
        auto t0 = std::chrono::steady_clock::now();
        {
            services::SearchService search(catalogue);
            records = search.recordCount();
        }
        build += msSince(t0);
        cpu += processCpuMs() - cpu0;

        t0 = std::chrono::steady_clock::now();
        {
            services::SearchService again(catalogue);
            benchmark::DoNotOptimize(again.recordCount());
        }
        shared += msSince(t0);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["records"] = static_cast<double>(records);
    state.counters["build_ms"] = build / n;
    state.counters["cpu_ms"] = cpu / n;
    state.counters["per_5k_ms"] = build / n / (programmes / 5000.0);
    state.counters["build_x_aim"] = build / n / (100.0 * programmes / 5000.0);
    state.counters["shared_ms"] = shared / n;
    state.counters["cold_ms"] = cold;
}
BENCHMARK(BM_SearchIndexBuild)->Arg(5000)->Arg(50000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
