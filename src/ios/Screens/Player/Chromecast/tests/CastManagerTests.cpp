// The cast manager's set-up, its docked mini controller and the hosts' insets, the cast-state
// sequence with its notifications, the session alerts and the end of a session under the
// expanded controls, and the device volume mirrored onto the cast device.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/cast/CastError.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "src/ios/Application/Core/VelkAppStartupHooks.hpp"
#include "src/ios/Application/Core/tests/ScopedAppHooks.hpp"
#include "src/ios/Application/Screens/VelkAppScreens.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Screens/Player/Chromecast/tests/CastManagerTestSupport.hpp"

namespace casttest {
namespace {

namespace cast = platform::cast;
namespace ui = platform::ui;

// ---- set-up

TEST_F(CastManagerTest, RightAfterSetUpTheContainerIsInTheHostHiddenAndNoHostHasAnInset) {
    make();
    const auto& container = manager->miniMediaControlsContainer();
    EXPECT_EQ(container->superview(), root->view());
    EXPECT_TRUE(container->isHidden());
    EXPECT_TRUE(manager->isMiniMediaControlsContainerHidden());
    // The container holds the mini controller's view and nothing else, so hiding the container
    // hides the controls. The controller is also a child of the root, as view controller
    // containment requires when its view sits in the root's hierarchy.
    ASSERT_EQ(container->subviews().size(), 1u);
    EXPECT_EQ(container->subviews()[0], manager->miniMediaControls()->view());
    EXPECT_EQ(manager->miniMediaControls()->parent(), root);
    EXPECT_EQ(manager->miniMediaControlsMinHeight(), cast::MiniMediaControlsViewController::kMinHeight);
    EXPECT_EQ(manager->searchFilterBottomInsetPadding(), 16.0);
    EXPECT_FALSE(manager->isCasting());
    EXPECT_FALSE(manager->shouldIgnoreNextAudioDescriptionNotification());
    EXPECT_TRUE(manager->volumeObserver().has_value());
    EXPECT_TRUE(context->useDefaultExpandedMediaControls());
    EXPECT_TRUE(manager->expandedControls()->hideStreamPositionControlsForLiveContent());
    EXPECT_EQ(manager->expandedControls(), context->defaultMediaControlsViewController());
    // Lets queued turns run first; otherwise an empty journal would only show that nothing had
    // been delivered yet.
    runUntilIdle();
    EXPECT_TRUE(take().empty()) << "nothing posted, no host told";

    // The container reaches the host's bottom; the controls sit on its safe area at high priority.
    const auto& mini = manager->miniMediaControls()->view();
    // Both start false, so a constraint that is missing fails the test just like one that is
    // inactive.
    bool safeAreaBottom = false, highHeight = false;
    for (const auto& c : mini->constraints()) {
        // The bottom may be tied to a view or to a layout guide; only the one tied to the root's
        // safe area guide counts here.
        if (c->firstAttribute() == ui::LayoutAttribute::bottom && c->secondItem().guide() &&
            c->secondItem().guide() == root->view()->safeAreaLayoutGuide())
            safeAreaBottom = c->isActive();
        // A priority below required lets the layout break this height, instead of reporting a
        // conflict, when a required constraint contradicts it.
        if (c->firstAttribute() == ui::LayoutAttribute::height)
            highHeight = c->constant() == cast::MiniMediaControlsViewController::kMinHeight &&
                         c->priority() == ui::layoutPriorityDefaultHigh && c->isActive();
    }
    EXPECT_TRUE(safeAreaBottom);
    EXPECT_TRUE(highHeight);
    // The container is tied to the root view itself and not to the safe area, so its background
    // also covers the strip below the controls.
    bool containerBottom = false;
    for (const auto& c : container->constraints())
        if (c->firstAttribute() == ui::LayoutAttribute::bottom && c->secondItem().view() == root->view())
            containerBottom = c->isActive();
    EXPECT_TRUE(containerBottom);
}

TEST_F(CastManagerTest, TheSharedContextIsSetUpForTheReceiverApplicationOfTheSettings) {
    // Stored before the manager is made, because creating it sets up the shared context. The
    // injected context keeps ABCDEF12, so CAFE0001 can only be seen on the shared one.
    group_->set(std::optional<std::string>("CAFE0001"), "tovix-chromecast-app-id");
    make();
    ASSERT_TRUE(cast::CastContext::isSharedInstanceInitialized());
    EXPECT_EQ(cast::CastContext::sharedInstance()->options().discoveryCriteria.applicationID, "CAFE0001");
    // A later manager (a new root) keeps the context the library was set up with.
    auto again = tovix::VelkCastManager::create(root, center, context, velkConfig, storage());
    EXPECT_EQ(cast::CastContext::sharedInstance()->options().discoveryCriteria.applicationID, "CAFE0001");
}

TEST_F(CastManagerTest, WithoutAnInjectedContextTheSharedOneServes) {
    // Null in place of the context makes the manager fall back to the shared context, which it
    // sets up itself.
    manager = tovix::VelkCastManager::create(root, center, nullptr, velkConfig, storage());
    EXPECT_EQ(manager->castContext(), cast::CastContext::sharedInstance());
    EXPECT_EQ(cast::CastContext::sharedInstance()->options().discoveryCriteria.applicationID, "ABCDEF12")
        << "the configuration's receiver application without an override";
}

TEST_F(CastManagerTest, TheControlsAreStyled) {
    make();
    // The style object is process-wide and the fixture resets it before each test, so what is read
    // here was put there by making the manager.
    const auto& style = cast::UIStyle::sharedInstance().castViews.mediaControl;
    EXPECT_EQ(manager->miniMediaControlsContainer()->backgroundColor(), tovix::UIColor::tovixDarkGrey());
    // The images are nullable, so each is asserted before its name is read.
    ASSERT_TRUE(style.expandedController.playImage);
    EXPECT_EQ(style.expandedController.playImage->name(), "play_filled/32");
    ASSERT_TRUE(style.expandedController.pauseImage);
    EXPECT_EQ(style.expandedController.pauseImage->name(), "pause/32");
    ASSERT_TRUE(style.trackSelector.subtitlesTrackImage);
    EXPECT_EQ(style.trackSelector.subtitlesTrackImage->name(), "closed_captions/32");
    ASSERT_TRUE(style.trackSelector.audioTrackImage);
    EXPECT_EQ(style.trackSelector.audioTrackImage->name(), "audio/32");
    EXPECT_TRUE(style.expandedController.closedCaptionsImage) << "an empty image at worst";
    EXPECT_EQ(style.miniController.headingTextColor, tovix::UIColor::tovixWhite());
    EXPECT_TRUE(style.miniController.playImage && style.miniController.pauseImage &&
                style.miniController.stopImage);
}

// ---- showing and hiding

struct AppearCase {
    const char* name;
    // Whether a session is connected before the controls are asked for.
    bool active;
    // The argument given to showMiniControls.
    bool shouldAppear;
    // The expected outcome, true only when both inputs are.
    bool shown;
};
void PrintTo(const AppearCase& c, std::ostream* os) {
    *os << c.name;
}

class ShouldAppear : public CastManagerTest, public ::testing::WithParamInterface<AppearCase> {};

TEST_P(ShouldAppear, ShowsTheControlsOnlyWhenAskedAndActiveAndGivesEveryHostItsInset) {
    const auto& c = GetParam();
    make();
    // Connects before the hosts are registered, so the connection itself gives them no inset.
    if (c.active)
        connect();
    auto home = host("home"), menu = host("menu"), filter = host("filter");
    manager->setHomeScreenTableView(home);
    manager->setMenuTableView(menu);
    manager->setSearchFilterEmbeddedChromeCastMiniplayer(filter);
    // Added last, this view lies above the container. Without being brought forward the container
    // would not be the root's last subview, and the check below would fail.
    auto other = ui::View::create();
    root->view()->addSubview(other);
    // Drops what the connection and the search filter's registration have written, leaving only
    // the effect of the call under test.
    take();

    manager->showMiniControls(c.shouldAppear);
    EXPECT_EQ(manager->miniMediaControlsContainer()->isHidden(), !c.shown);
    if (c.shown) {
        EXPECT_EQ(root->view()->subviews().back(), manager->miniMediaControlsContainer())
            << "brought to the front";
        // Home and menu get the controls' height of 64. The search filter gets 64 plus its padding
        // of 16, which is 80. The journal also fixes the order in which the hosts are told.
        EXPECT_EQ(take(), (Journal{"home 64", "menu 64", "filter 80"}));
    } else {
        // Hosts are told 0 explicitly, so an earlier inset does not linger. The filter's padding
        // goes as well: it gets 0 and not 16.
        EXPECT_EQ(take(), (Journal{"home 0", "menu 0", "filter 0"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShouldAppear,
                         ::testing::Values(AppearCase{"ActiveAndAsked", true, true, true},
                                           AppearCase{"ActiveNotAsked", true, false, false},
                                           AppearCase{"InactiveButAsked", false, true, false},
                                           AppearCase{"InactiveNotAsked", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CastManagerTest, WithoutHostsShowingTellsNobody) {
    make();
    connect();
    // Connecting posts two notifications into the same journal, so they have to be removed before
    // silence can be checked.
    take();
    manager->showMiniControls();
    EXPECT_FALSE(manager->isMiniMediaControlsContainerHidden());
    EXPECT_TRUE(take().empty());
}

TEST_F(CastManagerTest, RegisteringHomeOrMenuAppliesNothingUntilTheNextShowTheSearchFilterAtOnce) {
    make();
    connect();
    manager->showMiniControls(true);
    take();
    auto home = host("home"), menu = host("menu"), filter = host("filter");
    manager->setHomeScreenTableView(home);
    manager->setMenuTableView(menu);
    // Silence is the contract here: a host reads its first inset itself through
    // currentCastMiniControlsInset, even when the controls are already showing.
    EXPECT_TRUE(take().empty());
    manager->setSearchFilterEmbeddedChromeCastMiniplayer(filter);
    EXPECT_EQ(take(), (Journal{"filter 80"}));
    manager->showMiniControls(false);
    EXPECT_EQ(take(), (Journal{"home 0", "menu 0", "filter 0"}));
    // Registering the same host again while the controls are hidden still calls it at once, now
    // with 0.
    manager->setSearchFilterEmbeddedChromeCastMiniplayer(filter);
    EXPECT_EQ(take(), (Journal{"filter 0"})) << "hidden: no inset";
}

TEST_F(CastManagerTest, HostsAreHeldWeaklyAndTheLatestRegistrationReplacesTheEarlier) {
    make();
    connect();
    auto first = host("first home");
    // A weak reference watches the page without keeping it alive, so it expires with the inner
    // scope unless the manager holds a strong one.
    std::weak_ptr<RecordingHost> released;
    {
        auto page = host("released menu");
        released = page;
        manager->setMenuTableView(page);
    }
    EXPECT_TRUE(released.expired()) << "the manager does not keep a page alive";
    manager->setHomeScreenTableView(first);
    auto second = host("second home");
    manager->setHomeScreenTableView(second);
    take();
    manager->showMiniControls(true);
    // The first home host is still alive at this point, so its silence comes from being replaced
    // and not from having expired. The released menu host is passed over without a call.
    EXPECT_EQ(take(), (Journal{"second home 64"}));
    EXPECT_EQ(manager->homeTableView(), second);
    // An expired host reads back as null.
    EXPECT_EQ(manager->menuTableView(), nullptr);
}

TEST_F(CastManagerTest, TheMiniControllersVerdictDrivesTheControls) {
    make();
    auto home = host("home");
    manager->setHomeScreenTableView(home);
    // The test makes no showMiniControls call of its own; connecting alone has to bring the
    // controls up.
    connect();
    EXPECT_FALSE(manager->isMiniMediaControlsContainerHidden())
        << "the controller asked to appear on connection";
    // Looks at the last inset only, because a host may be given the same value more than once on
    // the way.
    EXPECT_EQ(home->insets.back(), 64);
    context->sessionManager()->endSession();
    runUntilIdle();
    EXPECT_TRUE(manager->isMiniMediaControlsContainerHidden());
    EXPECT_EQ(home->insets.back(), 0);
}

// ---- cast state

TEST_F(CastManagerTest, TheCastStateSequenceThroughConnectAndDisconnect) {
    make();
    auto home = host("home"), menu = host("menu");
    manager->setHomeScreenTableView(home);
    manager->setMenuTableView(menu);
    runUntilIdle();
    take();

    // Adding the first device moves the state from no devices to not connected. The hosts are told
    // 0 although the controls were hidden already.
    offerDevice(); // not connected
    EXPECT_TRUE(context->castInstructionsShown()) << "any state but no devices asks for the overlay";
    EXPECT_EQ(take(), (Journal{"home 0", "menu 0"}));

    ASSERT_TRUE(context->sessionManager()->startSession(device)); // connecting
    // Runs the queued turns without advancing the clock, so the connection delay has not passed
    // and the state stays at connecting.
    runUntilIdle();
    EXPECT_TRUE(take().empty()) << "connecting posts nothing and leaves the controls alone";
    EXPECT_TRUE(manager->isMiniMediaControlsContainerHidden());

    advance(device->connectionDelay()); // connected
    runUntilIdle();
    // Both notifications come before the insets, connect first and in progress second. The journal
    // would append a suffix for an object or user info, so the bare names also show that neither
    // is sent.
    EXPECT_EQ(take(), (Journal{"VelkCastDidConnect", "VelkCastInProgress", "home 64", "menu 64"}));
    EXPECT_TRUE(manager->isCasting());

    context->sessionManager()->endSession(); // not connected; then the controller's own verdict
    runUntilIdle();
    // The pair appears twice because two sources hide the controls: the change of cast state and
    // the mini controller's own wish to disappear. Applying 0 again is harmless to the hosts.
    EXPECT_EQ(take(), (Journal{"home 0", "menu 0", "home 0", "menu 0"}));
    EXPECT_TRUE(manager->isMiniMediaControlsContainerHidden());
    EXPECT_FALSE(manager->isCasting());

    context->removeDevice(device); // no devices
    runUntilIdle();
    EXPECT_EQ(take(), (Journal{"home 0", "menu 0"}));
}

TEST_F(CastManagerTest, AnotherContextsStateChangesAreNotHeard) {
    make();
    // The other context posts on the same notification centre as the manager's own, so the manager
    // has to tell them apart by context and not by notification name.
    auto other = cast::CastContext::create(cast::CastOptions(cast::DiscoveryCriteria("ABCDEF12")), center);
    other->addDevice(device);
    ASSERT_TRUE(other->sessionManager()->startSession(device));
    advance(device->connectionDelay());
    runUntilIdle();
    EXPECT_TRUE(take().empty());
}

// ---- session events

struct FailureCase {
    const char* name;
    platform::Error error;
    // The whole alert in the form title / message [buttons], as shownAlert returns it.
    std::string expected;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionFailure : public CastManagerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SessionFailure, ShowsTheCastingErrorAlertInALaterTurn) {
    make();
    offerDevice();
    // Armed before the session starts, since it is the next connection attempt that fails. The
    // error arrives only once the connection delay has passed.
    device->failNextConnection(GetParam().error);
    ASSERT_TRUE(context->sessionManager()->startSession(device));
    advance(device->connectionDelay());
    runUntilIdle();
    EXPECT_EQ(shownAlert(), GetParam().expected);
    EXPECT_TRUE(manager->isMiniMediaControlsContainerHidden());
}

// The offline error is replaced by a fixed hint about the internet connection. Another error shows
// its own localized description, which the second case takes from an equal error instead of
// repeating the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionFailure,
    ::testing::Values(
        FailureCase{"Offline", platform::Error::make("NSURLErrorDomain", -1009),
                    "Casting Error / Please check your internet connection and try again. [OK;]"},
        FailureCase{
            "RefusedConnection", platform::Error(cast::CastError(cast::CastErrorCode::connectionFailed)),
            "Casting Error / " +
                cast::CastError(cast::CastErrorCode::connectionFailed).localizedDescription() + " [OK;]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CastManagerTest, ASessionFailureAfterTheManagerIsGoneShowsNothing) {
    make();
    offerDevice();
    // Calls the session callback directly, without a real attempt, so that the manager can be
    // released between the callback and the turn that would show the alert.
    manager->sessionManagerDidFailToStartSession(nullptr, nullptr,
                                                 platform::Error::make("NSURLErrorDomain", -1009));
    // Must come before the queue runs. The pending work may neither keep the manager alive nor
    // present anything once it is gone.
    manager.reset();
    runUntilIdle();
    EXPECT_EQ(shownAlert(), "");
}

TEST_F(CastManagerTest, ASessionEndDismissesTheExpandedControlsAnimated) {
    make();
    connect();
    ASSERT_TRUE(context->presentDefaultExpandedMediaControls());
    runUntilIdle();
    // Makes sure the controls are on screen; otherwise the check after the session's end would
    // pass without any dismissal.
    ASSERT_TRUE(manager->expandedControls()->presentingViewController());
    context->sessionManager()->endSession();
    runUntilIdle();
    EXPECT_FALSE(manager->expandedControls()->presentingViewController());
    // The manager's own dismissal is animated, which the test of an already running dismissal
    // below relies on to tell the two apart.
    EXPECT_TRUE(manager->expandedControls()->lastTransitionAnimated());
    EXPECT_EQ(shownAlert(), "") << "the viewer ended it: nothing to tell";
}

// The device drops the session (switched off, out of range): the controls go and the viewer is
// told which device was lost, with the way on.
TEST_F(CastManagerTest, ADroppedSessionSaysWhichDeviceWasLost) {
    make();
    connect();
    ASSERT_TRUE(context->presentDefaultExpandedMediaControls());
    runUntilIdle();
    // Ends the session from the device's side. That is what separates this from endSession above,
    // where no alert may appear.
    device->disconnect();
    runUntilIdle();
    EXPECT_FALSE(manager->expandedControls()->presentingViewController());
    EXPECT_EQ(shownAlert(), "Connection to " + device->friendlyName() + " lost / " +
                                std::string(tovix::VelkCastManager::castLostMessage) +
                                " [OK;]");
}

TEST_F(CastManagerTest, ASessionEndWhileTheControlsAreAlreadyDismissingDoesNotDismissThemAgain) {
    make();
    connect();
    ASSERT_TRUE(context->presentDefaultExpandedMediaControls());
    runUntilIdle();
    // Empties the diagnostics so that anything recorded later, such as a complaint about a second
    // dismissal, belongs to the steps below.
    ui::diagnostics::clear();
    // The end is handled in a later turn, by then the viewer's own dismissal is under way.
    manager->sessionManagerDidEndSession(context->sessionManager(),
                                         context->sessionManager()->currentSession(), std::nullopt);
    // Not animated on purpose: if the manager dismissed the controls as well, its animated
    // transition would show in lastTransitionAnimated.
    manager->expandedControls()->dismiss(false);
    ASSERT_TRUE(manager->expandedControls()->isBeingDismissed());
    runUntilIdle();
    EXPECT_FALSE(manager->expandedControls()->presentingViewController());
    EXPECT_FALSE(manager->expandedControls()->lastTransitionAnimated()) << "only the viewer's dismissal ran";
    EXPECT_TRUE(ui::diagnostics::all().empty()) << ::testing::PrintToString(ui::diagnostics::all());
}

// ---- volume

TEST_F(CastManagerTest, TheDeviceVolumeIsMirroredOntoTheCastDevice) {
    make();
    // Creating the manager only registers the observer. The current volume is not pushed to the
    // cast device; the first change is what sets it.
    EXPECT_EQ(manager->volumeController()->setVolumeCount(), 0) << "no initial value";
    auto audio = platform::media::AudioSession::sharedInstance();
    audio->setOutputVolume(0.3f);
    // Read without running the queue, so the change must reach the volume controller within the
    // setter's own call.
    EXPECT_EQ(manager->volumeController()->lastVolume(), 0.3f) << "set even without a session";
    connect();
    audio->setOutputVolume(0.8f);
    runUntilIdle();
    EXPECT_EQ(manager->volumeController()->lastVolume(), 0.8f);
    // Guards the back() call below, which is undefined on an empty list.
    ASSERT_FALSE(device->volumeRequests().empty());
    EXPECT_EQ(device->volumeRequests().back(), 0.8f);
    EXPECT_EQ(device->volume(), 0.8f);
    manager.reset();
    // The audio session is shared and outlives the manager, so an observer left behind would still
    // react to this change and send 0.1.
    audio->setOutputVolume(0.1f);
    runUntilIdle();
    EXPECT_EQ(device->volumeRequests().back(), 0.8f) << "a released manager mirrors nothing";
}

// ---- the app's hook

TEST_F(CastManagerTest, TheAppsScreensInstallTheManagerAsTheRootCoordinatorsHook) {
    // What the app's screens install goes with these.
    auto castManagerFactory = apptest::scopedCastManagerFactory(nullptr);
    auto settingsDefaults = apptest::scopedSettingsDefaultsRegistration(nullptr);
    // The three hooks start out empty and their guards are held for the whole test, so the factory
    // found below must come from installAppScreens.
    auto mainMenuFactory = apptest::scopedMainMenuFactory(nullptr);
    tovix::installAppScreens();
    const auto& factory = tovix::VelkAppStartupHooks::castManagerFactory();
    ASSERT_TRUE(factory);
    // The factory's result is cast to the concrete manager, since the checks below need accessors
    // that the interface does not have.
    auto made = std::dynamic_pointer_cast<tovix::VelkCastManager>(factory(root));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->vc(), root);
    // Unlike the fixture's own managers, this one is wired to the process-wide notification
    // centre, cast context and local storage.
    EXPECT_EQ(made->notificationCenter(), platform::notifications::NotificationCenter::defaultCenter());
    EXPECT_EQ(made->castContext(), cast::CastContext::sharedInstance());
    EXPECT_EQ(made->localstorage(), tovix::VelkLocalStorage::shared());
    EXPECT_EQ(made->miniMediaControlsContainer()->superview(), root->view());
    made.reset();
}

} // namespace
} // namespace casttest
