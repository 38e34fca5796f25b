// The episode and extra row configured in the show page's order: its elements, its composed
// spoken label, its custom actions and its larger-text layout.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ui/Diagnostics.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowSeriesCell.hpp"
#include "src/ios/Screens/Show/Cells/tests/ShowCellsTestSupport.hpp"

namespace tovix::tests {
namespace {

namespace ui = platform::ui;
using Style = plume::PlumeTextStyleName;

// The row view model's values as plain fields.
struct RowValues {
    VelkShowCollapseExpandItem collapseExpand;
    std::optional<VelkStatusTheme> statusTheme;
    std::optional<VelkLink> playLink;
    std::optional<platform::Url> keyartImageUrl;
    std::optional<VelkShowVideoDurationItem> duration;
    std::optional<float> resumeProgress;
    std::optional<std::string> progressAccessible;
    std::string title;
    std::optional<ClassificationDescription> classification;
    std::optional<std::string> classificationAdvice;
    std::optional<BadgeDescription> closedCaption;
    std::optional<BadgeDescription> audioDescription;
    // A plain string where its neighbours are optional: the composed label has a place for it even
    // when it is empty, which is why the expected labels start "Episode 7. . captions".
    std::string audioDescriptionAccessibilityText;
    std::optional<std::string> broadcastAvailableText;
    std::optional<std::string> descriptionText;
    std::optional<VelkLink> shareLink;
    std::optional<VelkShowCastItem> cast;
    std::optional<VelkShowLinksItem> relatedLinks;
    std::optional<std::string> unavailableText;
};

// The baseline row each test copies and then adjusts. Status, key art, resume progress, advice,
// audio description badge, broadcast text, related links and unavailable text stay unset, so a
// test that needs one must assign it before calling configure.
RowValues episode() {
    RowValues row;
    row.collapseExpand = {"chevronDown", "more details"};
    row.playLink = VelkLink("/play/7", std::nullopt, std::string("Play"), std::string("play episode 7"));
    // The length is 3900, that is 1 hour 5 minutes. The label test formats the same number itself,
    // so a change here has to be made there too.
    row.duration = VelkShowVideoDurationItem{3900, std::nullopt, "play/16"};
    row.title = "Episode 7";
    row.classification = ClassificationDescription{"M", std::string("rated M")};
    row.closedCaption = BadgeDescription{"closed_captions/24", std::string("captions")};
    row.audioDescriptionAccessibilityText = "";
    row.descriptionText = "A long night.";
    row.shareLink =
        VelkLink("/share/7", std::string("share/24"), std::string("Share"), std::string("share episode 7"));
    row.cast = VelkShowCastItem{"Cast", "Ann, Bob"};
    return row;
}

class SeriesCell : public ShowCellsTest {
protected:
    // Runs the refresh calls in the page's order on the one cell, so calling it again stands for
    // reuse of a row. Width, theme and collapse state are set before the refreshes that depend on
    // them, and the accessibility steps come last because they work from what the earlier calls
    // left on the cell.
    void configure(const RowValues& row, bool regular, bool collapsed, const std::string& indexPath = "8_0") {
        cell->isRegularWidth = regular;
        cell->setPreferredTheme(VelkBrandTheme::defaultTheme);
        cell->isCollapsed = collapsed;
        cell->refreshBackgrounds();
        cell->refreshCollapseExpandButton(row.collapseExpand,
                                          recorder->event(recorder, "handleVideoItemCollapseExpandTapped"));
        cell->refreshStatusTag(row.statusTheme);
        cell->refreshPlayButton(row.playLink, recorder->event(recorder, "handleVelkLink"));
        cell->refreshKeyartImage(row.keyartImageUrl);
        cell->refreshDurationTime(row.duration);
        cell->refreshResumeTime(row.resumeProgress, row.progressAccessible);
        cell->refreshPrimaryTitle(row.title);
        cell->refreshClassification(row.classification);
        cell->refreshClassificationAdvice(row.classificationAdvice);
        cell->refreshClosedCaption(row.closedCaption);
        cell->refreshAudioDescription(row.audioDescription, row.audioDescriptionAccessibilityText);
        cell->refreshBroadcastAvailableText(row.broadcastAvailableText);
        cell->refreshDescription(row.descriptionText);
        cell->refreshShareButton(row.shareLink, recorder->event(recorder, "handleShareTapped"));
        cell->refreshCast(row.cast);
        cell->refreshRelatedLinkButtons(row.relatedLinks, recorder->event(recorder, "handleVelkLink"));
        cell->refreshUnavailable(row.unavailableText);
        cell->refreshForSizeClass();
        cell->refreshCollapseExpandConstraints(collapsed);
        // The row's place becomes part of its identifier: the default "8_0" gives "videoCell_8_0".
        cell->refreshAccessibility("videoCell_" + indexPath);
        // The larger-text step takes its text size from an environment built here on each call, so
        // a size set after the cell was loaded still takes effect at the next configure.
        cell->refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(cell->aboveTheFoldStack));
    }
    std::vector<std::string> actionNames() const { return customActionNames(*cell); }
    // The base SetUp goes first: it installs the environment, the key window and the shared
    // layouts that must exist before the cell's own layout file is loaded.
    void SetUp() override {
        ShowCellsTest::SetUp();
        cell = makeCell<VelkShowSeriesCell>(registerVelkShowSeriesCellLayout, "VelkShowSeriesCell");
    }
    std::shared_ptr<VelkShowSeriesCell> cell;
};

// ---- the composed label

struct LabelCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // hold only letters, digits and underscores.
    const char* name;
    bool collapsed;
    bool regular;
    std::string expected;
};
// GoogleTest finds this overload through the argument's namespace and prints the short name in
// failure messages instead of a dump of the struct's bytes.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

