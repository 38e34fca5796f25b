// async to a serial queue against the plain call of the same closure.
#include <atomic>
#include <chrono>

#include <benchmark/benchmark.h>

#include "platform/dispatch/Dispatch.hpp"

using platform::dispatch::Block;
using platform::dispatch::DispatchQueue;

namespace {

constexpr int batch = 1000;

std::atomic<long> sink{0};
const Block closure = [] { sink.fetch_add(1, std::memory_order_relaxed); };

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

void BM_PlainCall(benchmark::State& state) {
    for (auto _ : state)
        plainCalls();
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PlainCall);

void BM_AsyncToSerialQueue(benchmark::State& state) {
    auto queue = DispatchQueue::create("bench");
    for (auto _ : state)
        asyncBatch(queue);
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_AsyncToSerialQueue);

// Both in the same run, alternating, so that the ratio compares like with like.
void BM_AsyncToSerialQueueRatio(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    auto queue = DispatchQueue::create("bench-ratio");
    clock::duration plain{}, async{};
    for (auto _ : state) {
        const auto t0 = clock::now();
        plainCalls();
        const auto t1 = clock::now();
        asyncBatch(queue);
        const auto t2 = clock::now();
        plain += t1 - t0;
        async += t2 - t1;
    }
    const double calls = static_cast<double>(state.iterations()) * batch;
    const double plainNs = std::chrono::duration<double, std::nano>(plain).count() / calls;
    const double asyncNs = std::chrono::duration<double, std::nano>(async).count() / calls;
    state.counters["plain_ns"] = plainNs;
    state.counters["async_ns"] = asyncNs;
    state.counters["ratio"] = plainNs > 0 ? asyncNs / plainNs : 0;
}
BENCHMARK(BM_AsyncToSerialQueueRatio);

} // namespace

BENCHMARK_MAIN();
