// The splash screen: its loaded, contacting and failed states, the fade of the error view,
// RETRY and CONTACT US through their delegates, and the screen types that make a coordinator.
#include <gtest/gtest.h>

#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Screens/Splash/VelkSplashCoordinator.hpp"
#include "src/ios/Screens/WebView/VelkWebExternalCoordinator.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/tests/MakerCase.hpp"
#include "src/shared/Routing/tests/RecordingCoordinators.hpp"

namespace {

using namespace tovix;
namespace ui = platform::ui;

// Records what the splash coordinator asks of its delegate.
class RecordingSplashDelegate : public VelkSplashCoordinatorDelegate {
public:
    void didRequestTryAgain() override { ++tryAgain; }
    int tryAgain = 0;
};

// Puts a real splash screen in a visible window, so its view has loaded and its outlets are
// connected before a test body runs.
class SplashTest : public ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        routingtest::testConfig();
        // Registered before the window shows the screen, since loading the view looks the layout
        // up by name.
        registerVelkSplashViewControllerLayout();
        installVelkSplashCoordinatorMaker();
        installVelkWebExternalCoordinatorMaker();
        coordinator = VelkSplashCoordinator::create(VelkScreenType::splash());
        screen = coordinator->splashViewController();
        // The screen joins the navigation controller before its view loads; viewDidLoad can hide
        // the bar only then.
        nav->setViewControllers({screen}, false);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        runUntilIdle();
        // The coordinator holds this weakly, so the fixture's own member is what keeps the
        // recorder alive.
        coordinator->delegate = delegate;
    }
    void TearDown() override {
        // Makers and layouts are registered globally, so they are cleared here to keep one test's
        // registrations out of the next.
        VelkCoordinatorMakers::reset();
        ui::LayoutFactories::reset();
        UiTest::TearDown();
    }
    // A configuration whose contact page is the given address.
    std::shared_ptr<const VelkConfig> configWithContactPage(const std::string& address) {
        // Swaps the global deployment settings just long enough to create a config from them, then
        // puts the saved copy back. Only the returned config carries the given address.
        auto settings = VelkDeploymentSettings::current();
        auto saved = settings;
        settings.contactUsUrl = address;
        settings.productWebHost = "www.tovix.test";
        VelkDeploymentSettings::setCurrent(settings);
        auto config = std::shared_ptr<const VelkConfig>(VelkConfig::create());
        VelkDeploymentSettings::setCurrent(saved);
        return config;
    }
    std::shared_ptr<VelkNavigationController> nav = VelkNavigationController::create();
    std::shared_ptr<ui::Window> window = ui::Window::create();
    std::shared_ptr<VelkSplashCoordinator> coordinator;
    std::shared_ptr<VelkSplashViewController> screen;
    std::shared_ptr<RecordingSplashDelegate> delegate = std::make_shared<RecordingSplashDelegate>();
};

