/*
 * Checks what a card shows, speaks and loads for a given model. Most tests configure the card of
 * one cell, often several times, because cards are reused and it matters which values each
 * configuration rewrites and which it leaves alone. Pictures arrive separately: configureCard
 * makes the request, the test completes it by index, and runUntilIdle lets the result land or be
 * dropped. The rail tests repeat this with cells recycled by a real collection view, and the last
 * tests expect the process to stop when the layout or an outlet is missing.
 */
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"

#include <gtest/gtest.h>

#include "platform/ui/Environment.hpp"
#include "src/ios/Extensions/TextExtensions.hpp"
#include "src/shared/Components/CardView/VelkCardTableCell.hpp"
#include "src/shared/Components/CardView/tests/CardTestSupport.hpp"

namespace tovix::tests {
namespace {

using platform::ui::AccessibilityTraits;
using platform::ui::Color;
using platform::ui::ContentSizeCategory;
using platform::ui::LayoutAttribute;
using platform::ui::LayoutAxis;

class CardView : public CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        // Made only after the base SetUp, since creating the cell creates its card, and that stops
        // the process if the layout file is not registered.
        cell = std::make_shared<VelkCardCollectionCell>();
    }
    std::shared_ptr<VelkCardCollectionCell> cell;
    // The card is tested inside a cell because it sizes its image against its superview and writes
    // its spoken label to the cell passed to configureCard.
    VelkCardView_ios& card() { return *cell->card(); }
};

TEST_F(CardView, AModelThatSuppliesOnlyItsThemeGivesTheDefaults) {
    card().configureCard(ThemeOnlyModel(), *cell);

    EXPECT_EQ(card().mainStackView->axis(), LayoutAxis::horizontal);
    EXPECT_EQ(card().mainStackView->alignment(), platform::ui::StackViewAlignment::top);
    EXPECT_EQ(card().mainStackView->spacing(), 8);
    EXPECT_EQ(card().mainStackView->distribution(), platform::ui::StackViewDistribution::fill);
    EXPECT_EQ(card().widthConstraint->constant(), 0);
    EXPECT_FALSE(card().heightConstraint->isActive());
    // This 12 is kept unless the model's ignoreTopReservedPaddingForStatus is true, which brings
    // it to 0.
    EXPECT_EQ(card().topPaddingForStatusTagConstraint->constant(), 12);
    EXPECT_EQ(card().primaryLabel->text(), "");
    EXPECT_EQ(card().secondaryLabel->text(), "");
    EXPECT_EQ(card().primaryLabel->numberOfLines(), 1); // untouched: the layout file's
    EXPECT_EQ(card().backgroundColor(), Color::clear());
    EXPECT_EQ(card().backgroundView->backgroundColor(), Color::clear());
    EXPECT_EQ(card().leadingMarginConstraint->constant(), 0);
    EXPECT_EQ(card().trailingMarginConstraint->constant(), 0);
    EXPECT_TRUE(card().richMediaOverlayView->type().isNone());
    EXPECT_TRUE(card().richMediaOverlayView->isHidden());
    EXPECT_TRUE(card().resumeProgressView->isHidden());
    EXPECT_EQ(card().imageView->image(), nullptr);
    // The background is set even though no picture was asked for, so the image area is coloured by
    // the theme and not left as it was.
    EXPECT_EQ(card().imageView->backgroundColor(),
              VelkBrandTheme(VelkBrandTheme::light).imageBackgroundColor());
    // Keeps pictures in their real colours when the user turns on inverted colours.
    EXPECT_TRUE(card().imageView->accessibilityIgnoresInvertColors());
    EXPECT_EQ(images->requestCount(), 0u);
    // The hosting cell speaks for the card.
    EXPECT_TRUE(cell->isAccessibilityElement());
    // The primary text closes with ". " even when it is absent; an absent secondary text, badge
    // and bar add nothing.
    EXPECT_EQ(cell->accessibilityLabel(), ". ");
    EXPECT_EQ(cell->accessibilityTraits(), AccessibilityTraits::button());
    // The badge is drawn in front of the image.
    EXPECT_EQ(card().imageContainer->subviews().back(), card().richMediaOverlayView);
}

