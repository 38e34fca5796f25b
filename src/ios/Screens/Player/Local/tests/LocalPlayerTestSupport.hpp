#pragma once
// The player screen on the local services, as a viewer meets it: presented over a window's
// root, its videos streamed from the services' HLS playlists under the manual clock, its
// resume-point writes journaled on their way to the user-data service, and a delegate that
// records what the screen asked of it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/media/CallObserver.hpp"
#include "platform/media/ExternalPlayback.hpp"
#include "platform/media/NowPlayingInfoCenter.hpp"
#include "platform/media/PictureInPictureController.hpp"
#include "platform/media/RemoteCommandCenter.hpp"
#include "platform/media/UserActivity.hpp"
#include "platform/media/tests/ScopedExternalPlayback.hpp"
#include "platform/reactive/Sources.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/OrientationRequests.hpp"
#include "platform/ui/Window.hpp"
#include "src/ios/Screens/Player/Local/VelkLocalPlayerViewController.hpp"
#include "src/ios/Screens/Player/tests/PlayerServicesSupport.hpp"
#include "src/ios/Screens/Player/tests/PlayerTestSupport.hpp"
#include "platform/ui/tests/ShownAlert.hpp"

namespace localplayertest {

using tovix::VelkLocalPlayerViewController;
using ItemType = restkit::PlaylistItem::ItemType;

constexpr const char* kEpisode = "ZW1001A001S00"; // 1,740 s, show 1001, audio description
constexpr const char* kLive = "LIVETOVIX1";
constexpr std::int64_t kShow = 1001;

// One resume-point write as the screen handed it to the user-data facade.
struct Write {
    std::uint64_t progress;
    bool done;
    bool operator==(const Write&) const = default;
};
inline void PrintTo(const Write& w, std::ostream* os) { *os << w.progress << (w.done ? " done" : ""); }

// The user-data facade signed in as the sample viewer: every write is journaled, then sent to
// the service as the app sends it (unless the journal is told to fail it).
class JournalingFacade final : public tovix::VelkQuilloInteractable {
public:
    std::shared_ptr<const tovix::VelkQuilloUser> user() const override { return user_; }
    void updateVideoProgress(const std::string& houseNumber, std::int64_t forShowId, std::uint64_t progress,
                             bool isDone, Completion<bool> completion) override {
        {
            std::lock_guard lock(mutex);
            writes.push_back({progress, isDone});
        }
        if (failNext) {
            failNext = false;
            completion(platform::Result<bool, tovix::VelkQuilloInteractError>::failure(
                tovix::VelkQuilloInteractError::general("Unable to update progress")));
            return;
        }
        VelkQuilloInteractable::updateVideoProgress(houseNumber, forShowId, progress, isDone, std::move(completion));
    }
    std::vector<Write> take() {
        std::lock_guard lock(mutex);
        auto out = writes;
        writes.clear();
        return out;
    }

    std::shared_ptr<const tovix::VelkQuilloUser> user_;
    bool failNext = false;
    std::mutex mutex;
    std::vector<Write> writes;
};

// The screen's delegate: what it was asked, and the token refresh it answers with.
class RecordingDelegate final : public tovix::VelkLocalPlayerViewControllerDelegate {
public:
    using Refresh = platform::reactive::AnyPublisher<tovix::SessionAttributes, platform::Error>;
    void didSelectAutoPlayNextLink(const tovix::VelkLink& link, bool userInitiated) override {
        calls.push_back(std::string("next ") + link.path + (userInitiated ? " by viewer" : " by countdown"));
    }
    void didConnectToCast(std::int64_t startTime) override { calls.push_back("cast " + std::to_string(startTime)); }
    void viewWillAppear() override { calls.push_back("viewWillAppear"); }
    Refresh refreshTokenAndStartTime() override {
        calls.push_back("refresh");
        if (refresh)
            return refresh();
        return platform::reactive::Fail<tovix::SessionAttributes, platform::Error>(
                   platform::Error(platform::GenericError("test.refresh", 1)))
            .eraseToAnyPublisher();
    }
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override {
        calls.push_back("dismissed");
        dismissed = controller;
    }

