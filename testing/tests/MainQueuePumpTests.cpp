#include "testing/MainQueuePump.hpp"

#include <fmt/format.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/dispatch/RunLoop.hpp"

using namespace platform::dispatch;
using Strings = std::vector<std::string>;

namespace {

class MainQueuePumpTest : public testing::MainQueueTest {};

// Set by work one test leaves queued; the next test's SetUp must have dropped that work.
bool leftBehindRan = false;

TEST_F(MainQueuePumpTest, RunUntilIdleRunsWhatIsPostedMeanwhileAndCountsTurns) {
    Strings log;
    auto main = DispatchQueue::main();
    main->async([&] {
        log.push_back("a");
        main->async([&] {
            log.push_back("c");
            main->async([&] { log.push_back("d"); });
        });
    });
    main->async([&] { log.push_back("b"); });
    EXPECT_EQ(runUntilIdle(), 4u);
    EXPECT_EQ(log, (Strings{"a", "b", "c", "d"}));
    EXPECT_EQ(runUntilIdle(), 0u);
    // Delayed work is not due without an advance, whatever the real time.
    main->asyncAfter(0.001, [&] { log.push_back("late"); });
    EXPECT_EQ(runUntilIdle(), 0u);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(MainQueuePumpTest, AQueueThatNeverGoesIdleFailsTheTest) {
    // A block that re-posts itself for ever; the pump must give up and say so.
    auto repost = std::make_shared<std::function<void()>>();
    *repost = [repost] { DispatchQueue::main()->async(*repost); };
    DispatchQueue::main()->async(*repost);
    EXPECT_NONFATAL_FAILURE(testing::MainQueuePump::runUntilIdle(), "never became idle");
    RunLoop::main().reset();
    *repost = nullptr; // breaks the cycle
}

TEST_F(MainQueuePumpTest, AdvanceStopsAtEveryDeadlineOnTheWay) {
    Strings log;
    auto main = DispatchQueue::main();
    // A block due inside the window schedules another one also inside it: both fire, at
    // their own times, and one outside waits.
    main->asyncAfter(1.0, [&] {
        log.push_back(fmt::format("1.0 at {}", clock_->monotonicNow() - 1000));
        main->asyncAfter(0.5,
                         [&] { log.push_back(fmt::format("1.5 at {}", clock_->monotonicNow() - 1000)); });
        main->asyncAfter(5.0, [&] { log.push_back("6.0"); });
    });
    int ticks = 0;
    auto timer = Timer::scheduledTimer(0.5, true, [&](const auto&) { ++ticks; });
    advance(2.0);
    EXPECT_EQ(log, (Strings{"1.0 at 1", "1.5 at 1.5"}));
    // Every period that passed fired once: 0.5, 1.0, 1.5, 2.0.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(clock_->monotonicNow(), 1002.0);
    advance(4.0);
    EXPECT_EQ(log.back(), "6.0");
    timer->invalidate();
    // A zero or negative advance runs what is queued and moves no time.
    main->async([&] { log.push_back("now"); });
    advance(-1);
    EXPECT_EQ(log.back(), "now");
    EXPECT_EQ(clock_->monotonicNow(), 1006.0);
}

TEST_F(MainQueuePumpTest, AdvanceWaitsForDelayedBlocksOfOtherQueues) {
    auto serial = DispatchQueue::create("pump.other");
    std::atomic<bool> ran{false};
    bool hopped = false;
    serial->asyncAfter(1.0, [&] {
        ran = true;
        DispatchQueue::main()->async([&] { hopped = true; });
    });
    advance(1.0);
    // No polling needed: the block ran and what it posted to main has run too.
    EXPECT_TRUE(ran.load());
    EXPECT_TRUE(hopped);
}

TEST_F(MainQueuePumpTest, RunUntilWaitsForOtherThreadsAndGivesUpAfterItsBound) {
    bool arrived = false;
    std::thread worker([&] { DispatchQueue::main()->async([&] { arrived = true; }); });
    EXPECT_TRUE(runUntil([&] { return arrived; }));
    worker.join();

    // The bound is real time and only limits a wait that would otherwise never end.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(runUntil([] { return false; }, std::chrono::milliseconds(30)));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    // A predicate that already holds returns at once, after running what is queued.
    int n = 0;
    DispatchQueue::main()->async([&] { ++n; });
    EXPECT_TRUE(runUntil([&] { return true; }));
    EXPECT_EQ(n, 1);
}

TEST_F(MainQueuePumpTest, EachTestStartsWithAFreshClockAndAnEmptyQueue) {
    // Left behind on purpose; this TearDown and the next SetUp must drop it.
    EXPECT_EQ(clock_->monotonicNow(), 1000.0);
    EXPECT_EQ(testing::MainQueuePump::manualClock(), clock_);
    EXPECT_EQ(platform::Clock::shared(), clock_);
    DispatchQueue::main()->async([] { leftBehindRan = true; });
    DispatchQueue::main()->asyncAfter(1, [] { leftBehindRan = true; });
    Timer::scheduledTimer(1, true, [](const auto&) { leftBehindRan = true; });
}

TEST_F(MainQueuePumpTest, EachTestStartsWithAFreshClockAndAnEmptyQueueAgain) {
    EXPECT_EQ(clock_->monotonicNow(), 1000.0);
    EXPECT_EQ(runUntilIdle(), 0u);
    advance(10);
    EXPECT_EQ(runUntilIdle(), 0u);
    EXPECT_FALSE(leftBehindRan);
}

TEST(MainQueuePumpDeathTest, AdvanceNeedsAManualClock) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform::Clock::setShared(nullptr);
    EXPECT_DEATH(testing::MainQueuePump::advance(1), "needs a ManualClock");
}

} // namespace
