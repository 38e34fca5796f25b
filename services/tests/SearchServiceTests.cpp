// Hosted search of the local services through the app's own search service: records built
// from a catalogue's show files, text queries, the app's facets and parental groups, pages,
// click events, and the wire's refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <map>
#include <sstream>

#include <fmt/format.h>
#include <httplib.h>

#include "core-search/SearchTovixModel.hpp"
#include "platform/core/RawValue.hpp"
#include "platform/core/Text.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/vendor/hostedsearch/ClickInsights.hpp"
#include "platform/vendor/hostedsearch/HostedSearch.hpp"
#include "services/src/SearchService.hpp"
#include "services/src/Services.hpp"
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchService.hpp"
#include "src/shared/AlgoliaSearch/VelkSearchSettings.hpp"
#include "src/shared/Core/ChannelIDs.hpp"
#include "testing/GeneratedCatalogue.hpp"
#include "testing/MainQueuePump.hpp"
#include "src/shared/AlgoliaSearch/tests/ScopedSearch.hpp"

namespace {

using namespace tovix;
using Facet = VelkAlgoliaSearchFacet;
namespace hs = platform::hostedsearch;
namespace fs = std::filesystem;
using V = std::vector<std::string>;

const char* kTidePool = R"({"_entity": "show", "id": 2001, "slug": "tide-pool", "type": "series",
  "title": "Tide Pool", "shortSynopsis": "Small creatures, big tides.", "channel": "velk4kids",
  "channelTitle": "Tumbo", "captions": true, "tags": ["nature"],
  "thumbnail": "${SERVICES}/images/tide-pool?width=640&height=360",
  "thumbnails": {"portrait": "${SERVICES}/images/tide-pool-portrait?width=360&height=540"},
  "_embedded": {"selectedSeries": {"id": "1", "_embedded": {"videoEpisodes": [
    {"_entity": "video", "houseNumber": "TP101", "title": "Rock Pools", "shortSynopsis": "What hides under stones."},
    {"_entity": "video", "houseNumber": "TP102", "title": "Crabs", "captions": false}]}}}})";
const char* kNightDesk = R"({"_entity": "show", "id": 2002, "slug": "night-desk", "title": "Night Desk",
  "description": "A newsroom after midnight.", "channel": "velk1", "captions": false,
  "audioDescriptionsEnabled": true, "thumbnail": "${SERVICES}/images/night-desk?width=640&height=360",
  "_embedded": {"highlightVideo": {"houseNumber": "ND101", "title": "The Night Shift"},
                "videoExtras": [{"houseNumber": "NDX1", "title": "Trailer"}]}})";
const char* kLongRoad = R"({"_entity": "show", "id": 2003, "slug": "long-road", "type": "feature",
  "title": "Long Road", "shortSynopsis": "Two sisters drive north.", "channel": "velk3", "captions": true,
  "thumbnail": "${SERVICES}/images/long-road?width=640&height=360",
  "_embedded": {"highlightVideo": {"houseNumber": "LR1", "title": "Long Road"}}})";

struct Hit {
    std::string id;
    std::string showName;
    std::string episodeName;
    std::string image;
};

// The app's hit reader, keeping the record id beside what it read.
std::vector<Hit> readHits(const coresearch::CoreSearchResult& r) {
    std::vector<Hit> out;
    for (const auto& raw : r.results)
        if (auto model = coresearch::SearchTovixModel::fromHit(raw))
            out.push_back({raw["objectID"].asString().value_or(""), model->showName, model->episodeName,
                           model->imageUrlString});
    return out;
}

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

