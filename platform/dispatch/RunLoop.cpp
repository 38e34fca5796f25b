/*
 * Runs blocks and timer firings one turn at a time on the main thread, and holds delayed work
 * until a clock says it is due. Delayed blocks, timers and delayed calls share one map ordered by
 * deadline; due entries are handed to the main loop's turns or to their own queue and run there
 * later. Under a real clock a detached thread hands them over, under a manual clock its listener
 * does. The timeline mutex is the outer lock: the main loop's, a timer's and the in-flight
 * counter's are taken while it is held, not the other way round.
 */
#include "platform/dispatch/RunLoop.hpp"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <list>
#include <map>
#include <thread>
#include <vector>

#include "platform/core/Clock.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Internal.hpp"

namespace platform::dispatch {

namespace {

// One flag per thread, so another thread reads false even while the main thread is inside a turn.
thread_local bool inMainTurn = false;

// Deadlines reached by summing steps (0.1 + 0.1 + 0.1) may miss by a rounding error.
constexpr TimeInterval dueTolerance = 1e-9;

void requireMainThread(const char* what) {
    if (!isMainThread())
        fatal(std::string(what) + " called off the main thread");
}

// ---------------------------------------------------------------- main loop

class MainLoop {
public:
    static MainLoop& shared() {
        // Allocated once and not destroyed, so a thread that still posts while the process exits
        // finds a live mutex and queue.
        static auto* loop = new MainLoop();
        return *loop;
    }

    void post(Block block) {
        std::lock_guard lock(mutex_);
        turns_.push_back(std::move(block));
        cv_.notify_all();
    }

    // Takes one block out under the lock and runs it without the lock, so the block may post,
    // request a stop or run a nested turn. False means nothing was queued.
    bool runOne() {
        Block block;
        {
            std::lock_guard lock(mutex_);
            if (turns_.empty())
                return false;
            block = std::move(turns_.front());
            turns_.pop_front();
        }
        // True when a running block calls back into this method. If block A runs block B as a
        // nested turn, B's call sees true, skips the observers and leaves the flag set; A's call
        // sees false, runs the observers while the flag still holds, then clears it.
        const bool outer = inMainTurn;
        inMainTurn = true;
        block();
        if (!outer)
            runTurnEndObservers();
        inMainTurn = outer;
        return true;
    }

    int addTurnEndObserver(RunLoop::TurnEndObserver observer) {
        std::lock_guard lock(mutex_);
        const int id = nextObserverId_++;
        // Held by shared pointer so that a pass of observers already under way keeps this one
        // alive if it is removed meanwhile.
        turnEndObservers_.emplace_back(id, std::make_shared<RunLoop::TurnEndObserver>(std::move(observer)));
        return id;
    }

    void removeTurnEndObserver(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(turnEndObservers_, [id](const auto& entry) { return entry.first == id; });
    }

    // Waits until a turn is queued, stop is requested or `bound` passes.
    bool waitForWork(std::chrono::nanoseconds bound) {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, bound, [this] { return !turns_.empty() || stopRequested_; });
        // A stop request alone ends the wait but yields false, and it stays pending for
        // takeStop().
        return !turns_.empty();
    }

    void waitForWorkOrStop() {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return !turns_.empty() || stopRequested_; });
    }

    bool takeStop() {
        std::lock_guard lock(mutex_);
        // Reading the request clears it, so it ends one run(); several stop() calls made before
        // this read count as one.
        return std::exchange(stopRequested_, false);
    }

    void stop() {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
        cv_.notify_all();
    }

    // Swaps the queued blocks out and returns them, so the caller destroys them after the lock is
    // gone. A pending stop is forgotten too, while the observers stay registered.
    std::deque<Block> clear() {
        std::lock_guard lock(mutex_);
        std::deque<Block> dropped;
        dropped.swap(turns_);
        stopRequested_ = false;
        return dropped;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Block> turns_;
    bool stopRequested_ = false;
    std::vector<std::pair<int, std::shared_ptr<RunLoop::TurnEndObserver>>> turnEndObservers_;
    int nextObserverId_ = 1;

    // Called without the lock: an observer may post, add or remove observers.
    void runTurnEndObservers() {
        // The copy fixes the list for this pass: an observer added during it first runs at the
        // next turn end, and one removed during it still runs this time.
        std::vector<std::shared_ptr<RunLoop::TurnEndObserver>> observers;
        {
            std::lock_guard lock(mutex_);
            if (turnEndObservers_.empty())
                return;
            for (auto& [id, observer] : turnEndObservers_)
                observers.push_back(observer);
        }
        for (auto& observer : observers)
            (*observer)();
    }
};

