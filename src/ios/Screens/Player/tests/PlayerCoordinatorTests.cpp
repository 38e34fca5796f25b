// The player coordinator on the local services (catalogue, token signer, user data) and on a
// loopback server for the failures, driven as the player screen drives it: each road from the
// network gate to the hand-over, its alerts and their buttons, the side roads, and runs that
// overlap or outlive the coordinator.
#include <gtest/gtest.h>

#include <iostream>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/cast/CastContext.hpp"
#include "platform/cast/SimulatedReceiver.hpp"
#include "platform/cast/tests/ScopedCastContext.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/ShownAlert.hpp"
#include "src/ios/Screens/Player/Chromecast/tests/ScopedCastManager.hpp"
#include "src/ios/Screens/Player/VelkPlayerCoordinator.hpp"
#include "src/ios/Screens/Player/tests/PlayerServicesSupport.hpp"
#include "src/ios/Screens/Player/tests/PlayerTestSupport.hpp"
#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"
#include "src/shared/Core/tests/UnstructuredEventsSwitch.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/tests/RecordingCoordinators.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "testing/LoopbackServer.hpp"

namespace {

using namespace tovix;
using testing::ScriptedResponse;
using ItemType = restkit::PlaylistItem::ItemType;

// The house number most cases open. The user-data cases pair it with show 1001, which is part of
// the path its resume point is asked under.
const std::string kEpisode = "ZW1001A001S00";

// The player screen as the coordinator sees it: what it was asked to play, and its removals.
class RecordingPlayerScreen final : public platform::ui::ViewController, public VelkLocalPlayerViewControlling {
public:
    // One hand-over with its arguments as received. Holding the view model lets a case inspect it
    // after the coordinator has moved on to another run.
    struct Played {
        std::shared_ptr<VelkPlayerViewModel> viewModel;
        bool showMediaInfo;
        std::optional<analytics::LinkReferrer> referrer;
    };
    // shared_from_this needs an owning shared_ptr, so the cases make this screen with make_shared
    // and never on the stack.
    std::shared_ptr<platform::ui::ViewController> asViewController() override { return shared_from_this(); }
    void play(std::shared_ptr<VelkPlayerViewModel> viewModel, bool showMediaInfo,
              std::optional<analytics::LinkReferrer> linkReferrer) override {
        played.push_back({std::move(viewModel), showMediaInfo, std::move(linkReferrer)});
    }
    std::optional<ItemType> currentPlaylistType() const override { return playing; }
    // Records the removal at once but tells the delegate and runs the completion only when the
    // dismissal ends, the delegate first. The cast cases rely on that order: the presenter hears
    // of the dismissal before the cast manager is asked to play.
    void removePlayerAndDismiss(bool animated, std::function<void()> completion) override {
        removals.push_back(animated);
        // The dismissal holds the screen only weakly, so a pending one does not keep it alive; if
        // the screen is gone, neither the delegate nor the completion is called.
        std::weak_ptr<platform::ui::ViewController> weak = shared_from_this();
        dismiss(animated, [weak, completion] {
            auto self = std::dynamic_pointer_cast<RecordingPlayerScreen>(weak.lock());
            if (!self)
                return;
            // The delegate is the coordinator, held weakly, and it may already be released when
            // the dismissal ends.
            if (auto d = self->delegate.lock())
                d->didDismissViewController(self);
            if (completion)
                completion();
        });
    }

    std::vector<Played> played;
    std::vector<bool> removals;
    // Set by a case to stand for the item on screen; a coordinator that hands over to cast passes
    // it on as the item type.
    std::optional<ItemType> playing;
};

// The presenting coordinator's side of a dismissal.
class Presenter final : public VelkCoordinatorDismissable {
public:
    void didRequestDismiss(const std::shared_ptr<VelkCoordinator>& coordinator) override {
        dismissed.push_back(coordinator.get());
    }
    // Plain pointers, kept for comparing identity only. They do not keep a coordinator alive, so
    // they must not be followed.
    std::vector<const VelkCoordinator*> dismissed;
};

// Stands in for the cast manager and keeps what it was asked to cast. The miniplayer setters do
// nothing and the state getters give fixed answers, so a case that depends on those needs more
// than this class.
class RecordingCastManager final : public VelkCastManaging {
public:
    void setHomeScreenTableView(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>&) override {}
    void setMenuTableView(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>&) override {}
    void setSearchFilterEmbeddedChromeCastMiniplayer(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>&) override {}
    bool isMiniMediaControlsContainerHidden() const override { return true; }
    double miniMediaControlsMinHeight() const override { return 0; }
    bool isCasting() const override { return true; }
    void play(const std::shared_ptr<VelkPlayerViewModel>& viewModel, std::optional<ItemType> type,
              std::uint64_t resumeTime) override {
        plays.push_back({viewModel, type, resumeTime});
    }
    struct Play {
        std::shared_ptr<VelkPlayerViewModel> viewModel;
        std::optional<ItemType> type;
        std::uint64_t resumeTime;
    };
    std::vector<Play> plays;
};

// What one alert showed.
using Shown = platform::ui::tests::ShownAlert;

// Sets up one player run: local services, a visible window to present in, and fresh cast scopes. A
// case calls open, adjusts the coordinator, calls viewWillAppear, waits with settle, and then
// reads the screen, the alert and the requests.
class PlayerCoordinatorTest : public playertest::LocalServicesFixture {
protected:
    void SetUp() override {
        LocalServicesFixture::SetUp();
        // Wi-Fi is the starting point so the cellular warning stays out of the way; a case about
        // the gate turns it off before the run.
        network->setIsUsingWiFi(true);
        window = platform::ui::Window::create();
        root = platform::ui::ViewController::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // No cast manager to begin with; the cast cases put their own into this scope.
        cast_.emplace(casttest::scopedCastManager(nullptr));
        castContext_.emplace(platform::cast::tests::scopedCastContext());
    }
    void TearDown() override {
        // The coordinator and screen go first, then the cast scopes. Delayed loopback answers are
        // let out and the queue drained before the base fixture is torn down, so late callbacks
        // run while what they use still exists.
        coordinator.reset();
        screen.reset();
        cast_.reset();
        castContext_.reset();
        // The audio session is one shared instance, so a failure or category set in one case would
        // carry over to the next.
        platform::media::AudioSession::sharedInstance()->reset();
        loopback.releaseDelayed();
        runUntilIdle();
        LocalServicesFixture::TearDown();
    }

