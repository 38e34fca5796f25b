#include "testing/MainQueuePump.hpp"

#include <fmt/format.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/dispatch/RunLoop.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLSession.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/Quiet.hpp"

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

TEST_F(MainQueuePumpTest, RunUntilWaitsForOtherThreads) {
    bool arrived = false;
    std::thread worker([&] { DispatchQueue::main()->async([&] { arrived = true; }); });
    EXPECT_TRUE(runUntil([&] { return arrived; }));
    worker.join();

    // A predicate that already holds returns at once, after running what is queued.
    int n = 0;
    DispatchQueue::main()->async([&] { ++n; });
    EXPECT_TRUE(runUntil([&] { return true; }));
    EXPECT_EQ(n, 1);
}

// With the manual clock the bound is virtual time: once nothing else is left, the clock moves
// from deadline to deadline within the bound; past it the answer is false, the clock at the
// last deadline it reached.
TEST_F(MainQueuePumpTest, RunUntilMovesTheManualClockWithinItsBoundOnceNothingElseIsLeft) {
    auto main = DispatchQueue::main();
    Strings log;
    main->asyncAfter(3.0, [&] { log.push_back("3"); });
    main->asyncAfter(30.0, [&] { log.push_back("30"); });
    EXPECT_TRUE(runUntil([&] { return !log.empty(); }));
    EXPECT_EQ(log, Strings{"3"});
    EXPECT_EQ(clock_->monotonicNow(), 1003.0);

    EXPECT_FALSE(runUntil([&] { return log.size() == 2; }, std::chrono::seconds(20)));
    EXPECT_EQ(log, Strings{"3"});
    EXPECT_EQ(clock_->monotonicNow(), 1003.0);
    EXPECT_TRUE(runUntil([&] { return log.size() == 2; }, std::chrono::seconds(30)));
    EXPECT_EQ(clock_->monotonicNow(), 1030.0);
}

// Work on another queue is waited for before the clock moves: its answer comes first.
TEST_F(MainQueuePumpTest, RunUntilLetsOtherQueuesFinishBeforeItMovesTheClock) {
    auto serial = DispatchQueue::create("pump.slow");
    std::atomic<bool> go{false};
    Strings log;
    serial->async([&] {
        while (!go.load())
            std::this_thread::yield();
        DispatchQueue::main()->async([&] { log.push_back("answer"); });
    });
    DispatchQueue::main()->asyncAfter(1.0, [&] { log.push_back("timer"); });
    std::thread releaser([&] { go = true; });
    EXPECT_TRUE(runUntil([&] { return log.size() == 2; }));
    releaser.join();
    EXPECT_EQ(log, (Strings{"answer", "timer"}));
}

TEST_F(MainQueuePumpTest, RunUntilFailsWithWhatItSawWhenTheWaitNeverEnds) {
    testing::ScopedSafetyNet net(std::chrono::milliseconds(50));
    auto serial = DispatchQueue::create("pump.stuck");
    std::atomic<bool> go{false};
    serial->async([&] {
        while (!go.load())
            std::this_thread::yield();
    });
    EXPECT_NONFATAL_FAILURE(runUntil([] { return false; }), "blocks of other queues busy 1");
    EXPECT_NONFATAL_FAILURE(testing::runUntilQuiet(), "never became quiet");
    go = true;
    EXPECT_TRUE(testing::runUntilQuiet());
}

TEST_F(MainQueuePumpTest, ScopedSafetyNetRestoresTheOneBefore) {
    const auto before = testing::safetyNet();
    {
        testing::ScopedSafetyNet net(std::chrono::milliseconds(7));
        EXPECT_EQ(testing::safetyNet(), std::chrono::milliseconds(7));
    }
    EXPECT_EQ(testing::safetyNet(), before);
}