class Search : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        data_ = fs::temp_directory_path() / ("search-" + platform::makeUuidString());
        auto shows = data_ / "catalogue" / "v2" / "show";
        write(shows / "tide-pool.json", kTidePool);
        write(shows / "night-desk.json", kNightDesk);
        write(shows / "long-road.json", kLongRoad);
        write(shows / "half-written.json", R"({"_entity": "show", "slug": "half", "title": )");
        write(shows / "untitled.json", R"({"_entity": "show", "slug": "untitled"})");
        write(data_ / "catalogue" / "v2" / "home.json", R"({"title": "Home", "_embedded": {}})");
        start(data_);
    }
    void TearDown() override {
        search_.reset();
        hs::ClickInsights::reset();
        services_.reset();
        fs::remove_all(data_);
        MainQueueTest::TearDown();
    }
    void start(const fs::path& dataDir) {
        services::Options options;
        options.dataDir = dataDir;
        options.stateDir = data_ / "state";
        options.log = [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            log_.push_back(line);
        };
        services_ = std::make_unique<services::Services>(options);
        ASSERT_TRUE(services_->start());
        channels_ = std::make_shared<ShownChannels>();
        auto read = [channels = channels_] { return *channels; };
        if (search_) {
            search_->setBaseURL(services_->baseURL());
            search_->setChannels(read);
        } else {
            search_.emplace(services_->baseURL(), VelkSearchSettings{"APPID00001", "5e8a2d4c07b9f13e6a0d58c2b7f4e91a"},
                            read);
        }
    }
    std::optional<tovix::tests::ScopedSearch> search_;
    std::size_t logged(const std::string& start) {
        std::lock_guard lock(mutex_);
        return std::count_if(log_.begin(), log_.end(), [&](const auto& l) { return l.rfind(start, 0) == 0; });
    }

    using Service = VelkAlgoliaSearchService<Hit>;
    using Outcome = Service::Outcome;
    // A service whose settings update (refused, as for any search-only key) has arrived.
    Service make(std::uint64_t perPage, std::vector<Facet> facets, std::vector<Facet> negated = {}) {
        auto before = logged("PUT ");
        Service service(perPage, std::move(facets), std::move(negated), readHits);
        EXPECT_TRUE(runUntil([&] { return logged("PUT ") > before; }));
        return service;
    }
    Outcome search(const Service& service, const std::string& text, std::uint64_t page = 0) {
        std::optional<Outcome> outcome;
        service.search(text, page, [&](Outcome o) { outcome = std::move(o); });
        EXPECT_TRUE(runUntil([&] { return outcome.has_value(); }));
        return std::move(*outcome);
    }
    V ids(const Service& service, const std::string& text) {
        auto outcome = search(service, text);
        EXPECT_TRUE(outcome.isSuccess())
            << (outcome.isFailure() ? outcome.error().localizedDescription() : "");
        V out;
        if (outcome.isSuccess())
            for (const auto& h : outcome.value().models)
                out.push_back(h.id);
        return out;
    }

    fs::path data_;
    std::unique_ptr<services::Services> services_;
    // The one channel source's answer (the active profile's channels), written by a case.
    std::shared_ptr<ShownChannels> channels_;
    std::mutex mutex_;
    std::vector<std::string> log_;
};

TEST_F(Search, ProgrammesAndEpisodesAreReadByTheAppsHitReader) {
    auto programmes = make(50, {Facet::docTypeProgram(), Facet::playable()});
    auto outcome = search(programmes, "");
    ASSERT_TRUE(outcome.isSuccess());
    const auto& hits = outcome.value().models;
    ASSERT_EQ(hits.size(), 3u); // neither the half-written show, nor the untitled one, nor the home page
    EXPECT_EQ(hits[0].id, "show-long-road");
    EXPECT_EQ(hits[1].id, "show-night-desk");
    EXPECT_EQ(hits[2].id, "show-tide-pool");
    EXPECT_EQ(hits[2].showName, "Tide Pool");
    EXPECT_EQ(hits[2].image, services_->baseURL() + "/images/tide-pool?width=640&height=360");
    ASSERT_TRUE(outcome.value().page);
    EXPECT_EQ(outcome.value().page->totalResult, 3u);

    auto episodes = make(50, {Facet::docTypeEpisode(), Facet::playable()});
    auto found = search(episodes, "rock pools");
    ASSERT_TRUE(found.isSuccess());
    ASSERT_EQ(found.value().models.size(), 1u);
    EXPECT_EQ(found.value().models[0].id, "TP101");
    EXPECT_EQ(found.value().models[0].showName, "Tide Pool");
    EXPECT_EQ(found.value().models[0].episodeName, "Rock Pools");
}

