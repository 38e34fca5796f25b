/*
 * Runs URLSession against a loopback server and checks what goes out on the wire, what reaches the
 * completion handler, and on which queue and in which order. A test scripts routes on the server,
 * starts tasks on the fixture's session or one of its own, waits for the outcome and compares it
 * with what the server recorded. Delayed answers stand in for slow servers: tests cancel them, let
 * them go early or move a manual clock past a time-out. Some tests count tasks in flight in the
 * whole process, so tasks left over from an earlier test matter to them.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.hpp"
#include "platform/core/ConnectedSockets.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/net/Reachability.hpp"
#include "platform/net/tests/NetTestSupport.hpp"
#include "platform/net/tests/ScopedNetworkConditions.hpp"
#include "platform/reactive/Reactive.hpp"
#include "testing/ScopedClock.hpp"

using namespace nettest;
using testing::LoopbackServer;
using testing::ScriptedResponse;

namespace {

// Gives a test its own server and session under simulated Wi-Fi, since a request made while the
// device counts as offline fails without being sent.
class URLSessionTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the session and then the server go while the simulated
    // network is still in place.
    platform::net::tests::ScopedNetworkConditions network_;
    // "/slow" answers `body` only 30 s on (or when the server lets its held answers go).
    void routeSlow(const std::string& body = "late") {
        ScriptedResponse slow = ScriptedResponse::text(200, body);
        slow.delay = 30;
        server.route("GET", "/slow", slow);
    }
    LoopbackServer server;
    std::shared_ptr<URLSession> session = freshSession();
};

// One row: what is sent, and what the server is told to answer, which has to come back unchanged.
struct RoundTrip {
    const char* name;
    std::string method;
    // nullopt sets no body on the request; the server then records an empty one.
    std::optional<std::string> body;
    int status;
    std::string answer;
};

TEST_F(URLSessionTest, StatusHeadersAndBodyRoundTrip) {
    const std::vector<RoundTrip> cases = {
        {"get", "GET", std::nullopt, 200, "hello"},  {"post", "POST", "{\"a\":1}", 201, "made"},
        {"put", "PUT", "x=1", 200, "put"},           {"patch", "PATCH", "p", 200, "patched"},
        {"delete", "DELETE", std::nullopt, 204, ""}, {"not found", "GET", std::nullopt, 404, "nope"},
        {"server error", "POST", "b", 503, "busy"},  {"399 keeps its body", "GET", std::nullopt, 399, "odd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row's index gives it a path of its own, so the route of an earlier row with the same
        // method cannot answer it.
        const std::string path = std::string("/rt/") + std::to_string(&c - cases.data());
        server.route(c.method, path,
                     ScriptedResponse::text(c.status, c.answer)
                         .header("X-Answer-Kind", c.name)
                         .header("Content-Type", "text/plain; charset=UTF-8"));
        URLRequest req = requestFor(server.url(path));
        req.httpMethod = c.method;
        if (c.body)
            req.httpBody = Data::fromString(*c.body);
        req.setValue("abc", "X-Custom");
        // The rows share one server, so the count is compared with the one just before and not
        // with a fixed number.
        const std::size_t before = server.requestCount();
        Outcome o = fetch(session, req);
        ASSERT_FALSE(o.error) << o.error->localizedDescription();
        ASSERT_NE(o.http(), nullptr);
        // A 404 or a 503 is an answer like any other: it comes with its status and without an
        // error.
        EXPECT_EQ(o.status(), c.status);
        ASSERT_TRUE(o.data.has_value()); // an empty body is present, not absent
        EXPECT_EQ(o.body(), c.status == 204 ? "" : c.answer);
        // Field names are looked up without regard to case, so both spellings find the one field.
        EXPECT_EQ(o.http()->value("x-answer-kind"), c.name);
        EXPECT_EQ(o.http()->value("X-ANSWER-KIND"), c.name);
        // One Content-Type field gives both values: the type without its parameter, and the
        // charset in lower case although the server sent it in capitals.
        EXPECT_EQ(o.http()->mimeType(), "text/plain");
        EXPECT_EQ(o.http()->textEncodingName(), "utf-8");
        ASSERT_EQ(server.requestCount(), before + 1);
        const auto sent = server.requests().back();
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.body, c.body.value_or(""));
        EXPECT_EQ(sent.header("x-custom"), "abc");
        // The session adds no content type of its own to a body.
        EXPECT_FALSE(sent.header("Content-Type").has_value());
        // Expect: 100-continue would hold a body back until the server gives the go-ahead, so none
        // may be sent.
        EXPECT_FALSE(sent.header("Expect").has_value());
    }
}

TEST_F(URLSessionTest, HeadGivesEmptyPresentBody) {
    // The route is registered for GET and answers the HEAD request too.
    server.route("GET", "/h", ScriptedResponse::text(200, "body").header("X-Len", "4"));
    URLRequest req = requestFor(server.url("/h"));
    req.httpMethod = "HEAD";
    Outcome o = fetch(session, req);
    ASSERT_FALSE(o.error);
    EXPECT_EQ(o.status(), 200);
    ASSERT_TRUE(o.data);
    // Empty but present, so a caller can tell an answer without a body from a failure, where data
    // is absent.
    EXPECT_TRUE(o.data->empty());
    EXPECT_EQ(server.requests().back().method, "HEAD");
}

TEST_F(URLSessionTest, RequestFieldsWinOverSessionFieldsAndJoinedValuesGoOutOnce) {
    auto config = URLSessionConfiguration::ephemeral();
    config.httpAdditionalHeaders.setValue("session", "X-From");
    config.httpAdditionalHeaders.setValue("kept", "X-Session-Only");
    auto s = URLSession::create(config);
    server.route("GET", "/f", ScriptedResponse::text(200, "ok"));
    URLRequest req = requestFor(server.url("/f"));
    // The same field as the session's X-From in another case: the request's value wins and the
    // field goes out once.
    req.setValue("request", "x-from");
    // Values added under one name, whatever its case, are joined with a bare comma: a and b go out
    // as a,b.
    req.addValue("a", "Content-Type");
    req.addValue("b", "content-type");
    Outcome o = fetch(s, req);
    ASSERT_FALSE(o.error);
    const auto sent = server.requests().back();
    EXPECT_EQ(sent.header("X-From"), "request");
    EXPECT_EQ(sent.headerCount("X-From"), 1u);
    EXPECT_EQ(sent.header("X-Session-Only"), "kept");
    EXPECT_EQ(sent.header("Content-Type"), "a,b");
}

TEST_F(URLSessionTest, RepeatedAnswerFieldsAreJoined) {
    server.route("GET", "/multi",
                 ScriptedResponse::text(200, "").header("X-Tag", "one").header("X-Tag", "two"));
    Outcome o = fetch(session, requestFor(server.url("/multi")));
    ASSERT_NE(o.http(), nullptr);
    // Fields of an answer are joined in order with a comma and a blank, unlike the added request
    // values, which get a bare comma.
    EXPECT_EQ(o.http()->value("x-tag"), "one, two");
}

TEST_F(URLSessionTest, PathAndQueryGoOutExactlyAsBuilt) {
    // Each target holds something that a URL library might tidy up, such as dot segments, an
    // escaped or doubled slash, or an escaped tilde. The server has to see it as written.
    const std::vector<std::string> targets = {
        "/a/../b/./c", "/items/%2F7?x=1&b", "/p//double/?q=%7E*/~=", "/trailing/", "/a%20b?c=d%26e",
    };
    // A catch-all answer, so that no route has to match these odd paths.
    server.handleUnmatched([](const auto&) { return ScriptedResponse::text(200, "any"); });
    for (const auto& t : targets) {
        SCOPED_TRACE(t);
        Outcome o = fetch(session, requestFor(server.url(t)));
        ASSERT_FALSE(o.error);
        EXPECT_EQ(server.requests().back().target, t);
    }
}

