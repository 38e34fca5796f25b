// The sample recommendations and audience segments read back through the app's own clients,
// as the app asks for them; every show or video they name found in the sample catalogue.
#include <filesystem>
#include <functional>
#include <future>
#include <regex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Url.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/dravo/DRAVOSegmentsModel.hpp"
#include "restkit/src/dravo/DRAVOSegmentsURI.hpp"
#include "restkit/src/recs/RecsContext.hpp"
#include "restkit/src/recs/V2/RecommendationModule.hpp"
#include "restkit/src/recs/V2/RecsModuleURI.hpp"
#include "restkit/src/recs/V3/RecommendationModuleV3.hpp"
#include "restkit/src/recs/V3/RecsModuleURIV3.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "services/src/Responses.hpp"
#include "services/src/Services.hpp"
#include "testing/TempFolder.hpp"
#include "services/tests/ServicesTestSupport.hpp"

namespace {

using Json = nlohmann::json;
using restkit::RecsContentType;

// Context handed to the recommendation requests of both versions. It holds only the address it was
// given, so a test points the client at its own running services by passing their URL.
class Recs : public restkit::RecsContext {
public:
    explicit Recs(platform::Url base) : base_(std::move(base)) {}
    restkit::URL baseURL() const override { return base_; }
    std::string apiKey() const override { return "local-recs-key"; }

private:
    platform::Url base_;
};

// The same arrangement for the segments client, which asks its context for an identity key and a
// token besides the address.
class Segments : public restkit::DRAVOSegmentsContext {
public:
    explicit Segments(platform::Url base) : base_(std::move(base)) {}
    restkit::URL baseURL() const override { return base_; }
    std::string gigyaAPIKey() const override { return "3_local-identity-key"; }
    std::string gigyaJWTToken() const override { return "local.identity.token"; }

private:
    platform::Url base_;
};

using servicestest::Catalogue;
using servicestest::Loaded;
using servicestest::loadResource;

// Root of the sample files, set by the build. The catalogue walk takes paths relative to it, and
// the reader patterns are written against those relative paths.
const std::filesystem::path kData = VELK_SERVICES_DATA_DIR;

// The sample file as the services serve it.
Json sampleFile(const std::filesystem::path& file, const std::string& base) {
    // A file that cannot be read is reported here without stopping. Parsing runs with exceptions
    // off, so text that is not JSON comes back as a discarded value, which the caller's
    // is_object() check then refuses.
    auto text = services::readFile(file);
    EXPECT_TRUE(text) << file;
    return Json::parse(services::withBaseURL(text.value_or(""), base), nullptr, false);
}

// Runs the services for each test and builds client contexts aimed at them. The members are public
// because readV3 and the reader lambdas, which are not members, call them through a reference.
class SampleRecs : public ::testing::Test {
public:
    // A fatal failure in SetUp keeps the test body from running, so no client is pointed at
    // services that did not start.
    void SetUp() override { ASSERT_TRUE(services_.start()); }

    // The path is appended as it stands, so it must bring its own leading slash, and the joined
    // text must parse because the result is dereferenced at once.
    platform::Url url(const std::string& path) const {
        return *platform::Url::parse(services_.baseURL() + path);
    }
    Recs recs() const { return Recs(url("/recs/")); }
    Segments segments() const { return Segments(url("/segments/")); }
    // At the root of the host, as the app's catalogue context names it.
    Catalogue catalogue() const { return Catalogue(url("/")); }

