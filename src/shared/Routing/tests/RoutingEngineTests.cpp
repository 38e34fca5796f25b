#include <gtest/gtest.h>

#include "platform/ui/AlertController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/shared/Routing/tests/RecordingCoordinators.hpp"
#include "testing/LoopbackServer.hpp"

using namespace routingtest;
using tovix::VelkLink;
using tovix::VelkRoutingPresentType;
using tovix::VelkScreenType;
using Style = platform::ui::ModalPresentationStyle;
using Mode = VelkRoutingPresentType;

namespace {

// A window whose root is the main menu (its navigation controller holds one screen), a host
// coordinator on it, recording makers, and a root coordinator behind the app delegate.
class RoutingEngine : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        installRecordingMakers(log);
        auto delegate = std::make_shared<AppDelegateStandIn>(root);
        platform::ui::Application::shared()->setDelegate(delegate);
        window = platform::ui::Window::create();
        delegate->setWindow(window);
        window->setRootViewController(menu);
        window->makeKeyAndVisible();
        // Work queued by showing the window is finished here, so a test body starts from a settled
        // menu and its own drains cover its own transitions.
        runUntilIdle();
    }
    void TearDown() override {
        // The makers outlive the fixture object. Left installed, they would let a later test that
        // does not install its own still create coordinators that write to this test's log.
        tovix::VelkCoordinatorMakers::reset();
        UiTest::TearDown();
    }

    // Null both when nothing is presented and when the presented controller is of another type, so
    // a null here does not by itself prove that the menu presents nothing.
    std::shared_ptr<platform::ui::AlertController> presentedAlert() const {
        return std::dynamic_pointer_cast<platform::ui::AlertController>(menu->presentedViewController());
    }
    // Gives the newest child, relying on children being appended. Null covers two cases, no
    // children at all or a last child that is not a recording coordinator, so tests assert the
    // result before using it.
    std::shared_ptr<RecordingScreenCoordinator> lastChild(const tovix::VelkCoordinator& c) const {
        auto children = c.childCoordinators();
        return children.empty() ? nullptr
                                : std::dynamic_pointer_cast<RecordingScreenCoordinator>(children.back());
    }

    // Declaration order matters from here on: root is initialised from log and host from menu, so
    // log and menu must stay above them.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<RootStandIn> root = std::make_shared<RootStandIn>(log);
    std::shared_ptr<MainMenuStandIn> menu = std::make_shared<MainMenuStandIn>();
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<HostCoordinator> host = std::make_shared<HostCoordinator>(menu);
};

} // namespace

TEST_F(RoutingEngine, StandardRoutingPushesAttachesAndStartsOnce) {
    std::shared_ptr<tovix::VelkCoordinator> given;
    // The callback has already run when the call returns, because the checks below read given
    // without draining the queue.
    host->performStandardNavigationRouting(VelkLink("/show/garden"), true, Mode::navPush(),
                                           [&](auto c) { given = c; });
    auto child = lastChild(*host);
    ASSERT_TRUE(child);
    EXPECT_EQ(given, child);
    EXPECT_EQ(child->screenType(), VelkScreenType::show({"garden"}));
    EXPECT_EQ(child->parentCoordinator(), host);
    // The child holds its delegate weakly, hence lock(). The host is cast to the delegate's
    // interface so that both sides of the comparison have the same pointer type.
    EXPECT_EQ(child->delegate.lock(), std::dynamic_pointer_cast<tovix::VelkCoordinatorDismissable>(host));
    EXPECT_EQ(child->starts, 1);
    EXPECT_EQ(menu->navController()->topViewController(), child->rootViewController());
    EXPECT_TRUE(child->rootViewController()->isViewLoaded());
    // Comparing the whole log also catches a second start or a stray request to the root, which a
    // look at the last entry alone would miss.
    EXPECT_EQ(*log, (Log{"start show"}));
}