TEST_F(URLSessionTest, CompressedBodiesAreDecoded) {
    // Long and repetitive, so that compressing it pays. The test shows decoding only if the server
    // really compressed, which the check of Content-Encoding below makes sure of.
    std::string big;
    for (int i = 0; i < 400; ++i)
        big += "line " + std::to_string(i) + " of a compressible text\n";
    server.route("GET", "/z", ScriptedResponse::text(200, big).header("Content-Type", "text/plain"));
    Outcome o = fetch(session, requestFor(server.url("/z")));
    ASSERT_FALSE(o.error);
    const auto sent = server.requests().back();
    ASSERT_TRUE(sent.header("Accept-Encoding"));
    EXPECT_NE(sent.header("Accept-Encoding")->find("gzip"), std::string::npos);
    ASSERT_TRUE(o.http()->value("Content-Encoding")) << "the server was expected to compress";
    EXPECT_EQ(o.body(), big);
}

TEST_F(URLSessionTest, RedirectsAreFollowed) {
    // A relative Location first and an absolute one with a query after it. The 302, the 301 and
    // the final 200 make three requests.
    server.route("GET", "/old", ScriptedResponse::text(302, "").header("Location", "/mid"));
    server.route("GET", "/mid", ScriptedResponse::text(301, "").header("Location", server.url("/new?x=1")));
    server.route("GET", "/new", ScriptedResponse::text(200, "arrived").header("X-Final", "yes"));
    Outcome o = fetch(session, requestFor(server.url("/old")));
    ASSERT_FALSE(o.error);
    EXPECT_EQ(o.status(), 200);
    EXPECT_EQ(o.body(), "arrived");
    EXPECT_EQ(o.http()->value("X-Final"), "yes");
    // The fields are those of the last answer alone; Location belonged to the hops before it.
    EXPECT_FALSE(o.http()->value("Location"));
    ASSERT_TRUE(o.response->url());
    // The response names the address that finally answered, not the one first asked for.
    EXPECT_EQ(o.response->url()->absoluteString(), server.url("/new?x=1"));
    EXPECT_EQ(server.requestCount(), 3u);
}

TEST_F(URLSessionTest, PostRedirectedBySeeOtherBecomesGet) {
    // 303 asks for the result to be fetched with GET. /done has a route for GET alone, so a method
    // carried over from the POST would not find it.
    server.route("POST", "/form", ScriptedResponse::text(303, "").header("Location", "/done"));
    server.route("GET", "/done", ScriptedResponse::text(200, "thanks"));
    URLRequest req = requestFor(server.url("/form"));
    req.httpMethod = "POST";
    req.httpBody = Data::fromString("a=1");
    Outcome o = fetch(session, req);
    ASSERT_FALSE(o.error);
    EXPECT_EQ(o.body(), "thanks");
    EXPECT_EQ(server.requests().back().method, "GET");
}

TEST_F(URLSessionTest, EndlessRedirectsFail) {
    // The route points at itself, so following it can only end at a limit on the number of
    // redirects.
    server.route("GET", "/loop", ScriptedResponse::text(302, "").header("Location", "/loop"));
    Outcome o = fetch(session, requestFor(server.url("/loop")));
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->code(), URLError::httpTooManyRedirects);
    // The last 302 is not handed over beside the error: the failed task gives neither data nor a
    // response.
    EXPECT_FALSE(o.data);
    EXPECT_FALSE(o.response);
}

struct FailureCase {
    const char* name;
    // Makes the request and, where the row needs one, also sets the route on the server, so it has
    // to run before the fetch.
    std::function<URLRequest(LoopbackServer&)> make;
    std::int64_t code;
    std::string description;
};

TEST_F(URLSessionTest, TransportFailuresAreURLErrors) {
    // A port nothing listens on: a server that has stopped.
    auto gone = std::make_unique<LoopbackServer>();
    // Read before the reset, since the port is that of the running server.
    const std::string refusedURL = gone->url("/x");
    gone.reset();

    const std::vector<FailureCase> cases = {
        {"refused", [&](auto&) { return requestFor(refusedURL); }, -1004, "Could not connect to the server."},
        {"dropped before the answer",
         [](LoopbackServer& s) {
             ScriptedResponse r;
             r.drop = ScriptedResponse::Drop::beforeResponse;
             s.route("GET", "/drop", r);
             return requestFor(s.url("/drop"));
         },
         -1005, "The network connection was lost."},
        {"dropped in the body",
         [](LoopbackServer& s) {
             // The 10000 bytes are cut off part way, after a status of 200. The outcome must still
             // be a plain error, without the part that arrived.
             ScriptedResponse r = ScriptedResponse::text(200, std::string(10000, 'x'));
             r.header("Content-Type", "application/octet-stream");
             r.drop = ScriptedResponse::Drop::midBody;
             s.route("GET", "/cut", r);
             return requestFor(s.url("/cut"));
         },
         -1005, "The network connection was lost."},
        {"no URL", [](auto&) { return URLRequest(); }, -1000, "bad URL"},
        {"unsupported scheme", [](auto&) { return requestFor("ftp://127.0.0.1/file"); }, -1002,
         "unsupported URL"},
        {"no host", [](auto&) { return requestFor("http:///nohost"); }, -1000, "bad URL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        URLRequest req = c.make(server);
        Outcome o = fetch(session, req);
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->domain(), "NSURLErrorDomain");
        EXPECT_EQ(o.error->code(), c.code);
        EXPECT_EQ(o.error->localizedDescription(), c.description);
        EXPECT_EQ(o.error->bridgedDescription(), c.description);
        EXPECT_FALSE(o.data);
        EXPECT_FALSE(o.response);
        // Failures take the same way as answers and arrive on the delegate queue, even one found
        // before anything is sent, such as a missing URL.
        EXPECT_TRUE(o.onDelegateQueue);
        // A request without a URL has no address to report, so its row skips this check.
        if (req.url) {
            EXPECT_EQ(o.error->userInfo()[kErrorFailingURLStringKey].asString(), req.url->absoluteString());
        }
    }
}

