// The recommendations service: the two-step load against the local services and, for the
// bodies, rids, failures and overlapping loads, against a loopback server playing both the
// recommendations and the catalogue service.
#include <gtest/gtest.h>

#include <optional>

#include "platform/json/Decoder.hpp"
#include "platform/reactive/Sources.hpp"
#include "platform/vendor/tracker/VelkTracker.hpp"
#include "platform/vendor/tracker/tests/ScopedTracker.hpp"
#include "restkit/src/Core/LoaderError.hpp"
#include "services/src/Services.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/RecommendationsService.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "testing/LoopbackServer.hpp"

namespace {

using namespace tovix;
using testing::ScriptedResponse;

// Answers are labelled as JSON, and the status can be changed without touching the body, as the
// failure rows do.
ScriptedResponse json(const std::string& body, int status = 200) {
    return ScriptedResponse::text(status, body, {{"Content-Type", "application/json"}});
}

// Builds the body by joining text without escaping, so a label or rid must hold no quote or
// backslash. One rid "a:b" gives "recommendations":[{"rid":"a:b","recipeid":"r"}]; an empty list
// gives [], which is still a well-formed module.
std::string module(const std::string& label, const std::vector<std::string>& rids) {
    std::string body = R"({"moduleid":"m1","variantid":"B","label":")" + label + R"(","recommendations":[)";
    for (std::size_t i = 0; i < rids.size(); ++i)
        body += (i ? "," : "") + std::string(R"({"rid":")") + rids[i] + R"(","recipeid":"r"})";
    return body + "]}";
}

// show(10) gives a self link of /v2/show/s10, the id 10 as a number and the title "Show 10", so a
// case can tell shows apart by title.
std::string show(int id) {
    return R"({"_links":{"self":{"href":"/v2/show/s)" + std::to_string(id) + R"("}},"id":)" + std::to_string(id) +
           R"(,"title":"Show )" + std::to_string(id) + R"("})";
}

// Collects what one load reported. The call count exposes a completion that runs twice, and load
// and error stay empty until the matching result arrives.
struct Outcome {
    std::optional<RecommendationsLoad> load;
    std::optional<platform::Error> error;
    int calls = 0;
    bool onMain = true;
};

// One server plays both services, told apart by path: /recs/ for the recommendations, /v3/ and
// /v2/ for the catalogue. The base address is stored in process-wide storage, so it is removed
// after each case.
class RecommendationsServiceTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The tracker lookup starts without an answer, so no viewer id comes from it unless a case
        // sets one.
        userUUID_.emplace(platform::tracker::tests::scopedUserUUIDLookup({}));
        pointAt("127.0.0.1:" + std::to_string(server.port()), server.url("/recs/"));
    }
    void TearDown() override {
        // Answers still held are let go first, so no request of the case stays waiting while the
        // rest is taken down.
        server.releaseDelayed();
        userUUID_.reset();
        VelkLocalStorage::shared()->appGroup()->removeObject("tovix-api-base-url");
        CoreTest::TearDown();
    }
    // The two services are addressed differently: the recommendations by a full base address in
    // the deployment settings, the catalogue by host and port in the app group. The host has no
    // scheme of its own, so the settings ask for http.
    void pointAt(const std::string& catalogueHost, const std::string& recsBase) {
        auto settings = coretest::testSettings();
        settings.serviceScheme = "http";
        settings.recommendationsBaseUrl = recsBase;
        settings.recommendationsApiKey = "0f0e0d0c-0b0a-4909-8807-060504030201";
        VelkDeploymentSettings::setCurrent(settings);
        VelkLocalStorage::shared()->appGroup()->set(std::optional<std::string>(catalogueHost), "tovix-api-base-url");
    }
    // Starts a load and returns at once. The outcome is shared with the completion, so a late call
    // still has somewhere to write even if the caller has let go; finish() does the waiting.
    std::shared_ptr<Outcome> load(const std::shared_ptr<RecommendationsService>& service) {
        auto outcome = std::make_shared<Outcome>();
        service->loadRecommendations([outcome](platform::Result<RecommendationsLoad> r) {
            ++outcome->calls;
            // Joined with the earlier value, so one call off the main thread stays visible
            // whatever follows.
            outcome->onMain = outcome->onMain && platform::dispatch::isMainThread();
            if (r)
                outcome->load = r.value();
            else
                outcome->error = r.error();
        });
        return outcome;
    }
    void finish(const std::shared_ptr<Outcome>& outcome) {
        EXPECT_TRUE(runUntil([&] { return outcome->calls > 0; }));
        // Running on until idle after the first completion gives a wrongly repeated one the chance
        // to be counted before the comparison with 1.
        runUntilIdle();
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_TRUE(outcome->onMain);
    }
    std::vector<testing::RecordedRequest> requestsTo(const std::string& prefix) const {
        std::vector<testing::RecordedRequest> found;
        for (auto& r : server.requests())
            if (r.path.rfind(prefix, 0) == 0)
                found.push_back(r);
        return found;
    }

