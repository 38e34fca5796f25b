/*
 * Checks when the in-app browser's presentation and dismissal complete, when its delegate is told,
 * how a busy presenter answers and where an address opened by the page ends up. Transitions start
 * at once but complete when the test drains the main queue, so state is checked before and after
 * runUntilIdle(). The fixture resets the shared application and the diagnostics around each test,
 * because both outlive a single test.
 */
#include "platform/browser/InAppBrowser.hpp"

#include <gtest/gtest.h>

#include "platform/ui/Application.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Diagnostics.hpp"
#include "platform/ui/Window.hpp"
#include "testing/MainQueuePump.hpp"

using namespace platform;
using namespace platform::browser;

namespace {

struct RecordingDelegate : InAppBrowserDelegate {
    int finished = 0;
    // Starts true so that a delegate that was never told fails the check for false.
    bool presentedWhenTold = true;
    void browserDidFinish(InAppBrowser& browser) override {
        ++finished;
        presentedWhenTold = browser.isPresented() || browser.presenter() != nullptr;
    }
};

class InAppBrowserTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        ui::Application::resetShared();
        ui::diagnostics::clear();
    }
    void TearDown() override {
        ui::diagnostics::clear();
        ui::Application::resetShared();
        MainQueueTest::TearDown();
    }
    std::shared_ptr<Screen> screen_ = Screen::create();
};

TEST_F(InAppBrowserTest, PresentingAndDismissingCompleteInALaterTurn) {
    auto browser = InAppBrowser::create(*Url::parse("https://login.example/account"));
    bool presented = false;
    screen_->present(browser, true, [&] { presented = true; });
    // The link between the two screens is set at once; the completion alone waits for the queue.
    EXPECT_FALSE(presented);
    EXPECT_TRUE(browser->isPresented());
    EXPECT_EQ(screen_->presentedViewController(), browser);
    EXPECT_TRUE(browser->lastPresentationAnimated());
    runUntilIdle();
    EXPECT_TRUE(presented);

    bool dismissed = false;
    browser->dismiss(false, [&] { dismissed = true; });
    // isPresented() turns false as soon as closing starts, before the completion has run.
    EXPECT_FALSE(browser->isPresented());
    EXPECT_FALSE(browser->lastPresentationAnimated());
    EXPECT_FALSE(dismissed);
    runUntilIdle();
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(screen_->presentedViewController());
    EXPECT_FALSE(browser->presenter());
}

TEST_F(InAppBrowserTest, TheDismissButtonClosesFirstAndThenTellsTheDelegate) {
    auto browser = InAppBrowser::create(*Url::parse("https://login.example/account"));
    auto delegate = std::make_shared<RecordingDelegate>();
    // The browser keeps only a weak pointer, so the local variable has to keep the delegate alive.
    browser->delegate = delegate;
    screen_->present(browser, true);
    runUntilIdle();
    browser->tapDismissButton();
    EXPECT_FALSE(browser->isPresented());
    runUntilIdle();
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_FALSE(delegate->presentedWhenTold);

    // Closed already: neither a second tap nor a dismissal tells it again.
    browser->tapDismissButton();
    browser->dismiss(false);
    runUntilIdle();
    EXPECT_EQ(delegate->finished, 1);
}

TEST_F(InAppBrowserTest, AScreenThatAlreadyPresentsRefusesASecondBrowser) {
    auto first = InAppBrowser::create(*Url::parse("https://login.example/account"));
    auto second = InAppBrowser::create(*Url::parse("https://login.example/signup"));
    bool secondShown = false;
    screen_->present(first, true);
    screen_->present(second, true, [&] { secondShown = true; });
    runUntilIdle();
    EXPECT_EQ(screen_->presentedViewController(), first);
    EXPECT_FALSE(second->isPresented());
    EXPECT_FALSE(secondShown);
    // The refusal leaves exactly one diagnostic, and the second completion is dropped rather than
    // run late.
    EXPECT_EQ(ui::diagnostics::all().size(), 1u);
}

TEST_F(InAppBrowserTest, AnAddressThePageOpensGoesToTheAppsEntry) {
    struct Delegate : ui::ApplicationDelegate {
        std::vector<std::string> opened;
        bool open(ui::Application&, const Url& url, const ui::OpenURLOptions&) override {
            opened.push_back(url.absoluteString());
            return true;
        }
    };
    auto delegate = std::make_shared<Delegate>();
    auto browser = InAppBrowser::create(*Url::parse("https://login.example/account"));
    // No delegate is set yet, so this address is not recorded, nor kept for the delegate that
    // comes next.
    browser->pageOpens(*Url::parse("tovix://velkprofiles?from=login"));
    ui::Application::shared()->setDelegate(delegate);
    browser->pageOpens(*Url::parse("tovix://velkprofiles?from=logout"));
    EXPECT_EQ(delegate->opened, std::vector<std::string>{"tovix://velkprofiles?from=logout"});
}

} // namespace
