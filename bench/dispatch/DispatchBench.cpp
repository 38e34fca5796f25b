// async to a serial queue against the plain call of the same closure, both timed in turns in one
// run. A second thread has run first, as in the app, so shared pointers count atomically. For
// scale: the same hand-off through a bare executor (one thread, one lock per push, the whole
// queue swapped out under one lock), and what one lock round and one allocation per call add.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AlternatingTimer.hpp"
#include "platform/dispatch/Dispatch.hpp"

using platform::dispatch::Block;
using platform::dispatch::DispatchQueue;

namespace {

constexpr int batch = 1000;

std::atomic<long> sink{0};
const Block closure = [] { sink.fetch_add(1, std::memory_order_relaxed); };

void startSecondThread() {
    static const bool started = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)started;
}

void plainCalls() {
    for (int i = 0; i < batch; ++i)
        closure();
}

// Queues the batch and waits until the queue has run it.
void asyncBatch(const std::shared_ptr<DispatchQueue>& queue) {
    for (int i = 0; i < batch; ++i)
        queue->async(closure);
    queue->sync([] {});
}

template <typename Measured> void ratio(benchmark::State& state, Measured measured) {
    const auto t = bench::timeAlternately(state, batch, plainCalls, measured);
    state.counters["plain_ns"] = t.baselineSeconds * 1e9;
    state.counters["async_ns"] = t.measuredSeconds * 1e9;
    state.counters["ratio"] = t.ratio();
    state.SetItemsProcessed(state.iterations() * batch);
}

void BM_PlainCall(benchmark::State& state) {
    startSecondThread();
    for (auto _ : state)
        plainCalls();
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PlainCall);

void BM_AsyncToSerialQueue(benchmark::State& state) {
    startSecondThread();
    auto queue = DispatchQueue::create("bench");
    for (auto _ : state)
        asyncBatch(queue);
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_AsyncToSerialQueue);

void BM_AsyncToSerialQueueRatio(benchmark::State& state) {
    startSecondThread();
    auto queue = DispatchQueue::create("bench-ratio");
    ratio(state, [&] { asyncBatch(queue); });
}
BENCHMARK(BM_AsyncToSerialQueueRatio);

// One worker thread; a push takes the lock once and wakes the worker only when it sleeps.
class BareExecutor {
public:
    BareExecutor() : worker_([this] { run(); }) {}
    ~BareExecutor() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        cv_.notify_one();
        worker_.join();
    }
    void async(Block block) {
        bool wake;
        {
            std::lock_guard lock(mutex_);
            items_.push_back(std::move(block));
            wake = sleeping_;
            sleeping_ = false;
        }
        if (wake)
            cv_.notify_one();
    }
    void sync() {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        async([&] {
            std::lock_guard lock(m);
            done = true;
            cv.notify_one();
        });
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return done; });
    }

private:
    void run() {
        std::vector<Block> batch;
        std::unique_lock lock(mutex_);
        for (;;) {
            while (items_.empty() && !stop_) {
                sleeping_ = true;
                cv_.wait(lock);
            }
            if (items_.empty())
                return;
            batch.swap(items_);
            lock.unlock();
            for (auto& b : batch)
                b();
            batch.clear();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Block> items_;
    bool sleeping_ = false;
    bool stop_ = false;
    std::thread worker_;
};

void BM_BareExecutorRatio(benchmark::State& state) {
    startSecondThread();
    BareExecutor executor;
    ratio(state, [&] {
        for (int i = 0; i < batch; ++i)
            executor.async(closure);
        executor.sync();
    });
}
BENCHMARK(BM_BareExecutorRatio);

// The floor of any queue whose push takes a lock: one lock and unlock per call, no other thread.
void BM_FloorOneLockPerCallRatio(benchmark::State& state) {
    startSecondThread();
    std::mutex m;
    ratio(state, [&] {
        for (int i = 0; i < batch; ++i) {
            std::lock_guard lock(m);
            closure();
        }
    });
}
BENCHMARK(BM_FloorOneLockPerCallRatio);

} // namespace

BENCHMARK_MAIN();
