/*
 * Checks that nothing is lost, repeated or put out of order when several threads report at once,
 * first by calling the reporter directly and then by posting through the event listener. Each
 * search hit carries its thread and sequence number in the query, so order can be verified from
 * the recorder's log alone. Threads are joined, and the listener flushed where there is one,
 * before that log is read.
 */
#include <atomic>
#include <thread>

#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/Core/ExperimentsRegistar.hpp"
#include "analytics/src/GA/FirebaseReporter.hpp"
#include "analytics/src/GA/tests/firebase/FirebaseTestSupport.hpp"
#include "platform/vendor/appanalytics/AppAnalyticsRecorder.hpp"

namespace analytics::firebase_test {
namespace {

using platform::appanalytics::AppAnalyticsRecorder;

constexpr int kPosters = 4;
constexpr int kEach = 150;

// Encodes origin and sequence in the query: the eighteenth hit of poster 2 is "2:17".
ContextDictionary search(int poster, int i) {
    return {{"EventFamilyNameKey", "Search"}, {"Query", std::to_string(poster) + ":" + std::to_string(i)}};
}

// Every poster's hits, in the order they were logged.
void expectEveryHitInPosterOrder(const AppAnalyticsRecorder& recorder) {
    const auto events = recorder.loggedEvents();
    ASSERT_EQ(events.size(), std::size_t(kPosters * kEach));
    // Holds the next sequence number due from each poster. Hits of different posters may
    // interleave freely; only the order within one poster is fixed.
    std::vector<int> next(kPosters, 0);
    for (const auto& e : events) {
        ASSERT_EQ(e.name, "search");
        const auto& query = e.parameters.at("e_query");
        const int poster = std::stoi(query.substr(0, query.find(':')));
        EXPECT_EQ(query, std::to_string(poster) + ":" + std::to_string(next[poster]++));
    }
}

class FirebaseThreadTest : public AppFactsTest {
protected:
    std::shared_ptr<AppAnalyticsRecorder> recorder = std::make_shared<AppAnalyticsRecorder>();
    std::shared_ptr<FirebaseReporter> reporter = FirebaseReporter::create(false, false, recorder);
};

TEST_F(FirebaseThreadTest, ConcurrentReportsLoseNothingAndKeepEachPostersOrder) {
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it while the threads run.
    // The other captures are references, which the joins below keep valid.
    for (int t = 0; t < kPosters; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                reporter->report("Search.Queried", search(t, i));
        });
    for (auto& th : threads)
        th.join();
    expectEveryHitInPosterOrder(*recorder);
}

TEST_F(FirebaseThreadTest, ConcurrentPlaybacksSendEachMarkOnce) {
    // Every thread reaches the same marks of the same playback: each mark goes out once.
    std::vector<std::thread> threads;
    for (int t = 0; t < kPosters; ++t)
        threads.emplace_back([&] {
            // With a duration of 1000 these reach 25, 50, 75 and 95 percent, 251 adds no new mark,
            // and 30 gives plain "progress". Twenty-four reports must shrink to five events.
            for (double position : {250.0, 500.0, 750.0, 950.0, 251.0, 30.0})
                reporter->report("Media.Progress",
                                 {{"EventFamilyNameKey", "Media"},
                                  {"MediaElapsedSeconds", position},
                                  {"TotalTime", 1000.0},
                                  {"StreamType", enumValue(StreamType::vod)},
                                  {"PlaybackItemKey", enumValue(Event::playbackTypeItem::feature)}});
        });
    for (auto& th : threads)
        th.join();
    // A multiset ignores the order, which varies between runs, but keeps duplicates; a plain set
    // would hide a mark sent twice.
    std::multiset<std::string> sent;
    for (const auto& e : recorder->loggedEvents())
        sent.insert(e.name + (e.parameters.count("e_elapsedpercentage")
                                  ? e.parameters.at("e_elapsedpercentage")
                                  : ""));
    EXPECT_EQ(sent, (std::multiset<std::string>{"progress", "progressPercentage25", "progressPercentage50",
                                                "progressPercentage75", "progressPercentage95"}));
}

class FirebaseDispatcherTest : public FirebaseThreadTest {
protected:
    void SetUp() override {
        FirebaseThreadTest::SetUp();
        listener = EventListener::create({reporter}, std::make_shared<ExperimentsRegistar>());
    }
    // The holder outlives the test, and the observer refers to the test's locals, so it is removed
    // here before the listener goes.
    void TearDown() override {
        AnalyticsLastContextHolder::sharedInstance()->setEventHistoryModified({});
        listener.reset();
    }
    std::shared_ptr<EventListener> listener;
};

TEST_F(FirebaseDispatcherTest, PostsFromSeveralThreadsReachTheClientInEachPostersOrder) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kPosters; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                AnalyticsEmitter::emitAnalyticsEvent("Search.Queried", search(t, i));
        });
    for (auto& th : threads)
        th.join();
    // Placed after the joins, when every post has been made, and before the recorder is read.
    listener->flush();
    expectEveryHitInPosterOrder(*recorder);
}

TEST_F(FirebaseDispatcherTest, AnEventEmittedWhileTheReporterSendsIsDeliveredInline) {
    // The debug history's observer runs inside the reporter's send; posting from there
    // must neither deadlock nor be lost.
    std::atomic<int> nested{0};
    // The counter is tested last, so only "screenview" changes raise it, and just the first of
    // them posts the nested search.
    AnalyticsLastContextHolder::sharedInstance()->setEventHistoryModified([&](const auto& change) {
        const auto it = change.reportedContexts.find(AnalyticsLastContextHolder::Reporter::firebase);
        if (it != change.reportedContexts.end() && it->second.event == "screenview" && nested++ == 0)
            AnalyticsEmitter::emitAnalyticsEvent("Search.Queried", search(0, 0));
    });
    AnalyticsEmitter::emitAnalyticsEvent("Screen.Viewed",
                                         {{"EventFamilyNameKey", "Screen"}, {"ScreenNameKey", "Home"}});
    listener->flush();
    const auto events = recorder->loggedEvents();
    // Stops the test before the indexing below if an event is missing, and shows that the nested
    // post ran only once.
    ASSERT_EQ(events.size(), 2u);
    // The nested event is handled before the outer one reaches the client.
    EXPECT_EQ(events[0].name, "search");
    EXPECT_EQ(events[1].name, "screenview");
}

} // namespace
} // namespace analytics::firebase_test