TEST_F(URLSessionTest, LineBreaksOrNulInHeaderFieldsAreRefusedBeforeSending) {
    struct Case {
        const char* name;
        std::string field;
        std::string value;
        // True puts the field on the session's configuration, false on the request; both ways have
        // to be refused.
        bool sessionField;
    };
    // The NUL row states its length of 12, since a string made from the bare literal would stop at
    // the NUL and hold just the 10 characters of Bearer xyz.
    const std::vector<Case> cases = {
        {"CR LF in a value", "Authorization", "Bearer xyz\r\nX-Injected: 1", false},
        {"bare LF in a value", "Authorization", "Bearer xyz\nX-Injected: 1", false},
        {"bare CR in a value", "Authorization", "Bearer xyz\rX-Injected: 1", false},
        {"NUL in a value", "Authorization", std::string("Bearer xyz\0X", 12), false},
        {"line break in a name", "X-A\r\nX-Injected", "1", false},
        {"line break in a session field", "X-Session", "a\r\nX-Injected: 1", true},
    };
    server.route("GET", "/h", ScriptedResponse::text(200, "ok"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new configuration for each row, so a bad session field does not stay behind for the
        // next one.
        auto config = URLSessionConfiguration::ephemeral();
        URLRequest req = requestFor(server.url("/h"));
        if (c.sessionField)
            config.httpAdditionalHeaders.setValue(c.value, c.field);
        else
            req.setValue(c.value, c.field);
        Outcome o = fetch(URLSession::create(config), req);
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->code(), URLError::badURL);
        EXPECT_EQ(o.error->localizedDescription(), "bad URL");
        EXPECT_FALSE(o.response);
    }
    // The requests were refused whole, not sent with the bad field dropped or cut short.
    EXPECT_EQ(server.requestCount(), 0u);
    // A clean value still goes out as one field.
    URLRequest clean = requestFor(server.url("/h"));
    clean.setValue("Bearer xyz X-Injected: 1", "Authorization");
    Outcome o = fetch(session, clean);
    ASSERT_FALSE(o.error);
    EXPECT_EQ(server.requests().back().header("Authorization"), "Bearer xyz X-Injected: 1");
    EXPECT_FALSE(server.requests().back().header("X-Injected"));
}

TEST_F(URLSessionTest, OfflineDeviceFailsWithNotConnected) {
    server.route("GET", "/a", ScriptedResponse::text(200, "a"));
    // The loopback server could be reached in both rounds; it is the simulated network that makes
    // the request fail before it is sent.
    for (auto kind : {ConnectionKind::unavailable, ConnectionKind::none}) {
        network_.setConnection(kind);
        Outcome o = fetch(session, requestFor(server.url("/a")));
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->code(), URLError::notConnectedToInternet);
        EXPECT_EQ(o.error->localizedDescription(), "The Internet connection appears to be offline.");
    }
    EXPECT_EQ(server.requestCount(), 0u);
    // The same session works again once there is a network, so the failure does not stick to it.
    network_.setConnection(ConnectionKind::cellular);
    EXPECT_FALSE(fetch(session, requestFor(server.url("/a"))).error);
}

TEST_F(URLSessionTest, SequentialRequestsShareOneConnection) {
    server.route("GET", "/k", ScriptedResponse::text(200, "k"));
    // Each fetch ends before the next begins, so one connection can carry all six. The changing
    // query keeps their addresses apart.
    for (int i = 0; i < 6; ++i)
        ASSERT_FALSE(fetch(session, requestFor(server.url("/k?i=" + std::to_string(i)))).error);
    EXPECT_EQ(server.requestCount(), 6u);
    EXPECT_EQ(server.connectionCount(), 1u);
}

// Two requests in turn on one session, so the second goes out on the connection (and the
// transfer handle) the first used: it carries only what it asks for itself.
struct RequestPair {
    const char* name;
    // A function and not a finished request, because the table is built before there is a server
    // whose port could go into the URL.
    std::function<URLRequest(LoopbackServer&)> first;
    std::function<URLRequest(LoopbackServer&)> second;
    std::string method; // of the second, as received
    std::string body;   // sent with the second
    std::string answer; // to the second
};

// Lets the test framework print a row by its name in place of its raw bytes.
void PrintTo(const RequestPair& p, std::ostream* os) {
    *os << p.name;
}

// Works on its own copy of the request and returns it. Without a body argument httpBody is left as
// it was.
URLRequest withMethod(URLRequest r, std::string method, std::optional<std::string> body = std::nullopt) {
    r.httpMethod = std::move(method);
    if (body)
        r.httpBody = Data::fromString(*body);
    return r;
}

// The first request of a row leaves something that could leak into the second: a field, a method,
// a body or a redirect. The names become test names, so they have to be unique and made of
// letters, digits and underscores.
const RequestPair kRequestPairs[] = {
    {"AFieldOfTheRequestBeforeIsNotSentAgain",
     [](LoopbackServer& s) {
         URLRequest r = requestFor(s.url("/a"));
         r.setValue("only-first", "X-First");
         return r;
     },
     [](LoopbackServer& s) { return requestFor(s.url("/b")); }, "GET", "", "b"},
    {"AGetAfterAHeadHasItsBody", [](LoopbackServer& s) { return withMethod(requestFor(s.url("/a")), "HEAD"); },
     [](LoopbackServer& s) { return requestFor(s.url("/b")); }, "GET", "", "b"},
    {"AGetAfterAPostSendsNoBody",
     [](LoopbackServer& s) { return withMethod(requestFor(s.url("/a")), "POST", "posted"); },
     [](LoopbackServer& s) { return requestFor(s.url("/b")); }, "GET", "", "b"},
    {"AGetAfterARedirectedGetAsksItsOwnAddress", [](LoopbackServer& s) { return requestFor(s.url("/moved")); },
     [](LoopbackServer& s) { return requestFor(s.url("/b")); }, "GET", "", "b"},
    {"APutAfterAGetIsAPut", [](LoopbackServer& s) { return requestFor(s.url("/a")); },
     [](LoopbackServer& s) { return withMethod(requestFor(s.url("/b")), "PUT"); }, "PUT", "", "b"},
    // Without a body of its own a POST still says so, and announces no form either.
    {"ABodilessPostAfterAGetIsAnEmptyPost", [](LoopbackServer& s) { return requestFor(s.url("/a")); },
     [](LoopbackServer& s) { return withMethod(requestFor(s.url("/b")), "POST"); }, "POST", "", "b"},
    {"AGetAfterAGetWithABodyIsPlain",
     [](LoopbackServer& s) { return withMethod(requestFor(s.url("/a")), "GET", "in a get"); },
     [](LoopbackServer& s) { return requestFor(s.url("/b")); }, "GET", "", "b"},
};

