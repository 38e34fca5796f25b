// The A–Z index narrowed to one channel (v2/shows?channel=…, a child's profile) answers what
// reading the whole filled-in index as JSON, narrowing it and writing it again answered, byte for
// byte: over the sample data, a generated catalogue and indexes of odd shapes; and it follows its
// file when the file is written again.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/core/Url.hpp"
#include "services/src/Responses.hpp"
#include "services/src/Services.hpp"
#include "testing/GeneratedIndex.hpp"
#include "testing/TempFolder.hpp"

namespace index_by_channel_tests {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// How the services answered a narrowed index before: the filled-in file read as JSON at each
// answer, that channel's shows kept, groups left empty dropped, and the rest written again; a file
// that is not JSON went out as it is. (A list of channels was taken for one name; it now keeps the
// shows of each, as this does given them all.)
std::string narrowedBefore(const std::string& filled, const std::set<std::string>& channels) {
    auto index = Json::parse(filled, nullptr, false);
    if (index.is_discarded())
        return filled;
    if (!index.contains("items") || !index["items"].is_array())
        return index.dump();
    Json groups = Json::array();
    for (auto& group : index["items"]) {
        if (!group.is_object() || !group.contains("items") || !group["items"].is_array())
            continue;
        Json shows = Json::array();
        for (auto& show : group["items"])
            if (show.is_object() && channels.count(show.value("channel", "")))
                shows.push_back(std::move(show));
        if (!shows.empty()) {
            group["items"] = std::move(shows);
            groups.push_back(std::move(group));
        }
    }
    index["items"] = std::move(groups);
    return index.dump();
}

std::string queryValue(const std::string& text) {
    return platform::percentEncode(text, platform::UrlCharacterSet::unreserved);
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written beside and renamed into place, as an editor saves: the services see another file.
void replaceFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    const auto beside = file.string() + ".new";
    std::ofstream(beside, std::ios::binary | std::ios::trunc) << text;
    fs::rename(beside, file);
}

// The services over a data folder of their own holding only the catalogue's index files.
class NarrowedIndex : public ::testing::Test {
protected:
    void start(const fs::path& data) {
        services::Options options;
        options.dataDir = data;
        options.stateDir = folder_.path() / "state";
        services_ = std::make_unique<services::Services>(options);
        std::string error;
        ASSERT_TRUE(services_->start(&error)) << error;
    }
    void startOwn() { start(folder_.path() / "data"); }
    fs::path indexFile(const std::string& variant = "") const {
        return folder_.path() / "data" / "catalogue" / "v2" / (variant.empty() ? "shows.json" : "shows/" + variant + ".json");
    }
    // The answer's status and body; the body is empty without an answer.
    std::pair<int, std::string> get(const std::string& path) const {
        httplib::Client client("127.0.0.1", services_->port());
        client.set_read_timeout(std::chrono::seconds(60));
        auto res = client.Get(path);
        if (!res)
            return {0, ""};
        EXPECT_EQ(res->get_header_value("Content-Type"), "application/json") << path;
        return {res->status, res->body};
    }
    std::string base() const { return services_->baseURL(); }