class TimerImpl;

// Shared by the list of pending calls and the block that makes the call, so a cancel also reaches
// a call that has left the timeline but whose turn has not run yet.
struct PerformRecord {
    const void* target;
    std::string action;
    bool cancelled = false; // guarded by the timeline mutex
};

using Key = std::pair<TimeInterval, std::uint64_t>;

struct Entry {
    std::shared_ptr<DispatchQueue> queue; // null for timers
    Block block;
    std::shared_ptr<TimerImpl> timer;
    std::shared_ptr<PerformRecord> perform;
};

} // namespace

// Tells whether a fired block has already been taken off the in-flight count. The flag turns true
// once, so the count drops once per block even when it is released before the block ends.
struct detail::FiredToken {
    std::atomic<bool> released{false};
};

namespace {

// ---------------------------------------------------------------- timeline

class Timeline {
public:
    static Timeline& shared() {
        static auto* timeline = new Timeline();
        return *timeline;
    }

    Timeline() {
        // The scheduler thread stops before the shared clock is destroyed at exit: the
        // clock's storage exists first, so this handler runs before its destructor.
        Clock::shared();
        std::atexit([] { Timeline::shared().shutdown(); });
    }

    void shutdown() {
        // Raises the flag and wakes the scheduler thread without joining it, as that thread is
        // detached.
        std::lock_guard lock(mutex_);
        exiting_ = true;
        cv_.notify_all();
    }

    // `listed` runs under the timeline mutex before the entry can fire.
    Key schedule(TimeInterval deadline, Entry entry, const std::function<void(const Key&)>& listed = {}) {
        std::lock_guard lock(mutex_);
        auto clock = Clock::shared();
        // The listener is in place before the clock is read below. An advance before that read
        // shows in `now`; a later one calls fireDue(), which waits for this mutex and then finds
        // the entry.
        watchClockLocked(clock);
        startSchedulerLocked();
        // The sequence number keeps keys unique and breaks ties: two entries for 1001.0 get, say,
        // (1001.0, 4) and (1001.0, 5) and fire in the order they were scheduled.
        const Key key{deadline, nextSeq_++};
        if (listed)
            listed(key);
        entries_.emplace(key, std::move(entry));
        cv_.notify_all();
        const TimeInterval now = clock->monotonicNow();
        // Work that is already due is handed over here, because a manual clock that stands still
        // would bring no later call. A zero delay therefore has its block queued before schedule()
        // returns.
        if (deadline <= now + dueTolerance)
            fireDueLocked(now);
        return key;
    }

    TimeInterval now() { return Clock::shared()->monotonicNow(); }

    void fireDue(std::optional<TimeInterval> upTo) {
        std::lock_guard lock(mutex_);
        auto clock = Clock::shared();
        watchClockLocked(clock);
        TimeInterval now = clock->monotonicNow();
        // `upTo` can only look ahead. With the clock at 1000 and `upTo` 1001, entries up to 1001
        // are handed over although the clock still reads 1000; a value below the clock's time is
        // ignored.
        if (upTo && *upTo > now)
            now = *upTo;
        fireDueLocked(now);
    }

    std::optional<TimeInterval> nextDeadline() {
        std::lock_guard lock(mutex_);
        if (entries_.empty())
            return std::nullopt;
        return entries_.begin()->first.first;
    }

