#include "platform/browser/InAppBrowser.hpp"

#include <gtest/gtest.h>

#include "testing/MainQueuePump.hpp"

using namespace platform;
using namespace platform::browser;

namespace {

struct RecordingDelegate : InAppBrowserDelegate {
    int finished = 0;
    bool presentedWhenTold = true;
    void browserDidFinish(InAppBrowser& browser) override {
        ++finished;
        presentedWhenTold = browser.isPresented();
    }
};

class InAppBrowserTest : public testing::MainQueueTest {};

TEST_F(InAppBrowserTest, PresentingAndDismissingCompleteInALaterTurn) {
    auto screen = Screen::create();
    auto browser = InAppBrowser::create(*Url::parse("https://login.example/account"));
    bool presented = false;
    screen->present(browser, true, [&] { presented = true; });
    EXPECT_FALSE(presented);
    EXPECT_TRUE(browser->isPresented());
    EXPECT_EQ(screen->presentedBrowser(), browser);
    runUntilIdle();
    EXPECT_TRUE(presented);

    bool dismissed = false;
    browser->dismiss(false, [&] { dismissed = true; });
    EXPECT_FALSE(browser->isPresented());
    EXPECT_FALSE(screen->presentedBrowser());
    EXPECT_FALSE(browser->lastPresentationAnimated());
    EXPECT_FALSE(dismissed);
    runUntilIdle();
    EXPECT_TRUE(dismissed);
}

TEST_F(InAppBrowserTest, TheDismissButtonClosesFirstAndThenTellsTheDelegate) {
    auto screen = Screen::create();
    auto browser = InAppBrowser::create(*Url::parse("https://login.example/account"));
    auto delegate = std::make_shared<RecordingDelegate>();
    browser->delegate = delegate;
    screen->present(browser, true);
    browser->tapDismissButton();
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_FALSE(delegate->presentedWhenTold);

    browser->dismiss(false);
    EXPECT_EQ(delegate->finished, 1);
}

TEST_F(InAppBrowserTest, AnAddressThePageOpensGoesToTheAppsEntry) {
    std::vector<std::string> opened;
    Application::setOpenURLHandler([&](const Url& url) { opened.push_back(url.absoluteString()); });
    auto browser = InAppBrowser::create(*Url::parse("https://login.example/account"));
    browser->pageOpens(*Url::parse("tovix://velkprofiles?from=login"));
    Application::setOpenURLHandler({});
    browser->pageOpens(*Url::parse("tovix://velkprofiles?from=logout"));
    EXPECT_EQ(opened, std::vector<std::string>{"tovix://velkprofiles?from=login"});
}

TEST(ScreenTree, ContainersAnswerTheirVisibleAndSelectedChildren) {
    auto nav = Screen::create(Screen::Kind::navigation);
    EXPECT_FALSE(nav->visibleChild());
    auto a = Screen::create(Screen::Kind::plain, "a");
    auto b = Screen::create(Screen::Kind::plain, "b");
    nav->children = {a, b};
    EXPECT_EQ(nav->visibleChild(), b);
    EXPECT_FALSE(nav->selectedChild());

    auto tabs = Screen::create(Screen::Kind::tab);
    tabs->children = {a, b};
    EXPECT_FALSE(tabs->selectedChild());
    tabs->selectedIndex = 0;
    EXPECT_EQ(tabs->selectedChild(), a);
    tabs->selectedIndex = 5;
    EXPECT_FALSE(tabs->selectedChild());
}

} // namespace
