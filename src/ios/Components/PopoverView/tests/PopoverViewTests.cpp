/*
 * Checks the selector itself: its parts after loading, the action sheet of the default style, the
 * look for each theme and state, the title style, and the selected link. It ends with the row
 * cell's layout. Most tests create the selector through make, act on it and read the result from
 * its views or from the recording delegate. The sheet is presented by queued work, so runUntilIdle
 * has to come between a tap and a look at it.
 */
#include <gtest/gtest.h>

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "design-components/src/common/PlumePalette.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/PopoverPresentationController.hpp"
#include "src/ios/Components/PopoverView/tests/PopoverTestSupport.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"

namespace tovix::tests {
namespace {

namespace ui = platform::ui;

class SeriesSelector : public PopoverTest {
protected:
    void make(std::size_t count, std::optional<std::ptrdiff_t> index = std::nullopt,
              VelkPopoverStyle style = VelkPopoverStyle::default_) {
        selector = VelkPopoverView::create(seriesLinks(count), index, style);
        selector->setDelegate(delegate);
        showWindow();
    }
    // Null when nothing is presented or when the presented screen isn't an alert, so tests assert
    // it before reading actions.
    std::shared_ptr<ui::AlertController> sheet() const {
        return std::dynamic_pointer_cast<ui::AlertController>(root->presentedViewController());
    }
};

TEST_F(SeriesSelector, ASetUpSelectorHasItsPartsButNoLookYet) {
    make(2, 0);
    EXPECT_TRUE(selector->isAccessibilityElement());
    // The one subview is the root of the loaded layout, which holds the button, title, chevron and
    // anchor.
    EXPECT_EQ(selector->subviews().size(), 1u);
    EXPECT_EQ(selector->button(), selector->mainButton());
    EXPECT_EQ(selector->mainButton()->title(ui::ControlState::normal()), "");
    ASSERT_TRUE(selector->chevronImageView()->image());
    EXPECT_EQ(selector->chevronImageView()->image()->name(), plume::PlumeImageAsset::Dropdown::_32().image()->name());
    EXPECT_EQ(selector->title(), "");
    EXPECT_EQ(selector->selectedIndex(), 0);
    EXPECT_EQ(selector->datasource().size(), 2u);
    EXPECT_FALSE(selector->mainButton()->backgroundImage(ui::ControlState::normal())); // no refreshStyle yet
    EXPECT_FALSE(selector->hasCustomListView()); // the default style never makes the list
}

TEST_F(SeriesSelector, TheSheetListsTheSeriesThenCancelAndAChoiceOnlyTellsTheDelegate) {
    make(3, 0);
    selector->mainButton()->tap();
    runUntilIdle();
    auto alert = sheet();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Select a series");
    EXPECT_EQ(alert->message, "");
    EXPECT_EQ(alert->preferredStyle(), ui::AlertControllerStyle::actionSheet);
    std::vector<std::string> titles;
    for (auto& action : alert->actions())
        titles.push_back(action->title().value_or("<none>"));
    EXPECT_EQ(titles, (std::vector<std::string>{"Series 1", "Series 2", "Series 3", "Cancel"}));
    EXPECT_EQ(alert->actions().back()->style(), ui::AlertActionStyle::cancel);
    ASSERT_TRUE(alert->popoverPresentationController());
    // The sheet points at the thin anchor along the selector's lower edge, not at the button.
    EXPECT_EQ(alert->popoverPresentationController()->sourceView(), selector->popoverAnchor());

    // The index counts from 0, so this is "Series 2". The explicit std::size_t picks the tapAction
    // that takes an index; the Cancel test passes a string to pick by title.
    alert->tapAction(std::size_t{1});
    runUntilIdle();
    ASSERT_EQ(delegate->choices.size(), 1u);
    EXPECT_EQ(delegate->choices[0].index, 1);
    EXPECT_EQ(delegate->choices[0].link, seriesLinks(3)[1]);
    // The sheet leaves the selection at 0 and just reports the choice; storing the new index is up
    // to the delegate. The custom list differs here, as it moves the selection itself.
    EXPECT_EQ(selector->selectedIndex(), 0);
}

TEST_F(SeriesSelector, CancelCallsNothing) {
    make(2, 1);
    selector->mainButton()->tap();
    runUntilIdle();
    auto alert = sheet();
    ASSERT_TRUE(alert);
    alert->tapAction(std::string("Cancel"));
    runUntilIdle();
    EXPECT_TRUE(delegate->choices.empty());
    EXPECT_EQ(selector->selectedIndex(), 1);
}

TEST_F(SeriesSelector, AnEmptyListShowsNothing) {
    make(0);
    selector->mainButton()->tap();
    // Lets queued work run first, since a sheet still waiting to be presented would otherwise go
    // unnoticed.
    runUntilIdle();
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(SeriesSelector, TapsWhileDisabledAreIgnoredInBothStyles) {
    make(3, 0);
    selector->setDisablePopover(true);
    selector->mainButton()->tap();
    runUntilIdle();
    EXPECT_FALSE(root->presentedViewController());

    selector->setStyle(VelkPopoverStyle::customList);
    // Supplies the links again after the style change, so the closed list can't be put down to
    // missing rows: the disabled flag, still set, is what stops the tap.
    selector->update(seriesLinks(3), 0);
    selector->mainButton()->tap();
    runUntilIdle();
    EXPECT_FALSE(selector->customlistView()->isPopoverVisible());
}

// One combination of state and theme; the table below covers both states in both themes.
struct LookCase {
    const char* name;
    bool disabled;
    VelkBrandThemeCase theme;
};
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}
class SeriesSelectorLook : public SeriesSelector, public ::testing::WithParamInterface<LookCase> {};

TEST_P(SeriesSelectorLook, EveryWriteReappliesTheLookOfTheTheme) {
    const auto& c = GetParam();
    make(2, 0);
    const VelkBrandTheme theme = c.theme;
    // Both setters run before anything is read, so the checks see the look after the last write,
    // with theme and state combined.
    selector->setPreferredTheme(theme);
    selector->setDisablePopover(c.disabled);
    EXPECT_EQ(selector->chevronImageView()->isHidden(), c.disabled);
    EXPECT_EQ(selector->chevronImageView()->tintColor(), theme.popOverDropDownChevronColor());
    // The title sits 12 points in while enabled and moves to the edge when disabled, where the
    // chevron is hidden as well.
    EXPECT_EQ(selector->titleLeadingConstraint()->constant(), c.disabled ? 0 : 12);
    // The border keeps its width of 1 when disabled and disappears through its clear colour
    // instead.
    EXPECT_EQ(selector->mainButton()->layer()->borderWidth(), 1);
    EXPECT_EQ(selector->mainButton()->layer()->borderColor(),
              c.disabled ? ui::Color::clear() : theme.popOverDropDownButtonBorderColor());
    auto image = selector->mainButton()->backgroundImage(ui::ControlState::normal());
    ASSERT_TRUE(image && image->bitmap());
    auto expected = c.disabled ? ui::Color::clear() : theme.popOverDropDownButtonBackgroundColor();
    // The background is a bitmap, not a colour, so its first pixel is compared with that of an
    // image made from the expected colour.
    EXPECT_EQ(image->bitmap()->at(0, 0), UIImage::withColor(expected)->bitmap()->at(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Table, SeriesSelectorLook,
                         ::testing::Values(LookCase{"enabledDark", false, VelkBrandThemeCase::defaultTheme},
                                           LookCase{"disabledDark", true, VelkBrandThemeCase::defaultTheme},
                                           LookCase{"enabledLight", false, VelkBrandThemeCase::light},
                                           LookCase{"disabledLight", true, VelkBrandThemeCase::light}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeriesSelector, WritingTheSameValueStillReappliesTheLook) {
    make(2, 0);
    // The selector is already enabled and has no look yet, so this write changes no value and
    // still has to paint the chevron. A setter that returned early on an equal value would leave
    // the tint unset.
    selector->setDisablePopover(false);
    EXPECT_EQ(selector->chevronImageView()->tintColor(), UIColor::tovixTovixAccent());
    selector->setPreferredTheme(VelkBrandTheme(VelkBrandTheme::light));
    selector->setDisablePopover(false);
    EXPECT_EQ(selector->chevronImageView()->tintColor(), plume::PlumePalette(plume::PlumePalette::darkCharcoal).color());
}

TEST_F(SeriesSelector, TheTitleStyleFollowsTheWindowsWidthClassNotTheFlag) {
    // Has to come before make, so that the window is created with the tablet's width.
    useEnvironment(ui::EnvironmentPreset::tablet);
    make(2, 0);
    // Contradicts the window on purpose: the title still gets the large style. The second half
    // turns both around, with the flag true in a narrow window, and gets the small one.
    selector->setIsRegularWidth(false);
    selector->setTitle("Series 1");
    EXPECT_EQ(selector->titleLabel()->text(), "Series 1");
    EXPECT_EQ(selector->titleLabel()->plumeTextStyleName(), plume::PlumeTextStyleName::headlineLarge);
    EXPECT_EQ(selector->titleLabel()->textColor(), UIColor::tovixWhite());

    ui::Environment::shared()->applyPreset(ui::EnvironmentPreset::phonePortrait);
    // Lets the new environment reach the window before the next title is written.
    runUntilIdle();
    selector->setIsRegularWidth(true);
    selector->setTitle("Series 2");
    EXPECT_EQ(selector->titleLabel()->plumeTextStyleName(), plume::PlumeTextStyleName::headlineSmall);
}

TEST_F(SeriesSelector, TheSelectedLinkIsAbsentOutOfRange) {
    make(3);
    EXPECT_FALSE(selector->selectedLink());
    // Covers a negative index, the first one past the end of three links, and one far beyond. Such
    // an index gives no link instead of reading outside the list.
    for (std::ptrdiff_t index : {-1, 3, 99}) {
        selector->setSelectedIndex(index);
        EXPECT_FALSE(selector->selectedLink()) << index;
    }
    selector->setSelectedIndex(2);
    EXPECT_EQ(selector->selectedLink(), seriesLinks(3)[2]);
    // An update replaces the selection along with the links, so the earlier 2 is not kept beside a
    // list of one.
    selector->update(seriesLinks(1), std::nullopt);
    EXPECT_FALSE(selector->selectedIndex());
}

// A plain TEST, so the fixture's SetUp doesn't register the layouts; the reset also removes
// whatever is registered already. EXPECT_DEATH runs the creation in a child process and matches
// the text against its error output, so the test program itself goes on.
TEST(SeriesSelectorDeathTest, AMissingLayoutFileStopsTheProgram) {
    ui::LayoutFactories::reset();
    EXPECT_DEATH(VelkPopoverView::create({}, std::nullopt), "Could not load view with type VelkPopoverView");
}

// ---- the row cell

TEST_F(PopoverTest, TheRowCellHasItsIdentifierAndOutletsOnlyFromItsLayoutFile) {
    EXPECT_EQ(VelkPopoverRowTableViewCell::reuseIdentifier(), "VelkPopoverRowTableViewCell_Id");
    // Comparing addresses shows that both calls return a reference to the same string, not to a
    // new one each time.
    EXPECT_EQ(&VelkPopoverRowTableViewCell::reuseIdentifier(), &VelkPopoverRowTableViewCell::reuseIdentifier());
    // Constructed directly, the cell never passes through a layout, so its outlets stay null.
    // Loading it by name runs the layout registered in SetUp, which fills them in.
    auto inCode = std::make_shared<VelkPopoverRowTableViewCell>();
    EXPECT_FALSE(inCode->titleLabel());
    EXPECT_FALSE(inCode->tickImageView());
    auto fromFile = ui::LayoutFactories::loadView<VelkPopoverRowTableViewCell>("VelkPopoverRowTableViewCell", nullptr);
    EXPECT_TRUE(fromFile->titleLabel());
    EXPECT_TRUE(fromFile->tickImageView());
}

} // namespace
} // namespace tovix::tests
