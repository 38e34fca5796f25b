/*
 * Checks timers and delayed calls against a manual clock that stands at 1000 when a test begins,
 * so fire times can be compared exactly. Time moves in two ways: advance() halts at the deadlines
 * on its way and runs what is due there, while clock_->advance() merely jumps the clock and leaves
 * due work waiting for runUntilIdle(). Callbacks write to locals of the test by reference, so the
 * repeating timers are invalidated or reset before those locals go away.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/dispatch/RunLoop.hpp"
#include "testing/MainQueuePump.hpp"

using namespace platform::dispatch;
using platform::AnyMap;
using platform::AnyValue;
using platform::TimeInterval;

namespace {

class TimerTest : public testing::MainQueueTest {};

} // namespace

TEST_F(TimerTest, OneShotFiresOnceAndKeepsItsUserInfo) {
    std::vector<TimeInterval> firedAt;
    bool validInCallback = false;
    auto timer = Timer::scheduledTimer(
        2.5, false,
        [&](const std::shared_ptr<Timer>& t) {
            firedAt.push_back(clock_->monotonicNow());
            validInCallback = t->isValid();
        },
        AnyMap{{"caption", "hello"}});

    // 1002.4 is just short of the deadline. The next advance ends at 1012.4, yet the recorded time
    // is 1002.5, because the pump stops the clock at the deadline before running the callback.
    advance(2.4);
    EXPECT_TRUE(firedAt.empty());
    EXPECT_TRUE(timer->isValid());
    advance(10);
    EXPECT_EQ(firedAt, (std::vector<TimeInterval>{1002.5}));
    EXPECT_TRUE(validInCallback);
    // A one-shot timer turns invalid after its callback has returned, not before it, and its user
    // info can still be read then.
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(timer->userInfo().asMap()->operator[]("caption"), AnyValue("hello"));
    EXPECT_EQ(timer->timeInterval(), 2.5);
}

TEST_F(TimerTest, RepeatingTimerUnderThePumpFiresEveryPeriod) {
    std::vector<TimeInterval> firedAt;
    auto timer =
        Timer::scheduledTimer(1.0, true, [&](const auto&) { firedAt.push_back(clock_->monotonicNow()); });
    advance(3.5);
    EXPECT_EQ(firedAt, (std::vector<TimeInterval>{1001, 1002, 1003}));
    // Landing exactly on a boundary counts as due: 1003.5 plus 0.5 is 1004, the fourth firing.
    advance(0.5);
    EXPECT_EQ(firedAt.size(), 4u);
    EXPECT_TRUE(timer->isValid());
    timer->invalidate();
    advance(5);
    EXPECT_EQ(firedAt.size(), 4u);
}

TEST_F(TimerTest, ARawClockJumpFiresARepeatingTimerOnceAndKeepsItsPhase) {
    int fired = 0;
    auto timer = Timer::scheduledTimer(1.0, true, [&](const auto&) { ++fired; });
    // The jump to 1010.5 skips over ten boundaries, 1001 to 1010, without running the loop between
    // them; they merge into a single firing.
    clock_->advance(10.5);
    runUntilIdle();
    EXPECT_EQ(fired, 1);
    // Next boundary of the original schedule: 1011.
    EXPECT_EQ(RunLoop::main().nextDeadline(), 1011.0);
    advance(0.5);
    EXPECT_EQ(fired, 2);
    timer->invalidate();
}

TEST_F(TimerTest, InvalidateFromItsOwnCallback) {
    int fired = 0;
    auto owner = std::make_shared<int>(7);
    std::weak_ptr<int> watch = owner;
    // The closure holds its own share of the int. Once the local pointer is reset, the weak
    // pointer shows exactly when the closure is destroyed.
    Timer::scheduledTimer(1.0, true, [&, owner](const std::shared_ptr<Timer>& t) {
        if (++fired == 2)
            t->invalidate();
        EXPECT_EQ(*owner, 7); // captures stay alive while the callback runs
    });
    owner.reset();
    advance(5);
    EXPECT_EQ(fired, 2);
    // The invalidated timer released its callback and what it captured.
    EXPECT_TRUE(watch.expired());
}

TEST_F(TimerTest, TheRunLoopKeepsAnUnreferencedTimerUntilInvalidated) {
    int fired = 0;
    std::weak_ptr<Timer> weak = Timer::scheduledTimer(1.0, true, [&](const auto&) { ++fired; });
    advance(2);
    EXPECT_EQ(fired, 2);
    ASSERT_FALSE(weak.expired());
    // The locked pointer is a temporary that dies with this statement, so the weak pointer expires
    // only if the loop dropped its own reference during invalidate().
    weak.lock()->invalidate();
    EXPECT_TRUE(weak.expired());
}

TEST_F(TimerTest, FireOutOfSchedule) {
    int repeatingFired = 0;
    auto repeating = Timer::scheduledTimer(1.0, true, [&](const auto&) { ++repeatingFired; });
    advance(0.5);
    // Fires by hand at 1000.5, and the callback has run by the time the call returns.
    repeating->fire();
    EXPECT_EQ(repeatingFired, 1);
    advance(0.5); // the schedule is kept: fires at 1001
    EXPECT_EQ(repeatingFired, 2);
    repeating->invalidate();
    repeating->fire();
    EXPECT_EQ(repeatingFired, 2);

    int oneShotFired = 0;
    auto oneShot = Timer::scheduledTimer(1.0, false, [&](const auto&) { ++oneShotFired; });
    // Firing a one-shot by hand uses it up, so passing its due time later adds nothing.
    oneShot->fire();
    EXPECT_FALSE(oneShot->isValid());
    advance(2);
    EXPECT_EQ(oneShotFired, 1);
}

TEST_F(TimerTest, NonPositiveIntervalsBecomeTheMinimum) {
    int fired = 0;
    auto timer = Timer::scheduledTimer(0, true, [&](const auto&) { ++fired; });
    EXPECT_EQ(timer->timeInterval(), 0.0001);
    // Ten periods of 0.0001 fit into 0.001.
    advance(0.001);
    EXPECT_EQ(fired, 10);
    timer->invalidate();
}

TEST_F(TimerTest, TimerInvalidatedWhileItsFiringIsQueuedDoesNotFire) {
    int fired = 0;
    auto timer = Timer::scheduledTimer(1.0, false, [&](const auto&) { ++fired; });
    clock_->advance(1.0); // due: its turn is queued
    timer->invalidate();
    runUntilIdle();
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, ResetInvalidatesTimers) {
    auto timer = Timer::scheduledTimer(1.0, true, [](const auto&) {});
    RunLoop::main().reset();
    EXPECT_FALSE(timer->isValid());
    EXPECT_FALSE(RunLoop::main().nextDeadline().has_value());
}

TEST_F(TimerTest, DelayedCallsAreCancelledByTargetAndAction) {
    int service = 0, other = 0;
    struct Case {
        const char* name;
        std::function<void()> cancel;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nothing cancelled", [] {}, {"service show", "service hide", "other show"}},
        {"one action",
         [&] { cancelPreviousPerformRequests(&service, "show"); },
         {"service hide", "other show"}},
        {"every action of the target", [&] { cancelPreviousPerformRequests(&service); }, {"other show"}},
        {"unknown action",
         [&] { cancelPreviousPerformRequests(&service, "nope"); },
         {"service show", "service hide", "other show"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> ran;
        performAfterDelay(&service, "show", 0.2, [&] { ran.push_back("service show"); });
        performAfterDelay(&service, "hide", 0.3, [&] { ran.push_back("service hide"); });
        performAfterDelay(&other, "show", 0.4, [&] { ran.push_back("other show"); });
        // Cancels happen at 0.1, before the earliest call at 0.2. The advance by 1 then runs
        // whatever is left, so no call leaks into the next case.
        advance(0.1);
        c.cancel();
        advance(1);
        EXPECT_EQ(ran, c.expected);
    }

    // Due but not yet run: a cancel still withdraws it.
    bool ran = false;
    performAfterDelay(&service, "show", 0.2, [&] { ran = true; });
    clock_->advance(0.2);
    cancelPreviousPerformRequests(&service, "show");
    runUntilIdle();
    EXPECT_FALSE(ran);

    // Re-scheduling after a cancel (the typing debounce): only the last one runs.
    int searches = 0;
    // Passes are 0.1 apart and the delay is 0.2, so a pending call is withdrawn halfway. The fifth
    // has waited 0.1 when the loop ends and runs during the final advance.
    for (int i = 0; i < 5; ++i) {
        cancelPreviousPerformRequests(&service, "performSearch");
        performAfterDelay(&service, "performSearch", 0.2, [&] { ++searches; });
        advance(0.1);
    }
    advance(0.2);
    EXPECT_EQ(searches, 1);
}