    std::function<Refresh()> refresh;
    std::vector<std::string> calls;
    std::shared_ptr<platform::ui::ViewController> dismissed;
};

// A programme or live stream of the sample catalogue, streamed from the services.
struct Stream {
    std::string houseNumber = kEpisode;
    std::string type = "program";
    std::optional<std::int64_t> showId = kShow;
    std::optional<std::uint64_t> duration = 1740;
    std::optional<std::uint64_t> nextCue;
    std::optional<std::uint64_t> doneCue;
    // Types of the items played ahead of the programme and after it. They stream the same
    // video's master playlist (the token opens that video's streams only); the programme plays
    // its 720p and SD-low renditions, so every item is told apart by its address.
    std::vector<std::string> before;
    std::vector<std::string> after;
    std::optional<std::string> classification;

    Stream& withHouseNumber(std::string v) { return houseNumber = std::move(v), *this; }
    Stream& withType(std::string v) { return type = std::move(v), *this; }
    Stream& withDuration(std::optional<std::uint64_t> v) { return duration = v, *this; }
    Stream& withNextCue(std::uint64_t v) { return nextCue = v, *this; }
    Stream& withDoneCue(std::uint64_t v) { return doneCue = v, *this; }
    Stream& withBefore(std::string itemType) { return before.push_back(std::move(itemType)), *this; }
    Stream& withAfter(std::string itemType) { return after.push_back(std::move(itemType)), *this; }
    Stream& withClassification(std::string v) { return classification = std::move(v), *this; }
};
// A live channel of the sample catalogue.
inline Stream liveStream() { return Stream().withHouseNumber(kLive).withType("livestream").withDuration(std::nullopt); }

// Public: the case tables drive it from outside.
class LocalPlayerTest : public playertest::LocalServicesFixture {
public:
    void SetUp() override {
        LocalServicesFixture::SetUp();
        externalPlayback_.emplace();
        platform::media::RemoteCommandCenter::shared()->reset();
        platform::media::NowPlayingInfoCenter::defaultCenter()->reset();
        platform::media::UserActivity::reset();
        pictureInPicture_.emplace(platform::media::tests::scopedPictureInPictureSupported(true));
        platform::ui::OrientationRequests::reset();
        platform::ui::Environment::shared()->setSystemVersion("17.0");
        auto app = platform::ui::Application::shared();
        if (app->applicationState() != platform::ui::ApplicationState::active)
            app->activate();
        window = platform::ui::Window::create();
        root = platform::ui::ViewController::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        journal = std::make_shared<JournalingFacade>();
        journal->user_ = facade->user_;
        delegate = std::make_shared<RecordingDelegate>();
        screen = VelkLocalPlayerViewController::create();
        screen->userManager = journal;
        screen->localStorage = storage();
        // No inaction check on the sample programmes (longer than a minute) unless a test asks.
        screen->localStorage->setPlayerInactionDuration(std::string("60"));
        screen->velkConfig = tovix::VelkConfig::create(screen->localStorage);
        screen->delegate = delegate;
        root->present(screen, false);
        runUntilIdle();
    }
    void TearDown() override {
        if (screen)
            screen->playerView()->clearTimers();
        screen.reset();
        window.reset();
        root.reset();
        runUntilIdle();
        pictureInPicture_.reset();
        externalPlayback_.reset();
        platform::media::RemoteCommandCenter::shared()->reset();
        platform::media::UserActivity::reset();
        platform::ui::LayoutFactories::reset();
        LocalServicesFixture::TearDown();
    }
    // No AirPlay, one screen and picture in picture supported unless a case switches them.
    std::optional<platform::media::tests::ScopedExternalPlayback> externalPlayback_;
    std::optional<platform::media::tests::ScopedPictureInPictureSupport> pictureInPicture_;

