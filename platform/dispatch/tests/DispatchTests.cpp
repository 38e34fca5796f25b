/*
 * Checks the dispatch queues, delayed work, groups, semaphores, run-loop turns and busy counters
 * against a manual clock. The test thread is the main thread: main-queue blocks run when a test
 * pumps, while other queues run on their own threads. Tests therefore wait for a condition with
 * runUntil(), or use an empty sync() on a serial queue as a barrier behind its earlier blocks.
 * Timed waits need the waiter to be blocked before the clock moves, which waitersBlocked()
 * establishes. The expected times assume that the clock starts at 1000.
 */
#include "platform/dispatch/Dispatch.hpp"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dispatch/RunLoop.hpp"
#include "testing/MainQueuePump.hpp"

using namespace platform::dispatch;
using platform::TimeInterval;

namespace {

// Records events from any thread.
class Log {
public:
    // Takes the lock because blocks on pool threads add entries while the test thread may be
    // reading.
    void add(std::string s) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(s));
    }
    // Returns a copy, so the caller compares a stable list after the lock is released.
    std::vector<std::string> items() const {
        std::lock_guard lock(mutex_);
        return items_;
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> items_;
};

using Strings = std::vector<std::string>;

class DispatchTest : public testing::MainQueueTest {};

// Pumps the main queue until at least n threads sit in a dispatch wait. Advancing the clock
// earlier could let a waiter compute its deadline from the new time and then wait past the moment
// the test expects.
bool waitersBlocked(std::size_t n) {
    return testing::MainQueuePump::runUntil([n] { return diagnostics::blockedWaits() >= n; });
}

} // namespace