    testing::LoopbackServer server;
    std::optional<platform::tracker::tests::ScopedUserUUIDLookup> userUUID_;
};

TEST_F(RecommendationsServiceTest, LoadsTheModuleAndItsShowsFromTheLocalServices) {
    std::vector<std::string> log;
    // The log callback may run on a thread of the services, so each access takes the lock. The log
    // and the mutex are declared before the services and therefore outlive them.
    std::mutex logMutex;
    services::Options options;
    options.stateDir = folder_.path() / "services";
    options.log = [&](const std::string& line) {
        std::lock_guard lock(logMutex);
        log.push_back(line);
    };
    services::Services local(options);
    ASSERT_TRUE(local.start());
    // Replaces the loopback address from SetUp, so both steps go to the local services.
    pointAt("127.0.0.1:" + std::to_string(local.port()), local.baseURL() + "/recs/");

    auto outcome = load(RecommendationsService::create("home-module"));
    finish(outcome);
    ASSERT_TRUE(outcome->load) << outcome->error->localizedDescription();
    ASSERT_TRUE(outcome->load->module);
    EXPECT_EQ(outcome->load->module->label, "Recommended for you");
    EXPECT_EQ(outcome->load->collection.title, "Recommended for you");
    std::vector<std::string> titles;
    for (const auto& item : outcome->load->collection.items())
        titles.push_back(item->slug().value_or("?"));
    // The order is that of the ids in the catalogue request checked below.
    EXPECT_EQ(titles, (std::vector<std::string>{"harbour-lights", "river-town", "midnight-kitchen", "small-wonders"}));
    local.stop();
    std::lock_guard lock(logMutex);
    // Two lines in this order show the two steps: the module is posted for first, and its ids then
    // go into a single catalogue request.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("POST /recs/api/v3/recommendation/home-module"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("GET /v3/shows/harbour-lights,river-town,midnight-kitchen,small-wonders"),
              std::string::npos)
        << log[1];
}

// One viewer, by the ids that are known, and the exact request body expected for it. An absent id
// and an empty one are different things here.
struct ViewerCase {
    const char* name;
    std::optional<std::string> subprofile;
    std::optional<std::string> account;
    std::optional<std::string> tracker;
    std::optional<std::vector<std::string>> contentIds;
    std::string expectedBody;
};
// The test library finds this by its name and signature, and prints the row's name in place of its
// raw bytes.
void PrintTo(const ViewerCase& c, std::ostream* os) { *os << c.name; }

class RecommendationsBody : public RecommendationsServiceTest,
                            public ::testing::WithParamInterface<ViewerCase> {};