    void cancel(const std::optional<Key>& key) {
        if (!key)
            return;
        // Declared outside the locked scope, so the entry's captures are destroyed after the mutex
        // is released and their destructors may use the timeline. A key that has already fired is
        // not found and changes nothing.
        Entry dropped;
        {
            std::lock_guard lock(mutex_);
            auto it = entries_.find(*key);
            if (it == entries_.end())
                return;
            dropped = std::move(it->second);
            entries_.erase(it);
        }
    }

    std::mutex& mutex() { return mutex_; }

    // Delayed calls by target and action.
    void addPerform(const std::shared_ptr<PerformRecord>& record, const Key& key) {
        // The caller holds the timeline mutex, here and in the two methods that follow.
        performs_.emplace_back(record, key);
    }
    void finishPerform(const std::shared_ptr<PerformRecord>& record) {
        performs_.remove_if([&](const auto& p) { return p.first == record; });
    }
    // A null action matches every action of the target. The withdrawn entries are returned so that
    // the caller can destroy them after unlocking.
    std::vector<Entry> cancelPerformsLocked(const void* target, const std::string* action) {
        std::vector<Entry> dropped;
        for (auto it = performs_.begin(); it != performs_.end();) {
            if (it->first->target == target && (!action || it->first->action == *action)) {
                // Set even when the entry is no longer in the map: the call then waits in the main
                // queue, and its block looks at this flag before it does anything.
                it->first->cancelled = true;
                if (auto e = entries_.find(it->second); e != entries_.end()) {
                    dropped.push_back(std::move(e->second));
                    entries_.erase(e);
                }
                it = performs_.erase(it);
            } else {
                ++it;
            }
        }
        return dropped;
    }

    std::map<Key, Entry> clear();

    // Fired work of other queues, for the pump.
    void fired(bool begin) {
        // A mutex of its own lets a pool thread report the end of its block without waiting for
        // the timeline.
        std::lock_guard lock(firedMutex_);
        if (begin) {
            ++inFlight_;
        } else {
            --inFlight_;
            firedCv_.notify_all();
        }
    }
    bool waitFired(std::chrono::nanoseconds bound) {
        std::unique_lock lock(firedMutex_);
        return firedCv_.wait_for(lock, bound, [this] { return inFlight_ == 0; });
    }

private:
    void fireDueLocked(TimeInterval now);

    void watchClockLocked(const std::shared_ptr<Clock>& clock) {
        if (!clock->isManual())
            return;
        auto manual = std::static_pointer_cast<ManualClock>(clock);
        // Adding a second listener to the same clock would fire twice per advance, so a clock
        // already watched is left alone. When another manual clock takes over, the listener moves
        // to it; the weak pointer does not keep the old one alive.
        if (watched_.lock() == manual)
            return;
        if (auto old = watched_.lock())
            old->removeListener(listenerId_);
        watched_ = manual;
        listenerId_ = manual->addListener([] { Timeline::shared().fireDue(std::nullopt); });
    }

    // Under the real clock a thread hands entries to their queues when they are due;
    // under a ManualClock the clock's listener does, on every advance.
    void startSchedulerLocked() {
        if (schedulerStarted_)
            return;
        schedulerStarted_ = true;
        std::thread([this] { runScheduler(); }).detach();
    }

    void runScheduler() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (exiting_)
                return;
            auto clock = Clock::shared();
            // There is no real time to wait for in these cases. schedule() and shutdown() wake the
            // thread, and the loop then looks up the shared clock afresh.
            if (entries_.empty() || clock->isManual()) {
                cv_.wait(lock);
                continue;
            }
            const TimeInterval now = clock->monotonicNow();
            const TimeInterval first = entries_.begin()->first.first;
            if (first <= now + dueTolerance) {
                fireDueLocked(now);
                continue;
            }
            // The cap makes the thread read the clock again at least about once a second, so a
            // replaced clock is noticed. A deadline 5 s away is waited for in steps of up to 1 s,
            // one 0.3 s away in a single wait.
            cv_.wait_for(lock, std::chrono::duration<double>(std::min(first - now, 1.0)));
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::map<Key, Entry> entries_;
    std::list<std::pair<std::shared_ptr<PerformRecord>, Key>> performs_;
    std::uint64_t nextSeq_ = 0;
    std::weak_ptr<ManualClock> watched_;
    int listenerId_ = 0;
    bool schedulerStarted_ = false;
    bool exiting_ = false;

