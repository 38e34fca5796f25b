// The main video row configured in the show page's order: its texts, badges, play and share
// controls, overlay, spoken block and larger-text layout.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowMainVideoCell.hpp"
#include "src/ios/Screens/Show/Cells/tests/ShowCellsTestSupport.hpp"

namespace tovix::tests {
namespace {

namespace ui = platform::ui;
using Style = plume::PlumeTextStyleName;

// What the show page view model hands the main video row.
struct MainVideo {
    std::optional<std::string> primaryTitle;
    std::optional<std::string> secondaryTitle;
    std::optional<std::string> description;
    std::optional<ClassificationDescription> classification;
    std::optional<std::string> advice;
    std::optional<BadgeDescription> closedCaption;
    std::optional<BadgeDescription> audioDescription;
    // Not optional, unlike its neighbours: "no text" is the empty string here, and the spoken
    // block treats that differently from an absent badge.
    std::string audioDescriptionText;
    std::optional<VelkLink> share;
    std::optional<std::string> available;
    std::optional<PlayDescription> play;
    std::optional<float> progress;
    std::optional<std::string> unavailable;
};

// The baseline row with everything set except the unavailable message. Tests copy it and change
// just the fields they are about, so a new value here also changes the spoken strings they expect.
MainVideo fullVideo() {
    MainVideo v;
    v.primaryTitle = "Episode 1";
    v.secondaryTitle = "The Beginning";
    v.description = "Where it all starts.";
    v.classification = ClassificationDescription{"PG", std::string("rated PG")};
    v.advice = "mild themes";
    v.closedCaption = BadgeDescription{"closed_captions/24", std::string("captions available")};
    v.audioDescription = BadgeDescription{"audio/24", std::string("audio description available")};
    v.audioDescriptionText = "audio described";
    v.share =
        VelkLink("/share/1", std::string("share/24"), std::string("Share"), std::string("share this video"));
    v.available = "Available for 30 days";
    v.play =
        PlayDescription{VelkLink("/play/1", std::nullopt, std::string("Play"), std::string("play episode 1")),
                        std::string("45 min"), 0.5f};
    v.progress = 0.5f;
    return v;
}

class MainVideoCell : public ShowCellsTest {
protected:
    // Runs the refreshes in a fixed order on the same cell, so a second call in a test acts like
    // the reuse of a row. The theme and the width flag go first because the refreshes that follow
    // take no theme or width argument of their own.
    void configure(const MainVideo& v, VelkBrandTheme theme = VelkBrandTheme::defaultTheme) {
        cell->setPreferredTheme(theme);
        cell->isRegularWidth = false;
        cell->refreshBackgroundViews();
        cell->refreshPrimaryTitle(v.primaryTitle);
        cell->refreshSecondaryTitle(v.secondaryTitle);
        cell->refreshDescription(v.description);
        cell->refreshClassificationImage(v.classification);
        cell->refreshClassificationAdvice(v.advice);
        cell->refreshClosedCaptionImage(v.closedCaption);
        cell->refreshAudioDescriptionImage(v.audioDescription, v.audioDescriptionText);
        // The recorder notes the name given here when the event fires; the tests compare these
        // names with its list of calls.
        cell->refreshShare(v.share, recorder->event(recorder, "handleShareTapped"));
        cell->refreshKeyartImage(std::nullopt);
        cell->refreshAvailableText(v.available);
        cell->refreshVideoPlay(v.play, recorder->event(recorder, "handleVelkLink"));
        cell->refreshProgress(v.progress);
        cell->refreshUnavailable(v.unavailable);
        // Takes no arguments, so it can only build the spoken block and the actions from what the
        // earlier refreshes left in the cell. Moved further up, it would speak the previous
        // configuration.
        cell->refreshAccessibility();
        cell->refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(cell->contentView()));
    }
    std::vector<std::string> actionNames() const { return customActionNames(*cell); }
    void SetUp() override {
        ShowCellsTest::SetUp();
        cell = makeCell<VelkShowMainVideoCell>(registerVelkShowMainVideoCellLayout, "VelkShowMainVideoCell");
    }
    std::shared_ptr<VelkShowMainVideoCell> cell;
};

// The full video gives eight spoken parts, joined by ", ": secondary title, audio description,
// captions, rating, advice, description, availability and play. "Episode 1" is left out. The audio
// part is the info text "audio described", not the badge's own "audio description available", and
// the advice "mild themes" gains the word "including".
TEST_F(MainVideoCell, SpeaksTheBlockWithoutThePrimaryTitleAsOneButtonWithPlayThenShare) {
    configure(fullVideo());
    EXPECT_EQ(cell->accessibilityLabel(),
              "The Beginning, audio described, captions available, rated PG, including mild themes, "
              "Where it all starts., Available for 30 days, play episode 1");
    EXPECT_EQ(cell->accessibilityTraits(), ui::AccessibilityTraits::button());
    EXPECT_EQ(actionNames(), (std::vector<std::string>{"play episode 1", "share this video"}));
    // Play and share are offered as actions of the row, so the two controls must stop being
    // elements themselves, or the screen reader would meet them twice.
    EXPECT_FALSE(cell->heroPlayButton->isAccessibilityElement());
    EXPECT_FALSE(cell->shareButton->isAccessibilityElement());
    EXPECT_EQ(cell->heroPlayButton->accessibilityIdentifier(), "highlightVideoPlayButton");

    // Index 1 is share because play comes first. The recorder then holds the share call alone,
    // which shows that the actions are not swapped.
    cell->accessibilityCustomActions()[1]->perform();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"handleShareTapped"}));
}

