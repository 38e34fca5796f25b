/*
 * Pins down how a scroll view reports and limits its movement. A recording delegate writes down
 * each callback with the offset at that moment, and a table of drags compares that log, entry by
 * entry, with the expected order. The remaining tests set offsets, insets and records directly,
 * pumping the main queue by hand where an animation has to end. A subclass at the end shows which
 * paths go through the overridable offset request and which through the overridable resting
 * offset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/ViewRecords.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace platform::ui;

class ScrollViewTest : public platform::ui::tests::UiTest {
protected:
};

// Records the callbacks with the offset each one saw.
class RecordingDelegate : public ScrollViewDelegate {
public:
    std::vector<std::string> log;
    // When set, replaces the target the scroll view proposes as the finger lifts.
    std::optional<Point> redirect;
    // Reads the offset during the callback, so an entry shows whether the view had already moved
    // when it was told.
    void note(const char* what, ScrollView& s) {
        std::ostringstream os;
        os << what << " " << s.contentOffset();
        log.push_back(os.str());
    }
    void scrollViewDidScroll(ScrollView& s) override { note("didScroll", s); }
    void scrollViewWillBeginDragging(ScrollView& s) override { note("willBeginDragging", s); }
    // `target` is passed by reference: what is written here decides where the scroll comes to
    // rest, and so whether it decelerates at all.
    void scrollViewWillEndDragging(ScrollView& s, Point, Point& target) override {
        note("willEndDragging", s);
        if (redirect)
            target = *redirect;
    }
    void scrollViewDidEndDragging(ScrollView& s, bool decelerate) override {
        note(decelerate ? "didEndDragging decelerate" : "didEndDragging", s);
    }
    void scrollViewWillBeginDecelerating(ScrollView& s) override { note("willBeginDecelerating", s); }
    void scrollViewDidEndDecelerating(ScrollView& s) override { note("didEndDecelerating", s); }
    void scrollViewDidEndScrollingAnimation(ScrollView& s) override { note("didEndScrollingAnimation", s); }
};

struct DragCase {
    const char* name;
    std::vector<Point> moves;
    // Where the scroll would come to rest after the finger lifts; empty when the case proposes no
    // such place.
    std::optional<Point> resting;
    bool paging;
    std::optional<Point> redirect;
    std::vector<std::string> log;
};
// GoogleTest prints a failing case through this operator, so the report shows its name.
std::ostream& operator<<(std::ostream& os, const DragCase& c) {
    return os << c.name;
}

class ScrollDragTable : public ScrollViewTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ScrollDragTable, CallbacksComeInThePlatformsOrder) {
    const auto& c = GetParam();
    auto scroll = ScrollView::create(Rect{0, 0, 100, 100});
    scroll->setContentSize({100, 500});
    scroll->setPagingEnabled(c.paging);
    auto delegate = std::make_shared<RecordingDelegate>();
    delegate->redirect = c.redirect;
    scroll->setDelegate(delegate);
    // The moves are positions, not steps to add up: 10 and then 40 leaves the offset at 40.
    EXPECT_TRUE(scroll->drag(c.moves, {0, 1}, c.resting));
    EXPECT_EQ(delegate->log, c.log);
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_FALSE(scroll->isDecelerating());
}

// The content is 500 high in a view of 100, so offsets end at 400 and a proposed rest of 900
// becomes 400. With paging on, pages are 100 high and a lift at 140 settles back on 100.
// Deceleration is reported only when the target differs from the offset at the lift: the delegate
// that puts the target back to 40, where the finger already is, gets no decelerating callbacks.
INSTANTIATE_TEST_SUITE_P(
    Table, ScrollDragTable,
    ::testing::Values(DragCase{"stopsWhereLifted",
                               {{0, 10}, {0, 40}},
                               std::nullopt,
                               false,
                               std::nullopt,
                               {"willBeginDragging (0, 0)", "didScroll (0, 10)", "didScroll (0, 40)",
                                "willEndDragging (0, 40)", "didEndDragging (0, 40)"}},
                      DragCase{"deceleratesToRest",
                               {{0, 40}},
                               Point{0, 250},
                               false,
                               std::nullopt,
                               {"willBeginDragging (0, 0)", "didScroll (0, 40)", "willEndDragging (0, 40)",
                                "didEndDragging decelerate (0, 40)", "willBeginDecelerating (0, 40)",
                                "didScroll (0, 250)", "didEndDecelerating (0, 250)"}},
                      DragCase{"restIsKeptInRange",
                               {{0, 40}},
                               Point{0, 900},
                               false,
                               std::nullopt,
                               {"willBeginDragging (0, 0)", "didScroll (0, 40)", "willEndDragging (0, 40)",
                                "didEndDragging decelerate (0, 40)", "willBeginDecelerating (0, 40)",
                                "didScroll (0, 400)", "didEndDecelerating (0, 400)"}},
                      DragCase{"pagingSnaps",
                               {{0, 140}},
                               std::nullopt,
                               true,
                               std::nullopt,
                               {"willBeginDragging (0, 0)", "didScroll (0, 140)", "willEndDragging (0, 140)",
                                "didEndDragging decelerate (0, 140)", "willBeginDecelerating (0, 140)",
                                "didScroll (0, 100)", "didEndDecelerating (0, 100)"}},
                      DragCase{"delegateMovesTheTarget",
                               {{0, 40}},
                               Point{0, 250},
                               false,
                               Point{0, 40},
                               {"willBeginDragging (0, 0)", "didScroll (0, 40)", "willEndDragging (0, 40)",
                                "didEndDragging (0, 40)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// No content size is set here, yet 30 stands: setting the offset does not clamp it to the content.
TEST_F(ScrollViewTest, OffsetObserversHearEverySetButGetNoInitialValue) {
    auto scroll = ScrollView::create(Rect{0, 0, 100, 100});
    scroll->setContentOffset({0, 5});
    std::vector<std::pair<Point, Point>> seen;
    auto observation = scroll->observeContentOffset([&](Point o, Point n) { seen.push_back({o, n}); });
    EXPECT_TRUE(seen.empty());
    scroll->setContentOffset({0, 30});
    scroll->setContentOffset({0, 30});
    // Setting 30 a second time is heard too, unlike the delegate's didScroll, which needs a
    // change.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<Point, Point>{{0, 5}, {0, 30}}));
    EXPECT_EQ(scroll->bounds().origin, (Point{0, 30}));
    observation.cancel();
    scroll->setContentOffset({0, 0});
    EXPECT_EQ(seen.size(), 2u);
}

// The animated set takes its final offset at once, with a single didScroll; only the end callback
// waits. The pump stops at 0.29 and then at 0.31 seconds, so the duration has to lie between the
// two.
TEST_F(ScrollViewTest, DidScrollOnlyOnChangeAndAnimationEndsAfterItsDuration) {
    auto scroll = ScrollView::create(Rect{0, 0, 100, 100});
    scroll->setContentSize({100, 1000});
    auto delegate = std::make_shared<RecordingDelegate>();
    scroll->setDelegate(delegate);
    scroll->setContentOffset({0, 0});
    EXPECT_TRUE(delegate->log.empty());
    scroll->setContentOffset({0, 200}, true);
    EXPECT_EQ(delegate->log, std::vector<std::string>{"didScroll (0, 200)"});
    testing::MainQueuePump::advance(0.29);
    EXPECT_EQ(delegate->log.size(), 1u);
    testing::MainQueuePump::advance(0.02);
    EXPECT_EQ(delegate->log.back(), "didEndScrollingAnimation (0, 200)");
    // Showing a rect below moves the least needed.
    scroll->scrollRectToVisible(Rect{0, 350, 10, 20}, false);
    // The rect ends at 350 + 20 = 370, and 370 - 100 = 270 is the smallest offset that shows its
    // bottom edge.
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 270}));
    scroll->scrollRectToVisible(Rect{0, 280, 10, 20}, false);
    // From 270 the view shows 270 to 370, which already holds 280 to 300, so nothing moves.
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 270}));
}

TEST_F(ScrollViewTest, InsetsWidenTheRangeAndAScrollOffViewIgnoresDrags) {
    auto scroll = ScrollView::create(Rect{0, 0, 100, 100});
    scroll->setContentSize({100, 300});
    scroll->setContentInset({10, 0, 20, 0});
    // With the adjustment off, only the insets set above count, which keeps the limits below
    // exact.
    scroll->setContentInsetAdjustmentBehavior(ContentInsetAdjustmentBehavior::never);
    EXPECT_EQ(scroll->minimumContentOffset(), (Point{0, -10}));
    // The top inset lowers the minimum to -10; the bottom one raises the maximum to 300 - 100 + 20
    // = 220.
    EXPECT_EQ(scroll->maximumContentOffset(), (Point{0, 220}));
    scroll->setScrollEnabled(false);
    // A refused drag returns false and leaves the offset alone.
    EXPECT_FALSE(scroll->drag({{0, 50}}));
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
}

TEST_F(ScrollViewTest, IndicatorStyleAndRasterisationScaleAreRecordsAndEveryFlashIsCounted) {
    auto scroll = ScrollView::create(Rect{0, 0, 100, 100});
    EXPECT_EQ(indicatorStyle(*scroll), ScrollIndicatorStyle::default_);
    EXPECT_EQ(scrollIndicatorFlashCount(*scroll), 0);
    setIndicatorStyle(*scroll, ScrollIndicatorStyle::white);
    flashScrollIndicators(*scroll);
    flashScrollIndicators(*scroll);
    EXPECT_EQ(indicatorStyle(*scroll), ScrollIndicatorStyle::white);
    EXPECT_EQ(scrollIndicatorFlashCount(*scroll), 2);
    EXPECT_EQ(rasterizationScale(*scroll), 1);
    setRasterizationScale(*scroll, 3);
    EXPECT_EQ(rasterizationScale(*scroll), 3);
    // Flashing moves nothing.
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
}

// Refuses animated requests below 100 points and rests on multiples of 50.
class GuardedScrollView : public ScrollView {
public:
    using ScrollView::ScrollView;
    using ScrollView::setContentOffset;
    // Overriding this overload would hide the one without `animated`, hence the using declaration
    // above. The limit holds whatever `animated` says, and exactly 100 passes.
    void setContentOffset(Point offset, bool animated) override {
        if (offset.y < 100)
            return;
        ScrollView::setContentOffset(offset, animated);
    }

protected:
    Point restingOffset(Point proposed, Point velocity) const override {
        Point p = ScrollView::restingOffset(proposed, velocity);
        // Rounds to the nearest multiple: a proposed 130 gives 2.6, which rounds to 3 and so to
        // 150.
        return {p.x, std::round(p.y / 50) * 50};
    }
};

TEST_F(ScrollViewTest, SubclassesSeeOffsetRequestsAndChooseTheRestingOffset) {
    auto scroll = std::make_shared<GuardedScrollView>(Rect{0, 0, 100, 100});
    scroll->setContentSize({100, 1000});
    scroll->scrollRectToVisible(Rect{0, 150, 10, 20}, false); // asks for 70: refused
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    scroll->scrollRectToVisible(Rect{0, 250, 10, 20}, false);
    // The rect asks for 250 + 20 - 100 = 170, which is above the limit and goes through, so
    // scrollRectToVisible does use the overridden request.
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 170}));
    scroll->setContentOffset(Point{0, 10}); // the property is not a request
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 10}));
    EXPECT_TRUE(scroll->drag({{0, 130}}));
    // The drag is given no resting place, and still ends on a multiple of 50 through
    // restingOffset.
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 150}));
}

} // namespace
