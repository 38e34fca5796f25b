// The hosted search's whole answer bodies, byte for byte, against answers recorded in
// services/tests/answers/: the sample catalogue, a generated one and a folder of odd shapes
// (missing fields, texts to escape, non-ASCII case, a video listed twice, pages that are no hit),
// under keywords, the app's facets and groups, the empty query and pages. However the index is
// built, what a query answers stays as recorded.
//
// After a deliberate change of the answers (or of the sample catalogue), record them again:
//   VELK_RECORD_SEARCH_ANSWERS=1 build/services/services_search_tests --gtest_filter='SearchAnswers*'
// and read the diff of the recorded files before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <httplib.h>

#include "platform/core/Uuid.hpp"
#include "services/src/Services.hpp"
#include "testing/GeneratedCatalogue.hpp"

namespace {

namespace fs = std::filesystem;

struct AskedQuery {
    const char* name;
    // The request body as the app would send it.
    std::string body;
};

// What every catalogue is asked: the app's facets (docType, playable, captions, audio
// description, the negated subtypes, a child's "tags" group) with and without words, and pages.
const std::vector<AskedQuery>& commonQueries() {
    static const std::vector<AskedQuery> queries{
        {"every record", R"~({"query": "", "hitsPerPage": 1000})~"},
        {"only spaces", R"~({"query": "   ", "hitsPerPage": 1000, "page": 0})~"},
        {"programmes", R"~({"query": "", "filters": "(docType:\"Program\")", "hitsPerPage": 50})~"},
        {"playable episodes without features and live streams",
         R"~({"query": "", "filters": "(docType:\"VideoEpisode\") AND (playable:\"true\") AND NOT subType:\"feature\" AND NOT subType:\"livestream\"", "hitsPerPage": 50})~"},
        {"captioned programmes", R"~({"query": "", "filters": "(docType:\"Program\") AND (captions:\"true\")"})~"},
        {"audio described", R"~({"query": "", "filters": "audioDescriptionsEnabled:true", "hitsPerPage": 100})~"},
        {"menu entries", R"~({"query": "", "filters": "(docType:\"category\" OR docType:\"channel\")"})~"},
        {"live streams", R"~({"query": "", "filters": "subType:\"livestream\""})~"},
        {"a child's channels",
         R"~({"query": "", "filters": "(docType:\"Program\") AND (tags:\"velk3\" OR tags:\"velk4kids\")", "hitsPerPage": 100})~"},
        {"a channel's episodes", R"~({"query": "", "filters": "docType:VideoEpisode AND channel:tovix2", "hitsPerPage": 100})~"},
        {"no record has the attribute", R"~({"query": "", "filters": "nothing:\"here\""})~"},
        {"a map is never equal", R"~({"query": "", "filters": "media:\"x\" OR series:\"5\""})~"},
        {"a whole number by its digits", R"~({"query": "", "filters": "duration:1740 OR duration:\"1800\"", "hitsPerPage": 5})~"},
        {"a category title", R"~({"query": "", "filters": "categories:\"Drama\"", "hitsPerPage": 100})~"},
        {"second page", R"~({"query": "", "hitsPerPage": 7, "page": 1})~"},
        {"last page", R"~({"query": "", "filters": "docType:Program", "hitsPerPage": 4, "page": 3})~"},
        {"past the last page", R"~({"query": "", "hitsPerPage": 20, "page": 9999})~"},
        {"no hits wanted", R"~({"query": "night", "hitsPerPage": 0})~"},
        {"default page size", R"~({"query": "episode"})~"},
        {"words nobody holds", R"~({"query": "zzqx harbour", "filters": ""})~"},
    };
    return queries;
}

class SearchAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_ = fs::temp_directory_path() / ("search-answers-" + platform::makeUuidString());
    }
    void TearDown() override {
        services_.reset();
        std::error_code ec;
        fs::remove_all(scratch_, ec);
    }

    // Each query's answer, "${SERVICES}" again where the services wrote their own address.
    std::string answers(const fs::path& dataDir, const std::vector<AskedQuery>& queries) {
        services::Options options;
        options.dataDir = dataDir;
        options.stateDir = scratch_ / "state";
        services_ = std::make_unique<services::Services>(options);
        std::string error;
        EXPECT_TRUE(services_->start(&error)) << error;
        httplib::Client client("127.0.0.1", services_->port());
        const httplib::Headers keys{{"X-Search-Application-Id", "APPID00001"}, {"X-Search-API-Key", "key"}};
        const auto base = services_->baseURL();
        std::string out;
        for (const auto& q : queries) {
            auto res = client.Post("/1/indexes/Velk_production_tovix_mobile/query", keys, q.body, "application/json");
            std::string body = res ? std::to_string(res->status) + " " + res->body : "no answer";
            for (auto at = body.find(base); at != std::string::npos; at = body.find(base, at))
                body.replace(at, base.size(), "${SERVICES}");
            out += "### " + std::string(q.name) + "\n" + body + "\n";
        }
        return out;
    }

    // Compares with the recorded file (or records it), naming the first query that differs.
    static void expectRecorded(const std::string& file, const std::string& got) {
        const auto path = fs::path(VELK_SEARCH_ANSWERS_DIR) / file;
        if (const char* record = std::getenv("VELK_RECORD_SEARCH_ANSWERS"); record && std::string(record) == "1") {
            std::ofstream(path, std::ios::binary) << got;
            return;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "no recorded answers at " << path;
        std::stringstream text;
        text << in.rdbuf();
        const auto want = text.str();
        if (want == got)
            return;
        std::size_t at = 0;
        while (at < want.size() && at < got.size() && want[at] == got[at])
            ++at;
        const auto head = want.rfind("### ", at);
        const auto name = head == std::string::npos ? std::string("?") : want.substr(head, want.find('\n', head) - head);
        const auto from = at < 80 ? 0 : at - 80;
        ADD_FAILURE() << file << ": the answers differ first in " << name << " at byte " << at << "\nrecorded: …"
                      << want.substr(from, 200) << "\nanswered: …" << got.substr(from, 200);
    }

    static void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path scratch_;
    std::unique_ptr<services::Services> services_;
};

