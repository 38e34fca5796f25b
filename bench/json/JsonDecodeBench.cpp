// Reading catalogue-shaped records through the decoder against parsing alone.
#include "platform/json/Decoder.hpp"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

using namespace platform::json;

namespace {

struct Image {
    std::optional<std::string> url, name;
    std::string type;
    std::optional<std::int64_t> width, height;
    // The braces fill the fields in declaration order, so the reads must follow url, name, type,
    // width, height. Since url and name share a type, swapping them would still compile.
    static Image decode(const Decoder& d) {
        return {d.optional<std::string>("url"), d.optional<std::string>("name"), d.required<std::string>("type"),
                d.optional<std::int64_t>("width"), d.optional<std::int64_t>("height")};
    }
};

struct Entry {
    std::optional<std::string> href, title, thumbnail, entity;
    std::optional<std::uint64_t> duration;
    bool captions = false;
    std::vector<std::string> tags;
    std::optional<std::vector<Image>> images;
    static Entry decode(const Decoder& d) {
        Entry e;
        e.entity = d.lenient<std::string>("_entity");
        e.title = d.lenient<std::string>("title");
        e.thumbnail = d.lenient<std::string>("thumbnail");
        e.duration = d.lenient<std::uint64_t>("duration");
        e.captions = d.lenient<bool>("captionsAvailable", false);
        e.tags = d.listOrEmpty<std::string>("tags");
        e.images = d.listOrAbsent<Image>("images");
        // The address sits two levels down, and each level must be present and an object before
        // the next is read. Otherwise href stays empty. Entry 3 of the sample gives "/video/3";
        // its deeplink is not read.
        if (auto links = d.find("_links"); links && links->isObject())
            if (auto self = links->find("self"); self && self->isObject())
                e.href = self->lenient<std::string>("href");
        return e;
    }
};

struct Collection {
    std::string title;
    std::vector<Entry> items;
    // Entries are decoded one at a time through attempt, so one that yields no value is skipped
    // and the rest are kept. When items is absent or not an array, the list stays empty.
    static Collection decode(const Decoder& d) {
        Collection c{d.required<std::string>("title"), {}};
        if (auto items = d.find("items"); items && items->isArray()) {
            // The array's size is an upper bound, since skipped entries add nothing, so the vector
            // never reallocates while it fills.
            c.items.reserve(items->size());
            items->forEach([&](const Decoder& e) {
                if (auto v = e.attempt<Entry>())
                    c.items.push_back(std::move(*v));
            });
        }
        return c;
    }
};

std::string sample(int entries) {
    std::string items;
    for (int i = 0; i < entries; ++i) {
        if (i)
            items += ',';
        // Doubled braces come out as single ones, {0} is the index and {1} the duration: entry 5
        // is "Episode 5" with 605. The description is parsed but never decoded, as Entry does not
        // read it.
        items += fmt::format(
            R"({{"_entity":"video","title":"Episode {0}","thumbnail":"https://img.example/{0}.jpg","duration":{1},)"
            R"("captionsAvailable":true,"tags":["drama","family","new"],"description":"A long description of the )"
            R"(episode number {0} that goes on for a while.","images":[{{"url":"https://img.example/{0}/a.jpg",)"
            R"("name":"main","type":"thumbnail","width":1280,"height":720}},{{"url":"https://img.example/{0}/b.jpg",)"
            R"("type":"portrait","width":720,"height":1280}}],"_links":{{"self":{{"href":"/video/{0}"}},)"
            R"("deeplink":{{"href":"/show/s/video/{0}"}}}}}})",
            i, 600 + i);
    }
    return R"({"title":"Rail","type":"standard","items":[)" + items + "]}";
}

// Built once before the benchmarks run, so no timing includes it.
const std::string kDocument = sample(200);

void ParseOnly(benchmark::State& state) {
    for (auto _ : state) {
        auto j = Json::parse(kDocument);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDocument.size()));
}
BENCHMARK(ParseOnly);

void ParseAndDecode(benchmark::State& state) {
    for (auto _ : state) {
        // Takes the text rather than a parsed value, so the time covers parsing too and can be set
        // against ParseOnly.
        auto c = decode<Collection>(std::string_view(kDocument));
        benchmark::DoNotOptimize(c);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDocument.size()));
}
BENCHMARK(ParseAndDecode);

// The same records read from an already parsed document: the decoder's own share.
void DecodeParsed(benchmark::State& state) {
    // Parsed outside the loop, which leaves only the decoding to be timed.
    const Json j = Json::parse(kDocument);
    for (auto _ : state) {
        auto c = decode<Collection>(j);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(DecodeParsed);

} // namespace
