// The hero card: its tree, the two arrangements and switches between them, the parallax
// constants, the fade, the spacers, the shade's anchor and the button taps.
#include <map>
#include <set>

#include "platform/ui/ConstraintMaker.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/tests/FeaturedTestSupport.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"

namespace {

using namespace tovix;
using namespace tovix::featuredtest;
using platform::ui::LayoutAttribute;
using platform::ui::View;

struct RecordingCellDelegate : VelkFeaturedRailViewCellDelegate {
    std::vector<std::string> calls;
    void didTapPlayButton(const VelkLink& link) override { calls.push_back("play " + link.path); }
    void didTapInfoButton(const VelkLink& link) override { calls.push_back("info " + link.path); }
    void didTapAddToWatchlistButton(const std::shared_ptr<VelkFeaturedRailViewCell>&) override {
        calls.push_back("watchlist");
    }
};

class FeaturedCell : public FeaturedTest {
protected:
    void SetUp() override {
        FeaturedTest::SetUp();
        cell = VelkFeaturedRailViewCell::create();
        names = {{cell->contentView().get(), "content"},
                 {cell->imageContainer.get(), "imageContainer"},
                 {cell->imageView.get(), "imageView"},
                 {cell->contentContainerView.get(), "contentContainer"},
                 {cell->playButton.get(), "play"},
                 {cell->infoButton.get(), "info"},
                 {cell->inforButtonContainer.get(), "infoBox"},
                 {cell->addToWatchlistButton.get(), "watchlist"},
                 {cell->addToWatchlistButtonContainer.get(), "watchlistBox"},
                 {cell->kickerTitleLabel.get(), "kicker"}};
    }
    // "attribute=item.attribute*multiplier+constant" of each builder constraint of the view.
    std::set<std::string> constraints(const View& view) const {
        std::set<std::string> out;
        for (const auto& c : view.builderConstraints()) {
            std::string item = "-";
            if (auto other = c->secondItem().view()) {
                auto found = names.find(other.get());
                item = found == names.end() ? std::string(other->kindName()) : found->second;
            }
            char numbers[64];
            std::snprintf(numbers, sizeof numbers, "*%g%+g", c->multiplier(), c->constant());
            out.insert(std::string(platform::ui::name(c->firstAttribute())) + "=" + item + "." +
                       std::string(platform::ui::name(c->secondAttribute())) + numbers);
        }
        return out;
    }
    // The builder constraints of the seven views both arrangements replace.
    std::map<std::string, std::set<std::string>> arrangement() const {
        return {{"imageView", constraints(*cell->imageView)},
                {"stack", constraints(*cell->contentStackView())},
                {"play", constraints(*cell->playButton)},
                {"info", constraints(*cell->infoButton)},
                {"infoBox", constraints(*cell->inforButtonContainer)},
                {"watchlist", constraints(*cell->addToWatchlistButton)},
                {"watchlistBox", constraints(*cell->addToWatchlistButtonContainer)}};
    }

