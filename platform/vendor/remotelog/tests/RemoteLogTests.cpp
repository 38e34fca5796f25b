/*
 * Tests the recorder, the HTTP client and the process-wide client slot. The recorder tests read
 * back the list of calls. The HTTP tests let a client post to a loopback server under a manual
 * clock, then parse the requests the server kept. They wait for a request count or for idleness
 * before reading what was sent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "platform/core/Clock.hpp"
#include "platform/vendor/remotelog/HTTPRemoteLogClient.hpp"
#include "platform/vendor/remotelog/RemoteLogRecorder.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/ScopedClock.hpp"

namespace platform::remotelog {
namespace {

using json::OrderedJson;
using Kind = RecordedCall::Kind;

// Used by both the configuration and the header check, so the two are compared against the same
// text.
constexpr const char* kToken = "pub0123456789abcdef0123456789abcdef";

// Each call builds a new, equal value, so a recorded configuration can be compared with a fresh
// one.
Configuration configuration() {
    return Configuration::builderUsing(kToken, "staging")
        .setServiceName("tovix")
        .trackURLSession({"velk.example", "login.velk.example"})
        .build();
}

TEST(RemoteLogRecorder, KeepsEveryCallInOrderWithItsLogger) {
    RemoteLogRecorder recorder;
    AppContext app;
    app.bundleIdentifier = "com.velk.tovix";
    recorder.initialize(app, TrackingConsent::granted, configuration());
    recorder.setVerbosityLevel(LogLevel::debug);
    auto first = recorder.buildLogger({.sendNetworkInfo = true});
    auto second = recorder.buildLogger({.printLogsToConsole = true, .consolePrefix = "p"});
    first->addAttribute("device_info", OrderedJson{{"device_model", "iPhone"}});
    second->addTag("build", "1.0(1)");
    first->warn("careful", std::nullopt, {{"event_info", OrderedJson{{"event_name", "42"}}}});
    second->error("broken", Error::make("D", 3));
    // The inner call runs first, as its result is the argument, so initializeTracer precedes
    // setGlobalTracer in the list.
    recorder.setGlobalTracer(
        recorder.initializeTracer({.serviceName = "tovix", .globalTags = {{"owner", "x"}}}));

    EXPECT_EQ(recorder.kinds(),
              (std::vector<Kind>{Kind::initialize, Kind::setVerbosityLevel, Kind::buildLogger,
                                 Kind::buildLogger, Kind::addAttribute, Kind::addTag, Kind::log, Kind::log,
                                 Kind::initializeTracer, Kind::setGlobalTracer}));
    const auto calls = recorder.calls();
    EXPECT_EQ(calls[0].configuration, configuration());
    EXPECT_EQ(calls[0].appContext.bundleIdentifier, "com.velk.tovix");
    // Entries 2 and 3 are the two buildLogger calls; the numbers given there reappear at 4 and 5,
    // on the calls made through each logger.
    EXPECT_EQ(calls[2].logger, 1u);
    EXPECT_EQ(calls[3].logger, 2u);
    EXPECT_EQ(calls[3].loggerConfiguration->consolePrefix, "p");
    EXPECT_EQ(calls[4].logger, 1u);
    EXPECT_EQ(calls[5].logger, 2u);
    // A tag's text is kept as a JSON string, in the same field that holds attribute values.
    EXPECT_EQ(calls[5].value, "1.0(1)");
    const auto logs = recorder.logs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].level, LogLevel::warn);
    EXPECT_EQ(logs[0].message, "careful");
    EXPECT_EQ(logs[0].attributes.at("event_info"), (OrderedJson{{"event_name", "42"}}));
    EXPECT_EQ(logs[1].level, LogLevel::error);
    ASSERT_TRUE(logs[1].error);
    EXPECT_EQ(logs[1].error->code(), 3);
    ASSERT_TRUE(recorder.globalTracer());
    EXPECT_EQ(recorder.globalTracer()->configuration().globalTags.at("owner"), "x");
}

TEST(RemoteLogRecorder, ConcurrentLoggersKeepEachThreadsOrder) {
    RemoteLogRecorder recorder;
    // All threads share one logger, so keeping the list whole rests on the recorder's lock alone.
    auto logger = recorder.buildLogger({});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i)
                logger->info(std::to_string(t) + ":" + std::to_string(i));
        });
    for (auto& thread : threads)
        thread.join();
    std::vector<int> next(4, 0);
    const auto logs = recorder.logs();
    ASSERT_EQ(logs.size(), 800u);
    for (const auto& log : logs) {
        // Message "2:17" gives thread 2 and number 17, which must equal next[2]; that then becomes
        // 18. Threads may interleave freely, but an entry lost, doubled or swapped within one
        // thread fails. Reading a single digit limits this to ten threads.
        const int t = log.message[0] - '0';
        EXPECT_EQ(std::stoi(log.message.substr(2)), next[t]++);
    }
}

// Gives each test its own manual clock, server and uninitialised client; a test calls initialize()
// itself, since the consent it passes is often what is under test.
class HTTPRemoteLogClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        sharedClock_.emplace(::testing::scopedClock(clock));
        // By default the server takes each batch; a test that needs a refusal scripts its own
        // answers.
        server.route("POST", "/collect/remotelog/logs", testing::ScriptedResponse::text(200, "{}"));
    }
    void TearDown() override { sharedClock_.reset(); }
    // Flattens the posted arrays into one list in order of arrival, so tests need not know how
    // entries were split into batches. Refused requests count too: a batch sent twice would appear
    // twice.
    std::vector<OrderedJson> entries() const {
        std::vector<OrderedJson> out;
        for (const auto& request : server.requests())
            for (const auto& entry : OrderedJson::parse(request.body))
                out.push_back(entry);
        return out;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::optional<::testing::ScopedClock> sharedClock_;
    // Must be declared before client, which is built from its URL and, being destroyed first,
    // never outlives it.
    testing::LoopbackServer server;
    // The base URL ends in a slash, yet requests are expected at "/collect/remotelog/logs" with a
    // single one.
    HTTPRemoteLogClient client{server.url("/collect/remotelog/")};
};

TEST_F(HTTPRemoteLogClientTest, PostsEntriesWithTheLoggersAttributesAndTags) {
    AppContext app;
    app.bundleIdentifier = "com.velk.tovix";
    app.bundleVersion = "1.2.3";
    app.processName = "tovix";
    app.processIdentifier = 42;
    client.initialize(app, TrackingConsent::granted, configuration());
    auto logger = client.buildLogger({.loggerName = "monitor"});
    logger->addAttribute("device_info", OrderedJson{{"device_model", "iPhone"}});
    logger->addAttribute("shared", OrderedJson{{"from", "logger"}});
    logger->addTag("owner", "mobile-apps");
    logger->addTag("build", "1(1)");
    // Setting a tag again changes its value but not its place: the expected body still has owner
    // before build.
    logger->addTag("owner", "replaced");
    // Under "shared" the entry's value replaces the logger's but stays in the logger's position;
    // "event_info", which only the entry has, comes after the logger's attributes.
    logger->log(
        LogLevel::warn, "Line \"one\"", std::nullopt,
        {{"shared", OrderedJson{{"from", "entry"}}}, {"event_info", OrderedJson{{"event_name", "42"}}}});
    ASSERT_TRUE(server.waitForRequests(1));
    const auto request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/collect/remotelog/logs");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("Logwell-Client-Token"), kToken);
    // Compared as text, so key order and escaping are checked as well. The date is predictable
    // because of the manual clock, and there is no error or network key, as neither was given or
    // asked for.
    EXPECT_EQ(
        request.body,
        "[{\"date\":1767225600000,\"status\":\"warn\",\"message\":\"Line \\\"one\\\"\",\"service\":\"tovix\","
        "\"env\":\"staging\",\"application\":{\"bundle_identifier\":\"com.velk.tovix\",\"version\":\"1.2.3\","
        "\"process_name\":\"tovix\",\"pid\":42},\"logger\":\"monitor\",\"tags\":{\"owner\":\"replaced\","
        "\"build\":\"1(1)\"},\"attributes\":{\"device_info\":{\"device_model\":\"iPhone\"},\"shared\":{"
        "\"from\":\"entry\"},\"event_info\":{\"event_name\":\"42\"}}}]");
}

TEST_F(HTTPRemoteLogClientTest, ErrorsAndNetworkDetailsWhenAsked) {
    client.initialize({}, TrackingConsent::granted, configuration());
    auto logger = client.buildLogger({.sendNetworkInfo = true});
    logger->error("failed", Error::make("NSURLErrorDomain", -1009));
    ASSERT_TRUE(server.waitForRequests(1));
    const auto entry = entries().at(0);
    EXPECT_EQ(entry["status"], "error");
    EXPECT_EQ(entry["error"],
              (OrderedJson{{"domain", "NSURLErrorDomain"},
                           {"code", -1009},
                           {"message", Error::make("NSURLErrorDomain", -1009).localizedDescription()}}));
    // Only the shape is checked, since the values depend on the network of the machine running the
    // test.
    ASSERT_TRUE(entry.contains("network"));
    EXPECT_TRUE(entry["network"].contains("reachable"));
    EXPECT_TRUE(entry["network"]["connection"].is_string());
}

TEST_F(HTTPRemoteLogClientTest, TextThatIsNotUtf8IsSentWithItsBadBytesReplaced) {
    client.initialize({}, TrackingConsent::granted, configuration());
    auto logger = client.buildLogger({});
    // Neither 0xff nor 0xfe can occur in UTF-8. Each is expected back as EF BF BD, the encoding of
    // U+FFFD, in a nested attribute value as well as in the message.
    logger->addAttribute("device_info", OrderedJson{{"device_name", std::string("host\xff")}});
    logger->info("bad \xfe byte");
    ASSERT_TRUE(server.waitForRequests(1));
    const auto entry = entries().at(0);
    EXPECT_EQ(entry["message"], "bad \xEF\xBF\xBD byte");
    EXPECT_EQ(entry["attributes"]["device_info"]["device_name"], "host\xEF\xBF\xBD");
    EXPECT_EQ(client.droppedEntryCount(), 0u);
}

TEST_F(HTTPRemoteLogClientTest, EntriesBeforeInitialisationOrWithoutConsentAreDropped) {
    // The same logger serves the whole test although it is built before any initialize(), so
    // consent has to be looked up when an entry is logged, not when the logger is built.
    auto logger = client.buildLogger({});
    logger->info("too early");
    EXPECT_EQ(client.droppedEntryCount(), 1u);
    client.initialize({}, TrackingConsent::notGranted, configuration());
    logger->info("refused");
    EXPECT_EQ(client.droppedEntryCount(), 2u);
    // Pending consent differs from refused consent: the entry is queued, not dropped, and nothing
    // is posted.
    client.initialize({}, TrackingConsent::pending, configuration());
    logger->info("waits for consent");
    EXPECT_EQ(client.pendingEntryCount(), 1u);
    EXPECT_EQ(server.requestCount(), 0u);
    // Granting consent must by itself send the queue, as nothing more is logged. The first entry
    // to arrive is the waiting one, so the two dropped before it do not come back.
    client.initialize({}, TrackingConsent::granted, configuration());
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(entries().at(0)["message"], "waits for consent");
}

TEST_F(HTTPRemoteLogClientTest, ARefusedBatchStaysQueuedAndGoesAgainInOrder) {
    // The first request is answered 503 and the second 200, so the same batch is refused once and
    // then taken.
    server.routeSequence(
        "POST", "/collect/remotelog/logs",
        {testing::ScriptedResponse::text(503, "busy"), testing::ScriptedResponse::text(200, "{}")});
    client.initialize({}, TrackingConsent::granted, configuration());
    auto logger = client.buildLogger({});
    logger->info("one");
    // Idle does not mean empty: after the refusal this returns true with "one" still queued.
    // Waiting here also makes sure the refusal is in before "two" is logged.
    ASSERT_TRUE(client.waitUntilIdle());
    EXPECT_EQ(server.requestCount(), 1u);
    ASSERT_EQ(client.pendingEntryCount(), 1u);
    logger->info("two");
    ASSERT_TRUE(server.waitForRequests(2));
    // Reads the second request alone, because entries() would also return "one" from the refused
    // request.
    const auto second = OrderedJson::parse(server.requests()[1].body);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]["message"], "one");
    EXPECT_EQ(second[1]["message"], "two");
    EXPECT_EQ(client.droppedEntryCount(), 0u);
}

TEST_F(HTTPRemoteLogClientTest, ConcurrentLoggingLosesAndReordersNothingPerThread) {
    client.initialize({}, TrackingConsent::granted, configuration());
    auto logger = client.buildLogger({});
    constexpr int kThreads = 4;
    // 4 threads of 50 make 200 entries, below maximumPendingEntries (1000), so even if none were
    // sent meanwhile the queue could not overflow and drop some.
    constexpr int kEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                logger->info(std::to_string(t) + ":" + std::to_string(i));
        });
    for (auto& thread : threads)
        thread.join();
    // Joining the threads only ends the logging; batches may still be queued or in flight. The
    // check for no pending entries then rules out an idle state left by a refusal.
    ASSERT_TRUE(client.waitUntilIdle());
    const auto got = entries();
    EXPECT_EQ(client.pendingEntryCount(), 0u);
    ASSERT_EQ(got.size(), static_cast<std::size_t>(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    for (const auto& entry : got) {
        const auto message = entry["message"].get<std::string>();
        const int t = message[0] - '0';
        EXPECT_EQ(std::stoi(message.substr(2)), next[t]++);
    }
}

TEST(RemoteLogShared, DefaultsToAnHttpClientAndCanBeReplaced) {
    // Expects the default, so no earlier test in this process may leave another client installed.
    auto fallback = std::dynamic_pointer_cast<HTTPRemoteLogClient>(RemoteLogClient::shared());
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->collectorBaseURL(), HTTPRemoteLogClient::defaultCollectorBaseURL);
    auto recorder = std::make_shared<RemoteLogRecorder>();
    RemoteLogClient::setShared(recorder);
    EXPECT_EQ(RemoteLogClient::shared(), recorder);
    // Null empties the slot and the next shared() builds a new default client, which also keeps
    // the recorder from leaking into later tests.
    RemoteLogClient::setShared(nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<HTTPRemoteLogClient>(RemoteLogClient::shared()));
}

} // namespace
} // namespace platform::remotelog
