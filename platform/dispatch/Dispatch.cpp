/*
 * Implements dispatch queues, groups, semaphores and work items on one shared worker pool, with
 * main queue blocks handed to postMain. Serial queues collect blocks and run them through a single
 * drain job in the pool; concurrent queues submit each block as its own job. Waits that have to
 * block go through BlockingScope, which reports forbidden ones and gives up the worker's slot in
 * the pool; group and semaphore waits also use ClockWait, which lets a ManualClock end a timeout.
 * The counter wakingWaiters covers the gap between a release and the waiter's wake-up, so that
 * busyBlocks still counts that waiter.
 */
#include "platform/dispatch/Dispatch.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <thread>
#include <vector>

#include "platform/core/Clock.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Internal.hpp"
#include "platform/dispatch/RunLoop.hpp"

namespace platform::dispatch {

// ---------------------------------------------------------------- main thread

namespace {
// Initialised during static initialisation, which runs on the process's initial thread.
std::atomic<std::thread::id> mainThreadId{std::this_thread::get_id()};
} // namespace

bool isMainThread() {
    return std::this_thread::get_id() == mainThreadId.load();
}

// The calling thread becomes the main one; isMainThread turns false for the thread that held the
// role before.
void adoptMainThread() {
    mainThreadId.store(std::this_thread::get_id());
}

// ---------------------------------------------------------------- blocking check

namespace {
std::mutex handlerMutex;
// Allocated once and not freed, so threads still running at process exit do not meet a destroyed
// object.
std::shared_ptr<BlockingWaitHandler>& handlerSlot() {
    static auto* slot = new std::shared_ptr<BlockingWaitHandler>();
    return *slot;
}
std::atomic<std::size_t> blockedCount{0};
// Semaphore waiters a signal has released that have not yet left their wait: between the
// signal and their wake-up neither the pool nor a counter of the signaller sees them run.
std::atomic<std::size_t> wakingWaiters{0};

// The handler is copied under the lock and called outside it, so it may replace itself through
// setBlockingWaitHandler without deadlock and stays alive until its call ends. With no handler
// set, builds without NDEBUG print to stderr and others stay silent.
void reportBlocking(const std::string& what) {
    std::shared_ptr<BlockingWaitHandler> handler;
    {
        std::lock_guard lock(handlerMutex);
        handler = handlerSlot();
    }
    if (handler) {
        (*handler)(what);
        return;
    }
#ifndef NDEBUG
    std::fprintf(stderr, "dispatch: %s\n", what.c_str());
#endif
}
} // namespace

void setBlockingWaitHandler(BlockingWaitHandler handler) {
    std::lock_guard lock(handlerMutex);
    handlerSlot() = handler ? std::make_shared<BlockingWaitHandler>(std::move(handler)) : nullptr;
}

std::size_t diagnostics::blockedWaits() {
    return blockedCount.load();
}

// ---------------------------------------------------------------- thread pool

namespace {

// Set by a worker as it starts; BlockingScope uses it to tell whether a wait takes up a slot in
// the pool.
thread_local bool onPoolThread = false;

// A bounded pool: at most `limit` workers run blocks at once. A worker blocked in a
// dispatch wait does not count, so waits that depend on other queued work cannot
// starve the pool.
class Pool {
public:
    static Pool& shared() {
        // hardware_concurrency may return 0 when the number is unknown; the floor of 4 covers
        // that, so 2 cores give a limit of 4 and 16 cores give 16. The pool is not freed because
        // detached workers keep using it.
        static Pool* pool = new Pool(std::max<std::size_t>(4, std::thread::hardware_concurrency()));
        return *pool;
    }

    explicit Pool(std::size_t limit) : limit_(limit) {}

    void submit(Block block) {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(block));
            waiting_.store(tasks_.size(), std::memory_order_relaxed);
            // A worker is started when queued blocks outnumber idle workers and fewer than limit_
            // workers are unblocked. With one idle worker the first block is left to it; a second
            // one queued before it wakes makes 2 > 1 and starts another.
            if (tasks_.size() > idle_ && threads_ - blocked_ < limit_)
                spawnLocked();
        }
        cv_.notify_one();
    }

    // Blocks queued or running, less the workers blocked in a wait.
    std::size_t busy() {
        std::lock_guard lock(mutex_);
        const std::size_t working = tasks_.size() + running_;
        return working > blocked_ ? working - blocked_ : 0;
    }