// Four of the eight parts remain: "The Beginning", two empty ones and "play episode 1". An empty
// part still brings its separator, hence ", , ,", while a dropped part takes its separator with
// it.
TEST_F(MainVideoCell, EmptyTextsKeepTheirPlacesAndAbsentBadgesDrop) {
    auto v = fullVideo();
    v.audioDescriptionText = "";
    v.closedCaption.reset();
    v.classification.reset();
    v.advice.reset();
    v.available.reset();
    v.description.reset();
    configure(v);
    // The hidden description and secondary-title labels keep an empty text: both stay as parts.
    EXPECT_EQ(cell->accessibilityLabel(), "The Beginning, , , play episode 1");
    EXPECT_TRUE(cell->videoDescriptionTextLabel->isHidden());
    EXPECT_TRUE(cell->closedCaptionImageView->isHidden());
}

TEST_F(MainVideoCell, WithoutPlayOrShareLinksThereAreNoActionsAndTheControlsStayElements) {
    auto v = fullVideo();
    v.share.reset();
    // A play description may carry a text such as "LIVE" and no link. The control then has nothing
    // to offer as a row action and remains an element of its own.
    v.play = PlayDescription{std::nullopt, std::string("LIVE"), std::nullopt};
    configure(v);
    EXPECT_TRUE(cell->accessibilityCustomActions().empty());
    EXPECT_TRUE(cell->heroPlayButton->isAccessibilityElement());
    EXPECT_TRUE(cell->shareButton->isAccessibilityElement());
    // Being hidden and being an element are separate states: without a link the share button is
    // hidden, yet its element flag stays true.
    EXPECT_TRUE(cell->shareButton->isHidden());
    // Selecting the row fires the play control's action, with no link on it.
    cell->performVideoPlaying();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"handleVelkLink"}));
}

TEST_F(MainVideoCell, AShareLinkWithoutASpokenTextGivesTheFallbackName) {
    auto v = fullVideo();
    // The visible title "Share" is not used as a substitute for the missing spoken text; the
    // action is still made, under a fixed name. With play reset too, it is the only entry in the
    // list.
    v.share = VelkLink("/share/1", std::string("share/24"), std::string("Share"), std::nullopt);
    v.play.reset();
    configure(v);
    EXPECT_EQ(actionNames(), (std::vector<std::string>{"custom action name not supplied!"}));
    EXPECT_TRUE(cell->heroPlayButton->isHidden());
}

