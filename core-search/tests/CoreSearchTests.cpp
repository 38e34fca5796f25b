/*
 * Drives the search core against a loopback HTTP server and checks both the requests sent and the
 * outcomes delivered, while plain tests cover response mapping and paging without a network. The
 * fixture points the hosted search client at that server and pumps the main queue, since
 * completions arrive there. Click insights and the activity flag are process-wide, so each fixture
 * test has to leave them reset for the next.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core-search/CoreSearch.hpp"
#include "core-search/NetworkActivityIndicator.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/vendor/hostedsearch/ClickInsights.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"
#include "testing/ProcessWide.hpp"

using namespace coresearch;
using platform::AnyList;
using platform::AnyMap;
using platform::AnyValue;
namespace hs = platform::hostedsearch;

namespace {

// Takes an optional so that a test can tell a provider without a query from one with an empty
// query.
struct FixedFilter : FilterProtocol {
    explicit FixedFilter(std::optional<std::string> q) : q(std::move(q)) {}
    std::optional<std::string> filterQuery() const override { return q; }
    std::optional<std::string> q;
};
struct FixedParental : ParentalFilterProvider {
    explicit FixedParental(std::optional<std::string> q) : q(std::move(q)) {}
    std::optional<std::string> parentalFilterQuery() const override { return q; }
    std::optional<std::string> q;
};

// Leaving attributes unset falls through to the protocol's default list; setting an empty vector
// suppresses the settings request.
struct TestContext : CoreSearchContextProtocol {
    // The "F" here is the filter text the parameter test later expects in the request body.
    App appValue = App::tovix(std::make_shared<FixedFilter>("F"), nullptr);
    std::optional<std::vector<std::string>> attributes;
    std::string indexName() const override { return "idx"; }
    std::string instanceID() const override { return "APPID00001"; }
    std::string apiKey() const override { return "k"; }
    std::vector<std::string> analyticsTags() const override { return {"a", "b"}; }
    std::vector<std::string> facets() const override { return {"*"}; }
    App app() const override { return appValue; }
    std::vector<std::string> attributesToFetch() const override {
        return attributes ? *attributes : CoreSearchContextProtocol::attributesToFetch();
    }
};

// The protocol's defaults for the last two requirements.
struct MinimalContext : CoreSearchContextProtocol {
    std::string indexName() const override { return "idx"; }
    std::string instanceID() const override { return "APPID00001"; }
    std::string apiKey() const override { return "k"; }
    std::vector<std::string> analyticsTags() const override { return {}; }
    std::vector<std::string> facets() const override { return {}; }
    // Null even for the application filter, which exercises the branch of filter() that has no
    // provider to ask.
    App app() const override { return App::kestra(nullptr); }
};

// A body that is not a JSON object becomes an empty map, so lookups in it find nothing and the
// expectations report the mismatch.
AnyMap bodyOf(const testing::RecordedRequest& r) {
    auto parsed = platform::json::parseAnyValue(r.body);
    return parsed && parsed.value().mapPtr() ? *parsed.value().mapPtr() : AnyMap{};
}

// The server is declared before the address override, so if TearDown has not cleared the override
// it is still destroyed first.
class CoreSearchTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        // Has to happen before any core is built, because the core creates its client and sends
        // its settings in its constructor.
        addresses_.emplace(server.baseURL());
        server.route("PUT", "/1/indexes/idx/settings", testing::ScriptedResponse::text(200, "{}"));
        server.route("POST", "/1/events", testing::ScriptedResponse::text(200, "{}"));
        // Echoes the query text as objectID and, after "q-", as queryID, so an answer can be
        // matched to its search: "second" comes back as "q-second". The text is pasted into the
        // JSON unescaped, so test texts must not contain quotes or backslashes.
        server.handle("POST", "/1/indexes/idx/query", [](const testing::RecordedRequest& r) {
            auto body = bodyOf(r);
            auto text = body["query"].asString().value_or("");
            return testing::ScriptedResponse::text(
                200, R"({"hits":[{"objectID":")" + text + R"("}],"queryID":"q-)" + text +
                         R"(","nbHits":1,"nbPages":1,"hitsPerPage":20,"page":0})");
        });
    }
    // Undoes the set-up in reverse, with the base class last, so that the process-wide state is
    // cleared while the main queue support still stands.
    void TearDown() override {
        addresses_.reset();
        hs::ClickInsights::reset();
        NetworkActivityIndicator::setVisible(false);
        MainQueueTest::TearDown();
    }
    // Builds a core and lets its settings update arrive before anything else is sent, so
    // the server never serves two requests at once where a test does not mean it to.
    template <typename Context> std::shared_ptr<CoreSearch> settled(const Context& context) {
        // Counting first lets the wait detect this core's own update even when earlier cores have
        // already sent theirs.
        auto before = requestsTo("/1/indexes/idx/settings").size();
        auto core = CoreSearch::withContext(context);
        // With no attributes no settings request is sent, and waiting for one could only time out.
        if (!context.attributesToFetch().empty()) {
            EXPECT_TRUE(runUntil([&] { return requestsTo("/1/indexes/idx/settings").size() > before; }));
        }
        return core;
    }
    // Matches on the path alone and ignores the HTTP method.
    std::vector<testing::RecordedRequest> requestsTo(const std::string& path) {
        std::vector<testing::RecordedRequest> out;
        for (auto& r : server.requests())
            if (r.path == path)
                out.push_back(r);
        return out;
    }
    testing::LoopbackServer server;
    std::optional<testing::ScopedHostedSearch> addresses_;
};

TEST_F(CoreSearchTest, ConstructionSetsTheQueryRegistersAndSendsTheAttributes) {
    // Skips settled() because the settings request is itself under test; the query fields can be
    // checked at once since the constructor sets them synchronously.
    auto core = CoreSearch::withContext(TestContext{});
    EXPECT_EQ(core->query().analytics, true);
    EXPECT_EQ(core->query().clickAnalytics, true);
    EXPECT_EQ(core->query().hitsPerPage, 20u);
    EXPECT_EQ(core->query().facets, (std::vector<std::string>{"*"}));
    EXPECT_EQ(core->query().analyticsTags, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(hs::ClickInsights::shared());
    EXPECT_EQ(hs::ClickInsights::shared()->appID(), "APPID00001");
    // TestContext does not override userToken, so the protocol's nullopt is what gets registered.
    EXPECT_FALSE(hs::ClickInsights::shared()->userToken());
    // The update is sent asynchronously, so the recorded requests can be inspected only after this
    // wait.
    ASSERT_TRUE(server.waitForRequests(1));
    auto settings = requestsTo("/1/indexes/idx/settings");
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(bodyOf(settings[0]),
              (AnyMap{{"attributesToRetrieve", AnyList{"id", "title", "synopsis", "_embedded"}}}));
}

// Two cores are built but a single settings request is expected; its "*" body shows that it came
// from the second, so the one with an empty list sent nothing.
TEST_F(CoreSearchTest, AttributesToFetchDecideTheSettingsUpdate) {
    TestContext none;
    none.attributes = std::vector<std::string>{};
    auto quiet = CoreSearch::withContext(none);
    TestContext all;
    all.attributes = std::vector<std::string>{"*"};
    auto loud = CoreSearch::withContext(all);
    ASSERT_TRUE(server.waitForRequests(1));
    // Gives an unwanted second request a chance to show up before the count is taken.
    runUntilIdle();
    auto settings = requestsTo("/1/indexes/idx/settings");
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(bodyOf(settings[0]), (AnyMap{{"attributesToRetrieve", AnyList{"*"}}}));
}

TEST_F(CoreSearchTest, ARefusedSettingsUpdateChangesNothing) {
    // Replaces the accepting route from SetUp, and must do so before the core is built.
    server.route("PUT", "/1/indexes/idx/settings",
                 testing::ScriptedResponse::text(403, R"({"message":"no"})"));
    // The wait still ends, because the server records a request that it answers with 403.
    auto core = settled(MinimalContext{});
    std::optional<CoreSearchOutcome> outcome;
    core->search("x", true, 0, 0, [&](CoreSearchOutcome o) { outcome = std::move(o); });
    ASSERT_TRUE(runUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(outcome->isSuccess());
}

TEST_F(CoreSearchTest, SearchSendsItsParametersAndAnswersOnMain) {
    struct Case {
        bool analytics;
        std::uint64_t page;
        std::uint64_t perPage;
        std::uint64_t sentPerPage;
        std::string text;
    };
    // The per-page values trace the default rule: 0 is sent as 20, while 50 and 7 go out
    // unchanged. The empty text and the padded "  a " show that the text is neither rejected nor
    // trimmed.
    for (const auto& c :
         std::vector<Case>{{true, 0, 0, 20, "abc"}, {false, 3, 50, 50, ""}, {true, 1, 7, 7, "  a "}}) {
        SCOPED_TRACE(c.text);
        // The server is shared by all rounds, so old requests must go or the check for exactly one
        // query would fail from the second round on.
        server.clearRequests();
        auto core = settled(TestContext{});
        std::optional<CoreSearchOutcome> outcome;
        bool onMain = false;
        core->search(c.text, c.analytics, c.page, c.perPage, [&](CoreSearchOutcome o) {
            onMain = platform::dispatch::isMainThread();
            outcome = std::move(o);
        });
        // The flag is raised inside search() itself, before the main queue has been pumped.
        EXPECT_TRUE(NetworkActivityIndicator::isVisible());
        // Shows that search() returns before its completion runs.
        EXPECT_FALSE(outcome);
        ASSERT_TRUE(runUntil([&] { return outcome.has_value(); }));
        EXPECT_TRUE(onMain);
        // Lowering the flag is a separate main-queue block queued after the completion, so seeing
        // the outcome is not yet enough.
        runUntilIdle();
        EXPECT_FALSE(NetworkActivityIndicator::isVisible());
        ASSERT_TRUE(outcome->isSuccess());
        EXPECT_EQ(outcome->value().queryId, "q-" + c.text);
        ASSERT_EQ(outcome->value().results.size(), 1u);
        auto queries = requestsTo("/1/indexes/idx/query");
        ASSERT_EQ(queries.size(), 1u);
        auto body = bodyOf(queries[0]);
        EXPECT_EQ(body["query"], AnyValue(c.text));
        EXPECT_EQ(body["page"].asUInt(), c.page);
        EXPECT_EQ(body["hitsPerPage"].asUInt(), c.sentPerPage);
        EXPECT_EQ(body["analytics"], AnyValue(c.analytics));
        EXPECT_EQ(body["clickAnalytics"], AnyValue(true));
        EXPECT_EQ(body["facets"], AnyValue(AnyList{"*"}));
        EXPECT_EQ(body["analyticsTags"], AnyValue(AnyList{"a", "b"}));
        EXPECT_EQ(body["filters"], AnyValue("F"));
    }
}

// The second search starts before the queue is pumped, so the first cannot have completed and is
// still there to cancel.
TEST_F(CoreSearchTest, ANewSearchCancelsTheUnfinishedOne) {
    auto core = settled(TestContext{});
    std::vector<std::string> answered;
    core->search("first", true, 0, 0, [&](CoreSearchOutcome o) { answered.push_back(*o.value().queryId); });
    core->search("second", true, 0, 0, [&](CoreSearchOutcome o) { answered.push_back(*o.value().queryId); });
    ASSERT_TRUE(runUntil([&] { return !answered.empty(); }));
    // Leaves room for a late answer to the first search, which would otherwise go unnoticed.
    runUntilIdle();
    EXPECT_EQ(answered, (std::vector<std::string>{"q-second"}));

    // After a finished search nothing is cancelled.
    core->search("third", true, 0, 0, [&](CoreSearchOutcome o) { answered.push_back(*o.value().queryId); });
    // Waits for two answers in total: "q-second" from above and the one just requested.
    ASSERT_TRUE(runUntil([&] { return answered.size() == 2; }));
    EXPECT_EQ(answered, (std::vector<std::string>{"q-second", "q-third"}));
}

TEST_F(CoreSearchTest, CancelStopsTheCompletionAndTurnsTheIndicatorOff) {
    auto core = settled(TestContext{});
    // Cancelling with nothing pending must be harmless and leave the flag off.
    core->cancelAnyPendingRequest();
    EXPECT_FALSE(NetworkActivityIndicator::isVisible());
    bool called = false;
    core->search("x", true, 0, 0, [&](CoreSearchOutcome) { called = true; });
    EXPECT_TRUE(NetworkActivityIndicator::isVisible());
    core->cancelAnyPendingRequest();
    // Off at once, without pumping the queue, because the cancel call lowers the flag directly.
    EXPECT_FALSE(NetworkActivityIndicator::isVisible());
    // A later search's answer comes after any late answer of the cancelled one.
    bool later = false;
    core->search("y", true, 0, 0, [&](CoreSearchOutcome) { later = true; });
    ASSERT_TRUE(runUntil([&] { return later; }));
    runUntilIdle();
    EXPECT_FALSE(called);
}

// The core refers to its operation only weakly and the handler owns the completion, so destroying
// the core neither cancels the request nor loses the answer.
TEST_F(CoreSearchTest, ACoreDestroyedMidSearchStillCompletes) {
    auto core = settled(TestContext{});
    bool called = false;
    core->search("x", true, 0, 0, [&](CoreSearchOutcome) { called = true; });
    core.reset();
    EXPECT_TRUE(runUntil([&] { return called; }));
}

TEST_F(CoreSearchTest, ServiceErrorsArriveAsServerError) {
    // Overrides the echoing handler for this test, so each query is answered with status 500.
    server.route("POST", "/1/indexes/idx/query",
                 testing::ScriptedResponse::text(500, R"({"message":"down"})"));
    auto core = settled(TestContext{});
    std::optional<CoreSearchOutcome> outcome;
    core->search("x", true, 0, 0, [&](CoreSearchOutcome o) { outcome = std::move(o); });
    ASSERT_TRUE(runUntil([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->isFailure());
    ASSERT_TRUE(outcome->error().isServerError());
    // Two codes are involved: the wrapped client error keeps the status 500, while the outer error
    // reports 0 for its kind.
    EXPECT_EQ(outcome->error().asServerError()->error.code(), 500);
    EXPECT_EQ(outcome->error().code(), 0);
    EXPECT_EQ(outcome->error().domain(), "coresearch.CoreSearchError");
}

// Calls the static mapping directly, which reaches argument combinations that need no server to
// produce.
TEST(CoreSearchOutcome, ResponsesMapToResults) {
    auto empty = CoreSearch::outcome(std::nullopt, std::nullopt);
    ASSERT_TRUE(empty.isFailure());
    ASSERT_TRUE(empty.error().isGeneral());
    EXPECT_EQ(empty.error().asGeneral()->message, "empty response");
    EXPECT_EQ(empty.error().code(), 1);
    // The text is built from the domain and the code, so changing either of them changes what this
    // expects.
    EXPECT_EQ(platform::Error(empty.error()).bridgedDescription(),
              "The operation couldn’t be completed. (coresearch.CoreSearchError error 1.)");

    // No hits is a success, not an error. With nbPages 0 the next-page check stops at its first
    // condition and never computes 0 - 1.
    auto none = CoreSearch::outcome(
        AnyMap{{"hits", AnyList{}}, {"nbHits", 0}, {"page", 0}, {"nbPages", 0}, {"hitsPerPage", 20}},
        std::nullopt);
    ASSERT_TRUE(none.isSuccess());
    EXPECT_TRUE(none.value().results.empty());
    ASSERT_TRUE(none.value().page);
    EXPECT_FALSE(none.value().page->isNextPageAvailable());
    EXPECT_FALSE(none.value().queryId);

    // Each part is wrong in its own way: the number 3 among the hits empties the results, a
    // numeric queryID is not text, and the paging keys are missing. The outcome is still a success
    // and the raw dictionary keeps the original values.
    auto odd =
        CoreSearch::outcome(AnyMap{{"hits", AnyList{AnyMap{{"a", 1}}, 3}}, {"queryID", 5}}, std::nullopt);
    ASSERT_TRUE(odd.isSuccess());
    EXPECT_TRUE(odd.value().results.empty());
    EXPECT_FALSE(odd.value().queryId);
    EXPECT_FALSE(odd.value().page);
    EXPECT_EQ(odd.value().rawDictionary["queryID"], AnyValue(5));
}

// Starts from a complete dictionary and changes one key per case, so a failure points at that key
// alone.
TEST(CoreSearchPageTest, PagesNeedFourWholeNumbers) {
    AnyMap full{{"nbHits", 41}, {"nbPages", 3}, {"hitsPerPage", 20}, {"page", 1}};
    auto page = CoreSearchPage::fromDict(full);
    ASSERT_TRUE(page);
    EXPECT_EQ(*page, (CoreSearchPage{41, 20, 3, 1}));

    struct Case {
        const char* key;
        AnyValue value;
        bool present;
    };
    // The accepted oddities are 20.0, a whole number stored as a double, and -0.0, which compares
    // equal to 0. A boolean, a numeric string, a fraction, a negative and a value beyond 64 bits
    // are all refused.
    std::vector<Case> cases{
        {"nbPages", AnyValue(), false},    {"page", AnyValue(-1), false},
        {"page", AnyValue(1.5), false},    {"page", AnyValue("1"), false},
        {"nbHits", AnyValue(true), false}, {"hitsPerPage", AnyValue(20.0), true},
        {"nbHits", AnyValue(-0.0), true},  {"nbHits", AnyValue(1e300), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.debugDescription());
        // A fresh copy for each case keeps one change from leaking into the next.
        auto dict = full;
        // A null value in the table means that the key is removed, not that it is stored as null.
        if (c.value.isNull())
            dict.erase(c.key);
        else
            dict.set(c.key, c.value);
        EXPECT_EQ(CoreSearchPage::fromDict(dict).has_value(), c.present);
    }
}

TEST(CoreSearchPageTest, NextPage) {
    struct Case {
        // The table lists the current page first and the total second; the page aggregate below
        // takes them in the opposite order.
        std::uint64_t current, total;
        bool next;
    };
    constexpr auto top = std::numeric_limits<std::uint64_t>::max();
    // Pages count from 0, so page 0 of 1 is the last (0 < 0 fails) and page 0 of 2 is not (0 < 1).
    // A current page past the end, such as 5 of 3, also has no next page.
    for (auto c : std::vector<Case>{{0, 1, false},
                                    {0, 2, true},
                                    {1, 2, false},
                                    {0, 0, false},
                                    {5, 3, false},
                                    // No wrap-around at the top of the range.
                                    {top, top, false},
                                    {top, 0, false},
                                    {top, 5, false},
                                    {top - 1, top, false},
                                    {top - 2, top, true}})
        EXPECT_EQ((CoreSearchPage{0, 20, c.total, c.current}.isNextPageAvailable()), c.next)
            << c.current << " of " << c.total;
}

// Compares the joined text for present, empty and absent filters on both sides. The AND appears
// only when both sides contribute text.
TEST_F(CoreSearchTest, FilterComposition) {
    struct Case {
        const char* name;
        // A factory rather than a value, so each App is built inside its own round; the lambdas
        // capture F and P by reference, and both outlive the loop.
        std::function<App()> app;
        std::string filter;
    };
    auto F = [](std::optional<std::string> q) { return std::make_shared<FixedFilter>(std::move(q)); };
    auto P = [](std::optional<std::string> q) { return std::make_shared<FixedParental>(std::move(q)); };
    std::vector<Case> cases{
        {"filter and parental", [&] { return App::tovix(F("F"), P("P")); }, "F AND P"},
        {"parental absent", [&] { return App::tovix(F("F"), P(std::nullopt)); }, "F"},
        {"no parental provider", [&] { return App::zinnet(F("F"), nullptr); }, "F"},
        {"kestra", [&] { return App::kestra(F("F")); }, "F"},
        {"brelo", [&] { return App::brelo(F("F")); }, "F"},
        {"filter absent", [&] { return App::tovix(F(std::nullopt), nullptr); }, ""},
        {"empty filter with parental", [&] { return App::tumbotovix(F(""), P("(tags:\"x\")")); },
         "(tags:\"x\")"},
        {"absent filter with parental", [&] { return App::tumbosolva(F(std::nullopt), P("P")); }, "P"},
        {"nothing trimmed", [&] { return App::tovix(F(" F "), P(" P ")); }, " F  AND  P "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext context;
        context.appValue = c.app();
        // Suppresses the settings request, since this test looks only at the string and needs no
        // traffic.
        context.attributes = std::vector<std::string>{};
        auto core = CoreSearch::withContext(context);
        EXPECT_EQ(core->filter(), c.filter);
    }
}

// The first two calls must send nothing: one objectID is a number, the other is missing. Only the
// third reaches the server.
TEST_F(CoreSearchTest, ClickEventsNeedATextObjectID) {
    auto core = CoreSearch::withContext(TestContext{});
    ASSERT_TRUE(server.waitForRequests(1)); // the settings update
    core->sendClikedEvent("interact", AnyMap{{"objectID", 12}}, 1, "q");
    core->sendClikedEvent("interact", AnyMap{{"title", "x"}}, 1, "q");
    core->sendClikedEvent("interact", AnyMap{{"objectID", "o-1"}}, 4, "q-7");
    // Two requests in all: the settings update and the single valid event.
    ASSERT_TRUE(server.waitForRequests(2));
    auto events = requestsTo("/1/events");
    ASSERT_EQ(events.size(), 1u);
    auto body = bodyOf(events[0]);
    const auto& event = *body["events"].listPtr()->at(0).mapPtr();
    EXPECT_EQ(event["eventName"], AnyValue("interact"));
    EXPECT_EQ(event["index"], AnyValue("idx"));
    EXPECT_EQ(event["objectIDs"], AnyValue(AnyList{"o-1"}));
    // The position is forwarded as given, with no shift between counting from 0 and from 1.
    EXPECT_EQ(event["positions"].listPtr()->at(0).asInt(), 4);
    EXPECT_EQ(event["queryID"], AnyValue("q-7"));
    // The context supplied no token, so the key is left out of the event altogether.
    EXPECT_FALSE(event.contains("userToken"));

    // With the shared instance gone, the next call must return quietly; the test asks no more than
    // that it does not crash.
    hs::ClickInsights::reset();
    core->sendClikedEvent("interact", AnyMap{{"objectID", "o-2"}}, 1, "q");
    runUntilIdle();
}

TEST_F(CoreSearchTest, DefaultContextValues) {
    MinimalContext context;
    EXPECT_EQ(context.attributesToFetch(),
              (std::vector<std::string>{"id", "title", "synopsis", "_embedded"}));
    EXPECT_FALSE(context.userToken());
    auto core = CoreSearch::withContext(context);
    // kestra takes no parental provider, so the accessor returns null rather than an empty
    // provider.
    EXPECT_FALSE(core->parentalFilterProvider());
    EXPECT_EQ(core->filter(), "");
    // Lets work already queued on the main queue run before the fixture is torn down.
    runUntilIdle();
}

} // namespace
