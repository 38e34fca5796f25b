// The settings screen as routing opens it from its link: the bar, the content read from the
// package's settings bundle, every way it closes (the login and logout notifications posted
// from a worker thread too), the account row, the screen view and the tablet sizes.
#include <gtest/gtest.h>

#include <thread>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/PresentationController.hpp"
#include "platform/ui/Window.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/ios/Screens/LoginUplift/tests/PromptTestSupport.hpp"
#include "src/ios/Screens/Settings/VelkSettingsCoordinator.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace settings_screen_tests {
namespace {

using namespace tovix;
namespace ui = platform::ui;
using N = VelkUserManagerNotifications;

// Asks for the account pages, recorded.
struct RecordingUserManager final : VelkUserManagerInterface {
    // One request as it arrived; appCoordinator is kept so that a test can check the row passes
    // none.
    struct Call {
        std::shared_ptr<ui::ViewController> over;
        std::shared_ptr<VelkRootCoordinator> appCoordinator;
        bool skipUserMenu;
    };
    std::vector<Call> calls;
    // The interface demands this and the next method, but the account row's tap needs neither, so
    // they do nothing.
    std::shared_ptr<ui::Image> currentLoginIconImage() const override { return nullptr; }
    void addLoginIconObject(const std::shared_ptr<ui::AccessibilityElement>&) override {}
    void presentUserMenuOrLogin(const std::shared_ptr<ui::ViewController>& withVC,
                                const std::shared_ptr<VelkRootCoordinator>& appCoordinator, bool skipUserMenu) override {
        calls.push_back({withVC, appCoordinator, skipUserMenu});
    }
};

// Sets the host's root controller in a key window, so that sheets are presented, appear and get
// their traits as they would in the app. `host` plays the parent coordinator: it routes the link,
// holds the coordinator made for it and counts the requests to dismiss.
class SettingsScreen : public prompttest::PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        // Has to come before open(): routing makes the settings coordinator through the maker
        // installed here.
        VelkSettingsCoordinator::installMaker();
        window = ui::Window::create();
        window->setRootViewController(root);
        // The size cap is taken from the key window's width, so the tablet cases depend on this
        // window being key.
        window->makeKeyAndVisible();
        runUntilIdle();
    }
    void TearDown() override {
        // The shared manager outlives a single test; clearing it keeps one test's recorder from
        // answering taps in the next.
        VelkUserManagerInterface::installShared(std::shared_ptr<VelkUserManagerInterface>());
        PromptTest::TearDown();
    }
    // The menu's entry, routed as the app routes it; the coordinator routing made.
    std::shared_ptr<VelkSettingsCoordinator> open() {
        host->performStandardNavigationRouting(VelkLink("/settings"));
        runUntilIdle();
        // The coordinator is picked out of the host's children. The returned pointer is an owner
        // too, so a test that checks for release must keep it in a weak_ptr.
        for (const auto& child : host->childCoordinators())
            if (auto c = std::dynamic_pointer_cast<VelkSettingsCoordinator>(child))
                return c;
        ADD_FAILURE() << "routing made no settings coordinator";
        return nullptr;
    }
    std::vector<analytics::events_test::Posted> screenViews() const {
        std::vector<analytics::events_test::Posted> views;
        // Other events may be posted along the way, so the views are filtered by name, in posting
        // order.
        for (const auto& p : posted.all())
            if (p.name == "Screen.Viewed")
                views.push_back(p);
        return views;
    }
    bool shown() const { return root->presentedViewController() != nullptr; }

    analytics::events_test::PostedEvents posted;
    // Declared before `host`, whose initializer reads it; members are built in the order of
    // declaration.
    std::shared_ptr<ui::ViewController> root = ui::ViewController::create();
    std::shared_ptr<prompttest::HostCoordinator> host = std::make_shared<prompttest::HostCoordinator>(root);
    std::shared_ptr<ui::Window> window;
};

// The factory answers a foreign screen type with null instead of building a settings screen for
// it. The trace names the type that failed, as the three share one expectation.
TEST_F(SettingsScreen, NoCoordinatorForAnotherScreenType) {
    for (const auto& type : {VelkScreenType::search(), VelkScreenType::home(),
                             VelkScreenType::webExternal(*platform::Url::parse("https://help.tovix.test/"))}) {
        SCOPED_TRACE(::testing::PrintToString(type));
        EXPECT_EQ(VelkSettingsCoordinator::create(type), nullptr);
    }
}