    // The catalogue holds what a recommendation names, read by the model of its kind.
    void expectInCatalogue(std::optional<RecsContentType> type, const std::string& id,
                           const std::string& where) {
        using restkit::Endpoint;
        const auto context = catalogue();
        // Must come before the switch, which dereferences the type. The assertion leaves only this
        // function, so the caller goes on to its next entry.
        ASSERT_TRUE(type) << where << ": " << id << " names no kind the app knows";
        switch (*type) {
        case RecsContentType::program:
        case RecsContentType::show: {
            auto show = loadResource(Endpoint::Show(id, std::nullopt, std::nullopt, std::nullopt, context));
            ASSERT_TRUE(show) << where << ": no show " << id << ": " << show.error().localizedDescription();
            const auto showId = show.value().showId();
            // A show may be named by slug or by number. For id "1001" the slug differs, but a
            // showId of 1001 turned into text matches; for "harbour-lights" the slug itself
            // matches.
            EXPECT_TRUE(show.value().slug() == id || (showId && std::to_string(*showId) == id))
                << where << ": " << id;
            break;
        }
        case RecsContentType::video:
        case RecsContentType::videoepisode: {
            auto video = loadResource(Endpoint::Video(id, context));
            ASSERT_TRUE(video) << where << ": no video " << id << ": "
                               << video.error().localizedDescription();
            // Videos are named by house number, so the one that comes back must carry exactly the
            // id asked for.
            EXPECT_EQ(video.value().houseNumber(), id) << where;
            break;
        }
        default:
            ADD_FAILURE() << where << ": " << id << " is of a kind the sample catalogue does not hold";
        }
    }

    ::testing::TempFolder state_{"velk-services"};
    // Declared after state_ because its options are built from that folder. Members are destroyed
    // in reverse order, so the services go away before the folder does.
    services::Services services_{::testing::withStateIn(services::Options{}, state_)};
};

// What every recommendation module answer must hold: the file's module, entry by entry.
template <typename Module>
void expectModuleOfFile(const Module& module, const Json& raw, const std::string& where) {
    EXPECT_EQ(module.moduleid, raw.value("moduleid", "")) << where;
    EXPECT_EQ(module.variantid, raw.value("variantid", "")) << where;
    EXPECT_EQ(module.label, raw.value("label", "")) << where;
    const auto& entries = raw["recommendations"];
    // Fatal, because the loop below indexes both lists with one counter and needs them equally
    // long.
    ASSERT_EQ(module.recommendations.size(), entries.size()) << where;
    EXPECT_FALSE(entries.empty()) << where << ": the app shows no rail for an empty module";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(module.recommendations[i].rid, entries[i].value("rid", "")) << where;
        EXPECT_EQ(module.recommendations[i].recipeid, entries[i].value("recipeid", "")) << where;
        EXPECT_EQ(module.recommendations[i].contentSource(), restkit::RecsContentSource::tovix)
            << where << ": " << module.recommendations[i].rid;
        EXPECT_TRUE(module.recommendations[i].contentId()) << where << ": " << module.recommendations[i].rid;
    }
}

// A module id for the file: its own name, or any id for a folder's default answer.
std::string moduleIdOf(const std::smatch& m) {
    // The first capture is the file name without its extension. "_default" is not asked for by
    // name: "any-module-42" stands for an id with no file of its own, which makes the service fall
    // back to the folder's default.
    return m[1].str() == "_default" ? "any-module-42" : m[1].str();
}

using Check = std::function<void(SampleRecs&, const std::smatch&, const Json& raw, const std::string& where)>;

