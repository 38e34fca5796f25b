// 100,000 events through EventListener to six recording reporters, against calling
// the same six reporters directly and against handing each event to a serial queue and
// waiting for it there (the listener's floor), measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/Core/ExperimentsRegistar.hpp"
#include "platform/dispatch/Dispatch.hpp"

using namespace analytics;

namespace {

constexpr int kEvents = 100'000;
constexpr int kReporters = 6;

class RecordingReporter : public Reporter {
public:
    struct Call {
        const std::string* event;
        ContextDictionary context;
    };
    void report(const std::string& event, const ContextDictionary& context) override {
        calls.push_back({&event, context});
    }
    bool valid(const std::string&) const override { return true; }
    std::vector<Call> calls;
};

struct Fixture {
    Fixture() {
        for (int i = 0; i < kReporters; ++i)
            reporters.push_back(std::make_shared<RecordingReporter>());
        names = EventListener::observedEventNames();
        for (int i = 0; i < 64; ++i)
            contexts.push_back(ContextDictionary{{"EventFamilyNameKey", "Media"},
                                                 {"MediaId", std::string("E").append(std::to_string(i))},
                                                 {"elapsed", i * 1.5},
                                                 {"seq", i}});
    }
    void clear() {
        for (auto& r : reporters) {
            r->calls.clear();
            r->calls.reserve(kEvents);
        }
    }
    std::vector<std::shared_ptr<RecordingReporter>> reporters;
    std::vector<std::string> names;
    std::vector<ContextDictionary> contexts;
};

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_EventListenerVsDirect(benchmark::State& state) {
    Fixture f;
    std::vector<std::shared_ptr<Reporter>> asReporters(f.reporters.begin(), f.reporters.end());
    // An empty register of its own, so the shared one's state cannot colour the figures.
    auto listener = EventListener::create(asReporters, std::make_shared<ExperimentsRegistar>());
    auto queue = platform::dispatch::DispatchQueue::create("bench.analytics");
    double listenerTotal = 0, directTotal = 0, handoffTotal = 0;

    for (auto _ : state) {
        f.clear();
        const auto d0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kEvents; ++i) {
            const auto& name = f.names[i % f.names.size()];
            const auto& ctx = f.contexts[i % f.contexts.size()];
            for (auto& r : f.reporters)
                r->report(name, ctx);
        }
        const auto d1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(f.reporters.front()->calls.data());

        f.clear();
        const auto l0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kEvents; ++i)
            AnalyticsEmitter::emitAnalyticsEvent(f.names[i % f.names.size()],
                                                 f.contexts[i % f.contexts.size()]);
        listener->flush();
        const auto l1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(f.reporters.front()->calls.data());
        if (f.reporters.back()->calls.size() != static_cast<std::size_t>(kEvents))
            state.SkipWithError("an event was lost");

        f.clear();
        const auto h0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kEvents; ++i) {
            const auto& name = f.names[i % f.names.size()];
            const auto& ctx = f.contexts[i % f.contexts.size()];
            queue->sync([&] {
                for (auto& r : f.reporters)
                    r->report(name, ctx);
            });
        }
        const auto h1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(f.reporters.front()->calls.data());

        directTotal += seconds(d1 - d0);
        handoffTotal += seconds(h1 - h0);
        listenerTotal += seconds(l1 - l0);
        state.SetIterationTime(seconds(l1 - l0));
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["listener_events_per_s"] = kEvents * runs / listenerTotal;
    state.counters["direct_events_per_s"] = kEvents * runs / directTotal;
    state.counters["listener_over_direct"] = listenerTotal / directTotal;
    state.counters["listener_over_handoff"] = listenerTotal / handoffTotal;
    state.SetItemsProcessed(static_cast<std::int64_t>(kEvents * runs));
}

} // namespace

BENCHMARK(BM_EventListenerVsDirect)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