    std::string hls(const std::string& hn, const std::string& name) const {
        return local->baseURL() + "/hls/" + hn + "/" + name + ".m3u8";
    }
    // The programme's renditions on the services: 720p, SD (the master) and SD-low.
    std::map<std::string, std::string> renditions(const std::string& hn) const {
        return {{"720", hls(hn, "high")}, {"sd", hls(hn, "master")}, {"sd-low", hls(hn, "low")}};
    }
    std::shared_ptr<tovix::VelkPlayerViewModel> model(const Stream& s, std::int64_t start = 0) {
        playertest::VideoSpec spec;
        spec.houseNumber = s.houseNumber;
        spec.duration = s.duration;
        spec.subtype = s.type == "livestream" ? "livestream" : "episode";
        std::vector<playertest::Json> playlist;
        const std::map<std::string, std::string> extra{{"sd", hls(s.houseNumber, "master")}};
        const std::map<std::string, std::string> own{{"720", hls(s.houseNumber, "high")},
                                                     {"sd-low", hls(s.houseNumber, "low")}};
        for (const auto& type : s.before)
            playlist.push_back(playertest::item(type, extra));
        playlist.push_back(playertest::item(s.type, s.before.empty() && s.after.empty() ? renditions(s.houseNumber) : own));
        for (const auto& type : s.after)
            playlist.push_back(playertest::item(type, extra));
        spec.playlist = playlist;
        if (s.showId)
            spec.links["show"] = playertest::Json{{"href", "/show/harbour-lights"}, {"id", *s.showId}};
        spec.links["nextEpisode"] = playertest::Json{{"href", "/video/ZW1001A002S00"}, {"title", "Episode 2"}};
        if (s.nextCue)
            spec.extra["nextVideoCuepoint"] = *s.nextCue;
        if (s.doneCue)
            spec.extra["doneCuePoint"] = *s.doneCue;
        if (s.classification)
            spec.extra["classification"] = *s.classification;
        auto vm = tovix::VelkPlayerViewModel::create(playertest::makeVideo(spec), start,
                                                     local->playback().tokenFor(s.houseNumber));
        vm->localStorage = tovix::VelkLocalStorage::shared();
        vm->userManager = journal;
        return vm;
    }
    // Plays the stream and lets it become ready.
    std::shared_ptr<tovix::VelkPlayerViewModel> play(const Stream& s, std::int64_t start = 0) {
        auto vm = model(s, start);
        screen->play(vm, false, std::nullopt);
        settle();
        return vm;
    }

    // Lets every load in flight answer and the main queue settle.
    void settle() {
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(runUntil([] { return platform::media::PlayerItem::pendingLoads() == 0; }))
                << "loads did not finish";
            runUntilIdle();
            if (platform::media::PlayerItem::pendingLoads() == 0)
                return;
        }
    }
    // Moves the clock on in steps of at most a second, letting loads answer in between.
    void playFor(double seconds) {
        while (seconds > 1e-9) {
            const double d = std::min(1.0, seconds);
            advance(d);
            settle();
            seconds -= d;
        }
    }
    // Lets presentations and dismissals run to their completions.
    void finishTransitions() {
        settle();
        advance(1);
        settle();
    }
    // The writes so far, once those in flight have reached the service.
    std::vector<Write> writes() {
        settle();
        return journal->take();
    }
    std::shared_ptr<platform::ui::AlertController> alert() const {
        return std::dynamic_pointer_cast<platform::ui::AlertController>(screen->presentedViewController());
    }
    // "title / message [buttons]" of the alert on screen, empty without one.
    std::string shownAlert() const { return platform::ui::tests::shownAlertText(screen); }
    double position() const { return screen->player()->currentTime().seconds(); }

    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<platform::ui::ViewController> root;
    std::shared_ptr<JournalingFacade> journal;
    std::shared_ptr<RecordingDelegate> delegate;
    std::shared_ptr<VelkLocalPlayerViewController> screen;
};

} // namespace localplayertest