TEST_F(RoutingEngine, ScreenTypesPreferredModeWins) {
    // The navPush passed here loses to the player screen's own preference, a full-screen modal, so
    // the navigation stack stays at its one screen.
    host->performStandardNavigationRouting(VelkLink("/video/zw1?play=1"), true, Mode::navPush());
    auto child = lastChild(*host);
    ASSERT_TRUE(child);
    EXPECT_EQ(menu->presentedViewController(), child->rootViewController());
    EXPECT_EQ(child->rootViewController()->modalPresentationStyle, Style::fullScreen);
    EXPECT_EQ(menu->navController()->viewControllers().size(), 1u);

    // The first drain lets the presentation finish before it is dismissed, and the second lets the
    // dismissal finish, so the menu is free to present the settings screen next.
    runUntilIdle();
    child->rootViewController()->dismiss(false);
    runUntilIdle();
    host->performStandardNavigationRouting(VelkLink("/settings"), true, Mode::navPush());
    EXPECT_EQ(menu->presentedViewController()->modalPresentationStyle, Style::formSheet);
}

TEST_F(RoutingEngine, ModalEmbedsInANavigationControllerWhenAsked) {
    std::vector<std::string> completions;
    // A collection screen has no preferred mode, so the requested modal is used as given. Its
    // second argument asks for the navigation controller around the screen.
    auto result = host->route(VelkLink("/collection/c1"), true, Mode::modal(Style::pageSheet, true),
                              [&] { completions.push_back("done"); });
    ASSERT_TRUE(result.isSuccess());
    auto nav = std::dynamic_pointer_cast<tovix::VelkNavigationController>(menu->presentedViewController());
    ASSERT_TRUE(nav);
    // The style belongs on the wrapper, since that is the controller actually presented; the
    // coordinator's own root sits inside it as the top screen.
    EXPECT_EQ(nav->modalPresentationStyle, Style::pageSheet);
    EXPECT_EQ(nav->topViewController(), result.value()->rootViewController());
    // route() alone neither adds nor starts; the completion comes from the toolkit later.
    EXPECT_TRUE(host->childCoordinators().empty());
    EXPECT_TRUE(completions.empty());
    runUntilIdle();
    EXPECT_EQ(completions.size(), 1u);
}

// The stack goes from two screens, the menu's root and show a, to the new channel screen alone.
// The host is handed the old stack, which is why the recorded one has size 2.
TEST_F(RoutingEngine, NavReplaceDropsTheChildrenOfTheOldStackWithoutAnimationByDefault) {
    host->performStandardNavigationRouting(VelkLink("/show/a"), true, Mode::navPush());
    auto old = lastChild(*host);
    bool completed = false;
    auto result =
        host->route(VelkLink("/channel/abc"), true, Mode::navReplace(false), [&] { completed = true; });
    ASSERT_TRUE(result.isSuccess());
    // Unlike a modal, a stack replacement runs its completion before route() returns, so no drain
    // is needed.
    EXPECT_TRUE(completed);
    ASSERT_EQ(host->replacedStacks.size(), 1u);
    EXPECT_EQ(host->replacedStacks[0].size(), 2u);
    // With navReplace(false) the transition is not animated even though route() itself is passed
    // true.
    EXPECT_FALSE(menu->navController()->lastTransitionAnimated());
    EXPECT_EQ(
        menu->navController()->viewControllers(),
        (std::vector<std::shared_ptr<platform::ui::ViewController>>{result.value()->rootViewController()}));
    // This step adds the new coordinator. One child afterwards, rather than two, shows that the
    // coordinator of the discarded screen was let go as well.
    host->processRoutingResult(result, std::nullopt, {});
    ASSERT_EQ(host->childCoordinators().size(), 1u);
    EXPECT_EQ(host->childCoordinators()[0], result.value());
    EXPECT_NE(host->childCoordinators()[0], old);
}

TEST_F(RoutingEngine, NavModesFailWithoutANavigationControllerAndChangeNothing) {
    // A host built without a root controller has no navigation controller to find, which is the
    // failure both calls below run into.
    auto loose = std::make_shared<HostCoordinator>();
    bool completed = false;
    auto replace =
        loose->route(VelkLink("/channel/abc"), true, Mode::navReplace(true), [&] { completed = true; });
    ASSERT_TRUE(replace.isFailure());
    EXPECT_EQ(replace.error(), tovix::VelkCoordinatorError::navigationControllerNotFound());
    EXPECT_TRUE(loose->replacedStacks.empty());
    auto push = loose->route(VelkLink("/channel/abc"), true, Mode::navPush(), [&] { completed = true; });
    EXPECT_EQ(push.error(), tovix::VelkCoordinatorError::navigationControllerNotFound());
    // The completion does not run on failure, so a caller of route() has to read the returned
    // result to learn that nothing happened.
    EXPECT_FALSE(completed);
    EXPECT_TRUE(loose->childCoordinators().empty());
}

