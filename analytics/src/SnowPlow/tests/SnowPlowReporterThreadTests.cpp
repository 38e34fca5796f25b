/*
 * Drives a SnowPlow reporter from several threads and checks what reaches its tracker and in which
 * order. Tests that post in parallel share one helper that starts the posters and joins them, so
 * the assertions start only once posting is over; where a dispatcher or the HTTP tracker sits in
 * between, the test flushes or waits first. Two tests instead start a second event while the first
 * is still being delivered, from the same thread and from another one. The last test swaps the
 * recorder for the HTTP tracker and reads the requests from a loopback server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/Core/ExperimentsRegistar.hpp"
#include "analytics/src/SnowPlow/tests/SnowPlowReporterSupport.hpp"
#include "platform/vendor/tracker/VelkHTTPTracker.hpp"
#include "platform/vendor/tracker/tests/ScopedTracker.hpp"
#include "testing/LoopbackServer.hpp"

namespace analytics::snowplow_test {
namespace {

constexpr int kPosters = 4;
constexpr int kEventsPerPoster = 50;

// A user event the dispatcher observes: its label names the poster, its property the count.
ContextDictionary liked(int poster, int n) {
    // Both numbers travel as text and are parsed back by the checks: liked(2, 7) is expected at
    // the tracker with label "2" and property "7".
    return family("User",
                  {{"UserEventValue", std::to_string(poster)}, {"UserEventElement", std::to_string(n)}});
}

// Every poster's events arrived, each poster's in the order posted.
void expectEveryEventInPosterOrder(const std::vector<platform::tracker::TrackerCall>& calls) {
    ASSERT_EQ(calls.size(), std::size_t(kPosters * kEventsPerPoster));
    // next[p] is the count expected next from poster p, so posters may interleave freely. Labels
    // 0, 1, 0 with properties 0, 0, 1 pass; property 1 ahead of 0 within one label fails.
    std::vector<int> next(kPosters, 0);
    for (const auto& call : calls) {
        int poster = std::stoi(call.arguments["label"].get<std::string>());
        EXPECT_EQ(std::stoi(call.arguments["property"].get<std::string>()), next[poster]++);
    }
}

// Returns only after every thread has joined, which keeps the by-reference captures valid; p is
// captured by value because the loop goes on changing it.
void fromPosters(const std::function<void(int poster, int n)>& post) {
    std::vector<std::thread> threads;
    for (int p = 0; p < kPosters; ++p)
        threads.emplace_back([&, p] {
            for (int n = 0; n < kEventsPerPoster; ++n)
                post(p, n);
        });
    for (auto& t : threads)
        t.join();
}

class SnowPlowThreadTest : public ReporterTest {};

TEST_F(SnowPlowThreadTest, ConcurrentDeliveriesLoseAndReorderNothing) {
    // No flush follows, so the test also relies on report having handed its event to the recorder
    // by the time it returns.
    fromPosters([&](int p, int n) { reporter->report("User.Liked", liked(p, n)); });
    expectEveryEventInPosterOrder(recorder->calls());
}

TEST_F(SnowPlowThreadTest, ThroughTheDispatcherFromSeveralPosters) {
    auto listener = EventListener::create({reporter}, std::make_shared<ExperimentsRegistar>());
    fromPosters([](int p, int n) { AnalyticsEmitter::emitAnalyticsEvent("User.Liked", liked(p, n)); });
    // Runs after the posters have joined, so that no event is still under way when the recorder is
    // read.
    listener->flush();
    expectEveryEventInPosterOrder(recorder->calls());
}

TEST_F(SnowPlowThreadTest, ConcurrentProgressReportsAMarkOnce) {
    auto live = family("Media", {{"MediaType", enumValue(MediaType::Video)},
                                 {"MediaId", "ep1"},
                                 {"MediaSource", enumValue(ContentSource::tovix)},
                                 {"StreamType", enumValue(StreamType::live)},
                                 {"MediaElapsedSeconds", 30.0}});
    // All 200 reports carry the same media and the same 30.0 elapsed seconds, so the threads
    // compete for one mark: one call must get through and the other 199 must add nothing.
    fromPosters([&](int, int) { reporter->report("Media.Progress", live); });
    EXPECT_EQ(recorder->calls().size(), 1u);
}

TEST_F(SnowPlowThreadTest, AnEventEmittedWhileReportingIsDeliveredInline) {
    auto listener = EventListener::create({reporter}, std::make_shared<ExperimentsRegistar>());
    auto holder = AnalyticsLastContextHolder::sharedInstance();
    std::atomic<bool> emitted{false};
    // The debug history's observer runs inside the reporter's delivery.
    holder->setEventHistoryModified([&](const AnalyticsLastContextHolder::HistoryChange&) {
        // exchange returns the old value, so only the first history change emits; the nested
        // event's own change finds true and the recursion stops there.
        if (!emitted.exchange(true))
            AnalyticsEmitter::emitAnalyticsEvent("Article.Read",
                                                 family("Article", {{"ArticleId", "nested"}}));
    });
    AnalyticsEmitter::emitAnalyticsEvent("Screen.Viewed", family("Screen", {{"ScreenNameKey", "home"}}));
    // The holder is shared and the observer refers to locals of this test, so it is removed before
    // they go out of scope.
    holder->setEventHistoryModified({});
    auto calls = recorder->calls();
    ASSERT_EQ(calls.size(), 2u);
    // The observer runs before the outer event gets to the tracker, so the nested event is
    // recorded first although it was emitted second.
    EXPECT_EQ(calls[0].arguments["contentID"], "nested");
    EXPECT_EQ(calls[1].arguments["contentID"], "home");
}

// A tracker whose delivery runs a hook first (once), as an outside client might.
class HookedRecorder : public platform::tracker::VelkTrackerRecorder {
public:
    void setHook(std::function<void()> hook) {
        std::lock_guard lock(hookMutex_);
        hook_ = std::move(hook);
    }

protected:
    void deliver(platform::tracker::TrackerCall call) override {
        std::function<void()> hook;
        {
            std::lock_guard lock(hookMutex_);
            // Taking the hook out under the lock makes it run once. It is called after the lock is
            // released, because it waits for another thread that enters this same method and needs
            // hookMutex_.
            hook = std::exchange(hook_, nullptr);
        }
        if (hook)
            hook();
        VelkTrackerRecorder::deliver(std::move(call));
    }

private:
    std::mutex hookMutex_;
    std::function<void()> hook_;
};

// While the reporter calls out (to the debug history's observer, to its tracker), another
// thread's delivery to the same reporter goes through: no lock of the reporter is held.
TEST_F(SnowPlowThreadTest, ADeliveryFromAnotherThreadGoesThroughWhileTheReporterCallsOut) {
    auto hooked = std::make_shared<HookedRecorder>();
    std::shared_ptr<SnowPlowReporter> subject;
    {
        // The replacement factory lasts for this block only, so the reporter has to be constructed
        // inside it to get the hooked recorder.
        auto factory = platform::tracker::tests::scopedTrackerFactory(
            [hooked](const platform::tracker::TrackerConfiguration&) { return hooked; });
        subject = std::make_shared<SnowPlowReporter>();
    }
    auto holder = AnalyticsLastContextHolder::sharedInstance();

    enum class Hook { debugHistory, tracker };
    for (auto where : {Hook::debugHistory, Hook::tracker}) {
        hooked->clear();
        // Declared outside handOff because the destructor of a future from std::async blocks until
        // its task ends; a future local to handOff would turn the bounded wait into an endless one
        // if a lock were held.
        std::future<void> other;
        bool wentThrough = false;
        // The other thread's report changes the history too and calls the observer again; the flag
        // keeps that call from starting a further hand-off.
        std::atomic<bool> once{false};
        auto handOff = [&] {
            other = std::async(std::launch::async, [&] {
                subject->report("Article.Read", family("Article", {{"ArticleId", "other"}}));
            });
            // Bounded: a held lock would keep the other thread waiting until this returns.
            wentThrough = other.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        };
        if (where == Hook::debugHistory) {
            holder->setEventHistoryModified([&](const AnalyticsLastContextHolder::HistoryChange&) {
                if (!once.exchange(true))
                    handOff();
            });
        } else {
            hooked->setHook(handOff);
        }
        subject->report("Screen.Viewed", family("Screen", {{"ScreenNameKey", "home"}}));
        holder->setEventHistoryModified({});
        // Waits for the other report to finish even when the bounded wait ran out, so the count
        // below covers both events.
        other.get();
        EXPECT_TRUE(wentThrough) << (where == Hook::tracker ? "tracker" : "debug history");
        EXPECT_EQ(hooked->calls().size(), 2u);
    }
}

TEST(SnowPlowCollectorTest, TheWorkingTrackerSendsReportedEventsToTheCollector) {
    ::testing::LoopbackServer server;
    server.route("POST", "/collect/snowplow/event", ::testing::ScriptedResponse::text(200, "ok"));
    auto previous = SnowPlowSettings::current();
    SnowPlowSettings::setCurrent({server.url("/collect/snowplow"), "DEBUG"});
    auto reporter = std::make_shared<SnowPlowReporter>();
    // The settings are put back as soon as the reporter exists, while its events must still reach
    // the loopback server, so it has to take its settings at construction.
    SnowPlowSettings::setCurrent(previous);
    auto tracker = std::dynamic_pointer_cast<platform::tracker::VelkHTTPTracker>(reporter->velkTracker());
    ASSERT_NE(tracker, nullptr);

    fromPosters([&](int p, int n) {
        // Only the first five of each poster's counts are sent, which makes 4 * 5 = 20 requests.
        if (n < 5)
            reporter->report("User.Liked", liked(p, n));
    });
    ASSERT_TRUE(tracker->waitUntilIdle(std::chrono::seconds(30)));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), std::size_t(kPosters * 5));
    std::vector<int> next(kPosters, 0);
    for (const auto& request : requests) {
        auto doc = platform::tracker::TrackerJson::parse(request.body);
        EXPECT_EQ(doc["namespace"], "DEBUG");
        EXPECT_EQ(doc["operation"],
                  "trackEventLabel:property:andAction:velkaccountid:accountType:subprofileInfo:"
                  "consentStatus:productExperiments:");
        int poster = std::stoi(doc["arguments"]["label"].get<std::string>());
        EXPECT_EQ(std::stoi(doc["arguments"]["property"].get<std::string>()), next[poster]++);
    }
}

} // namespace
} // namespace analytics::snowplow_test
