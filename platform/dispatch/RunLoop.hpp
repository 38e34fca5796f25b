#pragma once
// The main run loop: turns of the main queue (one block or timer firing per turn), the
// delayed calls by target and action, and the hooks the test pump drives it with.
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/dispatch/Dispatch.hpp"

namespace platform::dispatch {

class RunLoop {
public:
    static RunLoop& main();

    // Runs turns on the main thread until stop(), waiting for work in between (the app).
    void run();
    // Makes run() return after its current turn. Any thread.
    void stop();

    // Runs one queued turn, if any. Main thread only.
    bool runOneTurn();
    // Runs turns until none is queued, also those queued meanwhile; returns how many ran.
    // Stops after maxTurns (a block that keeps re-posting itself never goes idle).
    std::size_t runUntilIdle(std::size_t maxTurns = 1'000'000);
    // Blocks up to `bound` of real time until a turn is queued; true when one is.
    bool waitForWork(std::chrono::nanoseconds bound);
    // True while the calling thread runs a main-queue turn.
    static bool isInTurn();

    // Observers run on the main thread at the end of every outermost main-queue turn,
    // still inside it (isInTurn() holds), in order of registration (the UI's layout pass).
    // Work they post runs in later turns. reset() keeps them. Returns an id.
    using TurnEndObserver = std::function<void()>;
    int addTurnEndObserver(TurnEndObserver observer);
    void removeTurnEndObserver(int id);

    // Drops every queued turn, delayed block (of every queue), timer and delayed call,
    // invalidating the timers. Between tests.
    void reset();

    // For the test pump: the earliest deadline of any delayed block, timer or delayed
    // call on any queue (clock-port monotonic seconds).
    std::optional<TimeInterval> nextDeadline();
    // Hands every entry due at the clock's time (or at `upTo`, when later) to its queue,
    // in order of deadline, equal deadlines in order of scheduling.
    void fireDue(std::optional<TimeInterval> upTo = std::nullopt);
    // Waits up to `bound` of real time until the delayed blocks handed to queues other
    // than main have finished or are blocked in a wait. True when none is left.
    bool waitForDelayedWork(std::chrono::nanoseconds bound);

private:
    RunLoop() = default;
};

// Calls `block` on the main run loop after `delay` seconds of the clock port, in a
// later turn also for a zero delay. `target` and `action` only name the call for
// cancelPreviousPerformRequests; the block itself decides what it holds.
void performAfterDelay(const void* target, std::string action, TimeInterval delay, Block block);
// Withdraws every pending delayed call of target (and of that action only, when given).
void cancelPreviousPerformRequests(const void* target);
void cancelPreviousPerformRequests(const void* target, const std::string& action);

namespace diagnostics {
// Threads now blocked in a semaphore or group wait or a sync (tests wait for a waiter
// to be in place before they advance the manual clock).
std::size_t blockedWaits();
// Blocks of other queues queued or running, not blocked in a wait, and waiters released but not
// yet awake: by a semaphore's signal, or by the manual clock reaching their time-out (the device
// shell waits for them to reach 0 before it calls the app idle).
std::size_t busyBlocks();
// Tests: runs on a waiter's thread when its timed semaphore or group wait has ended by the
// time-out, before the waiter leaves the wait and counts as running again; null removes it.
void setTimedOutWaiterHook(std::function<void()> hook);
} // namespace diagnostics

} // namespace platform::dispatch