class SeriesCellLabel : public SeriesCell, public ::testing::WithParamInterface<LabelCase> {};

// The parts are joined with ". ", and an empty part still gets its separator. Collapsed and
// compact gives title, empty audio description, captions, classification and empty advice:
// "Episode 7. . captions. rated M. ". The description joins when collapsed in regular width or
// expanded in compact width, but is left out when expanded in regular width. Its own full stop
// explains the ".. " that follows it.
TEST_P(SeriesCellLabel, JoinsItsPartsByCollapseStateAndWidth) {
    auto row = episode();
    // Without a duration the expected labels can be plain literals, as the spoken length would
    // otherwise have to come from the formatter.
    row.duration.reset();
    configure(row, GetParam().regular, GetParam().collapsed);
    EXPECT_EQ(cell->accessibilityLabel(), GetParam().expected);
    // Assigning a label changes nothing.
    cell->setAccessibilityLabel(std::string("something else"));
    EXPECT_EQ(cell->accessibilityLabel(), GetParam().expected);
}

// Empty audio-description and advice texts keep their places; the broadcast text is empty too.
INSTANTIATE_TEST_SUITE_P(
    ShowCells, SeriesCellLabel,
    ::testing::Values(
        LabelCase{"collapsedCompact", true, false, "Episode 7. . captions. rated M. "},
        LabelCase{"collapsedRegular", true, true, "Episode 7. . captions. rated M. . A long night."},
        LabelCase{"expandedCompact", false, false,
                  "Episode 7. . captions. rated M. . A long night.. . Cast. Ann, Bob"},
        LabelCase{"expandedRegular", false, true, "Episode 7. . captions. rated M. . . Cast. Ann, Bob"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the optional parts are filled in. Advice is spoken with "including " before it and the
// length with "video duration " before it; status comes after the advice, and resume progress
// comes last.
TEST_F(SeriesCell, StatusDurationAndResumeJoinTheLabelAndAHiddenBadgeStillSpeaks) {
    auto row = episode();
    row.statusTheme = VelkStatusTheme::live("LIVE");
    row.resumeProgress = 0.4f;
    row.progressAccessible = "40 percent watched";
    row.classificationAdvice = "violence";
    configure(row, false, true);
    platform::DurationFormatter words;
    words.unitsStyle = platform::DurationFormatter::UnitsStyle::spellOut;
    words.allowedUnits = platform::DurationFormatter::hour | platform::DurationFormatter::minute;
    // The words are produced at run time with the spelled-out hour and minute style, so the
    // expectation does not fix the formatter's exact wording.
    const auto spoken = *words.string(3900);
    EXPECT_EQ(cell->accessibilityLabel(),
              "Episode 7. . captions. rated M. including violence. LIVE. video duration " + spoken +
                  ". 40 percent watched");

    // A captions badge whose icon cannot be had is hidden, yet the reader still hears it.
    row.closedCaption = BadgeDescription{"no_such_icon/24", std::string("captions")};
    // Unlike empty advice, an absent status or duration takes its separator along: the second
    // label goes straight from "including violence" to "40 percent watched", with no empty place
    // between them.
    row.statusTheme.reset();
    row.duration.reset();
    configure(row, false, true);
    // Hiding is checked on the badge view and speech on the composed label, since the label takes
    // the captions text from the row's values and not from the badge's visibility.
    EXPECT_TRUE(cell->closedCaptionImageViews.front()->isHidden());
    EXPECT_EQ(cell->accessibilityLabel(),
              "Episode 7. . captions. rated M. including violence. 40 percent watched");
    EXPECT_EQ(cell->accessibilityIdentifier(), "videoCell_8_0");
    EXPECT_TRUE(cell->shouldGroupAccessibilityChildren());
}

// ---- custom actions

TEST_F(SeriesCell, ActionsComeInOrderAndTheirViewsStopBeingElements) {
    // Two related links are needed to show that they follow the fixed actions in their list order,
    // each named by its own title.
    auto row = episode();
    row.relatedLinks = VelkShowLinksItem{
        "Related", {VelkLink::withTitle("/r/1", "News"), VelkLink::withTitle("/r/2", "Sport")}};
    configure(row, true, false);
    EXPECT_EQ(actionNames(), (std::vector<std::string>{"more details", "play episode 7", "share episode 7",
                                                       "News", "Sport"}));
    // Once a control is offered as a custom action it must not be an element as well, or the
    // reader would meet the same control twice. The related heading is withdrawn along with them.
    EXPECT_FALSE(cell->collapseExpandButton->isAccessibilityElement());
    EXPECT_FALSE(cell->playButton->isAccessibilityElement());
    EXPECT_FALSE(cell->shareButtons[0]->isAccessibilityElement());
    EXPECT_FALSE(cell->relatedTitleLabel->isAccessibilityElement());
    // Index 2 is the share action, after collapse and play. Comparing the whole call list also
    // proves that performing it ran no other handler.
    cell->accessibilityCustomActions()[2]->perform();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"handleShareTapped"}));
}

