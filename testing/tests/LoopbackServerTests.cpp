// The loopback server seen from a plain HTTP client of another library, so that a fault
// in the server cannot hide behind the same fault in our own session.
#include "testing/LoopbackServer.hpp"

#include <fmt/format.h>
#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

using testing::LoopbackServer;
using testing::ScriptedResponse;

namespace {

// The timeouts turn a server that does not answer into a failed result instead of a hanging test.
// The port comes from the server, so the client must be made while the server is alive.
httplib::Client clientFor(const LoopbackServer& server) {
    httplib::Client c("127.0.0.1", server.port());
    c.set_connection_timeout(5);
    c.set_read_timeout(10);
    return c;
}

TEST(LoopbackServerTest, RecordsEveryRequestAsReceived) {
    LoopbackServer server;
    EXPECT_EQ(server.url("/a"), fmt::format("http://127.0.0.1:{}/a", server.port()));
    server.route("POST", "/items/a%2Fb", ScriptedResponse::text(201, "made"));
    auto c = clientFor(server);
    // The path goes out encoded and must be recorded so, not decoded.
    auto res = c.Post("/items/a%2Fb?x=1&y=%7E&z", {{"X-Trace", "t1"}}, "payload", "text/plain");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 201);
    EXPECT_EQ(res->body, "made");
    ASSERT_TRUE(c.Get("/other"));

    // No route was set for /other, yet it must be in the list: requests are recorded whether or
    // not a route matches.
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/items/a%2Fb");
    // The query is the raw text after the question mark: %7E stays encoded and z keeps its missing
    // equals sign.
    EXPECT_EQ(r.query, "x=1&y=%7E&z");
    EXPECT_EQ(r.target, "/items/a%2Fb?x=1&y=%7E&z");
    EXPECT_EQ(r.body, "payload");
    EXPECT_EQ(r.header("x-trace"), "t1");
    EXPECT_EQ(r.headerCount("X-TRACE"), 1u);
    EXPECT_EQ(r.header("Content-Type"), "text/plain");
    EXPECT_FALSE(r.header("X-Missing"));
    EXPECT_EQ(r.remoteAddress, "127.0.0.1");
    // A target without a question mark gives an absent query, not an empty one.
    EXPECT_FALSE(requests[1].query);
    // Two requests are already recorded, so a wait of zero succeeds. A third is never sent, so 1
    // ms is enough to see the wait fail.
    EXPECT_TRUE(server.waitForRequests(2, std::chrono::milliseconds(0)));
    EXPECT_FALSE(server.waitForRequests(3, std::chrono::milliseconds(1)));

    server.clearRequests();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(server.connectionCount(), 0u);
}

TEST(LoopbackServerTest, RoutesAnswerByMethodAndPath) {
    LoopbackServer server;
    server.route("GET", "/s", ScriptedResponse::text(200, "get").header("X-Kind", "scripted"));
    server.route("*", "/any", ScriptedResponse::text(202, "any"));
    server.routeSequence("GET", "/seq",
                         {ScriptedResponse::text(500, "first"), ScriptedResponse::text(200, "second")});
    server.handle("GET", "/h", [](const testing::RecordedRequest& r) {
        return ScriptedResponse::text(200, fmt::format("handled {}", r.query.value_or("-")));
    });
    auto c = clientFor(server);

    struct Case {
        const char* method;
        const char* path;
        int status;
        const char* body;
    };
    // The rows run from top to bottom against one server, so the order of the three /seq rows
    // matters: they use up the 500, then the 200, then get the 200 again.
    const Case cases[] = {
        {"GET", "/s", 200, "get"},
        {"POST", "/s", 404, "Not Found"}, // another method is another route
        {"DELETE", "/any", 202, "any"},
        {"PUT", "/any", 202, "any"},
        {"GET", "/seq", 500, "first"},
        {"GET", "/seq", 200, "second"},
        {"GET", "/seq", 200, "second"}, // the last answer repeats
        {"GET", "/h?q=7", 200, "handled q=7"},
        {"GET", "/nowhere", 404, "Not Found"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(fmt::format("{} {}", k.method, k.path));
        // The last branch takes whatever is not GET, POST or PUT, so a row with a new method needs
        // a branch here or it goes out as DELETE.
        httplib::Result res = std::string(k.method) == "GET"    ? c.Get(k.path)
                              : std::string(k.method) == "POST" ? c.Post(k.path, "", "text/plain")
                              : std::string(k.method) == "PUT"  ? c.Put(k.path, "", "text/plain")
                                                                : c.Delete(k.path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, k.status);
        EXPECT_EQ(res->body, k.body);
    }
    // Only GET was scripted for /s: a HEAD request gets that route's status and headers without
    // the body.
    auto head = c.Head("/s");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("X-Kind"), "scripted");
    EXPECT_TRUE(head->body.empty());

    // A later script replaces the earlier one; unmatched requests may get a handler.
    server.route("GET", "/s", ScriptedResponse::text(200, "replaced"));
    server.handleUnmatched(
        [](const auto& r) { return ScriptedResponse::text(410, fmt::format("gone {}", r.path)); });
    EXPECT_EQ(c.Get("/s")->body, "replaced");
    auto gone = c.Get("/nowhere");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->status, 410);
    EXPECT_EQ(gone->body, "gone /nowhere");
}

