#include "testing/MainQueuePump.hpp"

#include <algorithm>

#include "platform/core/Fatal.hpp"
#include "platform/dispatch/RunLoop.hpp"
#include "testing/ProcessEnd.hpp"

namespace testing {

using platform::dispatch::RunLoop;

namespace {
// Every suite on the pump ends as the app does.
[[maybe_unused]] const bool pumpSuitesDrainAtEnd = drainAtProcessEnd();

constexpr std::size_t maxTurns = 1'000'000;
// How long a delayed block on another queue may take before the pump moves on.
constexpr auto delayedWorkBound = std::chrono::seconds(5);

std::size_t drain() {
    std::size_t turns = RunLoop::main().runUntilIdle(maxTurns);
    if (turns >= maxTurns)
        ADD_FAILURE() << "the main queue never became idle (" << turns << " turns)";
    return turns;
}

// Lets the delayed blocks handed to other queues finish, then runs what they posted.
void settle() {
    for (int round = 0; round < 100; ++round) {
        RunLoop::main().waitForDelayedWork(delayedWorkBound);
        if (drain() == 0)
            return;
    }
}
} // namespace

std::size_t MainQueuePump::runUntilIdle() {
    return drain();
}

std::shared_ptr<platform::ManualClock> MainQueuePump::manualClock() {
    auto manual = std::dynamic_pointer_cast<platform::ManualClock>(platform::Clock::shared());
    if (!manual)
        platform::fatal("MainQueuePump needs a ManualClock installed as the shared clock");
    return manual;
}

void MainQueuePump::advance(platform::TimeInterval seconds) {
    auto clock = manualClock();
    settle();
    const platform::TimeInterval target = clock->monotonicNow() + std::max(0.0, seconds);
    for (;;) {
        auto next = RunLoop::main().nextDeadline();
        if (!next || *next > target + 1e-9)
            break;
        const platform::TimeInterval now = clock->monotonicNow();
        if (*next > now)
            clock->advance(*next - now);
        // The clock's listener fires what is due; this catches a deadline that the sum
        // above missed by a rounding error.
        RunLoop::main().fireDue(std::max(*next, clock->monotonicNow()));
        settle();
    }
    const platform::TimeInterval now = clock->monotonicNow();
    if (target > now)
        clock->advance(target - now);
    RunLoop::main().fireDue(target);
    settle();
}

bool MainQueuePump::runUntil(const std::function<bool()>& predicate, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        drain();
        if (predicate())
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        // Wakes at once when a turn arrives; the slice only bounds how long a change
        // made by another thread without posting to main goes unseen.
        RunLoop::main().waitForWork(
            std::min<std::chrono::nanoseconds>(deadline - now, std::chrono::milliseconds(2)));
    }
}

void MainQueueTest::SetUp() {
    RunLoop::main().reset();
    clock_ = std::make_shared<platform::ManualClock>();
    platform::Clock::setShared(clock_);
}

void MainQueueTest::TearDown() {
    RunLoop::main().reset();
    platform::Clock::setShared(nullptr);
}

} // namespace testing
