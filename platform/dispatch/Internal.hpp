#pragma once
// Shared between the dispatch sources; not for use outside platform/dispatch.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/core/Clock.hpp"
#include "platform/dispatch/Dispatch.hpp"

namespace platform::dispatch::detail {

// Main loop.
void postMain(Block block);

// Delayed entries of every queue, ordered by (deadline, scheduling order).
void scheduleAfter(TimeInterval delay, std::shared_ptr<DispatchQueue> queue, Block block);

// Marks the calling thread as blocked for the length of a wait: runs the debug check,
// lets the thread pool replace the blocked worker, and releases the test pump.
class BlockingScope {
public:
    explicit BlockingScope(const char* what);
    ~BlockingScope();
    BlockingScope(const BlockingScope&) = delete;
    BlockingScope& operator=(const BlockingScope&) = delete;
};

// A mutex and condition variable that a manual-clock listener can reach safely.
struct Waitable {
    std::mutex mutex;
    std::condition_variable cv;
};

// The clock-port monotonic time at which a wait of `timeout` seconds begun now ends; absent
// for a wait without end. Taken when the wait is called, before anything else, so that a
// test that sees the waiter blocked and advances the clock cannot move the deadline.
std::optional<TimeInterval> deadlineAfter(std::optional<TimeInterval> timeout);

// A wait on w->cv until ready() or the clock port reaches `deadline` (none: no end). Made, lock
// held on w->mutex, before the caller enters its BlockingScope: under a ManualClock it listens
// to the clock from then on, wakes on every advance, and the advance that reaches the deadline
// counts the waiter as busy (diagnostics::busyBlocks) at once, before its thread has woken. The
// caller ends that count with endWake() once it has left its BlockingScope, so a waiter a test
// saw blocked is never seen idle on its way out.
class ClockWait {
public:
    ClockWait(std::shared_ptr<Waitable> w, std::optional<TimeInterval> deadline);
    ~ClockWait();
    ClockWait(const ClockWait&) = delete;
    ClockWait& operator=(const ClockWait&) = delete;

    // Lock held on w->mutex; true when ready() holds.
    bool wait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready);
    // Lock released, still inside the BlockingScope; `got` is what wait() returned.
    void leaving(bool got);
    void endWake();

private:
    struct Wake;
    std::shared_ptr<Waitable> w_;
    std::optional<TimeInterval> deadline_;
    std::shared_ptr<Clock> clock_;
    std::shared_ptr<ManualClock> manual_;
    std::shared_ptr<Wake> wake_;
    int listener_ = 0;
    bool wokeByClock_ = false;
};

// Queues the block through `enqueue` and blocks the caller until it has run (a sync).
void blockUntilRun(const std::function<void(Block)>& enqueue, Block block);

// The stack of queues whose blocks the calling thread is running: a chain of these scopes on
// its stack, so the thread keeps no heap memory and no thread-exit destructor for it (a pool
// thread still retiring when the process ends leaves nothing behind).
class CurrentQueueScope {
public:
    explicit CurrentQueueScope(const DispatchQueue* queue);
    ~CurrentQueueScope();
    CurrentQueueScope(const CurrentQueueScope&) = delete;
    CurrentQueueScope& operator=(const CurrentQueueScope&) = delete;

    const DispatchQueue* queue() const { return queue_; }
    const CurrentQueueScope* outer() const { return outer_; }

private:
    const DispatchQueue* queue_;
    const CurrentQueueScope* outer_;
};
bool isRunningQueue(const DispatchQueue* queue);
const DispatchQueue* forbiddingQueue();

// A delayed block handed to a queue other than main, tracked for the pump until it
// finishes or blocks.
struct FiredToken;
// The caller keeps the token alive until endFired().
void beginFired(FiredToken* token);
void endFired();
void releaseCurrentFired();

} // namespace platform::dispatch::detail
