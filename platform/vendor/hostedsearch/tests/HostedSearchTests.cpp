/*
 * Runs the search and click-insights clients against a loopback HTTP server and checks both ends:
 * what the server recorded and what the completion handler received. A typical test scripts a
 * route, issues a request with a handler that fills a shared Outcome, pumps the main queue until
 * that Outcome counts a call, then reads the recorded request. Handlers are delivered through the
 * main queue, so a test that blocked without pumping would not see its answer. The service address
 * and the registered insights client are process-wide, so the fixture sets up and undoes both
 * around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/vendor/hostedsearch/ClickInsights.hpp"
#include "platform/vendor/hostedsearch/HostedSearch.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"
#include "testing/ProcessWide.hpp"

using namespace platform;
using namespace platform::hostedsearch;

namespace {

// A body that does not parse, or parses to something other than an object, comes back as an empty
// map, the same as a body of "{}". Tests that look up fields then fail on the comparison instead
// of dereferencing null.
AnyMap bodyOf(const testing::RecordedRequest& request) {
    auto parsed = json::parseAnyValue(request.body);
    return parsed && parsed.value().mapPtr() ? *parsed.value().mapPtr() : AnyMap{};
}

class HostedSearchTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        // Built here and not with the fixture, so the address override begins after the base SetUp
        // and ends at a chosen point in TearDown.
        addresses_.emplace(server.baseURL());
    }
    void TearDown() override {
        addresses_.reset();
        // The registered client outlives a test unless it is dropped here;
        // ClickEventsCarryTheirFields starts by expecting that none is registered.
        ClickInsights::reset();
        MainQueueTest::TearDown();
    }
    // Declared before addresses_, so the server is destroyed after the override that was built
    // from its URL.
    testing::LoopbackServer server;
    std::optional<testing::ScopedHostedSearch> addresses_;
};

// What a handler saw. The test and the handler share ownership, so a handler that runs late still
// writes to live memory. A count, not a flag, lets a test assert that no call came.
struct Outcome {
    int calls = 0;
    bool onMain = false;
    std::optional<AnyMap> content;
    std::optional<Error> error;
};

CompletionHandler recorder(std::shared_ptr<Outcome> outcome) {
    return [outcome](std::optional<AnyMap> content, std::optional<Error> error) {
        outcome->calls++;
        // Read inside the handler, because the thread that matters is the one delivering the
        // answer.
        outcome->onMain = dispatch::isMainThread();
        outcome->content = std::move(content);
        outcome->error = std::move(error);
    };
}

TEST_F(HostedSearchTest, SearchSendsTheSetParametersAndAnswersOnMain) {
    // The index is named "my index"; the route matches only if the client percent-encodes the
    // space as %20 in the path.
    server.route("POST", "/1/indexes/my%20index/query",
                 testing::ScriptedResponse::text(200, R"({"hits":[{"objectID":"a"}],"queryID":"q1"})"));
    Client client("APPID00001", "secret-key");
    auto index = client.index("my index");
    Query query;
    // An empty string is a set parameter, unlike an unset optional, so the body must still carry
    // "query" with an empty value.
    query.query = "";
    query.page = 2;
    query.hitsPerPage = 50;
    query.filters = "(a:\"b\")";
    query.facets = std::vector<std::string>{"*"};
    query.analytics = false;
    query.clickAnalytics = true;
    query.analyticsTags = std::vector<std::string>{"t1", "t2"};
    auto outcome = std::make_shared<Outcome>();
    auto operation = index->search(query, recorder(outcome));
    // Changed after the search was issued; the body checked below must still hold the empty text.
    query.query = "changed later";
    // The handler needs the main queue, which this test does not pump until runUntil, so the
    // operation cannot have finished yet.
    EXPECT_FALSE(operation->isFinished());
    ASSERT_TRUE(runUntil([&] { return outcome->calls > 0; }));
    EXPECT_TRUE(operation->isFinished());
    EXPECT_TRUE(outcome->onMain);
    ASSERT_TRUE(outcome->content);
    EXPECT_EQ((*outcome->content)["queryID"], AnyValue("q1"));

    auto request = server.requests().at(0);
    EXPECT_EQ(request.header("X-Search-Application-Id"), "APPID00001");
    EXPECT_EQ(request.header("X-Search-API-Key"), "secret-key");
    auto body = bodyOf(request);
    EXPECT_EQ(body["query"], AnyValue(""));
    EXPECT_EQ(body["page"].asUInt(), 2u);
    EXPECT_EQ(body["hitsPerPage"].asUInt(), 50u);
    EXPECT_EQ(body["filters"], AnyValue("(a:\"b\")"));
    EXPECT_EQ(body["facets"], AnyValue(AnyList{"*"}));
    EXPECT_EQ(body["analytics"], AnyValue(false));
    EXPECT_EQ(body["clickAnalytics"], AnyValue(true));
    EXPECT_EQ(body["analyticsTags"], AnyValue(AnyList{"t1", "t2"}));
}

TEST_F(HostedSearchTest, UnsetParametersAreNotSent) {
    server.route("POST", "/1/indexes/i/query", testing::ScriptedResponse::text(200, "{}"));
    Client client("APPID00001", "k");
    auto outcome = std::make_shared<Outcome>();
    // The index handle is a temporary that dies with this statement; the request has to complete
    // without it.
    client.index("i")->search(Query{}, recorder(outcome));
    ASSERT_TRUE(runUntil([&] { return outcome->calls > 0; }));
    EXPECT_TRUE(bodyOf(server.requests().at(0)).empty());
}

TEST_F(HostedSearchTest, ACancelledSearchNeverCallsBack) {
    server.route("POST", "/1/indexes/i/query", testing::ScriptedResponse::text(200, "{}"));
    Client client("APPID00001", "k");
    auto first = std::make_shared<Outcome>();
    auto second = std::make_shared<Outcome>();
    auto op1 = client.index("i")->search(Query{}, recorder(first));
    op1->cancel();
    // The second search acts as a marker: once it has been answered and the queue drained, a
    // callback from the cancelled one would have had its chance to show up.
    client.index("i")->search(Query{}, recorder(second));
    ASSERT_TRUE(runUntil([&] { return second->calls > 0; }));
    server.waitForRequests(1);
    runUntilIdle();
    EXPECT_EQ(first->calls, 0);
    // Finished means the handler ran, so a cancelled operation stays unfinished.
    EXPECT_FALSE(op1->isFinished());
    EXPECT_TRUE(op1->isCancelled());
}

TEST_F(HostedSearchTest, FailuresArriveAsErrors) {
    struct Case {
        const char* name;
        testing::ScriptedResponse response;
        std::int64_t code;
        std::string message;
    };
    // One case for each way an answer turns into an error: a status with the service's own message
    // (403), a status with no body, where the text is built from the number (500), and a 200 whose
    // body is an array, which gives the local code -3.
    std::vector<Case> cases{
        {"status with message",
         testing::ScriptedResponse::text(403, R"({"message":"Method not allowed with this API key"})"), 403,
         "Method not allowed with this API key"},
        {"status without body", testing::ScriptedResponse::text(500, ""), 500,
         "The search service answered 500."},
        {"not an object", testing::ScriptedResponse::text(200, "[1]"), kInvalidAnswer,
         "The search service answer is not valid."},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass scripts the same path again and relies on the newest answer being the one
        // served.
        server.route("POST", "/1/indexes/i/query", c.response);
        Client client("APPID00001", "k");
        auto outcome = std::make_shared<Outcome>();
        client.index("i")->search(Query{}, recorder(outcome));
        ASSERT_TRUE(runUntil([&] { return outcome->calls > 0; }));
        EXPECT_FALSE(outcome->content);
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->code(), c.code);
        EXPECT_EQ(outcome->error->localizedDescription(), c.message);
    }
}

TEST_F(HostedSearchTest, NoServerGivesAConnectionError) {
    // The port is taken while the server still runs; after stop() nothing listens there, so the
    // connection itself fails.
    auto port = server.port();
    server.stop();
    Client::setServiceBaseURL("http://127.0.0.1:" + std::to_string(port));
    Client client("APPID00001", "k");
    auto outcome = std::make_shared<Outcome>();
    client.index("i")->search(Query{}, recorder(outcome));
    ASSERT_TRUE(runUntil([&] { return outcome->calls > 0; }));
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code(), kConnectionFailed);
}

// A body JSON cannot hold is never replaced by "{}": a search without its filters, facets
// or page size must not go out.
TEST_F(HostedSearchTest, ABodyThatCannotBeWrittenIsNotSent) {
    // Answers whatever arrives with success, so a body sent by mistake would show up as a missing
    // error and a higher request count, not as an unmatched route.
    server.handleUnmatched(
        [](const testing::RecordedRequest&) { return testing::ScriptedResponse::text(200, "{}"); });
    Client client("APPID00001", "k");
    struct Case {
        const char* name;
        // Takes the handler as an argument so that the loop can give each case its own Outcome.
        // The lambdas use index by reference, so it must outlive the cases.
        std::function<std::shared_ptr<Operation>(CompletionHandler)> send;
    };
    auto index = client.index("i");
    const std::vector<Case> cases{
        {"query text not UTF-8",
         [&](CompletionHandler h) {
             Query q;
             // 0xC3 opens a two-byte UTF-8 sequence, but the text ends there.
             q.query = "caf\xC3";
             q.filters = "(tags:\"velk4kids\")";
             q.hitsPerPage = 20;
             return index->search(q, std::move(h));
         }},
        {"filter not UTF-8",
         [&](CompletionHandler h) {
             Query q;
             q.query = "x";
             // 0xFF cannot occur anywhere in UTF-8.
             q.filters = "(tags:\"\xFF\")";
             return index->search(q, std::move(h));
         }},
        {"facet not UTF-8",
         [&](CompletionHandler h) {
             Query q;
             // 0x80 is a continuation byte with no lead byte before it.
             q.facets = std::vector<std::string>{"\x80"};
             return index->search(q, std::move(h));
         }},
        {"settings with a value JSON cannot hold",
         [&](CompletionHandler h) {
             // JSON has no notation for NaN, so this fails on a number where the cases above fail
             // on text.
             return index->setSettings(AnyMap{{"ranking", std::numeric_limits<double>::quiet_NaN()}},
                                       std::move(h));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto outcome = std::make_shared<Outcome>();
        auto operation = c.send(recorder(outcome));
        ASSERT_TRUE(runUntil([&] { return outcome->calls > 0; }));
        // A failure found before sending follows the same path as an answer: the handler runs on
        // the main thread and the operation ends as finished.
        EXPECT_TRUE(outcome->onMain);
        EXPECT_FALSE(outcome->content);
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->code(), kInvalidBody);
        EXPECT_EQ(outcome->error->localizedDescription(), "The search request cannot be written as JSON.");
        EXPECT_TRUE(operation->isFinished());
    }
    ClickInsights::register_("APPID00001", "k", std::nullopt);
    // This call takes no handler, so only the server's request count can show that nothing was
    // sent.
    ClickInsights::shared()->clickedAfterSearch("interact", "idx", "obj-\xFF", 1, "q");
    // A good search after them is the first request the server sees.
    auto last = std::make_shared<Outcome>();
    index->search(Query{}, recorder(last));
    ASSERT_TRUE(runUntil([&] { return last->calls > 0; }));
    // Four rejected bodies and one rejected click add nothing to the count; the one request is the
    // good search.
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests().at(0).path, "/1/indexes/i/query");
}

TEST_F(HostedSearchTest, SettingsGoByPut) {
    server.route("PUT", "/1/indexes/i/settings", testing::ScriptedResponse::text(200, "{}"));
    Client client("APPID00001", "k");
    client.index("i")->setSettings(AnyMap{{"attributesToRetrieve", AnyList{"*"}}});
    // No handler is passed, so the test waits on the server's record instead of an Outcome.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requests().at(0).method, "PUT");
    EXPECT_EQ(bodyOf(server.requests().at(0))["attributesToRetrieve"], AnyValue(AnyList{"*"}));
    // Lets main-queue work left by the answer run before the fixture is torn down.
    runUntilIdle();
}

TEST_F(HostedSearchTest, ClickEventsCarryTheirFields) {
    server.route("POST", "/1/events", testing::ScriptedResponse::text(200, "{}"));
    EXPECT_FALSE(ClickInsights::shared());
    ClickInsights::register_("APPID00001", "k", std::nullopt);
    // Registering again replaces the shared client: the app id, and the user token that was absent
    // the first time, must come from this second call.
    ClickInsights::register_("APPID00002", "k2", std::string("user-1"));
    ASSERT_TRUE(ClickInsights::shared());
    EXPECT_EQ(ClickInsights::shared()->appID(), "APPID00002");
    ClickInsights::shared()->clickedAfterSearch("interact", "idx", "obj-1", 3, "q-9");
    ASSERT_TRUE(server.waitForRequests(1));
    auto request = server.requests().at(0);
    EXPECT_EQ(request.header("X-Search-Application-Id"), "APPID00002");
    auto body = bodyOf(request);
    auto events = body["events"].listPtr();
    // Guards the dereference below. Both events and event point into body, which has to stay alive
    // while they are used.
    ASSERT_TRUE(events && events->size() == 1);
    const auto& event = *events->at(0).mapPtr();
    EXPECT_EQ(event["eventType"], AnyValue("click"));
    EXPECT_EQ(event["eventName"], AnyValue("interact"));
    EXPECT_EQ(event["index"], AnyValue("idx"));
    // The single object id and position passed above travel as one-element lists.
    EXPECT_EQ(event["objectIDs"], AnyValue(AnyList{"obj-1"}));
    EXPECT_EQ(event["positions"].listPtr()->at(0).asInt(), 3);
    EXPECT_EQ(event["queryID"], AnyValue("q-9"));
    EXPECT_EQ(event["userToken"], AnyValue("user-1"));
}

} // namespace
