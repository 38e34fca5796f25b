// The meter stand-in: the recorder's log, the maker, and the working meter's hits as a
// loopback collector receives them.
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Environment.hpp"
#include "platform/vendor/audiencemeter/AudienceMeter.hpp"
#include "platform/vendor/audiencemeter/HttpMeterService.hpp"
#include "platform/vendor/audiencemeter/MeterRecorder.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/ProcessWide.hpp"

namespace meter = platform::audiencemeter;

namespace {

// Its position never changes, so a test can name the exact number that a hit or a callback read
// must show.
class FixedPosition final : public meter::MediaPositionSource {
public:
    explicit FixedPosition(double seconds) : seconds_(seconds) {}
    double getMediaPosition() override { return seconds_; }

private:
    double seconds_;
};

// The third member is the production flag, which the hits print as "production"; the fourth shows
// in none of the hit bodies compared below.
const meter::ServiceOptions kOptions{"pub-1", "2.0", false, false};

// Two services make calls in turn, so the log must keep one common order while still telling which
// service each call reached.
TEST(MeterRecorderTest, KeepsCreationsAndCallsInOrderPerService) {
    auto recorder = meter::MeterRecorder::install();
    auto first = meter::MeterService::create(kOptions);
    auto second = meter::MeterService::create({"pub-2", "3.1", true, true});
    // The services are dereferenced from here on, so a null one has to end the test at once.
    ASSERT_TRUE(first && second);
    auto position = std::make_shared<FixedPosition>(7);

    first->startSession("E1", "https://v/1", 100.5f, "vod");
    second->adBegins();
    // 0.1f has no exact binary form. The log must show it as 0.1, the shortest text that gives the
    // same float, and not as the widened 0.10000000149. The empty url and the empty usr1 must show
    // up as "" and not be left out.
    first->beginPlayback("pub-1", "E1", "", 0.1f, position, {{"episodeId", "E1"}, {"usr1", ""}}, "live");
    first->haltProgress();
    first->resumeProgress();
    first->seekBegins();
    first->seekComplete();
    first->adComplete();
    first->complete();
    second->stop();

    EXPECT_EQ(recorder->creations(),
              (std::vector<meter::ServiceOptions>{kOptions, {"pub-2", "3.1", true, true}}));
    EXPECT_EQ(recorder->callTexts(),
              (std::vector<std::string>{
                  R"(startSession("E1", "https://v/1", 100.5, "vod"))", "adBegins()",
                  R"(beginPlayback("pub-1", "E1", "", 0.1, callback, {episodeId: "E1", usr1: ""}, "live"))",
                  "haltProgress()", "resumeProgress()", "seekBegins()", "seekComplete()", "adComplete()",
                  "complete()", "stop()"}));
    auto calls = recorder->calls();
    std::vector<std::size_t> services;
    for (const auto& call : calls)
        services.push_back(call.service);
    // The index follows the order of creation: `second` made the 2nd and the 10th call, so 1
    // stands at positions 1 and 9 and 0 everywhere else.
    EXPECT_EQ(services, (std::vector<std::size_t>{0, 1, 0, 0, 0, 0, 0, 0, 0, 1}));
    // The log holds the callback weakly, so it is the local `position` that keeps it alive up to
    // here. The pointers are compared to show that the very same object was passed on, and a null
    // one stops the test before the next line dereferences it.
    ASSERT_EQ(recorder->latestCallback(), position);
    EXPECT_EQ(recorder->latestCallback()->getMediaPosition(), 7);
}

// The inner block sets the recorder's lifetime: its destructor runs at the closing brace, and only
// then can the creation after it reach the working meter.
TEST(MeterRecorderTest, ARefusingMeterGivesNoServiceAndTheWorkingMeterComesBackAfterwards) {
    {
        auto recorder = meter::MeterRecorder::install();
        recorder->refuseCreation();
        EXPECT_EQ(meter::MeterService::create(kOptions), nullptr);
        // A refused creation is still logged, so a test can tell a refusal from a creation that
        // was never tried.
        EXPECT_EQ(recorder->creations().size(), 1u);
    }
    auto service = meter::MeterService::create(kOptions);
    // The cast gives null both for a null service and for one of another type, so this one check
    // covers both.
    EXPECT_NE(std::dynamic_pointer_cast<meter::HttpMeterService>(service), nullptr);
}

// The threads may interleave in any way, so the test checks the total and the order within each
// thread, not one fixed overall order.
TEST(MeterRecorderTest, CallsFromSeveralThreadsAreAllKeptInEachThreadsOrder) {
    auto recorder = meter::MeterRecorder::install();
    auto service = meter::MeterService::create(kOptions);
    constexpr int threads = 4, perThread = 50;
    std::vector<std::thread> posters;
    // `t` is captured by value because the loop changes it while earlier threads run. The other
    // captures are references, which hold because all threads are joined before the locals go
    // away.
    for (int t = 0; t < threads; ++t)
        posters.emplace_back([&, t] {
            for (int n = 0; n < perThread; ++n)
                service->startSession(std::to_string(t), std::to_string(n), 1, "vod");
        });
    for (auto& p : posters)
        p.join();
    auto calls = recorder->calls();
    // 4 threads with 50 calls each must give 200 entries; a smaller number would mean that
    // concurrent calls overwrote each other.
    ASSERT_EQ(calls.size(), std::size_t(threads * perThread));
    std::map<std::string, int> next;
    for (const auto& call : calls) {
        // The first argument names the thread and serves only as a key, so its quotes don't
        // matter. A key seen for the first time starts at 0, the first `n` of each thread.
        auto& expected = next[call.arguments[0]];
        // Recorded texts carry their quotes, so the call with n = 7 is logged as "7" with the
        // quote marks and the expected text needs them too.
        EXPECT_EQ(call.arguments[1], "\"" + std::to_string(expected) + "\"");
        ++expected;
    }
}

TEST(MeterPropertiesTest, ASecondValueReplacesTheFirstInItsPlace) {
    meter::Properties p{{"a", "1"}, {"b", "2"}};
    p.set("a", "3");
    // The order of entries counts: "a" keeps its place before "b" with its new value, rather than
    // being removed and added again at the end.
    EXPECT_EQ(p.entries(), (std::vector<meter::Properties::Entry>{{"a", "3"}, {"b", "2"}}));
    ASSERT_NE(p.find("b"), nullptr);
    EXPECT_EQ(*p.find("b"), "2");
    EXPECT_EQ(p.find("c"), nullptr);
}

// Each case gets its own server, because gtest builds a new fixture object for every test, so
// request counts and hit numbers start afresh.
class HttpMeterTest : public ::testing::Test {
protected:
    // The added slash checks how the address is joined: the targets expected below start with a
    // single slash, so the meter must not double it.
    void SetUp() override { meter::setCollectorBaseURL(server_.baseURL() + "/"); }
    // The setting is shared by the whole process; left in place, it would point later tests at a
    // server that is gone.
    void TearDown() override { meter::setCollectorBaseURL(std::nullopt); }

