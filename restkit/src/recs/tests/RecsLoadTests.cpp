// Recommendation requests and answers against a real HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include "restkit/src/Core/NetworkActivityCounter.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/recs/V2/RecommendationModule.hpp"
#include "restkit/src/recs/V2/RecsModuleURI.hpp"
#include "restkit/src/recs/V3/RecommendationModuleV3.hpp"
#include "restkit/src/recs/V3/RecsModuleURIV3.hpp"
#include "restkit/src/recs/tests/RecsTestSupport.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using platform::Error;
using platform::Result;
using restkit::LoaderError;
using restkit::NetworkError;
using restkit::RecommendationModule;
using restkit::RecommendationModuleV3;
using restkit::RecsModuleContext;
using restkit::RecsModuleURI;
using restkit::RecsModuleURIV3;
using restkit::RecsRequest;
using restkit::RecsUserType;
using restkit::Resource;
using restkittest::Collector;
using testing::ScriptedResponse;

// Both rids use the three-part colon form: the first yields the id `ZW1234`, the second the type
// `video`.
const std::string kAnswer =
    R"({"moduleid":"m1","variantid":"v1","label":"More like this","recommendations":[)"
    R"({"rid":"tovix:program:ZW1234","recipeid":"r1"},{"rid":"tovix:video:ZX9","recipeid":"r2"}]})";

class RecsLoadTest : public testing::MainQueueTest {
protected:
    // The queue is drained before the baseline is read, so that work left over from an earlier
    // test does not count towards it.
    void SetUp() override {
        MainQueueTest::SetUp();
        runUntilIdle();
        baseline_ = restkit::NetworkActivityCounter::currentCount();
        context.headers = {{"user-agent", "velk-test"}};
        // The lambda holds `this`, so the logger must not run once the fixture is gone.
        context.logger = [this](const Error& e) { logged.add(e); };
    }
    void TearDown() override {
        // Waits for the activity count to come back to the baseline while the main queue can still
        // be pumped; a load that never ends its activity therefore fails its own test and does not
        // disturb the next one.
        EXPECT_TRUE(runUntil([&] { return restkit::NetworkActivityCounter::currentCount() == baseline_; }));
        MainQueueTest::TearDown();
    }

    // Starts one load and pumps until its result arrives. When none comes, the expectation fails
    // but a failure value is still returned, so `first()` is not called on an empty collector and
    // the caller can go on to its own checks.
    template <typename T> Result<T, LoaderError> loadOnce(const Resource<T>& r) {
        Collector<Result<T, LoaderError>> results;
        r.load(results.adder());
        EXPECT_TRUE(results.waitFor(1));
        return results.count() ? results.first()
                               : Result<T, LoaderError>::failure(LoaderError::unknowError());
    }

    // Must stay above `context`, whose initializer asks the server for its URL; members are
    // initialized in the order they are declared.
    testing::LoopbackServer server;
    recstest::TestRecsContext context{server.url("/recs")};
    Collector<Error> logged;
    long baseline_ = 0;
};

TEST_F(RecsLoadTest, VersionThreeRequestAndAnswer) {
    server.route("POST", "/recs/api/v3/recommendation/m1", ScriptedResponse::text(200, kAnswer));
    // A bare `{}` leaves an optional argument absent, while `Texts{{"ZW1"}}` is a present list of
    // one; the body checked below therefore has `content_ids` but no `show_ids`.
    RecsModuleURIV3 uri("m1", RecsRequest(8, "sub-9", RecsUserType::subprofileID, {},
                                          RecsRequest::Texts{{"ZW1"}}, {}, {}, {}, {}));
    auto resource = Resource<RecommendationModuleV3>::create(uri, context);
    ASSERT_TRUE(resource);
    auto result = loadOnce(*resource);
    ASSERT_TRUE(result.isSuccess()) << result.error().localizedDescription();
    const RecommendationModuleV3& module = result.value();
    EXPECT_EQ(module.label, "More like this");
    ASSERT_EQ(module.recommendations.size(), 2u);
    EXPECT_EQ(module.recommendations[0].contentId(), "ZW1234");
    EXPECT_EQ(module.recommendations[1].contentType(), restkit::RecsContentType::video);

    // From here on the check is on what the server received, not on what the client meant to send.
    auto q = server.requests().at(0);
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.path, "/recs/api/v3/recommendation/m1");
    EXPECT_EQ(q.query, "apikey=" + context.key);
    EXPECT_EQ(q.header("user-agent"), "velk-test");
    EXPECT_FALSE(q.header("content-type")); // the kit adds no header of its own
    // Compared as exact text, so the order of the members matters as well as their values.
    EXPECT_EQ(q.body, R"({"limit":8,"user_id":"sub-9","user_type":"sub_profile_id","content_ids":["ZW1"]})");
}

