// Catalogue answers from bytes to records, against parsing the same bytes with nlohmann
// alone, both measured in the same iterations: a home page of 30 rails of 20 mixed
// entries, and a show embedding 10 series of 30 episodes each. doc_ratio is the platform's own
// parse of the same bytes (the document the records are read from) against the bare one.
#include <ctime>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <fmt/format.h>

#include "platform/json/Decoder.hpp"
#include "restkit/src/tovix/Categories/Category.hpp"
#include "restkit/src/tovix/Series/Series.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Video/Video.hpp"

namespace {

// Builds one episode as JSON text. Doubled braces are fmt's escape for literal ones, and only
// integers are substituted, so nothing needs JSON escaping. The day is 1 + i % 9 because the
// template already holds its leading zero, which leaves room for one digit. For example, video(3,
// 7) gives id ZW0003A007S00, duration 1507 and a pubDate of 2026-03-08.
std::string video(int rail, int i) {
    return fmt::format(
        R"({{"_entity":"video","id":"ZW{0:04}A{1:03}S00","houseNumber":"ZW{0:04}A{1:03}S00","type":"episode",)"
        R"("title":"Episode {1}","showTitle":"Show {0}","seriesTitle":"Series 1","displayTitle":"Show {0}",)"
        R"("displaySubtitle":"Series 1 Episode {1}","duration":{2},"displayDuration":"28m",)"
        R"("displayDurationAccessible":"28 minutes","thumbnail":"https://img.test/v/{0}/{1}.jpg",)"
        R"("thumbnails":{{"portrait":"https://img.test/v/{0}/{1}-p.jpg","episodePortrait":"https://img.test/v/{0}/{1}-e.jpg"}},)"
        R"("pubDate":"2026-03-0{3} 19:30:00","expireDate":"2027-03-0{3} 23:59:00","classification":"PG",)"
        R"("captions":true,"availability":"Available for 12 months","channel":"main","channelTitle":"Main",)"
        R"("description":"Episode {1} of show {0}, in which a great many things happen over a long evening.",)"
        R"("tags":["drama","family","new"],"status":{{"title":"NEW","theme":"default"}},)"
        R"("images":[{{"url":"https://img.test/v/{0}/{1}/a.jpg","name":"main","type":"thumbnail","width":1280,"height":720}}],)"
        R"("_links":{{"self":{{"href":"/video/ZW{0:04}A{1:03}S00"}},"deeplink":{{"href":"/show/show-{0}/video/ZW{0:04}A{1:03}S00"}},)"
        R"("show":{{"id":{0},"href":"/show/show-{0}"}},"series":{{"id":"show-{0}-1","href":"/series/show-{0}-1"}},)"
        R"("categories":[{{"href":"/category/drama","title":"Drama"}}],"highlightVideo":{{"playTitle":"Play"}}}}}})",
        rail, i, 1500 + i, 1 + i % 9);
}

// Builds one show entry. Its numeric id is 1000 + rail * 100 + i, distinct across rails while i
// stays below 100: show(2, 3) gets id 1203, slug show-2-3 and 13 episodes. The object's closing
// brace must remain the last character, since showPage cuts it off to add more members.
std::string show(int rail, int i) {
    return fmt::format(
        R"({{"_entity":"show","id":{3},"slug":"show-{0}-{1}","type":"series","title":"Show {0}-{1}",)"
        R"("displayTitle":"Show {0}-{1}","shortSynopsis":"A show.","episodeCount":{2},"captions":true,)"
        R"("description":"The long story of show {0}-{1}, told across many series and many seasons.",)"
        R"("thumbnail":"https://img.test/s/{0}/{1}.jpg","thumbnails":{{"portrait":"https://img.test/s/{0}/{1}-p.jpg",)"
        R"("portraitTitled":"https://img.test/s/{0}/{1}-pt.jpg"}},"updated":"2026-02-11 08:15:00","classification":"M",)"
        R"("tags":["comedy"],"status":{{"title":"NEW SERIES","theme":"default"}},"theme":"light",)"
        R"("images":[{{"url":"https://img.test/s/{0}/{1}/a.jpg","type":"thumbnail","width":1280,"height":720}}],)"
        R"("_links":{{"self":{{"href":"/show/show-{0}-{1}"}},"deeplink":{{"href":"/show/show-{0}-{1}"}},)"
        R"("categories":[{{"href":"/category/comedy","title":"Comedy"}}],)"
        R"("highlightVideo":{{"id":"ZW{0:04}A001S00","href":"/video/ZW{0:04}A001S00","playTitle":"Play"}}}}}})",
        rail, i, 10 + i, 1000 + rail * 100 + i);
}

// The smallest of the three entry kinds, with no tags, images or dates, so a rail mixes light
// entries with heavy ones.
std::string seriesEntry(int rail, int i) {
    return fmt::format(
        R"({{"_entity":"series","id":"show-{0}-{1}","title":"Series {1}","showTitle":"Show {0}",)"
        R"("displayTitle":"Series {1}","episodeCount":8,"thumbnail":"https://img.test/se/{0}/{1}.jpg",)"
        R"("description":"Series {1} of show {0}.",)"
        R"("_links":{{"self":{{"href":"/series/show-{0}-{1}"}},"deeplink":{{"href":"/show/show-{0}/series/{1}"}},)"
        R"("show":{{"href":"/show/show-{0}"}}}}}})",
        rail, i);
}

// Joins the entries with commas and wraps them as one collection. Zero entries still give a valid
// empty array.
std::string rail(int r, int entries) {
    std::string items;
    for (int i = 0; i < entries; ++i) {
        // The series test comes first, so i = 9 is a series although it is odd. Twenty entries
        // come out as 8 videos, 8 shows and 4 series (4, 9, 14 and 19).
        if (i)
            items += ',';
        // Mostly videos and shows, some series: every kind of the entry walk is taken.
        items += i % 5 == 4 ? seriesEntry(r, i) : i % 2 ? show(r, i) : video(r, i);
    }
    return fmt::format(R"({{"id":{0},"title":"Rail {0}","type":"standard","description":"Rail number {0}",)"
                       R"("collectionLink":{{"href":"/collection/{0}","title":"See all"}},"items":[{1}],)"
                       R"("_links":{{"self":{{"href":"/collection/{0}"}}}}}})",
                       r, items);
}

// Appended piece by piece: gcc 12 at -O3 reports a false -Wrestrict for `"x" + std::string`.
template <typename... Pieces> std::string join(const Pieces&... pieces) {
    // The comma fold appends from left to right, so the pieces land in argument order.
    std::string out;
    (out.append(pieces), ...);
    return out;
}

// Numbers the listed rails from 1 because rail 0, with six entries, is the featured collection
// outside the list. A page of 30 rails therefore holds 31 collections.
std::string homePage(int rails, int entries) {
    std::string collections;
    for (int r = 1; r <= rails; ++r)
        collections.append(r > 1 ? "," : "").append(rail(r, entries));
    return join(R"({"id":"home","title":"Home","theme":"default","_embedded":{"featuredCollection":)",
                rail(0, 6), R"(,"collections":[)", collections, R"(]},"_links":{"self":{"href":"/home"}}})");
}

// Embeds every episode in full under its series, with the series number passed as video's rail so
// that ids differ between series: series 2, episode 5 is ZW0002A005S00.
std::string showPage(int seriesCount, int episodes) {
    std::string list;
    for (int s = 1; s <= seriesCount; ++s) {
        std::string eps;
        for (int e = 1; e <= episodes; ++e)
            eps.append(e > 1 ? "," : "").append(video(s, e));
        list.append(s > 1 ? "," : "")
            .append(fmt::format(
                R"({{"id":"big-{0}","title":"Series {0}","episodeCount":{1},)"
                R"("_links":{{"self":{{"href":"/series/big-{0}"}},"deeplink":{{"href":"/show/big/series/{0}"}}}},)"
                R"("_embedded":{{"videoEpisodes":[{2}]}}}})",
                s, episodes, eps));
    }
    std::string s = show(1, 1);
    // Works only because show() ends exactly at its closing brace. The final "]}}" in the join
    // closes the series list, the embedded object and then this reopened show.
    s.pop_back(); // reopen the object
    return join(s, R"(,"_embedded":{"highlightVideo":)", video(1, 1), R"(,"seriesList":[)", list, "]}}");
}

// Both samples are built once during static initialisation, so formatting them is never part of a
// measurement.
const std::string kHome = homePage(30, 20);
const std::string kShow = showPage(10, 30);

// The thread's own CPU time: both phases run on this thread, so a loaded machine's
// preemptions colour neither of them.
struct ThreadCpuClock {
    using duration = std::chrono::nanoseconds;
    // Returns a plain duration instead of a time_point. Readings can be subtracted directly, but
    // only those taken on the same thread are comparable.
    static duration now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
    }
};