TEST_F(Search, TextAndFacetsNarrowTheHits) {
    struct Case {
        const char* name;
        std::vector<Facet> facets;
        std::vector<Facet> negated;
        std::string text;
        V ids;
    };
    const std::vector<Case> cases{
        {"title word, any case", {Facet::docTypeProgram()}, {}, "NIGHT", {"show-night-desk"}},
        {"synopsis words", {Facet::docTypeProgram()}, {}, "sisters north", {"show-long-road"}},
        {"words that no record holds together", {Facet::docTypeProgram()}, {}, "tide midnight", {}},
        {"title hits first", {}, {}, "night", {"show-night-desk", "ND101", "NDX1"}},
        {"captions",
         {Facet::docTypeProgram(), Facet::closedCaptions()},
         {},
         "",
         {"show-long-road", "show-tide-pool"}},
        {"audio description",
         {Facet::docTypeProgram(), Facet::audioDescription()},
         {},
         "",
         {"show-night-desk"}},
        {"episodes without features and live streams",
         {Facet::docTypeEpisode(), Facet::playable()},
         {Facet::subTypeFeature(), Facet::subTypeLivestream()},
         "",
         {"ND101", "NDX1", "TP102", "TP101"}},
        {"features", {Facet::docTypeProgram(), Facet::subTypeFeature()}, {}, "", {"show-long-road"}},
        {"captioned episodes", {Facet::docTypeEpisode(), Facet::closedCaptions()}, {}, "", {"LR1", "TP101"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(make(50, c.facets, c.negated), c.text), c.ids);
    }
}

TEST_F(Search, AChildFindsOnlyItsChannels) {
    auto service = make(50, {Facet::docTypeProgram()});
    EXPECT_EQ(ids(service, ""), (V{"show-long-road", "show-night-desk", "show-tide-pool"}));
    *channels_ = V{"velk4kids"};
    EXPECT_EQ(ids(service, ""), (V{"show-tide-pool"}));
    EXPECT_TRUE(ids(service, "night").empty());
    // No usable channel of its own: the manager gives the configuration's children's channels.
    *channels_ = V{"velk3", "velk4kids"};
    EXPECT_EQ(ids(service, ""), (V{"show-long-road", "show-tide-pool"}));
    // An id that would widen the filter is dropped, and nothing is found.
    *channels_ = V{"bad\" OR docType:\"Program"};
    EXPECT_TRUE(ids(service, "").empty());
}

// The app's own children's channel id is the sample catalogue's: a child sub-profile
// searching the sample finds exactly the children's shows.
TEST_F(Search, AChildSearchingTheSampleCatalogueFindsTheChildrensShows) {
    services_.reset();
    start(VELK_SERVICES_DATA_DIR);
    auto service = make(50, {Facet::docTypeProgram()});
    EXPECT_GT(ids(service, "").size(), 3u);
    *channels_ = V{std::string(platform::rawValue(ChannelIDs::tumbo))};
    auto found = ids(service, "");
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (V{"show-paper-boats", "show-quiz-o-clock", "show-small-wonders"}));
}

TEST_F(Search, PagesSliceTheHits) {
    auto service = make(2, {Facet::docTypeEpisode()});
    auto first = search(service, "", 0);
    ASSERT_TRUE(first.isSuccess());
    EXPECT_EQ(first.value().models.size(), 2u);
    ASSERT_TRUE(first.value().page);
    EXPECT_EQ(first.value().page->totalResult, 5u);
    EXPECT_EQ(first.value().page->totalPage, 3u);
    EXPECT_EQ(first.value().page->itemsPerPage, 2u);
    auto last = search(service, "", 2);
    ASSERT_TRUE(last.isSuccess());
    EXPECT_EQ(last.value().models.size(), 1u);
    EXPECT_EQ(last.value().page->currentPage, 2u);
    auto beyond = search(service, "", 9);
    ASSERT_TRUE(beyond.isSuccess());
    EXPECT_TRUE(beyond.value().models.empty());
}

