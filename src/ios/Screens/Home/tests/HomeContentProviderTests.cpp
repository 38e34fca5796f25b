// The production home content provider: the catalogue requests it makes (on a loopback server,
// which records them exactly), its immediate failure without a request, and the deferred
// recommendations (against the local services).
#include "src/ios/Screens/Home/tests/HomeTestSupport.hpp"

#include "src/shared/Core/CategoryIDs.hpp"
#include "src/shared/Core/RecommendationsService.hpp"

namespace {

using namespace tovix;
using namespace hometest;
using testing::ScriptedResponse;

// Keeps every value and not just the last, so a test can tell one answer from a repeated one.
// finished is set by success and failure alike; error tells them apart.
template <typename O> struct Outcome {
    std::vector<O> values;
    std::optional<platform::Error> error;
    bool finished = false;
};

// The callbacks share ownership of the outcome, so an answer that comes after the test has dropped
// its pointer still writes to a live object. The cancellable goes into keep, which holds the
// subscription beyond this call.
template <typename O, typename P> std::shared_ptr<Outcome<O>> subscribe(const P& publisher,
                                                                       std::vector<platform::reactive::AnyCancellable>& keep) {
    auto outcome = std::make_shared<Outcome<O>>();
    keep.push_back(publisher.sink(
        [outcome](const platform::reactive::Completion<platform::Error>& c) {
            // The error is stored before finished is set, so a test that waits for finished can
            // read the error at once.
            if (c.isFailure())
                outcome->error = c.error();
            outcome->finished = true;
        },
        [outcome](const O& value) { outcome->values.push_back(value); }));
    return outcome;
}

class HomeContentProvider : public HomeTest {
protected:
    VelkDefaultHomeContentProvider production;
    // Declared after the provider and so destroyed before it: the subscriptions go while the
    // provider still exists.
    std::vector<platform::reactive::AnyCancellable> keep;
};

TEST_F(HomeContentProvider, TheHomePageIsV2HomeWithAllLiveStreamsAndNothingElse) {
    catalogueOnLoopback();
    loopback.route("GET", "/v2/home", ScriptedResponse::text(200, pageJson("Home from loopback")));
    auto outcome = subscribe<restkit::Category>(production.fetchHomeContent(), keep);
    ASSERT_TRUE(runUntil([&] { return outcome->finished; }));
    // This must be an ASSERT, since the next check indexes the first value. The streamed text
    // shows the provider's error when no value came.
    ASSERT_EQ(outcome->values.size(), 1u) << (outcome->error ? outcome->error->localizedDescription() : "");
    EXPECT_EQ(outcome->values[0].title, "Home from loopback");
    auto requests = loopback.requests();
    // The exact count is what proves that nothing else was asked for; checking only the first
    // request would let an extra one pass.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/v2/home");
    EXPECT_EQ(requests[0].query, "livestreams=all");
}

TEST_F(HomeContentProvider, ACategoryPageHasNoQuery) {
    catalogueOnLoopback();
    loopback.route("GET", "/v2/category/drama", ScriptedResponse::text(200, pageJson("Drama")));
    auto outcome = subscribe<restkit::Category>(production.fetchCategoryContent("drama"), keep);
    ASSERT_TRUE(runUntil([&] { return outcome->finished; }));
    ASSERT_EQ(outcome->values.size(), 1u);
    auto requests = loopback.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/v2/category/drama");
    // The dereference in the message runs only when the expectation fails, which is exactly when a
    // query is present.
    EXPECT_FALSE(requests[0].query) << *requests[0].query;
}

TEST_F(HomeContentProvider, StatusFailuresReachTheSubscriberUnchanged) {
    catalogueOnLoopback();
    loopback.route("GET", "/v2/home", ScriptedResponse::text(503, "{}"));
    auto outcome = subscribe<restkit::Category>(production.fetchHomeContent(), keep);
    ASSERT_TRUE(runUntil([&] { return outcome->finished; }));
    EXPECT_TRUE(outcome->values.empty());
    ASSERT_TRUE(outcome->error);
    // A 503 must arrive as the underlying failure. The provider's own error type is kept for
    // requests it could not build, as the next test shows.
    EXPECT_FALSE(outcome->error->is<VelkHomeContentProviderProtocolError>());
}

// A host that makes no URL: both pages fail at once, before any traffic.
TEST_F(HomeContentProvider, WithoutARequestBothPagesFailAtOnce) {
    // The unusable base URL is stored before the loop makes its publishers, so both are created
    // under it.
    VelkLocalStorage::shared()->appGroup()->set(std::optional<std::string>("no host here"), "tovix-api-base-url");
    for (auto publisher : {production.fetchHomeContent(), production.fetchCategoryContent("drama")}) {
        auto outcome = subscribe<restkit::Category>(publisher, keep);
        // There is no runUntil before this check on purpose: finished must already be true when
        // subscribe returns, and waiting would also accept a failure delivered later.
        ASSERT_TRUE(outcome->finished) << "failed during the subscription";
        ASSERT_TRUE(outcome->error);
        auto own = outcome->error->as<VelkHomeContentProviderProtocolError>();
        ASSERT_TRUE(own);
        EXPECT_EQ(*own, VelkHomeContentProviderProtocolError::unableToCreateEndpointResource());
        EXPECT_EQ(outcome->error->code(), 0);
    }
    // Queued work gets its chance to run before the count, or a request sent a little late would
    // be missed.
    runUntilIdle();
    EXPECT_EQ(loopback.requestCount(), 0u);
    EXPECT_EQ(VelkHomeContentProviderProtocolError().hash(), 0u);
}

TEST_F(HomeContentProvider, RecommendationsAreDeferredAndEachSubscriptionAsksAgain) {
    const testing::HeaderList json{{"Content-Type", "application/json"}};
    loopback.route("POST", "/recs/api/v3/recommendation/m-1",
                   ScriptedResponse::text(
                       200, R"({"moduleid":"m-1","variantid":"B","label":"For you","recommendations":[{"rid":"tovix:program:harbour-lights","recipeid":"r"}]})",
                       json));
    // The module answer names only the program, so the show itself is served here. The
    // collection's item, checked by its slug at the end, depends on this second request.
    loopback.route("GET", "/v3/shows/harbour-lights", ScriptedResponse::text(200, "[" + showJson(1001, "harbour-lights") + "]", json));
    // Counts only the module requests, because the show lookups reach the same server. With
    // module, show and module recorded, each match adds 1 and the result is 2.
    auto modules = [&] {
        int n = 0;
        for (const auto& r : loopback.requests())
            n += r.path == "/recs/api/v3/recommendation/m-1";
        return n;
    };
    catalogueOnLoopback();
    // The current settings are copied and one field is changed, so the other addresses stay as
    // they were.
    auto settings = VelkDeploymentSettings::current();
    settings.recommendationsBaseUrl = loopback.url("/recs/");
    VelkDeploymentSettings::setCurrent(settings);

    auto publisher = production.fetchRecommendation("m-1");
    // Making the publisher must cost no traffic. Letting the loop go idle first means that a
    // request started early would show up in the count.
    runUntilIdle();
    EXPECT_EQ(loopback.requestCount(), 0u) << "nothing before a subscription";
    auto first = subscribe<VelkHomeRecommendation>(publisher, keep);
    auto second = subscribe<VelkHomeRecommendation>(publisher, keep);
    ASSERT_TRUE(runUntil([&] { return first->finished && second->finished; }));
    // Two subscribers to the same publisher give two requests, so an answer is not shared between
    // them. The coordinator's refresh relies on each new fetch reaching the service.
    EXPECT_EQ(modules(), 2) << "one client and one request per subscription";
    ASSERT_EQ(first->values.size(), 1u) << (first->error ? first->error->localizedDescription() : "");
    ASSERT_TRUE(first->values[0].module);
    EXPECT_EQ(first->values[0].module->moduleid, "m-1");
    EXPECT_EQ(first->values[0].collection.title, "For you");
    ASSERT_EQ(first->values[0].collection.items().size(), 1u);
    EXPECT_EQ(first->values[0].collection.items()[0]->slug(), "harbour-lights");
}

// The response is a valid 200 whose list is empty, so the failure comes from the content and not
// from the status. It must reach the subscriber as an error, not as a rail without items.
TEST_F(HomeContentProvider, AnEmptyModuleFailsWithTheClientsError) {
    loopback.route("POST", "/recs/api/v3/recommendation/m-2",
                   ScriptedResponse::text(200, R"({"moduleid":"m-2","variantid":"B","label":"For you","recommendations":[]})",
                                          {{"Content-Type", "application/json"}}));
    auto settings = VelkDeploymentSettings::current();
    settings.recommendationsBaseUrl = loopback.url("/recs/");
    VelkDeploymentSettings::setCurrent(settings);
    auto outcome = subscribe<VelkHomeRecommendation>(production.fetchRecommendation("m-2"), keep);
    ASSERT_TRUE(runUntil([&] { return outcome->finished; }));
    EXPECT_TRUE(outcome->values.empty());
    ASSERT_TRUE(outcome->error);
    EXPECT_TRUE(outcome->error->is<RecommendationsError>());
}

TEST_F(HomeContentProvider, TheSampleHomeAndItsRecommendationsFromTheLocalServices) {
    auto page = subscribe<restkit::Category>(production.fetchHomeContent(), keep);
    // Uses the same lookup as the coordinator's fallback. The dereference needs a module id to be
    // configured for home.
    auto rail = subscribe<VelkHomeRecommendation>(
        production.fetchRecommendation(std::string(*recommendationsModuleId(CategoryIDs::home))), keep);
    // Both loads are started before the wait, so neither may depend on the other having finished.
    ASSERT_TRUE(runUntil([&] { return page->finished && rail->finished; }));
    ASSERT_EQ(page->values.size(), 1u);
    // The coordinator passes this id on to the product alert load, so the sample page has to carry
    // one.
    EXPECT_EQ(page->values[0].alertId, "7");
    ASSERT_EQ(rail->values.size(), 1u) << (rail->error ? rail->error->localizedDescription() : "");
    EXPECT_FALSE(rail->values[0].collection.items().empty());
}

} // namespace