// The cell holds several share buttons, yet one share action is expected, for the width in use.
// The baseline row has no related links, so only the play link has to be removed.
TEST_F(SeriesCell, WithoutPlayAndRelatedLinksOnlyCollapseAndTheWidthsShareRemain) {
    auto row = episode();
    row.playLink.reset();
    configure(row, false, true);
    EXPECT_EQ(actionNames(), (std::vector<std::string>{"more details", "share episode 7"}));
    EXPECT_TRUE(cell->playButton->isHidden());
    // The stored accessibility item must go together with the button, otherwise an action could
    // remain for a control that is not on screen.
    EXPECT_FALSE(cell->playButtonAccessibilityViewItem);
}

// The share action is found by the button's accessibility identifier. Renaming all the variants
// before the row is configured leaves nothing to match, so the action is missing although the row
// still has a share link.
TEST_F(SeriesCell, AShareVariantWithoutItsIdentifierNeverBecomesAnAction) {
    for (const auto& button : cell->shareButtons)
        button->setAccessibilityIdentifier(std::string("someOtherShareButton"));
    configure(episode(), false, true);
    EXPECT_EQ(actionNames(), (std::vector<std::string>{"more details", "play episode 7"}));
}

// Configuring again must replace the play handler and not add another: three configurations
// followed by one tap have to give a count of 1, not 3.
TEST_F(SeriesCell, OneTapAfterThreeConfigurationsRunsThePlayHandlerOnce) {
    for (int i = 0; i < 3; ++i)
        configure(episode(), false, true);
    auto& play = *cell->playButton;
    EXPECT_EQ(play.link(), episode().playLink);
    // An assertion that ends the test, because the next line dereferences the title.
    ASSERT_TRUE(play.attributedTitle(ui::ControlState::normal()));
    // The visible title is a single space even though the link's title is "Play"; the spoken name
    // reaches the reader through the custom action instead.
    EXPECT_EQ(play.attributedTitle(ui::ControlState::normal())->utf8(), " ");
    EXPECT_TRUE(play.tap());
    EXPECT_EQ(recorder->count("handleVelkLink"), 1u);
    // Calling the cell's method directly reaches the same handler as the tap, which takes the
    // count from 1 to 2.
    cell->playSelectedEpisode();
    EXPECT_EQ(recorder->count("handleVelkLink"), 2u);
}