    std::shared_ptr<VelkFeaturedRailViewCell> cell;
    std::map<const View*, std::string> names;
};

TEST_F(FeaturedCell, BuildsItsTreeBackToFront) {
    EXPECT_EQ(VelkFeaturedRailViewCell::reuseIdentifier(), "VelkFeaturedRailViewCell_Id");
    auto content = cell->contentView();
    ASSERT_EQ(content->subviews().size(), 3u);
    EXPECT_EQ(content->subviews()[0], cell->imageContainer);
    EXPECT_EQ(content->subviews()[1], cell->bottomGradientView()) << "the shade lies between image and content";
    EXPECT_EQ(content->subviews()[2], cell->contentContainerView);
    EXPECT_TRUE(content->clipsToBounds());
    EXPECT_EQ(cell->imageContainer->subviews(),
              (std::vector<std::shared_ptr<View>>{cell->imageView, cell->radialGradientView()}));
    std::vector<std::shared_ptr<View>> rows{cell->statucContainer, cell->statusSpacer,    cell->kickerTitleLabel,
                                            cell->kickerTitleSpacer, cell->primaryLabel,  cell->primaryTitleSpacer,
                                            cell->secondaryLabel,   cell->secondaryLabelSpacer, cell->tertiaryLabel};
    EXPECT_EQ(cell->contentStackView()->arrangedSubviews(), rows);
    EXPECT_EQ(constraints(*cell->imageContainer),
              (std::set<std::string>{"top=content.top*1+0", "bottom=content.bottom*1+0", "width=content.width*1+32",
                                     "centerX=content.centerX*1+0"}));
    EXPECT_EQ(constraints(*cell->contentContainerView),
              (std::set<std::string>{"bottom=content.bottom*1-64", "width=content.width*1-64",
                                     "centerX=content.centerX*1+0"}));
    EXPECT_EQ(cell->primaryLabel->numberOfLines(), 3);
    EXPECT_EQ(cell->secondaryLabel->numberOfLines(), 2);
    EXPECT_EQ(cell->tertiaryLabel->numberOfLines(), 2);
    EXPECT_TRUE(cell->contentStackView()->isAccessibilityElement());
    EXPECT_FALSE(cell->primaryLabel->adjustsFontSizeToFitWidth()) << "the viewer's text size is not an accessibility one";
}

TEST_F(FeaturedCell, AtAnAccessibilityTextSizeTheUpperLabelsShrinkToFit) {
    platform::ui::Environment::shared()->setPreferredContentSizeCategory(
        platform::ui::ContentSizeCategory::accessibilityLarge);
    auto large = VelkFeaturedRailViewCell::create();
    EXPECT_TRUE(large->kickerTitleLabel->adjustsFontSizeToFitWidth());
    EXPECT_TRUE(large->primaryLabel->adjustsFontSizeToFitWidth());
    EXPECT_TRUE(large->secondaryLabel->adjustsFontSizeToFitWidth());
    EXPECT_FALSE(large->tertiaryLabel->adjustsFontSizeToFitWidth());
    EXPECT_EQ(large->tertiaryLabel->numberOfLines(), 2);
}

TEST_F(FeaturedCell, SwitchingArrangementsLeavesNothingOfTheOther) {
    auto small = arrangement();
    EXPECT_EQ(small.at("play"), (std::set<std::string>{"centerX=contentContainer.centerX*1+0",
                                                        "bottom=contentContainer.bottom*1+0"}));
    EXPECT_EQ(small.at("infoBox"),
              (std::set<std::string>{"left=contentContainer.left*1-16", "right=play.left*1+0", "height=play.height*1+0",
                                     "centerY=play.centerY*1+0"}));
    EXPECT_EQ(small.at("watchlistBox"),
              (std::set<std::string>{"right=contentContainer.right*1+16", "left=play.right*1+0",
                                     "height=play.height*1+0", "centerY=play.centerY*1+0"}));
    cell->setLayout(VelkFeaturedRailViewLayout::large(820));
    auto large = arrangement();
    EXPECT_EQ(large.at("watchlist"),
              (std::set<std::string>{"top=watchlistBox.top*1+0", "left=watchlistBox.left*1+0",
                                     "bottom=watchlistBox.bottom*1+0", "right=watchlistBox.right*1+0",
                                     "height=info.height*1+0", "width=-.notAnAttribute*0+88"}));
    EXPECT_EQ(large.at("stack").count("width=contentContainer.width*0.5+0"), 1u);
    EXPECT_TRUE(cell->bottomGradientView()->isHidden());
    EXPECT_FALSE(cell->radialGradientView()->isHidden());
    ASSERT_TRUE(cell->infoButton->attributedTitle(platform::ui::ControlState::normal()));
    EXPECT_EQ(cell->infoButton->attributedTitle(platform::ui::ControlState::normal())->utf8(), "MORE INFO");
    EXPECT_EQ(cell->infoButton->backgroundColor(), UIColor::tovixWhite10());
    EXPECT_EQ(cell->infoButton->contentEdgeInsets(), (platform::ui::EdgeInsets{12, 36, 12, 36}));

    cell->setLayout(VelkFeaturedRailViewLayout::small(390));
    EXPECT_EQ(arrangement(), small) << "exactly the small constraints again";
    EXPECT_FALSE(cell->bottomGradientView()->isHidden());
    EXPECT_TRUE(cell->radialGradientView()->isHidden());
    EXPECT_FALSE(cell->infoButton->attributedTitle(platform::ui::ControlState::normal()));
    EXPECT_EQ(cell->infoButton->backgroundColor(), platform::ui::Color::clear());
    EXPECT_EQ(cell->infoButton->contentEdgeInsets(), platform::ui::EdgeInsets{});
    EXPECT_EQ(cell->infoButton->imageEdgeInsets(), platform::ui::EdgeInsets{});

    cell->setLayout(VelkFeaturedRailViewLayout::medium(600));
    EXPECT_EQ(arrangement(), large) << "medium is the large arrangement";
}

TEST_F(FeaturedCell, TheLargeImageWidthFollowsTheOrientationsRatio) {
    cell->setLayout(VelkFeaturedRailViewLayout::large(820));
    EXPECT_EQ(constraints(*cell->imageView).count("width=imageContainer.width*0.8+0"), 1u) << "portrait";
}

struct ParallaxCase {
    const char* name;
    double ratio;
    double contentConstant;
};
void PrintTo(const ParallaxCase& c, std::ostream* os) { *os << c.name; }

class FeaturedCellParallax : public FeaturedCell, public ::testing::WithParamInterface<ParallaxCase> {};

TEST_P(FeaturedCellParallax, ImageATenthOfTheOffsetContentEasedOut) {
    const auto& c = GetParam();
    cell->setFrame(platform::ui::Rect{332, 0, 332, 400});
    double x = c.ratio * 300;
    cell->updateParallaxOffset(platform::ui::Point{332 + x, 90}, 300);
    EXPECT_NEAR(cell->imageContainerCenterX()->constant(), 0.1 * x, 1e-9) << "the vertical offset plays no part";
    EXPECT_NEAR(cell->contentContainerCenterX()->constant(), c.contentConstant, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeaturedCellParallax,
                         ::testing::Values(ParallaxCase{"Resting", 0, 0}, ParallaxCase{"WithinThirtyPercent", 0.29, 0},
                                           ParallaxCase{"NegativeWithinThirtyPercent", -0.3, 0},
                                           ParallaxCase{"Halfway", 0.45, -25 * 0.6846618753},
                                           ParallaxCase{"HalfwayToTheRight", -0.45, 25 * 0.6846618753},
                                           ParallaxCase{"AtSixtyPercent", 0.6, -25}, ParallaxCase{"BeyondOne", 1.7, -25},
                                           ParallaxCase{"FarRight", -1.2, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeaturedCell, ParallaxOnlyChangesConstantsAndAZeroWidthMovesNothing) {
    auto before = cell->builderConstraints().size() + cell->contentContainerView->builderConstraints().size() +
                  cell->imageContainer->builderConstraints().size();
    cell->updateParallaxOffset(platform::ui::Point{200, 0}, 300);
    cell->updateParallaxOffset(platform::ui::Point{-360, 0}, 300);
    EXPECT_EQ(cell->builderConstraints().size() + cell->contentContainerView->builderConstraints().size() +
                  cell->imageContainer->builderConstraints().size(),
              before);
    EXPECT_DOUBLE_EQ(cell->imageContainerCenterX()->constant(), -36) << "recomputed, not accumulated";
    cell->updateParallaxOffset(platform::ui::Point{999, 0}, 0);
    EXPECT_DOUBLE_EQ(cell->imageContainerCenterX()->constant(), -36);
    EXPECT_DOUBLE_EQ(cell->contentContainerCenterX()->constant(), 25);
}

TEST_F(FeaturedCell, ContentAlphaFadesTheContentOnlyWhenItChanges) {
    cell->contentContainerView->setAlpha(0.3); // a mark: an unchanged write leaves it
    cell->setContentAlpha(1.0);
    EXPECT_DOUBLE_EQ(cell->contentContainerView->alpha(), 0.3);
    cell->setContentAlpha(0.4);
    EXPECT_DOUBLE_EQ(cell->contentContainerView->alpha(), 0.4);
    EXPECT_DOUBLE_EQ(cell->imageView->alpha(), 1) << "the image never fades";
}

struct SpacingCase {
    const char* name;
    bool statusHidden, kickerHidden, secondaryHidden, tertiaryHidden;
    bool statusSpacer, kickerSpacer, primarySpacer, secondarySpacer; // hidden
};
void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }

class FeaturedCellSpacing : public FeaturedCell, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(FeaturedCellSpacing, SpacersFollowTheirRows) {
    const auto& c = GetParam();
    cell->statusView->setHidden(c.statusHidden);
    cell->kickerTitleLabel->setHidden(c.kickerHidden);
    cell->secondaryLabel->setHidden(c.secondaryHidden);
    cell->tertiaryLabel->setHidden(c.tertiaryHidden);
    cell->updateContentSpacing();
    EXPECT_EQ(cell->statusSpacer->isHidden(), c.statusSpacer);
    EXPECT_EQ(cell->kickerTitleSpacer->isHidden(), c.kickerSpacer);
    EXPECT_EQ(cell->primaryTitleSpacer->isHidden(), c.primarySpacer);
    EXPECT_EQ(cell->secondaryLabelSpacer->isHidden(), c.secondarySpacer);
    EXPECT_FALSE(cell->statucContainer->isHidden()) << "the badge's row itself stays";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FeaturedCellSpacing,
    ::testing::Values(SpacingCase{"AllShown", false, false, false, false, false, false, false, false},
                      SpacingCase{"OnlyTheThirdLine", true, true, true, false, true, true, false, true},
                      SpacingCase{"NeitherLine", false, false, true, true, false, false, true, true},
                      SpacingCase{"OnlyTheSecondLine", false, false, false, true, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeaturedCell, TheBottomShadeStartsAboveTheTopmostText) {
    cell->kickerTitleLabel->setHidden(true);
    cell->makeGradientViewConstraints();
    EXPECT_EQ(constraints(*cell->bottomGradientView()),
              (std::set<std::string>{"left=content.left*1+0", "bottom=content.bottom*1+0", "right=content.right*1+0",
                                     "top=contentContainer.top*1-200"}));
    cell->kickerTitleLabel->setHidden(false);
    cell->makeGradientViewConstraints();
    auto shade = constraints(*cell->bottomGradientView());
    EXPECT_EQ(shade.count("top=kicker.top*1-200"), 1u);
    EXPECT_EQ(shade.count("top=contentContainer.top*1-200"), 0u) << "no earlier anchoring left";
    EXPECT_EQ(shade.size(), 4u);
}

TEST_F(FeaturedCell, TapsGoToTheDelegateAndTheWatchlistButtonStopsAtOnce) {
    auto delegate = std::make_shared<RecordingCellDelegate>();
    window = keyWindow(400);
    window->addSubview(cell);
    cell->playButton->tap();
    EXPECT_TRUE(delegate->calls.empty()) << "no link, no call";
    cell->setDelegate(delegate);
    cell->playButton->setLink(VelkLink("/play"));
    cell->infoButton->setLink(VelkLink("/info"));
    cell->addToWatchlistButton->setLink(VelkLink("/show/x"));
    cell->playButton->tap();
    cell->infoButton->tap();
    cell->addToWatchlistButton->tap();
    cell->addToWatchlistButton->tap();
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"play /play", "info /info", "watchlist"}))
        << "the second watchlist tap does not reach the button";
    EXPECT_FALSE(cell->addToWatchlistButton->isUserInteractionEnabled());

    auto lonely = VelkFeaturedRailViewCell::create();
    window->addSubview(lonely);
    lonely->addToWatchlistButton->setLink(VelkLink("/show/y"));
    lonely->addToWatchlistButton->tap();
    EXPECT_FALSE(lonely->addToWatchlistButton->isUserInteractionEnabled()) << "disabled without a delegate too";
}

TEST(FeaturedCellDeathTest, CreationFromAnArchiveStops) {
    EXPECT_DEATH(VelkFeaturedRailViewCell::decode(platform::ui::Coder{}), "init\\(coder:\\) has not been implemented");
}

} // namespace
