// The menu's three rows as the container refreshes them: colours, text styles, the turning
// chevron, icon sizing, the social row's link buttons and custom actions, accessibility.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numbers>

#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Screens/MainContainerMenu/Cells/VelkMainMenuCells.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"

namespace {

using namespace tovix;
namespace ui = platform::ui;
using Name = plume::PlumeTextStyleName;

// Each test gets its own layout registration: load() looks cells up by name in the process-wide
// LayoutFactories, so SetUp must fill it first, and TearDown empties it so that nothing registered
// here reaches the next test.
class CellsTest : public ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        registerVelkMainMenuCellLayouts();
    }
    void TearDown() override {
        ui::LayoutFactories::reset();
        UiTest::TearDown();
    }
    // Builds a cell by layout name and downcasts it. A missing layout or another cell class gives
    // null, which is reported with the name. The check is EXPECT because gtest's ASSERT macros
    // need a function returning void, so the test goes on with whatever is returned.
    template <class Cell> std::shared_ptr<Cell> load(const char* name) {
        auto cell = std::dynamic_pointer_cast<Cell>(ui::LayoutFactories::firstView(name, nullptr));
        EXPECT_TRUE(cell) << name;
        return cell;
    }
};

TEST_F(CellsTest, ReuseIdentifiersAreTheirOwnClassNames) {
    EXPECT_EQ(VelkMainMenuHeadingCell::reuseIdentifier(), "VelkMainMenuHeadingCell_Id");
    EXPECT_EQ(VelkMainMenuStandardCell::reuseIdentifier(), "VelkMainMenuStandardCell_Id");
    EXPECT_EQ(VelkMainMenuSocialCell::reuseIdentifier(), "VelkMainMenuSocialCell_Id");
}

TEST_F(CellsTest, ExpandedHeadingWithChildren) {
    auto cell = load<VelkMainMenuHeadingCell>("VelkMainMenuHeadingCell");
    // The spoken text differs from the title so that the accessibilityLabel check below can tell
    // which of the two the label took.
    cell->refreshTitle(VelkMainMenuHeadingTitle{"Channels", "the channels"});
    cell->refreshChevron(VelkMainMenuHeadingChevron{"chevron_down/24", true});
    cell->refreshAccessibility(VelkMainMenuHeadingAccessibility{true, "double tap to collapse"});

    EXPECT_EQ(cell->titleLabel->text(), "Channels");
    EXPECT_EQ(cell->titleLabel->plumeTextStyleName(), std::optional<Name>(Name::headlineMedium));
    EXPECT_EQ(cell->titleLabel->textColor(), ui::Color::white());
    // Zero lines means no limit, so a long title wraps instead of being cut.
    EXPECT_EQ(cell->titleLabel->numberOfLines(), 0);
    EXPECT_FALSE(cell->titleLabel->isHidden());
    EXPECT_EQ(cell->titleLabel->accessibilityLabel(), "Channels"); // read by its visible title
    EXPECT_TRUE(cell->shouldGroupAccessibilityChildren());
    EXPECT_EQ(cell->backgroundColorView->backgroundColor(), UIColor::tovixDarkCharcoal());
    EXPECT_EQ(cell->separatorView->backgroundColor(), UIColor::tovixDarkGrey());

    ASSERT_TRUE(cell->chevroniew->image());
    // Colour components run from 0 to 1, hence the division: 46 / 255 is about 0.18. Dividing by
    // 255.0 rather than 255 keeps it from being an integer division that gives 0.
    EXPECT_EQ(cell->chevroniew->tintColor(), ui::Color::rgb(46 / 255.0, 189 / 255.0, 186 / 255.0));
    // The flag in the chevron model is the expanded state: true gives half a turn, so the downward
    // picture points up.
    EXPECT_EQ(cell->chevroniew->transform(), ui::AffineTransform::rotation(std::numbers::pi));
    // The width constraint takes the view's height, which gives the chevron square room.
    EXPECT_DOUBLE_EQ(cell->chevronViewWidth->constant(), cell->chevroniew->frame().size.height);
    // The last subview is drawn on top, so neither the background view nor the title can cover the
    // chevron.
    EXPECT_EQ(cell->contentView()->subviews().back(), cell->chevroniew);

    // A heading with children has no button trait; the childless one in the next test does.
    EXPECT_EQ(cell->accessibilityTraits(), ui::AccessibilityTraits::none());
    EXPECT_EQ(cell->accessibilityHint(), "double tap to collapse");
}

