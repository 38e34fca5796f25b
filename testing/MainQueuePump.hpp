#pragma once
// Drives the main queue from a test: the test's thread is the main thread (the process's
// initial thread, where gtest runs the tests). Time moves only through advance().
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "platform/core/Clock.hpp"
#include "testing/ScopedClock.hpp"

namespace testing {

class MainQueuePump {
public:
    // Runs main-queue turns (blocks, due timers, delayed calls) until none is left.
    // Returns how many ran; a queue that never goes idle is a test failure.
    static std::size_t runUntilIdle();

    // Moves the installed ManualClock forward by `seconds`, stopping at every deadline
    // on the way: each due timer, delayed block (of any queue) and delayed call fires
    // in time order, and the main queue runs until idle after each step. A delayed block
    // handed to another queue is waited for (bounded) until it finished or blocks.
    // A repeating timer therefore fires once for every period that passes.
    static void advance(platform::TimeInterval seconds);

    // Runs the main queue until predicate() holds (true) or nothing is left to make it hold;
    // with a ManualClock `bound` is virtual time, real time a safety net (testing/Quiet.hpp).
    static bool runUntil(const std::function<bool()>& predicate,
                         std::chrono::milliseconds bound = std::chrono::seconds(10));

    // The ManualClock installed as the shared clock (a fatal fault when there is none).
    static std::shared_ptr<platform::ManualClock> manualClock();
};

// Installs a fresh ManualClock and an empty main queue for each test; drops whatever
// the test left queued or scheduled, and puts back the clock from before, afterwards.
class MainQueueTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::size_t runUntilIdle() { return MainQueuePump::runUntilIdle(); }
    void advance(platform::TimeInterval seconds) { MainQueuePump::advance(seconds); }
    bool runUntil(const std::function<bool()>& predicate,
                  std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        return MainQueuePump::runUntil(predicate, bound);
    }

    std::shared_ptr<platform::ManualClock> clock_;

private:
    std::optional<ScopedClock> sharedClock_;
};

} // namespace testing