TEST_F(SearchAnswers, OfTheSampleCatalogue) {
    auto queries = commonQueries();
    queries.insert(queries.end(), {
                                      {"a title word, any case", R"~({"query": "HARBOUR"})~"},
                                      {"two words of a synopsis", R"~({"query": "kitchen midnight", "hitsPerPage": 50})~"},
                                      {"a tag", R"~({"query": "documentary", "hitsPerPage": 50})~"},
                                      {"a channel's title", R"~({"query": "tovix kids", "hitsPerPage": 50})~"},
                                      {"words with a facet", R"~({"query": "night", "filters": "docType:\"VideoEpisode\""})~"},
                                      {"a show id", R"~({"query": "", "filters": "showId:\"1001\" OR id:\"1001\""})~"},
                                      {"the whole query in titles first", R"~({"query": "the long", "hitsPerPage": 30})~"},
                                  });
    expectRecorded("sample.txt", answers(VELK_SERVICES_DATA_DIR, queries));
}

TEST_F(SearchAnswers, OfAGeneratedCatalogue) {
    using G = ::testing::GeneratedCatalogue;
    G::writeTo(scratch_ / "data", 40);
    auto queries = commonQueries();
    queries.insert(queries.end(), {
                                      {"a programme's own word", R"~({"query": "Harbour-7"})~"},
                                      {"a word of a tenth", R"~({"query": "lantern3", "hitsPerPage": 100})~"},
                                      {"the series only its file holds", R"~({"query": "harbour-8 series 2", "hitsPerPage": 100})~"},
                                      {"a trailer", R"~({"query": "trailer", "filters": "subType:trailer", "hitsPerPage": 100})~"},
                                      {"a show id", R"~({"query": "", "filters": "showId:\"100012\" OR id:\"100012\""})~"},
                                      {"all of a shared word, paged", R"~({"query": "lantern-lit", "hitsPerPage": 100, "page": 2})~"},
                                  });
    expectRecorded("generated.txt", answers(scratch_ / "data", queries));
}

// Large enough that the build shares its work among threads: a slice deep into the order, the
// programmes of a shared word and the menu's entries answer as one thread would have them.
TEST_F(SearchAnswers, OfALargerGeneratedCatalogue) {
    using G = ::testing::GeneratedCatalogue;
    G::writeTo(scratch_ / "data", 700);
    const std::vector<AskedQuery> queries{
        {"how many", R"~({"query": "", "hitsPerPage": 0})~"},
        {"a slice of the programmes", R"~({"query": "", "hitsPerPage": 25, "page": 11})~"},
        {"a slice of the episodes", R"~({"query": "", "filters": "docType:VideoEpisode", "hitsPerPage": 25, "page": 150})~"},
        {"the last records", R"~({"query": "", "hitsPerPage": 10, "page": 595})~"},
        {"a programme's own word", R"~({"query": "Harbour-611"})~"},
        {"a word of a tenth in a channel", R"~({"query": "lantern3", "filters": "docType:Program AND channel:news", "hitsPerPage": 100})~"},
        {"menu entries", R"~({"query": "", "filters": "(docType:\"category\" OR docType:\"channel\")"})~"},
    };
    expectRecorded("generated-700.txt", answers(scratch_ / "data", queries));
}