    ::testing::TempFolder folder_{"services-index-by-channel"};
    std::unique_ptr<services::Services> services_;
};

TEST_F(NarrowedIndex, OverTheSampleDataAnswersWhatTheWholeReadAnswered) {
    start(VELK_SERVICES_DATA_DIR);
    const fs::path v2 = fs::path(VELK_SERVICES_DATA_DIR) / "catalogue" / "v2";
    std::size_t keptShows = 0;
    for (const std::string variant : {"", "/cc", "/ad"}) {
        const auto filled = services::withBaseURL(fileText(v2 / ("shows" + variant + ".json")), base());
        for (const std::string channel : {"tovix1", "tovix2", "velk4kids", "news", "velk3", "none", "KIDS"}) {
            for (const std::string prefix : {"/catalogue/v2/shows", "/v2/shows"}) {
                const auto path = prefix + variant + "?channel=" + queryValue(channel);
                SCOPED_TRACE(path);
                const auto [status, body] = get(path);
                EXPECT_EQ(status, 200);
                EXPECT_EQ(body, narrowedBefore(filled, {channel}));
                keptShows += static_cast<std::size_t>(std::count(body.begin(), body.end(), '{'));
            }
        }
    }
    // Not a comparison of empty lists.
    EXPECT_GT(keptShows, 100u);
}

// A child of several channels sends them all, comma-joined (each trimmed, as the other pages take
// them): the index keeps each listed channel's shows. Without an id, or with the app's "0" (no
// filter), the file as it is.
TEST_F(NarrowedIndex, AListOfChannelsKeepsTheShowsOfEach) {
    struct ListRow {
        const char* query;
        std::optional<std::set<std::string>> kept; // none: the file as it is
    };
    const ListRow rows[] = {
        {"velk4kids,tovix1", std::set<std::string>{"velk4kids", "tovix1"}},
        {" velk4kids , news ", std::set<std::string>{"velk4kids", "news"}},
        {"velk4kids,,velk4kids,none", std::set<std::string>{"velk4kids"}},
        {"tovix1,tovix2,velk4kids,news,velk3", std::set<std::string>{"tovix1", "tovix2", "velk4kids", "news", "velk3"}},
        {"0", std::nullopt},
        {",", std::nullopt},
        {" ", std::nullopt},
    };
    start(VELK_SERVICES_DATA_DIR);
    const auto filled =
        services::withBaseURL(fileText(fs::path(VELK_SERVICES_DATA_DIR) / "catalogue" / "v2" / "shows.json"), base());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.query);
        const auto [status, body] = get(std::string("/v2/shows?channel=") + queryValue(row.query));
        EXPECT_EQ(status, 200);
        EXPECT_EQ(body, row.kept ? narrowedBefore(filled, *row.kept) : filled);
    }
    // The union of the two, not either alone.
    const auto both = get("/v2/shows?channel=velk4kids,tovix1").second;
    EXPECT_NE(both, get("/v2/shows?channel=velk4kids").second);
    EXPECT_NE(both, get("/v2/shows?channel=tovix1").second);
}

// Five channels in turn over a generated index, asked from several connections at once on
// services that have not made the index ready yet.
TEST_F(NarrowedIndex, OverAGeneratedCatalogueAnswersWhatTheWholeReadAnswered) {
    const char* channels[] = {"tovix1", "tovix2", "velk4kids", "news", "velk3"};
    // The generated index with its programmes spread over the five channels.
    std::string text = testing::generatedIndex(1500, "${SERVICES}");
    const std::string own = R"("channel":"tovix1")";
    std::string spread;
    std::size_t done = 0;
    int n = 0;
    for (auto at = text.find(own); at != std::string::npos; at = text.find(own, done)) {
        spread.append(text, done, at - done).append(R"("channel":")").append(channels[n++ % 5]).append("\"");
        done = at + own.size();
    }
    spread.append(text, done, std::string::npos);
    replaceFile(indexFile(), spread);
    startOwn();
    const auto filled = services::withBaseURL(spread, base());
    const std::vector<std::string> asked = {"tovix1", "tovix2", "velk4kids", "news", "velk3", "tovix", "Programme 1"};
    std::vector<std::pair<int, std::string>> answers(asked.size() * 3);
    std::vector<std::thread> clients;
    for (std::size_t i = 0; i < answers.size(); ++i)
        clients.emplace_back([&, i] { answers[i] = get("/v2/shows?channel=" + queryValue(asked[i % asked.size()])); });
    for (auto& client : clients)
        client.join();
    for (std::size_t c = 0; c < asked.size(); ++c) {
        SCOPED_TRACE(asked[c]);
        const auto expected = narrowedBefore(filled, {asked[c]});
        for (std::size_t i = c; i < answers.size(); i += asked.size()) {
            EXPECT_EQ(answers[i].first, 200);
            EXPECT_EQ(answers[i].second, expected);
        }
    }
    EXPECT_NE(answers[2].second.find("velk4kids"), std::string::npos);
}

