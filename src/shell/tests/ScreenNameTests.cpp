// The screen in front and its name: the controller a viewer sees, wherever the containers and
// presentations put it, named by its class and the item the app says it shows; an alert is part
// of the screen under it. The in-app browser's engine names the page it shows.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/AlertController.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/shell/BrowserPage.hpp"
#include "src/shell/ScreenName.hpp"
#include "src/shell/ScreenRenderer.hpp"

namespace screen_name_tests {
namespace {

namespace ui = platform::ui;

// The class name itself is under test: "ShowPage" is the first word of the expected names, so
// renaming the class means changing those strings too.
class ShowPage : public ui::ViewController {};
class PlayerScreen : public ui::ViewController {};
// A container beside its own content (a side menu) whose front view is a navigation controller.
class MenuContainer : public ui::ViewController {};

// The item is set before the page goes into a window. It becomes the second word of the name:
// showPage("river-town") is expected to read "ShowPage river-town", while a page made without an
// item reads just "ShowPage".
std::shared_ptr<ShowPage> showPage(const std::string& item) {
    auto page = std::make_shared<ShowPage>();
    page->setScreenItem(item);
    return page;
}

// `name` becomes part of the test's name through the generator after the list, so it must be
// unique there and hold just letters, digits and underscores.
struct NameCase {
    const char* name;
    // Makes the window's controllers; runs once the root is shown.
    std::function<void(ui::Window&)> build;
    // Empty when no controller is in front, as for a window left without a root.
    std::string expected;
};

class ScreenInFront : public platform::ui::tests::UiTest, public ::testing::WithParamInterface<NameCase> {};

// The window is key and visible before the case builds in it, so a case can present over
// controllers already on show. The run loop is emptied before the name is asked for, so that
// pushes and presentations have settled.
TEST_P(ScreenInFront, IsNamedByItsClassAndItem) {
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    GetParam().build(*window);
    runUntilIdle();
    EXPECT_EQ(shell::screenNameOf(shell::screenInFront(window)).text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenInFront,
    ::testing::Values(
        NameCase{"NothingInFront", [](ui::Window&) {}, ""},
        NameCase{"ARootThatNamesNoItemIsItsClass",
                 [](ui::Window& w) { w.setRootViewController(std::make_shared<ShowPage>()); }, "ShowPage"},
        NameCase{"TheTopOfTheStack",
                 [](ui::Window& w) {
                     // Both pages are of one class, so the item alone tells which was found: the
                     // pushed "river-town" and not the root of the stack.
                     auto nav = ui::NavigationController::create(showPage("harbour-lights"));
                     w.setRootViewController(nav);
                     nav->pushViewController(showPage("river-town"), false);
                 },
                 "ShowPage river-town"},
        NameCase{"WhatIsPresentedOverIt",
                 [](ui::Window& w) {
                     auto nav = ui::NavigationController::create(showPage("harbour-lights"));
                     w.setRootViewController(nav);
                     auto player = std::make_shared<PlayerScreen>();
                     player->modalPresentationStyle = ui::ModalPresentationStyle::fullScreen;
                     // Presented from the page inside the stack, not from the container. The
                     // player sets no item, so its class stands alone in the name, without a
                     // trailing space.
                     nav->topViewController()->present(player, false);
                 },
                 "PlayerScreen"},
        NameCase{"AnAlertIsPartOfTheScreenUnderIt",
                 [](ui::Window& w) {
                     auto nav = ui::NavigationController::create(showPage("harbour-lights"));
                     w.setRootViewController(nav);
                     auto alert = ui::AlertController::create("Sure?", std::nullopt, ui::AlertControllerStyle::alert);
                     alert->addAction(ui::AlertAction::create("Yes", ui::AlertActionStyle::default_));
                     nav->present(alert, false);
                 },
                 "ShowPage harbour-lights"},
        NameCase{"TheSelectedTab",
                 [](ui::Window& w) {
                     auto tabs = ui::TabBarController::create();
                     tabs->setViewControllers({showPage("harbour-lights"), showPage("river-town")}, false);
                     // Chosen after the pages are in place. The index counts from zero, so 1 is
                     // the second page; with 0 the name would end in "harbour-lights".
                     tabs->setSelectedIndex(1);
                     w.setRootViewController(tabs);
                 },
                 "ShowPage river-town"},
        NameCase{"TheFrontViewBesideASideMenu",
                 [](ui::Window& w) {
                     auto menu = std::make_shared<MenuContainer>();
                     auto nav = ui::NavigationController::create(showPage("harbour-lights"));
                     // The child is added, its view put in, and then it is told that it moved. The
                     // last case takes the same steps with a plain child; there the parent gives
                     // the name, while here the page in the stack does.
                     menu->addChild(nav);
                     menu->view()->addSubview(nav->view());
                     nav->didMove(menu);
                     w.setRootViewController(menu);
                 },
                 "ShowPage harbour-lights"},
        NameCase{"AChildEmbeddedInAScreenIsPartOfIt",
                 [](ui::Window& w) {
                     auto page = showPage("harbour-lights");
                     // Its class differs from the page's, so picking the child by mistake would
                     // show up as "PlayerScreen".
                     auto rail = std::make_shared<PlayerScreen>();
                     page->addChild(rail);
                     page->view()->addSubview(rail->view());
                     rail->didMove(page);
                     w.setRootViewController(page);
                 },
                 "ShowPage harbour-lights"}),
    [](const auto& info) { return std::string(info.param.name); });

class ScreenNameTree : public platform::ui::tests::UiTest {};

TEST_F(ScreenNameTree, TheTreeNamesTheScreenInFrontBesideItsController) {
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    auto nav = ui::NavigationController::create(showPage("harbour-lights"));
    window->setRootViewController(nav);
    nav->pushViewController(showPage("river-town"), false);
    runUntilIdle();
    shell::ScreenRenderer renderer;
    renderer.render(window);
    // The controller and its name go to the tree as two arguments. The checks below want the mark
    // beside the pushed page and none naming the page lower in the stack.
    const auto front = shell::screenInFront(window);
    const auto tree = renderer.tree(window, front.get(), shell::screenNameOf(front).text());
    EXPECT_NE(tree.find("<- ShowPage  (the screen in front: ShowPage river-town)"), std::string::npos) << tree;
    EXPECT_EQ(tree.find("(the screen in front: ShowPage harbour-lights)"), std::string::npos) << tree;
}

// The browser's page is named by its path and the page set it shows: not by the services' port,
// the signed values in its query or the return address in its fragment.
TEST(BrowserPageItem, IsThePathAndThePageSetShown) {
    struct Case {
        const char* name;
        std::string html;
        std::string url;
        std::string item;
    };
    // The order of the sections matters: "login" comes first, and the case whose address names no
    // set expects that one.
    const std::string sets = "<section data-screen=\"login\"><p>Log in</p></section>"
                             "<section data-screen=\"logout\"><p>Log out?</p></section>";
    // In the second case the path "/accounts/page" stays, port 4711 and the query are dropped, and
    // of the fragment just `screen=logout` counts, which gives "/accounts/page#logout". An address
    // without a path reads "/".
    const Case cases[] = {
        {"PlainPage", "<p>Help</p>", "http://127.0.0.1:4711/help/privacy?lang=en", "/help/privacy"},
        {"FragmentsPageSet", sets, "http://127.0.0.1:4711/accounts/page?UIDSig=abc#screen=logout&next=app-tovix",
         "/accounts/page#logout"},
        {"TheFirstSectionsSetWhenNoneIsNamed", sets, "http://127.0.0.1:5000/accounts/page", "/accounts/page#login"},
        {"NoPath", "<p>Home</p>", "http://127.0.0.1:5000", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::pageItem(shell::parsePage(c.html, c.url)), c.item) << c.name;
}

} // namespace
} // namespace screen_name_tests