// ---- elements

TEST_F(SeriesCell, DurationShowsTheDisplayTextButSpeaksTheSpelledOutLength) {
    // The display text replaces only what is drawn. The spoken label still comes from the 5400
    // seconds, which is 1 hour 30 minutes.
    auto row = episode();
    row.duration = VelkShowVideoDurationItem{5400, std::string("LIVE NOW"), "play/16"};
    configure(row, false, true);
    platform::DurationFormatter words;
    words.unitsStyle = platform::DurationFormatter::UnitsStyle::spellOut;
    words.allowedUnits = platform::DurationFormatter::hour | platform::DurationFormatter::minute;
    EXPECT_FALSE(cell->durationContainerView->isHidden());
    EXPECT_EQ(cell->durationTitleLabel->text(), "LIVE NOW");
    EXPECT_EQ(cell->durationTitleLabel->plumeTextStyleName(), Style::button);
    EXPECT_EQ(cell->durationTitleLabel->accessibilityLabel(), words.string(5400));
    EXPECT_EQ(cell->durationContainerView->backgroundColor(), ui::Color::black());

    // With no display text the badge falls back to the formatted length, here 600 seconds or 10
    // minutes, in the formatter's default style and not the spelled-out one.
    row.duration = VelkShowVideoDurationItem{600, std::nullopt, "play/16"};
    configure(row, false, true);
    platform::DurationFormatter badge;
    badge.allowedUnits = platform::DurationFormatter::hour | platform::DurationFormatter::minute;
    EXPECT_EQ(cell->durationTitleLabel->text(), badge.string(600));

    row.duration.reset();
    configure(row, false, true);
    EXPECT_TRUE(cell->durationContainerView->isHidden());
    // Clearing the duration hides the container but leaves the last spoken text, for 600, on the
    // label. The label's text therefore can't be used to tell whether the row has a duration.
    EXPECT_EQ(cell->durationTitleLabel->accessibilityLabel(), words.string(600));
}

// The texts are set first and then cleared on the same cell. Starting without them would prove
// nothing about leftovers from an earlier row.
TEST_F(SeriesCell, AbsentAdviceAndBroadcastTextsEmptyTheirLabelsButNeverHideThem) {
    auto row = episode();
    row.classificationAdvice = "drug use";
    row.broadcastAvailableText = "Aired Monday";
    configure(row, false, false);
    row.classificationAdvice.reset();
    row.broadcastAvailableText.reset();
    configure(row, false, false);
    for (const auto& label : cell->classificationAdviceLabels) {
        EXPECT_EQ(label->text(), "");
        EXPECT_FALSE(label->isHidden());
    }
    for (const auto& label : cell->broadcastAvailableTextLabels) {
        EXPECT_EQ(label->text(), "");
        EXPECT_FALSE(label->isHidden());
    }
    // The stored advice is an empty string and not an absent value, which is what keeps its place
    // in the composed label.
    EXPECT_EQ(cell->classificationAdviceText, "");
}