// Runs each way of scheduling twice, once from the plain test body and once from inside a
// main-queue turn, since code that runs a block inline when already on the main thread would show
// up in just one of them.
TEST_F(DispatchTest, MainQueueWorkRunsInALaterTurnNeverInline) {
    struct Case {
        const char* name;
        std::function<void(Block)> schedule;
    };
    // Only its address matters: it names the delayed call and is not read.
    int target = 0;
    auto group = DispatchGroup::create();
    const Case cases[] = {
        {"main.async", [](Block b) { DispatchQueue::main()->async(std::move(b)); }},
        {"asyncAfter zero", [](Block b) { DispatchQueue::main()->asyncAfter(0, std::move(b)); }},
        {"asyncAfter negative", [](Block b) { DispatchQueue::main()->asyncAfter(-1, std::move(b)); }},
        {"work item", [](Block b) { DispatchQueue::main()->async(DispatchWorkItem::create(std::move(b))); }},
        {"group notify without enters", [&](Block b) { group->notify(DispatchQueue::main(), std::move(b)); }},
        {"performAfterDelay zero", [&](Block b) { performAfterDelay(&target, "go", 0, std::move(b)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // From the test thread and from inside a main-queue turn.
        bool ran = false;
        c.schedule([&] { ran = true; });
        EXPECT_FALSE(ran);
        runUntilIdle();
        EXPECT_TRUE(ran);

        bool inner = false;
        // Starts as true, so the check below also fails if the outer block does not run at all.
        bool sawInnerBeforeReturn = true;
        DispatchQueue::main()->async([&] {
            c.schedule([&] { inner = true; });
            sawInnerBeforeReturn = inner;
        });
        runUntilIdle();
        EXPECT_FALSE(sawInnerBeforeReturn);
        EXPECT_TRUE(inner);
    }
}

// Block a posts c during its own turn, when b is already queued, so c lands behind b. Three blocks
// mean three turns, which is the count runUntilIdle() returns.
TEST_F(DispatchTest, MainQueueRunsBlocksInPostingOrder) {
    Strings order;
    auto main = DispatchQueue::main();
    main->async([&] {
        order.push_back("a");
        main->async([&] { order.push_back("c"); });
    });
    main->async([&] { order.push_back("b"); });
    EXPECT_EQ(runUntilIdle(), 3u);
    EXPECT_EQ(order, (Strings{"a", "b", "c"}));
}

// Mixes queues and kinds of delayed work on one timeline. The entries for 1.0 are scheduled in the
// order first, second, perform, timer, and tie on the deadline, so the sequence number alone
// decides their order.
TEST_F(DispatchTest, DelayedWorkRunsInDeadlineOrderEqualDeadlinesInSchedulingOrder) {
    Log log;
    auto main = DispatchQueue::main();
    auto serial = DispatchQueue::create("delayed");
    int target = 0;
    main->asyncAfter(1.0, [&] { log.add("main 1.0 first"); });
    main->asyncAfter(0.5, [&] { log.add("main 0.5"); });
    serial->asyncAfter(0.7, [&] { log.add("serial 0.7"); });
    main->asyncAfter(1.0, [&] { log.add("main 1.0 second"); });
    performAfterDelay(&target, "go", 1.0, [&] { log.add("perform 1.0"); });
    Timer::scheduledTimer(1.0, false, [&](const auto&) { log.add("timer 1.0"); });
    // This block posts more main-queue work at 0.9. Seeing that work logged before the entries for
    // 1.0 shows that advance() finishes what one deadline set off before it moves on to the next.
    DispatchQueue::global()->asyncAfter(0.9, [&] {
        log.add("global 0.9");
        main->async([&] { log.add("main after global"); });
    });
    // Lies beyond the advance, so its absence from the expected list shows that nothing fires
    // early.
    main->asyncAfter(2.0, [&] { log.add("main 2.0"); });

    advance(1.0);
    EXPECT_EQ(log.items(), (Strings{"main 0.5", "serial 0.7", "global 0.9", "main after global",
                                    "main 1.0 first", "main 1.0 second", "perform 1.0", "timer 1.0"}));
    EXPECT_EQ(clock_->monotonicNow(), 1001.0);
}

// No real time counts here: pumping alone fires nothing, and neither does an advance that stops
// one millisecond short of the deadline.
TEST_F(DispatchTest, DelayedWorkWaitsForTheManualClock) {
    Log log;
    auto serial = DispatchQueue::create("waits");
    DispatchQueue::main()->asyncAfter(2.0, [&] { log.add("main"); });
    serial->asyncAfter(2.0, [&] { log.add("serial"); });

    runUntilIdle();
    advance(1.999);
    EXPECT_EQ(log.size(), 0u);
    // Steps that do not sum exactly to the deadline still reach it.
    advance(0.001);
    EXPECT_EQ(log.size(), 2u);

    // A raw clock advance fires the due work through the clock's listener too.
    DispatchQueue::main()->asyncAfter(0.3, [&] { log.add("raw"); });
    // Three steps of 0.1 may add up to slightly less or more than 0.3; the timeline's tolerance of
    // 1e-9 absorbs the difference. The clock is moved without the fixture's pump, so the block is
    // only queued by the listener and runs in runUntilIdle().
    for (int i = 0; i < 3; ++i)
        clock_->advance(0.1);
    runUntilIdle();
    EXPECT_EQ(log.items().back(), "raw");
}

TEST_F(DispatchTest, CancelledWorkItemNeverRuns) {
    auto serial = DispatchQueue::create("items");
    std::atomic<int> runs{0};

    // Cancelled before it was queued, while queued behind a busy block, and while delayed.
    auto before = DispatchWorkItem::create([&] { ++runs; });
    before->cancel();
    serial->async(before);

    // The gate keeps the serial queue occupied, so the next item is certainly still queued when it
    // is cancelled. Without it the worker could start the item before cancel() is called.
    auto gate = DispatchSemaphore::create(0);
    serial->async([&] { gate->wait(); });
    auto queued = DispatchWorkItem::create([&] { ++runs; });
    serial->async(queued);
    queued->cancel();
    gate->signal();

    auto delayed = DispatchWorkItem::create([&] { ++runs; });
    // One item is scheduled on two queues, and a single cancel() must stop both runs.
    DispatchQueue::main()->asyncAfter(1, delayed);
    serial->asyncAfter(1, delayed);
    delayed->cancel();
    advance(2);
    // Waits until the serial queue has passed the places of the cancelled items; the pump after it
    // does the same for the main queue. Only then does a count of zero prove that they were
    // skipped.
    serial->sync([] {});
    runUntilIdle();
    EXPECT_EQ(runs.load(), 0);
    EXPECT_TRUE(queued->isCancelled());

    // A running item is not interrupted by its own cancel.
    std::shared_ptr<DispatchWorkItem> self;
    bool finished = false;
    // The item cancels itself halfway through. `finished` becomes true only if the block goes on
    // after its own cancel().
    self = DispatchWorkItem::create([&] {
        self->cancel();
        finished = true;
    });
    DispatchQueue::main()->async(self);
    runUntilIdle();
    EXPECT_TRUE(finished);
    self.reset();
}

TEST_F(DispatchTest, SerialQueueRunsOneBlockAtATimeInOrder) {
    auto serial = DispatchQueue::create("serial");
    // Deliberately has no lock: the blocks may append to it only because a serial queue does not
    // overlap them, and the closing sync() orders these writes before the test reads them.
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<int> maxRunning{0};
    for (int i = 0; i < 500; ++i) {
        serial->async([&, i] {
            int now = ++running;
            int seen = maxRunning.load();
            // Raises the maximum without a lock. With now 2 and seen 1 it stores 2; if another
            // thread has stored 3 in between, the exchange fails, loads 3 into `seen` and the loop
            // ends.
            while (now > seen && !maxRunning.compare_exchange_weak(seen, now)) {
            }
            order.push_back(i);
            --running;
        });
    }
    serial->sync([] {});
    // An assertion rather than an expectation, because the loop below indexes up to 499.
    ASSERT_EQ(order.size(), 500u);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(order[i], i);
    EXPECT_EQ(maxRunning.load(), 1);
}

// Serial queues that never run dry, more of them than the pool has workers, still leave
// a turn to other queued work.
TEST_F(DispatchTest, BusySerialQueuesYieldTheirWorkersToOtherWork) {
    // hardware_concurrency() may return 0, so 4 is the floor: that gives 6 queues, while 8
    // hardware threads give 10.
    const std::size_t busy = std::max<std::size_t>(4, std::thread::hardware_concurrency()) + 2;
    std::atomic<bool> stop{false};
    std::atomic<int> stopped{0};
    std::vector<std::shared_ptr<DispatchQueue>> queues;
    std::vector<std::shared_ptr<std::function<void()>>> loops;
    for (std::size_t i = 0; i < busy; ++i) {
        auto queue = DispatchQueue::create("busy-" + std::to_string(i));
        auto loop = std::make_shared<std::function<void()>>();
        // The closure refers to itself through a weak pointer, since a strong one would form a
        // cycle and never be freed. `loops` owns the closures and `queues` the queues whose raw
        // pointers they use, so both must outlive the last run.
        std::weak_ptr<std::function<void()>> weakLoop = loop;
        *loop = [&stop, &stopped, queue = queue.get(), weakLoop] {
            // Each loop counts itself out once and does not post again.
            if (stop.load()) {
                ++stopped;
                return;
            }
            if (auto again = weakLoop.lock())
                queue->async(*again);
        };
        queue->async(*loop);
        queues.push_back(queue);
        loops.push_back(loop);
    }
    std::atomic<bool> otherRan{false};
    auto other = DispatchQueue::create("other");
    other->async([&] { otherRan = true; });
    EXPECT_TRUE(runUntil([&] { return otherRan.load(); }));
    stop = true;
    // Every loop must have seen the flag before the test returns, because the closures use `stop`
    // and `stopped` by reference.
    EXPECT_TRUE(runUntil([&] { return stopped.load() == static_cast<int>(busy); }));
}

TEST_F(DispatchTest, ConcurrentQueuesRunBlocksAtTheSameTime) {
    // Each block waits for the other's signal: only queues that run them at once finish.
    struct Case {
        const char* name;
        std::shared_ptr<DispatchQueue> queue;
    };
    const Case cases[] = {
        {"created concurrent", DispatchQueue::create("together", QueueKind::concurrent)},
        {"global", DispatchQueue::global(QoS::userInitiated)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = DispatchSemaphore::create(0);
        auto b = DispatchSemaphore::create(0);
        std::atomic<int> met{0};
        // Signals its own semaphore first and then waits for the other block's. If the queue ran
        // the two one after the other, whichever came first would wait forever and `met` would
        // stay at 0.
        c.queue->async([&, a, b] {
            a->signal();
            if (b->wait())
                ++met;
        });
        c.queue->async([&, a, b] {
            b->signal();
            if (a->wait())
                ++met;
        });
        if (!runUntil([&] { return met.load() == 2; })) {
            ADD_FAILURE() << "the two blocks did not run at the same time";
            a->signal(); // frees the block that waits, so nothing is left hanging
            b->signal();
            // Waits for the freed blocks as well, since they still count into the local `met`.
            runUntil([&] { return met.load() == 2; });
        }
    }
}

// The first sync() returns once the outer block has ended, and by then the inner one is queued.
// The inner block may stand before or after that first sync, so a second one is needed to be sure
// that it has run.
TEST_F(DispatchTest, AsyncOntoTheCurrentSerialQueueRunsAfterTheCurrentBlock) {
    auto serial = DispatchQueue::create("later");
    Log log;
    serial->async([&] {
        serial->async([&] { log.add("inner"); });
        log.add("outer done");
    });
    serial->sync([] {});
    serial->sync([] {});
    EXPECT_EQ(log.items(), (Strings{"outer done", "inner"}));
}

TEST_F(DispatchTest, CurrentQueueAndMainThread) {
    auto serial = DispatchQueue::create("current");
    auto concurrent = DispatchQueue::create("parallel", QueueKind::concurrent);
    EXPECT_TRUE(isMainThread());
    EXPECT_TRUE(DispatchQueue::main()->isCurrent());
    EXPECT_FALSE(serial->isCurrent());
    EXPECT_EQ(serial->label(), "current");
    EXPECT_EQ(DispatchQueue::main()->label(), "main");

    // Each flag starts at the opposite of the value expected, so a block that does not run fails
    // the checks.
    bool onMain = true, serialCurrent = false, mainCurrent = true, concurrentCurrent = false;
    serial->sync([&] {
        onMain = isMainThread();
        serialCurrent = serial->isCurrent();
        mainCurrent = DispatchQueue::main()->isCurrent();
        // A sync from the serial queue onto the concurrent one leaves both current inside the
        // nested block, as the serial queue is still held by the block that waits.
        concurrent->sync([&] { concurrentCurrent = concurrent->isCurrent() && serial->isCurrent(); });
    });
    EXPECT_FALSE(onMain);
    EXPECT_TRUE(serialCurrent);
    EXPECT_FALSE(mainCurrent);
    EXPECT_TRUE(concurrentCurrent);

    std::atomic<bool> globalOnMain{true};
    std::atomic<bool> done{false};
    // Unlike sync, async returns at once, so the flags are atomic and the test pumps until the
    // block reports that it is done.
    DispatchQueue::global(QoS::utility)->async([&] {
        globalOnMain = isMainThread();
        done = true;
    });
    ASSERT_TRUE(runUntil([&] { return done.load(); }));
    EXPECT_FALSE(globalOnMain.load());
}

TEST_F(DispatchTest, SyncOntoMainFromAnotherThreadRunsInAMainTurn) {
    std::atomic<bool> returned{false};
    bool ranOnMain = false;
    std::thread worker([&] {
        DispatchQueue::main()->sync([&] { ranOnMain = isMainThread() && RunLoop::isInTurn(); });
        returned = true;
    });
    // The main thread has to pump here while the worker blocks in its sync. Joining first would
    // deadlock, because the block can only run in a main turn. `ranOnMain` is a plain bool, read
    // after join().
    ASSERT_TRUE(runUntil([&] { return returned.load(); }));
    worker.join();
    EXPECT_TRUE(ranOnMain);
}

// All waiters may already occupy a thread when the signalling block is queued, so it runs only if
// blocked threads do not use up the pool. The main thread takes no part beyond pumping.
TEST_F(DispatchTest, BlockingWaitsDoNotStarveTheBoundedPool) {
    // Far more blocked workers than the pool's bound: the signalling block still runs.
    constexpr int waiters = 64;
    auto semaphore = DispatchSemaphore::create(0);
    std::atomic<int> woken{0};
    for (int i = 0; i < waiters; ++i)
        DispatchQueue::global()->async([&] {
            semaphore->wait();
            ++woken;
        });
    DispatchQueue::global()->async([&] {
        for (int i = 0; i < waiters; ++i)
            semaphore->signal();
    });
    // Also keeps the semaphore and the counter alive until the last waiter has used them, as the
    // blocks capture both by reference.
    EXPECT_TRUE(runUntil([&] { return woken.load() == waiters; }));
}

// Enters three times and leaves in two stages. After two leaves one enter is still open, so
// neither notification may arrive; the third leave must bring each exactly once.
TEST_F(DispatchTest, GroupNotifiesOnceAfterTheLastLeave) {
    auto group = DispatchGroup::create();
    auto serial = DispatchQueue::create("joins");
    int mainNotified = 0;
    std::atomic<int> serialNotified{0};
    for (int i = 0; i < 3; ++i)
        group->enter();
    group->notify(DispatchQueue::main(), [&] { ++mainNotified; });
    group->notify(serial, [&] { ++serialNotified; });

    std::atomic<int> left{0};
    for (int i = 0; i < 2; ++i)
        DispatchQueue::global()->async([&] {
            group->leave();
            ++left;
        });
    ASSERT_TRUE(runUntil([&] { return left.load() == 2; }));
    // Flushes both target queues, so a notification sent too early would have run by now and be
    // counted.
    serial->sync([] {});
    runUntilIdle();
    EXPECT_EQ(mainNotified, 0);
    EXPECT_EQ(serialNotified.load(), 0);

    DispatchQueue::global()->async([&] { group->leave(); });
    ASSERT_TRUE(runUntil([&] { return mainNotified == 1 && serialNotified.load() == 1; }));
    // Pumps once more to give a duplicate notification the chance to show.
    runUntilIdle();
    EXPECT_EQ(mainNotified, 1);
    // A zero time-out polls: the group is empty again, so the wait succeeds at once.
    EXPECT_TRUE(group->wait(0));
}

// The waiter starts at 1000 with a time-out of 5, so its deadline is 1005. It has to stay blocked
// through the advance to 1004 and return false after the one to 1005.
TEST_F(DispatchTest, GroupWaitTimesOutOnTheManualClock) {
    auto group = DispatchGroup::create();
    EXPECT_TRUE(group->wait(0)); // nothing entered
    group->enter();
    EXPECT_FALSE(group->wait(0));

    std::atomic<int> result{-1};
    std::atomic<TimeInterval> returnedAt{0};
    std::thread waiter([&] {
        result = group->wait(5.0) ? 1 : 0;
        returnedAt = clock_->monotonicNow();
    });
    // The clock may move only when the waiter is in place, or its five seconds would start from a
    // later time and the join below would hang.
    ASSERT_TRUE(waitersBlocked(1));
    advance(4.0);
    advance(1.0);
    waiter.join();
    EXPECT_EQ(result.load(), 0);
    // Read on the waiter's own thread after waking, so it can be the deadline or later but not
    // earlier.
    EXPECT_GE(returnedAt.load(), 1005.0);

    // A leave releases a waiter that has no time-out.
    std::thread forever([&] { result = group->wait() ? 1 : 0; });
    ASSERT_TRUE(waitersBlocked(1));
    group->leave();
    forever.join();
    EXPECT_EQ(result.load(), 1);
}

TEST_F(DispatchTest, SemaphoreWaitsAreWokenByAdvanceAndBySignal) {
    // With a count of 2 the first two polls each take one and succeed, and the third finds none
    // left.
    auto semaphore = DispatchSemaphore::create(2);
    EXPECT_TRUE(semaphore->wait(0));
    EXPECT_TRUE(semaphore->wait(0));
    EXPECT_FALSE(semaphore->wait(0));

    std::atomic<int> result{-1};
    std::atomic<TimeInterval> returnedAt{0};
    std::thread timed([&] {
        result = semaphore->wait(2.0) ? 1 : 0;
        returnedAt = clock_->monotonicNow();
    });
    ASSERT_TRUE(waitersBlocked(1));
    // Moves the clock directly, without pumping the main queue: the waiter must be woken by the
    // clock itself. 1000 + 1.5 + 0.5 reaches its deadline of 1002.
    clock_->advance(1.5);
    clock_->advance(0.5);
    timed.join();
    EXPECT_EQ(result.load(), 0);
    EXPECT_GE(returnedAt.load(), 1002.0);

    // The clock stands still from here on, so this wait can end only through the signal and
    // returns true well before its time-out.
    std::thread signalled([&] { result = semaphore->wait(10.0) ? 1 : 0; });
    ASSERT_TRUE(waitersBlocked(1));
    semaphore->signal();
    signalled.join();
    EXPECT_EQ(result.load(), 1);
    // The signal was consumed by that wait.
    EXPECT_FALSE(semaphore->wait(0));
}

TEST_F(DispatchTest, BlockingCheckFiresOnTheMainThreadAndOnForbiddingQueues) {
    Log reports;
    // The handler captures a local log, which is why it is removed again before the test ends.
    setBlockingWaitHandler([&](const std::string& what) { reports.add(what); });
    auto other = DispatchQueue::create("other");
    auto delivery = DispatchQueue::create("delivery");
    delivery->forbidBlockingWaits();

    other->sync([] {}); // the test body is not a main-queue turn
    EXPECT_EQ(reports.size(), 0u);

    // The same sync as above, now made inside a main-queue turn, which is what gets reported.
    DispatchQueue::main()->async([&] { other->sync([] {}); });
    runUntilIdle();

    auto semaphore = DispatchSemaphore::create(0);
    // The wait is reported when it begins but still blocks; the advance below ends it by its
    // time-out, and the sync then makes sure that the block has finished.
    delivery->async([&] { semaphore->wait(1.0); });
    ASSERT_TRUE(waitersBlocked(1));
    advance(1.0);
    delivery->sync([] {});
    setBlockingWaitHandler(nullptr);

    EXPECT_EQ(reports.items(), (Strings{"sync blocks the main thread",
                                        "DispatchSemaphore.wait blocks the queue \"delivery\""}));
}

using DispatchDeathTest = DispatchTest;

TEST_F(DispatchDeathTest, ProgrammingFaultsEndTheProgram) {
    // This style starts the test program anew for each death check instead of only forking it,
    // which matters when pool threads already exist: a fork carries over the calling thread alone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(DispatchQueue::main()->sync([] {}), "sync onto the main queue");
    // The inner sync would wait for a queue that the outer block itself occupies, so the program
    // must end with a message instead of hanging.
    EXPECT_DEATH(
        {
            auto q = DispatchQueue::create("self");
            q->sync([&] { q->sync([] {}); });
        },
        "sync onto the current serial queue \"self\"");
    // A new group has no open enter, so the first leave is already one too many.
    EXPECT_DEATH(DispatchGroup::create()->leave(), "without a matching enter");
}

namespace {

// The nested turn logs its text but causes no end entry, so the observer first runs when the log
// holds "first" and "nested", and the entry it adds is the third.
TEST_F(DispatchTest, TurnEndObserversRunAfterEachOuterTurnInsideIt) {
    Strings log;
    auto& loop = RunLoop::main();
    const int id = loop.addTurnEndObserver([&] {
        log.push_back(RunLoop::isInTurn() ? "end (in turn)" : "end (outside)");
        // Posts just once, when the log has exactly three entries. Posting at every turn end would
        // give each turn a successor, and runUntilIdle() would not run dry.
        if (log.size() == 3)
            DispatchQueue::main()->async([&] { log.push_back("posted by observer"); });
    });
    DispatchQueue::main()->async([&] {
        log.push_back("first");
        // A nested turn does not end the outer one.
        DispatchQueue::main()->async([&] { log.push_back("nested"); });
        loop.runOneTurn();
    });
    runUntilIdle();
    loop.removeTurnEndObserver(id);
    DispatchQueue::main()->async([&] { log.push_back("after removal"); });
    runUntilIdle();
    EXPECT_EQ(log, (Strings{"first", "nested", "end (in turn)", "posted by observer", "end (in turn)",
                            "after removal"}));
}

} // namespace

namespace {

// The device shell waits for busyBlocks() to reach 0 before it calls the app idle: a block
// queued or running on another queue counts, one blocked in a dispatch wait does not (it waits
// for something the shell must let happen, such as the clock moving on).
TEST_F(DispatchTest, BusyBlocksCountsRunningWorkButNotBlockedWaits) {
    // Lets work left over from earlier tests drain, because the counter covers the whole process
    // and exact values are compared below.
    ASSERT_TRUE(runUntil([] { return diagnostics::busyBlocks() == 0; }));
    std::atomic<bool> release{false};
    std::atomic<bool> running{false};
    DispatchQueue::global()->async([&] {
        running = true;
        // Spinning keeps the block busy without a dispatch wait, which would take it off the count
        // being measured.
        while (!release.load())
            std::this_thread::yield();
    });
    ASSERT_TRUE(runUntil([&] { return running.load(); }));
    EXPECT_EQ(diagnostics::busyBlocks(), 1u);
    release = true;
    EXPECT_TRUE(runUntil([] { return diagnostics::busyBlocks() == 0; }));

    auto semaphore = DispatchSemaphore::create(0);
    DispatchQueue::global()->async([semaphore] { semaphore->wait(); });
    ASSERT_TRUE(waitersBlocked(1));
    EXPECT_EQ(diagnostics::busyBlocks(), 0u);
    semaphore->signal();
    // Both counters must reach zero: while the block still waits, busyBlocks() alone is already 0.
    EXPECT_TRUE(runUntil([] { return diagnostics::blockedWaits() == 0 && diagnostics::busyBlocks() == 0; }));
}

// A waiter a signal released counts as busy from the signal on, before its thread has woken:
// otherwise the work it goes on with is seen by no counter for a moment, and a test or the
// shell takes the process for idle while it is about to run.
TEST_F(DispatchTest, AReleasedWaiterCountsAsBusyFromTheSignalOn) {
    ASSERT_TRUE(runUntil([] { return diagnostics::busyBlocks() == 0; }));
    auto semaphore = DispatchSemaphore::create(0);
    std::atomic<bool> release{false};
    std::atomic<bool> woke{false};
    DispatchQueue::global()->async([&, semaphore] {
        semaphore->wait();
        woke = true;
        // Holds the block after it wakes, so the count can be read while it is certainly running.
        while (!release.load())
            std::this_thread::yield();
    });
    ASSERT_TRUE(waitersBlocked(1));
    EXPECT_EQ(diagnostics::busyBlocks(), 0u);
    semaphore->signal();
    // Read straight after the signal, without pumping, so the waiter may not have run yet. The
    // count must be up even then.
    EXPECT_GE(diagnostics::busyBlocks(), 1u) << "released, not yet awake";
    ASSERT_TRUE(runUntil([&] { return woke.load(); }));
    EXPECT_EQ(diagnostics::busyBlocks(), 1u) << "awake and running, counted once";
    release = true;
    EXPECT_TRUE(runUntil([] { return diagnostics::busyBlocks() == 0; }));
}

// So is a waiter whose time-out the manual clock has reached, from that advance on: a test that
// advances the clock and then pumps until quiet sees the work the waiter goes on with.
TEST_F(DispatchTest, ATimedOutWaiterCountsAsBusyFromTheAdvanceOn) {
    struct Case {
        const char* name;
        // A wait with this time-out that nothing releases.
        std::function<bool(TimeInterval)> wait;
    };
    auto group = DispatchGroup::create();
    // An open enter makes the group's wait block; it is matched by the leave at the end of the
    // test.
    group->enter();
    auto semaphore = DispatchSemaphore::create(0);
    const Case cases[] = {
        {"semaphore", [semaphore](TimeInterval t) { return semaphore->wait(t); }},
        {"group", [group](TimeInterval t) { return group->wait(t); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(runUntil([] { return diagnostics::busyBlocks() == 0; }));
        std::atomic<bool> timedOut{false};
        std::atomic<bool> release{false};
        DispatchQueue::global()->async([&] {
            timedOut = !c.wait(2.0);
            while (!release.load())
                std::this_thread::yield();
        });
        ASSERT_TRUE(waitersBlocked(1));
        // Stops short of the time-out of 2, so the block must still count as waiting; the
        // following 0.5 reaches it exactly. The clock is moved directly, so no pumping comes
        // between the advance and the check.
        clock_->advance(1.5);
        EXPECT_EQ(diagnostics::busyBlocks(), 0u) << "still waiting";
        clock_->advance(0.5);
        EXPECT_GE(diagnostics::busyBlocks(), 1u) << "timed out, not yet awake";
        ASSERT_TRUE(runUntil([&] { return timedOut.load(); }));
        // Exactly one shows that the count made for the time-out and the one for the running block
        // are not added together.
        EXPECT_EQ(diagnostics::busyBlocks(), 1u) << "awake and running, counted once";
        release = true;
        EXPECT_TRUE(runUntil([] { return diagnostics::busyBlocks() == 0 && diagnostics::blockedWaits() == 0; }));
    }
    group->leave();
}

// The same when the waiter wakes between the clock's update and its own listener (here another
// waiter's listener, called first, wakes every waiter of the same wait): it sees its time-out
// before the listener does, and counts itself.
TEST_F(DispatchTest, AWaiterWokenBeforeItsListenerCountsAsBusyFromTheAdvanceOn) {
    // Couples a timed wait with the call that releases it, so the same steps serve a semaphore and
    // a group. make() builds a new pair for each case.
    struct Wait {
        std::function<bool(TimeInterval)> wait;
        std::function<void()> release;
    };
    struct Case {
        const char* name;
        std::function<Wait()> make;
    };
    const Case cases[] = {
        {"semaphore",
         [] {
             auto s = DispatchSemaphore::create(0);
             return Wait{[s](TimeInterval t) { return s->wait(t); }, [s] { s->signal(); }};
         }},
        {"group",
         [] {
             auto g = DispatchGroup::create();
             g->enter();
             return Wait{[g](TimeInterval t) { return g->wait(t); }, [g] { g->leave(); }};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(runUntil([] { return diagnostics::busyBlocks() == 0; }));
        const Wait w = c.make();
        std::atomic<bool> otherGot{false};
        std::atomic<bool> inHook{false};
        std::atomic<bool> leaveHook{false};
        std::atomic<bool> timedOut{false};
        std::atomic<bool> release{false};
        int between = 0;
        std::thread other;
        std::atomic<bool> released{false};
        // The test body and the cleanup both call this. The guard matters for the group, where a
        // second leave without a matching enter ends the program.
        auto releaseOnce = [&] {
            if (!released.exchange(true))
                w.release();
        };
        // Whatever fails below, the hook, the listener and both waiters go before the locals.
        struct Cleanup {
            std::function<void()> run;
            ~Cleanup() { run(); }
        } cleanup{[&] {
            // The flags come first: a waiter still held in the hook or in its spin loop would keep
            // the join and the pump below from finishing.
            leaveHook = true;
            release = true;
            clock_->removeListener(between);
            releaseOnce();
            if (other.joinable())
                other.join();
            runUntil([] { return diagnostics::busyBlocks() == 0 && diagnostics::blockedWaits() == 0; });
            // The hook is removed last, when no waiter can be inside it any more, as it uses this
            // round's locals.
            diagnostics::setTimedOutWaiterHook(nullptr);
        }};

        // Its listener comes first; its own time-out lies far beyond the advance.
        other = std::thread([&] { otherGot = w.wait(100.0); });
        ASSERT_TRUE(waitersBlocked(1));
        // Holds the advance between the two listeners until the timed-out waiter has woken, and
        // holds that waiter inside its wait.
        between = clock_->addListener([&] {
            while (!inHook.load())
                std::this_thread::yield();
        });
        // Reports that the timed-out waiter is awake, which lets the listener above return, and
        // then keeps that waiter inside its wait until the count has been checked.
        diagnostics::setTimedOutWaiterHook([&] {
            inHook = true;
            while (!leaveHook.load())
                std::this_thread::yield();
        });
        DispatchQueue::global()->async([&] {
            timedOut = !w.wait(2.0);
            while (!release.load())
                std::this_thread::yield();
        });
        ASSERT_TRUE(waitersBlocked(2));
        // One call takes the whole path: the first waiter's listener wakes both, the middle
        // listener holds the clock until the timed-out waiter reaches the hook, and only then does
        // that waiter's own listener run.
        clock_->advance(2.0);
        EXPECT_GE(diagnostics::busyBlocks(), 1u) << "timed out, woken before its listener, not yet out";
        leaveHook = true;
        ASSERT_TRUE(runUntil([&] { return timedOut.load(); }));
        EXPECT_EQ(diagnostics::busyBlocks(), 1u) << "awake and running, counted once";
        release = true;
        // Ends the other wait by a release. Only 2 of its 100 seconds have passed, so it must
        // return true, which is read after the join.
        releaseOnce();
        other.join();
        EXPECT_TRUE(otherGot.load());
        EXPECT_TRUE(runUntil([] { return diagnostics::busyBlocks() == 0 && diagnostics::blockedWaits() == 0; }));
    }
}

} // namespace