using Kind = routingtest::MakerCase;
// Built on the plain UI fixture rather than SplashTest, so no screen is created and the splash
// maker is the only one the test installs.
class SplashKinds : public ui::tests::UiTest, public ::testing::WithParamInterface<Kind> {};
TEST_P(SplashKinds, OnlyTheSplashScreenType) {
    installVelkSplashCoordinatorMaker();
    routingtest::expectMadeForTheRowOnly<VelkSplashCoordinator>(GetParam());
    VelkCoordinatorMakers::reset();
}
// The row names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, hence "more_apps" and "web_page".
INSTANTIATE_TEST_SUITE_P(
    ScreenTypes, SplashKinds,
    ::testing::Values(Kind{"splash", VelkScreenType::splash(), true},
                      Kind{"home", VelkScreenType::home(), false},
                      Kind{"more_apps", VelkScreenType::velkApps(), false},
                      Kind{"web_page",
                           VelkScreenType::webExternal(*platform::Url::parse("https://a.example/")), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashTest, LoadedStateHidesTheBarAndTheErrorView) {
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_TRUE(screen->networkErrorView->isHidden());
    ASSERT_TRUE(screen->errorIcon->image());
    EXPECT_EQ(screen->tryAgainButton->title(ui::ControlState::normal()), "RETRY");
    EXPECT_EQ(screen->contactUsButton->title(ui::ControlState::normal()), "CONTACT US");
    EXPECT_EQ(screen->tryAgainButton->accessibilityLabel(), "RETRY");
    // The buttons themselves are not hidden, only the error view around them, so revealing that
    // one view is enough to show both.
    EXPECT_FALSE(screen->tryAgainButton->isHidden());
    EXPECT_FALSE(screen->contactUsButton->isHidden());
    EXPECT_EQ(screen->statusLabel->text(), "");
    EXPECT_TRUE(screen->activityIndicatorView->isAnimating());
}

TEST_F(SplashTest, ContactingThenFailedThenContactingAgain) {
    coordinator->commencedServerContact();
    EXPECT_EQ(screen->statusLabel->text(), "Contacting tovix server...");
    EXPECT_FALSE(screen->activityIndicatorView->isHidden());
    EXPECT_TRUE(screen->networkErrorView->isHidden());

    // A marker text: if the failure wrote to the label, the later check would no longer find it.
    screen->statusLabel->setText("something else");
    // Earlier animations are dropped so that the count below covers this failure alone.
    ui::ViewAnimation::clearRecords();
    coordinator->failedServerContact();
    EXPECT_FALSE(screen->networkErrorView->isHidden());
    // Read with no run of the loop in between, so the animation block has already been applied
    // when the call returns.
    EXPECT_DOUBLE_EQ(screen->networkErrorView->alpha(), 1);
    ASSERT_EQ(ui::ViewAnimation::records().size(), 1u);
    EXPECT_DOUBLE_EQ(ui::ViewAnimation::records()[0].duration, 0.25);
    EXPECT_TRUE(screen->activityIndicatorView->isHidden());
    EXPECT_EQ(screen->statusLabel->text(), "something else"); // kept

    ui::ViewAnimation::clearRecords();
    coordinator->commencedServerContact();
    EXPECT_TRUE(screen->networkErrorView->isHidden()); // at once
    // Hiding returns before the animation is reached, so nothing is recorded.
    EXPECT_TRUE(ui::ViewAnimation::records().empty());
    EXPECT_FALSE(screen->activityIndicatorView->isHidden());
    EXPECT_EQ(screen->statusLabel->text(), "Contacting tovix server...");
}

TEST_F(SplashTest, EveryFailureFadesFromZero) {
    coordinator->failedServerContact();
    ASSERT_DOUBLE_EQ(screen->networkErrorView->alpha(), 1);
    // The second fade starts again from 0: the animation block sees alpha 0 before it runs.
    ui::ViewAnimation::clearRecords();
    // Stands for a view left partly faded: alpha goes from 0.6 to 0 and then to 1, with one new
    // record.
    screen->networkErrorView->setAlpha(0.6);
    coordinator->failedServerContact();
    EXPECT_EQ(ui::ViewAnimation::records().size(), 1u);
    EXPECT_DOUBLE_EQ(screen->networkErrorView->alpha(), 1);
}

// A failure needs no earlier commencedServerContact; the label then still holds the layout's empty
// text.
TEST_F(SplashTest, FailedWithoutContactKeepsTheLayoutText) {
    coordinator->failedServerContact();
    EXPECT_EQ(screen->statusLabel->text(), "");
    EXPECT_FALSE(screen->networkErrorView->isHidden());
}

// The screen waits for its owner to act, so after the tap the error view is still up and the
// spinner still hidden.
TEST_F(SplashTest, RetryReachesTheDelegateAndChangesNothingOnScreen) {
    coordinator->failedServerContact();
    EXPECT_TRUE(screen->tryAgainButton->tap());
    EXPECT_EQ(delegate->tryAgain, 1);
    EXPECT_FALSE(screen->networkErrorView->isHidden());
    EXPECT_TRUE(screen->activityIndicatorView->isHidden());
    // Drops the last strong reference, so the coordinator's weak pointer locks to null. The tap
    // still returns true because the button's own target is still there to handle it.
    delegate.reset();
    EXPECT_TRUE(screen->tryAgainButton->tap()); // the delegate is gone: nothing
}

TEST_F(SplashTest, ContactUsOpensTheContactPageAndItsClosingDropsIt) {
    // Replaced after the coordinator was created, which works because the address is looked up at
    // the tap.
    coordinator->config = configWithContactPage("https://help.velk.example/contact");
    coordinator->failedServerContact();
    EXPECT_TRUE(screen->contactUsButton->tap());
    // The page and the child are checked only after the loop has drained, as routing may deliver
    // its result after the tap returns.
    runUntilIdle();
    auto presented =
        std::dynamic_pointer_cast<platform::browser::InAppBrowser>(nav->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->url().absoluteString(), "https://help.velk.example/contact");
    ASSERT_EQ(coordinator->childCoordinators().size(), 1u);
    auto web = std::dynamic_pointer_cast<VelkWebExternalCoordinator>(coordinator->childCoordinators()[0]);
    ASSERT_TRUE(web);
    // The cast brings both sides to the same interface, so the comparison shows that the page
    // reports to this very coordinator.
    EXPECT_EQ(web->delegate.lock(), std::dynamic_pointer_cast<VelkCoordinatorDismissable>(coordinator));
    // Closing the browser page must travel back through the web coordinator to the splash
    // coordinator, which then lets go of its child.
    presented->tapDismissButton();
    runUntilIdle();
    EXPECT_TRUE(coordinator->childCoordinators().empty());
    EXPECT_FALSE(screen->networkErrorView->isHidden()); // still failed
}

// With an address that leads to no page, the routing callback returns early: nothing is presented,
// no child is kept, and the error view stays up with its buttons.
TEST_F(SplashTest, ContactUsThatResolvesToNothingFailsSilently) {
    coordinator->config = configWithContactPage("not a page");
    coordinator->failedServerContact();
    EXPECT_TRUE(screen->contactUsButton->tap());
    runUntilIdle();
    EXPECT_FALSE(nav->presentedViewController());
    EXPECT_TRUE(coordinator->childCoordinators().empty());
    EXPECT_FALSE(screen->networkErrorView->isHidden());
}

} // namespace
