// The A–Z index as the local services answer it over HTTP, asked for from outside them, over
// generated catalogues of 500, 5,000 and 50,000 programmes: the sample data with its index file
// (v2/shows.json) replaced by one of that many entries, each naming its two images at
// "${SERVICES}" for the services to fill in (about 580 bytes an entry; 100,000 addresses and
// 28.9 MB at 50,000).
// - answer_ms: from the request to the answer's last byte in the client; services_ms: the
//   services' own time for it (the timing hook: the file read, the addresses filled in, the
//   answer written); per_1k_ms for linearity. Aim: the 50,000-programme answer in a tenth of the
//   app's 10 s bound for a request: answer_x_aim against 1 s at 50,000, linearly below.
// - channel_ms: the same index narrowed to one channel (a child's profile): one pass over the
//   index as the services made it ready at its first narrowed answer (the first round's time
//   holds that read).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include <httplib.h>

#include "bench/az/GeneratedCatalogue.hpp"

namespace {

namespace fs = std::filesystem;

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_AZServed(benchmark::State& state) {
    const int programmes = static_cast<int>(state.range(0));
    azbench::ServedCatalogue running("velk-az-served", programmes);
    auto& timings = running.timings;
    std::string error;
    if (!running.start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    httplib::Client client("127.0.0.1", running.port());
    client.set_read_timeout(std::chrono::seconds(120));
    double answer = 0, own = 0, channel = 0, bytes = 0;
    for (auto _ : state) {
        auto seen = timings.size();
        auto t0 = std::chrono::steady_clock::now();
        auto res = client.Get("/v2/shows");
        answer += msSince(t0);
        if (!res || res->status != 200 || res->body.find("${SERVICES}") != std::string::npos) {
            state.SkipWithError("the index was not answered, or not filled in");
            break;
        }
        bytes = static_cast<double>(res->body.size());
        own += timings.msOnceMoreThan(seen, std::chrono::seconds(120));

        t0 = std::chrono::steady_clock::now();
        auto narrowed = client.Get("/v2/shows?channel=tovix1");
        channel += msSince(t0);
        if (!narrowed || narrowed->status != 200) {
            state.SkipWithError("the narrowed index was not answered");
            break;
        }
        // Its time told before the next round counts what it has seen.
        timings.msOnceMoreThan(seen + 1, std::chrono::seconds(120));
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["answer_mb"] = bytes / 1e6;
    state.counters["answer_ms"] = answer / n;
    state.counters["services_ms"] = own / n;
    state.counters["per_1k_ms"] = answer / n / (programmes / 1000.0);
    state.counters["answer_x_aim"] = answer / n / (1000.0 * programmes / 50000.0);
    state.counters["channel_ms"] = channel / n;
}
BENCHMARK(BM_AZServed)->Arg(500)->Arg(5000)->Arg(50000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
