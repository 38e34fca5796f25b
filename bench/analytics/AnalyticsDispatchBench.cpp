// 100,000 events through EventListener to six recording reporters, against calling
// the same six reporters directly and against handing each event to a serial queue and
// waiting for it there (the listener's floor), measured in the same run. The listener
// and the hand-off take turns going first, and the ratios are the medians of the
// per-iteration ratios, so that a burst of load on the machine moves them little. The
// process's processor time (poster and queue threads together) is compared as well:
// it does not count the time spent waiting for a core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/Core/ExperimentsRegistar.hpp"
#include "platform/dispatch/Dispatch.hpp"

using namespace analytics;

namespace {

// The count drives three things that must agree: the passes' loops, the room reserved in each
// reporter, and the number of calls expected after a listener pass.
constexpr int kEvents = 100'000;
constexpr int kReporters = 6;

// Accepts every event and appends it to a plain vector without a lock, so `calls` may be read or
// cleared only when no delivery is in progress.
class RecordingReporter : public Reporter {
public:
    struct Call {
        // Only the address of the name is kept, so recording copies no string; it is good only as
        // long as the caller's string lives, and nothing here reads through it. The context beside
        // it is copied.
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
        // The passes cycle through these 64 contexts by remainder, so event 100 carries context
        // 36: MediaId "E36", elapsed 54.0, seq 36.
        for (int i = 0; i < 64; ++i)
            contexts.push_back(ContextDictionary{{"EventFamilyNameKey", "Media"},
                                                 {"MediaId", std::string("E").append(std::to_string(i))},
                                                 {"elapsed", i * 1.5},
                                                 {"seq", i}});
    }
    // Runs before each pass's clock starts, so neither destroying the previous pass's contexts nor
    // growing the vectors is charged to the pass.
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

// This clock adds up the time of all the process's threads, so over a pass it can advance further
// than the wall clock.
double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall and processor seconds of one pass.
struct Pass {
    double wall = 0;
    double processor = 0;
};

// The processor readings enclose the wall readings. The braces evaluate left to right, so the wall
// difference is worked out before the final processor reading.
template <typename Body> Pass timed(Body&& body) {
    const double c0 = processorSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    body();
    const auto t1 = std::chrono::steady_clock::now();
    return {seconds(t1 - t0), processorSeconds() - c0};
}

// Takes a copy because it sorts. An even count averages the middle two: 5.0, 0.9, 1.2, 1.0 gives
// (1.0 + 1.2) / 2 = 1.1, so the 5.0 hardly counts. An empty list gives 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_EventListenerVsDirect(benchmark::State& state) {
    Fixture f;
    // The same reporter objects under their base type, so what the listener delivers shows up in
    // `f.reporters`.
    std::vector<std::shared_ptr<Reporter>> asReporters(f.reporters.begin(), f.reporters.end());
    // An empty register of its own, so the shared one's state cannot colour the figures.
    auto listener = EventListener::create(asReporters, std::make_shared<ExperimentsRegistar>());
    auto queue = platform::dispatch::DispatchQueue::create("bench.analytics");

    auto direct = [&] {
        f.clear();
        const Pass p = timed([&] {
            for (int i = 0; i < kEvents; ++i) {
                // The remainder needs at least one observed name; an empty list would divide by
                // zero.
                const auto& name = f.names[i % f.names.size()];
                const auto& ctx = f.contexts[i % f.contexts.size()];
                for (auto& r : f.reporters)
                    r->report(name, ctx);
            }
        });
        benchmark::DoNotOptimize(f.reporters.front()->calls.data());
        return p;
    };
    auto throughListener = [&] {
        f.clear();
        const Pass p = timed([&] {
            for (int i = 0; i < kEvents; ++i)
                AnalyticsEmitter::emitAnalyticsEvent(f.names[i % f.names.size()],
                                                     f.contexts[i % f.contexts.size()]);
            // Inside the timed body, so the pass pays for delivery as well as posting, and the
            // count below is read only after the flush.
            listener->flush();
        });
        benchmark::DoNotOptimize(f.reporters.front()->calls.data());
        if (f.reporters.back()->calls.size() != static_cast<std::size_t>(kEvents))
            state.SkipWithError("an event was lost");
        return p;
    };
    auto handoff = [&] {
        f.clear();
        const Pass p = timed([&] {
            for (int i = 0; i < kEvents; ++i) {
                const auto& name = f.names[i % f.names.size()];
                const auto& ctx = f.contexts[i % f.contexts.size()];
                // Capturing by reference works because `sync` returns only once the block has run;
                // an asynchronous hand-off would outlive `name` and `ctx`.
                queue->sync([&] {
                    for (auto& r : f.reporters)
                        r->report(name, ctx);
                });
            }
        });
        benchmark::DoNotOptimize(f.reporters.front()->calls.data());
        return p;
    };

    double listenerTotal = 0, directTotal = 0, handoffTotal = 0;
    std::vector<double> overHandoff, overDirect, processorOverHandoff;
    bool listenerFirst = true;
    for (auto _ : state) {
        // The direct pass stays outside the rotation and opens every iteration.
        const Pass d = direct();
        Pass l, h;
        if (listenerFirst) {
            l = throughListener();
            h = handoff();
        } else {
            h = handoff();
            l = throughListener();
        }
        listenerFirst = !listenerFirst;
        directTotal += d.wall;
        handoffTotal += h.wall;
        listenerTotal += l.wall;
        // Both walls come from the same iteration: 0.30 s against 0.25 s records 1.2.
        overHandoff.push_back(l.wall / h.wall);
        overDirect.push_back(l.wall / d.wall);
        processorOverHandoff.push_back(l.processor / h.processor);
        state.SetIterationTime(l.wall);
    }
    // With 6 iterations this is 600,000 events; a listener total of 0.3 s would then read as
    // 2,000,000 events per second and 0.5 us each.
    const double events = kEvents * static_cast<double>(state.iterations());
    state.counters["listener_events_per_s"] = events / listenerTotal;
    state.counters["direct_events_per_s"] = events / directTotal;
    state.counters["listener_us"] = listenerTotal / events * 1e6;
    state.counters["handoff_us"] = handoffTotal / events * 1e6;
    state.counters["direct_us"] = directTotal / events * 1e6;
    state.counters["listener_over_direct"] = median(overDirect);
    state.counters["listener_over_handoff"] = median(overHandoff);
    state.counters["listener_over_handoff_cpu"] = median(processorOverHandoff);
    state.SetItemsProcessed(static_cast<std::int64_t>(events));
}

} // namespace

// Manual time makes the reported time the listener's wall alone, not the whole iteration with its
// other two passes. Keep the iteration count even: six gives each order three turns.
BENCHMARK(BM_EventListenerVsDirect)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