    // A coordinator for the screen type, its screen presented as routing presents it.
    void open(const VelkScreenType& type) {
        // Each open starts with a new screen, so played and removals count from zero again, and
        // anything set on the screen has to be set after this call.
        screen = std::make_shared<RecordingPlayerScreen>();
        coordinator = VelkPlayerCoordinator::create(type, screen);
        // A fatal assertion ends only this helper, not the case that called it.
        ASSERT_TRUE(coordinator);
        coordinator->localStorage = storage();
        coordinator->reachability = network;
        coordinator->userManager = facade;
        // Switches the child's gate off by default. A case that needs a sub-profile sets its
        // manager after open and before viewWillAppear, because this line would clear an earlier
        // one.
        coordinator->subprofilesManager = nullptr;
        coordinator->delegate = presenter;
        // The screen must itself be presented, since alerts are looked up as the controller that
        // the screen presents.
        root->present(screen, false);
        runUntilIdle();
    }
    void open(const std::string& houseNumber, std::optional<std::string> query = std::nullopt) {
        open(VelkScreenType::player(houseNumber, std::move(query)));
    }
    std::shared_ptr<platform::ui::AlertController> alert() const {
        // Gives null when nothing is presented and also when something other than an alert is.
        return std::dynamic_pointer_cast<platform::ui::AlertController>(screen->presentedViewController());
    }
    std::optional<Shown> shown() const { return platform::ui::tests::shownAlert(screen); }
    // Runs until the screen plays or an alert shows.
    bool settle(std::size_t plays = 1) {
        // The count covers every hand-over since open, so waiting for a second run takes
        // settle(2). An alert ends the wait as well, so a true result does not by itself mean that
        // something played.
        return runUntil([&] { return screen->played.size() >= plays || alert(); });
    }
    // Sorts log lines by path. A resume point's path, such as
    // /userdata/v2/history/show/1001/video/ZW1001A001S00, also contains "/video/", so the video
    // branch has to exclude "/userdata/". Lines that fit no branch, the user-data tokens among
    // them, are dropped.
    static std::vector<std::string> classify(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const auto& line : lines) {
            if (line.find("/auth/hls/sign") != std::string::npos)
                out.push_back("token");
            else if (line.find("/video/") != std::string::npos && line.find("/userdata/") == std::string::npos)
                out.push_back("video");
            else if (line.find("/userdata/") != std::string::npos && line.find("/token") == std::string::npos)
                out.push_back("resume point");
        }
        return out;
    }
    // The requests the services answered, by kind, in the order they were made (the user-data
    // tokens left out; the services log each request just before its answer goes out). The
    // answers reach the app later, so the lines that matter are waited for.
    std::vector<std::string> requests(std::size_t atLeast = 0) {
        // The result of the wait is ignored on purpose: if too few requests come, the caller's
        // comparison fails and shows which ones did.
        runUntil([&] {
            std::lock_guard lock(logMutex);
            return classify(log).size() >= atLeast;
        });
        // Draining after the wait lets surplus requests reach the log, so a case also fails when
        // the coordinator asks for too much. Taking the log means the next call sees only later
        // requests.
        runUntilIdle();
        return classify(takeLog());
    }
    // The catalogue host (and with it the token signer) becomes the loopback server.
    void catalogueOnLoopback() {
        // Must be set before the run starts. Requests answered by the loopback server do not
        // appear in the local services' log, so such cases expect an empty request list.
        VelkLocalStorage::shared()->appGroup()->set(std::optional<std::string>("127.0.0.1:" + std::to_string(loopback.port())),
                                                    "tovix-api-base-url");
    }
    // Stores a resume point through the user-data facade and waits for the answer, so the entry
    // exists before the player asks for it.
    void writeProgress(const std::string& hn, std::int64_t show, std::uint64_t seconds) {
        std::optional<bool> ok;
        facade->updateVideoProgress(hn, show, seconds, false, [&](auto r) {
            std::lock_guard lock(mutex);
            ok = r && r.value();
        });
        ASSERT_TRUE(runUntil([&] {
            std::lock_guard lock(mutex);
            return ok.has_value();
        }));
        EXPECT_TRUE(*ok);
        // Throws away the requests this write caused, which would otherwise be counted as the
        // player's own.
        takeLog();
    }

    // Guards the values that callbacks write and the waiting loops read. The services' request log
    // has its own lock, logMutex.
    std::mutex mutex;
    testing::LoopbackServer loopback;
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<platform::ui::ViewController> root;
    std::shared_ptr<RecordingPlayerScreen> screen;
    std::shared_ptr<VelkPlayerCoordinator> coordinator;
    std::shared_ptr<VelkReachability> network = std::make_shared<VelkReachability>();
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::optional<casttest::ScopedCastManager> cast_;
    std::optional<platform::cast::tests::ScopedCastContext> castContext_;
};

// ---- creation

TEST_F(PlayerCoordinatorTest, OnlyAPlayerScreenTypeGivesACoordinator) {
    auto s = std::make_shared<RecordingPlayerScreen>();
    EXPECT_FALSE(VelkPlayerCoordinator::create(VelkScreenType::show({"harbour-lights"}), s));
    EXPECT_FALSE(VelkPlayerCoordinator::create(VelkScreenType::search(), s));
    // With no maker installed and no screen passed in, create has nothing to show and must refuse.
    // Later creations here pass their screen explicitly, so they do not need the maker.
    VelkLocalPlayerViewControlling::installMaker({});
    EXPECT_FALSE(VelkPlayerCoordinator::create(VelkScreenType::player(kEpisode))) << "no screen to show";
    auto c = VelkPlayerCoordinator::create(VelkScreenType::player(kEpisode, "play=1&resumetime=-30"), s);
    ASSERT_TRUE(c);
    // The screen holds its delegate weakly, hence the lock. Comparing against the cast pointer
    // matters because the delegate is one base among several and its address may differ from the
    // object's.
    EXPECT_EQ(s->delegate.lock().get(), static_cast<VelkLocalPlayerViewControllerDelegate*>(c.get()));
    EXPECT_EQ(c->houseNumber(), kEpisode);
    EXPECT_EQ(c->startTime(), 0) << "a negative link resume time counts as 0";
    EXPECT_EQ(c->rootViewController(), s->asViewController());
    EXPECT_EQ(c->viewController(), s->asViewController());
    EXPECT_TRUE(s->played.empty()) << "start does nothing";
}

