// The status tag, unavailable, buy, load-more, hero and series title rows, each made by its
// layout file and configured in the show page's order.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ui/Diagnostics.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowBuyButtonCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowHeroCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowLoadMoreButtonCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowSeriesTitleCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowStatusTagCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowUnavailableCell.hpp"
#include "src/ios/Screens/Show/Cells/tests/ShowCellsTestSupport.hpp"

namespace tovix::tests {
namespace {

namespace ui = platform::ui;
using Style = plume::PlumeTextStyleName;

// ---- reuse identifiers

struct IdCase {
    const char* name;
    // A plain function pointer, which the captureless lambdas in the list convert to. The
    // identifier is therefore requested inside the test body and not while the suite is being
    // registered.
    std::string (*reuseIdentifier)();
    const char* expected;
};
// Gives failure messages the case's name; without it GoogleTest would print the raw bytes of the
// struct.
void PrintTo(const IdCase& c, std::ostream* os) {
    *os << c.name;
}

class ReuseIdentifiers : public ::testing::TestWithParam<IdCase> {};

// The expected identifiers are written out in full, "VelkShowHeroCell" plus "_Id" for example, so
// renaming a class without updating whatever relies on its identifier shows up here.
TEST_P(ReuseIdentifiers, AreTheClassNameWithTheIdSuffix) {
    EXPECT_EQ(GetParam().reuseIdentifier(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    ShowCells, ReuseIdentifiers,
    ::testing::Values(
        IdCase{"statusTag", [] { return VelkShowStatusTagCell::reuseIdentifier(); },
               "VelkShowStatusTagCell_Id"},
        IdCase{"unavailable", [] { return VelkShowUnavailableCell::reuseIdentifier(); },
               "VelkShowUnavailableCell_Id"},
        IdCase{"buy", [] { return VelkShowBuyButtonCell::reuseIdentifier(); }, "VelkShowBuyButtonCell_Id"},
        IdCase{"loadMore", [] { return VelkShowLoadMoreButtonCell::reuseIdentifier(); },
               "VelkShowLoadMoreButtonCell_Id"},
        IdCase{"hero", [] { return VelkShowHeroCell::reuseIdentifier(); }, "VelkShowHeroCell_Id"},
        IdCase{"seriesTitle", [] { return VelkShowSeriesTitleCell::reuseIdentifier(); },
               "VelkShowSeriesTitleCell_Id"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- status tag

struct StatusCase {
    const char* name;
    VelkStatusTheme theme;
    // The text style the label must end up with. It belongs to the theme: the developing case
    // passes its own style, while the others expect the button style.
    Style style;
    // The colour of the tag's text; the next field is the colour of the plate behind it.
    ui::Color words;
    ui::Color plate;
};
void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

// Parameterised by theme. Tests of this cell that need no parameter use the shared fixture and
// make the cell themselves.
class StatusTagCell : public ShowCellsTest, public ::testing::WithParamInterface<StatusCase> {
protected:
    // The cell is loaded after the base SetUp, which prepares the window and environment that the
    // title styles read.
    void SetUp() override {
        ShowCellsTest::SetUp();
        cell = makeCell<VelkShowStatusTagCell>(registerVelkShowStatusTagCellLayout, "VelkShowStatusTagCell");
    }
    std::shared_ptr<VelkShowStatusTagCell> cell;
};

// Text, style and both colours are checked together because they all come from the single theme
// value passed to refreshStatus.
TEST_P(StatusTagCell, ShowsTheThemesWordsAndColours) {
    cell->refreshStatus(GetParam().theme);
    cell->refreshAccessibility();
    EXPECT_FALSE(cell->tagBackgroundPlateView->isHidden());
    EXPECT_EQ(cell->tagTitleLabel->text(), GetParam().theme.title());
    EXPECT_EQ(cell->tagTitleLabel->plumeTextStyleName(), GetParam().style);
    EXPECT_EQ(cell->tagTitleLabel->textColor(), GetParam().words);
    EXPECT_EQ(cell->tagBackgroundPlateView->backgroundColor(), GetParam().plate);
}

// Covers each pairing of text and plate: white on red for breaking, black on yellow for live and
// developing, black on the primary colour for the default. The developing case is also the one
// that overrides the text style.
INSTANTIATE_TEST_SUITE_P(
    ShowCells, StatusTagCell,
    ::testing::Values(StatusCase{"breakingWhiteOnRed", VelkStatusTheme::breaking("BREAKING"), Style::button,
                                 ui::Color::white(), UIColor::tovixStatusRed()},
                      StatusCase{"liveBlackOnYellow", VelkStatusTheme::live("LIVE"), Style::button,
                                 ui::Color::black(), UIColor::tovixStatusYellow()},
                      StatusCase{"developingBlackOnYellow",
                                 VelkStatusTheme::developing("DEVELOPING", Style::bodyBold), Style::bodyBold,
                                 ui::Color::black(), UIColor::tovixStatusYellow()},
                      StatusCase{"defaultOnPrimary", VelkStatusTheme::default_("NEW"), Style::button,
                                 ui::Color::black(), UIColor::tovixTovixPrimary()}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing theme hides the plate but leaves "LIVE" in the label, so visibility and not text tells
// whether a tag is shown. The row stays out of the reader's way in both states, as the episode row
// speaks its status in its own label.
TEST_F(ShowCellsTest, StatusTagHidesWithoutAThemeKeepsItsWordsAndIsNeverRead) {
    auto cell = makeCell<VelkShowStatusTagCell>(registerVelkShowStatusTagCellLayout, "VelkShowStatusTagCell");
    cell->refreshStatus(VelkStatusTheme::live("LIVE"));
    cell->refreshAccessibility();
    cell->refreshStatus(std::nullopt);
    cell->refreshAccessibility();
    EXPECT_TRUE(cell->tagBackgroundPlateView->isHidden());
    EXPECT_EQ(cell->tagTitleLabel->text(), "LIVE");
    EXPECT_TRUE(cell->accessibilityElementsHidden());
    EXPECT_FALSE(cell->isAccessibilityElement());
    EXPECT_FALSE(cell->tagTitleLabel->isAccessibilityElement());
    EXPECT_FALSE(cell->tagBackgroundPlateView->isAccessibilityElement());
    // Shows a tag again after the empty pass, to prove that hiding is undone when the cell is
    // reused.
    cell->refreshStatus(VelkStatusTheme::breaking("BREAKING"));
    EXPECT_FALSE(cell->tagBackgroundPlateView->isHidden());
    // Clipping is switched on by hand so that the layout pass has something to reset; checking the
    // initial value alone would not show that layoutSubviews turns it off.
    cell->setClipsToBounds(true);
    cell->layoutSubviews();
    EXPECT_FALSE(cell->clipsToBounds());
}

// ---- unavailable

TEST_F(ShowCellsTest, UnavailableRowKeepsItsMessageWithoutATextAndTakesTheThemesColours) {
    auto cell =
        makeCell<VelkShowUnavailableCell>(registerVelkShowUnavailableCellLayout, "VelkShowUnavailableCell");
    // The message from the layout file is the starting text. It is read back instead of being
    // written here, so rewording the layout does not break the test.
    const auto fromLayout = cell->primaryTextLabel->text();
    cell->setPreferredTheme(VelkBrandTheme::light);
    // An absent text leaves the message alone, but the colours must still follow the theme.
    cell->refreshText(std::nullopt);
    EXPECT_EQ(cell->primaryTextLabel->text(), fromLayout);
    EXPECT_EQ(cell->backgroundPlateView->backgroundColor(),
              VelkBrandTheme(VelkBrandTheme::light).cellHighlightBackgroundColor());
    EXPECT_EQ(cell->backgroundColor(), VelkBrandTheme(VelkBrandTheme::light).backgroundColor());

    cell->refreshText(std::string("Not available in your region"));
    EXPECT_EQ(cell->primaryTextLabel->text(), "Not available in your region");
    EXPECT_EQ(cell->primaryTextLabel->plumeTextStyleName(), Style::headlineSmall);
    EXPECT_EQ(cell->primaryTextLabel->textColor(), VelkBrandTheme(VelkBrandTheme::light).primaryTextColor());

    // Without a preferred theme the cell uses the default theme's colours. The absent text again
    // keeps the previous message, which by now is the one set above and not the layout's.
    cell->setPreferredTheme(std::nullopt);
    cell->refreshText(std::nullopt);
    EXPECT_EQ(cell->primaryTextLabel->text(), "Not available in your region");
    EXPECT_EQ(cell->backgroundPlateView->backgroundColor(),
              VelkBrandTheme(VelkBrandTheme::defaultTheme).cellHighlightBackgroundColor());
    // An empty string counts as a text and clears the label, unlike an absent one.
    cell->refreshText(std::string());
    EXPECT_EQ(cell->primaryTextLabel->text(), "");
    cell->configure({VelkBrandTheme::defaultTheme, std::string("Not available in your region")});
    EXPECT_EQ(cell->elementKey(), "unavailable") << "keyed by its role, whatever it says";
}

// ---- buy and load more

TEST_F(ShowCellsTest, BuyButtonCarriesTheStoreLinkAndOneTapRunsItsHandlerOnceAfterReuse) {
    auto cell = makeCell<VelkShowBuyButtonCell>(registerVelkShowBuyButtonCellLayout, "VelkShowBuyButtonCell");
    const VelkLink buy("https://store.example/show", std::string("tag/24"), std::string("Buy"),
                       std::string("Buy this show"));
    // Three rounds stand for reuse. Each passes a new event, so a button that collected its
    // handlers would report 3 for the single tap below.
    for (int i = 0; i < 3; ++i) {
        cell->setPreferredTheme(VelkBrandTheme::defaultTheme);
        cell->refreshButton(buy, recorder->event(recorder, "handleBuyTapped"));
    }
    auto& button = *cell->buyButton;
    // Keyed by its role, whatever the store link says.
    EXPECT_EQ(cell->elementKey(), "buy");
    EXPECT_EQ(button.elementKey(), "button");
    EXPECT_FALSE(button.isHidden());
    EXPECT_EQ(button.link(), buy);
    EXPECT_EQ(button.accessibilityLabel(), "Buy this show");
    // The icon named by the link must have produced a picture for the normal state.
    EXPECT_TRUE(button.image(ui::ControlState::normal()));
    EXPECT_TRUE(button.tap());
    EXPECT_EQ(recorder->count("handleBuyTapped"), 1u);

    // Removing the link clears the button's link and spoken label as well as hiding it, so nothing
    // of the previous store link is left behind in a reused cell.
    cell->refreshButton(std::nullopt, recorder->event(recorder, "handleBuyTapped"));
    EXPECT_TRUE(button.isHidden());
    EXPECT_FALSE(button.link());
    EXPECT_EQ(button.accessibilityLabel(), "");
}

TEST_F(ShowCellsTest, LoadMoreButtonUsesTheAccentColourAndKeepsItsButtonWithoutASeriesType) {
    auto cell = makeCell<VelkShowLoadMoreButtonCell>(registerVelkShowLoadMoreButtonCellLayout,
                                                     "VelkShowLoadMoreButtonCell");
    // The first text is the visible title and the last is the spoken one. They are equal here, so
    // the title is checked through the attributed string.
    const ButtonItem more(std::string("SHOW MORE EPISODES"), std::nullopt, std::string("SHOW MORE EPISODES"));
    cell->setPreferredTheme(VelkBrandTheme::light);
    // At the standard text size this step must leave the cell alone, which the missing leading
    // constraint confirms further down.
    cell->refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(cell->contentView()));
    cell->refreshButton(more, recorder->event(recorder, "handleLoadMore"));
    auto& button = *cell->loadMoreButton;
    EXPECT_EQ(cell->elementKey(), "load-more");
    EXPECT_EQ(button.elementKey(), "button");
    // Ends the test if there is no title, since the following lines dereference it and look at its
    // first run.
    ASSERT_TRUE(button.attributedTitle(ui::ControlState::normal()));
    EXPECT_EQ(button.attributedTitle(ui::ControlState::normal())->utf8(), "SHOW MORE EPISODES");
    // The colour is read from the first run of the attributed title, because that is where the
    // theme's alternate accent colour is applied.
    EXPECT_EQ(button.attributedTitle(ui::ControlState::normal())->runs().front().attributes.foregroundColor,
              VelkBrandTheme(VelkBrandTheme::light).accentAlternateColor());
    EXPECT_EQ(button.titleLabel()->textAlignment(), ui::TextAlignment::center);

    // A load-more row without a series type: only the theme and the larger-text step run.
    cell->refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(cell->contentView()));
    EXPECT_FALSE(button.isHidden());
    EXPECT_EQ(button.attributedTitle(ui::ControlState::normal())->utf8(), "SHOW MORE EPISODES");
    EXPECT_FALSE(cell->largerTextLeadingConstraint());
    // The tap comes after the pass without a series type, proving that the handler from the
    // earlier refreshButton call is still attached.
    EXPECT_TRUE(button.tap());
    EXPECT_EQ(recorder->count("handleLoadMore"), 1u);

    cell->refreshButton(std::nullopt, recorder->event(recorder, "handleLoadMore"));
    EXPECT_TRUE(button.isHidden());
}

TEST_F(ShowCellsTest, LoadMoreAtAnAccessibilitySizeStartsAtTheSafeAreaOnceHoweverOftenConfigured) {
    // Set before the cell is loaded and before the first larger-text step, which reads the
    // category when it runs.
    useTextSize(ui::ContentSizeCategory::accessibilityLarge);
    auto cell = makeCell<VelkShowLoadMoreButtonCell>(registerVelkShowLoadMoreButtonCellLayout,
                                                     "VelkShowLoadMoreButtonCell");
    // Counted before the step runs, so the check can ask for exactly one more constraint after
    // five passes, whatever number the layout file starts with.
    const auto before = cell->loadMoreButton->constraints().size();
    for (int i = 0; i < 5; ++i)
        cell->refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(cell->contentView()));
    // The cell keeps the constraint it added, which lets later passes recognise that the work is
    // done. Its constant of 0 puts the button right at the safe area's edge.
    auto leading = cell->largerTextLeadingConstraint();
    ASSERT_TRUE(leading);
    EXPECT_TRUE(leading->isActive());
    EXPECT_EQ(leading->constant(), 0);
    EXPECT_EQ(cell->loadMoreButton->constraints().size(), before + 1);
    EXPECT_TRUE(cell->loadMoreButton->titleLabel()->adjustsFontSizeToFitWidth());
    // Back at a standard size nothing is undone.
    useTextSize(ui::ContentSizeCategory::large);
    cell->refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(cell->contentView()));
    EXPECT_TRUE(leading->isActive());
    EXPECT_TRUE(ui::diagnostics::all().empty());
}

// ---- hero

TEST_F(ShowCellsTest, HeroShowsThePlayControlForAnItemAndHidesTheRowFromTheReaderWithout) {
    auto cell = makeCell<VelkShowHeroCell>(registerVelkShowHeroCellLayout, "VelkShowHeroCell");
    cell->setPreferredTheme(VelkBrandTheme::light);
    // With no key art the image view stays empty, and the theme's background colour shows in its
    // place.
    cell->refreshHeroKeyartImage(std::nullopt);
    // The link carries separate visible and spoken titles, and 0.25 is the progress value. The
    // control's primary text has to be the visible "Play S1 E1".
    PlayDescription play{
        VelkLink("/video/1", std::nullopt, std::string("Play S1 E1"), std::string("play episode one")),
        std::nullopt, 0.25f};
    cell->refreshHeroPlay(play, recorder->event(recorder, "handleVelkLink"));
    cell->refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(cell->contentView()));

    EXPECT_EQ(cell->heroImageView->image(), nullptr);
    EXPECT_EQ(cell->heroImageView->backgroundColor(),
              VelkBrandTheme(VelkBrandTheme::light).backgroundColor());
    EXPECT_TRUE(cell->heroImageView->accessibilityIgnoresInvertColors());
    EXPECT_FALSE(cell->clipsToBounds());
    EXPECT_FALSE(cell->heroPlayView->isHidden());
    EXPECT_EQ(cell->heroPlayView->primaryText(), "Play S1 E1");
    EXPECT_EQ(cell->heroPlayView->accessibilityIdentifier(), "featurePlayButton");
    EXPECT_FALSE(cell->accessibilityElementsHidden());
    EXPECT_FALSE(cell->largerTextLeadingConstraint());
    // Sends the touch event to the inner button, so the whole path from the play control to the
    // recorder is exercised and not just the stored handler.
    cell->heroPlayView->button()->sendActions(ui::ControlEvents::touchUpInside());
    EXPECT_EQ(recorder->count("handleVelkLink"), 1u);

    // Without an item the control is hidden and the row is withdrawn from the reader, since
    // nothing in it is left to act on. The control keeps its identifier for when the cell is
    // reused.
    cell->refreshHeroPlay(std::nullopt, recorder->event(recorder, "handleVelkLink"));
    EXPECT_TRUE(cell->heroPlayView->isHidden());
    EXPECT_TRUE(cell->accessibilityElementsHidden());
    EXPECT_EQ(cell->heroPlayView->accessibilityIdentifier(), "featurePlayButton");
}

TEST_F(ShowCellsTest, HeroLoadsTheKeyArtAndAtAnAccessibilitySizeInsetsThePlayControlOnce) {
    useTextSize(ui::ContentSizeCategory::accessibilityMedium);
    auto cell = makeCell<VelkShowHeroCell>(registerVelkShowHeroCellLayout, "VelkShowHeroCell");
    for (int i = 0; i < 5; ++i) {
        cell->refreshHeroKeyartImage(platform::Url::parse("https://images.example/hero.jpg"));
        cell->refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(cell->contentView()));
    }
    // Five configurations make five image requests even though the address is the same, while the
    // larger-text step in the same loop adds its constraint once.
    EXPECT_EQ(images->requestCount(), 5u);
    auto leading = cell->largerTextLeadingConstraint();
    ASSERT_TRUE(leading);
    EXPECT_TRUE(leading->isActive());
    // The play control is inset by 60, in contrast to the load-more button, whose constant is 0.
    EXPECT_EQ(leading->constant(), 60);
    EXPECT_TRUE(ui::diagnostics::all().empty());
}

// ---- series title and picker

struct PickerCase {
    const char* name;
    // An absent list and an empty list are separate cases, and both must leave the picker
    // disabled.
    std::optional<std::vector<VelkLink>> links;
    bool enabled;
    // The exact spoken label, spaces included. A disabled picker ends in one space after the
    // title; an enabled one adds " selected" after that, hence the two spaces in "Series 2
    // selected".
    std::string label;
};
void PrintTo(const PickerCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds links numbered from 1, so series(3) gives "Series 1" to "Series 3" with matching paths. A
// count of 0 or less gives an empty list.
std::vector<VelkLink> series(int count) {
    std::vector<VelkLink> links;
    for (int i = 1; i <= count; ++i)
        links.push_back(VelkLink::withTitle("/series/" + std::to_string(i), "Series " + std::to_string(i)));
    return links;
}

class SeriesPicker : public ShowCellsTest, public ::testing::WithParamInterface<PickerCase> {
protected:
    // The width is set before the picker is refreshed, as the picker takes it over, and
    // accessibility comes last because the list of elements depends on which views the two
    // refreshes left visible.
    void configure(const std::optional<VelkShowPopoverItem>& item, const std::optional<std::string>& text) {
        cell->setPreferredTheme(VelkBrandTheme::defaultTheme);
        cell->isRegularWidth = true;
        cell->refreshPopover(item, delegate);
        cell->refreshText(text);
        cell->refreshAccessibility(std::string("seriesHeader_episodes"));
    }
    void SetUp() override {
        ShowCellsTest::SetUp();
        cell = makeCell<VelkShowSeriesTitleCell>(registerVelkShowSeriesTitleCellLayout,
                                                 "VelkShowSeriesTitleCell");
    }
    std::shared_ptr<VelkShowSeriesTitleCell> cell;
    // Left null: these tests look at the picker's state and never choose a series.
    std::shared_ptr<VelkPopoverViewDelegate> delegate;
};

TEST_P(SeriesPicker, IsEnabledOnlyWithTwoOrMoreSeries) {
    // The selected index counts from 0, so 1 refers to the second link and agrees with the title
    // "Series 2".
    VelkShowPopoverItem item{"Series 2", GetParam().links, 1,
                             std::string("double tap to list available series")};
    configure(item, std::string("Eight episodes"));
    auto& picker = *cell->popoverView;
    EXPECT_FALSE(picker.isHidden());
    EXPECT_EQ(picker.title(), "Series 2");
    EXPECT_TRUE(picker.isRegularWidth());
    EXPECT_EQ(picker.disablePopover(), !GetParam().enabled);
    EXPECT_EQ(picker.accessibilityLabel(), GetParam().label);
    // With two or more series the picker acts as a button and offers a hint. Otherwise it is only
    // a heading: its data source stays empty even when one link was given, and the hint is dropped
    // although the item has one.
    if (GetParam().enabled) {
        // The list may be dereferenced here because the enabled case supplies one.
        EXPECT_EQ(picker.datasource(), *GetParam().links);
        EXPECT_EQ(picker.selectedIndex(), 1);
        EXPECT_EQ(picker.accessibilityHint(), "double tap to list available series");
        EXPECT_EQ(picker.accessibilityTraits(), ui::AccessibilityTraits::button());
    } else {
        EXPECT_TRUE(picker.datasource().empty());
        EXPECT_EQ(picker.accessibilityHint(), std::nullopt);
        EXPECT_EQ(picker.accessibilityTraits(), ui::AccessibilityTraits::header());
    }
    EXPECT_EQ(picker.accessibilityIdentifier(), "seriesHeader_episodes");
    ASSERT_TRUE(cell->accessibilityElements());
    // Both the picker and the text are visible in this configuration, so both are elements.
    EXPECT_EQ(cell->accessibilityElements()->size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(ShowCells, SeriesPicker,
                         ::testing::Values(PickerCase{"threeSeries", series(3), true, "Series 2  selected"},
                                           PickerCase{"oneSeries", series(1), false, "Series 2 "},
                                           PickerCase{"emptyList", std::vector<VelkLink>{}, false,
                                                      "Series 2 "},
                                           PickerCase{"noLinks", std::nullopt, false, "Series 2 "}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the parameterised fixture for its cell and configure, but as a TEST_F it has no parameter,
// so it must not call GetParam.
TEST_F(SeriesPicker, AReusedPickerGoingFromDisabledToEnabledDropsTheHeaderTrait) {
    configure(VelkShowPopoverItem{"Series 1", series(1), 0, std::string("hint")}, std::nullopt);
    EXPECT_TRUE(cell->popoverView->accessibilityTraits().contains(ui::AccessibilityTraits::header()));
    configure(VelkShowPopoverItem{"Series 1", series(3), 0, std::string("hint")}, std::nullopt);
    EXPECT_FALSE(cell->popoverView->disablePopover());
    // Compares the full set of traits, so a header trait left over from the disabled pass would
    // fail even though the button trait had been added.
    EXPECT_EQ(cell->popoverView->accessibilityTraits(), ui::AccessibilityTraits::button());
}

TEST_F(SeriesPicker, TheElementsAreTheVisibleOnesAndTheLabelKeepsItsTextWhileHidden) {
    // With no item the picker is hidden and must also drop out of the element list, leaving the
    // text label as its single entry.
    configure(std::nullopt, std::string("Eight episodes"));
    EXPECT_TRUE(cell->popoverView->isHidden());
    ASSERT_TRUE(cell->accessibilityElements());
    ASSERT_EQ(cell->accessibilityElements()->size(), 1u);
    EXPECT_EQ(cell->accessibilityElements()->front(), cell->seriesTitleTextLabel);
    EXPECT_EQ(cell->seriesTitleTextLabel->plumeTextStyleName(), Style::body);

    // The opposite case: an absent text hides the label but keeps "Eight episodes" in it, so the
    // element list has to go by visibility and not by whether a label holds text.
    configure(VelkShowPopoverItem{"Series 1", series(2), 0, std::nullopt}, std::nullopt);
    EXPECT_TRUE(cell->seriesTitleTextLabel->isHidden());
    EXPECT_EQ(cell->seriesTitleTextLabel->text(), "Eight episodes");
    ASSERT_EQ(cell->accessibilityElements()->size(), 1u);
    EXPECT_EQ(cell->accessibilityElements()->front(), cell->popoverView);

    // With neither part the list exists but is empty, which differs from having no list at all.
    configure(std::nullopt, std::nullopt);
    EXPECT_TRUE(cell->accessibilityElements()->empty());
    EXPECT_FALSE(cell->shouldGroupAccessibilityChildren());

    // Passing no identifier removes the earlier "seriesHeader_episodes", so a reused cell does not
    // keep the previous one.
    cell->refreshAccessibility(std::nullopt);
    EXPECT_EQ(cell->popoverView->accessibilityIdentifier(), std::nullopt);
    // An empty string is a present text: the label is shown and emptied, whereas an absent text
    // hides it and leaves the old words.
    configure(std::nullopt, std::string());
    EXPECT_FALSE(cell->seriesTitleTextLabel->isHidden());
    EXPECT_EQ(cell->seriesTitleTextLabel->text(), "");
}

} // namespace
} // namespace tovix::tests
