// The summary row configured as the show page does: the first column and spacer, the collapse
// constraints, badges, buttons and groups, the reading orders, the focus after a toggle and the
// larger-text layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/Diagnostics.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowSummaryCell.hpp"
#include "src/ios/Screens/Show/Cells/tests/ShowCellsTestSupport.hpp"

namespace tovix::tests {
namespace {

namespace ui = platform::ui;
using Style = plume::PlumeTextStyleName;

// The summary view model's values as plain fields.
struct SummaryValues {
    // Used twice by configure: it is handed to refreshFirstColumn and returned as the table width,
    // so both calls see the same number.
    double width = 390;
    std::optional<std::string> title = std::string("The Show");
    // Differs from the visible title on purpose, so a label that took the wrong one of the two
    // would show in a test.
    std::optional<std::string> spokenTitle = std::string("The Show, a drama");
    std::string genres = "Drama    Crime";
    std::optional<std::string> genresSpoken = std::string("Genre: Drama, Crime");
    std::optional<std::string> description = std::string("A story.");
    std::optional<VelkLink> watchlist = VelkLink("/watchlist", std::string("add/24"),
                                                 std::string("Watchlist"), std::string("add to watchlist"));
    std::optional<VelkLink> share =
        VelkLink("/share", std::string("share/24"), std::string("Share"), std::string("share this show"));
    bool watchlistHidden = false;
    std::optional<ClassificationDescription> classification =
        ClassificationDescription{"M", std::string("rated M")};
    std::optional<std::string> advice = std::string("violence");
    std::optional<BadgeDescription> closedCaption =
        BadgeDescription{"closed_captions/24", std::string("captions")};
    std::optional<BadgeDescription> audioDescription =
        BadgeDescription{"audio/24", std::string("audio description")};
    // Present by default, which leaves the note label's width constraint inactive; tests that want
    // the note gone reset this field.
    std::optional<std::string> audioDescriptionInfo =
        std::string("Audio Descriptions available on some episodes");
    std::optional<std::string> available = std::string("Available until June");
    std::optional<VelkShowSummaryDirectorItem> director =
        VelkShowSummaryDirectorItem{"Director", "Ann", std::string("Director Ann")};
    std::optional<VelkShowSummaryCastsItem> casts =
        VelkShowSummaryCastsItem{"Cast", "Bob, Cy", std::string("Cast Bob, Cy")};
    std::optional<VelkShowLinksItem> related =
        VelkShowLinksItem{"Related", {VelkLink::withTitle("/r/1", "News")}};
    std::optional<VelkShowLinksItem> findUs =
        VelkShowLinksItem{"find us on ", {VelkLink::withTitle("/f/1", "Social")}};
    std::optional<VelkShowMoreLessItem> moreLess =
        VelkShowMoreLessItem{"Show more", "chevronDown", "more details"};
    bool darken = false;
};

// Answers every data source question from its own copy of the values. A test can therefore change
// its SummaryValues and configure the same cell again without disturbing an earlier source.
class FixedSummary final : public VelkShowSummaryDataSource {
public:
    explicit FixedSummary(SummaryValues v) : v_(std::move(v)) {}
    double tableViewFrameWidth() const override { return v_.width; }
    std::optional<std::string> summaryShowTitle() const override { return v_.title; }
    std::optional<std::string> summaryShowAccessibilityTitle() const override { return v_.spokenTitle; }
    std::string summaryContextualPhrases() const override { return v_.genres; }
    std::optional<std::string> summaryContextualPhrasesAccessibilityText() const override {
        return v_.genresSpoken;
    }
    std::optional<std::string> summaryDescriptionText() const override { return v_.description; }
    std::optional<VelkLink> summaryWatchlistLink() const override { return v_.watchlist; }
    std::optional<VelkLink> summaryShareLink() const override { return v_.share; }
    bool isWatchlistButtonHidden() const override { return v_.watchlistHidden; }
    std::optional<ClassificationDescription> summaryClassification() const override {
        return v_.classification;
    }
    std::optional<std::string> movieClassificationAdvice() const override { return v_.advice; }
    std::optional<BadgeDescription> summaryClosedCaption() const override { return v_.closedCaption; }
    std::optional<BadgeDescription> summaryAudioDescription() const override { return v_.audioDescription; }
    std::optional<std::string> summaryAudioDescriptionInfo() const override {
        return v_.audioDescriptionInfo;
    }
    std::optional<std::string> summaryAvailableText() const override { return v_.available; }
    std::optional<VelkShowSummaryDirectorItem> summaryDirector() const override { return v_.director; }
    std::optional<VelkShowSummaryCastsItem> summaryCasts() const override { return v_.casts; }
    std::optional<VelkShowLinksItem> summaryRelated() const override { return v_.related; }
    std::optional<VelkShowLinksItem> summaryFindUs() const override { return v_.findUs; }
    std::optional<VelkShowMoreLessItem> summaryShowMoreLessButton() const override { return v_.moreLess; }
    bool isSummaryDarkenBackgroundVisible() const override { return v_.darken; }
    // Has no field in SummaryValues, so every test here runs without a spoken text for the
    // availability information.
    std::optional<std::string> availableInfoAccessibilityText() const override { return std::nullopt; }

private:
    SummaryValues v_;
};

// The controller's entry points, recorded.
class Controller final : public VelkShowSummaryCellEvents {
public:
    // Each handler ignores its sender and appends one word, so the list shows both how often the
    // entry points ran and in which order.
    void handleWatchListTapped(const Sender&) override { calls.push_back("watchlist"); }
    void handleShareTapped(const Sender&) override { calls.push_back("share"); }
    void handleVelkLink(const Sender&) override { calls.push_back("link"); }
    void handleShowMoreLessButtonTapped(const Sender&) override { calls.push_back("showMoreLess"); }
    std::vector<std::string> calls;
};

// Shared fixture: one cell and one recording controller per test. Tests choose the window and text
// size first, then call configure, then read the cell's public views and constraints.
class SummaryCell : public ShowCellsTest {
protected:
    // Follows the order the cell needs: theme, width class and collapse state are set first, then
    // the first column is computed from the width class, and the data source is applied last. The
    // defaults describe a collapsed row in compact width. The FixedSummary is a temporary that is
    // destroyed when the last call ends, so nothing that runs later, such as a tap or a delayed
    // focus move, may refer back to it.
    void configure(const SummaryValues& values, bool regular = false, bool collapsed = true,
                   VelkBrandTheme theme = VelkBrandTheme::defaultTheme) {
        cell->setPreferredTheme(theme);
        cell->isRegularWidth = regular;
        cell->isSummaryCollapsed = collapsed;
        cell->refreshFirstColumn(values.width);
        cell->configureVelkShowSummaryCell(controller, FixedSummary(values));
    }
    // A cell without a list counts as an empty list, so a failed comparison prints a difference
    // instead of throwing on an empty optional.
    std::vector<std::shared_ptr<ui::AccessibilityElement>> elements() const {
        return cell->accessibilityElements().value_or(
            std::vector<std::shared_ptr<ui::AccessibilityElement>>{});
    }
    // Labels, buttons and stacks have different static types. The list converts them to the common
    // element pointer, so EXPECT_EQ compares pointer identity and order, not the contents of the
    // views.
    std::vector<std::shared_ptr<ui::AccessibilityElement>>
    viewsOf(std::initializer_list<std::shared_ptr<ui::AccessibilityElement>> list) const {
        return list;
    }
    // The fixture holds a reference of its own, so the recorded calls can be read for as long as
    // the test runs.
    std::shared_ptr<Controller> controller = std::make_shared<Controller>();
    std::shared_ptr<VelkShowSummaryCell> cell;