// Shared by the legacy and plain version 3 readers, which differ only in the flag given to the
// URI. It checks the answer against the file first, then each entry against the catalogue, then
// all the shows in one request.
void readV3(SampleRecs& test, const std::string& moduleId, bool legacy, const Json& raw,
            const std::string& where) {
    using namespace restkit;
    RecsModuleURIV3 uri(moduleId, legacy,
                        RecsRequest(8, "sub-1", RecsUserType::subprofileID, std::nullopt,
                                    RecsRequest::Texts{{"tovix:show:1001"}}, std::nullopt, std::nullopt,
                                    std::nullopt, std::nullopt));
    auto module = loadResource(Resource<RecommendationModuleV3>::create(uri, test.recs()));
    ASSERT_TRUE(module) << where << ": " << module.error().localizedDescription();
    // The answer is the file less the show the request is about.
    Json expected = raw;
    // Works on a copy, since the caller's JSON is const and the entry has to be taken out.
    auto& entries = expected["recommendations"];
    // The request names the show by number, 1001, while the file lists it as harbour-lights. erase
    // returns the iterator to the following entry, so the loop steps forward only when it keeps
    // one; stepping after an erase would skip an entry.
    for (auto it = entries.begin(); it != entries.end();)
        it = it->value("rid", "") == "tovix:program:harbour-lights" ? entries.erase(it) : it + 1;
    expectModuleOfFile(module.value(), expected, where);
    // The app's rail looks every content id up as a show, at version 3 with metadata.
    std::vector<std::string> ids;
    for (const auto& entry : module.value().recommendations) {
        EXPECT_TRUE(entry.contentType() == RecsContentType::program ||
                    entry.contentType() == RecsContentType::show)
            << where << ": a rail holds shows only: " << entry.rid;
        // Ids are gathered in rail order, which the comparison at the end relies on.
        if (auto id = entry.contentId())
            ids.push_back(*id);
        test.expectInCatalogue(entry.contentType(), entry.contentId().value_or(""), where);
    }
    auto shows = loadResource(Endpoint::Shows(ids, test.catalogue(), APIVersion::v3, true));
    ASSERT_TRUE(shows) << where << ": " << shows.error().localizedDescription();
    // Guards the indexing below. The shows must come back in the order asked, and each is matched
    // by slug alone, so a numeric id that expectInCatalogue accepts would fail here.
    ASSERT_EQ(shows.value().size(), ids.size()) << where;
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(shows.value()[i].slug(), ids[i]) << where;
}

TEST_F(SampleRecs, EverySampleAnswerLoadsThroughTheAppsClients) {
    using namespace restkit;
    // Each pattern must match the whole path, and [^/]+ cannot cross a slash. So
    // "recs/api/v3/recommendation/legacy/x" fits the legacy pattern but not the plain one,
    // whichever is tried first.
    const std::vector<std::pair<std::regex, Check>> readers = {
        {std::regex("recs/api/v2/recommendations/([^/]+)"),
         [](SampleRecs& test, const std::smatch& m, const Json& raw, const std::string& where) {
             RecsModuleURI uri(moduleIdOf(m), "user-1", std::nullopt, "sub-1", 8, "POST", {}, {},
                               RecsModuleContext::withShowId("1001"));
             auto module = loadResource(Resource<RecommendationModule>::create(uri, test.recs()));
             ASSERT_TRUE(module) << where << ": " << module.error().localizedDescription();
             // This request also names show 1001, yet the answer is compared with the whole file:
             // unlike in readV3, nothing is taken out first.
             expectModuleOfFile(module.value(), raw, where);
             for (const auto& entry : module.value().recommendations)
                 test.expectInCatalogue(entry.contentType(), entry.contentId().value_or(""), where);
         }},
        {std::regex("recs/api/v3/recommendation/legacy/([^/]+)"),
         [](SampleRecs& test, const std::smatch& m, const Json& raw, const std::string& where) {
             readV3(test, moduleIdOf(m), true, raw, where);
         }},
        {std::regex("recs/api/v3/recommendation/([^/]+)"),
         [](SampleRecs& test, const std::smatch& m, const Json& raw, const std::string& where) {
             readV3(test, moduleIdOf(m), false, raw, where);
         }},
        {std::regex("segments/api/v1/gigya/segments"),
         [](SampleRecs& test, const std::smatch&, const Json& raw, const std::string& where) {
             auto read = loadResource(
                 Resource<DRAVOSegmentsModel>::create(DRAVOSegmentsURI("sub-1"), test.segments()));
             ASSERT_TRUE(read) << where << ": " << read.error().localizedDescription();
             EXPECT_EQ(read.value().userId, raw.value("user_id", "")) << where;
             // The reader drops ids it does not know: every id of the sample must be known.
             std::vector<std::string> audiences, badges;
             // Known values are turned back into their raw text so that they can be compared with
             // the file. A dropped id leaves the list shorter, and the comparison fails.
             for (auto audience : read.value().activeAudiences)
                 audiences.emplace_back(platform::rawValue(audience));
             for (auto badge : read.value().activeBadges)
                 badges.emplace_back(platform::rawValue(badge));
             EXPECT_EQ(audiences, raw.value("active_audiences", std::vector<std::string>())) << where;
             EXPECT_EQ(badges, raw.value("active_badges", std::vector<std::string>())) << where;
             // Keeps the comparison above from passing on two empty lists. Badges have no such
             // check and may be empty.
             EXPECT_FALSE(audiences.empty()) << where;
         }},
    };

    int files = 0;
    for (const char* service : {"recs", "segments"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kData / service)) {
            if (!entry.is_regular_file())
                continue;
            // The generic form uses forward slashes on every platform, as the patterns do.
            const auto relative = std::filesystem::relative(entry.path(), kData).generic_string();
            ASSERT_EQ(entry.path().extension(), ".json") << relative;
            // Five is the length of ".json", which the assertion above has made sure of:
            // "segments/api/v1/gigya/segments.json" becomes "segments/api/v1/gigya/segments".
            const auto where = relative.substr(0, relative.size() - 5);
            SCOPED_TRACE(where);
            const auto raw = sampleFile(entry.path(), services_.baseURL());
            ASSERT_TRUE(raw.is_object()) << where << " is no JSON object";
            bool read = false;
            for (const auto& [pattern, check] : readers) {
                std::smatch m;
                // The match keeps iterators into the path string, so that string has to outlive
                // the call to the check.
                if (std::regex_match(where, m, pattern)) {
                    check(*this, m, raw, where);
                    read = true;
                    break;
                }
            }
            // A sample file added at a path that no pattern covers fails here instead of going
            // unchecked.
            EXPECT_TRUE(read) << "no client reads the sample file " << where;
            ++files;
        }
    // Without a floor, empty folders would pass. It counts files only and does not show that each
    // reader was used.
    EXPECT_GE(files, 4);
}


