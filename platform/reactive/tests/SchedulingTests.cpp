// receive(on), debounce, the timer publisher and the notification publisher, driven by the
// main-queue pump under the manual clock.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/reactive/NotificationPublisher.hpp"
#include "platform/reactive/TimerPublisher.hpp"
#include "platform/reactive/tests/Recorder.hpp"
#include "testing/MainQueuePump.hpp"

namespace reactive_test {
namespace {

using platform::Date;
using platform::dispatch::DispatchQueue;
using platform::dispatch::isMainThread;
using platform::notifications::Notification;
using platform::notifications::NotificationCenter;

// runUntilIdle(), advance() and clock_ come from the base class. Work sent to the main queue waits
// until a test pumps it, which is what lets the tests look at the state in between.
class ReactiveScheduling : public ::testing::MainQueueTest {};

TEST_F(ReactiveScheduling, ReceiveOnMainAlwaysDeliversInALaterTurn) {
    PassthroughSubject<int, Oops> subject;
    Log log;
    auto c = subject.receive(DispatchQueue::main())
                 .sink(
                     [&](const Completion<Oops>& e) {
                         log.push_back(e.isFinished() ? "finished" : text(e.error()));
                     },
                     [&](int v) { log.push_back(text(v) + (isMainThread() ? "@main" : "@other")); });
    ASSERT_TRUE(isMainThread());
    subject.send(1); // already on main: still not inline
    subject.send(2);
    subject.send(Completion<Oops>::finished());
    // The sends came from the main thread, so an operator that took a shortcut and delivered
    // inline would already have filled the log. The finish has to queue behind the values too, or
    // it would overtake them.
    EXPECT_TRUE(log.empty());
    runUntilIdle();
    EXPECT_EQ(log, (Log{"1@main", "2@main", "finished"}));
}

TEST_F(ReactiveScheduling, ReceiveOnHopsToTheGivenQueue) {
    auto queue = DispatchQueue::create("reactive.test.receive");
    PassthroughSubject<int> subject;
    // Atomic because the sink runs on the queue while the test thread reads the counts.
    std::atomic<int> onQueue{0}, elsewhere{0};
    auto c =
        subject.receive(queue).sink([&](int) { (queue->isCurrent() ? onQueue : elsewhere).fetch_add(1); });
    subject.send(1);
    subject.send(2);
    queue->sync([] {}); // the hops queued before this have run
    EXPECT_EQ(onQueue.load(), 2);
    EXPECT_EQ(elsewhere.load(), 0);
}

TEST_F(ReactiveScheduling, ReceiveOnDropsWhatIsStillQueuedWhenCancelled) {
    PassthroughSubject<int> subject;
    Log log;
    auto c = subject.receive(DispatchQueue::main()).sink([&](int v) { log.push_back(text(v)); });
    subject.send(1);
    // The value is already queued for the main queue here, so the cancel must also stop a delivery
    // that is under way, not just later sends.
    c.cancel();
    runUntilIdle();
    EXPECT_TRUE(log.empty());
}

TEST_F(ReactiveScheduling, DebounceUnderTheManualClockTable) {
    struct Step {
        // A step moves the clock first, then sends, finishes or fails in that order. A value that
        // falls due during the advance is therefore delivered before the step's own send.
        double advance; // seconds before the step
        std::optional<int> send;
        bool finish = false;
        bool fail = false;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        double settle; // seconds advanced at the end
        Log expected;
    };
    // In the burst the sends come at 0, 0.2 and 0.4, and each restarts the 0.5 wait, so just 3
    // survives, due at 0.4 + 0.5 = 0.9, exactly where settle leaves the clock. With separate
    // values, 1 is due at 0.5, before the second send at 0.6, and 2 follows at 1.1. The finish at
    // 0.1 brings the waiting value out at once, not at 0.5, while a failure at the same moment
    // discards it.
    const std::vector<Case> cases = {
        {"a burst gives its last value once the pause is long enough",
         {{0, 1}, {0.2, 2}, {0.2, 3}},
         0.5,
         {"3@0.9"}},
        {"just short of the due time gives nothing", {{0, 1}}, 0.49, {}},
        {"separate values each come through", {{0, 1}, {0.6, 2}}, 0.5, {"1@0.5", "2@1.1"}},
        {"a waiting value is delivered before the finish",
         {{0, 1}, {0.1, std::nullopt, true}},
         0,
         {"1@0.1", "finished"}},
        {"a failure drops the waiting value",
         {{0, 1}, {0.1, std::nullopt, false, true}},
         1,
         {"failure:oops1"}},
    };
    for (const auto& c : cases) {
        PassthroughSubject<int, Oops> subject;
        Log log;
        // The cases share one clock that keeps running, so times are taken relative to the start
        // of the case.
        const double start = clock_->monotonicNow();
        auto at = [&] {
            char buf[32];
            // One decimal hides the small floating-point error left by adding up the advances.
            std::snprintf(buf, sizeof buf, "@%.1f", clock_->monotonicNow() - start);
            return std::string(buf);
        };
        auto sub = subject.debounce(0.5, DispatchQueue::main())
                       .sink(
                           [&](const Completion<Oops>& e) {
                               log.push_back(e.isFinished() ? std::string("finished")
                                                            : "failure:" + text(e.error()));
                           },
                           [&](int v) { log.push_back(text(v) + at()); });
        for (const auto& st : c.steps) {
            advance(st.advance);
            if (st.send)
                subject.send(*st.send);
            if (st.finish)
                subject.send(Completion<Oops>::finished());
            if (st.fail)
                subject.send(Completion<Oops>::failure(Oops{1}));
        }
        advance(c.settle);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(ReactiveScheduling, DebounceCancelledBeforeItsDueTimeDeliversNothing) {
    PassthroughSubject<int> subject;
    Log log;
    auto c = subject.debounce(1.0, DispatchQueue::main()).sink([&](int v) { log.push_back(text(v)); });
    subject.send(1);
    advance(0.5);
    c.cancel();
    // Takes the clock to 1.5, past the due time of 1.0, so a timer that outlived the cancel would
    // show up in the log.
    advance(1.0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(subject.subscriberCount(), 0u);
}

TEST_F(ReactiveScheduling, CancelThroughTheQueueOperatorsReachesTheSource) {
    int cancels = 0;
    // This closure runs once for each subscription and returns what to do on cancel. Both chains
    // below share the counter, so two cancels that reach the source make 2.
    auto source = Publisher<int, Never>::create([&](Emitter<int, Never> e) {
        e.send(1);
        return std::function<void()>([&] { ++cancels; });
    });
    auto a = source.receive(DispatchQueue::main()).sink([](int) {});
    auto b = source.debounce(0.3, DispatchQueue::main()).sink([](int) {});
    a.cancel();
    b.cancel();
    EXPECT_EQ(cancels, 2);
    // Goes past the 0.3 wait, so anything the cancelled chains left queued runs before the test
    // ends.
    advance(1);
}

TEST_F(ReactiveScheduling, TimerPublisherTicksWithTheClockUntilCancelled) {
    std::vector<double> ticks;
    const Date start = clock_->now();
    auto timer = timerPublisher(1.0);
    EXPECT_EQ(runUntilIdle(), 0u) << "no timer before a subscription";
    auto c = timer.sink([&](const Date& d) {
        EXPECT_TRUE(isMainThread());
        // Rounded to a tenth so that the doubles can be compared for equality.
        ticks.push_back(std::round(d.timeIntervalSince(start) * 10) / 10);
    });
    advance(0.9);
    EXPECT_TRUE(ticks.empty());
    // The clock is now at 0.9 + 2.2 = 3.1, so the ticks due at 1, 2 and 3 all fall inside this one
    // advance.
    advance(2.2);
    EXPECT_EQ(ticks, (std::vector<double>{1.0, 2.0, 3.0}));
    c.cancel();
    advance(5);
    EXPECT_EQ(ticks.size(), 3u);

    // Each subscription has its own timer, starting at its subscription.
    std::vector<double> second;
    auto d = timer.sink(
        [&](const Date& t) { second.push_back(std::round(t.timeIntervalSince(start) * 10) / 10); });
    advance(0.5);
    advance(0.5);
    // The second subscription began at 3.1 + 5 = 8.1, so its first tick is due at 9.1, still
    // measured from the first start. A timer shared with the first subscription would have ticked
    // on whole seconds instead.
    EXPECT_EQ(second, (std::vector<double>{9.1}));
}

TEST_F(ReactiveScheduling, NotificationPublisherDeliversOnThePostingThreadUntilCancelled) {
    auto center = NotificationCenter::create();
    auto sender = std::make_shared<int>(1);
    auto other = std::make_shared<int>(2);
    Log log;
    auto p = notificationPublisher(center, "Changed", sender);
    EXPECT_EQ(center->observerCount(), 0u) << "nothing registered before a subscription";
    auto c =
        p.sink([&](const Notification& n) { log.push_back(n.name + (isMainThread() ? "@main" : "@other")); });
    EXPECT_EQ(center->observerCount(), 1u);
    center->post("Changed", sender);
    center->post("Changed", other); // another sender: filtered out
    center->post("Other", sender);
    // Joining before the next line makes the other thread's write to the log visible here, and
    // since the posts do not overlap, the log needs no lock.
    std::thread([&] { center->post("Changed", sender); }).join();
    EXPECT_EQ(log, (Log{"Changed@main", "Changed@other"}));
    c.cancel();
    EXPECT_EQ(center->observerCount(), 0u);
    center->post("Changed", sender);
    EXPECT_EQ(log.size(), 2u);
}

} // namespace
} // namespace reactive_test
