// Showing, hiding and auto-hiding the controls, on the manual clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/Animation.hpp"
#include "platform/ui/Diagnostics.hpp"
#include "platform/ui/Environment.hpp"
#include "src/ios/Screens/Player/Local/tests/OverlayTestSupport.hpp"

namespace tovix::tests {
namespace {

using platform::ui::AccessibilitySetting;
using platform::ui::Environment;
using platform::ui::ViewAnimation;

// Each test starts with a configured overlay; advance moves the manual clock, so the seven-second
// waits take no real time.
class AutoHideTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        configure();
    }
    // True when every constraint of the visible list is active and none of the hidden list is. It
    // is not the opposite of hiddenListActive: a half-finished swap makes both return false.
    bool visibleListActive() const {
        for (auto& c : view->activeConstraintsWhenControlsVisible())
            if (!c->isActive())
                return false;
        for (auto& c : view->activeConstraintsWhenControlsHidden())
            if (c->isActive())
                return false;
        return true;
    }
    bool hiddenListActive() const {
        for (auto& c : view->activeConstraintsWhenControlsVisible())
            if (c->isActive())
                return false;
        for (auto& c : view->activeConstraintsWhenControlsHidden())
            if (!c->isActive())
                return false;
        return true;
    }
};

TEST_F(AutoHideTest, ShowingAndHidingSwapOpacityListsAndTapTargetsInOneAnimation) {
    // Drops whatever setup recorded, so the count of two below covers just the hide and the show
    // in this test.
    ViewAnimation::clearRecords();
    view->hideControls(true);
    EXPECT_TRUE(view->isControlsHidden());
    EXPECT_TRUE(hiddenListActive());
    EXPECT_TRUE(e().showControlsButton->isAccessibilityElement());
    EXPECT_FALSE(e().hideControlsButton->isAccessibilityElement());
    // The first argument asks for animation, the second for auto-hide. Without animation the
    // change is still recorded, with duration 0 instead of 0.3.
    view->showControls(false, false);
    EXPECT_FALSE(view->isControlsHidden());
    EXPECT_TRUE(visibleListActive());
    EXPECT_FALSE(e().showControlsButton->isAccessibilityElement());
    EXPECT_TRUE(e().hideControlsButton->isAccessibilityElement());
    const auto& records = ViewAnimation::records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].duration, 0.3);
    EXPECT_EQ(records[1].duration, 0);
    EXPECT_TRUE(records[0].options.contains(platform::ui::AnimationOptions::beginFromCurrentState));
}

TEST_F(AutoHideTest, SwappingTheListsBackAndForthContradictsNoConstraint) {
    // The second round starts from the state the first swap back left behind, so a constraint left
    // active by a full cycle would show up here.
    for (int round = 0; round < 2; ++round) {
        view->hideControls(false);
        ASSERT_TRUE(hiddenListActive());
        view->showControls(false, false);
        ASSERT_TRUE(visibleListActive());
    }
    EXPECT_THAT(platform::ui::diagnostics::all(), ::testing::IsEmpty());
}

TEST_F(AutoHideTest, TheSevenSecondTimerRestartsWithEveryShow) {
    view->showControls();
    advance(5);
    view->showControls();
    // This is 11.9 s after the first show but 6.9 s after the second. Had the first timer
    // survived, it would have fired at 7 s, two seconds into this wait.
    advance(6.9);
    EXPECT_FALSE(view->isControlsHidden()) << "7 s from the second call";
    advance(0.1);
    EXPECT_TRUE(view->isControlsHidden());
    EXPECT_FALSE(view->hasAutoHideTimerForTesting());
}

TEST_F(AutoHideTest, ShowWithoutAutoHideCancelsAPendingOne) {
    view->showControls(true, true);
    advance(3);
    // The pending timer has 4 s left here. Showing again without auto-hide must remove it, not
    // just skip starting another, or the 20 s below would hide the controls.
    view->showControls(true, false);
    advance(20);
    EXPECT_FALSE(view->isControlsHidden());
}