// Runs three phases back to back on the same bytes in each iteration and totals them separately.
// The benchmark's own reported time covers the whole loop body, so the comparison is in the
// counters.
template <typename Record> void againstParse(benchmark::State& state, const std::string& bytes) {
    using clock = ThreadCpuClock;
    clock::duration parse{}, records{}, document{};
    for (auto _ : state) {
        const auto t0 = clock::now();
        {
            // Destroyed inside the timing, as the document the records are read from is.
            auto j = platform::json::Json::parse(bytes);
            benchmark::DoNotOptimize(j);
        }
        const auto t1 = clock::now();
        // The result is tested after the last phase, so it lives to the end of the iteration and
        // its destruction falls outside the records time.
        auto r = platform::json::decode<Record>(std::string_view(bytes));
        benchmark::DoNotOptimize(r);
        const auto t2 = clock::now();
        {
            // The platform's own parse alone (its number and nesting rules), the floor under the records.
            auto j = platform::json::parse(std::string_view(bytes));
            benchmark::DoNotOptimize(j);
        }
        const auto t3 = clock::now();
        // Checked after t3 so that the test is in none of the three timings.
        if (!r)
            state.SkipWithError("the sample did not read");
        parse += t1 - t0;
        records += t2 - t1;
        document += t3 - t2;
    }
    // Decimal megabytes over all iterations: 1,000,000 bytes run 50 times is 50 MB, and 0.25 s of
    // parsing then gives a parse_MBps of 200.
    const double mb = static_cast<double>(bytes.size()) * static_cast<double>(state.iterations()) / 1e6;
    const double parseS = std::chrono::duration<double>(parse).count();
    const double recordsS = std::chrono::duration<double>(records).count();
    state.counters["bytes"] = static_cast<double>(bytes.size());
    // Each division is guarded, so a total of zero time reports 0 instead of infinity or NaN.
    state.counters["parse_MBps"] = parseS > 0 ? mb / parseS : 0;
    state.counters["records_MBps"] = recordsS > 0 ? mb / recordsS : 0;
    // Above 1 means the records took longer than the bare parse: 0.5 s against 0.25 s gives 2.
    state.counters["ratio"] = parseS > 0 ? recordsS / parseS : 0;
    state.counters["doc_ratio"] = parseS > 0 ? std::chrono::duration<double>(document).count() / parseS : 0;
}

