/*
 * Tests three operations on views: scrolling a subview into place, shaking a view, and attaching
 * one value to a control. Scrolling is driven by a table of cases that each give a start and an
 * expected offset for the same small view tree. The shake tests look up the running animation by
 * its key and move time forward to see it end. The control tests watch the attached value through
 * weak pointers to find out when it is released.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "platform/ui/Animation.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Layer.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Switch.hpp"
#include "src/ios/Extensions/ViewOperations.hpp"
#include "src/ios/Extensions/tests/AppAccessTestSupport.hpp"

using tovix::ScrollPosition;

namespace {

// A scroll view 100 points high over content of the given height, with a 20-point-high
// field at y inside a container that sits 10 points down the content.
struct ScrollCase {
    const char* name;
    // The view is 100 points high, so the largest offset is this height minus 100.
    double contentHeight;
    double fieldY;
    ScrollPosition position;
    // Added to the target offset: with the field's top at 300, a padding of 20 gives 320 and -20
    // gives 280.
    double padding;
    double startOffset;
    double expectedOffset;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewOperations : public apptest::AppAccessTest {};

class ScrollToView : public apptest::AppAccessTest, public ::testing::WithParamInterface<ScrollCase> {};

} // namespace

TEST_P(ScrollToView, BringsTheSubviewIntoPlaceWithinTheContent) {
    const auto& c = GetParam();
    auto scroll = platform::ui::ScrollView::create({0, 0, 320, 100});
    scroll->setContentSize({320, c.contentHeight});
    // Moved down by 10 so that the field's own y differs from its y in the content; a helper that
    // skipped the conversion would be off by 10.
    auto container = platform::ui::View::create({0, 10, 320, c.contentHeight});
    scroll->addSubview(container);
    auto field = platform::ui::View::create({0, c.fieldY, 320, 20});
    container->addSubview(field);
    scroll->setContentOffset({0, c.startOffset});
    tovix::scrollTo(*scroll, *field, c.position, c.padding);
    // The offset is read straight after the call, without moving time forward, and already reports
    // the target.
    EXPECT_EQ(scroll->contentOffset(), (platform::ui::Point{0, c.expectedOffset}));
}

// For top the offset is 10 + 290 = 300; for bottom it is 300 + 20 - 100 = 220. Results are then
// held between zero and the largest offset: 10 + 960 = 970 becomes 900, and 30 + 20 - 100 = -50
// becomes 0. Content that fits is left alone entirely, so the first case keeps its start of 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollToView,
    ::testing::Values(
        // The subview's top in the scroll view's content space is 10 + fieldY.
        ScrollCase{"ContentThatFitsDoesNotMove", 100, 50, ScrollPosition::top, 0, 30, 30},
        ScrollCase{"TopBringsTheFieldToTheTop", 1000, 290, ScrollPosition::top, 0, 0, 300},
        ScrollCase{"TopWithPaddingTwenty", 1000, 290, ScrollPosition::top, 20, 0, 320},
        ScrollCase{"TopWithPaddingMinusTwenty", 1000, 290, ScrollPosition::top, -20, 0, 280},
        ScrollCase{"TopNearTheEndStopsAtTheLargestOffset", 1000, 960, ScrollPosition::top, 0, 0, 900},
        ScrollCase{"BottomPutsTheFieldsBottomAtTheBottom", 1000, 290, ScrollPosition::bottom, 0, 0, 220},
        ScrollCase{"BottomAboveTheVisibleAreaStopsAtZero", 1000, 20, ScrollPosition::bottom, 0, 400, 0},
        ScrollCase{"TheCurrentOffsetPlaysNoPart", 1000, 290, ScrollPosition::top, 0, 100, 300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewOperations, ScrollToIsAnimatedAndKeepsTheHorizontalOffsetAtZero) {
    auto scroll = platform::ui::ScrollView::create({0, 0, 320, 100});
    scroll->setContentSize({640, 500});
    auto field = platform::ui::View::create({0, 200, 320, 20});
    scroll->addSubview(field);
    // The horizontal offset starts at 40 and is expected at 0 afterwards: the helper sets x to
    // zero and does not keep the old value.
    scroll->setContentOffset({40, 0});
    // Called with its defaults, which act like the top position without padding.
    tovix::scrollTo(*scroll, *field);
    // From an offset of (40, 0) the field's top is at y 200.
    EXPECT_EQ(scroll->contentOffset(), (platform::ui::Point{0, 200}));
}

TEST_F(ViewOperations, TheDefaultShakeIsThreeRepetitionsOfATenthOfASecondEachWay) {
    auto view = platform::ui::View::create();
    tovix::shake(*view);
    // The cast gives access to the fields that only a basic animation has; it yields null for
    // other kinds.
    auto animation =
        std::dynamic_pointer_cast<platform::ui::BasicAnimation>(view->layer()->animation("shake"));
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->keyPath, "transform.translation.x");
    EXPECT_EQ(animation->timingFunction,
              platform::ui::TimingFunction::named(platform::ui::TimingFunction::Name::linear));
    EXPECT_EQ(animation->repeatCount, 3);
    EXPECT_DOUBLE_EQ(animation->duration, 0.1);
    EXPECT_TRUE(animation->autoreverses);
    EXPECT_EQ(animation->byValue.asNumber(), -6.0);
    // 0.1 seconds out and 0.1 back, three times: 0.1 * 2 * 3 = 0.6.
    EXPECT_DOUBLE_EQ(*animation->activeDuration(), 0.6);
    // Just short of 0.6 the animation is still attached; the next 0.01 completes it and it is
    // removed.
    advance(0.59);
    EXPECT_EQ(view->layer()->animation("shake"), animation);
    advance(0.01);
    EXPECT_FALSE(view->layer()->animation("shake"));
}

TEST_F(ViewOperations, ANewShakeReplacesTheRunningOne) {
    auto view = platform::ui::View::create();
    tovix::shake(*view);
    auto first = view->layer()->animation("shake");
    // The time given is divided by the repetitions: 1.0 / 2 = 0.5 for one way.
    tovix::shake(*view, 2, 1.0, 10);
    auto second = std::dynamic_pointer_cast<platform::ui::BasicAnimation>(view->layer()->animation("shake"));
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // Both shakes use the same key, so the layer holds one animation and not two.
    EXPECT_EQ(view->layer()->animationKeys(), std::vector<std::string>{"shake"});
    EXPECT_DOUBLE_EQ(second->duration, 0.5);
    EXPECT_EQ(second->repeatCount, 2);
    EXPECT_EQ(second->byValue.asNumber(), 10.0);
}

TEST_F(ViewOperations, AControlCarriesOneValueStronglyUntilReplacedOrGone) {
    auto button = platform::ui::Button::create();
    EXPECT_FALSE(tovix::userInfo(*button));
    auto link = std::make_shared<std::string>("/play/abc");
    std::weak_ptr<std::string> watch = link;
    // Moves the only strong reference into the control, so the weak pointer now tells whether the
    // control still holds the value.
    tovix::setUserInfo(*button, platform::AnyValue::box(std::move(link)));
    EXPECT_FALSE(watch.expired());
    // One dereference goes from the pointer to the boxed shared pointer, the other from there to
    // the string.
    EXPECT_EQ(**tovix::userInfo(*button)->asPtr<std::shared_ptr<std::string>>(), "/play/abc");
    // Setting no value clears the slot and releases what it held.
    tovix::setUserInfo(*button, std::nullopt);
    EXPECT_FALSE(tovix::userInfo(*button));
    EXPECT_TRUE(watch.expired());

    auto toggle = platform::ui::Switch::create();
    // A plain number first, so the next call has to replace a value of another type.
    tovix::setUserInfo(*toggle, platform::AnyValue(7));
    auto other = std::make_shared<int>(1);
    std::weak_ptr<int> watchOther = other;
    tovix::setUserInfo(*toggle, platform::AnyValue::box(std::move(other)));
    EXPECT_FALSE(watchOther.expired());
    // Drops the test's reference to the switch; the value must go with the control, without being
    // cleared first.
    toggle.reset();
    EXPECT_TRUE(watchOther.expired());
}