TEST_F(MainVideoCell, TextsTakeTheirStylesAndAbsentOnesHide) {
    configure(fullVideo(), VelkBrandTheme::light);
    const VelkBrandTheme light = VelkBrandTheme::light;
    EXPECT_EQ(cell->videoPrimaryTitleLabel->plumeTextStyleName(), Style::headlineSmall);
    EXPECT_EQ(cell->videoSecondaryTitleLabel->plumeTextStyleName(), Style::headlineXSmall);
    EXPECT_EQ(cell->videoDescriptionTextLabel->numberOfLines(), 0);
    EXPECT_EQ(cell->broadcastAvailableTextLabel->plumeTextStyleName(), Style::bodySmall);
    EXPECT_EQ(cell->classificationAdvice->accessibilityLabel(), "including mild themes");
    EXPECT_EQ(cell->backgroundColor(), light.backgroundColor());
    EXPECT_EQ(cell->backgroundPlateView->backgroundColor(), light.cellHighlightBackgroundColor());
    EXPECT_TRUE(cell->keyartImageView->accessibilityIgnoresInvertColors());
    EXPECT_FALSE(cell->progressView->isHidden());
    // A second call to the builder makes a new link, so this compares the links' contents.
    EXPECT_EQ(cell->shareButton->link(), fullVideo().share);
    // The badges sit in the row at their positions.
    ASSERT_GE(cell->classificationCCStackView->arrangedSubviews().size(), 3u);
    // The order is audio description, captions, rating, the reverse of the order in which the
    // badges are refreshed above. A badge's place therefore does not depend on when its refresh
    // runs.
    EXPECT_EQ(cell->classificationCCStackView->arrangedSubviews()[0], cell->audioDescriptionImageView);
    EXPECT_EQ(cell->classificationCCStackView->arrangedSubviews()[1], cell->closedCaptionImageView);
    EXPECT_EQ(cell->classificationCCStackView->arrangedSubviews()[2], cell->classificationImageView);

    // The same cell is configured again with some values gone, to show what is left over from the
    // first pass. The primary title is hidden and emptied, while the advice keeps its spoken text
    // and the availability label its old text; for those two, only the hidden flag tells that they
    // are out of use.
    auto v = fullVideo();
    v.primaryTitle.reset();
    v.advice.reset();
    v.available = std::nullopt;
    v.progress.reset();
    configure(v, VelkBrandTheme::light);
    EXPECT_TRUE(cell->videoPrimaryTitleLabel->isHidden());
    EXPECT_EQ(cell->videoPrimaryTitleLabel->text(), "");
    EXPECT_TRUE(cell->classificationAdvice->isHidden());
    EXPECT_EQ(cell->classificationAdvice->accessibilityLabel(), "including mild themes");
    EXPECT_TRUE(cell->broadcastAvailableTextLabel->isHidden());
    EXPECT_EQ(cell->broadcastAvailableTextLabel->text(), "Available for 30 days");
    EXPECT_TRUE(cell->progressView->isHidden());
    EXPECT_EQ(cell->videoSecondaryTitleLabel->text(), "The Beginning");
}

TEST_F(MainVideoCell, TheRegularKeyWindowTakesTheLargerPrimaryTitle) {
    // The cell already exists and its regular-width flag is set to false on configuring, yet the
    // large style is chosen: the title goes by the key window and not by that flag.
    useWindow(ui::EnvironmentPreset::tablet);
    configure(fullVideo());
    EXPECT_EQ(cell->videoPrimaryTitleLabel->plumeTextStyleName(), Style::headlineLarge);
}

