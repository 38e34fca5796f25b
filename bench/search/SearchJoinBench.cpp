// The search screen's full search in real time against the local services with 50 ms of
// latency per request: from performSearch() to the join on the screen (categories and channels,
// programmes and episodes asked side by side), against a baseline measured in the same run, the
// slowest of the three searches run alone through the same services. The searches overlap when
// the ratio stays near 1 (the goal: at most 1.2).
// Typing: ten letters typed into the search bar 100 ms apart, from the last letter to the results
// drawn, against the debounce plus the slowest search alone (the goal: at most the debounce plus
// 1.2 times that search), counting the searches that reach the services (the goal: one batch of
// three).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench/AgainstBaseline.hpp"
#include "platform/store/UserDefaults.hpp"
#include "platform/ui/SearchBar.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/vendor/hostedsearch/ClickInsights.hpp"
#include "platform/vendor/hostedsearch/HostedSearch.hpp"
#include "platform/vendor/remoteconfig/RemoteConfigOptions.hpp"
#include "services/src/Services.hpp"
#include "src/ios/Screens/Search/VelkSearchCoordinator.hpp"
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using testing::MainQueuePump;
namespace hs = platform::hostedsearch;

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "bench_search: %s\n", why);
    std::abort();
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Fixture {
    std::filesystem::path folder;
    std::unique_ptr<services::Services> local;
    std::shared_ptr<tovix::VelkSearchCoordinator> coordinator;
    std::shared_ptr<platform::ui::NavigationController> navigation;
    std::shared_ptr<platform::ui::Window> window;
    // The search requests the services answered.
    std::atomic<int> searches{0};

    Fixture() {
        folder = std::filesystem::temp_directory_path() / ("velk-search-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        platform::store::UserDefaults::setDataFolder(folder / "app");
        if (!platform::remoteconfig::RemoteConfigApp::isConfigured())
            platform::remoteconfig::RemoteConfigApp::configure({"velk-search-bench", std::nullopt});
        tovix::registerVelkCardViewLayout();
        services::Options options;
        options.stateDir = folder / "services";
        options.latency = std::chrono::milliseconds(50);
        options.timing = [this](const services::RequestTiming& t) {
            if (t.path.ends_with("/query"))
                ++searches;
        };
        local = std::make_unique<services::Services>(options);
        if (!local->start())
            std::abort();
        hs::Client::setServiceBaseURL(local->baseURL());
        hs::ClickInsights::setServiceBaseURL(local->baseURL());
        coordinator = tovix::VelkSearchCoordinator::create(tovix::VelkScreenType::search());
        navigation = platform::ui::NavigationController::create(coordinator->vc());
        window = platform::ui::Window::create();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // The text, without its deferred search.
        coordinator->didUpdateSearch("harbour");
        MainQueuePump::runUntil([] { return false; }, std::chrono::milliseconds(500));
    }
    ~Fixture() {
        window.reset();
        navigation.reset();
        coordinator.reset();
        local.reset();
        hs::Client::setServiceBaseURL(std::nullopt);
        hs::ClickInsights::setServiceBaseURL(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    static void wait(const std::function<bool()>& until) { MainQueuePump::runUntil(until, std::chrono::seconds(30)); }

    // performSearch() to the joined state on the screen.
    double fullSearch() {
        auto model = coordinator->vc()->viewModel();
        model->searchState = tovix::VelkAlgoliaSearchState::idle;
        auto start = Clock::now();
        coordinator->performSearch();
        wait([&] { return model->searchState != tovix::VelkAlgoliaSearchState::idle; });
        if (model->searchState != tovix::VelkAlgoliaSearchState::result)
            std::abort();
        return msSince(start);
    }

    // Clears the bar, then types `word` a letter every 100 ms; the last letter to the results on
    // the screen. `searched` gets the searches the services answered meanwhile and for 400 ms
    // after (a second, late batch would show there).
    double typing(const std::string& word, int& searched) {
        auto field = coordinator->vc()->searchBar()->searchTextField();
        if (!field->isEditing())
            field->tap();
        field->clear();
        // The fixture gave the coordinator its text without the bar's.
        coordinator->didUpdateSearch("");
        auto model = coordinator->vc()->viewModel();
        MainQueuePump::runUntil([] { return false; }, std::chrono::milliseconds(300));
        if (model->searchState != tovix::VelkAlgoliaSearchState::idle)
            fail("the cleared bar left the results");
        const int before = searches.load();
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (i > 0)
                MainQueuePump::runUntil([] { return false; }, std::chrono::milliseconds(100));
            field->typeText(word.substr(i, 1));
        }
        auto last = Clock::now();
        wait([&] { return model->searchState != tovix::VelkAlgoliaSearchState::idle; });
        const double drawn = msSince(last);
        if (model->searchState != tovix::VelkAlgoliaSearchState::result)
            fail("the typed word found nothing");
        MainQueuePump::runUntil([] { return false; }, std::chrono::milliseconds(400));
        searched = searches.load() - before;
        return drawn;
    }

    template <typename Service> static double alone(const Service& service) {
        bool done = false;
        auto start = Clock::now();
        service.search("harbour", 0, [&](const typename Service::Outcome&) { done = true; });
        wait([&] { return done; });
        return msSince(start);
    }
    // Each search alone; the slowest of them.
    double baseline() {
        const double times[] = {alone(coordinator->categorySearch()), alone(coordinator->programSearch()),
                                alone(coordinator->episodeSearch())};
        for (int i = 0; i < 3; ++i)
            each[i] += times[i];
        return *std::max_element(std::begin(times), std::end(times));
    }
    double each[3] = {};
};

void BM_SearchJoinAgainstSlowestAlone(benchmark::State& state) {
    Fixture fixture;
    fixture.fullSearch(); // warms the connections
    const double n = bench::timeAgainstBaseline(
        state, "full_ms", "baseline_ms", [&] { return fixture.fullSearch(); }, [&] { return fixture.baseline(); });
    const char* names[] = {"categories", "programmes", "episodes"};
    for (int i = 0; i < 3; ++i)
        state.counters[std::string(names[i]) + "_ms"] = fixture.each[i] / n;
}
BENCHMARK(BM_SearchJoinAgainstSlowestAlone)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_TypingAgainstDebouncePlusSlowest(benchmark::State& state) {
    Fixture fixture;
    fixture.fullSearch(); // warms the connections
    const double debounce = tovix::VelkSearchCoordinator::searchDelay * 1000.0;
    double typed = 0, base = 0;
    int searched = 0, most = 0;
    for (auto _ : state) {
        int n = 0;
        double t = fixture.typing("reinvented", n);
        double b = fixture.baseline();
        typed += t;
        base += b;
        searched += n;
        most = std::max(most, n);
        state.SetIterationTime(t / 1000.0);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["typed_ms"] = typed / n;
    state.counters["debounce_ms"] = debounce;
    state.counters["slowest_ms"] = base / n;
    state.counters["aim_ms"] = debounce + 1.2 * base / n;
    state.counters["ratio"] = (typed / n - debounce) / (base / n);
    state.counters["searches"] = searched / n;
    state.counters["most_searches"] = most;
}
BENCHMARK(BM_TypingAgainstDebouncePlusSlowest)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