    // Waits for `n` requests but returns all that have arrived, so callers check the size before
    // they index. The wait uses EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    std::vector<nlohmann::ordered_json> hits(std::size_t n) {
        EXPECT_TRUE(server_.waitForRequests(n));
        std::vector<nlohmann::ordered_json> out;
        for (const auto& r : server_.requests())
            out.push_back(nlohmann::ordered_json::parse(r.body));
        return out;
    }

    testing::LoopbackServer server_;
};

// Whole bodies are compared as text, which also pins the order of the keys and the way numbers are
// written.
TEST_F(HttpMeterTest, EveryOperationIsOneNumberedHitWithThePositionOnceAPlaybackBegan) {
    auto service = meter::HttpMeterService::create({"pub-1", "2.0", true, false});
    auto position = std::make_shared<FixedPosition>(12.5);
    service->startSession("E1", "https://v/1", 0.1f, "vod");
    service->beginPlayback("pub-1", "E1", "https://v/1", 100, position,
                           {{"episodeId", "E1"}, {"channel", "ABC"}, {"usr1", ""}}, "vod");
    service->complete();
    // Drops the last strong reference right after complete(), whose hit may not have left yet.
    // That hit must still carry 12.5, so the position has to be read during the call and not when
    // the hit is sent.
    position.reset();
    service->stop();

    ASSERT_TRUE(server_.waitForRequests(4));
    auto requests = server_.requests();
    std::vector<std::string> targets;
    for (const auto& r : requests) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.header("Content-Type"), "application/json");
        targets.push_back(r.target);
    }
    EXPECT_EQ(targets, (std::vector<std::string>{
                           "/collect/audiencemeter/startSession", "/collect/audiencemeter/beginPlayback",
                           "/collect/audiencemeter/complete", "/collect/audiencemeter/stop"}));
    // The id is read back from the service and spliced into the expected bodies, which also shows
    // that all hits of one service share it.
    const auto& id = service->sessionId();
    // No playback has begun, so there is no "position" key at all. The float 0.1f must again come
    // out as 0.1.
    EXPECT_EQ(requests[0].body, R"({"session":")" + id +
                                    R"(","sequence":1,"operation":"startSession","publisherId":"pub-1",)"
                                    R"("vendorVersion":"2.0","production":true,"arguments":{"mediaId":"E1",)"
                                    R"("url":"https://v/1","mediaDuration":0.1,"mediaType":"vod"}})");
    // From this hit on the position stands before the arguments. The whole duration 100 is written
    // as 100.0, and the properties keep the order in which they were given, the empty usr1
    // included.
    EXPECT_EQ(requests[1].body,
              R"({"session":")" + id +
                  R"(","sequence":2,"operation":"beginPlayback","publisherId":"pub-1",)"
                  R"("vendorVersion":"2.0","production":true,"position":12.5,)"
                  R"("arguments":{"publisherId":"pub-1","mediaId":"E1","url":"https://v/1",)"
                  R"("mediaDuration":100.0,"properties":{"episodeId":"E1","channel":"ABC",)"
                  R"("usr1":""},"mediaType":"vod"}})");
    EXPECT_EQ(requests[2].body,
              R"({"session":")" + id +
                  R"(","sequence":3,"operation":"complete","publisherId":"pub-1",)"
                  R"("vendorVersion":"2.0","production":true,"position":12.5,"arguments":{}})");
    // The callback object is held weakly: once gone, hits carry no position.
    EXPECT_FALSE(nlohmann::ordered_json::parse(requests[3].body).contains("position"));
}