TEST_F(Search, ClickEventsAreKept) {
    auto service = make(50, {Facet::docTypeProgram()});
    auto outcome = search(service, "tide");
    ASSERT_TRUE(outcome.isSuccess());
    ASSERT_EQ(outcome.value().models.size(), 1u);
    ASSERT_TRUE(outcome.value().page);
    auto before = logged("POST /1/events");
    service.sendClickEvent("interact", platform::AnyMap{{"objectID", "show-tide-pool"}}, 1, "local-1");
    ASSERT_TRUE(runUntil([&] { return logged("POST /1/events") > before; }));
    auto events = services_->search().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("\"eventName\":\"interact\""), std::string::npos) << events[0];
    EXPECT_NE(events[0].find("show-tide-pool"), std::string::npos) << events[0];
}

TEST_F(Search, BadRequestsAreRefusedWithAMessage) {
    httplib::Client client("127.0.0.1", services_->port());
    const httplib::Headers keys{{"X-Search-Application-Id", "APPID00001"}, {"X-Search-API-Key", "key"}};
    const std::string query = "/1/indexes/Velk_production_tovix_mobile/query";
    struct Case {
        const char* name;
        std::string path;
        httplib::Headers headers;
        std::string body;
        int status;
    };
    const std::vector<Case> cases{
        {"not JSON", query, keys, "{query", 400},
        {"not an object", query, keys, "[1]", 400},
        {"a query that is no text", query, keys, R"({"query": 5})", 400},
        {"a page that is no whole number", query, keys, R"({"page": "two"})", 400},
        {"a negative page size", query, keys, R"({"hitsPerPage": -1})", 400},
        {"an unclosed group", query, keys, R"({"filters": "(docType:\"Program\""})", 400},
        {"an unterminated value", query, keys, R"({"filters": "docType:\"Program"})", 400},
        {"a dangling operator", query, keys, R"({"filters": "docType:\"Program\" AND"})", 400},
        {"a stray character", query, keys, R"({"filters": "docType=\"Program\""})", 400},
        {"deep nesting", query, keys, R"({"filters": ")" + std::string(5000, '(') + R"("})", 400},
        {"another index", "/1/indexes/elsewhere/query", keys, "{}", 404},
        {"no key", query, {{"X-Search-Application-Id", "APPID00001"}}, "{}", 403},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto res = client.Post(c.path, c.headers, c.body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << res->body;
        auto body = platform::json::parseAnyValue(res->body);
        ASSERT_TRUE(body && body.value().mapPtr()) << res->body;
        auto message = (*body.value().mapPtr())["message"].asString();
        EXPECT_TRUE(message && !message->empty()) << res->body;
    }
    auto settings =
        client.Put("/1/indexes/Velk_production_tovix_mobile/settings", keys, "{}", "application/json");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->status, 403);
    EXPECT_NE(settings->body.find("Method not allowed with this API key"), std::string::npos);
    // Still serving.
    auto good = client.Post(query, keys, R"({"query": "tide", "filters": "NOT docType:\"VideoEpisode\""})",
                            "application/json");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->status, 200);
    EXPECT_NE(good->body.find("\"objectID\":\"show-tide-pool\""), std::string::npos) << good->body;
}

// Services over the same unchanged files share one index, read at the first look; files written
// since (a show retitled, one that gained its title) are read afresh by the next services.
TEST_F(Search, TheIndexIsSharedUntilTheFilesChange) {
    const auto catalogue = data_ / "catalogue";
    const auto titles = [](const services::SearchService& search) {
        V out;
        for (const auto& record : search.records())
            if (record["docType"].asString() == "Program")
                out.push_back(record["title"].asString().value_or(""));
        std::sort(out.begin(), out.end());
        return out;
    };
    services::SearchService first(catalogue), second(catalogue);
    EXPECT_EQ(titles(first), (V{"Long Road", "Night Desk", "Tide Pool"}));
    EXPECT_EQ(&first.records(), &second.records()) << "read twice";

    std::string retitled = kNightDesk;
    retitled.replace(retitled.find("Night Desk"), 10, "Late Desk");
    write(catalogue / "v2" / "show" / "night-desk.json", retitled);
    write(catalogue / "v2" / "show" / "untitled.json", R"({"_entity": "show", "slug": "untitled", "title": "Found"})");
    services::SearchService third(catalogue);
    EXPECT_EQ(titles(third), (V{"Found", "Late Desk", "Long Road", "Tide Pool"}));
    EXPECT_EQ(titles(first), (V{"Long Road", "Night Desk", "Tide Pool"})) << "an index never changes under its services";
}

