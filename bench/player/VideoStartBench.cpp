// Video start in real time against the local services with 50 ms of latency per request, for an
// episode the viewer is five minutes into, against a baseline measured in the same run: the
// start's dependent requests run alone, one after another, through the same clients. The app
// adds nothing of its own when the ratio stays near 1 (the goal: at most 1.2).
//   BM_VideoStartToPlaying: presenting the player screen (it calls the coordinator's
//     viewWillAppear) to the player's first playing state (rate above 0, the item ready and its
//     first segment in), against the token sign, the video's details (the episode's show id
//     comes from them), the resume point for that show, the master playlist, the first
//     variant's media playlist and the segment at the resume point.
//   BM_VideoStartToHandOver: the coordinator's part alone, viewWillAppear to the view model
//     handed to the player, against its first three requests.
// The counters also give each request alone and the floor if the token and the video ran side
// by side.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/AgainstBaseline.hpp"
#include "platform/core/Url.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/media/HlsPlaylist.hpp"
#include "platform/media/QueuePlayer.hpp"
#include "platform/net/URLSession.hpp"
#include "platform/store/UserDefaults.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/vendor/remoteconfig/RemoteConfigOptions.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "services/src/Services.hpp"
#include "src/ios/Application/Core/VelkReachability.hpp"
#include "src/ios/Screens/Player/Local/VelkLocalPlayerViewController.hpp"
#include "src/ios/Screens/Player/VelkPlayerCoordinator.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Crypto/TovixAuth.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using testing::MainQueuePump;

constexpr const char* kEpisode = "ZW1001A001S00";
constexpr std::int64_t kShow = 1001;
const std::string kViewer = "a1b2c3d4e5f60718293a4b5c6d7e8f90";

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Viewer final : tovix::VelkQuilloUser {
    std::string userId() const override { return kViewer; }
};
struct Facade final : tovix::VelkQuilloInteractable {
    std::shared_ptr<const tovix::VelkQuilloUser> user() const override { return std::make_shared<Viewer>(); }
};

// The player screen's face: the moment it is handed its view model.
class Screen final : public platform::ui::ViewController, public tovix::VelkLocalPlayerViewControlling {
public:
    std::shared_ptr<platform::ui::ViewController> asViewController() override { return shared_from_this(); }
    void play(std::shared_ptr<tovix::VelkPlayerViewModel> viewModel, bool,
              std::optional<analytics::LinkReferrer>) override {
        played = std::move(viewModel);
    }
    std::optional<restkit::PlaylistItem::ItemType> currentPlaylistType() const override { return std::nullopt; }
    void removePlayerAndDismiss(bool, std::function<void()>) override {}
    std::shared_ptr<tovix::VelkPlayerViewModel> played;
};

struct Fixture {
    std::filesystem::path folder;
    std::unique_ptr<services::Services> local;
    std::shared_ptr<Facade> facade = std::make_shared<Facade>();
    std::shared_ptr<tovix::VelkReachability> network = tovix::VelkReachability::make();
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<platform::ui::ViewController> root;
    std::string key;