TEST_F(CardView, TheImageWidthIsRemadeSideBySideOnlyAndAlwaysRemovedFirst) {
    CardModel side;
    CardModel stacked;
    stacked.vertical = true;

    card().configureCard(side, *cell);
    // Holding the old constraint in a variable lets the test see that it was deactivated, not
    // merely forgotten by the card. It also keeps its address in use, so the later comparison with
    // the new one is reliable.
    auto first = card().imageWidth;
    ASSERT_TRUE(first);
    ASSERT_EQ(first->layoutConstraints().size(), 1u);
    const auto& width = *first->layoutConstraints().front();
    EXPECT_EQ(width.firstAttribute(), LayoutAttribute::width);
    EXPECT_EQ(width.secondItem().view(), card().superview());
    // The image takes its width from the card's superview, not from the card: in a superview 320
    // wide, 0.4 gives 128.
    EXPECT_EQ(width.multiplier(), 0.4);
    EXPECT_TRUE(first->isActive());

    // Stacked, the image has no width of its own, so the old constraint is taken away and none
    // replaces it. Left active, it would hold the image at 0.4 of the width.
    card().configureCard(stacked, *cell);
    EXPECT_FALSE(first->isActive());
    EXPECT_FALSE(card().imageWidth);
    EXPECT_EQ(card().mainStackView->axis(), LayoutAxis::vertical);
    EXPECT_EQ(card().mainStackView->alignment(), platform::ui::StackViewAlignment::fill);
    // Negative spacing makes the stacked parts overlap by 6 points.
    EXPECT_EQ(card().mainStackView->spacing(), -6);
    EXPECT_TRUE(card().labelStackTopSpacer->isHidden());
    EXPECT_FALSE(card().primaryLabelSpacerConstraint->isActive());

    card().configureCard(side, *cell);
    ASSERT_TRUE(card().imageWidth);
    EXPECT_NE(card().imageWidth, first);
    EXPECT_TRUE(card().imageWidth->isActive());
    EXPECT_FALSE(card().labelStackTopSpacer->isHidden());
    EXPECT_TRUE(card().primaryLabelSpacerConstraint->isActive());
    // One active width, never one per configuration.
    int active = 0;
    // Only active constraints are counted, since inactive ones may remain in the list without
    // affecting the layout. Three configurations, two of them side by side, must leave exactly
    // one.
    for (const auto& c : card().imageView->builderConstraints())
        active += c->isActive() && c->firstAttribute() == LayoutAttribute::width;
    EXPECT_EQ(active, 1);

    // A card with no superview gets no width constraint.
    auto loose = VelkCardView_ios::create();
    // The width is relative to the superview, so without one there is nothing to take 0.4 of.
    loose->configureCard(side, *cell);
    EXPECT_FALSE(loose->imageWidth);
}

// The card is configured with every size set and then again with the height and title removed, to
// show which values go back and which stay.
TEST_F(CardView, SizesMarginsAndTheSpacerFollowTheModel) {
    CardModel model;
    model.width = 150;
    model.height = 210;
    model.ignoreStatusPadding = true;
    model.hideSpacer = true;
    model.primary = text("Title");
    model.primaryLines = 3;
    card().configureCard(model, *cell);
    EXPECT_EQ(card().widthConstraint->constant(), 150);
    EXPECT_TRUE(card().heightConstraint->isActive());
    EXPECT_EQ(card().heightConstraint->constant(), 210);
    EXPECT_EQ(card().topPaddingForStatusTagConstraint->constant(), 0);
    EXPECT_TRUE(card().labelStackTopSpacer->isHidden()); // hidden although side by side
    EXPECT_EQ(card().primaryLabel->numberOfLines(), 3);
    EXPECT_EQ(card().primaryLabel->text(), "Title");

    // An absent item empties the text only: the line count stays.
    model.primary.reset();
    // Lowered to 1 so that a count written despite the missing text would show up in place of the
    // 3.
    model.primaryLines = 1;
    // Without a height the constraint is switched off, because a reused card would otherwise keep
    // the last item's 210.
    model.height.reset();
    card().configureCard(model, *cell);
    EXPECT_EQ(card().primaryLabel->text(), "");
    EXPECT_EQ(card().primaryLabel->numberOfLines(), 3);
    EXPECT_FALSE(card().heightConstraint->isActive());
}

// CardModel has no fields for the background and the margins, so this model overrides those
// members directly.
struct MarginModel : CardModel {
    platform::ui::Color background() const { return Color::rgb(0.2, 0.4, 0.6); }
    platform::ui::Color backgroundColor() const override { return background(); }
    float horizontalMargin() const override { return 12; }
    float verticalMargin() const override { return 6; }
};

