/*
 * Runs the next-episode countdown through simulated time and checks its text, its slide state and
 * the requests it sends. The fixture registers the layout, loads a view into a parent of 400 by
 * 300 and attaches a delegate that records each request as text. Tests call show(), hide() or a
 * button, move time on with advance(), then compare the recorded requests and the count cut out of
 * the title line. A parameterised suite follows whole countdowns second by second, while the other
 * tests cover taps, hiding, layout offsets and the accessibility post.
 */
#include "src/ios/Screens/Player/Autoplay/VelkAutoPlayView.hpp"

#include <gtest/gtest.h>

#include <codecvt>
#include <locale>
#include <string>
#include <vector>

#include "platform/ui/Animation.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/tests/UiTest.hpp"

namespace tovix::tests {
namespace {

using platform::ui::AccessibilityNotification;
using platform::ui::Environment;

// The userInitiated flag becomes part of the recorded text, so comparing one vector checks which
// requests came, how often and in which order.
struct RecordingDelegate : VelkAutoPlayViewDelegate {
    std::vector<std::string> calls;
    void requestAutoPlayback(bool userInitiated) override {
        calls.push_back(userInitiated ? "play(user)" : "play(count)");
    }
    void requestCancelAutoplay() override { calls.push_back("cancel"); }
};

// The attributed string holds UTF-16 while the expected texts are narrow literals. The converter
// has no error string, so an unpaired surrogate throws std::range_error and fails the test.
std::string utf8(const std::u16string& text) {
    std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t> convert;
    return convert.to_bytes(text);
}

class CountdownTest : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Registration has to come before create(), which loads the view from this layout.
        registerVelkAutoPlayViewLayout();
        parent = platform::ui::View::create({0, 0, 400, 300});
        view = VelkAutoPlayView::create();
        parent->addSubview(view);
        view->setFrame({0, 0, 400, 300});
        delegate = std::make_shared<RecordingDelegate>();
        // The view holds its delegate weakly, so the fixture's own pointer is what keeps the
        // recorder alive.
        view->delegate = delegate;
    }
    void TearDown() override {
        // A running countdown's timer holds the view, so a test that leaves one going must have it
        // stopped here, without a slide-out that would need more time.
        view->hide(false);
        platform::ui::LayoutFactories::reset();
        UiTest::TearDown();
    }
    std::string line() const {
        const auto& text = view->titleLabel()->attributedText();
        return text ? utf8(text->string()) : "";
    }
    // The count as the line shows it, with its unit.
    std::string count() const {
        // A line without the expected prefix comes back as "?" plus the whole line, so it cannot
        // pass for a count and the failure message shows what was there.
        const std::string prefix = std::string(VelkAutoPlayView::titleStaticText) + " ";
        auto l = line();
        return l.rfind(prefix, 0) == 0 ? l.substr(prefix.size()) : "?" + l;
    }

    std::shared_ptr<platform::ui::View> parent;
    std::shared_ptr<VelkAutoPlayView> view;
    std::shared_ptr<RecordingDelegate> delegate;
};

TEST_F(CountdownTest, LoadsHiddenOffScreenWithItsTextsIdentifiersAndCloseIcon) {
    auto fresh = VelkAutoPlayView::create();
    EXPECT_TRUE(fresh->isHidden());
    // The member starts as true, so false here shows that the load step has run.
    EXPECT_FALSE(fresh->isOnScreen);
    EXPECT_TRUE(fresh->isEligbleToShowOnScreen());
    EXPECT_EQ(fresh->titleLabel()->text(), "Next episode starts in");
    EXPECT_EQ(fresh->detailsLabel()->text(), "");
    EXPECT_EQ(fresh->playButton()->accessibilityHint(), "Double tap to play next episode now");
    EXPECT_EQ(fresh->playButton()->accessibilityLabel(), "Play next episode");
    EXPECT_EQ(fresh->closeButton()->accessibilityHint(), "Double tap to stop playing next episode");
    EXPECT_EQ(fresh->closeButton()->accessibilityLabel(), "Stop play next");
    EXPECT_EQ(fresh->closeButton()->image(platform::ui::ControlState::normal())->name(), "close/32");
    EXPECT_EQ(fresh->closeButton()->imageEdgeInsets(), (platform::ui::EdgeInsets{12, 12, 12, 12}));
    EXPECT_EQ(fresh->closeButton()->accessibilityIdentifier(), "autoPlayCloseButton");
    EXPECT_EQ(fresh->playButton()->accessibilityIdentifier(), "autoplayButton");
    EXPECT_EQ(fresh->titleLabel()->accessibilityIdentifier(), "remainingTimeTitle");
    EXPECT_EQ(fresh->detailsLabel()->accessibilityIdentifier(), "nextVideoTitle");
}

// The list needs one entry for each second from 0 to requestAt inclusive: requestAt 7 goes with 8
// counts.
struct TimelineCase {
    const char* name;
    std::int64_t seconds;
    // The count read at 0, 1, 2, ... seconds, and when autoplay is requested.
    std::vector<std::string> counts;
    double requestAt;
};
// GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