    // Work is queued that no worker has taken yet (a hint, read without the lock).
    bool hasWaitingTasks() const { return waiting_.load(std::memory_order_relaxed) != 0; }

    // With a limit of 4 and four workers, one that blocks leaves 3 counted, so a fifth may start
    // for queued work. When the wait ends five are counted again, and work() lets one go after its
    // task.
    void setBlocked(bool blocked) {
        std::lock_guard lock(mutex_);
        if (blocked) {
            ++blocked_;
            if (!tasks_.empty() && tasks_.size() > idle_ && threads_ - blocked_ < limit_)
                spawnLocked();
        } else {
            --blocked_;
        }
    }

private:
    // Needs mutex_ held. threads_ goes up here rather than in the new thread, so the next submit
    // already counts it.
    void spawnLocked() {
        ++threads_;
        std::thread([this] { work(); }).detach();
    }

    void work() {
        onPoolThread = true;
        std::unique_lock lock(mutex_);
        for (;;) {
            // A loop, since the wait can end spuriously or another worker may have taken the block
            // first.
            while (tasks_.empty()) {
                ++idle_;
                cv_.wait(lock);
                --idle_;
            }
            Block task = std::move(tasks_.front());
            tasks_.pop_front();
            waiting_.store(tasks_.size(), std::memory_order_relaxed);
            ++running_;
            lock.unlock();
            task();
            // Destroys the captures while the mutex is free, as their destructors may submit work,
            // and while running_ still counts the block as busy.
            task = nullptr;
            lock.lock();
            --running_;
            if (threads_ - blocked_ > limit_) {
                --threads_;
                return;
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Block> tasks_;
    std::atomic<std::size_t> waiting_{0}; // tasks_.size(), for readers without the lock
    const std::size_t limit_;
    std::size_t threads_ = 0;
    std::size_t idle_ = 0;
    std::size_t blocked_ = 0;
    std::size_t running_ = 0;
};

// Head of this thread's chain of scopes, linked outward through outer().
thread_local const detail::CurrentQueueScope* innermostQueueScope = nullptr;

inline void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Guards a few instructions (a push, a swap): a contended lock spins instead of sleeping in the
// kernel, and the unlock is a plain store. Yields when the holder seems preempted.
class SpinLock {
public:
    void lock() {
        int spins = 0;
        while (flag_.exchange(true, std::memory_order_acquire)) {
            // Spins on a plain read, so waiting threads do not fight over the cache line with
            // writes; the exchange is tried again once the flag looks free.
            while (flag_.load(std::memory_order_relaxed)) {
                if (++spins < 128)
                    cpuRelax();
                else
                    std::this_thread::yield();
            }
        }
    }
    void unlock() { flag_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> flag_{false};
};

} // namespace

std::size_t diagnostics::busyBlocks() {
    return Pool::shared().busy() + wakingWaiters.load();
}

namespace {
std::mutex timedOutHookMutex;
std::shared_ptr<std::function<void()>>& timedOutHookSlot() {
    static auto* slot = new std::shared_ptr<std::function<void()>>();
    return *slot;
}
} // namespace

void diagnostics::setTimedOutWaiterHook(std::function<void()> hook) {
    std::lock_guard lock(timedOutHookMutex);
    timedOutHookSlot() = hook ? std::make_shared<std::function<void()>>(std::move(hook)) : nullptr;
}

// ---------------------------------------------------------------- detail

namespace detail {

CurrentQueueScope::CurrentQueueScope(const DispatchQueue* queue)
    : queue_(queue), outer_(innermostQueueScope) {
    innermostQueueScope = this;
}
CurrentQueueScope::~CurrentQueueScope() {
    innermostQueueScope = outer_;
}

// The whole chain counts, not just the innermost scope: a concurrent queue's sync inside a serial
// queue's block leaves both current, so a sync back onto the serial queue is still caught.
bool isRunningQueue(const DispatchQueue* queue) {
    for (const CurrentQueueScope* scope = innermostQueueScope; scope; scope = scope->outer())
        if (scope->queue() == queue)
            return true;
    return false;
}

const DispatchQueue* forbiddingQueue() {
    for (const CurrentQueueScope* scope = innermostQueueScope; scope; scope = scope->outer())
        if (scope->queue()->blockingWaitsForbidden())
            return scope->queue();
    return nullptr;
}

// The main thread is reported when it is inside a run loop turn; otherwise the queues around the
// call are checked. A pool worker then gives up its slot, so the work it waits for can get a
// thread.
BlockingScope::BlockingScope(const char* what) {
    if (isMainThread() && RunLoop::isInTurn())
        reportBlocking(std::string(what) + " blocks the main thread");
    else if (const DispatchQueue* q = forbiddingQueue())
        reportBlocking(std::string(what) + " blocks the queue \"" + q->label() + "\"");
    releaseCurrentFired();
    if (onPoolThread)
        Pool::shared().setBlocked(true);
    ++blockedCount;
}

BlockingScope::~BlockingScope() {
    --blockedCount;
    if (onPoolThread)
        Pool::shared().setBlocked(false);
}

// No timeout means no deadline and so an unlimited wait. NaN is taken as 0, because comparisons
// with it are false and a NaN deadline would not be reached.
std::optional<TimeInterval> deadlineAfter(std::optional<TimeInterval> timeout) {
    if (!timeout)
        return std::nullopt;
    return Clock::shared()->monotonicNow() + (std::isnan(*timeout) ? 0.0 : *timeout);
}

// Guarded by the waitable's mutex. A listener may still run once removed: `over` keeps it from
// counting.
struct ClockWait::Wake {
    bool over = false;
    bool counted = false;
};

// Only a deadline on a ManualClock needs the listener; the other cases return early and leave
// manual_ empty, which the destructor and wait() test for.
ClockWait::ClockWait(std::shared_ptr<Waitable> w, std::optional<TimeInterval> deadline)
    : w_(std::move(w)), deadline_(deadline), clock_(Clock::shared()) {
    if (!deadline_)
        return;
    manual_ = std::dynamic_pointer_cast<ManualClock>(clock_);
    if (!manual_)
        return;
    wake_ = std::make_shared<Wake>();
    std::weak_ptr<Waitable> weak = w_;
    // The tolerance absorbs rounding when a test reaches the deadline in steps.
    listener_ = manual_->addListener([weak, wake = wake_, clock = manual_.get(), until = *deadline_] {
        if (auto s = weak.lock()) {
            // Taking the waiter's mutex before notifying closes the gap between its check of the
            // clock and its sleep, in which a wake-up would be lost.
            std::lock_guard g(s->mutex);
            // Busy from the advance that ends the wait on: the waiter has not woken yet.
            if (!wake->over && !wake->counted && clock->monotonicNow() >= until - 1e-9) {
                wake->counted = true;
                ++wakingWaiters;
            }
            s->cv.notify_all();
        }
    });
}

ClockWait::~ClockWait() {
    if (manual_)
        manual_->removeListener(listener_);
}

bool ClockWait::wait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready) {
    if (!deadline_) {
        w_->cv.wait(lock, ready);
        return true;
    }
    const TimeInterval deadline = *deadline_;
    if (manual_) {
        // Uses the listener's tolerance: a hundred steps of 0.1 can add up to slightly less than
        // 10 and must still end a wait for 10.
        while (!ready() && manual_->monotonicNow() < deadline - 1e-9)
            w_->cv.wait(lock);
        // Woken between the clock's update and this wait's listener (another notify, or a
        // spurious wake): the listener will find the wait over, so the waiter counts itself.
        if (!wake_->counted && manual_->monotonicNow() >= deadline - 1e-9) {
            wake_->counted = true;
            ++wakingWaiters;
        }
        // From here on a late listener call leaves the counter alone; endWake takes back what was
        // counted.
        wake_->over = true;
        wokeByClock_ = wake_->counted;
        return ready();
    }
    while (!ready()) {
        const TimeInterval remaining = deadline - clock_->monotonicNow();
        if (remaining <= 0)
            break;
        // Sleeps for at most one second and then asks the clock again, so 2.5 seconds remaining
        // become sleeps of about 1, 1 and 0.5.
        w_->cv.wait_for(lock, std::chrono::duration<double>(std::min(remaining, 1.0)));
    }
    return ready();
}

// Callers release the waitable's mutex first, so the hook may use the group or semaphore. A wait
// without a deadline cannot time out and skips it.
void ClockWait::leaving(bool got) {
    if (got || !deadline_)
        return;
    std::shared_ptr<std::function<void()>> hook;
    {
        std::lock_guard lock(timedOutHookMutex);
        hook = timedOutHookSlot();
    }
    if (hook)
        (*hook)();
}

void ClockWait::endWake() {
    if (wokeByClock_)
        --wakingWaiters;
    wokeByClock_ = false;
}

} // namespace detail

// ---------------------------------------------------------------- work items

struct DispatchWorkItem::State {
    explicit State(Block b) : block(std::move(b)) {}
    const Block block;
    std::atomic<bool> cancelled{false};
};

DispatchWorkItem::DispatchWorkItem(Block block) : state_(std::make_shared<State>(std::move(block))) {}

std::shared_ptr<DispatchWorkItem> DispatchWorkItem::create(Block block) {
    return std::make_shared<DispatchWorkItem>(std::move(block));
}

// The flag is read when the item is run, not when it is queued, so a cancel in between takes
// effect. A block that has already begun goes on to its end.
void DispatchWorkItem::perform() {
    if (!state_->cancelled.load() && state_->block)
        state_->block();
}

void DispatchWorkItem::cancel() {
    state_->cancelled.store(true);
}

bool DispatchWorkItem::isCancelled() const {
    return state_->cancelled.load();
}

// ---------------------------------------------------------------- queues

void DispatchQueue::async(std::shared_ptr<DispatchWorkItem> item) {
    async([item = std::move(item)] { item->perform(); });
}

void DispatchQueue::asyncAfter(TimeInterval delay, std::shared_ptr<DispatchWorkItem> item) {
    asyncAfter(delay, [item = std::move(item)] { item->perform(); });
}

namespace detail {

namespace {
struct SyncState : Waitable {
    bool done = false;
};
} // namespace

// Queues a block elsewhere and blocks until it has run.
void blockUntilRun(const std::function<void(Block)>& enqueue, Block block) {
    // Shared with the queued block, because the caller may wake and return while that block is
    // still inside notify_all or releasing the mutex.
    auto state = std::make_shared<SyncState>();
    // A sync waits by nature, so the check runs whether or not the block is quick.
    BlockingScope scope("sync");
    // Capturing block by reference works because this function does not return before done is set,
    // which comes after the block has run.
    enqueue([state, &block] {
        block();
        std::lock_guard lock(state->mutex);
        state->done = true;
        state->cv.notify_all();
    });
    std::unique_lock lock(state->mutex);
    state->cv.wait(lock, [&] { return state->done; });
}

} // namespace detail

namespace {

class MainQueue final : public DispatchQueue, public std::enable_shared_from_this<MainQueue> {
public:
    std::string label() const override { return "main"; }
    bool isMain() const override { return true; }
    bool isCurrent() const override { return isMainThread(); }
    void async(Block block) override { detail::postMain(std::move(block)); }
    // The main thread would be waiting for a block that it has to run itself, hence a fatal error
    // instead of a deadlock.
    void sync(Block block) override {
        if (isMainThread())
            fatal("DispatchQueue.sync onto the main queue from the main thread");
        detail::blockUntilRun([](Block b) { detail::postMain(std::move(b)); }, std::move(block));
    }
    void asyncAfter(TimeInterval delay, Block block) override {
        detail::scheduleAfter(delay, shared_from_this(), std::move(block));
    }
};

class SerialQueue final : public DispatchQueue, public std::enable_shared_from_this<SerialQueue> {
public:
    explicit SerialQueue(std::string label) : label_(std::move(label)) {}
    std::string label() const override { return label_; }
    bool isCurrent() const override { return detail::isRunningQueue(this); }

    void async(Block block) override {
        bool start;
        {
            std::lock_guard lock(lock_);
            items_.push_back(std::move(block));
            // Only the caller that finds no drain under way submits one; later blocks just join
            // items_. Three calls before the drain starts thus give one pool job with three
            // blocks, and having a single job is what keeps the queue serial.
            start = !draining_;
            draining_ = true;
        }
        // Submitted after the spin lock is released; self keeps the queue alive until the drain
        // has finished.
        if (start)
            Pool::shared().submit([self = shared_from_this()] { self->drain(); });
    }

    void sync(Block block) override {
        if (isCurrent())
            fatal("DispatchQueue.sync onto the current serial queue \"" + label_ + "\"");
        detail::blockUntilRun([this](Block b) { async(std::move(b)); }, std::move(block));
    }

    void asyncAfter(TimeInterval delay, Block block) override {
        detail::scheduleAfter(delay, shared_from_this(), std::move(block));
    }

private:
    // Takes all queued blocks under one lock and runs them; yields the worker when other
    // work waits for one, so that other queues get their turn.
    void drain() {
        detail::CurrentQueueScope scope(this);
        for (;;) {
            {
                std::lock_guard lock(lock_);
                if (items_.empty()) {
                    // Cleared under the same lock as the empty check. An async arriving later sees
                    // false and starts a new drain; with a gap between the two its block could be
                    // left behind.
                    draining_ = false;
                    return;
                }
                batch_.swap(items_); // items_ takes batch_'s room, so queueing rarely allocates
            }
            for (auto& block : batch_) {
                block();
                // Frees the captures right after the block instead of at the end of the batch.
                block = nullptr;
            }
            batch_.clear();
            if (batch_.capacity() > keptRoom)
                batch_ = {}; // a burst's room is not kept for ever
            // draining_ stays true on this way out, so async starts no second drain beside the one
            // submitted below, which goes behind the jobs already waiting.
            if (Pool::shared().hasWaitingTasks())
                break;
        }
        Pool::shared().submit([self = shared_from_this()] { self->drain(); });
    }

    static constexpr std::size_t keptRoom = 1024;

    const std::string label_;
    SpinLock lock_;
    std::vector<Block> items_;
    bool draining_ = false;
    std::vector<Block> batch_; // touched only by the draining worker
};

class ConcurrentQueue final : public DispatchQueue, public std::enable_shared_from_this<ConcurrentQueue> {
public:
    explicit ConcurrentQueue(std::string label) : label_(std::move(label)) {}
    std::string label() const override { return label_; }
    bool isCurrent() const override { return detail::isRunningQueue(this); }

    void async(Block block) override {
        // Blocks are taken up in order of submission but may overlap. The scope makes isCurrent
        // true inside the block.
        Pool::shared().submit([self = shared_from_this(), block = std::move(block)] {
            detail::CurrentQueueScope scope(self.get());
            block();
        });
    }

    // Concurrent blocks exclude nothing, so a sync runs on the calling thread.
    void sync(Block block) override {
        detail::CurrentQueueScope scope(this);
        block();
    }

    void asyncAfter(TimeInterval delay, Block block) override {
        detail::scheduleAfter(delay, shared_from_this(), std::move(block));
    }

private:
    const std::string label_;
};

} // namespace

std::shared_ptr<DispatchQueue> DispatchQueue::main() {
    static auto* queue = new std::shared_ptr<DispatchQueue>(std::make_shared<MainQueue>());
    return *queue;
}

std::shared_ptr<DispatchQueue> DispatchQueue::global(QoS qos) {
    static auto* queues = new std::array<std::shared_ptr<DispatchQueue>, 5>{
        std::make_shared<ConcurrentQueue>("global.background"),
        std::make_shared<ConcurrentQueue>("global.utility"),
        std::make_shared<ConcurrentQueue>("global.default"),
        std::make_shared<ConcurrentQueue>("global.userInitiated"),
        std::make_shared<ConcurrentQueue>("global.userInteractive"),
    };
    const auto index = static_cast<std::size_t>(qos);
    // A value outside the array falls back to index 2, the default queue.
    return (*queues)[index < queues->size() ? index : 2];
}

std::shared_ptr<DispatchQueue> DispatchQueue::create(std::string label, QueueKind kind) {
    if (kind == QueueKind::concurrent)
        return std::make_shared<ConcurrentQueue>(std::move(label));
    return std::make_shared<SerialQueue>(std::move(label));
}

// ---------------------------------------------------------------- groups

struct DispatchGroup::State : detail::Waitable {
    long count = 0;
    std::vector<std::pair<std::shared_ptr<DispatchQueue>, Block>> notifies;
};

DispatchGroup::DispatchGroup() : state_(std::make_shared<State>()) {}

std::shared_ptr<DispatchGroup> DispatchGroup::create() {
    return std::make_shared<DispatchGroup>();
}

void DispatchGroup::enter() {
    std::lock_guard lock(state_->mutex);
    ++state_->count;
}

void DispatchGroup::leave() {
    // Filled by a swap under the lock and queued after it, so the mutex is not held while other
    // queues are called. The swap also empties the list, so a registered block is handed out once.
    std::vector<std::pair<std::shared_ptr<DispatchQueue>, Block>> due;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->count <= 0)
            fatal("DispatchGroup.leave() without a matching enter()");
        if (--state_->count == 0) {
            due.swap(state_->notifies);
            state_->cv.notify_all();
        }
    }
    for (auto& [queue, block] : due)
        queue->async(std::move(block));
}