TEST_F(RecsLoadTest, LegacyModuleIdsUseTheLegacyPath) {
    server.route("POST", "/recs/api/v3/recommendation/legacy/old-7", ScriptedResponse::text(200, kAnswer));
    // The second argument is the legacy flag, which puts `legacy/` in front of the module id.
    RecsModuleURIV3 uri("old-7", true, RecsRequest(1, "u", RecsUserType::userID, {}, {}, {}, {}, {}, {}));
    auto resource = Resource<RecommendationModuleV3>::create(uri, context);
    ASSERT_TRUE(resource);
    EXPECT_TRUE(loadOnce(*resource).isSuccess());
    // The target is the path and the query in one text, so this also proves that the key follows
    // the legacy path.
    EXPECT_EQ(server.requests().at(0).target,
              "/recs/api/v3/recommendation/legacy/old-7?apikey=" + context.key);
}

TEST_F(RecsLoadTest, VersionTwoRequestThroughThePublisher) {
    // Version 2 rids are URIs: here the host `audioepisode` is the type and the path segment `555`
    // the id.
    const std::string answer = R"({"moduleid":"m2","variantid":"v","label":"l","recommendations":[)"
                               R"({"rid":"coremedia://audioepisode/555","recipeid":"r"}]})";
    server.route("POST", "/recs/api/v2/recommendations/m2", ScriptedResponse::text(200, answer));
    // The empty third argument is the account id, which is why the body has no `accountid`. The
    // exclude list comes before the include list, and the last argument becomes `context`.
    RecsModuleURI uri("m2", "u1", {}, "p1", 5, "POST", {RecsModuleContext::withShowId("1")}, {},
                      RecsModuleContext::withShowId("12345"));
    auto resource = Resource<RecommendationModule>::create(uri, context);
    ASSERT_TRUE(resource);
    // Goes through the publisher in place of the callback used by `loadOnce`; one load must give
    // exactly one value.
    auto outcome = restkittest::runToEnd(resource->resourceLoader());
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_EQ(outcome.values[0].recommendations.at(0).contentId(), "555");
    auto q = server.requests().at(0);
    EXPECT_EQ(q.query, "apikey=" + context.key);
    EXPECT_EQ(q.body, R"({"limit":5,"userid":"u1","subprofileid":"p1","context":"tovix://program/12345",)"
                      R"("contentfilter":{"excludes":["tovix://program/1"]}})");
}

TEST_F(RecsLoadTest, AMalformedAnswerFailsToDecode) {
    // The status is 200 and just `label` is absent, so the failure can come from nothing but
    // decoding.
    server.route("POST", "/recs/api/v3/recommendation/m1",
                 ScriptedResponse::text(200, R"({"moduleid":"m1","variantid":"v","recommendations":[]})"));
    auto resource = Resource<RecommendationModuleV3>::create(
        RecsModuleURIV3("m1", RecsRequest(1, "u", RecsUserType::userID, {}, {}, {}, {}, {}, {})), context);
    auto result = loadOnce(*resource);
    ASSERT_TRUE(result.isFailure());
    EXPECT_TRUE(result.error().isFailedToDecode());
    EXPECT_EQ(result.error().localizedDescription(), "Unable to decode the server response");
}

// The key travels on the request, but never into what the logger is handed.
TEST_F(RecsLoadTest, ARefusedKeyIsLoggedWithTheKeyRedacted) {
    // Set before the resource is created, because the key is read when the request is built.
    context.key = "4c1d7e0a-9b8f-4a6e-b2d3-c5f4e3a2b1c0";
    server.route("POST", "/recs/api/v3/recommendation/m1",
                 ScriptedResponse::text(401, R"({"error":"bad key"})"));
    RecsModuleURIV3 uri("m1", RecsRequest(1, "u", RecsUserType::userID, {}, {}, {}, {}, {}, {}));
    auto resource = Resource<RecommendationModuleV3>::create(uri, context);
    ASSERT_TRUE(resource);
    auto result = loadOnce(*resource);
    ASSERT_TRUE(result.isFailure());
    EXPECT_TRUE(result.error().is401Error());
    // The server still gets the real key, so the redaction checked below applies to the logged
    // copy and not to the request.
    EXPECT_EQ(server.requests().at(0).query, "apikey=" + context.key);

    // Waited for separately, since having the result does not prove that the logger has run.
    ASSERT_TRUE(logged.waitFor(1));
    const Error& error = logged.first();
    // Gives null when the error is of another type, hence the assertion before it is used below.
    const NetworkError* network = error.as<NetworkError>();
    ASSERT_NE(network, nullptr);
    platform::AnyMap info = error.userInfo();
    // The name `apikey` stays and its value alone is replaced, so the logged URL still shows that
    // a key was sent.
    EXPECT_EQ(info["url"].asString(), server.url("/recs/api/v3/recommendation/m1") + "?apikey=REDACTED");
    EXPECT_EQ(info["url_query"].asString(), "apikey=REDACTED");
    EXPECT_EQ(network->errorMessage(), "HttpCode: 401");
    // Searches the remaining entries too, so a key that leaks through a field not named above is
    // caught. Values that are not text are skipped, and the entry's name is printed on failure.
    for (const auto& [key, value] : info)
        if (auto text = value.asString()) {
            EXPECT_EQ(text->find(context.key), std::string::npos) << key;
        }
}

} // namespace
