/*
 * Checks how a stack view orders its arranged views and lays them out along its axis. Views of a
 * fixed natural size, told apart by tag, go into a stack; the tests then edit the arranged list or
 * change axis, distribution, spacing and hidden flags, and compare tags or frames. Two suites are
 * tables whose rows give the test its name. Layout is deferred, so frames are read after the main
 * queue is pumped or after layoutIfNeeded.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace platform::ui;

class StackViewTest : public platform::ui::tests::UiTest {
protected:
    // A view of a fixed natural size, named by its tag.
    static std::shared_ptr<View> sized(long tag, double w, double h) {
        auto v = View::create(Rect{0, 0, w, h});
        v->setTag(tag);
        v->setIntrinsicContentSizeOverride(Size{w, h});
        return v;
    }
    static std::vector<long> tags(const std::vector<std::shared_ptr<View>>& views) {
        std::vector<long> out;
        for (const auto& v : views)
            out.push_back(v->tag());
        return out;
    }
};

// The new view has tag 9 and goes in at index among views tagged 1 to 3; arranged is the whole
// order afterwards.
struct InsertCase {
    const char* name;
    std::size_t index;
    std::vector<long> arranged;
};
std::ostream& operator<<(std::ostream& os, const InsertCase& c) {
    return os << c.name;
}

class StackInsertTable : public StackViewTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(StackInsertTable, InsertsByIndexAmongTheArrangedViews) {
    const auto& c = GetParam();
    auto stack = StackView::create({sized(1, 10, 10), sized(2, 10, 10), sized(3, 10, 10)});
    auto extra = sized(9, 10, 10);
    // The new view lands before the one now at that index, so index 2 gives 1, 2, 9, 3. An index
    // equal to the count is allowed and appends: index 3 gives 1, 2, 3, 9.
    stack->insertArrangedSubview(extra, c.index);
    EXPECT_EQ(tags(stack->arrangedSubviews()), c.arranged);
    EXPECT_EQ(extra->superview(), stack);
    EXPECT_EQ(stack->subviews().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Table, StackInsertTable,
                         ::testing::Values(InsertCase{"first", 0, {9, 1, 2, 3}},
                                           InsertCase{"middle", 2, {1, 2, 9, 3}},
                                           InsertCase{"end", 3, {1, 2, 3, 9}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StackViewTest, MovingAnArrangedViewAndRemovingIt) {
    auto a = sized(1, 10, 10), b = sized(2, 10, 10), c = sized(3, 10, 10);
    auto stack = StackView::create({a, b, c});
    // c is already arranged, so inserting it again moves it instead of listing it twice.
    stack->insertArrangedSubview(c, 0);
    EXPECT_EQ(tags(stack->arrangedSubviews()), (std::vector<long>{3, 1, 2}));
    stack->addArrangedSubview(c);
    EXPECT_EQ(tags(stack->arrangedSubviews()), (std::vector<long>{1, 2, 3}));
    // Removing from the arranged list keeps the subview; removing from the superview drops both.
    stack->removeArrangedSubview(a);
    EXPECT_EQ(tags(stack->arrangedSubviews()), (std::vector<long>{2, 3}));
    EXPECT_EQ(a->superview(), stack);
    // The stack has to notice a removal made through the plain view call, or its arranged list
    // would keep a view that is no longer its subview.
    b->removeFromSuperview();
    EXPECT_EQ(tags(stack->arrangedSubviews()), (std::vector<long>{3}));
}

TEST_F(StackViewTest, InsertingBeyondTheEndStops) {
    auto stack = StackView::create({sized(1, 10, 10)});
    // The count itself is the highest valid index: with one arranged view, 1 would append and 2
    // stops the process.
    EXPECT_DEATH(stack->insertArrangedSubview(sized(2, 1, 1), 2), "index 2 beyond the 1 arranged subviews");
}

// hidden and frames run parallel to the three views; the test indexes both without a check, so a
// row needs three entries in each.
struct CollapseCase {
    const char* name;
    LayoutAxis axis;
    StackViewDistribution distribution;
    std::vector<bool> hidden;
    std::vector<Rect> frames;
};
std::ostream& operator<<(std::ostream& os, const CollapseCase& c) {
    return os << c.name;
}

class StackCollapseTable : public StackViewTest, public ::testing::WithParamInterface<CollapseCase> {};

TEST_P(StackCollapseTable, HiddenViewsTakeNoLengthAndNoSpacing) {
    const auto& c = GetParam();
    std::vector<std::shared_ptr<View>> views{sized(1, 20, 5), sized(2, 30, 5), sized(3, 40, 5)};
    auto stack = StackView::create(views);
    stack->setFrame(Rect{0, 0, 200, 100});
    stack->setAxis(c.axis);
    stack->setDistribution(c.distribution);
    stack->setSpacing(10);
    stack->setAlignment(StackViewAlignment::leading);
    // Drains the layout asked for by the setup above. Otherwise the stack could still be marked
    // from its setters, and the needsLayout check below would say nothing about hiding.
    testing::MainQueuePump::runUntilIdle();
    for (std::size_t i = 0; i < views.size(); ++i)
        views[i]->setHidden(c.hidden[i]);
    // Hiding an arranged view marks the stack for the next layout pass.
    EXPECT_EQ(stack->needsLayout(), (c.hidden != std::vector<bool>{false, false, false}));
    testing::MainQueuePump::runUntilIdle();
    for (std::size_t i = 0; i < views.size(); ++i)
        EXPECT_EQ(views[i]->frame(), c.frames[i]) << "view " << i + 1;
}

// The lengths 20, 30 and 40 come from a 200 by 100 stack with spacing 10. With equalSpacing, 200 -
// 90 leaves 110, so two gaps of 55 and starts at 0, 75 and 160. With the middle view hidden,
// fillEqually gives (200 - 10) / 2 = 95 each, and the hidden view sits at 105 with width 0. With
// fill, the last view takes the rest, 200 - 30 - 10 = 160. A hidden view keeps its size across the
// axis.
INSTANTIATE_TEST_SUITE_P(Table, StackCollapseTable,
                         ::testing::Values(CollapseCase{"equalSpacingAllShown",
                                                        LayoutAxis::horizontal,
                                                        StackViewDistribution::equalSpacing,
                                                        {false, false, false},
                                                        {{0, 0, 20, 5}, {75, 0, 30, 5}, {160, 0, 40, 5}}},
                                           CollapseCase{"fillEquallyMiddleHidden",
                                                        LayoutAxis::horizontal,
                                                        StackViewDistribution::fillEqually,
                                                        {false, true, false},
                                                        {{0, 0, 95, 5}, {105, 0, 0, 5}, {105, 0, 95, 5}}},
                                           CollapseCase{"fillLastStretchesFirstHidden",
                                                        LayoutAxis::horizontal,
                                                        StackViewDistribution::fill,
                                                        {true, false, false},
                                                        {{0, 0, 0, 5}, {0, 0, 30, 5}, {40, 0, 160, 5}}},
                                           CollapseCase{"verticalFillEquallyAllButOneHidden",
                                                        LayoutAxis::vertical,
                                                        StackViewDistribution::fillEqually,
                                                        {true, false, true},
                                                        {{0, 0, 20, 0}, {0, 0, 30, 100}, {0, 100, 40, 0}}},
                                           CollapseCase{"verticalEqualSpacingLastHidden",
                                                        LayoutAxis::vertical,
                                                        StackViewDistribution::equalSpacing,
                                                        {false, false, true},
                                                        {{0, 0, 20, 5}, {0, 95, 30, 5}, {0, 100, 40, 0}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StackViewTest, CustomSpacingAndFillAlignment) {
    auto a = sized(1, 20, 5), b = sized(2, 30, 8);
    auto stack = StackView::create({a, b});
    stack->setFrame(Rect{0, 0, 100, 40});
    stack->setSpacing(4);
    stack->setCustomSpacing(12, a);
    stack->setDistribution(StackViewDistribution::equalCentering);
    stack->layoutIfNeeded();
    // No alignment has been set yet, and the default stretches both views to the full height of
    // 40. equalCentering puts b against the far end, at 100 - 30 = 70.
    EXPECT_EQ(a->frame(), (Rect{0, 0, 20, 40}));
    EXPECT_EQ(b->frame(), (Rect{70, 0, 30, 40}));
    stack->setDistribution(StackViewDistribution::fillProportionally);
    stack->setAlignment(StackViewAlignment::center);
    stack->layoutIfNeeded();
    // The custom gap of 12 replaces the general 4 and leaves 88, shared 20 to 30: 35.2 and 52.8,
    // with b starting at 35.2 + 12 = 47.2. Centring gives y = (40 - 5) / 2 = 17.5 and (40 - 8) / 2
    // = 16.
    EXPECT_EQ(a->frame(), (Rect{0, 17.5, 35.2, 5}));
    EXPECT_EQ(b->frame(), (Rect{47.2, 16, 52.8, 8}));
}

} // namespace
