// Subjects, cancellation and the merging operators used from several threads at once.
// These are the cases worth a ThreadSanitizer run; the checks hold on any interleaving.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/reactive/tests/Recorder.hpp"

namespace reactive_test {
namespace {

using platform::Result;

constexpr int kThreads = 4;
constexpr int kPerThread = 500;

// Runs fn(0) to fn(n - 1), each on a thread of its own, and returns after all have been joined.
// Callers can then read what the threads wrote without further locking. Each thread gets a copy of
// fn, but locals captured by reference stay shared.
template <typename Fn> void onThreads(int n, Fn fn) {
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([fn, i] { fn(i); });
    for (auto& t : threads)
        t.join();
}

// Fails the test when two deliveries overlap.
struct OverlapCheck {
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    void enter() {
        // fetch_add returns the count before the add: the first to enter sees 0, and a second that
        // comes in before leave() sees 1 and sets the flag. Nothing resets the flag, so one
        // overlap is enough to fail.
        if (inside.fetch_add(1) != 0)
            overlapped = true;
    }
    void leave() { inside.fetch_sub(1); }
};

TEST(ReactiveThreads, SubjectSendsWhileSubscribersComeAndGo) {
    PassthroughSubject<int> subject;
    std::atomic<int> steady{0};
    // Attached before the first send and kept to the end, so it has to see all 4 * 500 = 2000
    // values however the list of subscribers changes around it.
    auto keep = subject.sink([&](int) { steady.fetch_add(1); });
    std::atomic<bool> stop{false};
    std::thread churn([&] {
        while (!stop.load()) {
            // A send already under way on another thread may still reach the sink after
            // cancel() returns, so the counter is shared, not on this loop's stack.
            auto got = std::make_shared<std::atomic<int>>(0);
            auto c = subject.sink([got](int) { got->fetch_add(1); });
            c.cancel();
            int after = got->load();
            EXPECT_LE(after, kThreads * kPerThread);
        }
    });
    onThreads(kThreads, [&](int) {
        for (int i = 0; i < kPerThread; ++i)
            subject.send(i);
    });
    // Set after the senders have been joined, so subscribers keep coming and going for as long as
    // values are sent.
    stop = true;
    churn.join();
    EXPECT_EQ(steady.load(), kThreads * kPerThread);
    EXPECT_EQ(subject.subscriberCount(), 1u);
}

TEST(ReactiveThreads, CancelOnAnotherThreadStopsLaterSends) {
    CurrentValueSubject<int> subject(0);
    std::atomic<int> got{0};
    AnyCancellable c =
        subject.map([](int v) { return v + 1; }).filter([](int) { return true; }).sink([&](int) {
            got.fetch_add(1);
        });
    std::thread sender([&] {
        for (int i = 0; i < kPerThread; ++i)
            subject.send(i);
    });
    std::thread canceller([&] { c.cancel(); });
    sender.join();
    canceller.join();
    // Both threads have been joined, so no send is in flight and the count is settled. How many
    // values got through before the cancel depends on timing, so the test compares with this count
    // and not with a fixed number.
    int seen = got.load();
    subject.send(-1);
    EXPECT_EQ(got.load(), seen);
    EXPECT_EQ(subject.subscriberCount(), 0u);
}

// The thread that sends keeps its own list of subscribers; one cancelled on another thread gets
// nothing more and is let go by that thread's next send at the latest.
TEST(ReactiveThreads, CancelledOnAnotherThreadIsReleasedByTheSendersNextSend) {
    PassthroughSubject<int> subject;
    auto tracker = std::make_shared<int>(0);
    std::weak_ptr<int> watch = tracker;
    std::atomic<int> got{0};
    // The map closure holds the sole strong reference to the tracker, so watch expires when the
    // closure is destroyed. c is still in scope at that check, which shows that a cancelled handle
    // does not keep the chain alive.
    AnyCancellable c = subject.map([t = std::move(tracker)](int v) { return v; }).sink([&](int) {
        got.fetch_add(1);
    });
    std::atomic<int> steady{0};
    auto keep = subject.sink([&](int) { steady.fetch_add(1); });
    subject.send(1);
    std::thread([&] { c.cancel(); }).join();
    EXPECT_EQ(subject.subscriberCount(), 1u);
    subject.send(2);
    EXPECT_EQ(got.load(), 1);
    EXPECT_EQ(steady.load(), 2);
    EXPECT_TRUE(watch.expired());
    // A subscriber added on another thread gets the next send of the sending thread.
    std::atomic<int> late{0};
    // Declared outside the thread so that the subscription outlives it and is still there for the
    // next send.
    AnyCancellable lateC;
    std::thread([&] { lateC = subject.sink([&](int) { late.fetch_add(1); }); }).join();
    subject.send(3);
    EXPECT_EQ(late.load(), 1);
}

TEST(ReactiveThreads, CancellableCopiesDestroyedOnManyThreadsCancelOnce) {
    int cancels = 0;
    std::mutex m;
    {
        AnyCancellable c([&] {
            std::lock_guard lock(m);
            ++cancels;
        });
        std::vector<AnyCancellable> copies(kThreads, c);
        onThreads(kThreads, [&](int i) {
            // Each thread moves out its own element, so the vector needs no lock. Threads 1 and 3
            // cancel by hand, while 0 and 2 just let their copy go.
            auto mine = std::move(copies[i]);
            if (i % 2)
                mine.cancel();
        });
    }
    EXPECT_EQ(cancels, 1);
}

TEST(ReactiveThreads, FlatMapInnersOnSeveralThreadsDeliverOneAtATime) {
    PassthroughSubject<int> outer;
    std::vector<PassthroughSubject<int>> inners(kThreads);
    OverlapCheck check;
    std::atomic<int> values{0};
    std::atomic<int> finishes{0};
    auto c = outer.flatMap([&](int i) { return inners[i]; })
                 .sink([&](const Completion<Never>&) { finishes.fetch_add(1); },
                       [&](int) {
                           check.enter();
                           values.fetch_add(1);
                           check.leave();
                       });
    for (int i = 0; i < kThreads; ++i)
        outer.send(i);
    // The outer subject finishes while all four inner ones are still open, so the merged finish
    // has to wait for the last inner, and must then come once although the inners end on different
    // threads.
    outer.send(Completion<Never>::finished());
    onThreads(kThreads, [&](int t) {
        for (int i = 0; i < kPerThread; ++i)
            inners[t].send(i);
        inners[t].send(Completion<Never>::finished());
    });
    EXPECT_FALSE(check.overlapped.load());
    EXPECT_EQ(values.load(), kThreads * kPerThread);
    EXPECT_EQ(finishes.load(), 1);
}

TEST(ReactiveThreads, CombineLatestFromTwoThreadsEndsWithBothLastValues) {
    PassthroughSubject<int> a, b;
    OverlapCheck check;
    // A plain tuple with no lock: the sink relies on the operator to deliver one value at a time.
    std::tuple<int, int> last{-1, -1};
    auto c = a.combineLatest(b).sink([&](const std::tuple<int, int>& t) {
        check.enter();
        last = t;
        check.leave();
    });
    // Gives both sides a value before the threads start. Thread 0 then drives a and thread 1
    // drives b, each up to 500, so whichever ends last must deliver (500, 500).
    a.send(0);
    b.send(0);
    onThreads(2, [&](int t) {
        for (int i = 1; i <= kPerThread; ++i)
            (t ? b : a).send(i);
    });
    EXPECT_FALSE(check.overlapped.load());
    EXPECT_EQ(last, std::make_tuple(kPerThread, kPerThread));
}

TEST(ReactiveThreads, FutureFulfilledWhileSubscribersAttach) {
    Future<int, Never>::Promise promise;
    // The closure must have stored the promise by the time the constructor returns, because the
    // thread below calls it without waiting.
    Future<int, Never> future([&](auto p) { promise = p; });
    std::vector<std::shared_ptr<Recorder<int, Never>>> recorders(kThreads * 8);
    std::thread fulfil([&] { promise(Result<int, Never>::success(9)); });
    onThreads(kThreads, [&](int t) {
        // Thread t fills slots t * 8 to t * 8 + 7, so thread 3 gets 24 to 31 and no two threads
        // write the same slot. Some subscribe before the future is fulfilled and some after, and
        // all must log the same.
        for (int i = 0; i < 8; ++i)
            recorders[t * 8 + i] = record(future);
    });
    fulfil.join();
    for (auto& r : recorders)
        EXPECT_EQ(r->log(), (Log{"9", "finished"}));
}

TEST(ReactiveThreads, PublishedAssignedOnSeveralThreads) {
    Published<int> p{0};
    std::atomic<int> got{0};
    auto c = p.publisher().sink([&](int) { got.fetch_add(1); });
    onThreads(kThreads, [&](int t) {
        for (int i = 0; i < kPerThread; ++i)
            p = t * kPerThread + i;
    });
    // The extra one is the initial value, delivered on subscribing. Assignments are not merged or
    // skipped, even when thread 0 writes the 0 that p began with.
    EXPECT_EQ(got.load(), 1 + kThreads * kPerThread);
}

} // namespace
} // namespace reactive_test