TEST_F(PlayerCoordinatorTest, RoutingMakesThePlayerWithTheInstalledScreen) {
    // Both makers are global. They are cleared at the end as well, so another case does not get
    // this screen or coordinator through routing.
    VelkCoordinatorMakers::reset();
    VelkPlayerCoordinator::installCoordinatorMaker();
    auto made = std::make_shared<RecordingPlayerScreen>();
    VelkLocalPlayerViewControlling::installMaker([made] { return made; });
    auto c = VelkScreenType::player(kEpisode).instantiateCoordinator();
    ASSERT_TRUE(std::dynamic_pointer_cast<VelkPlayerCoordinator>(c));
    EXPECT_EQ(c->viewController(), made->asViewController());
    VelkLocalPlayerViewControlling::installMaker({});
    VelkCoordinatorMakers::reset();
}

// ---- the roads

enum class Setup { none, cellular, loggedOut, storedEntry, failingUserData, emptyToken, refusedToken };

// One run and what it should leave behind. A start means that the video plays from that second,
// and no start means that nothing plays; resumeUnknown marks a start of 0 that came from a failed
// lookup rather than from a video never watched.
struct RoadCase {
    const char* name;
    std::string houseNumber;
    std::optional<std::string> query;
    Setup setup;
    std::vector<std::string> requests;
    std::optional<std::int64_t> start;
    bool resumeUnknown;
    std::optional<Shown> alert;
};
// GoogleTest finds this by argument type and prints the case name; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> kOk = {"OK"};
class Road : public PlayerCoordinatorTest, public ::testing::WithParamInterface<RoadCase> {};

// The request lists show which steps ran. A resume time in the link, a logged-out user and a video
// without a show id each skip the resume lookup. FailedLookup lists none either, because its
// user-data host is the loopback server, which the local log does not cover; the same holds for
// the two token failures.
INSTANTIATE_TEST_SUITE_P(
    Cases, Road,
    ::testing::Values(
        RoadCase{"CellularGate", kEpisode, std::nullopt, Setup::cellular, {}, std::nullopt, false,
                 Shown{"Warning",
                       "You are about to watch video over your mobile data connection. Data charges may apply.\n"
                       "Would you like to continue watching this program?",
                       {"Yes", "Yes, and do not remind me again", "No"}}},
        RoadCase{"LinkResumeTime120", kEpisode, "play=1&resumetime=120", Setup::none, {"token", "video"}, 120, false,
                 std::nullopt},
        RoadCase{"NeverWatched", kEpisode, std::nullopt, Setup::none, {"token", "video", "resume point"}, 0, false,
                 std::nullopt},
        RoadCase{"LoggedOut", kEpisode, std::nullopt, Setup::loggedOut, {"token", "video"}, 0, false, std::nullopt},
        RoadCase{"NoShowId", "LIVETOVIX1", std::nullopt, Setup::none, {"token", "video"}, 0, false, std::nullopt},
        RoadCase{"StoredEntry", kEpisode, std::nullopt, Setup::storedEntry, {"token", "video", "resume point"}, 95,
                 false, std::nullopt},
        RoadCase{"FailedLookup", kEpisode, std::nullopt, Setup::failingUserData, {"token", "video"}, 0, true,
                 std::nullopt},
        RoadCase{"RefusedHouseNumber", "ZW1/../x", std::nullopt, Setup::none, {}, std::nullopt, false,
                 Shown{"API error", "Error retrieving video id\n ZW1/../x", kOk}},
        RoadCase{"EmptyToken", kEpisode, std::nullopt, Setup::emptyToken, {}, std::nullopt, false,
                 Shown{"Authentication error",
                       "Unable to retrieve token - The token service answered with an empty token (status 200)", kOk}},
        RoadCase{"RefusedToken", kEpisode, std::nullopt, Setup::refusedToken, {}, std::nullopt, false,
                 Shown{"Authentication error", "Unable to retrieve token - The token service answered with status 403",
                       kOk}},
        RoadCase{"FailedVideo", "ZW9999Z999S99", std::nullopt, Setup::none, {"token", "video"}, std::nullopt, false,
                 Shown{"API error", "Error retrieving video id\n ZW9999Z999S99", kOk}}),
    [](const auto& info) { return std::string(info.param.name); });

// Prepares the setup, runs once, and compares requests, alert and hand-over together, so a case
// that plays also proves that no alert came up, and a failing one that nothing played.
TEST_P(Road, FromTheGateToTheHandOver) {
    const auto& c = GetParam();
    switch (c.setup) {
    case Setup::cellular:
        network->setIsUsingWiFi(false);
        break;
    case Setup::loggedOut:
        // No user means no progress to ask for, so the run goes from the video straight to playing
        // from 0.
        facade->user_ = nullptr;
        break;
    case Setup::storedEntry:
        writeProgress(kEpisode, 1001, 95);
        break;
    case Setup::failingUserData: {
        // Answers 500 to anything asked of the user-data host, which makes the lookup fail while
        // the token and the video still come from the local services.
        loopback.handleUnmatched([](const auto&) { return ScriptedResponse::text(500, "{}"); });
        auto settings = VelkDeploymentSettings::current();
        settings.quilloTestHost = "127.0.0.1:" + std::to_string(loopback.port());
        VelkDeploymentSettings::setCurrent(settings);
        break;
    }
    case Setup::emptyToken:
        catalogueOnLoopback();
        loopback.route("GET", "/auth/hls/sign", ScriptedResponse::text(200, ""));
        break;
    case Setup::refusedToken:
        catalogueOnLoopback();
        loopback.route("GET", "/auth/hls/sign", ScriptedResponse::text(403, "denied"));
        break;
    case Setup::none:
        break;
    }
    open(c.houseNumber, c.query);
    // Capturing starts just before the run and ends after it has gone quiet, so the console checks
    // below see only what this run wrote.
    testing::internal::CaptureStderr();
    coordinator->viewWillAppear();
    ASSERT_TRUE(settle());
    runUntilIdle();
    const auto console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(requests(c.requests.size()), c.requests);
    EXPECT_EQ(shown(), c.alert);
    if (c.start) {
        ASSERT_EQ(screen->played.size(), 1u);
        const auto& played = screen->played[0];
        EXPECT_EQ(played.viewModel->mainVideoStartTime(), *c.start);
        EXPECT_EQ(played.viewModel->resumePointUnknown, c.resumeUnknown);
        EXPECT_FALSE(played.showMediaInfo);
        EXPECT_FALSE(played.viewModel->triggeredByAutoplay);
        EXPECT_EQ(played.viewModel->videoHouseNumber(), c.houseNumber);
        EXPECT_FALSE(played.viewModel->token().empty());
        // Three outcomes for the kept start: 95 for a stored entry, 0 for a video never watched,
        // and none after a failed lookup, which leaves the next run free to ask again.
        EXPECT_EQ(coordinator->startTime(), c.resumeUnknown ? std::nullopt : c.start)
            << "an unknown resume point is not kept for the next run";
    } else {
        EXPECT_TRUE(screen->played.empty());
    }
    // The name is a plain character pointer, so one side is made a std::string; comparing two
    // pointers would compare addresses, not text.
    if (c.name == std::string("FailedVideo")) {
        EXPECT_NE(console.find("error-: viewModelCouldNotLoad\n"), std::string::npos) << console;
    }
    if (c.setup == Setup::emptyToken || c.setup == Setup::refusedToken) {
        EXPECT_NE(console.find("failure getting token\n"), std::string::npos) << console;
    }
}