struct UnavailableCase {
    const char* name;
    bool regular;
};
void PrintTo(const UnavailableCase& c, std::ostream* os) {
    *os << c.name;
}

class SeriesCellUnavailable : public SeriesCell, public ::testing::WithParamInterface<UnavailableCase> {};

// The two views exclude each other by width, while the text is written to the label in both cases,
// even in compact width where the label is hidden.
TEST_P(SeriesCellUnavailable, ShowsTheTextInRegularWidthAndTheIconInCompact) {
    auto row = episode();
    row.unavailableText = "Expired";
    configure(row, GetParam().regular, true);
    EXPECT_FALSE(cell->unavailableContainerView->isHidden());
    EXPECT_EQ(cell->unavailableLabel->isHidden(), !GetParam().regular);
    EXPECT_EQ(cell->unavailableImageView->isHidden(), GetParam().regular);
    EXPECT_EQ(cell->unavailableLabel->text(), "Expired");
    EXPECT_EQ(cell->unavailableImageView->tintColor(), ui::Color::white());
    // The second pass reuses the cell for an available row, so the container shown a moment ago
    // has to be hidden again.
    row.unavailableText.reset();
    configure(row, GetParam().regular, true);
    EXPECT_TRUE(cell->unavailableContainerView->isHidden());
}