class RequestPairs : public ::testing::TestWithParam<RequestPair> {
protected:
    platform::net::tests::ScopedNetworkConditions network_;
    LoopbackServer server;
};

TEST_P(RequestPairs, TheSecondCarriesOnlyItsOwnFields) {
    const RequestPair& p = GetParam();
    // The star matches whatever method a row uses, so one route serves GET, HEAD, POST and PUT
    // alike.
    server.route("*", "/a", ScriptedResponse::text(200, "a"));
    server.route("*", "/b", ScriptedResponse::text(200, "b"));
    server.route("GET", "/moved", ScriptedResponse::text(302, "").header("Location", "/a"));
    // One session for both requests, which is what lets them share a connection; without that the
    // test would not exercise any reuse.
    auto session = freshSession(false);
    ASSERT_FALSE(fetch(session, p.first(server)).error);
    // Read after the first fetch, as a first request that was redirected has already counted as
    // two.
    const std::size_t before = server.requestCount();
    Outcome o = fetch(session, p.second(server));
    ASSERT_FALSE(o.error) << o.error->localizedDescription();
    EXPECT_EQ(o.status(), 200);
    EXPECT_EQ(o.body(), p.answer);
    ASSERT_TRUE(o.response->url());
    // Also after a redirected first request this has to be /b, so no address is carried over from
    // the transfer before.
    EXPECT_EQ(o.response->url()->absoluteString(), server.url("/b"));
    ASSERT_EQ(server.requestCount(), before + 1);
    const auto sent = server.requests().back();
    EXPECT_EQ(sent.path, "/b");
    EXPECT_EQ(sent.method, p.method);
    EXPECT_EQ(sent.body, p.body);
    EXPECT_FALSE(sent.header("X-First"));
    EXPECT_FALSE(sent.header("Content-Type"));
    EXPECT_FALSE(sent.header("Expect"));
    // A PUT or POST without a body still has to state a length of 0; for GET nothing is demanded.
    if (p.method == "PUT" || p.method == "POST") {
        EXPECT_EQ(sent.header("Content-Length"), "0");
    }
    // Both went out on one kept connection.
    EXPECT_EQ(server.connectionCount(), 1u);
}

