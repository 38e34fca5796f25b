// Long lists against short ones, in the same run:
// - the A–Z page (its controller, view model and cells) over a made-up catalogue of 5,000
//   programmes against one of 10: the cells made while scrolling the whole list one row a
//   step (aim: no more than the most shown at once plus what the table keeps for reuse), and
//   the time of one step (aim: at most 1.3× the same step over the 10);
// - a horizontal rail of 1,000 cards against one of 10, one card a step, the same aims;
// - the A–Z grouping (the view model built from a delivered index) of 50,000 names against
//   5,000 (aim: at most 11×).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/dispatch/RunLoop.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/store/UserDefaults.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/vendor/remoteconfig/RemoteConfig.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZViewController.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"

namespace {

namespace ui = platform::ui;
using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void runTurns() {
    platform::dispatch::RunLoop::main().runUntilIdle(1000);
}

// ---------------------------------------------------------------- the A–Z page

class WindowKeeper final : public ui::ApplicationDelegate {
public:
    std::shared_ptr<ui::Window> window() const override { return window_; }
    std::shared_ptr<ui::Window> window_;
};

// Screen views wait for the user state; here it answers at once with nobody signed in.
struct NoUser final : tovix::VelkUserStateUpdating {
    void updateUserState(Completion completion) override {
        completion(platform::Result<std::shared_ptr<const profiles::ProfilesUser>, platform::Error>::success(nullptr));
    }
};

// `programmes` names spread over the letters A–Z and "#", as the catalogue delivers them.
restkit::ShowsIndex makeIndex(int programmes) {
    constexpr int letters = 27;
    std::vector<nlohmann::json> groups(letters, nlohmann::json::array());
    for (int i = 0; i < programmes; ++i) {
        const int letter = i % letters;
        const std::string initial = letter == 26 ? "#" : std::string(1, static_cast<char>('A' + letter));
        const std::string title = initial + " programme " + std::to_string(i);
        groups[static_cast<std::size_t>(letter)].push_back(
            {{"_entity", "show"}, {"title", title}, {"_links", {{"deeplink", {{"href", "/show/p" + std::to_string(i)}}}}}});
    }
    nlohmann::json items = nlohmann::json::array();
    for (int letter = 0; letter < letters; ++letter)
        if (!groups[static_cast<std::size_t>(letter)].empty())
            items.push_back({{"name", letter == 26 ? "#" : std::string(1, static_cast<char>('a' + letter))},
                             {"items", groups[static_cast<std::size_t>(letter)]}});
    return platform::json::decode<restkit::ShowsIndex>(std::string_view(nlohmann::json{{"items", items}}.dump())).value();
}

struct ScrollFigures {
    double stepUs = 0;
    std::size_t steps = 0;
    std::size_t cellsMade = 0;   // distinct cell objects seen
    std::size_t mostShown = 0;   // most cells shown at once
    std::size_t headersMade = 0;
};

// Scrolls the table `steps` rows' height down from the top, one layout pass a step; at the end
// of the content it starts again from the top.
ScrollFigures scrollTable(ui::Window& window, ui::TableView& table, std::size_t steps) {
    ScrollFigures f;
    std::set<std::shared_ptr<ui::TableViewCell>> cells;
    std::set<std::shared_ptr<ui::View>> headers;
    const double step = 44;
    auto note = [&] {
        const auto shown = table.visibleCells();
        f.mostShown = std::max(f.mostShown, shown.size());
        cells.insert(shown.begin(), shown.end());
        for (std::size_t s = 0; s < table.numberOfSections(); ++s)
            if (auto h = table.headerView(s))
                headers.insert(h);
    };
    table.setContentOffset(ui::Point{0, 0});
    window.layoutIfNeeded();
    note();
    double y = 0;
    double spent = 0;
    for (std::size_t i = 0; i < steps; ++i) {
        // A list shorter than the window moves one row down and back.
        const double previous = y;
        y += step;
        if (y + table.bounds().size.height > table.contentSize().height)
            y = previous == 0 ? step : 0;
        const auto start = Clock::now();
        table.setContentOffset(ui::Point{0, y});
        window.layoutIfNeeded();
        spent += microsSince(start);
        note();
    }
    f.steps = steps;
    f.stepUs = spent / static_cast<double>(steps);
    f.cellsMade = cells.size();
    f.headersMade = headers.size();
    return f;
}

struct AZPage {
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<tovix::VelkShowIndexAZViewController> vc;
    std::shared_ptr<ui::NavigationController> nav;
};

AZPage openAZ(const std::shared_ptr<WindowKeeper>& keeper, int programmes) {
    AZPage page;
    page.window = ui::Window::create(ui::Rect{0, 0, 375, 800});
    page.window->makeKeyAndVisible();
    keeper->window_ = page.window;
    page.vc = tovix::VelkShowIndexAZViewController::create(tovix::VelkShowIndexAZType::allPrograms);
    page.nav = ui::NavigationController::create(page.vc);
    page.window->setRootViewController(page.nav);
    page.window->layoutIfNeeded();
    runTurns();
    page.vc->setViewModel(tovix::VelkShowIndexAZViewModel::create(makeIndex(programmes), tovix::VelkConfig::shared(),
                                                                  tovix::VelkShowIndexAZType::allPrograms));
    page.window->layoutIfNeeded();
    runTurns();
    return page;
}

void setUpApp(const std::shared_ptr<WindowKeeper>& keeper) {
    static bool done = false;
    if (done)
        return;
    done = true;
    const auto folder = std::filesystem::temp_directory_path() / ("bench-lists-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    platform::store::UserDefaults::setDataFolder(folder);
    // The configuration's defaults (no fetch): the audio-description switch is read from it.
    platform::remoteconfig::RemoteConfigApp::configure({"velk-bench-lists", std::nullopt});
    tovix::registerVelkProductAlertViewLayout();
    tovix::registerVelkShowIndexAZViewControllerLayout();
    tovix::VelkUserStateUpdating::setShared(std::make_shared<NoUser>());
    ui::Application::shared()->setDelegate(keeper);
}

void BM_AZPageScroll(benchmark::State& state) {
    auto keeper = std::make_shared<WindowKeeper>();
    setUpApp(keeper);
    constexpr std::size_t steps = 400;
    ScrollFigures shortList, longList;
    double shortUs = 0, longUs = 0;
    for (auto _ : state) {
        auto few = openAZ(keeper, 10);
        shortList = scrollTable(*few.window, *few.vc->tableView(), steps);
        auto many = openAZ(keeper, 5000);
        longList = scrollTable(*many.window, *many.vc->tableView(), steps);
        shortUs += shortList.stepUs;
        longUs += longList.stepUs;
        runTurns();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["rows_10_step_us"] = shortUs / n;
    state.counters["rows_5000_step_us"] = longUs / n;
    state.counters["step_ratio"] = longUs / shortUs;
    state.counters["cells_made"] = static_cast<double>(longList.cellsMade);
    state.counters["most_shown"] = static_cast<double>(longList.mostShown);
    state.counters["headers_made"] = static_cast<double>(longList.headersMade);
}
BENCHMARK(BM_AZPageScroll)->Iterations(3)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- a rail of cards

class CardCell final : public ui::CollectionViewCell {
public:
    CardCell() {
        title = ui::Label::create();
        contentView()->addSubview(title);
    }
    std::shared_ptr<ui::Label> title;
};

class Rail final : public ui::CollectionViewDataSource {
public:
    explicit Rail(std::size_t cards) : cards_(cards) {}
    std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return cards_; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view, const ui::IndexPath& path) override {
        auto cell = view.dequeueReusableCell<CardCell>("card", path);
        cell->title->setText("Card " + std::to_string(path.item));
        return cell;
    }

private:
    std::size_t cards_;
};

ScrollFigures scrollRail(std::size_t cards, std::size_t steps) {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->scrollDirection = ui::ScrollDirection::horizontal;
    layout->itemSize = {160, 90};
    layout->minimumLineSpacing = 8;
    auto rail = ui::CollectionView::create(ui::Rect{0, 0, 375, 90}, layout);
    rail->registerClass<CardCell>("card");
    auto source = std::make_shared<Rail>(cards);
    rail->setDataSource(source);
    rail->layoutIfNeeded();

    ScrollFigures f;
    std::set<std::shared_ptr<ui::CollectionViewCell>> cells;
    auto note = [&] {
        const auto shown = rail->visibleCells();
        f.mostShown = std::max(f.mostShown, shown.size());
        cells.insert(shown.begin(), shown.end());
    };
    note();
    double x = 0;
    double spent = 0;
    for (std::size_t i = 0; i < steps; ++i) {
        x += 168;
        if (x + rail->bounds().size.width > rail->contentSize().width)
            x = 0;
        const auto start = Clock::now();
        rail->setContentOffset(ui::Point{x, 0});
        rail->layoutIfNeeded();
        spent += microsSince(start);
        note();
    }
    f.steps = steps;
    f.stepUs = spent / static_cast<double>(steps);
    f.cellsMade = cells.size();
    return f;
}

void BM_RailScroll(benchmark::State& state) {
    constexpr std::size_t steps = 2000;
    ScrollFigures shortRail, longRail;
    double shortUs = 0, longUs = 0;
    for (auto _ : state) {
        shortRail = scrollRail(10, steps);
        longRail = scrollRail(1000, steps);
        shortUs += shortRail.stepUs;
        longUs += longRail.stepUs;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["cards_10_step_us"] = shortUs / n;
    state.counters["cards_1000_step_us"] = longUs / n;
    state.counters["step_ratio"] = longUs / shortUs;
    state.counters["cells_made"] = static_cast<double>(longRail.cellsMade);
    state.counters["most_shown"] = static_cast<double>(longRail.mostShown);
}
BENCHMARK(BM_RailScroll)->Iterations(3)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the A–Z grouping

void BM_AZGrouping(benchmark::State& state) {
    // Held as the coordinator's load holds it: a bare index would be copied into an optional.
    const std::optional<restkit::ShowsIndex> small = makeIndex(5000);
    const std::optional<restkit::ShowsIndex> large = makeIndex(50000);
    double smallUs = 0, largeUs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        auto a = tovix::VelkShowIndexAZViewModel::create(small, tovix::VelkConfig::shared(), std::nullopt);
        smallUs += microsSince(start);
        start = Clock::now();
        auto b = tovix::VelkShowIndexAZViewModel::create(large, tovix::VelkConfig::shared(), std::nullopt);
        largeUs += microsSince(start);
        benchmark::DoNotOptimize(a->sections() + b->sections());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["names_5000_us"] = smallUs / n;
    state.counters["names_50000_us"] = largeUs / n;
    state.counters["ratio"] = largeUs / smallUs;
}
BENCHMARK(BM_AZGrouping)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