// The 500 answer must neither hold up the queue nor cause a repeat ahead of the next hit: the
// second request is already resumeProgress. It carries number 2, so the failed hit keeps the
// number it used.
TEST_F(HttpMeterTest, AFailedHitIsDroppedAndTheNextStillGoesOut) {
    server_.route("POST", "/collect/audiencemeter/haltProgress", testing::ScriptedResponse::text(500, "no"));
    auto service = meter::HttpMeterService::create(kOptions);
    service->haltProgress();
    service->resumeProgress();
    auto received = hits(2);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1]["operation"], "resumeProgress");
    EXPECT_EQ(received[1]["sequence"], 2);
}

TEST_F(HttpMeterTest, TextThatIsNotUTF8GoesOutWithTheBadBytesReplaced) {
    auto service = meter::HttpMeterService::create(kOptions);
    // The literal is split after \xff because a hex escape takes in every hex digit that follows,
    // and "\xff1" would be read as one escape too large for a char. The callback is empty, so a
    // playback can begin without a position source.
    service->beginPlayback("pub-1",
                           "E\xff"
                           "1",
                           "", 1, {}, {{"episodeName", "Caf\xe9"}}, "vod");
    service->startSession("E2", "https://v/\xc3", 1, "vod");
    auto received = hits(2);
    ASSERT_EQ(received.size(), 2u);
    // Each bad byte becomes U+FFFD, which is EF BF BD in UTF-8, while the good text around it
    // stays. The expected literal is split for the same reason as the input.
    EXPECT_EQ(received[0]["arguments"]["mediaId"], "E\xef\xbf\xbd"
                                                   "1");
    EXPECT_EQ(received[0]["arguments"]["properties"]["episodeName"], "Caf\xef\xbf\xbd");
    EXPECT_EQ(received[1]["arguments"]["url"], "https://v/\xef\xbf\xbd");
}

// Stricter than the recorder's thread test: arrival order must match the numbers over all threads,
// so numbering and queueing a hit have to happen as one step.
TEST_F(HttpMeterTest, HitsFromSeveralThreadsArriveInTheOrderOfTheirNumbersNoneLost) {
    auto service = meter::HttpMeterService::create(kOptions);
    constexpr int threads = 4, perThread = 10;
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t)
        posters.emplace_back([&, t] {
            for (int n = 0; n < perThread; ++n)
                service->startSession(std::to_string(t), std::to_string(n), 1, "vod");
        });
    for (auto& p : posters)
        p.join();
    auto received = hits(threads * perThread);
    ASSERT_EQ(received.size(), std::size_t(threads * perThread));
    std::map<std::string, int> next;
    for (std::size_t i = 0; i < received.size(); ++i) {
        // Numbers start at 1, so the 40 hits must arrive as 1 to 40 with no gap and no repeat.
        EXPECT_EQ(received[i]["sequence"], i + 1);
        // The media id carries the thread and the url its counter. Parsed JSON strings have no
        // quotes, so unlike in the recorder's log the plain number is expected.
        auto& expected = next[received[i]["arguments"]["mediaId"].get<std::string>()];
        EXPECT_EQ(received[i]["arguments"]["url"], std::to_string(expected));
        ++expected;
    }
}

TEST(MeterSettingsTest, TheCollectorComesFromTheSettingThenTheEnvironmentThenTheDefault) {
    // Clears the setting first, since it ranks above the environment and would hide the variable.
    meter::setCollectorBaseURL(std::nullopt);
    auto environment = testing::scopedProcessEnvironment(
        std::map<std::string, std::string>{{"VELK_AUDIENCE_METER_URL", "http://127.0.0.1:9/x"}});
    EXPECT_EQ(meter::collectorBaseURL(), "http://127.0.0.1:9/x");
    // The variable is still set here, which shows that the setting wins over it.
    meter::setCollectorBaseURL("http://h");
    EXPECT_EQ(meter::collectorBaseURL(), "http://h");
    meter::setCollectorBaseURL(std::nullopt);
    // An empty environment stands in for the real one, so the default is reached even on a machine
    // where the variable is set.
    environment.set(std::make_shared<platform::FixedEnvironment>(std::map<std::string, std::string>{}));
    EXPECT_EQ(meter::collectorBaseURL(), "https://meter.audience.velk.example");
}

} // namespace