INSTANTIATE_TEST_SUITE_P(ShowCells, SeriesCellUnavailable,
                         ::testing::Values(UnavailableCase{"regularWidth", true},
                                           UnavailableCase{"compactWidth", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeriesCell, CollapseStateAndWidthSwitchTheAreasAndSpacing) {
    // Read before the first configure, because the regular-width pass sets this spacing to 0 and
    // the original value could not be had afterwards.
    const double layoutSpacing = cell->descriptionCompactWidthStackView->spacing();
    configure(episode(), false, true);
    EXPECT_TRUE(cell->expandBackgroundView->isHidden());
    EXPECT_EQ(cell->bottomPaddingConstraint->constant(), 19);
    // Goes from compact to regular and back again on one cell, so that each state must undo the
    // other: the bottom padding goes from 19 to 0 and the stack's spacing to 0.
    configure(episode(), true, false);
    EXPECT_FALSE(cell->expandBackgroundView->isHidden());
    EXPECT_EQ(cell->bottomPaddingConstraint->constant(), 0);
    EXPECT_TRUE(cell->descriptionCompactWidthStackView->isHidden());
    EXPECT_EQ(cell->descriptionCompactWidthStackView->spacing(), 0);
    for (const auto& view : cell->activeViewWhenRegularWidth)
        EXPECT_FALSE(view->isHidden());
    configure(episode(), false, false);
    EXPECT_FALSE(cell->descriptionCompactWidthStackView->isHidden());
    // The spacing from the layout file has to return. A cell that kept the 0 would show its
    // compact description without gaps.
    EXPECT_EQ(cell->descriptionCompactWidthStackView->spacing(), layoutSpacing);
    for (const auto& view : cell->activeViewWhenRegularWidth)
        EXPECT_TRUE(view->isHidden());
    EXPECT_EQ(cell->expandBackgroundView->backgroundColor(),
              VelkBrandTheme(VelkBrandTheme::defaultTheme).cellOpenBackgroundColor());
}

TEST_F(SeriesCell, CastAndRelatedGroupsHideWithoutItemsAndKeepTheirContent) {
    auto row = episode();
    row.relatedLinks = VelkShowLinksItem{
        "Related", {VelkLink::withTitle("/r/1", "News"), VelkLink::withTitle("/r/2", "Sport")}};
    configure(row, false, false);
    EXPECT_FALSE(cell->relatedContainerStackView->isHidden());
    EXPECT_EQ(cell->relatedLinksStackView->arrangedSubviews().size(), 2u);
    // Going from two links to one shows how buttons are reused: the second stays arranged but
    // hidden, so the stack still counts 2 while the accessibility items count 1.
    row.relatedLinks = VelkShowLinksItem{"Related", {VelkLink::withTitle("/r/3", "Arts")}};
    configure(row, false, false);
    ASSERT_EQ(cell->relatedLinksStackView->arrangedSubviews().size(), 2u);
    EXPECT_TRUE(cell->relatedLinksStackView->arrangedSubviews()[1]->isHidden());
    ASSERT_TRUE(cell->relatedAccessibilityViewItems);
    EXPECT_EQ(cell->relatedAccessibilityViewItems->size(), 1u);

    // Both groups disappear but the cast names stay in their label, whereas the related
    // accessibility items are dropped entirely so that no action outlives its link.
    row.cast.reset();
    row.relatedLinks.reset();
    configure(row, false, false);
    EXPECT_TRUE(cell->castContainerStackView->isHidden());
    EXPECT_EQ(cell->castNamesLabel->text(), "Ann, Bob");
    EXPECT_TRUE(cell->relatedContainerStackView->isHidden());
    EXPECT_FALSE(cell->relatedAccessibilityViewItems);
    // The absent cast adds no parts at all. The label ends in ".. " because the description's own
    // full stop is followed by the separator and the empty broadcast text.
    EXPECT_EQ(cell->accessibilityLabel(), "Episode 7. . captions. rated M. . video duration " +
                                              *cell->durationTitleLabel->accessibilityLabel() +
                                              ". A long night.. ");
}

// ---- larger text

TEST_F(SeriesCell, AtAStandardSizeTheLargerTextStepChangesNothing) {
    // Taken from the freshly loaded layout, so the comparison holds whatever axis the layout file
    // gives the stack.
    const auto axis = cell->aboveTheFoldStack->axis();
    configure(episode(), false, true);
    EXPECT_EQ(cell->aboveTheFoldStack->axis(), axis);
    EXPECT_EQ(cell->classificationImageViewWidthConstraint->constant(), 24);
}

TEST_F(SeriesCell, AtAnAccessibilitySizeTheTopPartIsRearrangedOnceHoweverOftenConfigured) {
    // The cell was already loaded at the standard size in SetUp, so the rearrangement has to come
    // from configure and not from loading.
    useTextSize(ui::ContentSizeCategory::accessibilityExtraExtraExtraLarge);
    // Repeated on purpose: a step that added constraints on each pass would end with more than
    // three on the collapse button.
    for (int i = 0; i < 5; ++i)
        configure(episode(), false, true);
    EXPECT_EQ(cell->aboveTheFoldStack->axis(), ui::LayoutAxis::vertical);
    EXPECT_EQ(cell->aboveTheFoldStack->distribution(), ui::StackViewDistribution::equalSpacing);
    EXPECT_EQ(cell->aboveTheFoldStack->spacing(), 20);
    for (const auto& c :
         {cell->classificationImageViewWidthConstraint, cell->classificationImageViewHeightConstraint,
          cell->audioDescriptionImageViewWidthConstraint, cell->audioDescriptionImageViewHeightConstraint,
          cell->closedCaptionImageViewWidthConstraint, cell->closedCaptionImageViewHeightConstraint})
        EXPECT_EQ(c->constant(), 50);
    // The collapse button's constraints were replaced: three, the size capped at 88.
    const auto& builder = cell->collapseExpandButton->builderConstraints();
    ASSERT_EQ(builder.size(), 3u);
    EXPECT_EQ(builder[1]->constant(), 88);
    EXPECT_TRUE(
        cell->collapseExpandButton->imageView()->adjustsImageSizeForAccessibilityContentSizeCategory());
    EXPECT_TRUE(cell->shareButtons[0]->adjustsImageSizeForAccessibilityContentSizeCategory());
    EXPECT_TRUE(cell->primaryTitleLabel->adjustsFontSizeToFitWidth());
    // No diagnostics may have been recorded by the toolkit during the five passes.
    EXPECT_TRUE(ui::diagnostics::all().empty());
}

} // namespace
} // namespace tovix::tests