// Checks which id names the viewer: the subprofile wins over the account, and the account over the
// tracker. With none of them the id is sent as empty text and not left out.
TEST_P(RecommendationsBody, NamesTheViewerAndItsKind) {
    const auto& c = GetParam();
    // The capture copies the whole row, so the lookups stay valid even if they outlast the case.
    Profiles::setSubprofileIdLookup([c] { return c.subprofile; });
    Profiles::setUserIdLookup([c] { return c.account; });
    userUUID_->set([c] { return c.tracker; });
    // The module is empty, so this load ends in an error; that doesn't matter here, since only the
    // request that was sent is examined.
    server.route("POST", "/recs/api/v3/recommendation/m1", json(module("L", {})));
    auto service = RecommendationsService::create("m1", RecommendationsService::defaultLimit, c.contentIds);
    // The viewer is fixed when the service is made.
    Profiles::setSubprofileIdLookup([] { return std::optional<std::string>("later"); });
    finish(load(service));
    auto posts = requestsTo("/recs/");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].body, c.expectedBody);
    EXPECT_EQ(posts[0].query, "apikey=0f0e0d0c-0b0a-4909-8807-060504030201");
    EXPECT_FALSE(posts[0].header("user-agent")) << "no bundle entries, no user agent";
}

// The kind sent doesn't simply repeat the source: an account id goes out as user_id and a tracker
// id as account_id. The content_ids member appears only when ids were given. The last argument
// names each instance, and such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Viewers, RecommendationsBody,
    ::testing::Values(
        ViewerCase{"sub_profile", "sp-9", "acct", "trk", std::nullopt,
                   R"({"limit":8,"user_id":"sp-9","user_type":"sub_profile_id"})"},
        ViewerCase{"account", std::nullopt, "acct", "trk", std::nullopt,
                   R"({"limit":8,"user_id":"acct","user_type":"user_id"})"},
        ViewerCase{"signed_out_tracker", std::nullopt, std::nullopt, "trk", std::nullopt,
                   R"({"limit":8,"user_id":"trk","user_type":"account_id"})"},
        ViewerCase{"signed_out_no_tracker", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                   R"({"limit":8,"user_id":"","user_type":"account_id"})"},
        ViewerCase{"content_ids", std::nullopt, "acct", std::nullopt, std::vector<std::string>{"tovix:show:1001"},
                   R"({"limit":8,"user_id":"acct","user_type":"user_id","content_ids":["tovix:show:1001"]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecommendationsServiceTest, AsksTheCatalogueForTheContentIdsInOneCallAndTitlesTheRailAsSent) {
    for (const std::string label : {"Because you watched", ""}) {
        SCOPED_TRACE(label);
        server.clearRequests();
        server.route("POST", "/recs/api/v3/recommendation/m1",
                     json(module(label, {"tovix:show:10", "plain", "tovix:show:20", "a:b"})));
        // The server answers with 20 before 10, so a service that sorted by rid order would fail
        // the check on the first item.
        server.route("GET", "/v3/shows/10,20", json("[" + show(20) + "," + show(10) + "]"));
        auto outcome = load(RecommendationsService::create("m1"));
        finish(outcome);
        ASSERT_TRUE(outcome->load) << outcome->error->localizedDescription();
        EXPECT_EQ(outcome->load->collection.title, label);
        EXPECT_FALSE(outcome->load->collection.href);
        ASSERT_EQ(outcome->load->collection.items().size(), 2u);
        EXPECT_EQ(outcome->load->collection.items()[0]->title(), "Show 20") << "the catalogue's order";
        EXPECT_EQ(outcome->load->module->recommendations.size(), 4u);
        auto gets = requestsTo("/v3/");
        ASSERT_EQ(gets.size(), 1u);
        EXPECT_EQ(gets[0].path, "/v3/shows/10,20");
    }
}

// An empty module ends with the service's own error and asks the catalogue nothing. A refused
// request or a body that can't be decoded ends with a loader error, and the catalogue is reached
// only in the row whose module arrived with a show in it.
TEST_F(RecommendationsServiceTest, FailuresEndTheLoadAndTheRecommendationsErrorComesFirst) {
    struct Case {
        const char* name;
        ScriptedResponse recs;
        ScriptedResponse shows;
        std::size_t catalogueRequests;
        bool noRecommendations;
    };
    const std::vector<Case> cases{
        {"empty module", json(module("L", {})), json("[]"), 0, true},
        {"recommendations refused", json("{}", 500), json("[]"), 0, false},
        {"module missing a key", json(R"({"moduleid":"m1","label":"L","recommendations":[]})"), json("[]"), 0, false},
        {"shows refused", json(module("L", {"tovix:show:10"})), json("{}", 503), 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        server.route("POST", "/recs/api/v3/recommendation/m1", c.recs);
        server.route("GET", "/v3/shows/10", c.shows);
        auto outcome = load(RecommendationsService::create("m1"));
        finish(outcome);
        ASSERT_TRUE(outcome->error);
        // The two checks are opposites, so each row must produce exactly one of the two error
        // types.
        EXPECT_EQ(outcome->error->is<RecommendationsError>(), c.noRecommendations);
        EXPECT_EQ(outcome->error->is<restkit::LoaderError>(), !c.noRecommendations);
        EXPECT_EQ(requestsTo("/v3/").size(), c.catalogueRequests);
    }
}

TEST_F(RecommendationsServiceTest, ALoadStartedWhileOneRunsGetsRequestsOfItsOwn) {
    auto slow = json(module("L", {"tovix:show:10"}));
    slow.delay = 30; // held until released
    // The sequence hands out its answers in order of arrival: the first request gets the held one,
    // the second an immediate one.
    server.routeSequence("POST", "/recs/api/v3/recommendation/m1", {slow, json(module("L", {"tovix:show:10"}))});
    server.route("GET", "/v3/shows/10", json("[" + show(10) + "]"));
    auto service = RecommendationsService::create("m1");
    auto first = load(service);
    // Without this wait the second load's request could arrive first and take the held answer, and
    // finish(second) would then time out.
    ASSERT_TRUE(server.waitForRequests(1));
    auto second = load(service);
    finish(second);
    EXPECT_EQ(first->calls, 0) << "the first is still waiting for its answer";
    server.releaseDelayed();
    finish(first);
    EXPECT_TRUE(first->load);
    EXPECT_TRUE(second->load);
    EXPECT_EQ(requestsTo("/recs/").size(), 2u);
    // Each load goes through both steps by itself; a shared or joined request would lower one of
    // these counts.
    EXPECT_EQ(requestsTo("/v3/").size(), 2u);
}

// Only the first rid counts. "tovix:10" has two parts, so the publisher finishes without a value
// and doesn't move on to the well-formed second rid. The single show comes from /v2/show/10, not
// from the list request.
TEST_F(RecommendationsServiceTest, TheFirstRecommendationIsItsShowOrNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> rids;
        std::optional<std::string> title;
    };
    const std::vector<Case> cases{
        {"well formed", {"tovix:show:10", "tovix:show:20"}, "Show 10"},
        {"first of two parts", {"tovix:10", "tovix:show:20"}, std::nullopt},
        {"no recommendations", {}, std::nullopt},
    };
    server.route("GET", "/v2/show/10", json(show(10)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        server.route("POST", "/recs/api/v3/recommendation/m1", json(module("L", c.rids)));
        auto publisher = RecommendationsService::create("m1")->loadFirstRecommendation();
        ASSERT_TRUE(publisher);
        // The sink's callbacks may run on another thread, so the titles and the flag are read and
        // written under this lock.
        std::mutex mutex;
        std::vector<std::string> titles;
        bool finished = false;
        auto sink = publisher->sink(
            [&](const platform::reactive::Completion<platform::Error>& completion) {
                std::lock_guard lock(mutex);
                // A failure leaves the flag false and the wait below runs out, so the empty rows
                // prove a normal finish without a value and not an error.
                finished = completion.isFinished();
            },
            [&](const restkit::Show& s) {
                std::lock_guard lock(mutex);
                titles.push_back(s.title().value_or(""));
            });
        EXPECT_TRUE(runUntil([&] {
            std::lock_guard lock(mutex);
            return finished;
        }));
        std::lock_guard lock(mutex);
        EXPECT_EQ(titles, c.title ? std::vector<std::string>{*c.title} : std::vector<std::string>{});
        // Where no show can be named, no request may be sent either.
        EXPECT_EQ(requestsTo("/v2/").size(), c.title ? 1u : 0u);
    }
}

} // namespace