    Fixture() {
        folder = std::filesystem::temp_directory_path() / ("velk-player-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        platform::store::UserDefaults::setDataFolder(folder / "app");
        if (!platform::remoteconfig::RemoteConfigApp::isConfigured())
            platform::remoteconfig::RemoteConfigApp::configure({"velk-player-bench", std::nullopt});
        services::Options options;
        options.stateDir = folder / "services";
        options.latency = std::chrono::milliseconds(50);
        key = options.signingKey;
        local = std::make_unique<services::Services>(options);
        if (!local->start())
            std::abort();
        const auto host = "127.0.0.1:" + std::to_string(local->port());
        auto settings = tovix::VelkDeploymentSettings::current();
        settings.serviceScheme = "http";
        settings.quilloTestHost = host + "/userdata";
        settings.playbackSigningKey = key;
        tovix::VelkDeploymentSettings::setCurrent(settings);
        auto suite = tovix::VelkLocalStorage::shared()->appGroup();
        suite->set(std::optional<std::string>("test"), "tovix-environment-id");
        suite->set(std::optional<std::string>(host), "tovix-api-base-url");
        restkit::Quillo::shared()->clearAuth();
        tovix::Profiles::setUserIdLookup([] { return std::optional<std::string>(kViewer); });
        network->setIsUsingWiFi(true);
        platform::ui::Environment::shared()->setSystemVersion("17.0");
        auto app = platform::ui::Application::shared();
        if (app->applicationState() != platform::ui::ApplicationState::active)
            app->activate();
        // No inaction check on a programme longer than a minute.
        tovix::VelkLocalStorage::shared()->setPlayerInactionDuration(std::string("60"));
        window = platform::ui::Window::create();
        root = platform::ui::ViewController::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // The viewer is five minutes into the episode.
        std::atomic<bool> done{false};
        facade->updateVideoProgress(kEpisode, kShow, 300, false, [&](auto) { done = true; });
        wait([&] { return done.load(); });
    }
    ~Fixture() {
        window.reset();
        root.reset();
        local.reset();
        restkit::Quillo::shared()->clearAuth();
        tovix::Profiles::setUserIdLookup({});
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    static void wait(const std::function<bool()>& until) { MainQueuePump::runUntil(until, std::chrono::seconds(30)); }

    // A new coordinator of the episode over the screen and the bench's network and viewer.
    std::shared_ptr<tovix::VelkPlayerCoordinator>
    coordinatorOf(std::shared_ptr<tovix::VelkLocalPlayerViewControlling> screen) {
        auto coordinator = tovix::VelkPlayerCoordinator::create(tovix::VelkScreenType::player(kEpisode), std::move(screen));
        if (!coordinator)
            std::abort();
        coordinator->reachability = network;
        coordinator->userManager = facade;
        coordinator->subprofilesManager = nullptr;
        return coordinator;
    }

    // The screen's appearance to the hand-over, with a new coordinator (no start time known).
    double start() {
        auto screen = std::make_shared<Screen>();
        auto coordinator = coordinatorOf(screen);
        auto begin = Clock::now();
        coordinator->viewWillAppear();
        wait([&] { return screen->played != nullptr; });
        const double ms = msSince(begin);
        if (!screen->played || screen->played->mainVideoStartTime() != 300)
            std::abort();
        return ms;
    }

    // The player screen presented to its first playing state, with a new coordinator.
    std::vector<platform::Url> media;  // master, media playlist and segment of the last start
    double play() {
        auto screen = tovix::VelkLocalPlayerViewController::create();
        screen->userManager = facade;
        auto coordinator = coordinatorOf(screen);
        auto playing = [&] {
            const auto& player = screen->player();
            auto item = player ? player->currentItem() : nullptr;
            return item && player->rate() > 0 && item->status() == platform::media::PlayerItemStatus::readyToPlay &&
                   item->isPlaybackLikelyToKeepUp();
        };
        auto begin = Clock::now();
        root->present(screen, false);
        wait(playing);
        const double ms = msSince(begin);
        if (!playing())
            std::abort();
        media = {screen->player()->currentItem()->asset()->url()};
        screen->removePlayerAndDismiss(false, {});
        screen->playerView()->clearTimers();
        MainQueuePump::runUntil([] { return platform::media::PlayerItem::pendingLoads() == 0; }, std::chrono::seconds(5));
        MainQueuePump::runUntilIdle();
        return ms;
    }
    // One GET through the session the player items load with; its body.
    static std::string get(const platform::Url& url) {
        std::atomic<bool> done{false};
        std::string body;
        auto task = platform::net::URLSession::shared()->dataTask(url, [&](auto data, auto, auto error) {
            if (error || !data)
                std::abort();
            body = data->toString();
            done = true;
        });
        task->resume();
        wait([&] { return done.load(); });
        return body;
    }
    // The master playlist, its first variant's media playlist and the segment at the resume point.
    double mediaAlone[3] = {};
    double mediaChain() {
        auto begin = Clock::now();
        auto master = platform::media::HlsPlaylist::parse(get(media.at(0)));
        mediaAlone[0] += msSince(begin);
        if (!master || master.value().variants.empty())
            std::abort();
        auto variant = platform::Url::parse(master.value().variants.front().uri, media[0]);
        auto at = Clock::now();
        auto playlist = platform::media::HlsPlaylist::parse(get(variant->absoluteUrl()));
        mediaAlone[1] += msSince(at);
        if (!playlist || playlist.value().segments.empty())
            std::abort();
        double t = 0;
        const platform::media::HlsSegment* segment = &playlist.value().segments.front();
        for (const auto& s : playlist.value().segments) {
            if (t + s.duration > 300)
                break;
            t += s.duration;
            segment = &s;
        }
        auto url = platform::Url::parse(segment->uri, variant->absoluteUrl());
        at = Clock::now();
        get(url->absoluteUrl());
        mediaAlone[2] += msSince(at);
        return msSince(begin);
    }

    double token() {
        std::atomic<bool> done{false};
        auto begin = Clock::now();
        tovix::TovixAuth::singleton()->authTokenForHouseNumber(
            kEpisode, key, tovix::TovixAPIContext().baseURL().absoluteString(), 0, [&](std::string) { done = true; },
            [&](platform::Error) { std::abort(); });
        wait([&] { return done.load(); });
        return msSince(begin);
    }
    double video() {
        std::atomic<bool> done{false};
        auto resource = restkit::Endpoint::Video(kEpisode, tovix::TovixAPIContext());
        auto begin = Clock::now();
        resource->load([&](auto loaded) {
            if (!loaded)
                std::abort();
            done = true;
        });
        wait([&] { return done.load(); });
        return msSince(begin);
    }
    double resume() {
        std::atomic<bool> done{false};
        auto begin = Clock::now();
        facade->getVideoStartTime(kEpisode, kShow, [&](auto) { done = true; });
        wait([&] { return done.load(); });
        return msSince(begin);
    }
    // Token, video and resume point alone; the chain is their sum, as the road depends on each.
    double alone[3] = {};
    double sideBySide = 0;
    double chain() {
        const double t = token(), v = video(), r = resume();
        alone[0] += t;
        alone[1] += v;
        alone[2] += r;
        sideBySide += std::max(t, v) + r;
        return t + v + r;
    }
};

void BM_VideoStartToPlaying(benchmark::State& state) {
    Fixture fixture;
    fixture.play(); // warms the connections
    fixture.chain();
    fixture.mediaChain();
    fixture.alone[0] = fixture.alone[1] = fixture.alone[2] = fixture.sideBySide = 0;
    fixture.mediaAlone[0] = fixture.mediaAlone[1] = fixture.mediaAlone[2] = 0;
    const double n = bench::timeAgainstBaseline(
        state, "start_ms", "chain_ms", [&] { return fixture.play(); },
        [&] { return fixture.chain() + fixture.mediaChain(); });
    state.counters["own_ms"] = state.counters["start_ms"] - state.counters["chain_ms"];
    state.counters["token_ms"] = fixture.alone[0] / n;
    state.counters["video_ms"] = fixture.alone[1] / n;
    state.counters["resume_ms"] = fixture.alone[2] / n;
    state.counters["master_ms"] = fixture.mediaAlone[0] / n;
    state.counters["variant_ms"] = fixture.mediaAlone[1] / n;
    state.counters["segment_ms"] = fixture.mediaAlone[2] / n;
}
BENCHMARK(BM_VideoStartToPlaying)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_VideoStartToHandOver(benchmark::State& state) {
    Fixture fixture;
    fixture.start(); // warms the connections
    fixture.chain();
    fixture.alone[0] = fixture.alone[1] = fixture.alone[2] = fixture.sideBySide = 0;
    const double n = bench::timeAgainstBaseline(
        state, "start_ms", "chain_ms", [&] { return fixture.start(); }, [&] { return fixture.chain(); });
    state.counters["own_ms"] = state.counters["start_ms"] - state.counters["chain_ms"];
    state.counters["token_ms"] = fixture.alone[0] / n;
    state.counters["video_ms"] = fixture.alone[1] / n;
    state.counters["resume_ms"] = fixture.alone[2] / n;
    state.counters["token_beside_video_ms"] = fixture.sideBySide / n;
}
BENCHMARK(BM_VideoStartToHandOver)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
