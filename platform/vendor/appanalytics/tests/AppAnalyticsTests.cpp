/*
 * Checks app analytics at four places: the recorder, the settings, the shared client and the HTTP
 * client. The recorder and settings tests work in memory, while the fixture's tests let a real
 * client post to a loopback server and compare the paths and bodies that arrive with literal JSON.
 * A hit may still be under way when the call that caused it returns, so those tests first wait for
 * a number of requests and then read them. The shared-client tests change process-wide state, and
 * do so through scope objects that put the earlier values back.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/vendor/appanalytics/AppAnalyticsRecorder.hpp"
#include "platform/vendor/appanalytics/HTTPAppAnalytics.hpp"
#include "platform/vendor/appanalytics/tests/ScopedAppAnalytics.hpp"
#include "testing/LoopbackServer.hpp"

namespace {

using platform::appanalytics::AppAnalytics;
using platform::appanalytics::AppAnalyticsRecorder;
using platform::appanalytics::AppAnalyticsSettings;
using platform::appanalytics::EventParameters;
using platform::appanalytics::HTTPAppAnalytics;

TEST(AppAnalyticsRecorderTest, KeepsEveryCallInOrderWithItsArguments) {
    AppAnalyticsRecorder recorder;
    recorder.logEvent("screenview", {{"screenname", "home"}});
    recorder.configure();
    recorder.logEvent("play", {});
    using Kind = AppAnalyticsRecorder::Call::Kind;
    // A configure call is kept in the same list as the events, with an empty name and no
    // parameters, so the list shows where it fell between them.
    const std::vector<AppAnalyticsRecorder::Call> expected{
        {Kind::logEvent, "screenview", {{"screenname", "home"}}},
        {Kind::configure, "", {}},
        {Kind::logEvent, "play", {}},
    };
    EXPECT_EQ(recorder.calls(), expected);
    EXPECT_EQ(recorder.configureCount(), 1u);
    // Stops the test here if events are missing, because the next line follows what lastEvent()
    // returns.
    ASSERT_EQ(recorder.loggedEvents().size(), 2u);
    EXPECT_EQ(recorder.lastEvent()->name, "play");
    recorder.clear();
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_FALSE(recorder.lastEvent());
}

// The order between threads is left open. Checked are the total of 4 * 200 = 800 events and the
// order within each thread.
TEST(AppAnalyticsRecorderTest, ConcurrentCallersLoseNothingAndKeepTheirOwnOrder) {
    AppAnalyticsRecorder recorder;
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> threads;
    // The lambda takes t by value: the loop goes on changing it while the threads run.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                recorder.logEvent("t" + std::to_string(t), {{"i", std::to_string(i)}});
        });
    for (auto& th : threads)
        th.join();
    const auto events = recorder.loggedEvents();
    ASSERT_EQ(events.size(), std::size_t(kThreads * kEach));
    // next[t] is the number expected next from thread t. An event "t2" with i "5" passes only
    // while next[2] is 5, which then becomes 6, so a lost, doubled or swapped event shows up as a
    // mismatch.
    std::vector<int> next(kThreads, 0);
    for (const auto& e : events) {
        const int t = std::stoi(e.name.substr(1));
        EXPECT_EQ(e.parameters.at("i"), std::to_string(next[t]++));
    }
}

// Covers a variable that is absent, one that is set, and one that is set but empty; the last
// counts as absent and gives the default URL.
TEST(AppAnalyticsSettingsTest, CollectorURLComesFromTheEnvironmentWhenSet) {
    EXPECT_EQ(AppAnalyticsSettings::fromEnvironment(
                  platform::FixedEnvironment(std::map<std::string, std::string>{}))
                  .collectorBaseURL,
              "https://analytics.velk.example/collect/appanalytics");
    platform::FixedEnvironment env(std::map<std::string, std::string>{
        {"VELK_APPANALYTICS_COLLECTOR_URL", "http://127.0.0.1:9/collect/appanalytics"}});
    EXPECT_EQ(AppAnalyticsSettings::fromEnvironment(env).collectorBaseURL,
              "http://127.0.0.1:9/collect/appanalytics");
    platform::FixedEnvironment empty(
        std::map<std::string, std::string>{{"VELK_APPANALYTICS_COLLECTOR_URL", ""}});
    EXPECT_EQ(AppAnalyticsSettings::fromEnvironment(empty).collectorBaseURL,
              AppAnalyticsSettings{}.collectorBaseURL);
    EXPECT_EQ(AppAnalyticsSettings::environmentVariableNames(),
              std::vector<std::string>{"VELK_APPANALYTICS_COLLECTOR_URL"});
}

TEST(AppAnalyticsSharedTest, InstalledClientIsTheSharedOne) {
    auto recorder = std::make_shared<AppAnalyticsRecorder>();
    auto client = platform::appanalytics::tests::scopedAppAnalytics(recorder);
    EXPECT_EQ(AppAnalytics::shared(), recorder);
    // With nothing installed, the next shared() has to make a client itself.
    client.set(nullptr);
    // Must be in place before shared() is called below, since the client made there takes the
    // settings current at that moment.
    auto settings = ::testing::scopedCurrent(AppAnalyticsSettings{"http://127.0.0.1:9/collect/appanalytics", 1});
    // The cast proves the type and gives access to settings(). It yields null for another type of
    // client, hence the ASSERT before the pointer is used.
    auto fallback = std::dynamic_pointer_cast<HTTPAppAnalytics>(AppAnalytics::shared());
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->settings().collectorBaseURL, "http://127.0.0.1:9/collect/appanalytics");
}

// What is installed reads back without making a default, so a scope puts back the client
// from before, also over one set inside it.
TEST(AppAnalyticsSharedTest, AScopedClientGivesBackTheOneFromBefore) {
    auto app = std::make_shared<AppAnalyticsRecorder>();
    auto outer = platform::appanalytics::tests::scopedAppAnalytics(app);
    EXPECT_EQ(AppAnalytics::installedClient(), app);
    {
        auto inner = platform::appanalytics::tests::scopedAppAnalytics(std::make_shared<AppAnalyticsRecorder>());
        EXPECT_NE(AppAnalytics::shared(), app);
        inner.set(nullptr);
        // Asks installedClient() and not shared(), which would make a default client and so hide
        // the null.
        EXPECT_EQ(AppAnalytics::installedClient(), nullptr);
    }
    // The inner scope puts back the client it found when it was made, whatever was set in it
    // meanwhile.
    EXPECT_EQ(AppAnalytics::shared(), app);
}

// The test framework makes a new fixture object for each test, so each starts with a server of its
// own and no requests from another test.
class HTTPAppAnalyticsTest : public ::testing::Test {
protected:
    std::shared_ptr<HTTPAppAnalytics> client(const std::string& path = "/collect/appanalytics") {
        return HTTPAppAnalytics::create({server.url(path), 10});
    }
    testing::LoopbackServer server;
};

TEST_F(HTTPAppAnalyticsTest, EachCallIsOneJSONPostUnderTheBaseURL) {
    auto c = client();
    c->configure();
    c->logEvent("screenview", {{"screenname", "home"}, {"a_platform", "ios"}});
    // Stops the test if the hits do not arrive, as requests[0] and requests[1] are read below.
    ASSERT_TRUE(server.waitForRequests(2));
    const auto requests = server.requests();
    const auto& id = c->instanceID();
    EXPECT_EQ(id.size(), 36u);

    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/collect/appanalytics/configure");
    // configure draws its number from the same counter as the events, so it has 1 and the event
    // after it has 2.
    EXPECT_EQ(requests[0].body, R"({"instance":")" + id + R"(","seq":1})");
    EXPECT_EQ(requests[1].path, "/collect/appanalytics/event");
    EXPECT_EQ(requests[1].header("Content-Type"), "application/json");
    // Parameters go out sorted by name.
    EXPECT_EQ(requests[1].body,
              R"({"instance":")" + id +
                  R"(","seq":2,"name":"screenview","params":{"a_platform":"ios","screenname":"home"}})");
}

TEST_F(HTTPAppAnalyticsTest, TextsAreEscapedAndEmptyParametersAreAnEmptyObject) {
    auto c = client("/collect/appanalytics/");
    c->logEvent("interact", {});
    c->logEvent("say \"hi\"", {{"e_title_title", "Zoë\n&"}});
    ASSERT_TRUE(server.waitForRequests(2));
    const auto requests = server.requests();
    EXPECT_EQ(requests[0].path, "/collect/appanalytics/event"); // one slash, however the base ends
    EXPECT_EQ(requests[0].body,
              R"({"instance":")" + c->instanceID() + R"(","seq":1,"name":"interact","params":{}})");
    // In this raw string \" and \n are a backslash and a letter or quote, as they stand on the
    // wire; the input above holds a real quote and a real line break. The ë and the & go out
    // unchanged.
    EXPECT_EQ(requests[1].body, R"({"instance":")" + c->instanceID() +
                                    R"(","seq":2,"name":"say \"hi\"","params":{"e_title_title":"Zoë\n&"}})");
}

// Two orders are checked over 60 hits: the sequence numbers rise with arrival across all threads,
// and the hits of each thread keep the order of its calls.
TEST_F(HTTPAppAnalyticsTest, HitsArriveInCallOrderFromConcurrentCallers) {
    auto c = client();
    constexpr int kThreads = 3, kEach = 20;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                c->logEvent("t" + std::to_string(t), {{"i", std::to_string(i)}});
        });
    for (auto& th : threads)
        th.join();
    ASSERT_TRUE(server.waitForRequests(kThreads * kEach));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), std::size_t(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    for (std::size_t n = 0; n < requests.size(); ++n) {
        // The index n starts at 0 and the sequence at 1, hence n + 1. The comma in the search text
        // keeps 1 from matching 12.
        const auto& body = requests[n].body;
        // Sequence numbers follow the arrival order.
        EXPECT_NE(body.find(R"("seq":)" + std::to_string(n + 1) + ","), std::string::npos) << body;
        const auto name = body.find(R"("name":"t)");
        ASSERT_NE(name, std::string::npos);
        // The text searched for is 9 characters long, so the thread digit stands at name + 9. One
        // digit is enough only while kThreads is at most 10.
        const int t = body[name + 9] - '0';
        // The closing quote keeps i 1 from matching 10 to 19.
        EXPECT_NE(body.find(R"("i":")" + std::to_string(next[t]++) + "\""), std::string::npos) << body;
    }
}

// The first hit gets no response and the second a 500; the third must still arrive.
TEST_F(HTTPAppAnalyticsTest, AFailedHitDoesNotHoldBackTheNextOnes) {
    testing::ScriptedResponse dropped;
    dropped.drop = testing::ScriptedResponse::Drop::beforeResponse;
    server.routeSequence(
        "POST", "/collect/appanalytics/event",
        {dropped, testing::ScriptedResponse::text(500, "{}"), testing::ScriptedResponse::text(200, "{}")});
    auto c = client();
    c->logEvent("a", {});
    c->logEvent("b", {});
    c->logEvent("c", {});
    ASSERT_TRUE(server.waitForRequests(3));
    const auto requests = server.requests();
    // The dropped request counts as well: a, b and c stand at 0, 1 and 2. A repeat of a failed hit
    // before c would move c further back.
    EXPECT_NE(requests[2].body.find(R"("name":"c")"), std::string::npos);
}

// Calls on a client whose base URL does not parse must return normally. The hit waited for comes
// from a second client with a working base.
TEST_F(HTTPAppAnalyticsTest, ABaseURLThatIsNoURLSendsNothingAndStillServesLaterHits) {
    auto broken = HTTPAppAnalytics::create({"not a url", 10});
    broken->logEvent("a", {});
    broken->configure();
    auto c = client();
    c->logEvent("b", {});
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requestCount(), 1u);
}

// The byte 0xff occurs nowhere in UTF-8. The body then keeps the instance and the number, so the
// count has no gap, and drops the name and all parameters.
TEST(HTTPAppAnalyticsBodyTest, TextThatIsNotUTF8IsReportedInsteadOfSentBroken) {
    EXPECT_EQ(HTTPAppAnalytics::eventBody("id", 7, "x", {{"k", std::string("\xff")}}),
              R"({"instance":"id","seq":7,"invalid":"not UTF-8"})");
}

} // namespace
