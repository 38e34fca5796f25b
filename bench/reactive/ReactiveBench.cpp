// A subject delivering to a sink, and a chain of 10 map stages, each against the plain call of
// the same closures. The ratio counters compare both measured in the same run, alternating.
// A second thread has run first, as in the app: from then on shared pointers count with
// atomic operations, and those are the paths measured.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AlternatingTimer.hpp"
#include "platform/reactive/Reactive.hpp"

using namespace platform::reactive;

namespace {

constexpr int batch = 1000;

long total = 0;
// The sink's closure, held as a sink holds it.
const std::function<void(const int&)> consume = [](const int& v) {
    total += v;
    benchmark::DoNotOptimize(total);
};
const auto step = [](int v) { return v + 1; };

void plainConsume() {
    for (int i = 0; i < batch; ++i)
        consume(i);
}
void plainChain() {
    for (int i = 0; i < batch; ++i) {
        int v = i;
        for (int s = 0; s < 10; ++s) {
            benchmark::DoNotOptimize(v);
            v = step(v);
        }
        consume(v);
    }
}

Publisher<int, Never> mapChain(const Publisher<int, Never>& p) {
    return p.map(step).map(step).map(step).map(step).map(step).map(step).map(step).map(step).map(step).map(
        step);
}

void startSecondThread() {
    static const bool started = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)started;
}

template <typename Plain, typename Measured>
void ratio(benchmark::State& state, Plain plain, Measured measured) {
    const auto t = bench::timeAlternately(state, batch, plain, measured);
    state.counters["plain_ns"] = t.baselineSeconds * 1e9;
    state.counters["stream_ns"] = t.measuredSeconds * 1e9;
    state.counters["ratio"] = t.ratio();
    state.SetItemsProcessed(state.iterations() * batch);
}

void BM_SubjectToSinkRatio(benchmark::State& state) {
    startSecondThread();
    PassthroughSubject<int> subject;
    auto c = subject.sink(consume);
    ratio(state, plainConsume, [&] {
        for (int i = 0; i < batch; ++i)
            subject.send(i);
    });
}
BENCHMARK(BM_SubjectToSinkRatio);

void BM_MapChainOf10Ratio(benchmark::State& state) {
    startSecondThread();
    PassthroughSubject<int> subject;
    auto c = mapChain(subject).sink(consume);
    ratio(state, plainChain, [&] {
        for (int i = 0; i < batch; ++i)
            subject.send(i);
    });
}
BENCHMARK(BM_MapChainOf10Ratio);

// The same chain built and subscribed anew for each value (a Just per value), for scale.
void BM_MapChainOf10SubscribedPerValueRatio(benchmark::State& state) {
    startSecondThread();
    ratio(state, plainChain, [&] {
        for (int i = 0; i < batch; ++i)
            mapChain(Just(i)).sink(consume);
    });
}
BENCHMARK(BM_MapChainOf10SubscribedPerValueRatio);

// What a delivery can afford: the same calls with one atomic read-modify-write each (a shared
// pointer copy costs two, a lock round two), and with one allocation each.
std::atomic<long> counter{0};
void BM_FloorOneAtomicRmwPerValueRatio(benchmark::State& state) {
    startSecondThread();
    ratio(state, plainConsume, [&] {
        for (int i = 0; i < batch; ++i) {
            counter.fetch_add(1, std::memory_order_relaxed);
            consume(i);
        }
    });
}
BENCHMARK(BM_FloorOneAtomicRmwPerValueRatio);

void BM_FloorOneAllocationPerValueRatio(benchmark::State& state) {
    startSecondThread();
    ratio(state, plainConsume, [&] {
        for (int i = 0; i < batch; ++i) {
            auto* p = new int(i);
            benchmark::DoNotOptimize(p);
            consume(*p);
            delete p;
        }
    });
}
BENCHMARK(BM_FloorOneAllocationPerValueRatio);

// The shape of any chain of type-erased stages: ten virtual calls, each passing on the value
// by reference to the next, then the sink's closure. No atomics, no checks.
struct Stage {
    virtual ~Stage() = default;
    virtual void receive(const int& v) = 0;
};
struct StepStage final : Stage {
    Stage* next = nullptr;
    void receive(const int& v) override { next->receive(step(v)); }
};
struct EndStage final : Stage {
    void receive(const int& v) override { consume(v); }
};
void BM_FloorTenVirtualStagesRatio(benchmark::State& state) {
    startSecondThread();
    std::vector<std::unique_ptr<Stage>> stages;
    stages.push_back(std::make_unique<EndStage>());
    for (int s = 0; s < 10; ++s) {
        auto st = std::make_unique<StepStage>();
        st->next = stages.back().get();
        stages.push_back(std::move(st));
    }
    Stage* head = stages.back().get();
    benchmark::DoNotOptimize(head);
    ratio(state, plainChain, [&] {
        for (int i = 0; i < batch; ++i)
            head->receive(i);
    });
}
BENCHMARK(BM_FloorTenVirtualStagesRatio);

} // namespace

BENCHMARK_MAIN();