struct ShapeRow {
    const char* name;
    std::string index;
    std::string channel = "kids";
};

void PrintTo(const ShapeRow& row, std::ostream* out) {
    *out << row.name;
}

class NarrowedIndexShapes : public NarrowedIndex, public ::testing::WithParamInterface<ShapeRow> {};

TEST_P(NarrowedIndexShapes, AnswerWhatTheWholeReadAnswered) {
    const auto& row = GetParam();
    replaceFile(indexFile("cc"), row.index);
    startOwn();
    const auto [status, body] = get("/v2/shows/cc?channel=" + queryValue(row.channel));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, narrowedBefore(services::withBaseURL(row.index, base()), {row.channel}));
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, NarrowedIndexShapes,
    ::testing::Values(
        ShapeRow{"KeysAroundTheGroups",
                 R"({"_links":{"alert":{"id":"az"}},"items":[{"name":"a","items":[{"channel":"kids","title":"A"},)"
                 R"({"channel":"adult"}],"count":2}],"total":3,"_meta":{"v":[1,2]}})"},
        ShapeRow{"EmptiedGroupsGo", R"({"items":[{"name":"a","items":[{"channel":"kids","id":1}]},)"
                                    R"({"name":"b","items":[{"channel":"adult"}]},{"name":"c","items":[{"channel":"kids","id":2},)"
                                    R"({"channel":"adult"},{"channel":"kids","id":3}]}]})"},
        ShapeRow{"NothingOfTheChannel", R"({"items":[{"name":"a","items":[{"channel":"adult"}]}],"after":true})"},
        ShapeRow{"GroupsOfOddShape", R"({"items":[1,"x",null,[],{"name":"n"},{"items":{}},{"items":[]},)"
                                     R"({"name":"k","items":[{"channel":"kids"}]},{"items":[{"channel":"kids"}],"name":"after"}]})"},
        ShapeRow{"ShowsOfOddShape", R"({"items":[{"items":[1,"s",null,[],{},{"title":"none"},{"channel":"KIDS"},)"
                                    R"({"channel":"kids "},{"channel":"kids","n":1},{"channel":""}]}]})"},
        ShapeRow{"EscapesAndNumbers",
                 "{\"items\":[{\"name\":\"\\u00e9\\/\",\"items\":[{\"channel\":\"kids\",\"t\":\"a\\\"b\\\\c\\u0001\\ud83d\\ude00"
                 "\\t\xc3\xa9\",\"n\":[1.0,1e2,-0,0.1,12345678901234567890,-9223372036854775808,"
                 "3.14159265358979323846,1E-7,-1.5e300],\"b\":[true,false],\"z\":null}]}]}"},
        ShapeRow{"LaidOutOnManyLines", "{\n  \"items\" : [\n    {\n      \"name\" : \"a\",\n      \"items\" : [ {\n"
                                       "        \"channel\" : \"kids\" , \"x\" : [ ]\n      } ]\n    }\n  ]\n}\n"},
        ShapeRow{"RepeatedKeys", R"({"items":[],"x":1,"items":[{"name":"a","name":"b","items":[{"channel":"adult",)"
                                 R"("channel":"kids","id":1,"id":2}]}],"x":2})"},
        ShapeRow{"ARepeatedListThatIsNoList",
                 R"({"items":[{"items":[{"channel":"kids","id":1}]}],"n":1,"items":{"no":"list"},"n":[2]})"},
        ShapeRow{"AListAfterARepeatedNoList", R"({"items":{"no":"list"},"items":[{"items":[{"channel":"kids","id":1}]}]})"},
        ShapeRow{"RepeatedListsInGroups",
                 R"({"items":[{"name":"a","items":[{"channel":"kids","id":1}],"items":[{"channel":"kids","id":2}]},)"
                 R"({"name":"b","items":[{"channel":"kids"}],"items":5},{"name":"c","items":5,"items":[{"channel":"kids","id":3}]}]})"},
        ShapeRow{"AddressesFilledIn", R"({"items":[{"items":[{"channel":"kids","thumbnail":"${SERVICES}/images/a",)"
                                      R"("_links":{"self":{"href":"${SERVICES}/v2/show/a"}}}]}]})"},
        ShapeRow{"AChannelNamedInAnyScript",
                 "{\"items\":[{\"items\":[{\"channel\":\"k\xc3\xaf" "ds\"},{\"channel\":\"kids\"}]}]}", "k\xc3\xaf" "ds"},
        ShapeRow{"ItemsNotAList", R"({"items":{"a":[{"channel":"kids"}]},"b":1})"},
        ShapeRow{"NoItems", R"({"name":"x", "groups":[]})"},
        ShapeRow{"EmptyObject", "{}"},
        ShapeRow{"AList", R"([{"items":[{"channel":"kids"}]}])"},
        ShapeRow{"AText", R"("text")"},
        ShapeRow{"NotJSON", R"({"items":[{"items":[{"channel":"kids"}]})"},
        ShapeRow{"NotUTF8", "{\"items\":[{\"items\":[{\"channel\":\"kids\",\"t\":\"\xff\"}]}]}"},
        ShapeRow{"Empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A show whose channel is not text is of no channel: once a refusal ("internal error") of the
// whole index.
TEST_F(NarrowedIndex, AShowWhoseChannelIsNotTextIsOfNoChannel) {
    replaceFile(indexFile(), R"({"items":[{"name":"a","items":[{"channel":5},{"channel":null},{"channel":["kids"]},)"
                             R"({"channel":{"id":"kids"}},{"channel":"kids","id":1}]},{"name":"b","items":[{"channel":true}]}]})");
    startOwn();
    EXPECT_EQ(get("/v2/shows?channel=kids"),
              std::make_pair(200, std::string(R"({"items":[{"name":"a","items":[{"channel":"kids","id":1}]}]})")));
}

// Written again in place (another size), replaced, removed and made again: each answer is of the
// file as it is then.
TEST_F(NarrowedIndex, FollowsItsFile) {
    const auto first = R"({"items":[{"name":"a","items":[{"channel":"kids","id":1}]}]})";
    const auto second = R"({"items":[{"name":"a","items":[{"channel":"kids","id":1},{"channel":"kids","id":22}]}]})";
    const auto third = R"({"items":[{"name":"b","items":[{"channel":"kids","id":333}]}]})";
    replaceFile(indexFile(), first);
    startOwn();
    EXPECT_EQ(get("/v2/shows?channel=kids").second, narrowedBefore(first, {"kids"}));
    EXPECT_EQ(get("/v2/shows?channel=kids").second, narrowedBefore(first, {"kids"}));
    std::ofstream(indexFile(), std::ios::binary | std::ios::trunc) << second;
    EXPECT_EQ(get("/v2/shows?channel=kids").second, narrowedBefore(second, {"kids"}));
    replaceFile(indexFile(), third);
    EXPECT_EQ(get("/v2/shows?channel=kids").second, narrowedBefore(third, {"kids"}));
    fs::remove(indexFile());
    const auto gone = get("/v2/shows?channel=kids");
    EXPECT_EQ(gone.first, 404);
    EXPECT_EQ(gone, get("/v2/shows"));
    replaceFile(indexFile(), first);
    EXPECT_EQ(get("/v2/shows?channel=kids").second, narrowedBefore(first, {"kids"}));
}

} // namespace
} // namespace index_by_channel_tests