    std::mutex firedMutex_;
    std::condition_variable firedCv_;
    std::size_t inFlight_ = 0;
};

// Plain pointer: the running block's capture owns the token, and a thread-local with a
// destructor would leave a thread-exit record behind on every pool thread.
thread_local detail::FiredToken* currentFired = nullptr;

// ---------------------------------------------------------------- timers

constexpr TimeInterval minimumTimerInterval = 0.0001;

class TimerImpl final : public Timer {
public:
    // A zero, negative or NaN interval fails the `> 0` test and becomes the minimum. The period
    // must be positive, since fireDueLocked() divides by it and steps forward with it.
    TimerImpl(TimeInterval interval, bool repeats, Callback callback, AnyValue userInfo)
        : interval_(interval > 0 ? interval : minimumTimerInterval), repeats_(repeats),
          userInfo_(std::move(userInfo)), callback_(std::make_shared<const Callback>(std::move(callback))) {}

    // Uses shared_from_this(), so it runs once a shared pointer owns the timer and not from the
    // constructor. The entry holds the timer, which keeps it alive while scheduled even if the
    // caller drops its pointer.
    void start() {
        auto self = std::static_pointer_cast<TimerImpl>(shared_from_this());
        auto& timeline = Timeline::shared();
        const TimeInterval deadline = timeline.now() + interval_;
        Entry entry;
        entry.timer = self;
        timeline.schedule(deadline, std::move(entry), [this](const Key& key) { setKeyLocked(key); });
    }

    void invalidate() override {
        if (!valid_.exchange(false))
            return;
        std::optional<Key> key;
        {
            std::lock_guard guard(keyMutex_);
            // The key is taken out and keyMutex_ released before cancel() locks the timeline.
            // fireDueLocked() calls setKeyLocked() with the timeline already locked, so holding
            // keyMutex_ across cancel() could deadlock.
            key = std::exchange(key_, std::nullopt);
        }
        Timeline::shared().cancel(key);
        // Releases what the callback holds; a firing in progress keeps its own copy.
        std::shared_ptr<const Callback> dropped;
        {
            std::lock_guard guard(callbackMutex_);
            dropped = std::move(callback_);
        }
    }

    bool isValid() const override { return valid_.load(); }

    void fire() override {
        if (!valid_.load())
            return;
        call();
        if (!repeats_)
            invalidate();
    }

    // A scheduled firing, in its main-queue turn.
    void fireScheduled() {
        // Checked again here because the timer may have been invalidated after this turn was
        // queued.
        if (!valid_.load())
            return;
        call();
        if (!repeats_)
            invalidate();
    }

    TimeInterval timeInterval() const override { return interval_; }
    const AnyValue& userInfo() const override { return userInfo_; }
    bool repeats() const { return repeats_; }

    // Under the timeline mutex, while the entry is handed to the main queue.
    void setKeyLocked(std::optional<Key> key) {
        std::lock_guard guard(keyMutex_);
        key_ = key;
    }
    void markInvalid() {
        // Serves reset(), which has already taken the entry off the timeline, so there is no key
        // to cancel.
        valid_.store(false);
        std::lock_guard guard(callbackMutex_);
        callback_.reset();
    }

private:
    void call() {
        // The copy keeps the closure alive while it runs and lets the mutex go before the call, so
        // a callback may invalidate its own timer.
        std::shared_ptr<const Callback> callback;
        {
            std::lock_guard guard(callbackMutex_);
            callback = callback_;
        }
        if (callback && *callback)
            (*callback)(shared_from_this());
    }

