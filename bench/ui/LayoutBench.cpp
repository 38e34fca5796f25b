// What one screen's layout costs while other screens live: a layout pass of one screen (every
// view marked, then laid out), and the removal and re-insertion of one of its sections with its
// constraints, with 10 and with 1,000 other live screens, in the same run. Constraints are kept
// with the views they join, so the ratios stay near 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/dispatch/RunLoop.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/View.hpp"

namespace {

using namespace platform::ui;
using Clock = std::chrono::steady_clock;

constexpr int sections = 6;
constexpr int rowsPerSection = 8;

// A section pinned to the screen's margins, with rows pinned to its edges and a height each.
std::shared_ptr<View> makeSection(View& screen, int index) {
    auto section = View::create(Rect{0, 0, 390, 120});
    screen.addSubview(section);
    section->makeConstraints([&](ConstraintMaker& m) {
        m.edges().equalToSuperview().inset(static_cast<double>(index));
    });
    for (int r = 0; r < rowsPerSection; ++r) {
        auto row = View::create(Rect{0, 0, 390, 15});
        section->addSubview(row);
        row->makeConstraints([&](ConstraintMaker& m) {
            m.edges().equalToSuperview().inset(static_cast<double>(r));
            m.height().equalTo(15.0);
        });
    }
    return section;
}

std::shared_ptr<View> makeScreen() {
    auto screen = View::create(Rect{0, 0, 390, 844});
    for (int s = 0; s < sections; ++s)
        makeSection(*screen, s);
    return screen;
}

void markAll(View& view) {
    view.setNeedsLayout();
    for (auto& sub : view.subviews())
        markAll(*sub);
}

// The main queue's turns, each ending with the layout pass of what was marked.
void runTurns() {
    platform::dispatch::RunLoop::main().runUntilIdle(1000);
}

struct Costs {
    double layoutUs = 0;
    double sectionUs = 0;
};

// Per operation, over `rounds` of them.
Costs measure(View& screen, int rounds) {
    Costs costs;
    auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        markAll(screen);
        runTurns();
    }
    costs.layoutUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
    start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        screen.subviews().back()->removeFromSuperview();
        makeSection(screen, sections - 1);
        runTurns();
    }
    costs.sectionUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
    return costs;
}

void BM_OneScreenWithOthersLive(benchmark::State& state) {
    constexpr int rounds = 200;
    auto screen = makeScreen();
    Costs few, many;
    for (auto _ : state) {
        std::vector<std::shared_ptr<View>> others;
        for (int i = 0; i < 10; ++i)
            others.push_back(makeScreen());
        runTurns();
        auto a = measure(*screen, rounds);
        for (int i = 10; i < 1000; ++i)
            others.push_back(makeScreen());
        runTurns();
        auto b = measure(*screen, rounds);
        few.layoutUs += a.layoutUs;
        few.sectionUs += a.sectionUs;
        many.layoutUs += b.layoutUs;
        many.sectionUs += b.sectionUs;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["layout_10_us"] = few.layoutUs / n;
    state.counters["layout_1000_us"] = many.layoutUs / n;
    state.counters["layout_ratio"] = many.layoutUs / few.layoutUs;
    state.counters["section_10_us"] = few.sectionUs / n;
    state.counters["section_1000_us"] = many.sectionUs / n;
    state.counters["section_ratio"] = many.sectionUs / few.sectionUs;
}
BENCHMARK(BM_OneScreenWithOthersLive)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