// What a build looked for and did not find, and the folders of files it did not open, count as
// much as the files it read: each change is seen by the next services over the folder.
TEST_F(Search, TheIndexIsReadAgainWhenWhatItDependsOnChanges) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& catalogue)> change;
        std::string id;
        bool foundBefore, foundAfter;
    };
    const std::vector<Case> cases{
        {"a live stream's file comes",
         [](const fs::path& c) {
             write(c / "v2" / "video" / "LIVE1.json",
                   R"({"_entity": "video", "houseNumber": "LIVE1", "title": "Live One", "type": "livestream"})");
         },
         "LIVE1", false, true},
        {"the file of a series the show lists comes",
         [](const fs::path& c) {
             write(c / "v2" / "series" / "tide-pool" / "2.json",
                   R"({"_embedded": {"videoEpisodes": [{"houseNumber": "TP201", "title": "Sand"}]}})");
         },
         "TP201", false, true},
        {"the page of a menu entry goes",
         [](const fs::path& c) { fs::remove(c / "v2" / "channel" / "velk4kids.json"); },
         "channel-velk4kids", true, false},
        {"a show folder comes in a folder that held only files",
         [](const fs::path& c) {
             write(c / "v2" / "series" / "tide-pool" / "show" / "late.json", R"({"slug": "late", "title": "Late"})");
         },
         "show-late", false, true},
        {"a listed video's file goes: still a hit from its show",
         [](const fs::path& c) { fs::remove(c / "v2" / "video" / "TP101.json"); },
         "TP101", true, true},
    };
    const auto has = [](const services::SearchService& search, const std::string& id) {
        const auto& records = search.records();
        return std::any_of(records.begin(), records.end(),
                           [&](const platform::AnyMap& r) { return r["objectID"].asString() == id; });
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto catalogue = data_ / ("row-" + std::to_string(++row)) / "catalogue";
        const auto v2 = catalogue / "v2";
        write(v2 / "show" / "tide-pool.json",
              R"({"slug": "tide-pool", "title": "Tide Pool", "_embedded": {"selectedSeries": {"id": "1",
                  "_embedded": {"videoEpisodes": [{"houseNumber": "TP101", "title": "Rock Pools"}]}},
                  "seriesList": [{"id": "1"}, {"id": "2"}]}})");
        write(v2 / "series" / "tide-pool" / "1.json", R"({"_embedded": {"videoEpisodes": []}})");
        write(v2 / "video" / "TP101.json", R"({"_entity": "video", "houseNumber": "TP101", "title": "Rock Pools"})");
        write(v2 / "channel" / "velk4kids.json", R"({"id": "velk4kids"})");
        write(catalogue / "v3" / "navigation" / "mobile.json",
              R"({"items": [{"id": "channels", "items": [{"id": "velk4kids", "title": "Kids", "path": "/channel/velk4kids"}]}]})");
        services::SearchService before(catalogue), same(catalogue);
        EXPECT_EQ(has(before, c.id), c.foundBefore);
        EXPECT_EQ(&before.records(), &same.records()) << "read twice";
        c.change(catalogue);
        services::SearchService after(catalogue);
        EXPECT_EQ(has(after, c.id), c.foundAfter);
        EXPECT_NE(&before.records(), &after.records()) << "the change was not seen";
    }
}