// Without a manual clock the bound is real time, as the app's own clock runs.
TEST(MainQueuePumpRealClock, RunUntilGivesUpAfterItsRealBound) {
    RunLoop::main().reset();
    auto realClock = testing::scopedClock(nullptr);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(testing::MainQueuePump::runUntil([] { return false; }, std::chrono::milliseconds(30)));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

// A row that expects nothing: quiet means every answer the loopback server gave was handled
// on main, and the clock never moved.
TEST_F(MainQueuePumpTest, RunUntilQuietWaitsForAnswersOfTheLoopbackServerToBeHandled) {
    testing::LoopbackServer server;
    server.route("GET", "/a", testing::ScriptedResponse::text(200, "a"));
    testing::ScriptedResponse slow = testing::ScriptedResponse::text(200, "slow");
    slow.delay = 0.2;
    server.route("GET", "/slow", slow);
    auto session = platform::net::URLSession::create(platform::net::URLSessionConfiguration::ephemeral());
    Strings handled;
    for (const char* path : {"/a", "/slow"}) {
        const std::string name = path;
        session->dataTask(*platform::net::URLRequest::fromString(server.url(path)), [&, name](auto, auto, auto) {
            DispatchQueue::main()->async([&, name] { handled.push_back(name); });
        })->resume();
    }
    EXPECT_TRUE(testing::runUntilQuiet());
    std::sort(handled.begin(), handled.end());
    EXPECT_EQ(handled, (Strings{"/a", "/slow"}));
    EXPECT_EQ(clock_->monotonicNow(), 1000.0);
    EXPECT_TRUE(testing::isQuiet());
    session->invalidateAndCancel();
}

// A held answer comes when the test releases it: quiet does not wait for it, and runUntil
// waits for it once released.
TEST_F(MainQueuePumpTest, RunUntilQuietLeavesAHeldAnswerToTheTest) {
    testing::LoopbackServer server;
    testing::ScriptedResponse held = testing::ScriptedResponse::text(200, "held");
    held.delay = 600;
    server.route("GET", "/held", held);
    auto session = platform::net::URLSession::create(platform::net::URLSessionConfiguration::ephemeral());
    bool answered = false;
    session->dataTask(*platform::net::URLRequest::fromString(server.url("/held")), [&](auto, auto, auto) {
        DispatchQueue::main()->async([&] { answered = true; });
    })->resume();
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(runUntil([&] { return testing::HeldAnswers::now() == 1; }));
    EXPECT_TRUE(testing::runUntilQuiet());
    EXPECT_FALSE(answered);
    EXPECT_NE(testing::pumpState().find("answers held 1"), std::string::npos)
        << testing::pumpState();
    server.releaseDelayed();
    EXPECT_EQ(testing::HeldAnswers::now(), 0u) << "a released answer stops counting at once";
    EXPECT_TRUE(runUntil([&] { return answered; }));
    EXPECT_EQ(testing::HeldAnswers::now(), 0u);
    session->invalidateAndCancel();
}

// An answer held for a task that was cancelled meanwhile is no longer waited for: counted
// still, it would hide a task of the same count in flight, and quiet would come too early.
TEST_F(MainQueuePumpTest, AHeldAnswerStopsCountingOnceItsTaskIsCancelled) {
    testing::LoopbackServer server;
    testing::ScriptedResponse held = testing::ScriptedResponse::text(200, "held");
    held.delay = 600;
    server.route("GET", "/held", held);
    testing::ScriptedResponse slow = testing::ScriptedResponse::text(200, "slow");
    slow.delay = 0.2;
    server.route("GET", "/slow", slow);
    auto session = platform::net::URLSession::create(platform::net::URLSessionConfiguration::ephemeral());
    bool slowHandled = false;
    auto cancelled = session->dataTask(*platform::net::URLRequest::fromString(server.url("/held")), [](auto, auto, auto) {});
    cancelled->resume();
    ASSERT_TRUE(runUntil([&] { return testing::HeldAnswers::now() == 1; }));
    session->dataTask(*platform::net::URLRequest::fromString(server.url("/slow")), [&](auto, auto, auto) {
        DispatchQueue::main()->async([&] { slowHandled = true; });
    })->resume();
    cancelled->cancel();
    EXPECT_TRUE(testing::runUntilQuiet());
    EXPECT_TRUE(slowHandled) << "quiet before the answer in flight was handled";
    EXPECT_EQ(testing::HeldAnswers::now(), 0u);
    session->invalidateAndCancel();
}

TEST_F(MainQueuePumpTest, HeldAnswersCountsWhileItsSourceLives) {
    const auto before = testing::HeldAnswers::now();
    {
        testing::HeldAnswers two([] { return std::size_t{2}; });
        EXPECT_EQ(testing::HeldAnswers::now(), before + 2);
    }
    EXPECT_EQ(testing::HeldAnswers::now(), before);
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
    auto realClock = testing::scopedClock(nullptr);
    EXPECT_DEATH(testing::MainQueuePump::advance(1), "needs a ManualClock");
}

} // namespace