TEST_F(RoutingEngine, FailedStandardRoutingShowsTheLoadingErrorAlert) {
    std::vector<std::shared_ptr<tovix::VelkCoordinator>> given;
    // This link does resolve to a screen type, but the support screen has no coordinator, so the
    // failure comes at the instantiation step.
    host->performStandardNavigationRouting(VelkLink("/support/a/b"), true, Mode::navPush(),
                                           [&](auto c) { given.push_back(c); });
    ASSERT_EQ(given.size(), 1u);
    // A failure still reaches the callback, once and with null, so a callback passed to standard
    // routing must accept a null coordinator.
    EXPECT_EQ(given[0], nullptr);
    EXPECT_TRUE(host->childCoordinators().empty());
    auto alert = presentedAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), std::optional<std::string>("Loading Error"));
    EXPECT_EQ(alert->message, std::optional<std::string>("Something went wrong loading selection.\n"
                                                         "coordinator instantiation error."));
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), std::optional<std::string>("OK"));
}

TEST_F(RoutingEngine, UnresolvableLinkNamesThePath) {
    // Here the link fails earlier than in the test above, before any screen type exists. The alert
    // keeps the same first line, and its second line is the error's own description, which carries
    // the path.
    host->performStandardNavigationRouting(VelkLink("/subprofile-edit"));
    auto alert = presentedAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, std::optional<std::string>("Something went wrong loading selection.\n"
                                                         "unable to resolve path /subprofile-edit."));
}

TEST_F(RoutingEngine, DeepLinkOfAnUnresolvablePathShowsTheUntitledAlert) {
    // False means that the path could not be resolved. This alert has no title and a different
    // text from the one standard routing shows for the same link.
    EXPECT_FALSE(host->performDeeplinkNavigationRouting(VelkLink("/subprofile-edit")));
    auto alert = presentedAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), std::nullopt);
    EXPECT_EQ(alert->message,
              std::optional<std::string>("Unable to perform routing request:\n /subprofile-edit"));
}

TEST_F(RoutingEngine, DeepLinkOfAFailingRoutingStillAnswersTrue) {
    // True means only that the path was resolved, not that a screen appeared: the support link
    // resolves, then fails for want of a coordinator and shows the standard alert.
    EXPECT_TRUE(host->performDeeplinkNavigationRouting(VelkLink("/support/a/b")));
    ASSERT_TRUE(presentedAlert());
    EXPECT_EQ(presentedAlert()->title(), std::optional<std::string>("Loading Error"));
}

namespace {
// A host whose remap requests go to a loopback server.
class RemappingHost final : public HostCoordinator {
public:
    RemappingHost(std::shared_ptr<platform::ui::ViewController> root, std::string base)
        : HostCoordinator(std::move(root)), base_(std::move(base)) {}
    // Builds a context from the stored base URL on each call, so the host itself keeps no more
    // than the string.
    std::shared_ptr<const restkit::Context> remapContext() const override {
        return std::make_shared<LoopbackContext>(base_);
    }

private:
    std::string base_;
};
} // namespace

// A pushed link that needs the catalogue's remap answer: the main queue goes on while the answer
// is held (the clock advances), and the screen it names is pushed once it comes, after one request.
TEST_F(RoutingEngine, ALinkWaitingOnItsRemapAnswerIsRoutedWhenTheAnswerComes) {
    testing::LoopbackServer server;
    // Of the two links in the answer, the deeplink one decides the screen: /show/garden becomes
    // the show screen with id garden that is checked below.
    auto held = testing::ScriptedResponse::text(
        200, R"({"status":"ok","_links":{"api":{"href":"/v2/x"},"deeplink":{"href":"/show/garden"}}})");
    // The delay of 30 outlasts the advance of 5 further down, so the answer is still held when the
    // test checks that nothing has been routed.
    held.delay = 30;
    server.route("GET", "/v2/remap/videos/zw9", held);
    auto remapping = std::make_shared<RemappingHost>(menu, server.baseURL());
    std::vector<std::shared_ptr<tovix::VelkCoordinator>> given;
    remapping->performStandardNavigationRouting(VelkLink("/videos/zw9"), true, Mode::navPush(),
                                                [&](auto c) { given.push_back(c); });
    // Waiting for the request to arrive makes the empty checks below meaningful: routing is then
    // held up by the answer, not by a request that was never sent.
    ASSERT_TRUE(server.waitForRequests(1));
    advance(5);
    EXPECT_TRUE(given.empty());
    EXPECT_FALSE(presentedAlert());
    server.releaseDelayed();
    // Once released, the answer still has to travel from the server to the main queue, so the test
    // keeps running the queue until the callback fires instead of draining it once.
    ASSERT_TRUE(runUntil([&] { return !given.empty(); }));
    ASSERT_EQ(given.size(), 1u);
    auto child = lastChild(*remapping);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->screenType(), VelkScreenType::show({"garden"}));
    EXPECT_EQ(server.requestCount(), 1u);
    // Routed again (a later step of the same opening), the link reads the answer it was given.
    remapping->performStandardNavigationRouting(VelkLink("/videos/zw9"), true, Mode::navPush(),
                                                [&](auto c) { given.push_back(c); });
    ASSERT_TRUE(runUntil([&] { return given.size() == 2; }));
    // Two routings but still one request: the second one was served without asking the server
    // again.
    EXPECT_EQ(server.requestCount(), 1u);
}

