/*
 * Drives the tab control through its public calls and simulated taps, then reads back button
 * flags, constraints and recorded animations. The fixture makes a control 300 wide and logs the
 * selected index from inside the value-changed handler, so the log shows both how many events were
 * sent and what a listener would have read at that moment. The tests compare constraints as
 * pointers to tell a bar that was left alone from one that was placed again. Titles are set in
 * each test, since the control starts with no tabs.
 */
#include "src/ios/Components/TabSegmentedControl/VelkTabSegmentedControl.hpp"

#include <gtest/gtest.h>

#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "design-components/src/common/PlumePalette.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"

namespace tovix::tests {
namespace {

namespace ui = platform::ui;

class TabControl : public ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        control = VelkTabSegmentedControl::create(ui::Rect{0, 0, 300, 48});
        // The control stores this handler, so capturing the shared pointer would make the control
        // own itself.
        auto weak = std::weak_ptr<VelkTabSegmentedControl>(control);
        control->addAction("changed", ui::ControlEvents::valueChanged(), [this, weak](ui::Control&) {
            seen.push_back(weak.lock()->selectedIndex());
        });
    }
    // One flag for each tab in title order, so a single comparison shows both which tab is
    // selected and that no other one is.
    std::vector<bool> selectedFlags() const {
        std::vector<bool> flags;
        for (auto& b : control->buttons())
            flags.push_back(b->isSelected());
        return flags;
    }
    // The five constraints that place the bar, when there are.
    std::vector<std::shared_ptr<ui::LayoutConstraint>> barConstraints() const {
        return control->indicatorView()->builderConstraints();
    }
    std::shared_ptr<VelkTabSegmentedControl> control;
    std::vector<std::ptrdiff_t> seen; // selectedIndex as each value-changed handler saw it
};

TEST_F(TabControl, TheStripIs48HighWithAThreePointBarUnderTheSelectedTab) {
    EXPECT_EQ(control->backgroundColor(), plume::PlumePalette(plume::PlumePalette::charcoal).color());
    EXPECT_EQ(control->indicatorView()->backgroundColor(), UIColor::tovixTovixPrimary());
    EXPECT_EQ(control->stackView()->distribution(), ui::StackViewDistribution::fillEqually);
    // The order matters as well: the bar is added after the stack and so lies above it.
    EXPECT_EQ(control->subviews(), (std::vector<std::shared_ptr<ui::View>>{control->stackView(), control->indicatorView()}));
    control->setTitles({"A", "B"});
    // Under the stack to the bottom, 3 high, centred on and as wide as the selected tab.
    struct Want {
        ui::LayoutAttribute first;
        std::shared_ptr<ui::View> second;
        ui::LayoutAttribute secondAttribute;
        double constant;
    };
    // No index has been set, so the default of 0 makes the first tab the one the bar follows.
    auto tab = control->buttons()[0];
    // The height has no second item, hence the null view and notAnAttribute; its constant of 3 is
    // the one figure here that is not 0.
    std::vector<Want> wants{{ui::LayoutAttribute::top, control->stackView(), ui::LayoutAttribute::bottom, 0},
                            {ui::LayoutAttribute::bottom, control, ui::LayoutAttribute::bottom, 0},
                            {ui::LayoutAttribute::height, nullptr, ui::LayoutAttribute::notAnAttribute, 3},
                            {ui::LayoutAttribute::centerX, tab, ui::LayoutAttribute::centerX, 0},
                            {ui::LayoutAttribute::width, tab, ui::LayoutAttribute::width, 0}};
    auto made = barConstraints();
    // Stops the test on a different count, because the loop below indexes both lists by the same
    // i.
    ASSERT_EQ(made.size(), wants.size());
    for (std::size_t i = 0; i < wants.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made[i]->firstAttribute(), wants[i].first);
        EXPECT_EQ(made[i]->secondItem().view(), wants[i].second);
        EXPECT_EQ(made[i]->secondAttribute(), wants[i].secondAttribute);
        EXPECT_EQ(made[i]->constant(), wants[i].constant);
    }
    // The bar's constraints are listed under the bar, even those that refer to the control, which
    // leaves the control with its own height alone.
    auto height = control->builderConstraints();
    ASSERT_EQ(height.size(), 1u);
    EXPECT_EQ(height[0]->firstAttribute(), ui::LayoutAttribute::height);
    EXPECT_EQ(height[0]->constant(), 48);
}

// The index counts from 0, as the identifier does, while the label counts from 1: index 2 is "tab
// 3 of 3" with the suffix 2.
struct LabelCase {
    std::size_t index;
    const char* label;
    const char* identifier;
};
// Gives failures a readable parameter, such as "tab 1", in place of the struct's bytes.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << "tab " << c.index;
}
class TabControlLabels : public TabControl, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(TabControlLabels, EachTabSaysItsPlaceAndCarriesItsIdentifier) {
    control->setTitles({"Shows", "Episodes", "Clips"});
    const auto& c = GetParam();
    ASSERT_EQ(control->buttons().size(), 3u);
    EXPECT_EQ(control->buttons()[c.index]->accessibilityLabel(), c.label);
    EXPECT_EQ(control->buttons()[c.index]->accessibilityIdentifier(), c.identifier);
}

INSTANTIATE_TEST_SUITE_P(Table, TabControlLabels,
                         ::testing::Values(LabelCase{0, "Shows, tab 1 of 3", "tab_segmented_control_0"},
                                           LabelCase{1, "Episodes, tab 2 of 3", "tab_segmented_control_1"},
                                           LabelCase{2, "Clips, tab 3 of 3", "tab_segmented_control_2"}),
                         [](const auto& info) { return "tab" + std::to_string(info.param.index); });