    // The base set-up has to come first because the cell is built on what it prepares. The cell
    // then exists before a test body picks a window or text size, so those choices reach it
    // through configure.
    void SetUp() override {
        ShowCellsTest::SetUp();
        cell = makeCell<VelkShowSummaryCell>(registerVelkShowSummaryCellLayout, "VelkShowSummaryCell");
    }
};

// ---- first column and spacer

struct ColumnCase {
    // Becomes the suffix of the generated test name, so it must be unique in its suite and hold
    // only letters, digits and underscores.
    const char* name;
    ui::EnvironmentPreset preset;
    bool regular;
    // Empty means the cell has no first column width, and its width constraints are expected to be
    // inactive.
    std::optional<double> firstColumn;
    double spacer;
};
// Makes GoogleTest print the case's name in place of a dump of its bytes. It is found by
// argument-dependent lookup, so it has to stay in the same namespace as the struct.
void PrintTo(const ColumnCase& c, std::ostream* os) {
    *os << c.name;
}

class SummaryColumns : public SummaryCell, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(SummaryColumns, TakeTheirShareOfAThousandPointTable) {
    useWindow(GetParam().preset);
    // A marker value. The compact case expects 7 afterwards, which proves that configuring leaves
    // the spacer alone there, while the regular cases must overwrite it.
    cell->topicsAndButtonsSpacerWidthConstraint->setConstant(7);
    SummaryValues values;
    // A round width makes the shares easy to read: 600 is 60 percent and 500 is half.
    values.width = 1000;
    configure(values, GetParam().regular);
    EXPECT_EQ(cell->firstColumnWidth(), GetParam().firstColumn);
    for (const auto& c : cell->firstColumnWidthConstraints) {
        EXPECT_EQ(c->isActive(), GetParam().firstColumn.has_value());
        // The constant is compared only when a width is expected; for an inactive constraint its
        // value does not matter.
        if (GetParam().firstColumn) {
            EXPECT_EQ(c->constant(), *GetParam().firstColumn);
        }
    }
    EXPECT_EQ(cell->topicsAndButtonsSpacerWidthConstraint->constant(), GetParam().spacer);
}

// Regular width in landscape gives 0.6 × 1000 = 600 for both column and spacer. In portrait the
// column takes 500 and the spacer the full 1000. Compact has no column width and keeps the marker
// 7. The width class is set by hand, so it does not follow from the preset.
INSTANTIATE_TEST_SUITE_P(
    ShowCells, SummaryColumns,
    ::testing::Values(ColumnCase{"regularLandscape", ui::EnvironmentPreset::phoneLandscape, true, 600.0, 600},
                      ColumnCase{"regularPortrait", ui::EnvironmentPreset::phonePortrait, true, 500.0, 1000},
                      ColumnCase{"compact", ui::EnvironmentPreset::phonePortrait, false, std::nullopt, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- collapse constraints and gradients

struct CollapseCase {
    const char* name;
    bool collapsed;
    bool regular;
    // Index into the vector of four constraints built in the test, so the two orders must be
    // changed together.
    int active; // 0 expanded regular, 1 expanded compact, 2 collapsed regular, 3 collapsed compact
};
void PrintTo(const CollapseCase& c, std::ostream* os) {
    *os << c.name;
}

class SummaryCollapse : public SummaryCell, public ::testing::WithParamInterface<CollapseCase> {};

TEST_P(SummaryCollapse, ActivatesExactlyOneOfTheFourConstraints) {
    // Starts from the opposite of both flags so that another constraint is active first. For
    // collapsedRegular this pass turns on number 1, expanded compact, and the next one must turn
    // it off and number 2 on. A cell that only activated and never deactivated would fail.
    configure(SummaryValues{}, !GetParam().regular, !GetParam().collapsed);
    configure(SummaryValues{}, GetParam().regular, GetParam().collapsed);
    const std::vector<std::shared_ptr<ui::LayoutConstraint>> four{
        cell->activeWhenExpandedRegularWidth, cell->activeWhenExpandedCompactWidth,
        cell->activeWhenCollapsedRegularWidth, cell->activeWhenCollapsedCompactWidth};
    // Checks the three inactive constraints as well as the active one, and prints the index of any
    // that is wrong.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(four[static_cast<std::size_t>(i)]->isActive(), i == GetParam().active) << i;
    const double alpha = GetParam().collapsed ? 1 : 0;
    EXPECT_EQ(cell->collapsedGradientView->alpha(), alpha);
    EXPECT_EQ(cell->collapsedGradientExtensionView->alpha(), alpha);
    // Darkening is off in the default values, so this gradient stays clear in both collapse
    // states.
    EXPECT_EQ(cell->topDarkenGradientView->alpha(), 0);
}

INSTANTIATE_TEST_SUITE_P(ShowCells, SummaryCollapse,
                         ::testing::Values(CollapseCase{"expandedRegular", false, true, 0},
                                           CollapseCase{"expandedCompact", false, false, 1},
                                           CollapseCase{"collapsedRegular", true, true, 2},
                                           CollapseCase{"collapsedCompact", true, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SummaryCell, TheDarkeningGradientFollowsTheViewModelAndTheExtensionTakesTheLastColour) {
    SummaryValues values;
    values.darken = true;
    // The theme is named here because the expected colours below are taken from the same theme.
    configure(values, false, true, VelkBrandTheme::light);
    EXPECT_EQ(cell->topDarkenGradientView->alpha(), 1);
    const auto colours = VelkBrandTheme(VelkBrandTheme::light).cellCollapsedGradientColors();
    EXPECT_EQ(cell->collapsedGradientView->colors(), colours);
    // Stops the test before back() is called, which is undefined on an empty vector.
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(cell->collapsedGradientExtensionView->backgroundColor(), colours.back());
    // The gradients lie under the show more / show less control.
    const auto& subviews = cell->contentView()->subviews();
    // Gives a view's position among the direct subviews, or the number of subviews when it is not
    // one of them.
    auto at = [&](const std::shared_ptr<ui::View>& v) {
        return std::find(subviews.begin(), subviews.end(), v) - subviews.begin();
    };
    // Later subviews are drawn over earlier ones, so a smaller index means lying underneath.
    EXPECT_LT(at(cell->collapsedGradientView), at(cell->showMoreLessContainer));
    EXPECT_LT(at(cell->collapsedGradientExtensionView), at(cell->showMoreLessContainer));
}

// ---- elements

TEST_F(SummaryCell, BadgesTakeTheirPositionsAndTheAdviceAndNoteFollow) {
    configure(SummaryValues{});
    const auto& row = cell->availableInfoStackView->arrangedSubviews();
    // Guards the five index reads below. Further views may follow in the row without failing the
    // test.
    ASSERT_GE(row.size(), 5u);
    EXPECT_EQ(row[0], cell->audioDescriptionImageView);
    EXPECT_EQ(row[1], cell->closedCaptionImageView);
    EXPECT_EQ(row[2], cell->classificationImageView);
    EXPECT_EQ(row[3], cell->classificationAdviceLabel);
    EXPECT_EQ(row[4], cell->audioDescriptionInfoLabel);
    EXPECT_TRUE(cell->classificationAdviceWidthContraints->isActive());
    // The advice label has a fixed width of 244 while there is advice; the second half of the test
    // expects the same constraint to go to 0 without it.
    EXPECT_EQ(cell->classificationAdviceWidthContraints->constant(), 244);
    EXPECT_EQ(cell->classificationAdviceLabel->textColor(),
              ui::Color::rgb(0xE6 / 255.0, 0xE6 / 255.0, 0xE6 / 255.0));
    // With a note to show, the label is free of the fixed width. Without one, the same constraint
    // carries the constant 0.
    EXPECT_FALSE(cell->audioDescriptionInfoLabelWidthConstraint->isActive());

    SummaryValues bare;
    bare.advice.reset();
    bare.audioDescriptionInfo.reset();
    // Reconfigures the cell that has just shown both texts, so this also proves that a reused row
    // drops its earlier content.
    configure(bare);
    EXPECT_EQ(cell->classificationAdviceWidthContraints->constant(), 0);
    EXPECT_TRUE(cell->classificationAdviceLabel->isHidden());
    EXPECT_TRUE(cell->audioDescriptionInfoLabel->isHidden());
    EXPECT_EQ(cell->audioDescriptionInfoLabelWidthConstraint->constant(), 0);
}

TEST_F(SummaryCell, TheWatchlistFlagHidesOnlyTheWatchlistButtonAndNoShareLinkHidesTheShareButton) {
    SummaryValues values;
    values.watchlistHidden = true;
    configure(values);
    EXPECT_TRUE(cell->watchListButton->isHidden());
    EXPECT_FALSE(cell->shareButton->isHidden());
    // A hidden button keeps its identifier, so both can be looked up in either state.
    EXPECT_EQ(cell->watchListButton->accessibilityIdentifier(), "watchlistButton");
    EXPECT_EQ(cell->shareButton->accessibilityIdentifier(), "shareButton");
    EXPECT_EQ(cell->shareButton->accessibilityLabel(), "share this show");

    values.watchlistHidden = false;
    values.watchlist.reset();
    values.share.reset();
    configure(values);
    // The two buttons differ here. A missing watchlist link leaves the button visible without an
    // image, since hiding it is up to the flag, whereas a missing share link hides the share
    // button.
    EXPECT_FALSE(cell->watchListButton->isHidden());
    EXPECT_EQ(cell->watchListButton->image(ui::ControlState::normal()), nullptr);
    EXPECT_TRUE(cell->shareButton->isHidden());
}

// Rows are reused and configured repeatedly, so handlers must not pile up. If each configuration
// added another one, three rounds would record nine calls where three are expected.
TEST_F(SummaryCell, OneTapAfterThreeConfigurationsRunsEachHandlerOnce) {
    for (int i = 0; i < 3; ++i)
        configure(SummaryValues{});
    EXPECT_TRUE(cell->showMoreLessButton->tap());
    EXPECT_TRUE(cell->watchListButton->tap());
    EXPECT_TRUE(cell->shareButton->tap());
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"showMoreLess", "watchlist", "share"}));
}

TEST_F(SummaryCell, WithoutATitleTheLabelHidesButIsStillAHeader) {
    SummaryValues values;
    // Only the visible title is removed; the spoken title is still supplied, and the label must
    // drop out of the reading order all the same.
    values.title.reset();
    configure(values);
    EXPECT_TRUE(cell->showTitleLabel->isHidden());
    EXPECT_TRUE(cell->showTitleLabel->accessibilityTraits().contains(ui::AccessibilityTraits::header()));
    EXPECT_EQ(elements(), viewsOf({cell->watchListButton, cell->shareButton, cell->descriptionLabel,
                                   cell->showMoreLessButton}));
}

TEST_F(SummaryCell, AnEmptyGenreLineClearsAndHidesAndKeepsTheSpacing) {
    // A first pass with genres establishes the normal spacing of 8 and fills the label, so that
    // the second pass has something to clear.
    configure(SummaryValues{});
    EXPECT_EQ(cell->watchlistContextualPhrasesLayoutConstraint->constant(), 8);
    // A marker unlike either spacing the cell uses in these tests (8 or 120). Finding it again
    // shows that an empty genre line skips the spacing step.
    cell->watchlistContextualPhrasesLayoutConstraint->setConstant(33);
    SummaryValues values;
    values.genres = "";
    configure(values);
    EXPECT_TRUE(cell->contextualPhrasesContainerView->isHidden());
    // The text is removed altogether, not set to an empty string.
    EXPECT_EQ(cell->contextualPhrasesLabel->text(), std::nullopt);
    EXPECT_EQ(cell->watchlistContextualPhrasesLayoutConstraint->constant(), 33);
    // The spoken text comes from its own field and is applied even though the visible line is
    // empty.
    EXPECT_EQ(cell->contextualPhrasesLabel->accessibilityLabel(), "Genre: Drama, Crime");
}

struct GenreCase {
    const char* name;
    ui::EnvironmentPreset preset;
    ui::ContentSizeCategory category;
    double spacing;
};
void PrintTo(const GenreCase& c, std::ostream* os) {
    *os << c.name;
}

class SummaryGenreSpacing : public SummaryCell, public ::testing::WithParamInterface<GenreCase> {};

// Both conditions are needed for the wide spacing, a tablet and an accessibility text size. The
// window and text size are set before configure, which picks the constant.
TEST_P(SummaryGenreSpacing, IsWideOnlyOnATabletAtAccessibilitySizes) {
    useWindow(GetParam().preset);
    useTextSize(GetParam().category);
    configure(SummaryValues{});
    EXPECT_EQ(cell->watchlistContextualPhrasesLayoutConstraint->constant(), GetParam().spacing);
}

// The first case meets both conditions and gets 120. Each of the others fails exactly one, the
// text size or the device, and stays at 8.
INSTANTIATE_TEST_SUITE_P(
    ShowCells, SummaryGenreSpacing,
    ::testing::Values(GenreCase{"tabletAccessibilityMedium", ui::EnvironmentPreset::tablet,
                                ui::ContentSizeCategory::accessibilityMedium, 120},
                      GenreCase{"tabletLargestStandard", ui::EnvironmentPreset::tablet,
                                ui::ContentSizeCategory::extraExtraExtraLarge, 8},
                      GenreCase{"phoneAccessibilityLarge", ui::EnvironmentPreset::phonePortrait,
                                ui::ContentSizeCategory::accessibilityLarge, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SummaryCell, EmptyAvailabilityAndMissingGroupsHideThemAndDropThemAsElements) {
    SummaryValues values;
    // An empty string, not a missing value: the cell has to treat both as nothing to show.
    values.available = std::string();
    values.director.reset();
    values.casts.reset();
    values.moreLess.reset();
    // Configured as expanded, so the groups are absent because their data is missing and not
    // because the row is collapsed.
    configure(values, false, false);
    EXPECT_TRUE(cell->availableLabel->isHidden());
    EXPECT_TRUE(cell->directorStackView->isHidden());
    EXPECT_FALSE(cell->directorStackView->isAccessibilityElement());
    EXPECT_FALSE(cell->castStackView->isAccessibilityElement());
    EXPECT_TRUE(cell->showMoreLessContainer->isHidden());
    // With no show more item the container is hidden and this constraint holds it at zero, so it
    // leaves no gap.
    EXPECT_TRUE(cell->activeWhenShowHideButtonContainerHidden->isActive());
    EXPECT_EQ(cell->activeWhenShowHideButtonContainerHidden->constant(), 0);
}

// ---- reading order and focus

TEST_F(SummaryCell, CollapsedReadsFiveEntries) {
    // The default values do supply availability, director, cast and links, so their absence from
    // the five entries comes from the collapsed state.
    configure(SummaryValues{}, false, true);
    EXPECT_EQ(elements(), viewsOf({cell->showTitleLabel, cell->watchListButton, cell->shareButton,
                                   cell->descriptionLabel, cell->showMoreLessButton}));
    EXPECT_FALSE(cell->shouldGroupAccessibilityChildren());
    // The spoken text is the third field of the item, not the visible "Show more".
    EXPECT_EQ(cell->showMoreLessButton->accessibilityLabel(), "more details");
    EXPECT_FALSE(cell->showMoreLessImageView->isAccessibilityElement());
}

TEST_F(SummaryCell, ExpandedReadsTwelveEntriesWithTheGroupsButtons) {
    SummaryValues values;
    // The hidden watchlist button is still expected as the second entry below, so the flag changes
    // its visibility but not its place in the reading order.
    values.watchlistHidden = true;
    configure(values, false, false);
    // The link buttons belong to the configured groups, so they are fetched after configure. at()
    // throws if a group came out empty.
    const auto findUsButton = cell->findUsLinkView->arrangedSubviews().at(0);
    const auto relatedButton = cell->relatedLinksStackView->arrangedSubviews().at(0);
    EXPECT_EQ(elements(), viewsOf({cell->showTitleLabel, cell->watchListButton, cell->shareButton,
                                   cell->descriptionLabel, cell->availableLabel, cell->directorStackView,
                                   cell->castStackView, cell->findUsTitleLabel, findUsButton,
                                   cell->relatedTitleLabel, relatedButton, cell->showMoreLessButton}));
    EXPECT_EQ(cell->directorStackView->accessibilityLabel(), "Director Ann");

    // A hidden find-us group leaves out its title and buttons.
    values.findUs.reset();
    configure(values, false, false);
    // Twelve entries less the group's title and its single button leave ten.
    EXPECT_EQ(elements().size(), 10u);
    const auto shorter = elements();
    EXPECT_TRUE(std::find(shorter.begin(), shorter.end(), cell->relatedTitleLabel) != shorter.end());
    EXPECT_TRUE(std::find(shorter.begin(), shorter.end(), cell->findUsTitleLabel) == shorter.end());
}

// The argument to refreshAccessibilityFocus matches the collapse state just configured: true sends
// the focus to the show more button, false to the first entry that expanding reveals.
TEST_F(SummaryCell, FocusMovesAfterAThirdOfASecondAndNotBefore) {
    auto& bus = ui::AccessibilityBus::shared();
    configure(SummaryValues{}, false, true);
    cell->refreshAccessibilityFocus(true);
    // Stops just short of the 0.3 second delay; the further 0.01 below completes it.
    advance(0.29);
    EXPECT_TRUE(bus.posts(ui::AccessibilityNotification::layoutChanged).empty());
    advance(0.01);
    ASSERT_EQ(bus.posts(ui::AccessibilityNotification::layoutChanged).size(), 1u);
    EXPECT_EQ(bus.focusedElement(), cell->showMoreLessButton);

    // The same cell is now expanded. The availability label is the entry that follows the
    // description in the expanded order, so the focus lands where the new content begins.
    configure(SummaryValues{}, false, false);
    cell->refreshAccessibilityFocus(false);
    advance(0.3);
    EXPECT_EQ(bus.focusedElement(), cell->availableLabel);
}

TEST_F(SummaryCell, ExpandingABareBlockPostsTheLayoutChangeWithoutAnElement) {
    SummaryValues values;
    // Removes everything that expanding would add to the reading order, which leaves no target for
    // the focus. The layout change must still be posted once, with no element attached.
    values.available.reset();
    values.director.reset();
    values.casts.reset();
    values.findUs.reset();
    values.related.reset();
    configure(values, false, false);
    cell->refreshAccessibilityFocus(false);
    advance(0.3);
    auto posts = ui::AccessibilityBus::shared().posts(ui::AccessibilityNotification::layoutChanged);
    // Must hold before posts[0] is read.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_FALSE(posts[0].hadElement);
}

TEST_F(SummaryCell, AReleasedCellMovesNoFocus) {
    cell->refreshAccessibilityFocus(true);
    // Drops the fixture's reference while the focus move is still pending. The delayed work must
    // neither keep the cell alive nor post for it once the delay has passed.
    cell.reset();
    advance(0.3);
    EXPECT_TRUE(ui::AccessibilityBus::shared().posts(ui::AccessibilityNotification::layoutChanged).empty());
}

// ---- larger text

TEST_F(SummaryCell, AtAStandardSizeTheLargerTextLayoutChangesNothing) {
    // The largest size below the accessibility sizes, so it tests the boundary from the standard
    // side.
    useTextSize(ui::ContentSizeCategory::extraExtraExtraLarge);
    configure(SummaryValues{});
    // No set of larger-text constraints has been made at all, and the badge width and column axis
    // keep their ordinary values.
    EXPECT_FALSE(cell->largerTextConstraints());
    EXPECT_EQ(cell->classificationImageViewWidthConstraint->constant(), 24);
    EXPECT_EQ(cell->secondColumnStack->axis(), ui::LayoutAxis::vertical);
}

TEST_F(SummaryCell, AtTheLargestSizeTheMinimumIsCappedAtSeventy) {
    useTextSize(ui::ContentSizeCategory::accessibilityExtraExtraExtraLarge);
    configure(SummaryValues{});
    // Both loops read through this optional set, so the test stops here if it is missing.
    ASSERT_TRUE(cell->largerTextConstraints());
    for (const auto& c : cell->largerTextConstraints()->showTitleMinimum)
        EXPECT_EQ(c->constant(), 70);
    for (const auto& c : cell->largerTextConstraints()->audioDescriptionMinimum)
        EXPECT_EQ(c->constant(), 70);
    // The same badge is 24 wide at a standard size.
    EXPECT_EQ(cell->classificationImageViewWidthConstraint->constant(), 40);
    EXPECT_EQ(cell->closedCaptionImageViewWidthConstraint->constant(), 50);
    EXPECT_EQ(cell->relatedLinksStackView->spacing(), 120);
    EXPECT_EQ(cell->findUsLinkView->spacing(), 40);
}

TEST_F(SummaryCell, FiveConfigurationsAtAnAccessibilitySizeKeepOneSetOfConstraints) {
    useTextSize(ui::ContentSizeCategory::accessibilityMedium);
    // Starting with an empty genre line makes the zero-height set active first; the later passes
    // with genres then have to swap it for the minimum set.
    SummaryValues hiddenGenres;
    hiddenGenres.genres = "";
    configure(hiddenGenres);
    // The counts are taken after the first pass, once the constraints exist, so any growth comes
    // from a later configuration adding duplicates.
    const auto genreCount = cell->contextualPhrasesLabel->constraints().size();
    const auto titleCount = cell->showTitleLabel->constraints().size();
    // A copy of the set that still points to the same constraint objects. The test can compare
    // identity later and watch the originals change state.
    const auto made = *cell->largerTextConstraints();
    for (const auto& c : made.contextualPhrasesZero)
        EXPECT_TRUE(c->isActive());
    for (const auto& c : made.contextualPhrasesMinimum)
        EXPECT_FALSE(c->isActive());

    // Four more passes on top of the first make five.
    for (int i = 0; i < 4; ++i)
        configure(SummaryValues{});
    EXPECT_EQ(cell->contextualPhrasesLabel->constraints().size(), genreCount);
    EXPECT_EQ(cell->showTitleLabel->constraints().size(), titleCount);
    // Equal pointers mean the first set was reused and not rebuilt with equal values.
    EXPECT_EQ(cell->largerTextConstraints()->contextualPhrasesZero, made.contextualPhrasesZero);
    for (const auto& c : made.contextualPhrasesZero)
        EXPECT_FALSE(c->isActive());
    for (const auto& c : made.contextualPhrasesMinimum) {
        EXPECT_TRUE(c->isActive());
        // The minimum grows with the text size as a floating-point product, so the comparison
        // allows for rounding.
        EXPECT_FLOAT_EQ(c->constant(), 63); // 35 × 1.8
    }
    EXPECT_TRUE(made.watchListTop->isActive());
    EXPECT_EQ(made.watchListTop->constant(), 20);
    EXPECT_EQ(made.showMoreLessTop->constant(), 40);
    EXPECT_EQ(cell->topicsAndButtonsStackView->spacing(), 5);
    EXPECT_EQ(cell->secondColumnStack->distribution(), ui::StackViewDistribution::fillProportionally);
    EXPECT_EQ(cell->watchListButton->titleLabel()->numberOfLines(), 2);
    // No diagnostic may have been recorded in any of the five passes.
    EXPECT_TRUE(ui::diagnostics::all().empty());
}

TEST_F(SummaryCell, OnATabletOnlyTheStepsForEveryDeviceApply) {
    useWindow(ui::EnvironmentPreset::tablet);
    useTextSize(ui::ContentSizeCategory::accessibilityLarge);
    // Read before configure so the test can show that the spacing is untouched on a tablet; a
    // phone at an accessibility size sets it to 5.
    const auto spacing = cell->topicsAndButtonsStackView->spacing();
    configure(SummaryValues{}, true);
    // The set exists on a tablet too, but its phone parts stay empty: no title minimum and no top
    // constraint for the watchlist button.
    ASSERT_TRUE(cell->largerTextConstraints());
    EXPECT_TRUE(cell->largerTextConstraints()->showTitleMinimum.empty());
    EXPECT_FALSE(cell->largerTextConstraints()->watchListTop);
    EXPECT_EQ(cell->topicsAndButtonsStackView->spacing(), spacing);
    // This spacing and the image scaling below are among the steps that apply whatever the device.
    EXPECT_EQ(cell->relatedStackView->spacing(), 60);
    EXPECT_TRUE(cell->watchListButton->adjustsImageSizeForAccessibilityContentSizeCategory());
}

} // namespace
} // namespace tovix::tests