void DispatchGroup::notify(std::shared_ptr<DispatchQueue> queue, Block block) {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->count > 0) {
            state_->notifies.emplace_back(std::move(queue), std::move(block));
            return;
        }
    }
    queue->async(std::move(block));
}

bool DispatchGroup::wait(std::optional<TimeInterval> timeout) {
    const auto deadline = detail::deadlineAfter(timeout);
    std::unique_lock lock(state_->mutex);
    auto ready = [this] { return state_->count == 0; };
    // A wait that can be answered now does not enter BlockingScope and so is not reported as
    // blocking; a timeout of 0 or less is a plain poll.
    if (ready())
        return true;
    if (timeout && *timeout <= 0)
        return false;
    detail::ClockWait timed(state_, deadline);
    // The scope may run the installed handler and takes the pool's mutex, so the group's own is
    // not held meanwhile. A leave in this gap is not lost, because the wait checks ready before
    // sleeping.
    lock.unlock();
    bool got = false;
    {
        detail::BlockingScope scope("DispatchGroup.wait");
        lock.lock();
        got = timed.wait(lock, ready);
        lock.unlock();
        timed.leaving(got);
    }
    // Counted as running again before the wake stops counting.
    timed.endWake();
    return got;
}

// ---------------------------------------------------------------- semaphores