TEST_F(TabControl, TitlesStayAtTheLargeSizeWhateverTheViewersSetting) {
    // Set before the titles, so a title built from the viewer's setting would come out larger than
    // the expected one.
    ui::Environment::shared()->setPreferredContentSizeCategory(
        ui::ContentSizeCategory::accessibilityExtraLarge);
    control->setTitles({"Shows"});
    auto& button = *control->buttons()[0];
    // Rebuilds the full string with the fixed category, so the comparison covers font, alignment
    // and line breaking along with the colour.
    auto expected = [](const ui::Color& c) {
        return plume::attributedString("Shows", ui::ContentSizeCategory::large, plume::PlumeTextStyleName::bodyCardBold,
                                       c, plume::Language::english(), ui::TextAlignment::left,
                                       ui::LineBreakMode::byClipping);
    };
    EXPECT_EQ(button.attributedTitle(ui::ControlState::selected()), expected(UIColor::tovixWhite()));
    EXPECT_EQ(button.attributedTitle(ui::ControlState::normal()), expected(UIColor::tovixWhite70()));
    EXPECT_EQ(button.attributedTitle(ui::ControlState::disabled()), expected(UIColor::tovixWhite20()));
}

TEST_F(TabControl, ATapThatChangesTheTabSendsOneEventAfterTheIndexHoldsIt) {
    control->setTitles({"A", "B", "C"});
    EXPECT_EQ(selectedFlags(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(control->buttons()[2]->tap());
    // The logged value is 2 and not the earlier 0, so the index was stored before the handler ran;
    // a single entry means a single event.
    EXPECT_EQ(seen, std::vector<std::ptrdiff_t>{2});
    EXPECT_EQ(selectedFlags(), (std::vector<bool>{false, false, true}));
    // The bar moved with an animation of 0.2 s.
    ASSERT_FALSE(ui::ViewAnimation::records().empty());
    EXPECT_EQ(ui::ViewAnimation::records().back().duration, 0.2);

    // The tap lands, but the index does not change, so the log stays at one entry.
    control->buttons()[2]->tap(); // the selected tab again
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(TabControl, CodeChangesMoveTheBarAndSendNothing) {
    control->setTitles({"A", "B", "C"});
    // Empties the log so that the counts below come from the index writes alone.
    ui::ViewAnimation::clearRecords();
    control->setSelectedIndex(1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(selectedFlags(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(ui::ViewAnimation::records().size(), 1u);
    // Holds pointers to the constraints themselves, so equality afterwards means they were not
    // remade, even with identical values.
    auto before = barConstraints();
    control->setSelectedIndex(1); // the current value: nothing
    EXPECT_EQ(ui::ViewAnimation::records().size(), 1u);
    EXPECT_EQ(barConstraints(), before);
}

TEST_F(TabControl, AnIndexPastTheEndSelectsNothingAndLeavesTheBar) {
    control->setTitles({"A", "B"});
    auto before = barConstraints();
    ASSERT_EQ(before.size(), 5u);
    // With two tabs, index 4 matches no button: both flags go off, and the bar returns early with
    // its old constraints.
    control->setSelectedIndex(4);
    EXPECT_EQ(control->selectedIndex(), 4); // not clamped
    EXPECT_EQ(selectedFlags(), (std::vector<bool>{false, false}));
    EXPECT_EQ(barConstraints(), before);
    // The stored 4 now finds a button, the fifth, so it becomes selected without another index
    // write and the bar moves to it.
    control->setTitles({"A", "B", "C", "D", "E"});
    EXPECT_EQ(selectedFlags(), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_NE(barConstraints(), before);
}

TEST_F(TabControl, EveryTitlesWriteRebuildsOneButtonPerTitle) {
    control->setTitles({});
    EXPECT_TRUE(control->buttons().empty());
    // Index 0 has no button when there are no titles, so the bar has not received any constraints
    // yet.
    EXPECT_TRUE(barConstraints().empty()); // never placed
    control->setTitles({"A", "B"});
    // This copy keeps the old buttons alive, so a new one cannot reuse an old address and the
    // inequality below means what it says.
    auto first = control->buttons();
    control->setTitles({"A", "B"});
    EXPECT_EQ(control->buttons().size(), 2u);
    EXPECT_NE(control->buttons()[0], first[0]);
    EXPECT_EQ(control->stackView()->arrangedSubviews().size(), 2u);
    // Checked apart from the arranged list, because a view can leave that list and still be a
    // subview.
    EXPECT_EQ(control->stackView()->subviews().size(), 2u);
    EXPECT_FALSE(first[0]->superview());
}

TEST_F(TabControl, ADisabledTabIsGreyAndCannotBeTapped) {
    control->setTitles({"A", "B"});
    control->setEnable(false, 1);
    control->setEnable(false, 7);  // ignored
    // A negative index is as much out of range as 7 is for two tabs, and neither changes a button.
    control->setEnable(false, -1); // ignored
    EXPECT_FALSE(control->buttons()[1]->isEnabled());
    EXPECT_TRUE(control->buttons()[0]->isEnabled());
    // The title for the button's present state, so it must be the disabled one; its colour is read
    // at the first character.
    auto shown = control->buttons()[1]->currentAttributedTitle();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->attributes(0).foregroundColor, UIColor::tovixWhite20());
    // The tap is refused before it reaches the control, which is why the index stays at 0 and no
    // event is logged.
    EXPECT_FALSE(control->buttons()[1]->tap());
    EXPECT_EQ(control->selectedIndex(), 0);
    EXPECT_TRUE(seen.empty());
}

} // namespace
} // namespace tovix::tests