// A deep link to a player does not create a child of the host, as standard routing does; the
// request goes to the root coordinator, which logs it with the path.
TEST_F(RoutingEngine, DeepLinkPlayerWithoutAPlayerAsksTheRootAtOnce) {
    EXPECT_TRUE(host->performDeeplinkNavigationRouting(VelkLink("/video/zw1")));
    EXPECT_EQ(*log, (Log{"presentPlayer /video/zw1"}));
    EXPECT_TRUE(host->childCoordinators().empty());
}

TEST_F(RoutingEngine, DeepLinkPlayerClosesThePresentedPlayerFirst) {
    auto player = std::make_shared<PlayerStandIn>(log);
    menu->present(player, false);
    runUntilIdle();
    EXPECT_TRUE(host->performDeeplinkNavigationRouting(VelkLink("/video/zw2")));
    // Straight after the call only the removal is logged. The root is asked for the new player
    // once the dismissal has completed, so the request does not meet a player still being
    // presented.
    EXPECT_EQ(*log, (Log{"removePlayerAndDismiss"}));
    runUntilIdle();
    EXPECT_EQ(*log, (Log{"removePlayerAndDismiss", "presentPlayer /video/zw2"}));
    EXPECT_EQ(menu->presentedViewController(), nullptr);
}

TEST_F(RoutingEngine, ShowAndSearchArePushedFromContinueWatching) {
    // The preference depends on what is on screen: the same show screen type has none over the
    // plain menu and prefers a push once the continue watching screen is on top.
    EXPECT_FALSE(VelkScreenType::show({"x"}).preferredPresentationMode());
    menu->navController()->pushViewController(std::make_shared<ContinueWatchingStandIn>(), false);
    runUntilIdle();
    auto mode = VelkScreenType::show({"x"}).preferredPresentationMode();
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->kind(), Mode::Case::navPush);
    EXPECT_EQ(VelkScreenType::search().preferredPresentationMode()->kind(), Mode::Case::navPush);
    EXPECT_FALSE(VelkScreenType::home().preferredPresentationMode());

    // Asked for a modal, the show is pushed all the same.
    auto result = host->route(VelkLink("/show/x"), true, Mode::modal(Style::fullScreen));
    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(menu->navController()->topViewController(), result.value()->rootViewController());
    EXPECT_EQ(menu->presentedViewController(), nullptr);
}

TEST_F(RoutingEngine, NoPushPreferenceWhenTheRootIsNotTheMainMenu) {
    auto nav = tovix::VelkNavigationController::create(std::make_shared<ContinueWatchingStandIn>());
    // Continue watching is on top here too, but inside a bare navigation controller instead of the
    // main menu, and that is enough to drop the preference.
    window->setRootViewController(nav);
    EXPECT_FALSE(VelkScreenType::search().preferredPresentationMode());
    // After the reset the delegate and window set up by the fixture are no longer reachable
    // through the application, and the lookup must answer none instead of relying on them.
    platform::ui::Application::resetShared();
    EXPECT_FALSE(VelkScreenType::search().preferredPresentationMode());
}