TEST_F(CardView, BackgroundAndMarginsAreSignedPerEdge) {
    MarginModel model;
    card().configureCard(model, *cell);
    EXPECT_EQ(card().backgroundColor(), model.background());
    EXPECT_EQ(card().backgroundView->backgroundColor(), model.background());
    EXPECT_EQ(card().leadingMarginConstraint->constant(), 12);
    // Constraint constants grow to the right and downwards, so an inset of 12 at the trailing edge
    // is -12 and an inset of 6 at the bottom is -6. A positive constant would push the content out
    // past the edge.
    EXPECT_EQ(card().trailingMarginConstraint->constant(), -12);
    EXPECT_EQ(card().mainTopConstraint->constant(), 6);
    EXPECT_EQ(card().mainBottomConstraint->constant(), -6);
}

// One model and the exact label it must give. An absent optional leaves the model's field unset,
// which is not the same as an empty string.
struct LabelCase {
    std::string name;
    std::optional<std::string> primary, secondary;
    VelkRichMediaType badge;
    std::optional<float> progress;
    std::optional<std::uint64_t> seconds;
    std::string spoken;
};
// GoogleTest finds this through argument-dependent lookup and prints the case's name in its
// messages instead of the bytes of the struct.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

class CardSpokenLabel : public CardView, public ::testing::WithParamInterface<LabelCase> {};

// The order is primary, secondary, badge, progress, each closed by ". ". The primary part is there
// even without a text, the secondary only when it is not empty, the badge whenever there is one,
// and the progress only when the bar is shown and has seconds. So "News" with a badge that has no
// spoken text gives "News. . ", the second stop being the badge's.
TEST_P(CardSpokenLabel, JoinsWhatTheCardShowsInTheFixedOrder) {
    const auto& c = GetParam();
    CardModel model;
    if (c.primary)
        model.primary = text(*c.primary);
    if (c.secondary)
        model.secondary = text(*c.secondary);
    model.badge = c.badge;
    model.progress = c.progress;
    model.seconds = c.seconds;
    card().configureCard(model, *cell);
    EXPECT_EQ(cell->accessibilityLabel(), c.spoken);
    EXPECT_EQ(cell->accessibilityTraits(), AccessibilityTraits::button());
}

// The spoken form of the 90 seconds used in the cases, taken from the formatter so that the
// expectations do not depend on its wording.
const std::string halfWatched = formatVideoProgressAccessible(90);

INSTANTIATE_TEST_SUITE_P(
    Cases, CardSpokenLabel,
    ::testing::Values(LabelCase{"PrimaryOnly", "News", std::nullopt, VelkRichMediaType::none(), std::nullopt,
                                std::nullopt, "News. "},
                      LabelCase{"AbsentPrimaryStillCloses", std::nullopt, "Sub", VelkRichMediaType::none(),
                                std::nullopt, std::nullopt, ". Sub. "},
                      LabelCase{"EmptySecondaryAddsNothing", "News", "", VelkRichMediaType::none(),
                                std::nullopt, std::nullopt, "News. "},
                      LabelCase{"BadgeSpeaksItsText", "News", "Sub",
                                VelkRichMediaType::small("https://img.test/i.png", "3", "3 episodes"),
                                std::nullopt, std::nullopt, "News. Sub. 3 episodes. "},
                      LabelCase{"BadgeWithoutSpokenTextAddsAStop", "News", std::nullopt,
                                VelkRichMediaType::medium(std::nullopt, "3", std::nullopt), std::nullopt,
                                std::nullopt, "News. . "},
                      LabelCase{"ShownBarSpeaksItsProgress", "News", std::nullopt, VelkRichMediaType::none(),
                                0.5f, 90, "News. " + halfWatched + ". "},
                      LabelCase{"HiddenBarSaysNothing", "News", std::nullopt, VelkRichMediaType::none(),
                                std::nullopt, 90, "News. "},
                      LabelCase{"ShownBarWithoutSecondsHasNoLabel", "News", std::nullopt,
                                VelkRichMediaType::none(), 0.5f, std::nullopt, "News. "},
                      LabelCase{"AllFourInOrder", "A", "B",
                                VelkRichMediaType::large(std::nullopt, "C", "Badge"), 0.25f, 90,
                                "A. B. Badge. " + halfWatched + ". "}),
    [](const auto& info) { return info.param.name; });