// The cell is first set up with a chevron and a hint, then refreshed with nothing, so any value
// that survives the second round fails a check.
TEST_F(CellsTest, HeadingWithoutChildrenOrTitle) {
    auto cell = load<VelkMainMenuHeadingCell>("VelkMainMenuHeadingCell");
    cell->refreshChevron(VelkMainMenuHeadingChevron{"chevron_down/24", false});
    cell->refreshAccessibility(VelkMainMenuHeadingAccessibility{true, "double tap to expand"});
    // Reused for a row without children and without a title.
    cell->refreshTitle(std::nullopt);
    cell->refreshChevron(std::nullopt);
    cell->refreshAccessibility(VelkMainMenuHeadingAccessibility{false, std::nullopt});
    EXPECT_TRUE(cell->titleLabel->isHidden());
    // Clearing the chevron also closes its room: the width constraint goes to 0.
    EXPECT_DOUBLE_EQ(cell->chevronViewWidth->constant(), 0);
    EXPECT_EQ(cell->accessibilityTraits(), ui::AccessibilityTraits::button());
    // A missing hint inside an item removes the old hint, whereas a missing item, as below, leaves
    // the accessibility untouched.
    EXPECT_FALSE(cell->accessibilityHint());
    // Without an item the accessibility stays.
    cell->refreshAccessibility(std::nullopt);
    EXPECT_EQ(cell->accessibilityTraits(), ui::AccessibilityTraits::button());
}

// The first argument of rotateChevron is not the wanted end state. Two calls with true go from
// upright to half a turn and back to upright, because the turn is worked out from the transform
// the view has at that moment.
TEST_F(CellsTest, ChevronTogglesFromItsCurrentTransform) {
    auto cell = load<VelkMainMenuHeadingCell>("VelkMainMenuHeadingCell");
    cell->refreshChevron(VelkMainMenuHeadingChevron{"chevron_down/24", false});
    EXPECT_TRUE(cell->chevroniew->transform().isIdentity());
    // Animation records are shared and add up, so they are cleared to make the count below cover
    // this one rotation.
    ui::ViewAnimation::clearRecords();
    cell->rotateChevron(true);
    // The transform has its final value as soon as the call returns, without advancing the clock;
    // the 0.2 seconds show up in the animation record.
    EXPECT_EQ(cell->chevroniew->transform(), ui::AffineTransform::rotation(std::numbers::pi));
    ASSERT_EQ(ui::ViewAnimation::records().size(), 1u);
    EXPECT_DOUBLE_EQ(ui::ViewAnimation::records()[0].duration, 0.2);
    cell->rotateChevron(true);
    EXPECT_TRUE(cell->chevroniew->transform().isIdentity());
    // From upright, a call with false leaves the chevron as it is.
    cell->rotateChevron(false, false);
    EXPECT_TRUE(cell->chevroniew->transform().isIdentity());
}