// Every show of the sample catalogue is found by its title.
TEST_F(Search, TheSampleCatalogueIsIndexed) {
    std::vector<std::pair<std::string, std::string>> shows; // slug, title
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(VELK_SERVICES_DATA_DIR) / "catalogue" / "v2" / "show", ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json")
            continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = platform::json::parseAnyValue(text.str());
        if (!parsed || !parsed.value().mapPtr())
            continue; // being written right now
        const auto& show = *parsed.value().mapPtr();
        auto slug = show["slug"].asString();
        auto title = show["title"].asString();
        if (slug && title)
            shows.emplace_back(*slug, *title);
    }
    ASSERT_FALSE(shows.empty());
    services_.reset();
    start(VELK_SERVICES_DATA_DIR);
    auto service = make(1000, {Facet::docTypeProgram()});
    for (const auto& [slug, title] : shows) {
        SCOPED_TRACE(slug);
        auto found = ids(service, title);
        EXPECT_NE(std::find(found.begin(), found.end(), "show-" + slug), found.end());
    }
}

// A generated catalogue laid out as the sample's: every programme, every episode of each of its
// series (the selected one embedded in the show file, the other only in its series file), its
// extra and the menu's pages are hits, each once; the menu's entry without a page is none.
TEST_F(Search, AGeneratedCatalogueIsIndexedWhole) {
    using G = ::testing::GeneratedCatalogue;
    constexpr int kProgrammes = 60;
    const auto dir = data_ / "generated";
    G::writeTo(dir, kProgrammes);
    services::SearchService search(dir / "catalogue");

    std::map<std::string, std::string> kinds; // objectID → docType
    for (const auto& record : search.records()) {
        const auto id = record["objectID"].asString().value_or("");
        EXPECT_TRUE(kinds.emplace(id, record["docType"].asString().value_or("")).second) << "twice: " << id;
    }
    std::map<std::string, std::string> expected{{"category-drama", "category"}};
    for (const char* channel : G::kChannels)
        expected.emplace(std::string("channel-") + channel, "channel");
    for (int i = 0; i < kProgrammes; ++i) {
        expected.emplace("show-" + G::slug(i), "Program");
        expected.emplace(G::trailer(i), "VideoEpisode");
        for (int s = 1; s <= G::seriesCount(i); ++s)
            for (int e = 1; e <= G::episodeCount(s); ++e)
                expected.emplace(G::houseNumber(i, s, e), "VideoEpisode");
    }
    EXPECT_EQ(kinds, expected);

    struct Case {
        const char* name;
        std::string query, filters;
        V ids;
    };
    const std::vector<Case> cases{
        {"a programme's own word: the programme, then its videos by title",
         "Harbour-7",
         "",
         {"show-programme-7", "GN000007A001S00", "GN000007A002S00", "GN000007A003S00", "GN000007A004S00",
          "GN000007A005S00", "GN000007X001S00"}},
        {"the episodes of both series, the one the show file does not embed first",
         "Harbour-8",
         R"(docType:"VideoEpisode")",
         {"GN000008A001S00", "GN000008A002S00", "GN000008A003S00", "GN000008A004S00", "GN000008A005S00",
          "GN000008B001S00", "GN000008B002S00", "GN000008B003S00", "GN000008X001S00"}},
        {"a shared word within a channel",
         "lantern3",
         R"(docType:"Program" AND channel:"news")",
         {"show-programme-13", "show-programme-23", "show-programme-3", "show-programme-33", "show-programme-43",
          "show-programme-53"}},
        {"only spaces: every channel and category, as the empty query",
         "   ",
         R"(docType:"channel" OR docType:"category")",
         {"channel-news", "channel-tovix1", "channel-tovix2", "channel-velk3", "channel-velk4kids", "category-drama"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto found = search.find(c.query, c.filters, &error);
        ASSERT_TRUE(found) << error;
        V ids;
        for (const auto* hit : found->hits)
            ids.push_back((*hit)["objectID"].asString().value_or(""));
        EXPECT_EQ(ids, c.ids);
    }
}

// The index reads only the parts of its order that may hold a query's words: wherever the
// records of a word stand, each one that holds every word of the query is a hit, and no other.
// Some hundred parts here: every programme's own word (a prefix of others' too), shared words,
// words too short to narrow anything, a word nobody holds.
TEST_F(Search, EveryRecordThatHoldsTheWordsIsAHitWhereverItStands) {
    using G = ::testing::GeneratedCatalogue;
    constexpr int kProgrammes = 300;
    const auto dir = data_ / "generated";
    G::writeTo(dir, kProgrammes);
    services::SearchService search(dir / "catalogue");
    // What a query matches: the lower-cased title, synopsis, description, channel title,
    // programme title and tags (the generated texts are ASCII).
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    std::vector<std::pair<std::string, std::string>> texts; // objectID, searchable text
    for (const auto& record : search.records()) {
        std::string text;
        for (const char* key : {"title", "synopsis", "description", "channelTitle", "programTitle"})
            text += lower(record[key].asString().value_or("")) + "\n";
        if (auto tags = record["tags"].listPtr())
            for (const auto& tag : *tags)
                text += lower(tag.asString().value_or("")) + "\n";
        texts.emplace_back(record["objectID"].asString().value_or(""), text);
    }
    std::vector<std::string> queries{"lantern3 part", "ep", "s", "harbour-29 series 2", "Secrets.", "zzqx", "drama"};
    for (int i = 0; i < kProgrammes; ++i)
        queries.push_back("harbour-" + std::to_string(i));
    for (const auto& query : queries) {
        SCOPED_TRACE(query);
        std::vector<std::string> words;
        std::istringstream in(lower(query));
        for (std::string w; in >> w;)
            words.push_back(w);
        V expected;
        for (const auto& record : texts)
            if (std::all_of(words.begin(), words.end(),
                            [&](const auto& w) { return record.second.find(w) != std::string::npos; }))
                expected.push_back(record.first);
        std::string error;
        auto found = search.find(query, "", &error);
        ASSERT_TRUE(found) << error;
        V ids;
        for (const auto* hit : found->hits)
            ids.push_back((*hit)["objectID"].asString().value_or(""));
        std::sort(ids.begin(), ids.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected);
    }
}

// Whatever the index passes over, a query's hits are the records whose lower-cased texts hold
// each of its words, under its filters, those whose title holds the whole query first, then in
// the records' order. Besides a generated catalogue, live streams read from their own files after
// the shows (more than a build thread takes at once, so on several), with texts whose
// lower-casing changes their length.
TEST_F(Search, AQueryFindsWhatReadingEveryRecordFinds) {
    using G = ::testing::GeneratedCatalogue;
    const auto dir = data_ / "generated";
    G::writeTo(dir, 100);
    constexpr const char* kPlaces[] = {"ÉCOLE du Soir", "STRAẞE der Nacht", "İZMİR Limanı", "Harbour Live"};
    for (int i = 0; i < 300; ++i)
        G::write(dir / "catalogue" / "v2" / "video" / fmt::format("LIVE{:04}.json", i),
                 fmt::format(R"({{"_entity": "video", "houseNumber": "LIVE{0:04}", "type": "livestream",
                     "title": "{1} {0}", "showTitle": "Live {2}", "shortSynopsis": "Nº{0} en direct.",
                     "captions": {3}, "channel": "{4}", "_links": {{"show": {{"href": "/show/live-{2}", "id": {2}}}}}}})",
                             i, kPlaces[i % 4], i % 7, i % 3 == 0 ? "false" : "true", G::channel(i)));
    services::SearchService search(dir / "catalogue");
    const auto& records = search.records();
    ASSERT_GT(records.size(), 1000u);

    struct Case {
        const char* name;
        std::string query, filters;
    };
    const std::vector<Case> cases{
        {"a word of a live stream in capitals", "ÉCOLE", ""},
        {"the same word lower-cased, and a number too short to narrow", "école 12", ""},
        {"a capital that lower-cases to more bytes", "İZMİR", ""},
        {"a capital that lower-cases to fewer bytes", "straße 7", ""},
        {"a word only a few synopses hold", "nº217", ""},
        {"a show's word in a live stream's show title", "live 3", R"(docType:"VideoEpisode")"},
        {"a programme's word under facets", "harbour-7 series", R"(docType:"VideoEpisode" AND NOT captions:"false")"},
        {"a word of the channel titles", "channel velk3", ""},
        {"words shared by programmes and live streams", "harbour live", ""},
        {"no words under a facet", "", R"(channel:"news" AND captions:"true")"},
        {"short words only", "e 1", R"(docType:"VideoEpisode")"},
        {"a word nobody holds", "zzqx", ""},
    };
    const auto lower = [](std::string_view text) { return platform::lowercased(text); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> words;
        std::istringstream in(lower(c.query));
        for (std::string w; in >> w;)
            words.push_back(w);
        const auto whole = lower(platform::trimmingWhitespaceAndNewlines(c.query));
        auto filter = services::SearchFilter::parse(c.filters);
        ASSERT_TRUE(filter);
        V titled, others;
        for (const auto& record : records) {
            std::string text;
            for (const char* key : {"title", "synopsis", "description", "channelTitle", "programTitle"})
                text += lower(record[key].asString().value_or("")) + "\n";
            if (auto tags = record["tags"].listPtr())
                for (const auto& tag : *tags)
                    text += lower(tag.asString().value_or("")) + "\n";
            if (!std::all_of(words.begin(), words.end(), [&](const auto& w) { return text.find(w) != std::string::npos; }) ||
                !filter->matches(record))
                continue;
            const bool inTitle =
                !whole.empty() && lower(record["title"].asString().value_or("")).find(whole) != std::string::npos;
            (inTitle ? titled : others).push_back(record["objectID"].asString().value_or(""));
        }
        titled.insert(titled.end(), others.begin(), others.end());
        std::string error;
        auto found = search.find(c.query, c.filters, &error);
        ASSERT_TRUE(found) << error;
        V ids;
        for (const auto* hit : found->hits)
            ids.push_back((*hit)["objectID"].asString().value_or(""));
        EXPECT_EQ(ids, titled);
    }
}