struct DispatchSemaphore::State : detail::Waitable {
    long value = 0;
    // Threads blocked in wait(), and how many of them a signal has released.
    long waiters = 0;
    long waking = 0;
};

DispatchSemaphore::DispatchSemaphore(long value) : state_(std::make_shared<State>()) {
    state_->value = value;
}

std::shared_ptr<DispatchSemaphore> DispatchSemaphore::create(long value) {
    return std::make_shared<DispatchSemaphore>(value);
}

void DispatchSemaphore::signal() {
    std::lock_guard lock(state_->mutex);
    ++state_->value;
    // Counts at most one wake for each blocked waiter. With one waiter the first signal raises
    // waking to 1; a second raises value again but leaves waking at 1.
    if (state_->waiters > state_->waking) {
        ++state_->waking;
        ++wakingWaiters;
    }
    state_->cv.notify_all();
}

bool DispatchSemaphore::wait(std::optional<TimeInterval> timeout) {
    const auto deadline = detail::deadlineAfter(timeout);
    std::unique_lock lock(state_->mutex);
    auto ready = [this] { return state_->value > 0; };
    if (ready()) {
        // Taken before a released waiter woke: that one waits on.
        if (state_->waking > 0) {
            --state_->waking;
            --wakingWaiters;
        }
        --state_->value;
        return true;
    }
    if (timeout && *timeout <= 0)
        return false;
    // Registered before the unlock, so a signal arriving in between finds the waiter and counts
    // its wake.
    ++state_->waiters;
    detail::ClockWait timed(state_, deadline);
    lock.unlock();
    // Optional, so that the scope can be ended by hand below, before the last counters go down.
    std::optional<detail::BlockingScope> scope;
    scope.emplace("DispatchSemaphore.wait");
    lock.lock();
    const bool got = timed.wait(lock, ready);
    --state_->waiters;
    // A wait that timed out took no value, so it leaves the count alone.
    const bool tookWake = got && state_->waking > 0;
    if (tookWake)
        --state_->waking;
    if (got)
        --state_->value;
    lock.unlock();
    timed.leaving(got);
    // Counted as running again before the release stops counting.
    scope.reset();
    if (tookWake)
        --wakingWaiters;
    timed.endWake();
    return got;
}

} // namespace platform::dispatch