TEST_F(SettingsScreen, TheNavigationControllerIsMadeOnceAroundTheHost) {
    auto c = VelkSettingsCoordinator::create(VelkScreenType::settings());
    ASSERT_TRUE(c);
    auto nav = std::dynamic_pointer_cast<VelkNavigationController>(c->rootViewController());
    ASSERT_TRUE(nav);
    // Asking again must return the same controller; otherwise the sheet on screen and the one the
    // coordinator later dismisses could be two different objects.
    EXPECT_EQ(c->rootViewController(), nav);
    EXPECT_EQ(nav->viewControllers(), std::vector<std::shared_ptr<ui::ViewController>>{c->vc()});
    EXPECT_EQ(c->viewController(), c->vc());
    EXPECT_EQ(c->screenType(), VelkScreenType::settings());
    // start() must not present by itself: here nobody has put the navigation controller on screen,
    // and it has to stay that way.
    c->start();
    EXPECT_FALSE(nav->presentingViewController());
}

TEST_F(SettingsScreen, TheMenuLinkOpensTheSheetWithItsBarAndTheBundlesRows) {
    auto c = open();
    ASSERT_TRUE(c);
    EXPECT_EQ(root->presentedViewController(), c->rootViewController());
    // A form sheet takes its size on a tablet from the preferred content size, which the size
    // cases further down rely on.
    EXPECT_EQ(c->rootViewController()->modalPresentationStyle, ui::ModalPresentationStyle::formSheet);
    const auto& item = c->vc()->navigationItem();
    ASSERT_EQ(item.leftBarButtonItems.size(), 1u);
    EXPECT_EQ(item.leftBarButtonItems[0]->accessibilityLabel(), std::optional<std::string>("close"));
    EXPECT_EQ(item.title, std::optional<std::string>("Settings"));
    EXPECT_TRUE(item.rightBarButtonItems.empty());
    ASSERT_TRUE(c->vc()->renderedTree());
    // The whole list is compared, so a missing, extra or reordered row fails as surely as a
    // changed text.
    auto texts = c->vc()->renderedTree()->texts();
    const std::vector<std::string> expected = {"Account",
                                               "Manage your Velk Account, or log in to watch and save your shows.",
                                               "ACCESSIBILITY",
                                               "Closed Captions",
                                               "Show subtitles whenever a programme has them.",
                                               "Audio Description",
                                               "Play the spoken description of what happens on screen whenever a "
                                               "programme has one.",
                                               "Learn more about audio description",
                                               "ABOUT",
                                               "Version",
                                               ""};
    EXPECT_EQ(texts, expected);
    // The first row has a description: the accessibility group is plain, without dividers.
    EXPECT_FALSE(c->vc()->renderedTree()->findKind("Divider"));
}

// One way to close the screen. `close` gets the coordinator by reference, so a case adds no owner
// that would upset the release check.
struct CloseCase {
    const char* name;
    std::function<void(VelkSettingsCoordinator&)> close;
    bool later; // the screen is still up until a later main-queue turn
};

class ClosePath : public SettingsScreen, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosePath, DismissesTheSheetAndHandsTheCoordinatorBackOnce) {
    // Held weakly, because a strong pointer here would keep the coordinator alive and the expiry
    // check below could not succeed.
    std::weak_ptr<VelkSettingsCoordinator> weak = open();
    ASSERT_TRUE(shown());
    // The temporary from lock() owns the coordinator until the whole call has ended, so a close
    // that makes the host drop it does not pull it away from under the running lambda.
    GetParam().close(*weak.lock());
    // A notification is acted on in a later main-queue turn even when it is posted on main, so
    // straight after the post the sheet is still up and nothing has been requested. The button and
    // the swipe skip this check.
    if (GetParam().later) {
        EXPECT_TRUE(shown());
        EXPECT_EQ(host->dismissRequests, 0);
    }
    runUntilIdle();
    EXPECT_FALSE(shown());
    EXPECT_EQ(host->dismissRequests, 1);
    EXPECT_TRUE(weak.expired()) << "the parent let go of it";
    // Once gone, the notifications do nothing.
    platform::notifications::NotificationCenter::defaultCenter()->post(N::VelkProfilesAccountLoggedIn);
    platform::notifications::NotificationCenter::defaultCenter()->post(N::VelkProfilesAccountLoggedOut);
    runUntilIdle();
    // Still 1 after two more posts: a higher count would mean that an observer outlived the
    // coordinator it served.
    EXPECT_EQ(host->dismissRequests, 1);
}