    const TimeInterval interval_;
    const bool repeats_;
    const AnyValue userInfo_;
    std::atomic<bool> valid_{true};
    std::mutex keyMutex_;
    std::optional<Key> key_;
    std::mutex callbackMutex_;
    std::shared_ptr<const Callback> callback_;
};

// Needs the timeline mutex held. Entries leave in key order and are only queued, not run, so their
// blocks can schedule or cancel later without meeting this lock on the same thread.
void Timeline::fireDueLocked(TimeInterval now) {
    while (!entries_.empty() && entries_.begin()->first.first <= now + dueTolerance) {
        auto node = entries_.extract(entries_.begin());
        const TimeInterval deadline = node.key().first;
        Entry& entry = node.mapped();
        if (entry.timer) {
            auto timer = entry.timer;
            if (timer->repeats()) {
                // Missed periods are skipped: the next firing is the first period boundary
                // after now.
                const TimeInterval interval = timer->timeInterval();
                // With deadline 1.0, interval 0.5 and now 2.2 the first guess is 1.5, which has
                // passed; floor(1.2 / 0.5) + 1 is 3, so the next firing is at 2.5 and one turn
                // stands for the periods missed.
                TimeInterval next = deadline + interval;
                if (next <= now)
                    next = deadline + (std::floor((now - deadline) / interval) + 1) * interval;
                // Rounding in the product may still leave `next` at or before now; stepping on
                // guarantees a later time.
                while (next <= now)
                    next += interval;
                const Key key{next, nextSeq_++};
                timer->setKeyLocked(key);
                entries_.emplace(key, std::move(entry));
            } else {
                timer->setKeyLocked(std::nullopt);
            }
            MainLoop::shared().post([timer] { timer->fireScheduled(); });
        } else if (entry.queue->isMain()) {
            entry.queue->async(std::move(entry.block));
        } else {
            auto token = std::make_shared<detail::FiredToken>();
            // Counted before the block is queued, so waitFired() cannot see zero between the
            // hand-over and the start.
            fired(true);
            entry.queue->async([token, block = std::move(entry.block)] {
                detail::beginFired(token.get());
                block();
                detail::endFired();
            });
        }
    }
}

std::map<Key, Entry> Timeline::clear() {
    std::lock_guard lock(mutex_);
    std::map<Key, Entry> dropped;
    dropped.swap(entries_);
    // Calls already handed to the main queue have no entry left to drop; the flag stops those.
    for (auto& p : performs_)
        p.first->cancelled = true;
    performs_.clear();
    return dropped;
}

} // namespace

// ---------------------------------------------------------------- detail

namespace detail {

void postMain(Block block) {
    MainLoop::shared().post(std::move(block));
}

void scheduleAfter(TimeInterval delay, std::shared_ptr<DispatchQueue> queue, Block block) {
    auto& timeline = Timeline::shared();
    // NaN compares false with everything and would break the ordering of the map's keys, so it
    // becomes a zero delay like a negative value.
    if (std::isnan(delay) || delay < 0)
        delay = 0;
    Entry entry;
    entry.queue = std::move(queue);
    entry.block = std::move(block);
    timeline.schedule(timeline.now() + delay, std::move(entry));
}

void beginFired(FiredToken* token) {
    currentFired = token;
}

void releaseCurrentFired() {
    // The exchange lets the first caller lower the count; a second release of the same token does
    // nothing.
    if (currentFired && !currentFired->released.exchange(true))
        Timeline::shared().fired(false);
}

void endFired() {
    releaseCurrentFired();
    // The token dies with the block's capture, so the pointer must not outlive this call.
    currentFired = nullptr;
}

} // namespace detail

// ---------------------------------------------------------------- timers

std::shared_ptr<Timer> Timer::scheduledTimer(TimeInterval interval, bool repeats, Callback callback,
                                             AnyValue userInfo) {
    auto timer = std::make_shared<TimerImpl>(interval, repeats, std::move(callback), std::move(userInfo));
    timer->start();
    return timer;
}

// ---------------------------------------------------------------- run loop

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

