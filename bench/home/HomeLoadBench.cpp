// The home screen's full load in real time against the local services with 50 ms of latency
// per request, for the sample viewer (a sub-profile active, history, watchlist, saved live
// streams and segments all holding data): from a new coordinator's start() to its view model on
// the screen, against a baseline measured in the same run, the login check plus the slowest of
// the seven loads run alone through the same clients. The loads overlap when the ratio stays
// near 1.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench/AgainstBaseline.hpp"
#include "platform/store/UserDefaults.hpp"
#include "platform/vendor/remoteconfig/RemoteConfigOptions.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/ios/Screens/Home/VelkHomeCoordinator.hpp"
#include "src/ios/Screens/Home/VelkHomeViewModel.hpp"
#include "src/ios/Screens/Home/tests/HomeServicesSupport.hpp"
#include "src/shared/Core/CategoryIDs.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using testing::MainQueuePump;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The production provider's loads; its watchlist through the signed-in viewer.
struct ViewerProvider final : tovix::VelkHomeContentProviderProtocol {
    std::shared_ptr<tovix::VelkAggregationUserManaging> manager;
    std::shared_ptr<tovix::VelkAggregationUserManaging> userManager() const override { return manager; }
};

struct Fixture {
    std::filesystem::path folder;
    std::unique_ptr<services::Services> local;
    std::shared_ptr<hometest::ViewerManager> manager = std::make_shared<hometest::ViewerManager>();
    std::shared_ptr<ViewerProvider> provider = std::make_shared<ViewerProvider>();

    Fixture() {
        folder = std::filesystem::temp_directory_path() / ("velk-home-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        provider->manager = manager;
        platform::store::UserDefaults::setDataFolder(folder / "app");
        if (!platform::remoteconfig::RemoteConfigApp::isConfigured())
            platform::remoteconfig::RemoteConfigApp::configure({"velk-home-bench", std::nullopt});
        services::Options options;
        options.stateDir = folder / "services";
        options.latency = std::chrono::milliseconds(50);
        local = std::make_unique<services::Services>(options);
        if (!local->start())
            std::abort();
        tovix::VelkDeploymentSettings settings;
        settings.quilloTestHost = "unused.test";
        hometest::pointAppAt(*local, settings);
        // The viewer's data: one episode half watched, one show on the watchlist, one saved stream.
        std::atomic<bool> done{false};
        manager->facade->updateVideoProgress("ZW1001A001S00", 1001, 600, false, [&](auto) { done = true; });
        wait([&] { return done.load(); });
        done = false;
        manager->facade->addWatchlistShow(1001, [&](auto) { done = true; });
        wait([&] { return done.load(); });
        done = false;
        auto saved = manager->facade->addLivestream("LIVETOVIX1").sink([&](const auto&) { done = true; },
                                                                      [](const auto&) {});
        wait([&] { return done.load(); });
    }
    ~Fixture() {
        local.reset();
        hometest::forgetApp();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    static void wait(const std::function<bool()>& until) {
        MainQueuePump::runUntil(until, std::chrono::seconds(30));
    }

    std::shared_ptr<tovix::VelkHomeCoordinator> coordinator() {
        tovix::VelkHomeCoordinator::Environment environment;
        auto m = manager;
        environment.userManager = [m]() -> std::shared_ptr<tovix::VelkAggregationUserManaging> { return m; };
        environment.segments = [] { return hometest::serviceSegments(); };
        return tovix::VelkHomeCoordinator::create(tovix::VelkScreenType::home(), provider, environment);
    }

    // start() to the view model on the screen.
    double fullLoad() {
        auto home = coordinator();
        auto start = Clock::now();
        home->start();
        wait([&] { return std::dynamic_pointer_cast<tovix::VelkHomeViewModel>(home->vc()->viewModel()) != nullptr; });
        return msSince(start);
    }

    // One publisher to its end.
    template <typename P> static double timed(const P& publisher) {
        std::atomic<bool> done{false};
        auto start = Clock::now();
        auto token = publisher.sink([&](const auto&) { done = true; }, [](const auto&) {});
        wait([&] { return done.load(); });
        return msSince(start);
    }
    // The login check and each load alone, the slowest of them.
    double baseline() {
        auto start = Clock::now();
        bool checked = false;
        manager->isUserLoggedIn([&](bool) { checked = true; });
        wait([&] { return checked; });
        double login = msSince(start);
        double slowest = 0;
        std::size_t at = 0;
        auto keep = [&](double ms) {
            slowest = std::max(slowest, ms);
            alone[at++] += ms;
        };
        keep(timed(provider->fetchHomeContent()));
        {
            std::atomic<bool> done{false};
            auto begin = Clock::now();
            manager->facade->listRecentVideoEntries(8, false, [&](auto) { done = true; });
            wait([&] { return done.load(); });
            keep(msSince(begin));
        }
        keep(timed(provider->fetchWatchlistCollection()));
        keep(timed(manager->facade->listLivestreams()));
        keep(timed(provider->fetchRecommendation(std::string(*tovix::recommendationsModuleId(tovix::CategoryIDs::home)))));
        keep(timed(hometest::serviceSegments()));
        {
            auto alert = restkit::Endpoint::ProductAlert("7", tovix::TovixAPIContext());
            std::atomic<bool> done{false};
            auto begin = Clock::now();
            alert->load([&](auto) { done = true; });
            wait([&] { return done.load(); });
            keep(msSince(begin));
        }
        return login + slowest;
    }
    // Each load alone, summed over the runs: page, continue watching, watchlist, saved live
    // streams, recommendations, segments, product alert.
    double alone[7] = {};
};

void BM_HomeFullLoadAgainstSlowestAlone(benchmark::State& state) {
    Fixture fixture;
    fixture.fullLoad(); // warms the user-data token and the connections
    const double n = bench::timeAgainstBaseline(
        state, "full_ms", "baseline_ms", [&] { return fixture.fullLoad(); }, [&] { return fixture.baseline(); });
    const char* names[] = {"page", "cw", "watchlist", "live", "recs", "segments", "alert"};
    for (int i = 0; i < 7; ++i)
        state.counters[std::string(names[i]) + "_ms"] = fixture.alone[i] / n;
}
BENCHMARK(BM_HomeFullLoadAgainstSlowestAlone)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