// A show page asks for recommendations about its show: the answer never offers that show, and
// keeps the others in their order.
TEST_F(SampleRecs, AShowsRecommendationsNeverListTheShowItself) {
    using namespace restkit;
    struct Row {
        const char* contentId;
        std::vector<std::string> expected;
    };
    // Numbers 1001 and 1002 each remove one show, harbour-lights and river-town. The unknown
    // 999999 removes none, and neither does the last row, which names a listed show in its program
    // form.
    const std::vector<Row> rows = {
        {"tovix:show:1001", {"tovix:program:river-town", "tovix:program:midnight-kitchen", "tovix:program:small-wonders"}},
        {"tovix:show:1002", {"tovix:program:harbour-lights", "tovix:program:midnight-kitchen", "tovix:program:small-wonders"}},
        {"tovix:show:999999", {"tovix:program:harbour-lights", "tovix:program:river-town", "tovix:program:midnight-kitchen",
                               "tovix:program:small-wonders"}},
        {"tovix:program:harbour-lights", {"tovix:program:harbour-lights", "tovix:program:river-town",
                                          "tovix:program:midnight-kitchen", "tovix:program:small-wonders"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.contentId);
        RecsModuleURIV3 uri("Hw8424cBd533GYbx2S23", false,
                            RecsRequest(8, "sub-1", RecsUserType::subprofileID, std::nullopt,
                                        RecsRequest::Texts{{row.contentId}}, std::nullopt, std::nullopt, std::nullopt,
                                        std::nullopt));
        auto module = loadResource(Resource<RecommendationModuleV3>::create(uri, recs()));
        ASSERT_TRUE(module) << module.error().localizedDescription();
        std::vector<std::string> rids;
        for (const auto& entry : module.value().recommendations)
            rids.push_back(entry.rid);
        // Comparing whole lists catches a missing, extra or moved entry at once, and a mismatch
        // still lets the remaining rows run.
        EXPECT_EQ(rids, row.expected);
    }
}

} // namespace