// ---- the child's gate at the player

struct GateCase {
    std::string name;
    bool child;
    std::string houseNumber;
    bool plays;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
class PlayerChildGate : public PlayerCoordinatorTest, public ::testing::WithParamInterface<GateCase> {
protected:
    void TearDown() override {
        platform::ui::Application::shared()->setDelegate(nullptr);
        PlayerCoordinatorTest::TearDown();
    }
};

// A video outside Kit's channels does not start: the player goes, Kit lands on its landing
// screen, no error text, no resume point asked; Kit's own channel's video and Fran's play.
TEST_P(PlayerChildGate, AVideoStartsOnlyInsideAChildsChannels) {
    auto routed = std::make_shared<routingtest::Log>();
    auto appDelegate = std::make_shared<routingtest::AppDelegateStandIn>(std::make_shared<routingtest::RootStandIn>(routed));
    appDelegate->setWindow(window);
    platform::ui::Application::shared()->setDelegate(appDelegate);
    auto manager = SubprofilesManager::create(std::make_shared<subprofiletest::FixedAccount>(), VelkConfig::shared());
    manager->setActiveSubprofile(GetParam().child ? subprofiletest::child("k", "velk4kids")
                                                  : subprofiletest::profile("f", {.isChild = false}));
    open(GetParam().houseNumber);
    // Has to follow open, which sets the manager to null; without it the gate would let the
    // child's profile play.
    coordinator->subprofilesManager = manager;
    coordinator->viewWillAppear();
    // Waits for any of the three endings, so a wrong one fails on the checks below at once rather
    // than by running out of time.
    ASSERT_TRUE(runUntil([&] { return !screen->played.empty() || !screen->removals.empty() || alert(); }));
    runUntilIdle();
    EXPECT_EQ(screen->played.size(), GetParam().plays ? 1u : 0u);
    // A blocked video removes the player exactly once, and one that plays leaves it in place.
    EXPECT_EQ(screen->removals.size(), GetParam().plays ? 0u : 1u);
    EXPECT_FALSE(alert()) << "no error text";
    EXPECT_EQ(std::count(routed->begin(), routed->end(), "presentSubprofileInitialScreen"), GetParam().plays ? 0 : 1);
    if (!GetParam().plays) {
        const auto asked = requests();
        EXPECT_EQ(std::count(asked.begin(), asked.end(), "resume point"), 0) << "nothing asked of Kit's progress";
    }
}

INSTANTIATE_TEST_SUITE_P(PlayerCoordinator, PlayerChildGate,
                         ::testing::Values(GateCase{"KitAGrownUpsEpisode", true, "ZW1001B001S00", false},
                                           GateCase{"KitAChildrensEpisode", true, "ZW1006A004S00", true},
                                           GateCase{"FranAGrownUpsEpisode", false, "ZW1001B001S00", true}),
                         [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

TEST_F(PlayerCoordinatorTest, OKOnAnAlertClosesThePlayerAndEndsTheCoordinatorsPart) {
    // This house number is accepted in form but its video request fails, so the run ends in an
    // alert that has only an OK button.
    open("ZW9999Z999S99");
    bool uplift = false;
    coordinator->deferredUpliftBlock = [&] { uplift = true; };
    coordinator->viewWillAppear();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(alert()->tapAction("OK"));
    // The button starts an animated dismissal, and the presenter and the deferred block are
    // reached only once that has ended.
    runUntilIdle();
    EXPECT_EQ(screen->removals, std::vector<bool>{true}) << "animated";
    EXPECT_EQ(presenter->dismissed, std::vector<const VelkCoordinator*>{coordinator.get()});
    EXPECT_TRUE(uplift);
}

// ---- the cellular warning's buttons

TEST_F(PlayerCoordinatorTest, CellularYesPlaysAndWarnsAgainNextTime) {
    // "Yes" allows this one run and stores nothing, so the setting stays false and the gate would
    // warn again. The resume time in the link spares the run a user-data lookup.
    network->setIsUsingWiFi(false);
    open(kEpisode, "play=1&resumetime=30");
    coordinator->viewWillAppear();
    EXPECT_FALSE(alert()) << "shown in a later turn";
    ASSERT_TRUE(settle());
    ASSERT_TRUE(alert()->tapAction("Yes"));
    ASSERT_TRUE(runUntil([&] { return screen->played.size() == 1; }));
    EXPECT_FALSE(coordinator->localStorage->shouldPlayVideoOverCellular());
    EXPECT_FALSE(coordinator->isNetworkConnectionEligibleToPlay());
}

TEST_F(PlayerCoordinatorTest, CellularYesAndDoNotRemindMeStoresTheChoice) {
    network->setIsUsingWiFi(false);
    open(kEpisode, "play=1&resumetime=30");
    coordinator->viewWillAppear();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(alert()->tapAction("Yes, and do not remind me again"));
    ASSERT_TRUE(runUntil([&] { return screen->played.size() == 1; }));
    // The stored choice is what makes the connection eligible: the network is still cellular when
    // the gate is asked again.
    EXPECT_TRUE(coordinator->localStorage->shouldPlayVideoOverCellular());
    EXPECT_TRUE(coordinator->isNetworkConnectionEligibleToPlay());
}

TEST_F(PlayerCoordinatorTest, CellularNoClosesThePlayerWithoutARequest) {
    network->setIsUsingWiFi(false);
    open(kEpisode);
    coordinator->viewWillAppear();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(alert()->tapAction("No"));
    runUntilIdle();
    EXPECT_EQ(screen->removals, std::vector<bool>{true});
    EXPECT_EQ(presenter->dismissed.size(), 1u);
    // An empty list shows that the gate stands before the first request, so not even a token is
    // fetched until the viewer agrees.
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(screen->played.empty());
}

// ---- repeated, overlapping and orphaned runs

TEST_F(PlayerCoordinatorTest, ASecondAppearanceReusesTheStartWithoutAskingAgain) {
    // The first run looks up 95 and the coordinator keeps it. The second still fetches a token and
    // a video, because each run builds a new view model, but it takes the start from the first, so
    // the lookup is missing from its list.
    writeProgress(kEpisode, 1001, 95);
    open(kEpisode);
    coordinator->viewWillAppear();
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests(3), (std::vector<std::string>{"token", "video", "resume point"}));
    coordinator->viewWillAppear();
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(requests(2), (std::vector<std::string>{"token", "video"}));
    ASSERT_EQ(screen->played.size(), 2u);
    EXPECT_EQ(screen->played[1].viewModel->mainVideoStartTime(), 95);
    EXPECT_NE(screen->played[0].viewModel, screen->played[1].viewModel) << "a new view model each run";
}

TEST_F(PlayerCoordinatorTest, ASupersededRunsAnswerIsDropped) {
    open(kEpisode, "play=1&resumetime=40");
    coordinator->viewWillAppear();
    // Nothing runs between the two calls, so the first run is still waiting for its answers when
    // the second replaces it.
    coordinator->viewWillAppear();
    ASSERT_TRUE(settle());
    // Both runs' requests complete; only the newer one hands over.
    ASSERT_TRUE(runUntil([&] {
        std::lock_guard lock(logMutex);
        return log.size() >= 3;
    }));
    runUntilIdle();
    EXPECT_EQ(screen->played.size(), 1u);
    EXPECT_FALSE(alert());
}

TEST_F(PlayerCoordinatorTest, AReleasedCoordinatorShowsAndPlaysNothing) {
    // A living coordinator would show the failed-video alert for this number, so the absence of an
    // alert means something here.
    open("ZW9999Z999S99");
    coordinator->viewWillAppear();
    std::weak_ptr<VelkPlayerCoordinator> weak = coordinator;
    coordinator.reset();
    // Expiry right after the reset proves that the pending requests hold no strong reference to
    // the coordinator.
    EXPECT_TRUE(weak.expired());
    // Waits until the token request has reached the services, so the checks below cover a run that
    // really started and not one that never left.
    ASSERT_TRUE(logged("/auth/hls/sign"));
    runUntilIdle();
    EXPECT_FALSE(alert());
    EXPECT_TRUE(screen->played.empty());
    for (const auto& r : requests())
        EXPECT_NE(r, "resume point");
}

// A run's answer that arrives once a newer run began (here the viewer's pick of the next
// episode, from 12 s) changes nothing, at whichever step it arrives: the services hold it
// until the newer run has played.
struct LateCase {
    const char* name;
    std::string houseNumber;
    std::optional<std::string> query;
    // The prefix of the held request's path.
    std::string held;
};
void PrintTo(const LateCase& c, std::ostream* os) { *os << c.name; }

class LateAnswer : public PlayerCoordinatorTest, public ::testing::WithParamInterface<LateCase> {
public:
    // Set in the constructor because GoogleTest runs it before SetUp. Ten minutes is far longer
    // than a case takes, so the answer comes only when the case releases it by hand.
    LateAnswer() { heldRoutes = {{GetParam().held, std::chrono::minutes(10)}}; }
};

// Each case stops the first run at another step. With a resume time in the link, the video is the
// last answer it needs; without one, the run goes on to the resume point, which can be held in its
// turn. The failing video would bring an alert instead of a hand-over.
INSTANTIATE_TEST_SUITE_P(
    Cases, LateAnswer,
    ::testing::Values(LateCase{"TheVideo", kEpisode, "play=1&resumetime=40", "/v2/video/" + kEpisode},
                      LateCase{"AFailedVideo", "ZW9999Z999S99", std::nullopt, "/v2/video/ZW9999Z999S99"},
                      LateCase{"TheResumePoint", kEpisode, std::nullopt,
                               "/userdata/v2/history/show/1001/video/" + kEpisode}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(LateAnswer, OfASupersededRunIsDropped) {
    open(GetParam().houseNumber, GetParam().query);
    coordinator->viewWillAppear();
    // Makes sure that the first run has got as far as the held request; starting the newer run
    // earlier would test an overlap at another step.
    ASSERT_TRUE(runUntil([&] { return local->heldNow() == 1; })) << "the first run's answer is held";
    coordinator->didSelectAutoPlayNextLink(VelkLink("/video/ZW1001A002S00?play=1&resumeTime=12"), true);
    ASSERT_TRUE(settle());
    // Only now, after the newer run has played, does the old answer come in. The wait that follows
    // gives it time to do damage before the outcome is read.
    local->releaseHeld();
    ASSERT_TRUE(testing::runUntilQuiet());
    std::vector<std::string> outcome;
    // Puts hand-overs and an alert into one list of text, so a failure shows what slipped through:
    // a late first run would add "ZW1001A001S00 from 40", for example, or an alert's title.
    for (const auto& p : screen->played)
        outcome.push_back(p.viewModel->videoHouseNumber() + " from " + std::to_string(p.viewModel->mainVideoStartTime()));
    if (auto a = shown())
        outcome.push_back("alert " + a->title);
    EXPECT_EQ(outcome, std::vector<std::string>{"ZW1001A002S00 from 12"});
    // Guards the kept start as well: a late resume point could leave the screen alone and still
    // overwrite the 12 that the next run would use.
    EXPECT_EQ(coordinator->startTime(), 12) << "the newer run's start stays";
}

// ---- autoplay

TEST_F(PlayerCoordinatorTest, AutoplayPlaysTheNextEpisodeOnTheSameScreen) {
    // Routing hands the next episode's house number over as the link writes it.
    writeProgress("ZW1001A002S00", 1001, 300);
    // The opening link starts at 120 and the next episode has 300 stored, so the start of the
    // second hand-over tells which source was used.
    open(kEpisode, "play=1&resumetime=120");
    coordinator->viewWillAppear();
    ASSERT_TRUE(settle());
    // Empties the log of the first run's two requests, so the count after autoplay starts from
    // nothing.
    requests(2);
    network->setIsUsingWiFi(false); // the gate does not run again
    // The second argument says whether the viewer picked the episode. With false the new view
    // model is marked as triggered by autoplay, and with true, further down, it is not.
    coordinator->didSelectAutoPlayNextLink(VelkLink("/video/ZW1001A002S00"), false);
    ASSERT_TRUE(settle(2));
    ASSERT_EQ(screen->played.size(), 2u);
    EXPECT_EQ(screen->played[1].viewModel->videoHouseNumber(), "ZW1001A002S00") << "the catalogue's own";
    EXPECT_TRUE(screen->played[1].viewModel->triggeredByAutoplay);
    EXPECT_EQ(screen->played[1].viewModel->mainVideoStartTime(), 300) << "its own resume point, not 0 nor 120";
    EXPECT_EQ(requests(3), (std::vector<std::string>{"token", "video", "resume point"}));
    EXPECT_EQ(coordinator->houseNumber(), "ZW1001A002S00");

    // This link has its own resume time, so it wins over any stored one. The key is written
    // resumeTime here and resumetime in the opening query, and both are understood.
    coordinator->didSelectAutoPlayNextLink(VelkLink("/video/ZW1001A003S00?play=1&resumeTime=12"), true);
    ASSERT_TRUE(settle(3));
    EXPECT_FALSE(screen->played[2].viewModel->triggeredByAutoplay) << "chosen by the viewer";
    EXPECT_EQ(screen->played[2].viewModel->mainVideoStartTime(), 12) << "the link's resume time";
}

// A link that is no video must leave the house number and the start as they were. The alert is
// expected right after the call, without running the queue, unlike the cellular warning, which
// comes in a later turn.
TEST_F(PlayerCoordinatorTest, AutoplayToAShowPageShowsTheErrorAndKeepsTheVideo) {
    open(kEpisode, "play=1&resumetime=120");
    coordinator->didSelectAutoPlayNextLink(VelkLink("/show/harbour-lights"), false);
    EXPECT_EQ(shown(), (Shown{"Auto play error", "Could not play video link\n /show/harbour-lights", kOk}));
    EXPECT_EQ(coordinator->houseNumber(), kEpisode);
    EXPECT_EQ(coordinator->startTime(), 120);
    EXPECT_TRUE(requests().empty());
}

// ---- cast

class CastHandOver : public PlayerCoordinatorTest {
protected:
    // Replaces the default cast context with one that has a receiver application to discover, and
    // installs the recording manager in the scope the base fixture made.
    void SetUp() override {
        PlayerCoordinatorTest::SetUp();
        // The fixture's scope ends first, so this one reads what was there before the case.
        castContext_.reset();
        castContext_.emplace(platform::cast::tests::scopedCastContext(
            platform::cast::CastOptions(platform::cast::DiscoveryCriteria("ABCDEF12"))));
        cast_->set(manager);
    }
    // Brings up a connected session with a simulated receiver. Starting it is not enough: the
    // connection takes the device's delay, so time is moved forward by that much and the queue
    // drained before the session counts as connected.
    void connect() {
        auto context = platform::cast::CastContext::sharedInstance();
        device = platform::cast::SimulatedReceiver::create("Lounge TV");
        context->addDevice(device);
        ASSERT_TRUE(context->sessionManager()->startSession(device));
        advance(device->connectionDelay());
        runUntilIdle();
        ASSERT_TRUE(context->sessionManager()->hasConnectedSession());
    }
    std::shared_ptr<platform::cast::SimulatedReceiver> device;
    std::shared_ptr<RecordingCastManager> manager = std::make_shared<RecordingCastManager>();
};

TEST_F(CastHandOver, AConnectedSessionDismissesThePlayerAndCastsFromTheStart) {
    // The session is up before the player appears, so the whole run is prepared as usual but ends
    // at the cast manager and not at the screen.
    connect();
    open(kEpisode, "play=1&resumetime=120");
    // Set after open, which makes a new screen; the manager should receive this type with the view
    // model.
    screen->playing = ItemType::program;
    coordinator->viewWillAppear();
    ASSERT_TRUE(runUntil([&] { return !manager->plays.empty(); }));
    EXPECT_TRUE(screen->played.empty());
    EXPECT_EQ(screen->removals, std::vector<bool>{false}) << "without animation";
    EXPECT_EQ(presenter->dismissed.size(), 1u) << "the dismissal is reported first";
    ASSERT_EQ(manager->plays.size(), 1u);
    // The start is the link's 120, passed on as whole seconds.
    EXPECT_EQ(manager->plays[0].resumeTime, 120u);
    EXPECT_EQ(manager->plays[0].type, ItemType::program);
    EXPECT_EQ(manager->plays[0].viewModel->videoHouseNumber(), kEpisode);
}

// The video plays locally first and connecting alone changes nothing; didConnectToCast triggers
// the hand-over with the position reached. The start becomes 754 in place of 120.
TEST_F(CastHandOver, ACastSessionConnectingMidPlayHandsOverAtThePosition) {
    open(kEpisode, "play=1&resumetime=120");
    coordinator->viewWillAppear();
    ASSERT_TRUE(settle());
    ASSERT_EQ(screen->played.size(), 1u) << "no session yet: plays locally";
    connect();
    // On cellular, a second pass through the network gate would stop at the warning, so the
    // hand-over arriving shows that the gate is not asked again.
    network->setIsUsingWiFi(false);
    coordinator->didConnectToCast(754);
    ASSERT_TRUE(runUntil([&] { return !manager->plays.empty(); }));
    EXPECT_EQ(manager->plays[0].resumeTime, 754u);
    EXPECT_EQ(coordinator->startTime(), 754);
}

TEST_F(CastHandOver, WithoutACastManagerNothingPlays) {
    // The session is connected but there is no manager to take the video. The player still goes
    // away, and the coordinator does not fall back to playing locally.
    cast_->set(nullptr);
    connect();
    open(kEpisode, "play=1&resumetime=20");
    coordinator->viewWillAppear();
    ASSERT_TRUE(runUntil([&] { return !screen->removals.empty(); }));
    runUntilIdle();
    EXPECT_TRUE(screen->played.empty());
    EXPECT_TRUE(manager->plays.empty());
}

// ---- token refresh

TEST_F(PlayerCoordinatorTest, TokenRefreshGivesAFreshTokenAndTheStartTheVideoBeganWith) {
    // Starts at 120 so that the refreshed start can be told from a default of 0.
    open(kEpisode, "play=1&resumetime=120");
    coordinator->viewWillAppear();
    ASSERT_TRUE(settle());
    requests(2);
    auto publisher = coordinator->refreshTokenAndStartTime();
    // Making the publisher sends nothing; the request leaves only when sink subscribes.
    EXPECT_TRUE(requests().empty()) << "deferred until subscribed";
    std::optional<SessionAttributes> value;
    std::optional<std::string> failure;
    int completions = 0;
    auto c = publisher.sink(
        [&](const auto& completion) {
            std::lock_guard lock(mutex);
            ++completions;
            if (!completion.isFinished())
                failure = completion.error().localizedDescription();
        },
        [&](const SessionAttributes& attributes) {
            std::lock_guard lock(mutex);
            value = attributes;
        });
    // Waits for the completion, not the value, so a failed refresh ends the wait too and its
    // message is printed below.
    ASSERT_TRUE(runUntil([&] {
        std::lock_guard lock(mutex);
        return completions > 0;
    }));
    std::lock_guard lock(mutex);
    ASSERT_TRUE(value) << failure.value_or("");
    EXPECT_FALSE(value->token.value_or("").empty());
    // The token is checked with the signer for this episode, which says more than that it is not
    // empty.
    EXPECT_TRUE(local->playback().accepts(*value->token, kEpisode));
    EXPECT_EQ(value->startTime, 120);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(screen->played.size(), 1u) << "the refreshed view model is dropped";
}

TEST_F(PlayerCoordinatorTest, ARunBegunDuringATokenRefreshLeavesTheRefreshItsAnswer) {
    open(kEpisode, "play=1&resumetime=120");
    coordinator->viewWillAppear();
    ASSERT_TRUE(settle());
    std::optional<SessionAttributes> value;
    bool done = false;
    auto c = coordinator->refreshTokenAndStartTime().sink(
        [&](const auto&) {
            std::lock_guard lock(mutex);
            done = true;
        },
        [&](const SessionAttributes& attributes) {
            std::lock_guard lock(mutex);
            value = attributes;
        });
    // Begins a new run while the refresh is under way. That would drop an older run's answer, but
    // a refresh is not a run and must still deliver its own.
    coordinator->viewWillAppear();
    ASSERT_TRUE(runUntil([&] {
        std::lock_guard lock(mutex);
        // Both have to finish: the refresh with its completion and the second appearance with
        // another hand-over.
        return done && screen->played.size() == 2;
    }));
    std::lock_guard lock(mutex);
    ASSERT_TRUE(value) << "no run supersedes a refresh";
    EXPECT_EQ(value->startTime, 120);
}

TEST_F(PlayerCoordinatorTest, TokenRefreshFailsWhenTheCoordinatorIsGoneOrTheSignerFails) {
    // Subscribes, waits for the end and returns the error's domain. A publisher that finishes
    // without an error returns nothing, so the comparison with a domain fails, and any value
    // counts as a failure.
    auto run = [&](platform::reactive::AnyPublisher<SessionAttributes, platform::Error> publisher) {
        std::optional<std::string> failure;
        bool done = false;
        auto c = publisher.sink(
            [&](const auto& completion) {
                std::lock_guard lock(mutex);
                done = true;
                if (!completion.isFinished())
                    failure = completion.error().domain();
            },
            [&](const SessionAttributes&) { ADD_FAILURE() << "no value"; });
        EXPECT_TRUE(runUntil([&] {
            std::lock_guard lock(mutex);
            return done;
        }));
        std::lock_guard lock(mutex);
        return failure;
    };
    open(kEpisode);
    catalogueOnLoopback();
    loopback.route("GET", "/auth/hls/sign", ScriptedResponse::text(500, "x"));
    EXPECT_EQ(run(coordinator->refreshTokenAndStartTime()), "tovix.VelkPlayerError");
    EXPECT_FALSE(alert()) << "no alert";
    // The publisher is made while the coordinator lives and subscribed after it is gone. It must
    // then fail with an error rather than stay silent, or its subscriber would wait for good.
    auto orphan = coordinator->refreshTokenAndStartTime();
    coordinator.reset();
    EXPECT_EQ(run(orphan), "tovix.VelkPlayerError");
}

// ---- the play event (a child's: its episode is of the children's channel, as the gate asks)

const std::string kChildrensEpisode = "ZW1006A004S00";

// Sets up the conditions for a play event: the flag on, an active child's profile and, through
// play, a referrer. The cases take one away at a time.
class PlayEvent : public PlayerCoordinatorTest {
protected:
    void SetUp() override {
        PlayerCoordinatorTest::SetUp();
        customEvents.install("play-event", folder_.path() / "rc.sqlite");
        flag(true);
        subprofiles = SubprofilesManager::create(std::make_shared<subprofiletest::FixedAccount>(), VelkConfig::shared());
        restkit::DRAVOSegmentsModel segments;
        subprofiles->setActiveSubprofileWithSegment(
            SubprofileUserWithSegment(segments, subprofiletest::child("k", "velk4kids")));
    }
    void TearDown() override {
        // The switch goes before the base fixture, whose folder holds the database it was
        // installed with.
        customEvents.uninstall();
        PlayerCoordinatorTest::TearDown();
    }
    void flag(bool on) { customEvents.set(on); }
    std::vector<analytics::events_test::Posted> events() const { return coretest::unstructuredEvents(posted); }
    // One full run with the given referrer. The start of 60 in the link avoids the resume lookup,
    // and the manager is set after open because open clears it.
    void play(std::optional<analytics::LinkReferrer> referrer) {
        open(VelkScreenType::player(kChildrensEpisode, std::string("play=1&resumetime=60"), std::move(referrer)));
        coordinator->subprofilesManager = subprofiles;
        coordinator->viewWillAppear();
        ASSERT_TRUE(settle());
    }
    // Of these values the module id "mod-9" shows up again in the event, as ue_module_id; the show
    // and the episode come from the video that was loaded.
    analytics::LinkReferrer referrer{analytics::MediaType::Video, kChildrensEpisode, analytics::ContentSource::tovix, 2,
                                     "Rail", std::string("mod-9"), std::nullopt, std::nullopt, std::nullopt, 0,
                                     std::nullopt};
    coretest::UnstructuredEventsSwitch customEvents;
    std::shared_ptr<SubprofilesManager> subprofiles;
    analytics::events_test::PostedEvents posted;
};

TEST_F(PlayEvent, SentAfterTheHandOverWithTheReferrerShowAndEpisode) {
    play(referrer);
    ASSERT_EQ(screen->played.size(), 1u);
    EXPECT_EQ(screen->played[0].referrer, referrer);
    auto sent = events();
    ASSERT_EQ(sent.size(), 1u);
    platform::AnyMap expected;
    expected.set("EventFamilyNameKey", "App");
    expected.set("label", "ue_vid_played");
    expected.set("ue_module_id", "mod-9");
    // Taken from the manager and not written out, and it needs an active sub-profile, as the
    // dereference shows.
    expected.set("ue_homescreen", *subprofiles->homeScreenUEtModuleIDForActiveSubprofile());
    expected.set("ue_show_slug", "small-wonders");
    expected.set("ue_episode_id", kChildrensEpisode);
    // Compares the whole map, so an extra key fails the case just like a missing or wrong one.
    EXPECT_EQ(sent[0].context, expected);
}

// Each part takes away one condition and keeps the others, so the profile is set again before the
// flag is turned off. Posted events add up over the three runs, so the last check also covers the
// earlier ones.
TEST_F(PlayEvent, NothingWithoutAReferrerASubprofileOrTheFlag) {
    play(std::nullopt);
    EXPECT_TRUE(events().empty()) << "no referrer";
    subprofiles->setActiveSubprofileWithSegment(std::nullopt);
    play(referrer);
    EXPECT_TRUE(events().empty()) << "no active sub-profile";
    subprofiles->setActiveSubprofileWithSegment(
        SubprofileUserWithSegment(restkit::DRAVOSegmentsModel{}, subprofiletest::child("k", "velk4kids")));
    flag(false);
    play(referrer);
    EXPECT_TRUE(events().empty()) << "flag off";
}

// ---- small parts

TEST_F(PlayerCoordinatorTest, ShowSlugFallsBackToTheShowIdsDescription) {
    open(kEpisode);
    auto withLinks = [](playertest::Json links) {
        playertest::VideoSpec spec;
        spec.links = std::move(links);
        return VelkPlayerViewModel::create(playertest::makeVideo(spec), 0, "t");
    };
    using playertest::Json;
    // The slug is the path segment after /show/, so "/show/harbour-lights/video/ZW1" gives
    // "harbour-lights". Without such a link the show id is written as an optional's description,
    // and with neither the text is "nil".
    EXPECT_EQ(coordinator->showSlug(withLinks(Json{{"deeplink", Json{{"href", "/show/harbour-lights/video/ZW1"}}}})),
              "harbour-lights");
    EXPECT_EQ(coordinator->showSlug(withLinks(Json{{"show", Json{{"href", "/x"}, {"id", 123}}}})), "Optional(123)");
    EXPECT_EQ(coordinator->showSlug(withLinks(Json::object())), "nil");
}

TEST_F(PlayerCoordinatorTest, AudioSessionFailureSkipsActivationAndIsOnlyLogged) {
    auto session = platform::media::AudioSession::sharedInstance();
    // Makes setting the category fail. The session must then not be activated at all, which the
    // call count of 0 shows, and the error goes to the log without reaching the caller.
    session->setCategoryFailure(platform::Error(platform::media::AudioSessionError(-50)));
    testing::internal::CaptureStderr();
    VelkPlayerCoordinator::activateSystemAudioPlaybackSession();
    auto out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(session->setActiveCallCount(), 0);
    EXPECT_NE(out.find("audio session category error"), std::string::npos);
    // Clears the planned failure so that the same call can be seen to succeed: category, mode and
    // activation are then all in place.
    session->reset();
    VelkPlayerCoordinator::activateSystemAudioPlaybackSession();
    EXPECT_EQ(session->category(), platform::media::AudioSessionCategoryPlayback);
    EXPECT_EQ(session->mode(), platform::media::AudioSessionModeDefault);
    EXPECT_TRUE(session->isActive());
}

struct HouseNumberCase {
    const char* text;
    bool accepted;
};
// The quotes make the empty house number visible in the test output.
void PrintTo(const HouseNumberCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }
class HouseNumbers : public ::testing::TestWithParam<HouseNumberCase> {};
// Letters, digits, underscore and hyphen pass. Characters that could change a request's path or
// query, such as "/", "&", "%" and a space, do not, nor does a letter outside ASCII. The two long
// entries mark the limit: 64 characters are accepted and 65 refused.
INSTANTIATE_TEST_SUITE_P(Cases, HouseNumbers,
                         ::testing::Values(HouseNumberCase{"ZW1001A001S00", true}, HouseNumberCase{"live_tovix-1", true},
                                           HouseNumberCase{"", false}, HouseNumberCase{"ZW1&d=ios-tv", false},
                                           HouseNumberCase{"ZW1/../x", false}, HouseNumberCase{"ZW 1", false},
                                           HouseNumberCase{"ZW1%2F", false}, HouseNumberCase{"ZÜ1", false},
                                           HouseNumberCase{"A234567890123456789012345678901234567890123456789012345678901234", true},
                                           HouseNumberCase{"A2345678901234567890123456789012345678901234567890123456789012345", false}));
// The check is a static function, so these cases run without the services and the player fixture.
TEST_P(HouseNumbers, OnlyPlainHouseNumbersEnterARequest) {
    EXPECT_EQ(VelkPlayerCoordinator::isAcceptableHouseNumber(GetParam().text), GetParam().accepted);
}

} // namespace
