/*
 * Runs toasts on a 400 by 800 host and checks what is shown, when it goes and what its completion
 * reports. Each test makes toasts, moves time on with advance() and reads the host through
 * shownToast(), activeToasts() or its subviews. A toast leaves the shown list when its fade
 * starts, but leaves the host and completes only 0.2 seconds later, the default fade time, so many
 * tests advance in those two steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.hpp"
#include "platform/vendor/toast/Toast.hpp"
#include "testing/MainQueuePump.hpp"

using namespace platform;
using namespace platform::toast;

namespace {

class ToastTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        host_->setFrame({{0, 0}, {400, 800}});
    }
    void TearDown() override {
        // The manager is shared by the whole process, so a test that turns queueing on or tapping
        // off would otherwise change the tests after it.
        ToastManager::shared() = ToastManager{};
        MainQueueTest::TearDown();
    }
    std::vector<std::string> subviewKinds() const {
        std::vector<std::string> out;
        for (const auto& view : host_->subviews()) {
            out.push_back(view->describe());
        }
        return out;
    }
    double now() const { return Clock::shared()->monotonicNow(); }
    std::shared_ptr<ui::View> host_ = std::make_shared<ui::View>();
};

TEST_F(ToastTest, ShowsTheMessageUntilItsDurationThenFadesAndCompletes) {
    std::vector<bool> taps;
    double start = now();
    makeToast(host_, "Saved", 2.0, ToastPosition::top, std::nullopt, nullptr, std::nullopt,
              [&](bool didTap) { taps.push_back(didTap); });
    auto toast = shownToast(*host_);
    ASSERT_TRUE(toast);
    EXPECT_EQ(*toast->message(), "Saved");
    EXPECT_EQ(toast->messageLabel()->text(), "Saved");
    EXPECT_EQ(toast->position(), ToastPosition::top);
    // The expiry counts from the moment of showing, on the same monotonic clock as now().
    EXPECT_DOUBLE_EQ(*toast->expiry(), start + 2.0);
    EXPECT_EQ(toast->alpha(), 1);

    advance(1.99);
    EXPECT_EQ(shownToast(*host_), toast);
    // Completes the 2.0 seconds after the 1.99 above, which pins the expiry to the duration
    // itself.
    advance(0.01);
    EXPECT_FALSE(shownToast(*host_)) << "expired at its duration";
    EXPECT_EQ(toast->superview(), host_) << "still fading";
    EXPECT_TRUE(taps.empty());
    // Passes the fade time, after which the view is removed and the completion reports false, as
    // no tap was involved.
    advance(0.2);
    EXPECT_FALSE(toast->superview());
    EXPECT_EQ(taps, std::vector<bool>{false});
}

TEST_F(ToastTest, HideAllThenMakeLeavesOnlyTheSecondWhichExpiresAtItsDuration) {
    int firstCompleted = 0;
    makeToast(host_, "First", 4.0, ToastPosition::top, std::nullopt, nullptr, std::nullopt,
              [&](bool) { ++firstCompleted; });
    advance(1);
    // The first toast is hidden at 1 second, but its timer stays due at 4. The second is made at 1
    // second and is due at 5.
    hideAllToasts(host_, false, true);
    clearToastQueue(host_);
    double start = now();
    makeToast(host_, "Second", 4.0, ToastPosition::top);
    ASSERT_EQ(activeToasts(*host_).size(), 1u);
    EXPECT_EQ(*shownToast(*host_)->message(), "Second");
    advance(0.2);
    EXPECT_EQ(firstCompleted, 1);
    // The first view has left the host after its fade, so only the second remains.
    ASSERT_EQ(host_->subviews().size(), 1u);
    EXPECT_EQ(*shownToast(*host_)->expiry(), start + 4.0);
    // Time is now 4.2, past the first toast's timer but before the second's expiry at 5. The last
    // advance reaches 5.2.
    advance(3.0);
    EXPECT_EQ(*shownToast(*host_)->message(), "Second") << "the first's timer does not end the second";
    advance(1.0);
    EXPECT_FALSE(shownToast(*host_));
}

TEST_F(ToastTest, WithoutQueueingASecondToastShowsAtOnceBesideTheFirst) {
    makeToast(host_, "First");
    makeToast(host_, "Second");
    // Both are active, and shownToast() picks the newer one.
    EXPECT_EQ(activeToasts(*host_).size(), 2u);
    EXPECT_EQ(queuedToastCount(*host_), 0u);
    EXPECT_EQ(*shownToast(*host_)->message(), "Second");
}

TEST_F(ToastTest, WithQueueingASecondToastWaitsForTheFirstToFadeOut) {
    ToastManager::shared().isQueueEnabled = true;
    makeToast(host_, "First", 1.0);
    makeToast(host_, "Second", 1.0);
    EXPECT_EQ(queuedToastCount(*host_), 1u);
    advance(1.0);
    // At 1.0 the first has begun to fade and the second still waits; the end of the fade at 1.2
    // brings it up.
    EXPECT_FALSE(shownToast(*host_));
    advance(0.2);
    ASSERT_TRUE(shownToast(*host_));
    EXPECT_EQ(*shownToast(*host_)->message(), "Second");
    clearToastQueue(host_);
    EXPECT_EQ(queuedToastCount(*host_), 0u);
}

TEST_F(ToastTest, ATapDismissesAndReportsTheTap) {
    std::vector<bool> taps;
    makeToast(host_, "Tap me", 10.0, std::nullopt, std::nullopt, nullptr, std::nullopt,
              [&](bool didTap) { taps.push_back(didTap); });
    auto toast = shownToast(*host_);
    EXPECT_TRUE(toast->tap());
    // The first tap made the toast inactive at once, so the second is refused though the view is
    // still on the host.
    EXPECT_FALSE(toast->tap()) << "already fading";
    advance(0.2);
    EXPECT_EQ(taps, std::vector<bool>{true});
    // Moves well past the 10 second timer, which must not run the completion a second time.
    advance(20);
    EXPECT_EQ(taps.size(), 1u) << "the expiry timer finds it gone";
}

TEST_F(ToastTest, TapDoesNothingWhenTapToDismissIsOff) {
    ToastManager::shared().isTapToDismissEnabled = false;
    makeToast(host_, "Stay");
    // The setting is read at the tap, and a refused tap leaves the toast shown.
    EXPECT_FALSE(shownToast(*host_)->tap());
    EXPECT_TRUE(shownToast(*host_));
}

TEST_F(ToastTest, ActivityStaysUnlessIncluded) {
    makeToastActivity(host_, ToastPosition::center);
    makeToast(host_, "Message");
    // By default this spares activity toasts, so only the message goes.
    hideAllToasts(host_);
    advance(0.2);
    ASSERT_EQ(activeToasts(*host_).size(), 1u);
    EXPECT_TRUE(activeToasts(*host_)[0]->isActivity());
    // Without a duration there is no expiry, so only a hide call ends it.
    EXPECT_FALSE(activeToasts(*host_)[0]->expiry());
    hideAllToasts(host_, true);
    // No advance is needed, because a toast leaves the active list when its fade starts.
    EXPECT_TRUE(activeToasts(*host_).empty());
}

TEST_F(ToastTest, StyleIsAppliedToTheView) {
    ToastStyle style;
    style.backgroundColor = ui::Color::white();
    style.messageColor = ui::Color::black();
    style.messageFont = ui::Font::boldSystemFont(16);
    style.horizontalPadding = 60;
    style.cornerRadius = 20;
    style.displayShadow = true;
    makeToast(host_, "Styled", 4.0, ToastPosition::bottom, "Title", nullptr, style);
    auto toast = shownToast(*host_);
    EXPECT_EQ(toast->backgroundColor(), ui::Color::white());
    EXPECT_EQ(toast->layer()->cornerRadius(), 20);
    EXPECT_EQ(toast->layer()->shadowOpacity(), 0.8);
    EXPECT_EQ(toast->layer()->shadowOffset(), (ui::Size{4, 4}));
    EXPECT_EQ(toast->messageLabel()->textColor(), ui::Color::black());
    EXPECT_EQ(toast->messageLabel()->numberOfLines(), 0);
    EXPECT_EQ(toast->titleLabel()->text(), "Title");
    EXPECT_EQ(toast->style().horizontalPadding, 60);
    // The width is 0.8 of the host's 400, and the horizontal padding of 60 does not change it.
    EXPECT_DOUBLE_EQ(toast->frame().size.width, 320);
    // The top edge is 800 less the toast's height, the vertical padding of 10 and the bottom safe
    // area inset.
    EXPECT_GT(toast->frame().origin.y, 400) << "at the bottom";
}

TEST_F(ToastTest, NothingToShowShowsNothing) {
    int completed = 0;
    // Message, title and image are all absent, so the call returns before a view is made and the
    // completion is dropped, not run with false.
    makeToast(host_, std::nullopt, 1.0, std::nullopt, std::nullopt, nullptr, std::nullopt,
              [&](bool) { ++completed; });
    advance(5);
    EXPECT_FALSE(shownToast(*host_));
    EXPECT_TRUE(host_->subviews().empty());
    EXPECT_EQ(completed, 0);
}

TEST_F(ToastTest, DefaultsAreTheManagers) {
    makeToast(host_, "Defaults");
    auto toast = shownToast(*host_);
    // Duration and position come from the manager's own fields, the fade time and height limit
    // from its style.
    EXPECT_EQ(*toast->duration(), 3.0);
    EXPECT_EQ(toast->position(), ToastPosition::bottom);
    EXPECT_EQ(toast->style().fadeDuration, 0.2);
    EXPECT_EQ(toast->style().maxHeightPercentage, 0.8);
}

} // namespace