// These preferences follow from the screen type alone, so the test needs neither a window nor the
// fixture.
TEST(PreferredPresentationMode, FixedModalsAndNone) {
    struct Row {
        VelkScreenType screenType;
        Style style;
    };
    // Each element is spelled out as Row because a braced list in a range-for needs elements of
    // one deducible type.
    for (const auto& row :
         {Row{VelkScreenType::player("x"), Style::fullScreen},
          Row{VelkScreenType::webExternal(*platform::Url::parse("https://e.org")), Style::fullScreen},
          Row{VelkScreenType::signUpPrompt(tovix::VelkSignUpPromptType::onboarding), Style::overFullScreen},
          Row{VelkScreenType::settings(), Style::formSheet}}) {
        auto mode = row.screenType.preferredPresentationMode();
        ASSERT_TRUE(mode) << VelkScreenType::caseName(row.screenType.kind());
        EXPECT_EQ(mode->kind(), Mode::Case::modal);
        EXPECT_EQ(mode->style(), row.style);
        EXPECT_FALSE(mode->embedInNavigation());
    }
    // No preference means that the caller's mode applies, as the collection link in the modal test
    // shows.
    for (const auto& s :
         {VelkScreenType::home(), VelkScreenType::channel("c"), VelkScreenType::collection("c"),
          VelkScreenType::support({"a", "b"}), VelkScreenType::splash(), VelkScreenType::loginUplift(),
          VelkScreenType::continueWatching(), VelkScreenType::velkApps()})
        EXPECT_FALSE(s.preferredPresentationMode()) << VelkScreenType::caseName(s.kind());
}

TEST_F(RoutingEngine, InstantiationMakesANewCoordinatorEachTimeAndNoneForSupport) {
    auto s = VelkScreenType::channel("c");
    auto a = s.instantiateCoordinator();
    auto b = s.instantiateCoordinator();
    ASSERT_TRUE(a && b);
    // Coordinators are not cached per screen type, so two screens of the same channel can have
    // separate parents and state.
    EXPECT_NE(a, b);
    EXPECT_FALSE(VelkScreenType::support({"a", "b"}).instantiateCoordinator());
    // An id that names no category is the unknown category, which has no recommendations.
    EXPECT_TRUE(VelkScreenType::category("no-such-category").instantiateCoordinator());
    EXPECT_EQ(log->back(), "category without service");
    // Without installed makers even the home screen yields null, so the makers must be in place
    // before any routing.
    tovix::VelkCoordinatorMakers::reset();
    EXPECT_FALSE(VelkScreenType::home().instantiateCoordinator());
}

// Coordinators start as a chain: host, bottom, second, third, with three screens on the stack. The
// cleanup leaves the third screen alone on the stack and its coordinator directly under the host.
TEST_F(RoutingEngine, CleanupAfterPushReplacesTheStackAndReparents) {
    // The menu's stack: the bottom screen's coordinator is a child of the host.
    auto bottom = std::make_shared<RecordingScreenCoordinator>(
        VelkScreenType::home(), log, menu->navController()->viewControllers().front());
    // The child entry and the parent link are both set by hand, because this coordinator was not
    // created by routing, which would have set them.
    host->add(bottom);
    bottom->setParentCoordinator(host);
    bottom->performStandardNavigationRouting(VelkLink("/show/second"));
    auto second = lastChild(*bottom);
    ASSERT_TRUE(second);
    // The cleanup callback is taken from second, the coordinator that starts the push, and it
    // receives the newly pushed one as its argument.
    second->performStandardNavigationRouting(VelkLink("/show/third"), true, Mode::navPush(),
                                             second->cleanupNavigationStackAfterPush());
    auto stack = menu->navController()->viewControllers();
    ASSERT_EQ(stack.size(), 1u);
    auto children = host->childCoordinators();
    ASSERT_EQ(children.size(), 1u);
    auto third = std::dynamic_pointer_cast<RecordingScreenCoordinator>(children[0]);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->screenType(), VelkScreenType::show({"third"}));
    EXPECT_EQ(stack[0], third->rootViewController());
    EXPECT_EQ(third->parentCoordinator(), host);
    // The delegate has to move along with the parent. Left at second, it would refer to a
    // coordinator that the host's tree no longer holds.
    EXPECT_EQ(third->delegate.lock(), std::dynamic_pointer_cast<tovix::VelkCoordinatorDismissable>(host));
}