TEST_F(CardView, TheBarFollowsTheThemeAndKeepsItsLabelWhenSecondsGoAway) {
    CardModel model;
    model.progress = 0.3f;
    model.seconds = 90;
    card().configureCard(model, *cell);
    EXPECT_FALSE(card().resumeProgressView->isHidden());
    EXPECT_FLOAT_EQ(card().resumeProgressView->progress(), 0.3f);
    EXPECT_EQ(card().resumeProgressView->progressTintColor(), card().theme().accentColor());
    // The bar is no element of its own because the cell already speaks its progress; otherwise it
    // would be read twice.
    EXPECT_FALSE(card().resumeProgressView->isAccessibilityElement());

    // A spoken label is written only when there are seconds, so the one from the first
    // configuration stays on the bar. On a fresh card the same model would leave it without one.
    model.seconds.reset();
    card().configureCard(model, *cell);
    EXPECT_EQ(card().resumeProgressView->accessibilityLabel(), halfWatched);
}

TEST_F(CardView, AtAccessibilitySizesBothLabelsTakeFourLinesAndKeepShrinkingAfterwards) {
    CardModel model;
    // Both texts are set because an absent text leaves its label's line count untouched.
    model.primary = text("A long programme title");
    model.secondary = text("Second line");
    platform::ui::Environment::shared()->setPreferredContentSizeCategory(
        ContentSizeCategory::accessibilityLarge);
    card().configureCard(model, *cell);
    for (const auto& label : {card().primaryLabel, card().secondaryLabel}) {
        // The model asks for one line; the accessibility size overrides that with four for both
        // labels.
        EXPECT_EQ(label->numberOfLines(), 4);
        EXPECT_TRUE(label->adjustsFontSizeToFitWidth());
    }

    // The line counts are written by configureCard, so the card is configured again after the size
    // changes.
    platform::ui::Environment::shared()->setPreferredContentSizeCategory(ContentSizeCategory::large);
    card().configureCard(model, *cell);
    for (const auto& label : {card().primaryLabel, card().secondaryLabel}) {
        EXPECT_EQ(label->numberOfLines(), 1);            // the model's count again
        EXPECT_TRUE(label->adjustsFontSizeToFitWidth()); // never reset
    }
}

TEST_F(CardView, TheCardReadsImagePathNotTheTraitForm) {
    CardModel model;
    // Only the overload that takes traits returns this, and path stays unset, so any request would
    // mean that the card had asked the other overload.
    model.traitPath = "https://img.test/trait.png";
    card().configureCard(model, *cell);
    EXPECT_EQ(images->requestCount(), 0u);
    EXPECT_EQ(card().imageView->image(), nullptr);
}

TEST_F(CardView, ClearThenConfigureShowsTheImageBackgroundUntilThePictureArrives) {
    CardModel model;
    model.themeValue = VelkBrandTheme::light;
    model.path = "https://img.test/a.png";
    model.primary = text("A");
    card().configureCard(model, *cell);
    images->completeWithImage(0, picture());
    runUntilIdle();
    ASSERT_TRUE(card().imageView->image());

    // Called after the first picture has landed, so there is a real image to remove. It goes at
    // once, without waiting for runUntilIdle.
    card().clearCard();
    EXPECT_EQ(card().imageView->image(), nullptr);
    EXPECT_EQ(card().primaryLabel->text(), "");
    // Only texts and image: the rest stays until the next configuration.
    EXPECT_EQ(cell->accessibilityLabel(), "A. ");

    model.path = "https://img.test/b.png";
    card().configureCard(model, *cell);
    // Request 1 is still open at this point, so only the background may show and the first picture
    // must not come back.
    EXPECT_EQ(card().imageView->image(), nullptr);
    EXPECT_EQ(card().imageView->backgroundColor(),
              VelkBrandTheme(VelkBrandTheme::light).imageBackgroundColor());
    // Kept in a variable so that the last check proves this very picture landed, not just any
    // picture.
    auto arrived = picture(8);
    images->completeWithImage(1, arrived);
    runUntilIdle();
    EXPECT_EQ(card().imageView->image(), arrived);
}

// A late answer of a load the card no longer wants never lands on it.
struct StaleCase {
    std::string name;
    // The step that makes the first load unwanted. It is given the cell as well because
    // configureCard needs it.
    std::function<void(VelkCardView_ios&, VelkCardCollectionCell&)> supersede;
    // True when that step starts a load itself, which makes two requests in total instead of one.
    bool newRequest;
};
void PrintTo(const StaleCase& c, std::ostream* os) {
    *os << c.name;
}

class CardStaleImage : public CardView, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(CardStaleImage, TheEarlierLoadIsDropped) {
    CardModel model;
    model.path = "https://img.test/old.png";
    card().configureCard(model, *cell);
    ASSERT_EQ(images->requestCount(), 1u);

