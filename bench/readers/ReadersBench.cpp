// Readers that must stay linear in their input: the search filter reader on a 50,000-term
// filter, and the readers of text-keyed maps on 100,000 keys, each against the same input a
// tenth the size, measured in the same run, alternating. Linear reading gives a ratio of
// about 10; a reader that looks each key up among the keys before it gives about 100.
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AlternatingTimer.hpp"
#include "platform/core/AnyValue.hpp"
#include "platform/core/Data.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/store/KeyedArchive.hpp"
#include "platform/store/PropertyList.hpp"
#include "platform/store/ValueCodec.hpp"
#include "services/src/SearchService.hpp"

namespace {

// Builds the same input at two sizes and times one complete read of each through a shared helper,
// which publishes both times and their ratio as counters. Except for the map benchmark, where
// building is the work measured, inputs are made before the timed closures run, so their cost
// stays out of the figures. Results go through DoNotOptimize so that the compiler cannot drop a
// read whose value is unused.
template <typename Small, typename Large> void tenfold(benchmark::State& state, Small small, Large large) {
    // The batch is 1 because each closure call is one whole read. The smaller input must come
    // first, as the baseline: swapped, a linear reader would show about 0.1 instead of 10.
    const auto t = bench::timeAlternately(state, 1, small, large);
    state.counters["tenth_ms"] = t.baselineSeconds * 1e3;
    state.counters["whole_ms"] = t.measuredSeconds * 1e3;
    state.counters["ratio"] = t.ratio();
}

// The first term has no operator, odd ones follow OR and even ones AND: three terms give tags:"t0"
// OR tags:"t1" AND tags:"t2". Both operators therefore occur at either size.
std::string filterOf(int terms) {
    std::string out;
    for (int i = 0; i < terms; ++i)
        out += (i ? (i % 2 ? " OR " : " AND ") : "") + std::string("tags:\"t") + std::to_string(i) + "\"";
    return out;
}

void BM_FilterOf50000TermsAgainst5000(benchmark::State& state) {
    // Converting -1 to size_t gives its largest value, so neither limit can be what stops the
    // longer filter.
    const services::SearchFilter::Limits unlimited{std::size_t(-1), std::size_t(-1)};
    const auto small = filterOf(5000), large = filterOf(50000);
    // The record's only tag differs from every generated t0, t1 and so on, so no term finds its
    // value in it.
    const platform::AnyMap record{{"tags", platform::AnyList{std::string("none")}}};
    auto read = [&](const std::string& text) {
        auto filter = services::SearchFilter::parse(text, nullptr, unlimited);
        benchmark::DoNotOptimize(filter && filter->matches(record));
    };
    tenfold(
        state, [&] { read(small); }, [&] { read(large); });
}
BENCHMARK(BM_FilterOf50000TermsAgainst5000)->Unit(benchmark::kMillisecond);

// Two keys give {"k0":0,"k1":1} and zero give {}. The keys are all distinct, so the map read back
// grows with the text.
std::string jsonOf(int keys) {
    std::string out = "{";
    for (int i = 0; i < keys; ++i)
        out += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return out + "}";
}

void BM_JsonOf100000KeysAgainst10000(benchmark::State& state) {
    const auto small = jsonOf(10000), large = jsonOf(100000);
    auto read = [](const std::string& text) {
        benchmark::DoNotOptimize(platform::json::parseAnyValue(text));
    };
    tenfold(
        state, [&] { read(small); }, [&] { read(large); });
}
BENCHMARK(BM_JsonOf100000KeysAgainst10000)->Unit(benchmark::kMillisecond);

platform::AnyMap mapOf(int keys) {
    platform::AnyMap m;
    // If set scanned the earlier keys, 10,000 keys would cost about 50 million comparisons and
    // 100,000 about 5 billion, a ratio near 100.
    for (int i = 0; i < keys; ++i)
        m.set("k" + std::to_string(i), i);
    return m;
}

void BM_AnyMapOf100000KeysAgainst10000(benchmark::State& state) {
    tenfold(
        state, [] { benchmark::DoNotOptimize(mapOf(10000)); },
        [] { benchmark::DoNotOptimize(mapOf(100000)); });
}
BENCHMARK(BM_AnyMapOf100000KeysAgainst10000)->Unit(benchmark::kMillisecond);

void BM_ValueCodecOf100000KeysAgainst10000(benchmark::State& state) {
    std::string small, large;
    platform::store::encodeValue(platform::AnyValue(mapOf(10000)), small);
    platform::store::encodeValue(platform::AnyValue(mapOf(100000)), large);
    auto read = [](const std::string& bytes) {
        benchmark::DoNotOptimize(platform::store::decodeValue(bytes));
    };
    tenfold(
        state, [&] { read(small); }, [&] { read(large); });
}
BENCHMARK(BM_ValueCodecOf100000KeysAgainst10000)->Unit(benchmark::kMillisecond);

platform::Data plistOf(int keys) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)";
    // Each key element must be directly followed by its value, as a property list dictionary pairs
    // them by position.
    for (int i = 0; i < keys; ++i)
        xml += "<key>k" + std::to_string(i) + "</key><integer>" + std::to_string(i) + "</integer>";
    return platform::Data::fromString(xml + "</dict></plist>");
}

void BM_PropertyListOf100000KeysAgainst10000(benchmark::State& state) {
    const auto small = plistOf(10000), large = plistOf(100000);
    auto read = [](const platform::Data& xml) {
        benchmark::DoNotOptimize(platform::store::PropertyList::read(xml));
    };
    tenfold(
        state, [&] { read(small); }, [&] { read(large); });
}
BENCHMARK(BM_PropertyListOf100000KeysAgainst10000)->Unit(benchmark::kMillisecond);

// Archives n integers under n distinct keys of a single object, so the key count grows while the
// nesting stays the same.
class Wide : public platform::store::KeyedCodable<Wide> {
public:
    explicit Wide(int n) : n_(n) {}
    static std::string archiveClassName() { return "Wide"; }
    void encode(platform::store::KeyedArchiver& coder) const override {
        for (int i = 0; i < n_; ++i)
            coder.encode(platform::AnyValue(i), "k" + std::to_string(i));
    }

private:
    int n_;
};

void BM_KeyedArchiveOf100000KeysAgainst10000(benchmark::State& state) {
    const auto small = platform::store::KeyedArchiver::archivedData(Wide(10000));
    const auto large = platform::store::KeyedArchiver::archivedData(Wide(100000));
    auto read = [](const platform::Data& bytes) {
        // Only opening the archive is timed; no value is then asked of the unarchiver.
        benchmark::DoNotOptimize(platform::store::KeyedUnarchiver::forReading(bytes));
    };
    tenfold(
        state, [&] { read(small); }, [&] { read(large); });
}
BENCHMARK(BM_KeyedArchiveOf100000KeysAgainst10000)->Unit(benchmark::kMillisecond);

} // namespace

// Expands to main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