TEST_F(MainVideoCell, TheUnavailableOverlayCoversTheRowOnlyWithAText) {
    auto v = fullVideo();
    v.unavailable = "Not available";
    configure(v);
    EXPECT_FALSE(cell->unavailableContainer->isHidden());
    EXPECT_EQ(cell->unavailableLabel->text(), "Not available");
    EXPECT_EQ(cell->unavailableLabel->plumeTextStyleName(), Style::bodyCard);
    EXPECT_EQ(cell->unavailableLabel->textColor(), ui::Color::white());
    EXPECT_TRUE(cell->unavailableImageView->image());
    EXPECT_EQ(cell->unavailableImageView->tintColor(), UIColor::tovixLightGrey());
    EXPECT_EQ(cell->unavailableContainer->backgroundColor(), ui::Color::black().withAlphaComponent(0.7));
    // Configuring again without a message has to hide the overlay, or a reused row would stay
    // covered for a video that can be played.
    configure(fullVideo());
    EXPECT_TRUE(cell->unavailableContainer->isHidden());
}

TEST_F(MainVideoCell, IsNeverSelected) {
    cell->setSelected(true, false);
    EXPECT_FALSE(cell->isSelected());
}

// Each configuration hands over newly made events for play and share. If they piled up on the
// controls instead of replacing the earlier ones, three rounds would make one tap count three
// times.
TEST_F(MainVideoCell, OneTapAfterThreeConfigurationsRunsThePlayHandlerOnce) {
    for (int i = 0; i < 3; ++i)
        configure(fullVideo());
    EXPECT_TRUE(cell->heroPlayButton->button()->tap());
    EXPECT_EQ(recorder->count("handleVelkLink"), 1u);
    EXPECT_TRUE(cell->shareButton->tap());
    EXPECT_EQ(recorder->count("handleShareTapped"), 1u);
}

// The expected sizes for one text size: "classification" is both the width and the height of the
// rating image, "badges" the side of the audio description and caption images.
struct SizeCase {
    const char* name;
    ui::ContentSizeCategory category;
    double classification;
    double badges;
    int secondaryLines;
};
// GoogleTest finds this by its name and the parameter type, and prints the case name in messages
// instead of the struct's raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class MainVideoLargerText : public MainVideoCell, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(MainVideoLargerText, GrowsTheBadgesOnlyAtAccessibilitySizes) {
    // Has to come before configuring, because the last refresh there reads the text size through
    // the content view's environment and sets the constants once.
    useTextSize(GetParam().category);
    configure(fullVideo());
    EXPECT_EQ(cell->classificationImageViewWidthConstraint->constant(), GetParam().classification);
    EXPECT_EQ(cell->classificationImageViewHeightConstraint->constant(), GetParam().classification);
    EXPECT_EQ(cell->audioDescriptionImageViewWidthConstraint->constant(), GetParam().badges);
    EXPECT_EQ(cell->closedCaptionImageViewHeightConstraint->constant(), GetParam().badges);
    EXPECT_EQ(cell->videoSecondaryTitleLabel->numberOfLines(), GetParam().secondaryLines);
    // The badge size doubles as the mark of an accessibility size: 50 expects true, 24 false. A
    // new case with another enlarged size needs this condition changed as well.
    EXPECT_EQ(cell->shareButton->adjustsImageSizeForAccessibilityContentSizeCategory(),
              GetParam().badges == 50);
}

// The two categories are neighbours on either side of the limit: the largest standard size still
// gives 24-point images and one title line, the smallest accessibility size gives 40, 50 and five
// lines.
INSTANTIATE_TEST_SUITE_P(
    ShowCells, MainVideoLargerText,
    ::testing::Values(SizeCase{"standardSize", ui::ContentSizeCategory::extraExtraExtraLarge, 24, 24, 1},
                      SizeCase{"accessibilitySize", ui::ContentSizeCategory::accessibilityMedium, 40, 50, 5}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tovix::tests
