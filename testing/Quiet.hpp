#pragma once
// Waiting on events instead of the wall clock: when the process is quiet, what the manual
// clock does inside MainQueuePump::runUntil, and the answers test servers hold for the test.
//
// MainQueuePump::runUntil(predicate, bound) with a ManualClock installed: `bound` is virtual
// time. Once the process is quiet and the predicate still fails, the clock moves to the next
// deadline within `bound` of the start; with none left it answers false (after a grace of 250 ms,
// or `bound` when shorter, for work the pump cannot see, such as a thread of the test's own
// posting to main). An answer a
// test server holds does not keep it waiting. Real time bounds the wait only as a safety net
// (safetyNet()): running into it fails the case with what the pump saw. Without a ManualClock
// `bound` is real time and false comes at its end, as the app's own clock runs.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace testing {

// Pumps until the main queue, the other dispatch queues and the transfer threads are all
// idle: no main-queue turn queued, no block of another queue queued or running, no HTTP task
// in flight or its answer undelivered, except answers a test server holds (HeldAnswers).
// Moves no time. For a row that expects nothing: compare once it holds. Still busy after the
// safety net fails the case with what it saw; true when quiet.
bool runUntilQuiet();
// True when runUntilQuiet would stop now (after running what is queued on main).
bool isQuiet();
// What the pump sees now, for failure messages.
std::string pumpState();
// The real time after which a wait counts as stuck.
std::chrono::milliseconds safetyNet();

// Sets the safety net while alive (the pump's own tests make it short), then restores it.
class ScopedSafetyNet {
public:
    explicit ScopedSafetyNet(std::chrono::milliseconds bound);
    ~ScopedSafetyNet();
    ScopedSafetyNet(const ScopedSafetyNet&) = delete;
    ScopedSafetyNet& operator=(const ScopedSafetyNet&) = delete;

private:
    std::chrono::milliseconds previous_;
};

// Answers a test server holds back until the test releases them: the HTTP tasks waiting on
// them do not keep the process busy. A source counts while it lives; `count` is called from
// the main thread and must be safe against the server's threads. The LoopbackServers count
// their answers waiting out a delay of heldAnswerDelay seconds or more while their client still
// waits (platform::clientsStillWaiting: a cancelled task's answer no longer counts), as the local
// services count theirs; a shorter delay is a slow answer the pump waits for.
inline constexpr double heldAnswerDelay = 1.0;
class HeldAnswers {
public:
    explicit HeldAnswers(std::function<std::size_t()> count);
    ~HeldAnswers();
    HeldAnswers(const HeldAnswers&) = delete;
    HeldAnswers& operator=(const HeldAnswers&) = delete;

    // Held by every source.
    static std::size_t now();

private:
    int id_;
};

} // namespace testing