class CountdownTimeline : public CountdownTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(CountdownTimeline, CountsOncePerSecondAndRequestsAutoplayAtTheEnd) {
    const auto& c = GetParam();
    view->show("Episode 2", c.seconds);
    EXPECT_EQ(view->detailsLabel()->text(), "Episode 2");
    std::vector<std::string> seen{count()};
    double t = 0;
    while (t < c.requestAt) {
        // Checked before each step, so a request that came early fails here with its time; only
        // the last step may bring one.
        EXPECT_TRUE(delegate->calls.empty()) << "at " << t;
        advance(1);
        t += 1;
        seen.push_back(count());
    }
    EXPECT_EQ(seen, c.counts);
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"play(count)"});
    EXPECT_FALSE(view->isOnScreen);
    advance(5);
    EXPECT_EQ(delegate->calls.size(), 1u) << "the timer stops";
}

// The line reads one above the time left and never below 1. From 5 it shows 6 at 0 s and 1 s,
// falls to 1 at 6 s, and still shows 1 at 7 s, when autoplay is requested. A negative time runs
// just like zero, with the request at 2 s.
INSTANTIATE_TEST_SUITE_P(Seconds, CountdownTimeline,
                         ::testing::Values(TimelineCase{"five",
                                                        5,
                                                        {"6 secs", "6 secs", "5 secs", "4 secs", "3 secs",
                                                         "2 secs", "1 sec", "1 sec"},
                                                        7},
                                           TimelineCase{"zero", 0, {"1 sec", "1 sec", "1 sec"}, 2},
                                           TimelineCase{"minusThree", -3, {"1 sec", "1 sec", "1 sec"}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountdownTest, PlayButtonRequestsOnceAndStopsTheCount) {
    view->show("Next", 5);
    advance(2);
    EXPECT_TRUE(view->playButton()->tap());
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"play(user)"});
    // Left alone, a count from 5 would ask at 7 s; 12 s have passed by the end of this step, so a
    // single call shows that the tap ended it.
    advance(10);
    EXPECT_EQ(delegate->calls.size(), 1u);
}

TEST_F(CountdownTest, CloseCancelsOnceAndTheLatchLastsEvenOffScreen) {
    view->show("Next", 5);
    EXPECT_TRUE(view->closeButton()->tap());
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"cancel"});
    advance(1); // the slide-out ends
    EXPECT_TRUE(view->isHidden());
    EXPECT_FALSE(view->isEligbleToShowOnScreen());
    // The view is hidden by now, so the event goes straight to the button's handlers instead of
    // through tap().
    view->closeButton()->sendActions(platform::ui::ControlEvents::touchUpInside());
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"cancel", "cancel"})) << "sent off screen too";
    advance(10);
    EXPECT_EQ(delegate->calls.size(), 2u);
}

TEST_F(CountdownTest, AnUnanimatedHideHidesAtOnceQuietlyAndAShowWorksAgain) {
    view->show("Next", 5);
    view->hide(false);
    EXPECT_TRUE(view->isHidden());
    EXPECT_FALSE(view->isOnScreen);
    view->hide(true); // already off screen: nothing
    advance(10);
    EXPECT_TRUE(delegate->calls.empty());
    view->show("Again", 1);
    EXPECT_TRUE(view->isOnScreen);
    EXPECT_EQ(count(), "2 secs");
}

TEST_F(CountdownTest, AShowDuringTheSlideOutIsIgnored) {
    view->show("Next", 5);
    view->hide(true);
    EXPECT_FALSE(view->isHidden()) << "hidden only when the slide completes";
    // Half of the 0.4 s slide; the second 0.2 s below completes it.
    advance(0.2);
    view->show("Other", 3);
    EXPECT_FALSE(view->isOnScreen);
    // The old title shows that the ignored call left the labels alone as well.
    EXPECT_EQ(view->detailsLabel()->text(), "Next");
    advance(0.2);
    EXPECT_TRUE(view->isHidden());
    view->show("Other", 3);
    EXPECT_TRUE(view->isOnScreen);
}

TEST_F(CountdownTest, CompactPanelWidthAndSlideOffsets) {
    view->layoutIfNeeded();
    view->setNeedsLayout();
    view->layoutIfNeeded();
    // The numbers fit a view 400 wide with margins of 16: 400 - 2 * 16 = 368 for the panel, and
    // -(400 + 16) = -416 for the slid-out offset below.
    EXPECT_EQ(view->compactWidthConstraint()->constant(), 368);
    view->show("Next", 5);
    EXPECT_EQ(view->trailingConstraint()->constant(), 16);
    EXPECT_EQ(parent->subviews().back(), view) << "brought to the front";
    view->hide(true);
    EXPECT_EQ(view->trailingConstraint()->constant(), -416);
}

TEST_F(CountdownTest, TheScreenChangePostComesInALaterTurn) {
    auto& bus = Environment::shared()->accessibilityBus();
    // Posts from before this point would otherwise be counted below.
    bus.clear();
    view->show("Next", 5);
    EXPECT_TRUE(bus.posts(AccessibilityNotification::screenChanged).empty());
    runUntilIdle();
    auto posts = bus.posts(AccessibilityNotification::screenChanged);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts.front().element.lock(), view->titleLabel());
}

TEST_F(CountdownTest, NoDelegateStillHidesAtTheEnd) {
    // Only the view's weak reference is emptied; the recorder itself lives on in the fixture.
    view->delegate.reset();
    view->show("Next", 0);
    advance(2);
    EXPECT_FALSE(view->isOnScreen);
}

} // namespace
} // namespace tovix::tests