TEST_F(AutoHideTest, WithVoiceOverTheTimerFiresAndTheControlsStayWithNoNewTimer) {
    Environment::shared()->set(AccessibilitySetting::voiceOverRunning, true);
    EXPECT_FALSE(view->shouldAutoHide());
    view->showControls();
    advance(7);
    EXPECT_FALSE(view->isControlsHidden());
    EXPECT_FALSE(view->hasAutoHideTimerForTesting());
    // A timer started again after the first one fired would run out within these 30 s.
    advance(30);
    EXPECT_FALSE(view->isControlsHidden());
}

// One row of the table: five assistive states to set and, last, whether the controls may then hide
// by themselves.
struct ReasonCase {
    const char* name;
    bool voiceOver, switchControl, assistiveTouch, guidedAccess, secondaryAudio;
    bool autoHides;
};
// Found by GoogleTest through argument-dependent lookup, so a failure prints the row's name
// instead of the struct's raw bytes.
void PrintTo(const ReasonCase& c, std::ostream* os) {
    *os << c.name;
}
class AssistiveReasons : public AutoHideTest, public ::testing::WithParamInterface<ReasonCase> {};

// Every row writes all five states, the false ones too, so the result does not depend on what the
// shared environment and audio session held before.
TEST_P(AssistiveReasons, EachStatusIsReadWhenAsked) {
    const auto& c = GetParam();
    auto env = Environment::shared();
    env->set(AccessibilitySetting::voiceOverRunning, c.voiceOver);
    env->set(AccessibilitySetting::switchControlRunning, c.switchControl);
    env->set(AccessibilitySetting::assistiveTouchRunning, c.assistiveTouch);
    env->set(AccessibilitySetting::guidedAccessEnabled, c.guidedAccess);
    platform::media::AudioSession::sharedInstance()->setSecondaryAudioShouldBeSilencedHint(c.secondaryAudio);
    EXPECT_EQ(view->shouldAutoHide(), c.autoHides);
}