// Shapes the sample does not have: ids as texts or numbers, no slug, no title, no type, a feature,
// portraits of several kinds or none, negative numbers, texts that must be escaped, non-ASCII
// case, a tag given twice, a series only in its file, a video both listed by its show and in a
// file of its own, a live stream, an entity that is no show, a menu entry without a page.
TEST_F(SearchAnswers, OfOddShapes) {
    const auto v2 = scratch_ / "data" / "catalogue" / "v2";
    write(v2 / "show" / "ete.json", R"~({"id": "ete-7", "title": "Été à Ωmega ΣΟΦΟΣ", "displayTitle": "Ignored",
      "description": "Un \"été\" \\ sans fin\nsur deux lignes.", "channel": "velk3", "channelTitle": "Tovix Trois",
      "tags": ["velk3", "Drame", "drame", "Drame"], "classification": "PG", "episodeCount": -2,
      "thumbnails": {"character1": "${SERVICES}/images/ete-c1", "portrait": ""},
      "_links": {"categories": [{"title": "Drama"}, {"title": ""}, {"href": "/category/x"}]},
      "_embedded": {"selectedSeries": {"id": "1", "_embedded": {"videos": [
          {"houseNumber": "ETE101", "displayTitle": "Premier", "duration": -5, "playable": false, "channel": "tovix1"},
          {"id": "ETE102", "title": "Deuxième", "type": "clip", "audioDescriptionsEnabled": true, "thumbnail": "${SERVICES}/images/e2"},
          {"title": "No house number"}, {"houseNumber": "ETE103"}]}},
        "seriesList": [{"id": "1"}, {"id": "2"}, {"id": "../x"}, {"id": "3"}]}})~");
    write(v2 / "series" / "ete" / "2.json", R"~({"_embedded": {"videoEpisodes": [
          {"houseNumber": "ETE201", "title": "Troisième", "shortSynopsis": "ÇA CONTINUE", "captions": true}]}})~");
    write(v2 / "series" / "ete" / "3.json", R"~({"_embedded": )~");
    write(v2 / "show" / "lone.json", R"~({"_entity": "show", "id": 3003, "type": "feature", "title": "Lone Film",
      "shortSynopsis": "Short.", "description": "Long.", "thumbnail": "${SERVICES}/images/lone",
      "thumbnails": {"portrait": "${SERVICES}/images/lone-p", "character2": "${SERVICES}/images/lone-c2"},
      "_embedded": {"highlightVideo": {"houseNumber": "LONE1", "title": "Lone Film", "duration": 5400},
                    "videoExtras": [{"houseNumber": "lone1", "title": "Same id in another case"},
                                    {"houseNumber": "LONEX", "title": "Making of", "type": ""}]}})~");
    write(v2 / "show" / "bare.json", R"~({"slug": "bare", "displayTitle": "Bare", "thumbnails": {}})~");
    write(v2 / "show" / "page.json", R"~({"_entity": "page", "slug": "page", "title": "A page"})~");
    write(v2 / "show" / "list.json", R"~(["not", "an", "object"])~");
    write(v2 / "video" / "LONE1.json", R"~({"_entity": "video", "houseNumber": "LONE1", "title": "From its file"})~");
    write(v2 / "video" / "LIVE9.json", R"~({"_entity": "video", "houseNumber": "LIVE9", "title": "Live Nine",
      "type": "livestream", "channel": "news", "showTitle": "Nine News", "captions": true,
      "_links": {"show": {"href": "/show/nine-news", "id": 909}}})~");
    write(v2 / "video" / "ORPHAN.json", R"~({"_entity": "video", "id": "ORPHAN", "displayTitle": "No show"})~");
    write(v2 / "video" / "NOTVIDEO.json", R"~({"_entity": "show", "houseNumber": "NOTVIDEO", "title": "Wrong kind"})~");
    write(v2 / "channel" / "velk3.json", R"~({"id": "velk3"})~");
    write(scratch_ / "data" / "catalogue" / "v3" / "category" / "drama.json", R"~({"id": "drama"})~");
    write(scratch_ / "data" / "catalogue" / "v3" / "navigation" / "mobile.json", R"~({"items": [
      {"id": "channels", "items": [{"id": "velk3", "title": "Tovix Trois", "path": "/channel/velk3"},
                                   {"id": "news", "title": "News", "path": "/channel/news"},
                                   {"id": "up", "title": "Up", "path": "/channel/../x"},
                                   {"id": "", "title": "No id", "path": "/channel/velk3"}]},
      {"id": "categories", "items": [{"id": "drama", "title": "Drama", "path": "/category/drama"}]},
      {"id": "other", "items": [{"id": "home", "title": "Home", "path": "/home"}]}]})~");
    auto queries = commonQueries();
    queries.insert(queries.end(), {
                                      {"non-ASCII case", R"~({"query": "ÉTÉ σοφος"})~"},
                                      {"an escaped text", R"~({"query": "\"été\" \\"})~"},
                                      {"a tag once", R"~({"query": "drame"})~"},
                                      {"a series only its file holds", R"~({"query": "ça continue"})~"},
                                      {"a text id", R"~({"query": "", "filters": "id:\"ete-7\" OR showId:\"ete-7\""})~"},
                                      {"a negative episode count is none", R"~({"query": "", "filters": "NOT playable:true"})~"},
                                      {"the show a live stream names", R"~({"query": "nine", "filters": "showId:909"})~"},
                                      {"an address", R"~({"query": "", "filters": "canonicalURL:\"${SERVICES}/show/lone\""})~"},
                                      {"a classification", R"~({"query": "", "filters": "classification:PG"})~"},
                                  });
    expectRecorded("odd.txt", answers(scratch_ / "data", queries));
}

} // namespace