// Makes the row's name the last part of the test's name, so that a single row can be picked out
// and run alone.
INSTANTIATE_TEST_SUITE_P(OnOneConnection, RequestPairs, ::testing::ValuesIn(kRequestPairs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(URLSessionTest, FreshSessionsDoNotShareConnections) {
    server.route("GET", "/k", ScriptedResponse::text(200, "k"));
    for (int i = 0; i < 3; ++i) {
        // A new session on each turn, so three turns open three connections, where the six fetches
        // on one session above shared one.
        auto s = freshSession(false);
        ASSERT_FALSE(fetch(s, requestFor(server.url("/k"))).error);
        s->finishTasksAndInvalidate();
    }
    EXPECT_EQ(server.connectionCount(), 3u);
}

TEST_F(URLSessionTest, CompletionsRunOneAtATimeOnTheDeliveryQueue) {
    server.route("GET", "/c", ScriptedResponse::text(200, "c"));
    constexpr int kCount = 24;
    // inside counts the handlers running at this moment and maxInside the highest value it
    // reached; a maximum of 1 shows that no two overlapped.
    std::atomic<int> inside{0}, maxInside{0}, onQueue{0}, done{0};
    std::promise<void> all;
    auto queue = session->delegateQueue();
    std::vector<std::shared_ptr<URLSessionDataTask>> tasks;
    for (int i = 0; i < kCount; ++i) {
        tasks.push_back(session->dataTask(requestFor(server.url("/c")), [&](auto, auto, auto) {
            const int now = ++inside;
            int seen = maxInside.load();
            // Raises the maximum without a lock. When the exchange fails, seen is reloaded with
            // the current maximum, and the loop ends as soon as that is no smaller than now.
            while (now > seen && !maxInside.compare_exchange_weak(seen, now)) {
            }
            if (queue->isCurrent())
                ++onQueue;
            // Gives other threads a chance to run while this handler is still inside, so that an
            // overlap would show.
            std::this_thread::yield();
            --inside;
            // Only the last handler to finish meets this condition, so the promise is set once;
            // setting it twice would throw.
            if (++done == kCount)
                all.set_value();
        }));
    }
    // The tasks are all made before the first is resumed, so that many of them are under way
    // together.
    for (auto& t : tasks)
        t->resume();
    ASSERT_EQ(all.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(onQueue.load(), kCount);
    EXPECT_EQ(maxInside.load(), 1);
    for (auto& t : tasks)
        EXPECT_EQ(t->state(), URLSessionDataTask::State::completed);
}

// The session's own delivery queue runs answers on the transfer thread; blocks handed to it by
// anyone share that one serial order with the answers.
TEST_F(URLSessionTest, BlocksAndAnswersShareTheOwnQueuesSerialOrder) {
    server.route("GET", "/q", ScriptedResponse::text(200, "q"));
    auto queue = session->delegateQueue();
    constexpr int kBlocks = 192, kTasks = 16; // a task every 12 blocks
    std::mutex mutex;
    std::vector<int> order; // the blocks, as they ran
    std::atomic<int> inside{0}, overlaps{0}, offQueue{0}, left{kBlocks + kTasks};
    std::promise<void> all;
    // Run first by each block and each answer: finding another one inside counts as an overlap,
    // and running elsewhere counts as off the queue.
    auto enter = [&] {
        if (++inside != 1)
            ++overlaps;
        if (!queue->isCurrent())
            ++offQueue;
    };
    // Run last by each block and each answer. The last of the 192 + 16 = 208 to leave sets the
    // promise that the test waits for.
    auto leave = [&] {
        --inside;
        if (--left == 0)
            all.set_value();
    };
    for (int i = 0; i < kBlocks; ++i) {
        if (i % (kBlocks / kTasks) == 0)
            session->dataTask(requestFor(server.url("/q")), [&](auto, auto, auto) {
                enter();
                std::this_thread::yield();
                leave();
            })->resume();
        // i is captured by value, since the loop has moved on when the block runs. The rest is
        // captured by reference and has to live until the wait below is over.
        queue->async([&, i] {
            enter();
            {
                std::lock_guard lock(mutex);
                order.push_back(i);
            }
            leave();
        });
    }
    ASSERT_EQ(all.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(offQueue.load(), 0);
    std::lock_guard lock(mutex);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kBlocks));
    // Only the blocks are checked for order. Where the answers fall between them depends on the
    // network, but the blocks must run as they were handed over.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST_F(URLSessionTest, TheOwnQueueRunsLaterNeverInlineAndSyncWaitsForItsTurn) {
    server.route("GET", "/q", ScriptedResponse::text(200, "q"));
    auto queue = session->delegateQueue();
    // Needs no lock, as it is written on the one serial queue and read by the test after the sync
    // below.
    std::vector<std::string> steps;
    std::promise<void> done;
    session->dataTask(requestFor(server.url("/q")), [&](auto, auto, auto) {
        steps.push_back("answer");
        // Called from the queue itself, async must not run the block on the spot, or its step
        // would be logged before the answer returns.
        queue->async([&] {
            steps.push_back("block from the answer");
            queue->asyncAfter(0, [&] {
                steps.push_back("delayed block");
                done.set_value();
            });
        });
        steps.push_back("answer returns");
    })->resume();
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    int value = 0;
    // sync returns once its block has had its turn, so value is settled by then: 1 if the block
    // found itself on the queue, 2 if not, and 0 if it had not run.
    queue->sync([&] { value = queue->isCurrent() ? 1 : 2; });
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(queue->isCurrent());
    EXPECT_EQ(steps, (std::vector<std::string>{"answer", "answer returns", "block from the answer", "delayed block"}));
}

// Answers that start the next request, as a client paging through a list does: the next one
// goes out from the transfer thread without waiting for a wake-up.
TEST_F(URLSessionTest, RequestsStartedAndCancelledFromAnswersGoOn) {
    server.route("GET", "/p", ScriptedResponse::text(200, "p"));
    routeSlow();
    constexpr int kPages = 12;
    std::atomic<int> pages{0};
    std::promise<std::int64_t> cancelled;
    auto held = session->dataTask(requestFor(server.url("/slow")), [&](auto, auto, std::optional<Error> e) {
        // 0 stands for no error, so the check of the code below fails if an answer arrived in
        // place of the cancellation.
        cancelled.set_value(e ? e->code() : 0);
    });
    held->resume();
    std::promise<void> last;
    // The handlers call next by reference, so it has to outlive the chain. Waiting on last ensures
    // that, since the final page starts no further request.
    std::function<void()> next = [&] {
        session->dataTask(requestFor(server.url("/p")), [&](auto data, auto, auto error) {
            if (error || !data || data->toString() != "p")
                ADD_FAILURE() << "page " << pages.load();
            if (++pages == kPages) {
                // Cancels from inside another task's handler. The held task's own handler still
                // has to be called, with the cancelled code.
                held->cancel();
                last.set_value();
            } else {
                next();
            }
        })->resume();
    };
    next();
    ASSERT_EQ(last.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    auto code = cancelled.get_future();
    ASSERT_EQ(code.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(code.get(), URLError::cancelled);
    EXPECT_EQ(pages.load(), kPages);
    // Frees the answer the server still holds back, which would otherwise be due only after its 30
    // s.
    server.releaseDelayed();
}

// A queue kept by its user outlives the session: what it is handed then still runs, in order.
TEST_F(URLSessionTest, TheOwnQueueOutlivesItsSession) {
    struct Case {
        const char* name;
        bool usedBefore; // a request went through before the session ended
        // Block 0 is then handed over while the session still lives, and it has to run ahead of
        // the twenty that follow.
        bool blockBeforeEnd;
    };
    const std::vector<Case> cases = {
        {"never used", false, false},
        {"a block handed over before the end", false, true},
        {"after a request", true, false},
        {"after a request, a block before the end", true, true},
    };
    server.route("GET", "/q", ScriptedResponse::text(200, "q"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = freshSession(false);
        auto queue = s->delegateQueue();
        if (c.usedBefore) {
            ASSERT_FALSE(fetch(s, requestFor(server.url("/q"))).error);
        }
        std::mutex mutex;
        std::vector<int> order;
        std::atomic<int> onQueue{0};
        auto block = [&](int i) {
            return [&, i] {
                if (queue->isCurrent())
                    ++onQueue;
                std::lock_guard lock(mutex);
                order.push_back(i);
            };
        };
        if (c.blockBeforeEnd)
            queue->async(block(0));
        // From here on the queue is the only thing the test still holds of the session.
        s->finishTasksAndInvalidate();
        s.reset();
        for (int i = 1; i <= 20; ++i)
            queue->async(block(i));
        // An empty sync used as a barrier: the queue is serial, so when this returns the blocks
        // handed over before it have run.
        queue->sync([] {});
        std::lock_guard lock(mutex);
        std::vector<int> expected;
        // Expects 1 to 20, with 0 in front when a block was handed over before the end: 20 or 21
        // entries.
        for (int i = c.blockBeforeEnd ? 0 : 1; i <= 20; ++i)
            expected.push_back(i);
        EXPECT_EQ(order, expected);
        EXPECT_EQ(onQueue.load(), static_cast<int>(expected.size()));
    }
}

TEST_F(URLSessionTest, CancelledTaskAnswersCancelledOnce) {
    routeSlow();
    Waiter w(session);
    auto task = w.start(requestFor(server.url("/slow")));
    // Waits until the request is with the server, so that the cancel meets a transfer under way
    // and not one that has yet to start.
    ASSERT_TRUE(server.waitForRequests(1));
    task->cancel();
    // A second cancel must change nothing; the count of calls below stays at 1.
    task->cancel();
    Outcome o = w.wait();
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->code(), URLError::cancelled);
    EXPECT_EQ(o.error->localizedDescription(), "cancelled");
    server.releaseDelayed();
    // A later request on the same session still goes through, and the first answer never comes.
    server.route("GET", "/after", ScriptedResponse::text(200, "after"));
    EXPECT_EQ(fetch(session, requestFor(server.url("/after"))).body(), "after");
    // Read after another fetch has gone through the same session, so a stray second answer has had
    // its chance to show.
    EXPECT_EQ(w.calls(), 1);
    EXPECT_EQ(task->state(), URLSessionDataTask::State::completed);
}

// A held answer counts as waited on from the task's resume until it arrives (the device shell
// stops waiting on one held beyond its bound); a cancelled task no longer waits.
TEST_F(URLSessionTest, AHeldAnswerCountsAsWaitingUntilItArrives) {
    routeSlow();
    // The count covers the whole process, so it has to be zero before this test adds its own two
    // tasks.
    EXPECT_EQ(URLSession::tasksWaitingLongerThan(0), 0u);
    Waiter held(session), dropped(session);
    held.start(requestFor(server.url("/slow")));
    auto cancelled = dropped.start(requestFor(server.url("/slow")));
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(URLSession::tasksWaitingLongerThan(0), 2u);
    // The argument is in seconds: neither task has been waiting for an hour.
    EXPECT_EQ(URLSession::tasksWaitingLongerThan(3600), 0u);
    cancelled->cancel();
    EXPECT_TRUE(dropped.wait().error);
    // The cancelled task has been answered with its error, so just the held one is left.
    EXPECT_EQ(URLSession::tasksWaitingLongerThan(0), 1u);
    server.releaseDelayed();
    EXPECT_EQ(held.wait().body(), "late");
    EXPECT_EQ(URLSession::tasksWaitingLongerThan(0), 0u);
}

TEST_F(URLSessionTest, CancelBeforeResumeSendsNothing) {
    server.route("GET", "/n", ScriptedResponse::text(200, "n"));
    Waiter w(session);
    // Made but not resumed, which sends nothing; the last line checks that it is still suspended.
    auto task = session->dataTask(requestFor(server.url("/n")), [](auto, auto, auto) {});
    std::promise<std::int64_t> code;
    auto t2 = session->dataTask(requestFor(server.url("/n")), [&](auto, auto, std::optional<Error> e) {
        code.set_value(e ? e->code() : 0);
    });
    // Cancelled before it was ever resumed. The resume that follows must not bring the task to
    // life: its handler gets the cancelled code and the server sees no request.
    t2->cancel();
    t2->resume();
    auto f = code.get_future();
    ASSERT_EQ(f.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(f.get(), URLError::cancelled);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(task->state(), URLSessionDataTask::State::suspended);
}

TEST_F(URLSessionTest, StartDataTaskCancelSilencesTheHandler) {
    routeSlow();
    std::atomic<int> calls{0};
    // Starts the task by itself and returns the function that cancels it. A data task's own cancel
    // answers with an error, whereas this one leaves the handler uncalled.
    auto cancel = session->startDataTask(requestFor(server.url("/slow")), [&](auto) { ++calls; });
    ASSERT_TRUE(server.waitForRequests(1));
    cancel();
    server.releaseDelayed();
    server.route("GET", "/after", ScriptedResponse::text(200, "after"));
    // This fetch runs after the held answer was let go, which gives a stray call to the first
    // handler time to show before the count is read.
    EXPECT_EQ(fetch(session, requestFor(server.url("/after"))).body(), "after");
    EXPECT_EQ(calls.load(), 0);

    // Left uncancelled, the same call delivers one result that holds the body and the response
    // together.
    std::promise<Result<DataTaskOutput>> got;
    session->startDataTask(requestFor(server.url("/after")),
                           [&](Result<DataTaskOutput> r) { got.set_value(r); });
    auto f = got.get_future();
    ASSERT_EQ(f.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    auto r = f.get();
    ASSERT_TRUE(r.isSuccess());
    EXPECT_EQ(r.value().data.toString(), "after");
    // The response is held through its base type, so the cast is what shows that it is an HTTP
    // one.
    EXPECT_NE(dynamic_cast<const HTTPURLResponse*>(r.value().response.get()), nullptr);
}

TEST_F(URLSessionTest, InvalidatedSessionFinishesRunningTasksAndRefusesNewOnes) {
    routeSlow("finished");
    auto s = freshSession(false);
    Waiter w(s);
    w.start(requestFor(server.url("/slow")));
    ASSERT_TRUE(server.waitForRequests(1));
    // From here on new tasks are refused with the cancelled code, while the one already running
    // goes on.
    s->finishTasksAndInvalidate();
    Outcome refused = fetch(s, requestFor(server.url("/slow")));
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code(), URLError::cancelled);
    s.reset(); // the running task keeps what it needs
    // Let go only after the test has dropped its own reference to the session, so the running task
    // has to finish without it.
    server.releaseDelayed();
    Outcome o = w.wait();
    ASSERT_FALSE(o.error);
    EXPECT_EQ(o.body(), "finished");
}

TEST_F(URLSessionTest, InvalidateAndCancelEndsRunningTasks) {
    routeSlow("never");
    auto s = freshSession(false);
    Waiter w(s);
    w.start(requestFor(server.url("/slow")));
    ASSERT_TRUE(server.waitForRequests(1));
    // Unlike finishTasksAndInvalidate this also ends the running task, although the server is
    // still holding its answer.
    s->invalidateAndCancel();
    Outcome o = w.wait();
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->code(), URLError::cancelled);
    server.releaseDelayed();
}

TEST_F(URLSessionTest, SharedSessionIsOneAndUsesTheProtocolRules) {
    auto a = URLSession::shared();
    // Repeated calls give the same object, so its configuration and its cache are common to
    // whoever uses it.
    EXPECT_EQ(a, URLSession::shared());
    EXPECT_EQ(a->configuration().requestCachePolicy, CachePolicy::useProtocolCachePolicy);
    EXPECT_EQ(a->configuration().timeoutIntervalForRequest, 60);
    EXPECT_EQ(a->configuration().urlCache, URLCache::shared());
    server.route("GET", "/s", ScriptedResponse::text(200, "shared"));
    EXPECT_EQ(fetch(a, requestFor(server.url("/s"))).body(), "shared");
}

// Time-outs are measured on the clock port: the test moves the manual clock past
// them while the server holds its answer.
class URLSessionTimeoutTest : public URLSessionTest {
protected:
    void SetUp() override { sharedClock_.emplace(testing::scopedClock(clock)); }
    // A request that timed out leaves its answer held at the server, so the answers are let go
    // here for the tests of this class, before the manual clock is taken out.
    void TearDown() override {
        server.releaseDelayed();
        sharedClock_.reset();
        URLSessionTest::TearDown();
    }
    // Time passes on this clock only when a test advances it, so a slow machine cannot cause a
    // time-out.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::optional<testing::ScopedClock> sharedClock_;
};

TEST_F(URLSessionTimeoutTest, SilentServerTimesOutAfterTheRequestTimeout) {
    routeSlow();
    URLRequest req = requestFor(server.url("/slow"));
    // With a limit of 5 s the task must still be waiting at 4.5 s and must have failed at 4.5 + 1
    // = 5.5 s.
    req.timeoutInterval = 5;
    Waiter w(session);
    w.start(req);
    // The clock may move only once the request is with the server; otherwise the seconds might
    // pass before the task begins to count them.
    ASSERT_TRUE(server.waitForRequests(1));
    clock->advance(4.5);
    EXPECT_FALSE(w.finished());
    clock->advance(1);
    Outcome o = w.wait();
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->code(), URLError::timedOut);
    EXPECT_EQ(o.error->localizedDescription(), "The request timed out.");
    EXPECT_EQ(o.error->userInfo()[kErrorFailingURLStringKey].asString(), req.url->absoluteString());
}

// A request without a timeout of its own, under the session's timeouts, past the one that bounds it.
struct SessionTimeoutCase {
    std::string name;
    double requestTimeout;
    // When absent, the configuration keeps its own limit for the whole transfer.
    std::optional<double> resourceTimeout;
    // Half a second more than the limit that has to end the request: 2.5 against 2, and 3.5
    // against 3.
    double advance;
};
void PrintTo(const SessionTimeoutCase& c, std::ostream* os) {
    *os << c.name;
}
// The parameter is mixed in through WithParamInterface because the fixture already derives from
// the plain test class, and TestWithParam would bring in that class a second time.
class URLSessionTimeouts : public URLSessionTimeoutTest,
                           public ::testing::WithParamInterface<SessionTimeoutCase> {};

TEST_P(URLSessionTimeouts, TheSlowAnswerTimesOut) {
    const auto& c = GetParam();
    routeSlow();
    auto config = URLSessionConfiguration::ephemeral();
    config.timeoutIntervalForRequest = c.requestTimeout;
    if (c.resourceTimeout)
        config.timeoutIntervalForResource = *c.resourceTimeout;
    auto s = URLSession::create(config);
    Waiter w(s);
    w.start(requestFor(server.url("/slow")));
    ASSERT_TRUE(server.waitForRequests(1));
    clock->advance(c.advance);
    // In the second row the request's limit of 100 s is far off, so only the 3 s for the whole
    // transfer can have ended it.
    EXPECT_EQ(w.wait().errorCode(), URLError::timedOut);
}

INSTANTIATE_TEST_SUITE_P(
    Table, URLSessionTimeouts,
    ::testing::Values(SessionTimeoutCase{"SessionTimeoutAppliesWhenTheRequestHasNone", 2, std::nullopt, 2.5},
                      SessionTimeoutCase{"ResourceTimeoutBoundsTheWholeTransfer", 100, 3, 3.5}),
    [](const auto& info) { return info.param.name; });

} // namespace

namespace {

// The bridge the REST kit uses: a data task as a publisher whose cancel is the task's.
platform::reactive::AnyPublisher<DataTaskOutput, Error> taskPublisher(std::shared_ptr<URLSession> session,
                                                                      URLRequest request) {
    using Emitter = platform::reactive::Emitter<DataTaskOutput, Error>;
    // The call that starts the task sits inside the closure, so nothing is sent until somebody
    // subscribes. The cancel function that startDataTask returns becomes the cancel of the
    // subscription.
    return platform::reactive::AnyPublisher<DataTaskOutput, Error>::create(
        [session, request](Emitter e) -> std::function<void()> {
            return session->startDataTask(request, [e](Result<DataTaskOutput> r) {
                // A failure ends the stream without a value; a success sends its one value and
                // then the end.
                if (r.isFailure()) {
                    e.fail(r.error());
                    return;
                }
                e.send(r.value());
                e.finish();
            });
        });
}

} // namespace

TEST_F(URLSessionTest, CancellingASubscriptionStopsTheRequestInFlight) {
    // One connection per host: a second request can only go out once the first one's
    // transfer has really been stopped, as the first answer is held back for a long time.
    ScriptedResponse slow = ScriptedResponse::text(200, "late");
    // Long enough that the answer does not come by itself while the test runs, so it is the cancel
    // that has to free the only connection allowed.
    slow.delay = 60;
    server.route("GET", "/held", slow);
    server.route("GET", "/next", ScriptedResponse::text(200, "next"));
    auto config = URLSessionConfiguration::ephemeral();
    config.httpMaximumConnectionsPerHost = 1;
    auto s = URLSession::create(config);

    // Counts values and endings alike, so 0 at the end means that the cancelled subscription heard
    // nothing at all.
    std::atomic<int> events{0};
    auto publisher = taskPublisher(s, requestFor(server.url("/held")));
    // Nothing goes out before a subscription.
    EXPECT_EQ(server.requestCount(), 0u);
    auto subscription = publisher.sink([&](const auto&) { ++events; }, [&](const auto&) { ++events; });
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(s->runningTaskCount(), 1u);

    subscription.cancel();
    // The task has to be out of the count as soon as cancel returns.
    EXPECT_EQ(s->runningTaskCount(), 0u);
    Outcome o = fetch(s, requestFor(server.url("/next")));
    EXPECT_EQ(o.body(), "next");
    // The connection of the cancelled transfer is not used again, so the next request opens
    // another: two in all.
    EXPECT_EQ(server.connectionCount(), 2u);
    EXPECT_EQ(events.load(), 0);
    server.releaseDelayed();
}

TEST_F(URLSessionTest, BlockingInACompletionIsReported) {
    // A completion that waits stalls every other answer of the session: the debug check says so.
    std::mutex mutex;
    std::vector<std::string> reports;
    // The handler stays installed beyond this scope and refers to locals of this test, so it is
    // taken out again before they go.
    platform::dispatch::setBlockingWaitHandler([&](const std::string& what) {
        std::lock_guard lock(mutex);
        reports.push_back(what);
    });
    server.route("GET", "/b", ScriptedResponse::text(200, "b"));
    auto other = platform::dispatch::DispatchQueue::create("elsewhere");
    std::promise<void> done;
    auto task = session->dataTask(requestFor(server.url("/b")), [&](auto, auto, auto) {
        // Even an empty block is enough: what gets reported is the wait on another queue, however
        // short it is.
        other->sync([] {});
        done.set_value();
    });
    task->resume();
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    platform::dispatch::setBlockingWaitHandler(nullptr);
    std::lock_guard lock(mutex);
    // The report names the queue that is held up, the session's own, and not the one it waits for.
    EXPECT_EQ(reports, (std::vector<std::string>{
                           fmt::format("sync blocks the queue \"{}\"", session->delegateQueue()->label())}));
}

namespace {

// The count of tasks in flight once it is `count`, or ten seconds on.
std::size_t inFlightOnceAt(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Real time bounds the loop, and the caller gets the count as it then stands, so a count that
    // does not settle fails a comparison and does not hang the test.
    while (URLSession::tasksInFlightEverywhere() != count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return URLSession::tasksInFlightEverywhere();
}

// Waits out the tasks earlier tests left finishing, so a test counts from zero.
std::size_t quietInFlight() {
    // The result of the wait is not looked at. Tasks still there after the ten seconds show in the
    // count returned, and a test that needs zero checks for it.
    URLSession::waitUntilNoTaskInFlight(10);
    return URLSession::tasksInFlightEverywhere();
}

// The device shell calls the app idle only when no task of any session is in flight; a task
// counts until its completion handler has returned, so an answer on its way to main is seen.
TEST_F(URLSessionTest, ATaskCountsAsInFlightUntilItsCompletionHasReturned) {
    server.route("GET", "/slow", ScriptedResponse::text(200, "ok"));
    const std::size_t before = quietInFlight();
    std::promise<std::size_t> duringHandler;
    // Keeps the handler from returning until the test has read the count; without it the task
    // might be gone from the count before it is looked at.
    std::promise<void> release;
    auto released = release.get_future().share();
    std::promise<void> returned;
    auto task = session->dataTask(requestFor(server.url("/slow")), [&](auto, auto, auto) {
        duringHandler.set_value(URLSession::tasksInFlightEverywhere());
        released.wait();
    });
    task->resume();
    EXPECT_GE(URLSession::tasksInFlightEverywhere(), before + 1);
    auto seen = duringHandler.get_future();
    ASSERT_EQ(seen.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(seen.get(), before + 1);
    // The task has its answer, but its handler still runs: still in flight.
    EXPECT_EQ(task->state(), URLSessionDataTask::State::completed);
    EXPECT_EQ(URLSession::tasksInFlightEverywhere(), before + 1);
    release.set_value();
    // A wait for none in flight wakes once the handler has returned.
    EXPECT_TRUE(URLSession::waitUntilNoTaskInFlight(10));
    EXPECT_EQ(URLSession::tasksInFlightEverywhere(), 0u);
}

// Blocks of a session's own queue run on its transfer thread, out of dispatch's sight: they
// count as work in flight until they have run.
TEST_F(URLSessionTest, ABlockOnTheOwnQueueCountsAsInFlightUntilItHasRun) {
    const std::size_t before = quietInFlight();
    std::promise<void> entered, release;
    auto released = release.get_future().share();
    session->delegateQueue()->async([&] {
        entered.set_value();
        released.wait();
    });
    // Makes sure that the block has begun, so the count is read while it runs and not while it
    // waits its turn.
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(URLSession::tasksInFlightEverywhere(), before + 1);
    release.set_value();
    // Setting the promise only lets the block go on; it returns a little later, so the count is
    // polled until it is back where it began.
    EXPECT_EQ(inFlightOnceAt(before), before);
}

// A cancelled task stays in flight until its transfer has been let go: whoever waits for none
// in flight then finds its connection closed (a server counting the answers its clients still
// wait for no longer counts it).
TEST_F(URLSessionTest, ACancelledTaskIsInFlightUntilItsConnectionIsClosed) {
    routeSlow();
    // Has to be zero here, as the wait below covers the tasks of other sessions too and would be
    // held up by one left over.
    ASSERT_EQ(quietInFlight(), 0u);
    Waiter w(session);
    auto task = w.start(requestFor(server.url("/slow")));
    ASSERT_TRUE(server.waitForRequests(1));
    task->cancel();
    // The sockets may be looked at only after this wait, since cancel can return before the
    // transfer has been let go.
    ASSERT_TRUE(URLSession::waitUntilNoTaskInFlight(10));
    const auto sockets = platform::connectedSockets();
    // Looks for a socket whose far end is this server's port, so other connections of the process
    // do not disturb the check.
    EXPECT_FALSE(std::any_of(sockets.begin(), sockets.end(), [&](const platform::ConnectedSocket& s) {
        return s.peerPort == server.port();
    })) << "the cancelled task's connection is still open";
    EXPECT_EQ(w.calls(), 1);
    server.releaseDelayed();
}

TEST_F(URLSessionTest, ACancelledTaskLeavesTheInFlightCount) {
    const std::size_t before = quietInFlight();
    std::promise<void> done;
    // The path has no route and needs none: the task is cancelled without having been resumed, so
    // nothing is sent.
    auto task = session->dataTask(requestFor(server.url("/never")), [&](auto, auto, auto) { done.set_value(); });
    task->cancel();
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(inFlightOnceAt(before), before);
}


// The drain at the end of a process: an answer that comes within the grace arrives as it is,
// the rest are cancelled in every session, and when it returns no completion and no block a
// completion handed on to another queue is still to run. The grace runs on a manual clock that
// stands still until the quick answer is in.
TEST_F(URLSessionTest, TheDrainAtTheEndLetsQuickAnswersArriveCancelsTheRestAndWaitsForTheirWork) {
    ScriptedResponse quick = ScriptedResponse::text(200, "quick");
    quick.delay = 0.1;
    ScriptedResponse slow = ScriptedResponse::text(200, "never");
    slow.delay = 30;
    server.route("GET", "/quick", quick);
    server.route("GET", "/slow", slow);
    // A second session, because the drain has to reach tasks beyond those of a single one.
    auto other = freshSession(false);
    Waiter quickOne(session), slowHere(session), slowThere(other);
    std::atomic<bool> handedOnWorkDone{false};
    // This completion runs when the drain cancels its task, and it hands on work that takes
    // another 200 ms. The drain may return only after that work is done.
    auto handOn = session->dataTask(requestFor(server.url("/slow")), [&](auto, auto, auto) {
        // Decoding elsewhere, as a client library does with an answer.
        dispatch::DispatchQueue::global()->async([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            handedOnWorkDone.store(true);
        });
    });
    quickOne.start(requestFor(server.url("/quick")));
    slowHere.start(requestFor(server.url("/slow")));
    slowThere.start(requestFor(server.url("/slow")));
    handOn->resume();
    // All four requests are with the server before the drain begins, so it finds each task with
    // its transfer under way.
    ASSERT_TRUE(server.waitForRequests(4));

    const auto began = std::chrono::steady_clock::now();
    platform::ManualClock graceClock;
    std::promise<bool> drained;
    auto drainedResult = drained.get_future();
    // Needs a thread of its own, because the call blocks while this one moves the grace clock. The
    // first argument is the grace in seconds: at 1.9 nothing is cancelled yet, and at 1.9 + 0.1 =
    // 2 the slow tasks are.
    std::thread drainer([&] { drained.set_value(URLSession::drainEverywhere(2, 5, graceClock)); });
    EXPECT_EQ(quickOne.wait().body(), "quick");
    graceClock.advance(1.9);
    EXPECT_FALSE(slowHere.finished()) << "cancelled within the grace";
    EXPECT_FALSE(slowThere.finished()) << "cancelled within the grace";
    graceClock.advance(0.1);
    // The result is kept and asserted only after the join, because leaving the test with the
    // thread still joinable would terminate the process.
    const bool returned = drainedResult.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    drainer.join();
    ASSERT_TRUE(returned);
    EXPECT_TRUE(drainedResult.get());
    // Measured in real time and far below the 30 s of the slow answers, so these were cancelled
    // and not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(8));
    EXPECT_EQ(URLSession::tasksInFlightEverywhere(), 0u);
    EXPECT_TRUE(handedOnWorkDone.load()) << "the drain returned before the work a completion handed on";
    ASSERT_TRUE(quickOne.finished());
    EXPECT_EQ(quickOne.wait().body(), "quick");
    for (auto* w : {&slowHere, &slowThere}) {
        ASSERT_TRUE(w->finished());
        auto o = w->wait();
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->code(), URLError::cancelled);
    }
    server.releaseDelayed();
    server.route("GET", "/after", ScriptedResponse::text(200, "still open"));
    // The drain ends tasks but not sessions: the same one still takes a new request.
    const auto after = fetch(session, requestFor(server.url("/after")));
    EXPECT_EQ(after.body(), "still open") << (after.error ? after.error->localizedDescription() : std::string());
}

} // namespace