// VoiceOver, Switch Control and the secondary audio hint each stop auto-hide alone. AssistiveTouch
// and Guided Access stop it only together, hence two rows with one of them and one row with both.
// The row names become test names, so they must be unique and contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Reasons, AssistiveReasons,
    ::testing::Values(ReasonCase{"none", false, false, false, false, false, true},
                      ReasonCase{"voiceOver", true, false, false, false, false, false},
                      ReasonCase{"switchControl", false, true, false, false, false, false},
                      ReasonCase{"assistiveTouchAlone", false, false, true, false, false, true},
                      ReasonCase{"guidedAccessAlone", false, false, false, true, false, true},
                      ReasonCase{"assistiveTouchWithGuidedAccess", false, false, true, true, false, false},
                      ReasonCase{"secondaryAudio", false, false, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With a keyboard connected, shouldAutoHide turns false once the controls have been hidden, even
// when a tap and not the timer hid them. The later show therefore stays up past its 7 s.
TEST_F(AutoHideTest, AKeyboardAllowsOneAutoHideOnlyBeforeTheFirstHideWhoeverAsked) {
    Environment::shared()->keyboard().setHardwareKeyboardConnected(true);
    EXPECT_TRUE(view->shouldAutoHide());
    EXPECT_TRUE(e().hideControlsButton->tap()); // the first hide, by the button
    EXPECT_TRUE(view->isControlsHidden());
    EXPECT_FALSE(view->shouldAutoHide());
    view->showControls();
    advance(7);
    EXPECT_FALSE(view->isControlsHidden());
}

// The keyboard rule wins over VoiceOver for the first hide: VoiceOver alone keeps the controls up
// after 7 s, but here they go once and stay from the second show on.
TEST_F(AutoHideTest, AKeyboardWithVoiceOverStillHidesOnce) {
    Environment::shared()->keyboard().setHardwareKeyboardConnected(true);
    Environment::shared()->set(AccessibilitySetting::voiceOverRunning, true);
    view->showControls();
    advance(7);
    EXPECT_TRUE(view->isControlsHidden());
    view->showControls();
    advance(7);
    EXPECT_FALSE(view->isControlsHidden());
}

TEST_F(AutoHideTest, WhileAirPlayIsActiveHideOnlyCancelsTheTimer) {
    externalPlayback_->setAirPlayActive(true);
    ASSERT_TRUE(view->isAirPlayActive());
    view->setClassificationInfoViewModel(VelkClassificationInfoViewModel{"PG", std::nullopt});
    // Marks the notice as not yet shown, so its absence below comes from the refused hide and not
    // from an earlier showing.
    view->didShowClassification = false;
    // Starts a timer, so that the hide has one to cancel.
    view->showControls(false, true);
    view->hideControls();
    EXPECT_FALSE(view->hasAutoHideTimerForTesting());
    EXPECT_FALSE(view->isControlsHidden());
    EXPECT_TRUE(visibleListActive());
    EXPECT_TRUE(e().hideControlsButton->isAccessibilityElement());
    EXPECT_FALSE(e().showControlsButton->isAccessibilityElement());
    EXPECT_FALSE(view->classificationInfoViewViewController) << "no notice";
    // Goes past the 7 s of the cancelled timer.
    advance(10);
    EXPECT_FALSE(view->isControlsHidden());
}

TEST_F(AutoHideTest, WithTheCountdownOnScreenTheShowButtonDoesNothingAndIsNoElement) {
    // The countdown must be up before the hide: hidden controls otherwise make the show button an
    // accessibility element, as the first test checks.
    view->autoPlayView()->show("Next", 10);
    view->hideControls();
    EXPECT_TRUE(view->isControlsHidden());
    EXPECT_FALSE(e().showControlsButton->isAccessibilityElement());
    // The countdown coming up lies over the button: whichever takes the tap, the controls stay hidden.
    e().showControlsButton->tap();
    EXPECT_TRUE(view->isControlsHidden());
    // With the countdown gone the same button works again, which shows that the countdown alone
    // was blocking it.
    view->autoPlayView()->hide(false);
    EXPECT_TRUE(e().showControlsButton->tap());
    EXPECT_FALSE(view->isControlsHidden());
    EXPECT_TRUE(view->hasAutoHideTimerForTesting()) << "the tap shows with auto-hide";
}

TEST_F(AutoHideTest, ATapWhileTheControlsShowDoesNothing) {
    view->showControls(false, false);
    // Sends the action straight to the button, so its handler has to ignore it. If it ran the
    // show, it would leave an auto-hide timer behind, as the tap in the countdown test does.
    e().showControlsButton->sendActions(platform::ui::ControlEvents::primaryActionTriggered());
    EXPECT_FALSE(view->hasAutoHideTimerForTesting());
}

TEST_F(AutoHideTest, ClearTimersEndsThePendingHide) {
    view->showControls();
    view->clearTimers();
    advance(10);
    EXPECT_FALSE(view->isControlsHidden());
}

TEST_F(AutoHideTest, ThePendingTimerHoldsTheOverlayUntilItFires) {
    // Watches the overlay without owning it. Once the fixture's reference is reset, only the
    // pending timer keeps it alive, and firing at 7 s lets go of it.
    std::weak_ptr<VelkPlayerView> weak = view;
    view->showControls();
    view.reset();
    EXPECT_FALSE(weak.expired());
    advance(7);
    EXPECT_TRUE(weak.expired()) << "released once the timer has fired";
    // The member has been null since the reset, so it gets a new overlay for anything that uses it
    // after the test body.
    view = VelkPlayerView::create();
}

} // namespace
} // namespace tovix::tests
