// The external web page coordinator: which screen types get one, the browser it opens, and
// the one dismissal report when the viewer closes it.
#include <gtest/gtest.h>

#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Screens/WebView/VelkWebExternalCoordinator.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/tests/MakerCase.hpp"
#include "src/shared/Routing/tests/RecordingCoordinators.hpp"

namespace {

using namespace tovix;

using Kind = routingtest::MakerCase;

class WebExternalKinds : public platform::ui::tests::UiTest, public ::testing::WithParamInterface<Kind> {};
TEST_P(WebExternalKinds, OnlyWebAddressesGetACoordinator) {
    // Needed for the second check, which goes through the maker table; the direct create call
    // works without it.
    installVelkWebExternalCoordinatorMaker();
    const auto& k = GetParam();
    auto made = VelkWebExternalCoordinator::create(k.screenType);
    EXPECT_EQ(made != nullptr, k.makesOne);
    // Routing's maker answers the same.
    EXPECT_EQ(k.screenType.instantiateCoordinator() != nullptr, k.makesOne);
    VelkCoordinatorMakers::reset();
}
// The rows cover both accepted schemes, one of them in upper case, then addresses with other
// schemes, then screen types that carry no address. Each address has to parse, as the result is
// dereferenced while the list is being built.
INSTANTIATE_TEST_SUITE_P(
    ScreenTypes, WebExternalKinds,
    ::testing::Values(
        Kind{"https_page", VelkScreenType::webExternal(*platform::Url::parse("https://help.example/a")),
             true},
        Kind{"http_page", VelkScreenType::webExternal(*platform::Url::parse("http://help.example/b")), true},
        Kind{"upper_case_scheme", VelkScreenType::webExternal(*platform::Url::parse("HTTPS://help.example/")),
             true},
        Kind{"javascript_address", VelkScreenType::webExternal(*platform::Url::parse("javascript:alert(1)")),
             false},
        Kind{"file_address", VelkScreenType::webExternal(*platform::Url::parse("file:///etc/passwd")), false},
        Kind{"app_scheme", VelkScreenType::webExternal(*platform::Url::parse("velk://show/a")), false},
        Kind{"splash", VelkScreenType::splash(), false}, Kind{"home", VelkScreenType::home(), false},
        Kind{"more_apps", VelkScreenType::velkApps(), false}),
    [](const auto& info) { return std::string(info.param.name); });

class WebExternalTest : public platform::ui::tests::UiTest {
protected:
    // gtest builds a new fixture object for each test, so every test starts with its own
    // unpresented browser.
    std::shared_ptr<VelkWebExternalCoordinator> coordinator = VelkWebExternalCoordinator::create(
        VelkScreenType::webExternal(*platform::Url::parse("https://help.example/")));
};

TEST_F(WebExternalTest, OpensThePayloadAndStartChangesNothing) {
    ASSERT_TRUE(coordinator);
    EXPECT_EQ(coordinator->browser()->url().absoluteString(), "https://help.example/");
    EXPECT_EQ(coordinator->rootViewController(), coordinator->viewController());
    EXPECT_EQ(coordinator->screenType(),
              VelkScreenType::webExternal(*platform::Url::parse("https://help.example/")));
    EXPECT_FALSE(coordinator->delegate.lock());
    coordinator->start();
    // Started a second time to show that a repeat changes nothing either; presenting the browser
    // is left to routing, or here to the test.
    coordinator->start();
    EXPECT_FALSE(coordinator->browser()->isPresented());
    EXPECT_TRUE(coordinator->childCoordinators().empty());
}

TEST_F(WebExternalTest, ClosingTellsTheDelegateOnceAndItDropsTheChild) {
    auto host = std::make_shared<routingtest::HostCoordinator>();
    auto window = platform::ui::Window::create();
    window->setRootViewController(host->rootViewController());
    window->makeKeyAndVisible();
    host->add(coordinator);
    // The host plays both parts that routing would set up: it owns the coordinator as a child and
    // hears its dismissal request.
    host->setAsDismissalDelegate(coordinator);
    host->rootViewController()->present(coordinator->browser(), true, {});
    runUntilIdle();
    ASSERT_TRUE(coordinator->browser()->isPresented());
    ASSERT_EQ(host->childCoordinators().size(), 1u);
    std::weak_ptr<VelkWebExternalCoordinator> weak = coordinator;
    // Held separately, so that the browser can still be tapped and examined once its coordinator
    // is gone.
    auto browser = coordinator->browser();
    // Gives up the fixture's reference, leaving the host's child list to keep the coordinator
    // alive. The expired weak pointer at the end then proves that closing released it.
    coordinator.reset();
    browser->tapDismissButton();
    runUntilIdle();
    EXPECT_TRUE(host->childCoordinators().empty());
    EXPECT_FALSE(weak.lock());
    EXPECT_FALSE(browser->isPresented());
}

TEST_F(WebExternalTest, ClosingWithoutADelegateDoesNothing) {
    auto root = platform::ui::ViewController::create();
    auto window = platform::ui::Window::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    {
        // The host dies at the end of this scope, so the coordinator is left with a delegate that
        // was set and has expired, not one that was never set. The root controller is held outside
        // and survives to present the browser.
        auto host = std::make_shared<routingtest::HostCoordinator>(root);
        host->setAsDismissalDelegate(coordinator);
    }
    root->present(coordinator->browser(), false, {});
    runUntilIdle();
    // browserDidFinish finds nobody to tell, and the browser must close all the same.
    coordinator->browser()->tapDismissButton();
    runUntilIdle();
    EXPECT_FALSE(coordinator->browser()->isPresented());
    EXPECT_FALSE(coordinator->delegate.lock());
}

} // namespace