// One row of the icon table: the icon given to the cell and the three constraint constants
// expected from it. The name becomes part of the gtest name, so it may hold letters, digits and
// underscores but no spaces.
struct IconCase {
    const char* name;
    std::optional<VelkMainMenuRowIcon> icon;
    double width, height, gap;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of IconCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const IconCase& c, std::ostream* os) {
    *os << c.name;
}
class StandardIcons : public CellsTest, public ::testing::WithParamInterface<IconCase> {};
// The icon's size is copied into the width and height constraints, and the gap to the title is
// there if there is an icon. With no icon all three constants are 0, so no empty strip is left.
TEST_P(StandardIcons, SizeAndGap) {
    const auto& c = GetParam();
    auto cell = load<VelkMainMenuStandardCell>("VelkMainMenuStandardCell");
    cell->refreshIcon(c.icon);
    EXPECT_DOUBLE_EQ(cell->iconViewWidth->constant(), c.width);
    EXPECT_DOUBLE_EQ(cell->iconViewHeight->constant(), c.height);
    EXPECT_DOUBLE_EQ(cell->iconViewTrailingPadding->constant(), c.gap);
    // The icon is skipped by VoiceOver, as the title already speaks for the row, and it keeps its
    // colours when the system inverts the screen.
    EXPECT_FALSE(cell->iconView->isAccessibilityElement());
    EXPECT_TRUE(cell->iconView->accessibilityIgnoresInvertColors());
    runUntilIdle();
}
// Three cases use the same picture with different sizes, so the room must come from the size in
// the row and not from the picture. The two logo sizes are both 4:3 (52 by 39, 60 by 45), and the
// gap stays 12 for every size.
INSTANTIATE_TEST_SUITE_P(
    Icons, StandardIcons,
    ::testing::Values(IconCase{"compact_logo", VelkMainMenuRowIcon{"home_filled/24", {52, 39}}, 52, 39, 12},
                      IconCase{"regular_logo", VelkMainMenuRowIcon{"home_filled/24", {60, 45}}, 60, 45, 12},
                      IconCase{"home", VelkMainMenuRowIcon{"home_filled/24", {24, 24}}, 24, 24, 12},
                      IconCase{"none", std::nullopt, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellsTest, StandardTitleAndSpokenText) {
    auto cell = load<VelkMainMenuStandardCell>("VelkMainMenuStandardCell");
    cell->refreshTitle(VelkMainMenuRowTitle{"Velk 1", Name::bodyCard, ""});
    EXPECT_EQ(cell->titleLabel->text(), "Velk 1");
    EXPECT_EQ(cell->titleLabel->plumeTextStyleName(), std::optional<Name>(Name::bodyCard));
    EXPECT_EQ(cell->titleLabel->textColor(), UIColor::tovixWhite70());
    EXPECT_EQ(cell->titleLabel->accessibilityLabel(), "Velk 1");
    EXPECT_EQ(cell->contentView()->backgroundColor(), UIColor::tovixDarkGrey());
    // A row with a spoken text of its own shows "Home" but is read as "home".
    cell->refreshTitle(VelkMainMenuRowTitle{"Home", Name::headlineMedium, "home"});
    EXPECT_EQ(cell->titleLabel->accessibilityLabel(), "home");
    cell->refreshAccessibility();
    EXPECT_EQ(cell->accessibilityTraits(), ui::AccessibilityTraits::button());
    // A missing title hides the label, as it does in the heading cell.
    cell->refreshTitle(std::nullopt);
    EXPECT_TRUE(cell->titleLabel->isHidden());
}

// ---- a cell reused for another row

// What a cell holds: its title, and the picture of its chevron or icon with the room it has.
std::string picture(const ui::ImageView& view, double width) {
    auto image = view.image();
    // The width is cut to an int because std::to_string of a double would give "24.000000" instead
    // of "24". An image without a name reads "unnamed", which keeps it apart from "none", no image
    // at all.
    return (image ? image->name().value_or("unnamed") : std::string("none")) + " " + std::to_string(int(width));
}
// Reads the views and the constraint rather than the models passed in, so leftovers of an earlier
// row show up. An expanded or collapsed state is not part of the string.
std::string shown(const VelkMainMenuHeadingCell& cell) {
    return cell.titleLabel->text().value_or("") + " chevron: " + picture(*cell.chevroniew, cell.chevronViewWidth->constant());
}
std::string shown(const VelkMainMenuStandardCell& cell) {
    return cell.titleLabel->text().value_or("") + " icon: " + picture(*cell.iconView, cell.iconViewWidth->constant());
}
// Does the work of load() for the case lambdas, which are not members of the fixture and cannot
// reach its protected methods. It needs the layouts registered, so it may be called while a test
// runs but not while the case table is built.
template <class Cell> std::shared_ptr<Cell> fresh(const char* name) {
    return std::dynamic_pointer_cast<Cell>(ui::LayoutFactories::firstView(name, nullptr));
}

// One reuse scenario. The cells are made inside play, not stored in the case, because the table is
// built before any SetUp has registered the layouts.
struct ReuseCase {
    const char* name;
    // Configures one cell for the first row, then for the second; what it shows after each.
    std::function<std::vector<std::string>()> play;
    // One string per row shown, in the order play configures them.
    std::vector<std::string> expected;
};
void PrintTo(const ReuseCase& c, std::ostream* os) {
    *os << c.name;
}
// The test body never calls load(); the base class is needed for its SetUp, which registers the
// layouts that fresh() uses.
class ReusedCells : public CellsTest, public ::testing::WithParamInterface<ReuseCase> {};

// Runs all three refreshes for every row, also when there are no children. Skipping refreshChevron
// for a childless row would leave the previous row's chevron in place.
void heading(VelkMainMenuHeadingCell& cell, const char* title, bool children) {
    cell.refreshTitle(VelkMainMenuHeadingTitle{title, title});
    // The explicit std::optional gives both branches of the conditional a common type; a bare
    // chevron and std::nullopt have none.
    cell.refreshChevron(children ? std::optional(VelkMainMenuHeadingChevron{"chevron_down/24", false}) : std::nullopt);
    cell.refreshAccessibility(VelkMainMenuHeadingAccessibility{children, std::nullopt});
}
void standard(VelkMainMenuStandardCell& cell, const char* title, std::optional<VelkMainMenuRowIcon> icon) {
    cell.refreshTitle(VelkMainMenuRowTitle{title, Name::bodyCard, ""});
    cell.refreshIcon(icon);
    cell.refreshAccessibility();
}

// Nothing of the first row stays on the cell once it shows the second.
TEST_P(ReusedCells, ShowNothingOfTheRowBefore) {
    // Comparing whole vectors checks the number of rows and their order too, and a failure prints
    // both lists.
    EXPECT_EQ(GetParam().play(), GetParam().expected);
    runUntilIdle();
}
INSTANTIATE_TEST_SUITE_P(
    Menu, ReusedCells,
    ::testing::Values(
        ReuseCase{"AHeadingWithChildrenThenOneWithout",
                  [] {
                      auto cell = fresh<VelkMainMenuHeadingCell>("VelkMainMenuHeadingCell");
                      heading(*cell, "Channels", true);
                      std::vector<std::string> seen{shown(*cell)};
                      heading(*cell, "A\u2013Z", false);
                      seen.push_back(shown(*cell));
                      // The third row has children again: the chevron's width must go 24, 0, 24,
                      // so closing the room for a childless row must not be permanent.
                      heading(*cell, "Categories", true);
                      seen.push_back(shown(*cell));
                      return seen;
                  },
                  {"Channels chevron: chevron_down/24 24", "A\u2013Z chevron: none 0",
                   "Categories chevron: chevron_down/24 24"}},
        ReuseCase{"AStandardRowWithAnIconThenOneWithout",
                  [] {
                      auto cell = fresh<VelkMainMenuStandardCell>("VelkMainMenuStandardCell");
                      standard(*cell, "Home", VelkMainMenuRowIcon{"home_filled/24", {24, 24}});
                      std::vector<std::string> seen{shown(*cell)};
                      standard(*cell, "Drama", std::nullopt);
                      seen.push_back(shown(*cell));
                      // A second row without an icon in succession: clearing what is already clear
                      // must keep the width at 0.
                      standard(*cell, "More Velk apps", std::nullopt);
                      seen.push_back(shown(*cell));
                      standard(*cell, "Home", VelkMainMenuRowIcon{"home_filled/24", {24, 24}});
                      seen.push_back(shown(*cell));
                      return seen;
                  },
                  {"Home icon: home_filled/24 24", "Drama icon: none 0", "More Velk apps icon: none 0",
                   "Home icon: home_filled/24 24"}},
        ReuseCase{"AStandardRowWithOneIconThenAnother",
                  [] {
                      auto cell = fresh<VelkMainMenuStandardCell>("VelkMainMenuStandardCell");
                      standard(*cell, "Home", VelkMainMenuRowIcon{"home_filled/24", {24, 24}});
                      std::vector<std::string> seen{shown(*cell)};
                      // Picture and size change together without an empty row between. The
                      // expected string ends in 52, the new width; the height of 39 is not part of
                      // it.
                      standard(*cell, "Search", VelkMainMenuRowIcon{"chevron_down/24", {52, 39}});
                      seen.push_back(shown(*cell));
                      return seen;
                  },
                  {"Home icon: home_filled/24 24", "Search icon: chevron_down/24 52"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the social row

class SocialTarget {
public:
    // Buttons and accessibility actions arrive at this one handler. A sender that carries a custom
    // action is recorded by the action's name, any other as "button", so the list tells which way
    // a call came.
    void handle(const Sender& sender) {
        if (auto action = sender.customAction())
            names.push_back(action->name());
        else
            names.push_back("button");
    }
    std::vector<std::string> names;
};

class SocialCellTest : public CellsTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first, as load() needs the registered layouts.
        CellsTest::SetUp();
        cell = load<VelkMainMenuSocialCell>("VelkMainMenuSocialCell");
    }
    // Buttons no longer needed stay in the stack and are hidden, so the number of arranged
    // subviews is not the number of links shown. After three links and then one, the stack holds 3
    // and this returns 1.
    std::vector<std::shared_ptr<VelkLinkButton>> visibleButtons() const {
        std::vector<std::shared_ptr<VelkLinkButton>> out;
        for (const auto& v : cell->socialStackView->arrangedSubviews())
            if (auto b = std::dynamic_pointer_cast<VelkLinkButton>(v); b && !b->isHidden())
                out.push_back(b);
        return out;
    }
    std::shared_ptr<VelkMainMenuSocialCell> cell;
    std::shared_ptr<SocialTarget> target = std::make_shared<SocialTarget>();
    // Must stay below target: members are initialised in order of declaration, and the event is
    // made from the target.
    TargetEvent event = TargetEvent::make(target, "handleWithSender:", &SocialTarget::handle);
    // The third link has no spoken text, which leads its accessibility action to the fallback
    // name.
    std::vector<VelkLink> three{
        VelkLink("https://fb.example/", "facebook/24", "Facebook", "our facebook page"),
        VelkLink("https://ig.example/", "instagram/24", "Instagram", "our instagram"),
        VelkLink("https://yt.example/", "youtube/24", "YouTube", std::nullopt)};
};

TEST_F(SocialCellTest, ThreeLinksThenOneThenNone) {
    cell->refreshTitle(VelkMainMenuRowTitle{"Follow us", Name::bodyCard, "Follow us"});
    cell->refreshButtonLinks(three, event);
    cell->refreshAccessibility();
    EXPECT_DOUBLE_EQ(cell->socialStackView->spacing(), 16);
    EXPECT_FALSE(cell->socialStackView->isHidden());
    auto buttons = visibleButtons();
    ASSERT_EQ(buttons.size(), 3u);
    // Buttons appear in the order of the links, and each carries its whole link, not just the
    // title.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->link(), std::optional<VelkLink>(three[i]));
        // The title is underlined by a line in the accent colour.
        const auto& subviews = buttons[i]->subviews();
        // The underline is found by its background colour among the button's direct subviews, so
        // wrapping it in another view would break this check.
        EXPECT_TRUE(std::any_of(subviews.begin(), subviews.end(), [](const auto& v) {
            return v->backgroundColor() == std::optional<ui::Color>(UIColor::tovixTovixAccent());
        })) << i;
    }
    auto actions = cell->accessibilityCustomActions();
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0]->name(), "our facebook page");
    EXPECT_EQ(actions[1]->name(), "our instagram");
    // Without a spoken text the action gets this fixed name; the visible title "YouTube" is not
    // used in its place.
    EXPECT_EQ(actions[2]->name(), "custom action name not supplied!");
    // The row as a whole is no button; its links are reached through the custom actions.
    EXPECT_NE(cell->accessibilityTraits(), ui::AccessibilityTraits::button());
    EXPECT_TRUE(actions[1]->perform());
    EXPECT_EQ(target->names, std::vector<std::string>{"our instagram"});
    // A tap uses the same event but carries no custom action. The earlier entry stays in the list,
    // so the last one is checked.
    EXPECT_TRUE(buttons[0]->tap());
    EXPECT_EQ(target->names.back(), "button");

    // Going from three links to one must also drop the extra accessibility actions, not just hide
    // their buttons.
    cell->refreshButtonLinks(std::vector<VelkLink>{three[1]}, event);
    cell->refreshAccessibility();
    EXPECT_EQ(visibleButtons().size(), 1u);
    EXPECT_EQ(cell->socialStackView->arrangedSubviews().size(), 3u); // the spare two are hidden
    EXPECT_EQ(cell->accessibilityCustomActions().size(), 1u);

    // No list at all hides the stack and unsets the accessibility items; an empty list, in the
    // next test, leaves the stack showing with no buttons in it.
    cell->refreshButtonLinks(std::nullopt, event);
    cell->refreshAccessibility();
    EXPECT_TRUE(cell->socialStackView->isHidden());
    EXPECT_FALSE(cell->socialAccessibilityViewItems());
    EXPECT_TRUE(cell->accessibilityCustomActions().empty());
}

TEST_F(SocialCellTest, AnEmptyListShowsAnEmptyStack) {
    cell->refreshButtonLinks(std::vector<VelkLink>{}, event);
    cell->refreshAccessibility();
    EXPECT_FALSE(cell->socialStackView->isHidden());
    EXPECT_TRUE(visibleButtons().empty());
    EXPECT_TRUE(cell->accessibilityCustomActions().empty());
}

} // namespace