// Every record of the sample catalogue opens a screen: its address answers the page the app
// opens for it (a video's show highlights that video), and the menu's parental-filter entry is
// no hit. A query of only spaces finds what the empty query finds.
TEST_F(Search, EveryHitOfTheSampleOpensAPage) {
    services_.reset();
    start(VELK_SERVICES_DATA_DIR);
    httplib::Client client("127.0.0.1", services_->port());
    const auto base = services_->baseURL();
    std::size_t opened = 0;
    for (const auto& record : services_->search().records()) {
        const auto id = record["objectID"].asString().value_or("");
        SCOPED_TRACE(id);
        EXPECT_NE(id, "channel-parental-filter");
        auto url = record["canonicalURL"].asString();
        if (record["subType"].asString() == "livestream")
            continue; // no search of the app asks for live streams
        ASSERT_TRUE(url && url->rfind("${SERVICES}/", 0) == 0) << url.value_or("no address");
        const auto path = url->substr(std::string("${SERVICES}").size());
        auto res = client.Get("/v2" + path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200) << path << ": " << res->body;
        if (record["docType"].asString() == "VideoEpisode") {
            auto show = platform::json::parseAnyValue(res->body);
            ASSERT_TRUE(show && show.value().mapPtr());
            const auto* embedded = (*show.value().mapPtr())["_embedded"].mapPtr();
            const auto* highlight = embedded ? (*embedded)["highlightVideo"].mapPtr() : nullptr;
            EXPECT_EQ(highlight ? (*highlight)["houseNumber"].asString().value_or("") : "", id) << path;
        }
        ++opened;
    }
    EXPECT_GT(opened, 100u);

    const httplib::Headers keys{{"X-Search-Application-Id", "APPID00001"}, {"X-Search-API-Key", "key"}};
    const auto nbHits = [&](const std::string& query) {
        auto res = client.Post("/1/indexes/Velk_production_tovix_mobile/query", keys,
                               R"({"query": ")" + query + R"(", "hitsPerPage": 0})", "application/json");
        if (!res)
            return std::uint64_t{0};
        auto body = platform::json::parseAnyValue(res->body);
        return body && body.value().mapPtr() ? (*body.value().mapPtr())["nbHits"].asUInt().value_or(0) : 0;
    };
    EXPECT_EQ(nbHits("   "), services_->search().records().size());
    EXPECT_EQ(nbHits("   "), nbHits(""));
}

} // namespace