void RunLoop::run() {
    requireMainThread("RunLoop.run");
    auto& loop = MainLoop::shared();
    for (;;) {
        // The stop flag is read after each turn, so turns behind the current one stay queued. The
        // check after the loop catches a stop that arrives with no turn queued, including one that
        // ended the wait.
        while (loop.runOne()) {
            if (loop.takeStop())
                return;
        }
        if (loop.takeStop())
            return;
        loop.waitForWorkOrStop();
    }
}

void RunLoop::stop() {
    MainLoop::shared().stop();
}

bool RunLoop::runOneTurn() {
    requireMainThread("RunLoop.runOneTurn");
    return MainLoop::shared().runOne();
}

std::size_t RunLoop::runUntilIdle(std::size_t maxTurns) {
    requireMainThread("RunLoop.runUntilIdle");
    // Hands over due entries first, so their turns run and count in this call.
    Timeline::shared().fireDue(std::nullopt);
    std::size_t turns = 0;
    while (turns < maxTurns && MainLoop::shared().runOne())
        ++turns;
    return turns;
}

bool RunLoop::waitForWork(std::chrono::nanoseconds bound) {
    return MainLoop::shared().waitForWork(bound);
}

bool RunLoop::isInTurn() {
    return inMainTurn;
}

int RunLoop::addTurnEndObserver(TurnEndObserver observer) {
    return MainLoop::shared().addTurnEndObserver(std::move(observer));
}

void RunLoop::removeTurnEndObserver(int id) {
    MainLoop::shared().removeTurnEndObserver(id);
}

void RunLoop::reset() {
    auto entries = Timeline::shared().clear();
    for (auto& [key, entry] : entries)
        if (entry.timer)
            entry.timer->markInvalid();
    auto turns = MainLoop::shared().clear();
    // Dropped here, outside every lock: their captures may post or schedule again.
    entries.clear();
    turns.clear();
}

std::optional<TimeInterval> RunLoop::nextDeadline() {
    return Timeline::shared().nextDeadline();
}

void RunLoop::fireDue(std::optional<TimeInterval> upTo) {
    Timeline::shared().fireDue(upTo);
}

bool RunLoop::waitForDelayedWork(std::chrono::nanoseconds bound) {
    return Timeline::shared().waitFired(bound);
}

// ---------------------------------------------------------------- delayed calls

void performAfterDelay(const void* target, std::string action, TimeInterval delay, Block block) {
    auto& timeline = Timeline::shared();
    if (std::isnan(delay) || delay < 0)
        delay = 0;
    auto record = std::make_shared<PerformRecord>(PerformRecord{target, std::move(action)});
    Entry entry;
    entry.queue = DispatchQueue::main();
    // The flag is read under the mutex that cancelling holds, so a cancel from another thread
    // comes either before this check, and the call is dropped, or after it, when the call is no
    // longer listed.
    entry.block = [record, block = std::move(block)] {
        {
            std::lock_guard lock(Timeline::shared().mutex());
            if (record->cancelled)
                return;
            // Unlisted before the block runs, so the block may schedule the same target and action
            // again, and a cancel inside it reaches only other calls.
            Timeline::shared().finishPerform(record);
        }
        block();
    };
    entry.perform = record;
    // Listed from inside schedule(), since a zero delay queues the block before schedule()
    // returns. A record added afterwards could miss its own finishPerform() and stay in the list.
    timeline.schedule(timeline.now() + delay, std::move(entry),
                      [&](const Key& key) { timeline.addPerform(record, key); });
}

void cancelPreviousPerformRequests(const void* target) {
    // Outlives the lock below, so the dropped blocks release their captures with the timeline
    // unlocked.
    std::vector<Entry> dropped;
    {
        std::lock_guard lock(Timeline::shared().mutex());
        dropped = Timeline::shared().cancelPerformsLocked(target, nullptr);
    }
}

void cancelPreviousPerformRequests(const void* target, const std::string& action) {
    std::vector<Entry> dropped;
    {
        std::lock_guard lock(Timeline::shared().mutex());
        dropped = Timeline::shared().cancelPerformsLocked(target, &action);
    }
}

} // namespace platform::dispatch