    GetParam().supersede(card(), *cell);
    EXPECT_TRUE(images->requests()[0].token->isCancelled());
    // Request 0 is completed although its token is cancelled. This stands for an answer that was
    // already on its way, and the card must ignore it.
    images->completeWithImage(0, picture());
    runUntilIdle();
    EXPECT_EQ(card().imageView->image(), nullptr);
    EXPECT_EQ(images->requestCount(), GetParam().newRequest ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CardStaleImage,
    ::testing::Values(StaleCase{"ClearCard",
                                [](VelkCardView_ios& c, VelkCardCollectionCell&) { c.clearCard(); }, false},
                      StaleCase{"ConfigureWithoutPath",
                                [](VelkCardView_ios& c, VelkCardCollectionCell& cell) {
                                    // The model is a temporary that is gone after this statement,
                                    // so the card must take what it needs before configureCard
                                    // returns and keep no reference to it.
                                    c.configureCard(CardModel(), cell);
                                },
                                false},
                      StaleCase{"ConfigureWithAnotherPath",
                                [](VelkCardView_ios& c, VelkCardCollectionCell& cell) {
                                    CardModel other;
                                    other.path = "https://img.test/new.png";
                                    c.configureCard(other, cell);
                                },
                                true}),
    [](const auto& info) { return info.param.name; });

TEST_F(CardView, AReusedRailCellShowsItsOwnPictureWhenTheOldRequestCompletesLast) {
    std::vector<std::shared_ptr<CardModel>> models;
    for (const char* name : {"zero", "one", "two"}) {
        auto model = std::make_shared<CardModel>();
        model->path = std::string("https://img.test/") + name + ".png";
        model->primary = text(name);
        models.push_back(model);
    }
    auto rail = Rail::make(models);
    runUntilIdle();
    auto first = rail->cell(0);
    ASSERT_TRUE(first);
    // Items 0 and 1 are on screen and have made one request each, with indexes 0 and 1.
    ASSERT_EQ(images->requestCount(), 2u);

    // At offset 300 item 1, which ends at 310, still shows by 10 points, so only item 0's cell is
    // free to be reused for item 2, which starts at 320.
    rail->view->setContentOffset({300, 0});
    runUntilIdle();
    ASSERT_EQ(rail->cell(2), first); // the same cell, reused
    ASSERT_EQ(images->requestCount(), 3u);
    auto own = picture(8);
    // Request 2 belongs to the reused cell's new item. It is answered before request 0, so a card
    // that simply showed the latest answer would end with the wrong picture.
    images->completeWithImage(2, own);
    images->completeWithImage(0, picture(2)); // the old item's answer, after the new one
    runUntilIdle();
    EXPECT_EQ(first->card()->imageView->image(), own);
    EXPECT_EQ(first->accessibilityLabel(), "two. ");
}

TEST_F(CardView, AReusedRailCellWithoutPictureStaysEmpty) {
    auto withImage = std::make_shared<CardModel>();
    withImage->path = "https://img.test/zero.png";
    auto plain = std::make_shared<CardModel>();
    // The same plain model serves items 1 and 2. It has no path, so item 0's request is the only
    // one made.
    auto rail = Rail::make({withImage, plain, plain});
    runUntilIdle();
    auto first = rail->cell(0);
    rail->view->setContentOffset({300, 0});
    runUntilIdle();
    ASSERT_EQ(rail->cell(2), first);
    // Item 2 asked for no picture, so no newer load has replaced item 0's. The card must drop the
    // old load even when it is configured without a path.
    images->completeWithImage(0, picture());
    runUntilIdle();
    EXPECT_EQ(first->card()->imageView->image(), nullptr);
}

// GoogleTest runs suites whose names end in DeathTest before the others, because death tests fork
// and that is best done before other tests start threads.
class CardViewDeathTest : public CardView {};

TEST_F(CardViewDeathTest, AMissingLayoutFileStops) {
    // SetUp has already used the layout to make the cell, so only the create below finds the
    // registry empty.
    platform::ui::LayoutFactories::reset();
    EXPECT_DEATH(VelkCardView_ios::create(), "Could not load view with type VelkCardView_ios");
}

TEST_F(CardViewDeathTest, AnUnconnectedRequiredOutletStopsAtItsFirstStep) {
    auto loose = VelkCardView_ios::create();
    // Cleared by hand to imitate a layout file that does not connect this outlet. The message must
    // name it, so that the missing connection can be found.
    loose->resumeProgressView = nullptr;
    EXPECT_DEATH(loose->configureCard(CardModel(), *cell), "left the outlet resumeProgressView unconnected");
}

} // namespace
} // namespace tovix::tests