// Requests that arrive together reach workers of their own: the k-th recorded gets the k-th answer
// of a sequence, whichever worker goes on first (a test that waits for the first request before it
// sends the second relies on it).
TEST(LoopbackServerTest, ASequenceAnswersInTheOrderItsRequestsAreRecorded) {
    // No more at once than the server's listen backlog (5), which would hold the others a second.
    constexpr int kClients = 5;
    LoopbackServer server;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        // The record and the sequence must start afresh together in each round, as the check below
        // pairs the k-th recorded request with the k-th answer.
        server.clearRequests();
        std::vector<ScriptedResponse> answers;
        for (int k = 0; k < kClients; ++k)
            answers.push_back(ScriptedResponse::text(200, std::to_string(k)));
        server.routeSequence("GET", "/seq", answers);
        std::promise<void> go;
        // A shared future lets all the clients wait on one signal, so their requests go out as
        // close together as possible.
        const std::shared_future<void> start = go.get_future().share();
        std::vector<std::future<std::string>> bodies;
        // The async policy gives each client a thread at once. Deferred calls would run one after
        // another inside get(), and the requests would never overlap.
        for (int c = 0; c < kClients; ++c)
            bodies.push_back(std::async(std::launch::async, [&server, start, c] {
                // The client is built before the wait, so that little but the request itself is
                // left to do after the signal.
                auto client = clientFor(server);
                start.wait();
                auto res = client.Get(fmt::format("/seq?client={}", c));
                return res ? res->body : std::string("no answer");
            }));
        go.set_value();
        std::vector<std::string> got;
        for (auto& b : bodies)
            got.push_back(b.get());
        const auto recorded = server.requests();
        ASSERT_EQ(recorded.size(), static_cast<std::size_t>(kClients));
        for (int k = 0; k < kClients; ++k) {
            // The 7 characters dropped are "client=". If client 3 was recorded first, k is 0 and
            // got[3] must be "0". A request without a query gives -1, which the assertion below
            // stops before it is used as an index.
            const int client = std::stoi(recorded[k].query.value_or("client=-1").substr(7));
            ASSERT_GE(client, 0);
            EXPECT_EQ(got[client], std::to_string(k)) << "recorded " << k << "th, client " << client;
        }
    }
}

// Three requests over one kept connection count as three requests and one connection. The inner
// scopes destroy each client, so the second has to open a connection of its own and the count
// becomes 2.
TEST(LoopbackServerTest, KeptAliveConnectionsAreCountedOnce) {
    LoopbackServer server;
    server.route("GET", "/k", ScriptedResponse::text(200, "k"));
    {
        auto c = clientFor(server);
        c.set_keep_alive(true);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(c.Get("/k"));
    }
    EXPECT_EQ(server.requestCount(), 3u);
    EXPECT_EQ(server.connectionCount(), 1u);
    {
        auto c = clientFor(server);
        ASSERT_TRUE(c.Get("/k"));
    }
    EXPECT_EQ(server.connectionCount(), 2u);
}

TEST(LoopbackServerTest, DelaysEndOnReleaseAndDroppedConnectionsFailTheClient) {
    LoopbackServer server;
    ScriptedResponse slow = ScriptedResponse::text(200, "late");
    // The delay is far beyond the 10 s wait below, so an answer in time can only come from
    // releaseDelayed(). The client's read timeout of 30 s also outlasts that wait and cannot end
    // the request first.
    slow.delay = 60;
    server.route("GET", "/slow", slow);
    ScriptedResponse before;
    before.drop = ScriptedResponse::Drop::beforeResponse;
    server.route("GET", "/drop", before);
    ScriptedResponse mid = ScriptedResponse::text(200, std::string(4096, 'x'));
    mid.drop = ScriptedResponse::Drop::midBody;
    server.route("GET", "/mid", mid);

    auto answer = std::async(std::launch::async, [&] {
        auto c = clientFor(server);
        c.set_read_timeout(30);
        auto res = c.Get("/slow");
        return res ? res->body : std::string("<failed>");
    });
    // The release must come after the request has reached the server, or there might be no delayed
    // answer to release yet.
    ASSERT_TRUE(server.waitForRequests(1));
    server.releaseDelayed();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(answer.get(), "late");

    auto c = clientFor(server);
    auto dropped = c.Get("/drop");
    EXPECT_FALSE(dropped);
    // Headers promise 4096 bytes; the connection ends after half of them.
    auto cut = c.Get("/mid");
    // A client may report the cut body as a failure or hand over the part it received; both are
    // accepted, a full body is not.
    EXPECT_TRUE(!cut || cut->body.size() < 4096u);
    // The slow, dropped and cut requests count once each, although two of them got no complete
    // answer.
    EXPECT_EQ(server.requestCount(), 3u);
}

TEST(LoopbackServerTest, StopEndsARequestStillBeingDelayed) {
    // Held by pointer so that the test can destroy the server while the request is still waiting.
    auto server = std::make_unique<LoopbackServer>();
    ScriptedResponse slow = ScriptedResponse::text(200, "never");
    slow.delay = 60;
    server->route("GET", "/slow", slow);
    // The port is copied out first, so the client's thread never touches the server object, which
    // is destroyed while that thread runs.
    const int port = server->port();
    auto answer = std::async(std::launch::async, [port] {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(30);
        return static_cast<bool>(c.Get("/slow"));
    });
    ASSERT_TRUE(server->waitForRequests(1));
    server.reset(); // stops and joins without waiting out the delay
    // Ready within 10 s, against a delay of 60 s and a read timeout of 30 s, means that the stop
    // ended the request.
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The connection closes without the scripted answer, so the client sees a failed request.
    EXPECT_FALSE(answer.get());
}

} // namespace
