/*
 * Checks how the Toastable mix-in shows messages: which style it applies, where the toast goes,
 * how long it stays and what it does to toasts already there. Each fixture test calls showToast on
 * a coordinator and then inspects the toasts attached to the root view of the key window. Time
 * moves by calls to advance, so expiry can be checked just before and exactly at its limit. The
 * toast manager is shared state and is reset before each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.hpp"
#include "platform/ui/Font.hpp"
#include "platform/vendor/toast/Toast.hpp"
#include "src/ios/Extensions/Toastable.hpp"
#include "src/ios/Extensions/tests/AppAccessTestSupport.hpp"

using platform::toast::ToastPosition;
using platform::toast::ToastStyle;

namespace {

// The home and channel coordinators declare the mix-in and keep its default.
class Coordinator final : public tovix::Toastable {};

class Toasts : public apptest::AppAccessTest {
protected:
    void SetUp() override {
        AppAccessTest::SetUp();
        // Replaces the settings of the shared manager, so that a queue switched on in one test
        // does not carry over into the next.
        platform::toast::ToastManager::shared() = platform::toast::ToastManager{};
    }
    double now() const { return platform::Clock::shared()->monotonicNow(); }
    Coordinator coordinator;
};

} // namespace

TEST(ToastStyleTest, TheAppStyleChangesSixFieldsOfTheDefault) {
    // The untouched style, used for fields whose default is compared and not written out as a
    // number.
    const ToastStyle base;
    const ToastStyle app = tovix::tovixDefaultStyle();
    EXPECT_EQ(app.backgroundColor, platform::ui::Color::grey(1, 1));
    EXPECT_EQ(app.messageColor, platform::ui::Color::black());
    EXPECT_EQ(app.messageFont, platform::ui::Font::boldSystemFont(16));
    // This is the padding of the style alone; showToast called without a padding uses 60 instead,
    // as a later test shows.
    EXPECT_EQ(app.horizontalPadding, 100);
    EXPECT_EQ(app.cornerRadius, 20);
    EXPECT_TRUE(app.displayShadow);
    // The rest stay the toast view's.
    EXPECT_EQ(app.maxWidthPercentage, 0.8);
    EXPECT_EQ(app.maxHeightPercentage, 0.8);
    EXPECT_EQ(app.verticalPadding, base.verticalPadding);
    EXPECT_EQ(app.messageAlignment, platform::ui::TextAlignment::left);
    EXPECT_EQ(app.messageNumberOfLines, 0);
    EXPECT_EQ(app.shadowColor, platform::ui::Color::black());
    EXPECT_EQ(app.shadowOpacity, 0.8);
    EXPECT_EQ(app.shadowRadius, 6);
    EXPECT_EQ(app.shadowOffset, (platform::ui::Size{4, 4}));
    EXPECT_EQ(app.fadeDuration, 0.2);
    EXPECT_EQ(app.titleFont, base.titleFont);
}

TEST_F(Toasts, WithoutAKeyWindowOrARootNothingIsShownOrQueued) {
    // No window has been made key in this test yet, so there is no view to attach a toast to.
    coordinator.showToast("Nobody sees this");
    auto window = platform::ui::Window::create();
    window->makeKeyAndVisible(); // key, but without a root view controller
    coordinator.showToast("Nor this");
    runUntilIdle();
    EXPECT_TRUE(window->subviews().empty());

    // A root that is not on the key window does not count either.
    auto other = platform::ui::Window::create();
    auto screen = platform::ui::ViewController::create();
    // This window has a root but is never made key, while the key window still has none.
    other->setRootViewController(screen);
    coordinator.showToast("Still nothing");
    EXPECT_FALSE(platform::toast::shownToast(*screen->view()));
    // The queue is checked too, so that the message cannot turn up later.
    EXPECT_EQ(platform::toast::queuedToastCount(*screen->view()), 0u);
}

TEST_F(Toasts, TheDefaultsShowFourSecondsAtTheTopWithPaddingSixty) {
    showRoot();
    // Read before the toast is shown. The exact comparison of the expiry relies on the clock
    // standing still between here and the call.
    const double start = now();
    coordinator.showToast("Added to your list");
    auto toast = platform::toast::shownToast(*root->view());
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->message(), std::optional<std::string>("Added to your list"));
    EXPECT_EQ(toast->title(), std::nullopt);
    EXPECT_FALSE(toast->image());
    EXPECT_EQ(toast->position(), ToastPosition::top);
    EXPECT_DOUBLE_EQ(*toast->expiry(), start + 4.0);
    // Only the padding differs from the app style; corner radius and background come from it
    // unchanged.
    EXPECT_EQ(toast->style().horizontalPadding, 60);
    EXPECT_EQ(toast->style().cornerRadius, 20);
    EXPECT_EQ(toast->style().backgroundColor, platform::ui::Color::grey(1, 1));
    // At 3.99 seconds the same toast is still up, and the next 0.01 brings it to its limit of 4.
    advance(3.99);
    EXPECT_EQ(platform::toast::shownToast(*root->view()), toast);
    advance(0.01);
    EXPECT_FALSE(platform::toast::shownToast(*root->view()));
}

TEST_F(Toasts, ASecondToastReplacesTheFirstAtOnce) {
    showRoot();
    coordinator.showToast("Captions on", 2.0, ToastPosition::bottom);
    auto first = platform::toast::shownToast(*root->view());
    // The first toast still has 1.5 seconds left, so only a replacement explains why a single one
    // is active afterwards.
    advance(0.5);
    coordinator.showToast("Captions off", 1.0, ToastPosition::center);
    auto active = platform::toast::activeToasts(*root->view());
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0]->message(), std::optional<std::string>("Captions off"));
    EXPECT_EQ(active[0]->position(), ToastPosition::center);
    EXPECT_FALSE(first->isActive());
    // 1.5 seconds after the first toast began, inside its 2 seconds. An empty view shows that it
    // does not come back when the second one ends.
    advance(1.0);
    EXPECT_FALSE(platform::toast::shownToast(*root->view()));
}

TEST_F(Toasts, ActivityIndicatorsStayAndQueuedToastsAreDropped) {
    showRoot();
    auto host = root->view();
    // With the queue on, a toast made while another is showing waits for its turn, which gives
    // showToast something to drop.
    platform::toast::ToastManager::shared().isQueueEnabled = true;
    platform::toast::makeToastActivity(host, ToastPosition::center);
    platform::toast::makeToast(host, "Waiting one");
    platform::toast::makeToast(host, "Waiting two");
    // A lower bound is enough here: the test needs a waiting toast, not a certain number of them.
    ASSERT_GE(platform::toast::queuedToastCount(*host), 1u);
    coordinator.showToast("Now");
    EXPECT_EQ(platform::toast::queuedToastCount(*host), 0u);
    bool activity = false;
    // Hides the fixture's now() inside this test and records whether the new toast was found.
    bool now = false;
    // The activity indicator and the message are both in the active list, so each is searched for
    // and no order is assumed.
    for (const auto& t : platform::toast::activeToasts(*host)) {
        activity = activity || t->isActivity();
        now = now || t->message() == std::optional<std::string>("Now");
    }
    EXPECT_TRUE(activity);
    EXPECT_TRUE(now);
}

TEST_F(Toasts, ALongMessageWrapsOnAsManyLinesAsNeeded) {
    showRoot();
    coordinator.showToast(std::string(600, 'w'));
    auto toast = platform::toast::shownToast(*root->view());
    ASSERT_TRUE(toast);
    // Zero lines means no limit on the label.
    EXPECT_EQ(toast->messageLabel()->numberOfLines(), 0);
    // However long the text, the height stays within the style's share of 0.8 of the host view.
    EXPECT_LE(toast->frame().size.height, 0.8 * root->view()->bounds().size.height);
}
