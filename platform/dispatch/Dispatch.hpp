#pragma once
// Dispatch queues, work items, groups, semaphores and main-run-loop timers.
// Every delay reads the Clock port: under a ManualClock, delayed work and timers
// become due only when a test advances the clock (see testing/MainQueuePump.hpp).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Date.hpp"

namespace platform::dispatch {

using Block = std::function<void()>;

// True on the thread that runs the main queue. The main thread is the process's initial
// thread (the one that ran static initialisation, i.e. main() and the gtest runner),
// unless adoptMainThread() named another one.
bool isMainThread();
// Makes the calling thread the main thread from now on.
void adoptMainThread();

// Debug check: called when code is about to block (semaphore or group wait, sync onto
// another queue) inside a main-queue turn or inside a block of a queue that forbids
// blocking waits (the HTTP delivery queue). The default handler writes one line to
// stderr in debug builds and does nothing in release builds. Null restores the default.
using BlockingWaitHandler = std::function<void(const std::string& what)>;
void setBlockingWaitHandler(BlockingWaitHandler handler);

class DispatchWorkItem {
public:
    explicit DispatchWorkItem(Block block);
    static std::shared_ptr<DispatchWorkItem> create(Block block);
    // Runs the block unless cancelled before it started.
    void perform();
    // An item cancelled before it starts never runs; one already running is not interrupted.
    void cancel();
    bool isCancelled() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

enum class QueueKind { serial, concurrent };
enum class QoS { background, utility, default_, userInitiated, userInteractive };

class DispatchQueue {
public:
    virtual ~DispatchQueue() = default;

    // The main queue: runs on the main thread, in turns of the main run loop.
    static std::shared_ptr<DispatchQueue> main();
    // A global concurrent queue on the bounded thread pool.
    static std::shared_ptr<DispatchQueue> global(QoS qos = QoS::default_);
    static std::shared_ptr<DispatchQueue> create(std::string label, QueueKind kind = QueueKind::serial);

    virtual std::string label() const = 0;
    virtual bool isMain() const { return false; }
    // True when called from a block this queue is running.
    virtual bool isCurrent() const = 0;

    // Always later: never runs the block inline, also when already on this queue.
    virtual void async(Block block) = 0;
    void async(std::shared_ptr<DispatchWorkItem> item);
    // Runs the block on this queue and waits for it; a sync onto the current serial queue is a fault.
    virtual void sync(Block block) = 0;
    // Runs after `delay` seconds of the clock port; blocks with equal deadlines run in order of scheduling.
    virtual void asyncAfter(TimeInterval delay, Block block) = 0;
    void asyncAfter(TimeInterval delay, std::shared_ptr<DispatchWorkItem> item);

    // Marks this queue as one whose blocks must never block (see setBlockingWaitHandler).
    void forbidBlockingWaits(bool forbid = true) { blockingForbidden_.store(forbid); }
    bool blockingWaitsForbidden() const { return blockingForbidden_.load(); }

private:
    std::atomic<bool> blockingForbidden_{false};
};

class DispatchGroup {
public:
    DispatchGroup();
    static std::shared_ptr<DispatchGroup> create();
    void enter();
    void leave();
    // Runs block on queue once the count is zero; with no enters outstanding, after the current turn.
    void notify(std::shared_ptr<DispatchQueue> queue, Block block);
    // Waits until the count is zero or `timeout` seconds of the clock port have passed.
    // Returns false on time-out. Absent timeout waits for ever.
    bool wait(std::optional<TimeInterval> timeout = std::nullopt);

private:
    struct State;
    std::shared_ptr<State> state_;
};

class DispatchSemaphore {
public:
    explicit DispatchSemaphore(long value = 0);
    static std::shared_ptr<DispatchSemaphore> create(long value = 0);
    void signal();
    // Returns false on time-out (seconds of the clock port). Absent timeout waits for ever.
    bool wait(std::optional<TimeInterval> timeout = std::nullopt);

private:
    struct State;
    std::shared_ptr<State> state_;
};

// A timer scheduled on the main run loop (also when created on another thread).
// An interval of zero or less becomes 0.1 ms, so a repeating timer always moves time on. The object stays
// usable (user info readable) after a one-shot fires; it may be invalidated from its own callback.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(const std::shared_ptr<Timer>&)>;
    static std::shared_ptr<Timer> scheduledTimer(TimeInterval interval, bool repeats, Callback callback,
                                                 AnyValue userInfo = {});
    virtual ~Timer() = default;
    virtual void invalidate() = 0;
    virtual bool isValid() const = 0;
    // Fires now, out of schedule (a repeating timer keeps its schedule).
    virtual void fire() = 0;
    virtual TimeInterval timeInterval() const = 0;
    virtual const AnyValue& userInfo() const = 0;
};

} // namespace platform::dispatch
