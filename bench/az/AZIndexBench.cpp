// The A–Z index over generated catalogues of 500, 5,000 and 50,000 programmes, entries shaped
// as the services deliver them (about 570 bytes each):
// - work_ms: what the app does between the index's last byte and its next request (the alert's):
//   the answer read into the index's records (the event reader); against parse_ms, the bare
//   parse of the same bytes into a document, lex_ms, the parser reading the text while building
//   nothing (the floor of any reader over this parser), and document_ms, the same records read
//   through a parsed document and a whole show per entry; per_1k_ms for linearity.
//   Aim: 20 ms at 5,000, scaling linearly (4 us a programme): work_x_aim. cold_extra_ms: what the
//   first read on a thread costs beyond the others (the date zone set up, the reader's code and
//   heap first touched), printed apart.
// - the page's memory, as live heap against the index file's size: peak_x_file while the records
//   are held (index answered, alert not yet), held_x_file while the page shows, and left_kb once
//   the page has closed. Aim: at most 3x the file (peak_x_aim, held_x_aim), all of it given back.
#include <malloc.h>
#include <time.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "platform/core/Data.hpp"
#include "platform/json/Decoder.hpp"
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZViewModel.hpp"
#include "testing/GeneratedIndex.hpp"

namespace {

// The thread's own processor time: a loaded machine's preemptions colour neither phase.
struct Clock {
    using time_point = std::chrono::nanoseconds;
    static time_point now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
    }
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes every event of the parse and keeps nothing: what reading the text alone costs.
struct KeepNothing : nlohmann::json_sax<platform::json::Json> {
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

double liveHeap() {
    const auto m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

void BM_AZIndex(benchmark::State& state) {
    const int programmes = static_cast<int>(state.range(0));
    const platform::Data file = platform::Data::fromString(testing::generatedIndex(programmes));
    const double fileBytes = static_cast<double>(file.size());
    double work = 0, parse = 0, lex = 0, document = 0, peak = 0, held = 0, left = 0;
    // By the time a viewer opens the page, the app's workers have read catalogue answers: the
    // thread's date zone and ICU's data are set up. That first read's extra is printed, not spread.
    double cold = 0;
    {
        const auto t0 = Clock::now();
        auto index = platform::json::decode<restkit::ShowsIndex>(file);
        cold = msSince(t0);
        benchmark::DoNotOptimize(index);
    }
    malloc_trim(0);
    for (auto _ : state) {
        auto t0 = Clock::now();
        {
            auto document = platform::json::Json::parse(file.view());
            benchmark::DoNotOptimize(document);
        }
        parse += msSince(t0);

        t0 = Clock::now();
        {
            KeepNothing nothing;
            const std::string_view text = file.view();
            const bool read = platform::json::Json::sax_parse(text.begin(), text.end(), &nothing);
            benchmark::DoNotOptimize(read);
        }
        lex += msSince(t0);

        // The answer as the transport hands it over: its bytes just written, on a heap the
        // phases above have churned.
        const platform::Data answer = platform::Data::fromString(std::string(file.view()));
        const double before = liveHeap();
        std::optional<restkit::ShowsIndex> load;
        {
            t0 = Clock::now();
            auto index = platform::json::decode<restkit::ShowsIndex>(answer);
            work += msSince(t0);
            if (!index) {
                state.SkipWithError("the index did not read");
                break;
            }
            load = std::move(index.value());
        }
        peak += liveHeap() - before;
        // The alert has answered: the page's model is built and the records go, as the page keeps them.
        auto model = tovix::VelkShowIndexAZViewModel::create(load, tovix::VelkConfig::shared(),
                                                             tovix::VelkShowIndexAZType::allPrograms);
        load.reset();
        held += liveHeap() - before;
        benchmark::DoNotOptimize(model->sections());
        model.reset();
        left += liveHeap() - before;

        // Last: its document and whole shows leave the caches colder than the phases above found them.
        t0 = Clock::now();
        {
            auto parsed = platform::json::parse(file.view());
            auto index = platform::json::decode<restkit::ShowsIndex>(parsed.value());
            benchmark::DoNotOptimize(index);
        }
        document += msSince(t0);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["file_kb"] = fileBytes / 1024;
    state.counters["work_ms"] = work / n;
    state.counters["cold_extra_ms"] = cold - work / n;
    state.counters["parse_ms"] = parse / n;
    state.counters["lex_ms"] = lex / n;
    state.counters["document_ms"] = document / n;
    state.counters["ratio"] = work / parse;
    state.counters["per_1k_ms"] = work / n / (programmes / 1000.0);
    state.counters["work_x_aim"] = work / n / (0.004 * programmes);
    // What the parser alone takes of the aim: no reader over it goes below.
    state.counters["lex_x_aim"] = lex / n / (0.004 * programmes);
    state.counters["peak_x_file"] = peak / n / fileBytes;
    state.counters["peak_x_aim"] = peak / n / fileBytes / 3;
    state.counters["held_x_file"] = held / n / fileBytes;
    state.counters["held_x_aim"] = held / n / fileBytes / 3;
    state.counters["left_kb"] = left / n / 1024;
}
BENCHMARK(BM_AZIndex)->Arg(500)->Arg(5000)->Arg(50000)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