// The join makes sure the post has returned before the test goes on, so whatever it queued for
// main is already waiting when runUntilIdle() runs.
void postFromAWorker(const char* name) {
    std::thread([name] { platform::notifications::NotificationCenter::defaultCenter()->post(name); }).join();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClosePath,
    ::testing::Values(
        CloseCase{"TheCloseButton",
                  [](VelkSettingsCoordinator& c) {
                      // Copied out of the bar, so the button outlives its own press even if that
                      // press tears the screen down. at() throws if the bar is empty, where []
                      // would be undefined behaviour.
                      auto button = c.vc()->navigationItem().leftBarButtonItems.at(0);
                      ASSERT_TRUE(button->press());
                  },
                  false},
        CloseCase{"TheSwipeDown",
                  [](VelkSettingsCoordinator& c) { c.rootViewController()->presentationController()->dismissInteractively(); },
                  false},
        CloseCase{"ALoginPostedOnAWorkerThread",
                  [](VelkSettingsCoordinator&) { postFromAWorker(N::VelkProfilesAccountLoggedIn); }, true},
        CloseCase{"ALogoutPostedOnAWorkerThread",
                  [](VelkSettingsCoordinator&) { postFromAWorker(N::VelkProfilesAccountLoggedOut); }, true},
        CloseCase{"ALogoutPostedOnMain",
                  [](VelkSettingsCoordinator&) {
                      platform::notifications::NotificationCenter::defaultCenter()->post(N::VelkProfilesAccountLoggedOut);
                  },
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// The account component posts the log-out and closes its browser over the sheet at once: the
// sheet goes too, and nothing stays on screen without its coordinator.
TEST_F(SettingsScreen, ALogoutWhileTheAccountPageClosesTakesTheSheetWithIt) {
    // Weak for the same reason as in the close cases: the last line checks that the host released
    // it.
    std::weak_ptr<VelkSettingsCoordinator> weak = open();
    auto page = ui::ViewController::create();
    weak.lock()->vc()->present(page, true);
    runUntilIdle();
    // The page was presented from the hosted controller, yet the navigation controller around it
    // counts as the presenter. That puts the page on top of the very sheet that has to close.
    ASSERT_EQ(weak.lock()->rootViewController()->presentedViewController(), page);
    postFromAWorker(N::VelkProfilesAccountLoggedOut);
    // Runs before the main queue gets a turn, so the log-out's handling is still waiting when the
    // page starts to go. The two dismissals thus overlap as they do in the app.
    page->dismiss(false);
    runUntilIdle();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(page->presentingViewController());
    EXPECT_EQ(host->dismissRequests, 1);
    EXPECT_TRUE(weak.expired());
}

// Made and presented by hand, not through routing, so the coordinator has no parent to hand itself
// back to and must take the sheet down itself. `c` keeps it alive meanwhile.
TEST_F(SettingsScreen, WithoutADelegateClosingStillDismisses) {
    auto c = VelkSettingsCoordinator::create(VelkScreenType::settings());
    root->present(c->rootViewController(), false);
    runUntilIdle();
    ASSERT_TRUE(shown());
    c->vc()->navigationItem().leftBarButtonItems.at(0)->press();
    runUntilIdle();
    EXPECT_FALSE(shown());
}

TEST_F(SettingsScreen, TheAccountRowAsksForTheAccountPagesWithoutTheMenu) {
    auto manager = std::make_shared<RecordingUserManager>();
    auto c = open();
    ASSERT_TRUE(c);
    const auto* row = c->vc()->renderedTree()->findKind("Button");
    ASSERT_TRUE(row);
    // findKind() was asked for any button, so this makes sure that the one it found is the account
    // row before it is tapped.
    ASSERT_EQ(row->texts(), std::vector<std::string>{"Account"});
    // A copy of the path, so the taps below do not depend on `row` still pointing into the current
    // tree.
    const auto path = row->path;
    // Without a user manager nothing happens.
    EXPECT_TRUE(c->vc()->tap(path));
    // Installed after the screen opened and after a first tap, which shows that the row looks the
    // manager up at the time of the tap and does not keep an earlier answer.
    VelkUserManagerInterface::installShared(manager);
    EXPECT_TRUE(c->vc()->tap(path));
    EXPECT_TRUE(c->vc()->tap(path));
    // Two, not three: the tap made before the manager was installed is lost, not saved up for
    // later.
    ASSERT_EQ(manager->calls.size(), 2u);
    for (const auto& call : manager->calls) {
        EXPECT_EQ(call.over, c->vc());
        EXPECT_EQ(call.appCoordinator, nullptr);
        EXPECT_TRUE(call.skipUserMenu);
    }
    EXPECT_TRUE(shown()) << "the row itself closes nothing";
}

TEST_F(SettingsScreen, EachAppearanceReportsOneScreenViewAfterTheRefresh) {
    auto c = open();
    ASSERT_TRUE(c);
    EXPECT_TRUE(screenViews().empty()) << "not before the user state is refreshed";
    // The appearance has asked for a refresh and the answer is still held back, which is why no
    // screen view exists yet.
    ASSERT_EQ(userState->pending.size(), 1u);
    userState->answerAll();
    runUntilIdle();
    auto views = screenViews();
    ASSERT_EQ(views.size(), 1u);
    const auto base = VelkConfig::shared()->analyticsBaseUri;
    EXPECT_EQ(analytics::contextString(views[0].context, "ScreenType"), "Settings");
    EXPECT_EQ(analytics::contextString(views[0].context, "TitleTitle"), "Settings");
    EXPECT_EQ(analytics::contextString(views[0].context, "URI"), "app://screen/settings");
    // The model joins base and path with one slash, so "/settings" from the link appears here
    // without doubling.
    EXPECT_EQ(analytics::contextString(views[0].context, "CanonicalUrl"), base + "/settings");

    // Closed and opened again: a new screen, a new appearance.
    c->vc()->navigationItem().leftBarButtonItems.at(0)->press();
    runUntilIdle();
    // The earlier screen is closed by now, so this is a new coordinator with its own first
    // appearance; the host keeps it, and the test needs no pointer to it.
    open();
    userState->answerAll();
    runUntilIdle();
    // `posted` gathers over the whole test, so 2 means one view from each of the two openings.
    EXPECT_EQ(screenViews().size(), 2u);
    // A flip reports nothing.
    EXPECT_TRUE(userState->pending.empty());
}

TEST_F(SettingsScreen, WithoutAUserManagerNoScreenViewIsReported) {
    // Has to precede open(), because the appearance is what looks for the shared user state.
    VelkUserStateUpdating::setShared(nullptr);
    open();
    runUntilIdle();
    EXPECT_TRUE(screenViews().empty());
}

struct SizeCase {
    const char* name;
    ui::EnvironmentPreset device;
    ui::ContentSizeCategory size;
    ui::Size expected; // none: unchanged
};

class TabletSize : public SettingsScreen, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TabletSize, FollowsTheTextSizeUpToTheWindowsLimit) {
    ui::Environment::shared()->applyPreset(GetParam().device);
    // Starts from a size that no case uses, so that the later switch is a real trait change.
    // Starting at `large` would leave the default-size cases without a change, and the sheet
    // without its size.
    ui::Environment::shared()->setPreferredContentSizeCategory(ui::ContentSizeCategory::small);
    auto c = open();
    ASSERT_TRUE(c);
    ui::Environment::shared()->setPreferredContentSizeCategory(GetParam().size);
    runUntilIdle();
    const auto size = c->vc()->preferredContentSize();
    EXPECT_NEAR(size.width, GetParam().expected.width, 1e-3);
    EXPECT_NEAR(size.height, GetParam().expected.height, 1e-3);
}

// The window's width limits both sides, height included, so at the largest text size the tablet's
// sheet ends up square: kTabletCap by kTabletCap.
const double kTabletCap = 0.8 * ui::EnvironmentMetrics::of(ui::EnvironmentPreset::tablet).windowFrame.size.width;
const double kSplitCap =
    0.8 * ui::EnvironmentMetrics::of(ui::EnvironmentPreset::tabletSplitView).windowFrame.size.width;

// Extra large scales by 1.2: 540 becomes 648 and 620 becomes 744. The height meets the cap in
// windows narrower than 930 points (744 / 0.8), the width below 810. On the phone the size stays
// at {0, 0}, because the controller returns before setting it.
INSTANTIATE_TEST_SUITE_P(
    Table, TabletSize,
    ::testing::Values(
        SizeCase{"TabletAtTheDefaultSize", ui::EnvironmentPreset::tablet, ui::ContentSizeCategory::large, {540, 620}},
        SizeCase{"TabletOneStepLarger", ui::EnvironmentPreset::tablet, ui::ContentSizeCategory::extraLarge,
                 {648, std::min(744.0, kTabletCap)}},
        SizeCase{"TabletAtTheLargestSize", ui::EnvironmentPreset::tablet,
                 ui::ContentSizeCategory::accessibilityExtraExtraExtraLarge, {kTabletCap, kTabletCap}},
        SizeCase{"NarrowTabletWindow", ui::EnvironmentPreset::tabletSplitView, ui::ContentSizeCategory::large,
                 {std::min(540.0, kSplitCap), std::min(620.0, kSplitCap)}},
        SizeCase{"PhoneStaysUnchanged", ui::EnvironmentPreset::phonePortrait,
                 ui::ContentSizeCategory::accessibilityExtraExtraExtraLarge, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace settings_screen_tests