void BM_HomePage30x20(benchmark::State& state) {
    againstParse<restkit::Category>(state, kHome);
}
BENCHMARK(BM_HomePage30x20)->Unit(benchmark::kMillisecond);

void BM_Show10x30(benchmark::State& state) {
    againstParse<restkit::Show>(state, kShow);
}
BENCHMARK(BM_Show10x30)->Unit(benchmark::kMillisecond);

// The records alone, read from a document parsed once: the readers' own share.
template <typename Record> void fromParsed(benchmark::State& state, const std::string& bytes) {
    // Parsed before the loop, so no iteration pays for it, and const because every iteration reads
    // the same document.
    const auto document = platform::json::Json::parse(bytes);
    for (auto _ : state) {
        // Here the result is destroyed inside the measured loop, unlike in the records counter of
        // againstParse.
        auto r = platform::json::decode<Record>(document);
        benchmark::DoNotOptimize(r);
    }
    // Counts the size of the source text although none is parsed in the loop, which puts the
    // throughput on the same per-byte basis as the other benchmarks.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_HomePageFromParsed(benchmark::State& state) {
    fromParsed<restkit::Category>(state, kHome);
}
BENCHMARK(BM_HomePageFromParsed)->Unit(benchmark::kMillisecond);

void BM_ShowFromParsed(benchmark::State& state) {
    fromParsed<restkit::Show>(state, kShow);
}
BENCHMARK(BM_ShowFromParsed)->Unit(benchmark::kMillisecond);

} // namespace