TEST_F(RoutingEngine, DismissPopsTheTopElseDismissesModally) {
    auto top = platform::ui::ViewController::create();
    menu->navController()->pushViewController(top, false);
    runUntilIdle();
    bool popped = false;
    // The controller is on top of the navigation stack, so it is popped and the completion runs
    // before the call returns.
    host->dismiss(top, false, [&] { popped = true; });
    EXPECT_TRUE(popped);
    EXPECT_EQ(menu->navController()->viewControllers().size(), 1u);

    auto modal = platform::ui::ViewController::create();
    menu->present(modal, false);
    runUntilIdle();
    bool dismissed = false;
    // This controller is presented and not on the stack, so it is dismissed modally and the
    // completion comes only after the queue runs. Callers therefore cannot count on either timing.
    host->dismiss(modal, false, [&] { dismissed = true; });
    EXPECT_FALSE(dismissed);
    runUntilIdle();
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(menu->presentedViewController(), nullptr);
}

TEST_F(RoutingEngine, NavigateBackPopsOrAsksForTheInitialScreen) {
    host->performStandardNavigationRouting(VelkLink("/show/a"));
    auto child = lastChild(*host);
    // There are two screens on the stack, so the first call pops one.
    child->navigateToPreviousScreenOrAppInitialScreen();
    runUntilIdle();
    EXPECT_EQ(menu->navController()->viewControllers().size(), 1u);
    // Now one screen is left and nothing can be popped, so the same call falls back to asking the
    // root for the initial screen.
    child->navigateToPreviousScreenOrAppInitialScreen();
    EXPECT_EQ(log->back(), "presentSubprofileInitialScreen");
}

// A failed landing page's OK: routing the landing again would repeat the load and its alert.
TEST_F(RoutingEngine, TheLandingScreenAloneHasNowhereFurtherBack) {
    host->performStandardNavigationRouting(VelkLink("/show/a"));
    auto child = lastChild(*host);
    // Making the child's screen the only one on the stack rules out a pop, which leaves the
    // fallback as the sole way back.
    menu->navController()->setViewControllers({child->viewController()}, false);
    runUntilIdle();
    // With the landing equal to the screen already shown, the fallback is skipped too, unlike in
    // the test above.
    root->landing = child->screenType();
    // The log already holds the child's start, so the test compares sizes instead of expecting an
    // empty log.
    const auto before = log->size();
    child->navigateToPreviousScreenOrAppInitialScreen();
    runUntilIdle();
    EXPECT_EQ(log->size(), before) << "nothing is routed";
    EXPECT_EQ(menu->navController()->topViewController(), child->viewController());
}

TEST(CoordinatorError, EqualityAndTexts) {
    using E = tovix::VelkCoordinatorError;
    EXPECT_EQ(E::unresolveableLink("/a"), E::unresolveableLink("/a"));
    EXPECT_NE(E::unresolveableLink("/a"), E::unresolveableLink("/b"));
    // Equality has to look at the kind of error as well as the path: an unresolvable link with an
    // empty path is still not an instantiation error.
    EXPECT_NE(E::unresolveableLink(""), E::coordinatorInstantiation());
    EXPECT_EQ(E::unresolveableLink("/a").localizedDescription(), "unable to resolve path /a.");
    EXPECT_EQ(E::navigationControllerNotFound().localizedDescription(),
              "a navigation controller was not found.");
}

class NavigationControllerTest : public platform::ui::tests::UiTest {};

// The same controller answers portrait before the tablet preset and all orientations after it, so
// the mask is worked out on each query and not fixed at creation.
TEST_F(NavigationControllerTest, LightStatusBarOrientationsFollowWidthAndOwnDelegate) {
    auto nav = tovix::VelkNavigationController::create(platform::ui::ViewController::create());
    auto window = platform::ui::Window::create();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    EXPECT_EQ(nav->preferredStatusBarStyle(), platform::ui::StatusBarStyle::lightContent);
    EXPECT_EQ(nav->supportedInterfaceOrientations(), platform::ui::InterfaceOrientationMask::portrait());
    platform::ui::Environment::shared()->applyPreset(platform::ui::EnvironmentPreset::tablet);
    // Lets the change of environment reach the window before the orientations are read again.
    runUntilIdle();
    EXPECT_EQ(nav->supportedInterfaceOrientations(), platform::ui::InterfaceOrientationMask::all());
    EXPECT_TRUE(nav->delegate());
    // Even a controller created without a root has its delegate, so it is set at creation and does
    // not depend on being shown in a window.
    EXPECT_TRUE(tovix::VelkNavigationController::create()->delegate());
}
