// The more-apps screen: only its own screen type, one controller, the standard header bar; the
// app's layout file lists the other apps from the string table, each opening its page in the
// in-app browser.
#include <gtest/gtest.h>

#include <functional>

#include "platform/browser/InAppBrowser.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Screens/VelkApps/VelkMoreAppsCoordinator.hpp"
#include "src/ios/Screens/WebView/VelkWebExternalCoordinator.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"
#include "src/shared/Routing/tests/MakerCase.hpp"

namespace {

using namespace tovix;

using Kind = routingtest::MakerCase;
class MoreAppsKinds : public platform::ui::tests::UiTest, public ::testing::WithParamInterface<Kind> {};
TEST_P(MoreAppsKinds, OnlyItsOwnScreenType) {
    // The maker is installed through a static call and would outlive the test, which is why the
    // last line resets the table.
    installVelkMoreAppsCoordinatorMaker();
    routingtest::expectMadeForTheRowOnly<VelkMoreAppsCoordinator>(GetParam());
    VelkCoordinatorMakers::reset();
}
// Only the velkApps row expects a coordinator. The closing lambda turns the row's name into the
// test's suffix, so the first one runs as
// ScreenTypes/MoreAppsKinds.OnlyItsOwnScreenType/more_apps.
INSTANTIATE_TEST_SUITE_P(ScreenTypes, MoreAppsKinds,
                         ::testing::Values(Kind{"more_apps", VelkScreenType::velkApps(), true},
                                           Kind{"splash", VelkScreenType::splash(), false},
                                           Kind{"search", VelkScreenType::search(), false},
                                           Kind{"home", VelkScreenType::home(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

class MoreAppsTest : public platform::ui::tests::UiTest {
protected:
    // Layouts are registered through static calls too. Dropping them here keeps one test's content
    // from turning up in the next test's loadView.
    void TearDown() override {
        platform::ui::LayoutFactories::reset();
        UiTest::TearDown();
    }
};

TEST_F(MoreAppsTest, OneControllerAndStartChangesNothing) {
    auto c = VelkMoreAppsCoordinator::create(VelkScreenType::velkApps());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rootViewController(), c->viewController());
    EXPECT_EQ(c->screenType(), VelkScreenType::velkApps());
    c->start();
    // Neither asking for the controller nor starting may load the view; that waits for the first
    // view() call.
    EXPECT_FALSE(c->viewController()->isViewLoaded());
    EXPECT_FALSE(c->delegate.lock());
}

TEST_F(MoreAppsTest, HeaderBarWithLogoAndSearchAndNoTitle) {
    auto c = VelkMoreAppsCoordinator::create(VelkScreenType::velkApps());
    // Asking for the view loads it, and viewDidLoad is where the header bar is configured, so this
    // has to come before the items are read.
    auto view = c->viewController()->view();
    ASSERT_TRUE(view);
    auto& item = c->viewController()->navigationItem();
    EXPECT_FALSE(item.title);
    // Left: menu and logo; right: profiles, spacer, search, spacer, cast.
    EXPECT_EQ(item.leftBarButtonItems.size(), 2u);
    EXPECT_EQ(item.rightBarButtonItems.size(), 5u);
}

TEST_F(MoreAppsTest, ContentComesFromItsLayoutFileWhenThereIsOne) {
    auto content = platform::ui::View::create({0, 0, 390, 844});
    content->setAccessibilityIdentifier("more apps content");
    // The name has to equal the controller's simple type name, because loadView looks the layout
    // up by it. The factory hands back the captured view, so the test can compare pointers.
    platform::ui::LayoutFactories::registerNib("VelkMoreAppsViewController", [content](void*) {
        return std::vector<std::shared_ptr<platform::ui::View>>{content};
    });
    auto c = VelkMoreAppsCoordinator::create(VelkScreenType::velkApps());
    // Pointer equality shows that the layout's first view becomes the controller's view itself and
    // is not wrapped in another one.
    EXPECT_EQ(c->viewController()->view(), content);
}

// ---- the app's layout file

// The views of a tree in drawing order that are of type T.
template <class T> std::vector<std::shared_ptr<T>> allOf(const std::shared_ptr<platform::ui::View>& root) {
    std::vector<std::shared_ptr<T>> out;
    // Walks depth first and records a view before its subviews, so the results follow the order in
    // which rows were added to the page. It is a std::function because a lambda cannot call itself
    // by name; out and walk are captured by reference and outlive the walk.
    std::function<void(const std::shared_ptr<platform::ui::View>&)> walk = [&](const auto& view) {
        if (auto t = std::dynamic_pointer_cast<T>(view))
            out.push_back(t);
        for (const auto& sub : view->subviews())
            walk(sub);
    };
    walk(root);
    return out;
}

// Puts the screen in a navigation controller inside a key window with both makers installed, so
// that a tap can travel from the page through routing to a presented browser.
class MoreAppsPage : public MoreAppsTest {
protected:
    void SetUp() override {
        MoreAppsTest::SetUp();
        coretest::sharedDataFolder();
        VelkDeploymentSettings::setCurrent(coretest::testSettings());
        installVelkWebExternalCoordinatorMaker();
        // Also registers the page's layout, so it must run before the window loads the
        // controller's view. Otherwise loadView would fall back to the base view and there would
        // be no entries to find.
        installVelkMoreAppsCoordinatorMaker();
        coordinator = VelkMoreAppsCoordinator::create(VelkScreenType::velkApps());
        window = platform::ui::Window::create(platform::ui::Rect{0, 0, 375, 800});
        window->makeKeyAndVisible();
        nav = platform::ui::NavigationController::create(coordinator->viewController());
        window->setRootViewController(nav);
        // Forces a layout pass, in which the page gives its rows their frames; the check on button
        // heights depends on it.
        window->layoutIfNeeded();
        runUntilIdle();
    }
    void TearDown() override {
        // Lets queued work finish while the makers and settings are still in place. The shared
        // state is undone after that, and the base teardown drops the layouts last.
        runUntilIdle();
        VelkCoordinatorMakers::reset();
        VelkDeploymentSettings::setCurrent(VelkDeploymentSettings{});
        MoreAppsTest::TearDown();
    }
    std::shared_ptr<VelkMoreAppsCoordinator> coordinator;
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<platform::ui::NavigationController> nav;
};

TEST_F(MoreAppsPage, ListsTheAppsOfTheStringTableUnderAHeadingThatSaysWhatTheyDo) {
    auto view = coordinator->viewController()->view();
    std::vector<std::string> texts;
    // Labels sitting directly in a button are its title and are skipped, which leaves the page's
    // own texts: heading, intro, then the descriptions.
    for (const auto& label : allOf<platform::ui::Label>(view))
        if (label->text() && !std::dynamic_pointer_cast<platform::ui::Button>(label->superview()))
            texts.push_back(*label->text());
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "More Velk apps");
    EXPECT_NE(texts[1].find("opens its page in the browser"), std::string::npos) << texts[1];
    std::vector<std::string> apps;
    for (const auto& button : allOf<VelkLinkButton>(view)) {
        ASSERT_TRUE(button->link());
        // Title and address are joined with a space, so the single comparison below checks both of
        // them and the order of the entries.
        apps.push_back(*button->link()->title + " " + button->link()->path);
        EXPECT_GT(button->frame().size.height, 0) << "laid out on the page";
    }
    EXPECT_EQ(apps, (std::vector<std::string>{"Velk Listen https://apps.velk.example/listen",
                                              "Velk News https://apps.velk.example/news",
                                              "Velk Kids https://apps.velk.example/kids"}));
}

TEST_F(MoreAppsPage, AnAppOpensItsPageInTheBrowserAndItsCloseHandsTheBrowserBack) {
    auto buttons = allOf<VelkLinkButton>(coordinator->viewController()->view());
    ASSERT_EQ(buttons.size(), 3u);
    // Index 1 is the second entry, Velk News, hence the news address expected from the browser.
    ASSERT_TRUE(buttons[1]->tap());
    runUntilIdle();
    auto browser = std::dynamic_pointer_cast<platform::browser::InAppBrowser>(
        coordinator->viewController()->presentedViewController());
    ASSERT_TRUE(browser) << "the page opens over the screen";
    EXPECT_EQ(browser->url().absoluteString(), "https://apps.velk.example/news");
    // Routing keeps the web page's coordinator as a child of this one for as long as the browser
    // is open.
    ASSERT_EQ(coordinator->childCoordinators().size(), 1u);
    auto web = std::dynamic_pointer_cast<VelkWebExternalCoordinator>(coordinator->childCoordinators()[0]);
    ASSERT_TRUE(web);
    // The link is routed with navReplace, yet the browser is presented over the navigation stack
    // and does not replace the list in it.
    EXPECT_EQ(nav->topViewController(), coordinator->viewController()) << "the list stays below";

    // Stands in for a tap on the dismiss button: the web coordinator asks its delegate for
    // dismissal, and the child list is empty afterwards.
    web->browserDidFinish(*browser);
    runUntilIdle();
    EXPECT_TRUE(coordinator->childCoordinators().empty());
}

} // namespace
