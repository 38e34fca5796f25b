// The content cards on the headless toolkit: their rules as constraint records (no solver),
// the switches a binding makes, the rendition rule, accessibility and reuse.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "design-components/src/common/RemoteImageLoading.hpp"
#include "design-components/src/ios/AnimationModels/AnimationModels.hpp"
#include "design-components/src/ios/ContentCard/PlumeComponentsiOSBundle.hpp"
#include "design-components/src/ios/ContentCard/PlumeContentCards.hpp"
#include "platform/core/Environment.hpp"
#include "platform/ui/Window.hpp"
#include "testing/MainQueuePump.hpp"

namespace content_card_tests {

using namespace plume;
using namespace platform::ui;

// Keeps every load it is asked for and never delivers one.
class RecordingLoader : public RemoteImageLoading {
public:
    // The image view is left untouched, so whatever a card shows or sizes after a binding comes
    // from the record and not from a delivered image.
    void loadImage(const platform::Url& url, const std::shared_ptr<ImageView>&) override {
        urls.push_back(url.absoluteString());
    }
    std::vector<std::string> urls;
};

// Both callbacks write to one list, so a test can check the order of taps across them as well as
// their number.
class RecordingDelegate : public CellInteractionDelegate {
public:
    void contentCardCellDidTapAction(PlumeContentCardCell&) override { taps.push_back("action"); }
    void contentCardCellDidTapTopic(PlumeContentCardCell&) override { taps.push_back("topic"); }
    std::vector<std::string> taps;
};

// Installs a recording loader as the shared image loader for the length of one test, so that
// binding a card starts no real load and the requested addresses can be read back.
class CardTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        setRemoteImageLoading(loader_);
    }
    void TearDown() override {
        // The loader setting outlives the fixture, so it is cleared here. Otherwise cards of a
        // later test would go on recording into this test's loader.
        setRemoteImageLoading(nullptr);
        MainQueueTest::TearDown();
    }
    // Places the cell in a window of the given size classes.
    void place(const std::shared_ptr<View>& cell, UserInterfaceSizeClass h, UserInterfaceSizeClass v) {
        // The window is kept in a member so that it is still there when the test queries the cell.
        // Its traits are set before the cell is added, so the cell joins a window that already has
        // the wanted size classes.
        window_ = Window::create();
        TraitCollection traits = window_->traitCollection();
        traits.horizontalSizeClass = h;
        traits.verticalSizeClass = v;
        window_->setTraitCollection(traits);
        window_->addSubview(cell);
    }
    std::shared_ptr<RecordingLoader> loader_ = std::make_shared<RecordingLoader>();
    std::shared_ptr<Window> window_;
};

// The height is half the width by integer division, whatever the ratio string says: a "1x1" image
// 150 wide is 75 high. Tests using this helper therefore rest on the ratio string, the width and
// the address.
PlumeImageContent image(const char* ratio, int width, const std::string& url) {
    return PlumeImageContent(width / 2, width, ratio, url);
}

// By default the texts are all present. A test passes nullopt for an absent part and an empty
// string for one that is present but empty, because the cards do not treat these two alike.
PlumeReadContent record(std::vector<PlumeImageContent> images = {}, std::optional<std::string> synopsis = "B",
                        std::optional<std::string> topic = "Sport", std::optional<std::string> timeStamp = "2h") {
    return PlumeReadContent("A", 0, std::move(images), std::move(synopsis), std::move(topic), "t1",
                            std::move(timeStamp));
}

// Keeps the order of the constraint list, so a failed comparison shows by position which rule is
// in the wrong state.
std::vector<bool> activeFlags(const Constraints& constraints) {
    std::vector<bool> flags;
    for (const auto& c : constraints)
        flags.push_back(c->isActive());
    return flags;
}

// The two size classes describe the window the cell is placed in. An expected value of nullopt
// means that no address is resolved.
struct RenditionCase {
    const char* name;
    PlumeImageRatio ratio;
    UserInterfaceSizeClass h, v;
    std::vector<PlumeImageContent> images;
    std::optional<std::string> expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes. It has to stay in the namespace of its parameter type.
void PrintTo(const RenditionCase& c, std::ostream* os) {
    *os << c.name;
}
class Rendition : public CardTest, public ::testing::WithParamInterface<RenditionCase> {};

using S = UserInterfaceSizeClass;
// Two large renditions with the narrower one last, so that taking the first large one would fail.
// This has to be defined above kRenditions, which copies it during initialization in the same
// source file.
const std::vector<PlumeImageContent> kWide = {image("16x9", 1280, "https://i/xlarge.jpg"),
                                              image("16x9", 640, "https://i/b-large.jpg"),
                                              image("16x9", 320, "https://i/a-large.jpg")};
// A square image resolves to the narrowest rendition, a wide one to the widest. A widest rendition
// that is an xlarge then gives way to the narrowest large one when both size classes are equal,
// and stays when they differ. What counts as large is told by the address: "m.jpg" is as wide as
// "b-large.jpg", yet the xlarge does not give way to it.
const RenditionCase kRenditions[] = {
    {"SquareTakesTheNarrowest", PlumeImageRatio::r1x1, S::compact, S::regular,
     {image("1x1", 600, "https://i/600"), image("1x1", 150, "https://i/150"), image("1x1", 300, "https://i/300")},
     "https://i/150"},
    {"NoRenditionOfTheRatioIsNoAddress", PlumeImageRatio::r16x9, S::compact, S::regular,
     {image("1x1", 150, "https://i/150")}, std::nullopt},
    {"WideTakesTheWidestOnAPortraitPhone", PlumeImageRatio::r16x9, S::compact, S::regular, kWide,
     "https://i/xlarge.jpg"},
    {"XlargeGivesWayToTheNarrowestLargeOnAPortraitTablet", PlumeImageRatio::r16x9, S::regular, S::regular, kWide,
     "https://i/a-large.jpg"},
    {"XlargeGivesWayOnALandscapePhone", PlumeImageRatio::r16x9, S::compact, S::compact, kWide, "https://i/a-large.jpg"},
    {"XlargeStaysOnALandscapeTablet", PlumeImageRatio::r16x9, S::regular, S::compact, kWide, "https://i/xlarge.jpg"},
    {"WithoutALargeRenditionTheWidestStays", PlumeImageRatio::r16x9, S::regular, S::regular,
     {image("16x9", 1280, "https://i/xlarge.jpg"), image("16x9", 640, "https://i/m.jpg")}, "https://i/xlarge.jpg"},
};

} // namespace content_card_tests

using namespace content_card_tests;

TEST_P(Rendition, PicksByRatioWidthAndSizeClass) {
    const auto& c = GetParam();
    auto cell = std::make_shared<PlumeContentLightCardCell>();
    // The cell has to be in its window first, because the choice depends on the size classes it
    // finds there.
    place(cell, c.h, c.v);
    auto url = cell->resolveImageUrl(c.ratio, record(c.images));
    EXPECT_EQ(url ? std::optional(url->absoluteString()) : std::nullopt, c.expected);
}

// The case name becomes part of the test name, so it has to be unique in the table and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, Rendition, ::testing::ValuesIn(kRenditions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardTest, TheSizeClassFollowsBothTraits) {
    auto traits = [](S h, S v) {
        TraitCollection t;
        t.horizontalSizeClass = h;
        t.verticalSizeClass = v;
        return t;
    };
    EXPECT_EQ(PlumeContentCardCell::sizeClass(traits(S::compact, S::compact)), SizeClass::iPhoneLandscape);
    EXPECT_EQ(PlumeContentCardCell::sizeClass(traits(S::compact, S::regular)), SizeClass::iPhonePortrait);
    EXPECT_EQ(PlumeContentCardCell::sizeClass(traits(S::regular, S::compact)), SizeClass::iPhoneAndIPadLandscape);
    EXPECT_EQ(PlumeContentCardCell::sizeClass(traits(S::regular, S::regular)), SizeClass::iPadPortrait);
    // An unspecified width class is not taken for compact. It ends in iPadPortrait, the same
    // result as regular by regular.
    EXPECT_EQ(PlumeContentCardCell::sizeClass(traits(S::unspecified, S::compact)), SizeClass::iPadPortrait);
}

TEST_F(CardTest, TheCardReadsAsOneElementWithFivePartsAndTwoActions) {
    auto cell = std::make_shared<PlumeContentMediumCardCell>();
    auto delegate = std::make_shared<RecordingDelegate>();
    cell->delegate = delegate;
    cell->bind(PlumeReadContent("A", 0, {}, "B", std::nullopt, std::nullopt, "2h"));
    // Each part that is present ends in its own "\r\n", the last one too. The absent topic leaves
    // no blank line between description and time stamp.
    EXPECT_EQ(cell->accessibilityLabel(), "A\r\nB\r\n2h\r\n");
    // Setting a hint has no effect on what is read back: the card answers with its own text.
    cell->setAccessibilityHint("other");
    EXPECT_EQ(cell->accessibilityHint(), "Double tap to read");
    EXPECT_TRUE(cell->isAccessibilityElement());
    auto actions = cell->accessibilityCustomActions();
    ASSERT_EQ(actions.size(), 1u) << "no topic name: only Share";
    EXPECT_EQ(actions[0]->name(), "Share");

    // The visit action depends on the name being present, hasTopic on it being non-empty. An empty
    // name therefore gives two actions, the first with two spaces in its name, while hasTopic is
    // false.
    cell->setTopic(ContentCardTopic{std::nullopt, std::string()});
    actions = cell->accessibilityCustomActions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0]->name(), "Visit  topic") << "an empty name still offers the action";
    EXPECT_FALSE(cell->hasTopic());

    cell->setTopic(ContentCardTopic{"s", "Sport"});
    actions = cell->accessibilityCustomActions();
    EXPECT_EQ(actions[0]->name(), "Visit Sport topic");
    // The topic action comes first and Share second. Share and a tap on the action button end in
    // the same delegate call, hence "action" twice. The button title is in capitals, while the
    // action name keeps the given case.
    actions[0]->perform();
    actions[1]->perform();
    cell->actionButton->sendActions(ControlEvents::touchUpInside());
    EXPECT_EQ(delegate->taps, (std::vector<std::string>{"topic", "action", "action"}));
    EXPECT_EQ(cell->topicTagButton->attributedTitle(ControlState::normal())->utf8(), "SPORT");

    // The cell does not own its delegate, so this reset destroys it. The actions fetched earlier
    // can still be performed and must cope with its absence.
    delegate.reset();
    actions[1]->perform(); // the delegate is gone: nothing
}

TEST_F(CardTest, AReusedCardKeepsNothingOfTheItemBefore) {
    auto cell = std::make_shared<PlumeContentLargeCardCell>();
    // Fills the image, the texts and, on the next line, the media indicator, so that anything
    // surviving the reuse would show after the second binding, which brings nothing but a
    // headline.
    cell->bind(record({image("16x9", 640, "https://i/a")}, "B", "Sport", "2h"));
    cell->setMediaIndicatorImage(Image::solid(Color::black(), {4, 4}), "Video");
    cell->prepareForReuse();
    cell->bind(PlumeReadContent("C", 0, {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(cell->accessibilityLabel(), "C\r\n\r\n") << "heading and the empty description only";
    EXPECT_EQ(cell->timeStampLabel->text(), std::nullopt);
    EXPECT_EQ(cell->mediaIndicator->image(), nullptr);
    EXPECT_FALSE(cell->mediaIndicatorAccessibilityHint);
    // The four collapsing constraints are active again, so the rows of the first item take up no
    // space under the second.
    EXPECT_TRUE(cell->imgHeightZero->isActive());
    EXPECT_TRUE(cell->topicTagCollapsedHeightConstraint->isActive());
    EXPECT_TRUE(cell->descriptionHeightZero->isActive());
    EXPECT_TRUE(cell->timeStampCollapsedHeightConstraint->isActive());
}

// The width asked for is handed back unchanged and just the height is measured. A single line of
// text is rounded up to a whole point, since a frame rounded down could clip it.
TEST_F(CardTest, EstimatedSizesRoundUpAndAnAbsentStringHasNoHeight) {
    auto cell = std::make_shared<PlumeContentLightCardCell>();
    EXPECT_EQ(cell->estimateSize(std::nullopt, 300), (Size{300, 0}));
    auto text = AttributedString::fromUtf8("ab", {.font = Font::systemFont(10)});
    auto size = cell->estimateSize(text, 300);
    EXPECT_EQ(size.width, 300);
    EXPECT_EQ(size.height, std::ceil(Font::systemFont(10).lineHeight()));
}

TEST_F(CardTest, TheCoverRuleIsFifteenActiveConstraintsAndFourViews) {
    auto cell = std::make_shared<PlumeContentCoverCardCell>();
    // The checks below address rules by their position in this list, so inserting or reordering a
    // cover rule means adjusting the indices 7, 11 and 14 as well as the count.
    ASSERT_EQ(cell->coverRuleConstraints.size(), 15u);
    EXPECT_EQ(activeFlags(cell->coverRuleConstraints), std::vector<bool>(15, true));
    EXPECT_DOUBLE_EQ(cell->coverRuleConstraints[7]->multiplier(), 0.5);
    EXPECT_DOUBLE_EQ(cell->coverRuleConstraints[14]->constant(), -16);
    EXPECT_DOUBLE_EQ(cell->coverRuleConstraints[11]->constant(), 88);
    const auto& subviews = cell->contentView()->subviews();
    ASSERT_EQ(subviews.size(), 4u);
    // Subviews are listed from back to front: the image lies behind the rest and the heading in
    // front. The description label exists as a member but is not part of the cover's view tree.
    EXPECT_EQ(subviews[0], cell->imageView);
    EXPECT_EQ(subviews[3], cell->headingLabel);
    EXPECT_EQ(cell->descriptionLabel->superview(), nullptr);
    EXPECT_EQ(cell->headingLabel->plumeTextStyleName(), PlumeTextStyleName::headlineMedium);
    cell->setHeadlineStyle(PlumeTextStyleName::headlineXLarge);
    EXPECT_EQ(cell->headingLabel->plumeTextStyleName(), PlumeTextStyleName::headlineXLarge);
}

TEST_F(CardTest, TheHeroMovesItsIndicatorAndSizesItsTopicOnly) {
    auto cell = std::make_shared<PlumeContentHeroCardCell>();
    ASSERT_EQ(cell->heroRuleConstraints().size(), 16u);
    EXPECT_EQ(activeFlags(cell->heroRuleConstraints()), std::vector<bool>(16, true));
    // A new hero starts with the indicator's offset in place. A null image takes it to 0 and a
    // later image restores it, so the offset follows the image in both directions.
    EXPECT_DOUBLE_EQ(cell->mediaIndicatorBottomConstraint->constant(), 40.0 / 3);
    cell->setMediaIndicatorImage(nullptr, std::nullopt);
    EXPECT_DOUBLE_EQ(cell->mediaIndicatorBottomConstraint->constant(), 0);
    cell->setMediaIndicatorImage(Image::solid(Color::black(), {4, 4}), "Video");
    EXPECT_DOUBLE_EQ(cell->mediaIndicatorBottomConstraint->constant(), 40.0 / 3);

    // No frame yet: measured at no width, not a negative one.
    cell->setTopic(ContentCardTopic{"s", "Sport"});
    // The height depends on font metrics, so the test asks just that it is above 0. The margin is
    // a fixed 8, and both fall to 0 when the topic is taken away.
    EXPECT_GT(cell->topicTagCollapsedHeightConstraint->constant(), 0);
    EXPECT_DOUBLE_EQ(cell->topicTagHeadlineMarginConstraint->constant(), 8);
    cell->setTopic(std::nullopt);
    EXPECT_DOUBLE_EQ(cell->topicTagCollapsedHeightConstraint->constant(), 0);
    EXPECT_DOUBLE_EQ(cell->topicTagHeadlineMarginConstraint->constant(), 0);

    // Binding leaves description and topic alone.
    cell->bind(record());
    // record() carries the synopsis "B" and the topic "Sport", so their absence here is the work
    // of the hero's binding. The time stamp of the same record does arrive.
    EXPECT_EQ(cell->descriptionLabel->text(), std::nullopt);
    EXPECT_FALSE(cell->topic());
    EXPECT_EQ(cell->timeStamp(), "2h");
    EXPECT_EQ(cell->headingLabel->textAlignment(), TextAlignment::center);
}

namespace content_card_tests {

// The flags and the gaps go in matching order, image, topic, description and time stamp, and the
// test body reads the constraints in that order.
struct LargeCase {
    const char* name;
    PlumeReadContent content;
    // imgHeightZero, topic collapsed, description zero, time stamp collapsed
    std::vector<bool> collapsed;
    // topic pin, heading gap, description gap, time stamp gap
    std::vector<double> gaps;
};
void PrintTo(const LargeCase& c, std::ostream* os) {
    *os << c.name;
}
class LargeBinding : public CardTest, public ::testing::WithParamInterface<LargeCase> {};

// A shut part also loses its gap, so position by position a true flag goes with a gap of 0 and a
// false one with 16, 8, 16 or 8. In the third case the empty topic is shut (0) while the empty
// synopsis and time stamp keep 16 and 8. In the fourth the image is there but not as 16x9, so the
// image row is shut.
const LargeCase kLargeCases[] = {
    {"EveryPart", record({image("16x9", 640, "https://i/a")}), {false, false, false, false}, {16, 8, 16, 8}},
    {"NoPart", PlumeReadContent("A", 0, {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt),
     {true, true, true, true}, {0, 0, 0, 0}},
    {"EmptyTextsCountAsPresentButAnEmptyTopicDoesNot",
     PlumeReadContent("A", 0, {image("16x9", 640, "https://i/a")}, "", "", std::nullopt, ""),
     {false, true, false, false}, {16, 0, 16, 8}},
    {"ASquareImageOnlyIsNoImage", record({image("1x1", 640, "https://i/a")}), {true, false, false, false},
     {0, 8, 16, 8}},
};

} // namespace content_card_tests

TEST_P(LargeBinding, SwitchesEachAbsentPartShut) {
    const auto& c = GetParam();
    auto cell = std::make_shared<PlumeContentLargeCardCell>();
    // The counts pin the set of rules, so adding or removing one has to be matched here and not
    // just in the cell.
    ASSERT_EQ(cell->largeRuleConstraints.size(), 19u);
    ASSERT_EQ(cell->allRuleConstraints().size(), 23u);
    cell->bind(c.content);
    EXPECT_EQ((std::vector<bool>{cell->imgHeightZero->isActive(), cell->topicTagCollapsedHeightConstraint->isActive(),
                                 cell->descriptionHeightZero->isActive(),
                                 cell->timeStampCollapsedHeightConstraint->isActive()}),
              c.collapsed);
    // The ratio rule and the zero-height rule exclude each other. With both active the image would
    // be asked for two heights at once, so a binding has to switch them as a pair.
    EXPECT_EQ(cell->imgHeightRatio->isActive(), !c.collapsed[0]);
    EXPECT_EQ((std::vector<double>{cell->topicPinToImageView->constant(),
                                   cell->topicTagHeadlineMarginConstraint->constant(),
                                   cell->descriptionPinToHeading->constant(),
                                   cell->timeStampToDescriptionConstraint->constant()}),
              c.gaps);
}

INSTANTIATE_TEST_SUITE_P(Cases, LargeBinding, ::testing::ValuesIn(kLargeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardTest, TheLightCardCollapsesItsTopicAndTimeStampRows) {
    auto cell = std::make_shared<PlumeContentLightCardCell>();
    ASSERT_EQ(cell->lightRuleConstraints.size(), 9u);
    ASSERT_EQ(cell->allRuleConstraints().size(), 10u);
    // The two rows of an unbound card differ: the time stamp row starts collapsed, the topic row
    // does not. The first binding then sets both.
    EXPECT_TRUE(cell->timeStampCollapsedHeightConstraint->isActive()) << "a new card has no time stamp";
    EXPECT_FALSE(cell->topicTagCollapsedHeightConstraint->isActive());
    EXPECT_DOUBLE_EQ(cell->lightRuleConstraints[1]->constant(), -8);
    // An empty string counts differently in the two rows. The empty topic collapses its row, while
    // the empty time stamp keeps its row open with a gap of 8.
    cell->bind(record({}, "B", std::string(), "")); // empty topic, empty time stamp
    EXPECT_TRUE(cell->topicTagCollapsedHeightConstraint->isActive());
    EXPECT_FALSE(cell->timeStampCollapsedHeightConstraint->isActive());
    EXPECT_DOUBLE_EQ(cell->timeStampToHeadingConstraint->constant(), 8);
    // Reverses both rows on the same cell, which shows that a binding also undoes what the one
    // before it switched.
    cell->bind(record({}, "B", "Sport", std::nullopt));
    EXPECT_FALSE(cell->topicTagCollapsedHeightConstraint->isActive());
    EXPECT_TRUE(cell->timeStampCollapsedHeightConstraint->isActive());
    EXPECT_DOUBLE_EQ(cell->timeStampToHeadingConstraint->constant(), 0);
}

namespace content_card_tests {
struct MediumCase {
    const char* name;
    PlumeContentMediumCardCell::ImageRatio ratio;
    bool withImage;
    Size expected;
};
void PrintTo(const MediumCase& c, std::ostream* os) {
    *os << c.name;
}
class MediumBinding : public CardTest, public ::testing::WithParamInterface<MediumCase> {};
using R = PlumeContentMediumCardCell::ImageRatio;
// The box follows the ratio setting and not the picture: the image is 300 wide in the first three
// cases and still gives three different sizes. Without an address the box is 0 by 0, although the
// setting is wide.
const MediumCase kMediumCases[] = {
    {"Narrow", R::narrow, true, {106, 80}},
    {"Wide", R::wide, true, {170, 96}},
    {"Square", R::square, true, {110, 110}},
    {"NoImageAddress", R::wide, false, {0, 0}},
};
} // namespace content_card_tests

// The loader never delivers: the size comes from the address the record gives.
TEST_P(MediumBinding, SizesTheImageFromItsAddressNotFromALoadStillRunning) {
    const auto& c = GetParam();
    auto cell = std::make_shared<PlumeContentMediumCardCell>();
    ASSERT_EQ(cell->mediumRuleConstraints.size(), 22u);
    EXPECT_DOUBLE_EQ(cell->imageWidthConstraint->constant(), 0) << "a new card has no image";
    std::vector<PlumeImageContent> images;
    if (c.withImage)
        images.push_back(image("1x1", 300, "https://i/sq"));
    // The one image offered is a 1x1, also for narrow and wide. It is requested in those cases
    // too, so the ratio argument shapes the box and does not pick the rendition.
    cell->bind(record(images, ""), c.ratio);
    EXPECT_EQ(loader_->urls.size(), c.withImage ? 1u : 0u);
    // No picture has arrived at this point. A size taken from the loaded image would still be 0 by
    // 0 here, so the expected size can come from the address alone.
    EXPECT_EQ(cell->imageView->image(), nullptr);
    EXPECT_EQ((Size{cell->imageWidthConstraint->constant(), cell->imageHeightConstraint->constant()}), c.expected);
    EXPECT_EQ(cell->mediaIndicator->isHidden(), !c.withImage);
    EXPECT_EQ(cell->descriptionTopToImage->isActive(), c.withImage);
    // Unlike the large card, which keeps its 16-point gap for an empty synopsis, the medium card
    // drops the gap.
    EXPECT_DOUBLE_EQ(cell->descriptionTopConstraint->constant(), 0) << "an empty synopsis has no gap";
}

INSTANTIATE_TEST_SUITE_P(Cases, MediumBinding, ::testing::ValuesIn(kMediumCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardTest, EveryAnimationNameLoadsItsFileFromTheModuleBundle) {
    for (auto c : AnimationModels::namedCases()) {
        AnimationModels model(c);
        ASSERT_TRUE(model.jsonModel().isPlumeResource());
        auto animation = model.animationModel();
        ASSERT_NE(animation, nullptr) << model.jsonModel().string();
        // The name stored in the animation has to equal its file name, so a file copied under
        // another name without changing its content fails here.
        EXPECT_EQ(animation->name(), model.jsonModel().string());
    }
    for (auto c : AnimationModels::VelkTumbo::allCases())
        EXPECT_NE(AnimationModels::VelkTumbo(c).animationModel(), nullptr);
    // Case names and file names do not always agree: simpleBackButton loads showBackButton.
    // Renaming a case therefore does not rename its file, and the strings have to be kept in step
    // with the bundle by hand.
    EXPECT_EQ(AnimationModels(AnimationModels::Case::simpleBackButton).jsonModel().string(), "showBackButton");
    EXPECT_EQ(AnimationModels(AnimationModels::Case::backButtonOnLaunch).jsonModel().string(), "btn_back_OnAppear");
    EXPECT_EQ(AnimationModels::VelkTumbo(AnimationModels::VelkTumbo::Case::mainNav_Home).jsonModel().string(),
              "mainNav_home_onTap");
    // A new case makes these counts fail until they are raised. The loops above already cover it
    // through namedCases and allCases.
    EXPECT_EQ(AnimationModels::namedCases().size(), 31u);
    EXPECT_EQ(AnimationModels::VelkTumbo::allCases().size(), 8u);
}

TEST_F(CardTest, ACustomPathIsNotLookedUpAndAMissingFileStillGivesAView) {
    // The file name is that of a bundled animation, so a search by name in the module bundle would
    // find one. A null animation shows that the path is used just as given.
    auto missing = AnimationModels::custom("/nonexistent/showBackButton.json");
    EXPECT_TRUE(missing.jsonModel().isAppResource());
    EXPECT_EQ(missing.jsonModel().string(), "/nonexistent/showBackButton.json");
    EXPECT_EQ(missing.animationModel(), nullptr);
    auto a = missing.view();
    auto b = missing.view();
    ASSERT_NE(a, nullptr);
    // Two calls give two separate views, and a missing file costs the view its animation and not
    // its existence.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->animation(), nullptr);
    EXPECT_FALSE(a->isAnimationPlaying());
}

// The module bundle is found once per process, so each search runs in a child process of its own.
namespace module_bundle {

// A folder holding "PlumeComponents_PlumeComponentsiOS.bundle" whose back-button animation is named
// after the folder.
std::filesystem::path overrideFolder() {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const auto folder = std::filesystem::temp_directory_path() / ("plume-module-" + std::to_string(::getpid()));
    const auto bundle = folder / (std::string(kPlumeComponentsiOSBundleName) + ".bundle");
    std::filesystem::create_directories(bundle);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anyone reads it. The name inside differs from the library's own animation, which
    // tells later which of the two files was loaded.
    std::ofstream(bundle / "showBackButton.json")
        << R"({"format": "velk-animation", "version": 1, "name": "from-the-override", "width": 24, "height": 24,)"
        << R"( "frameRate": 30, "frames": 12})";
    return folder;
}

std::string backButtonName() {
    auto animation = AnimationModels(AnimationModels::Case::simpleBackButton).animationModel();
    return animation ? animation->name() : "<none>";
}

// _Exit runs no static destructors and no exit handlers, so the child leaves without tearing down
// shared state. stderr is flushed by hand because _Exit need not do it. Status 0 is the one
// ExitedWithCode(0) accepts.
[[noreturn]] void exitWith(bool ok) {
    std::fflush(stderr);
    std::_Exit(ok ? 0 : 1);
}

} // namespace module_bundle

TEST(PlumeModuleBundleDeath, TheEnvironmentsFolderComesFirstAndTheSearchRunsOnce) {
    // In this style the child starts the test binary anew instead of continuing from a fork, so it
    // cannot inherit a bundle that an earlier test in this process has already found.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first check needs both the bundle path and the animation read from it to come from the
    // override folder. The second asks again after the variable is gone and expects the same
    // folder. The folder is deleted before exitWith, which runs no clean-up of its own.
    EXPECT_EXIT(
        {
            const auto folder = module_bundle::overrideFolder();
            platform::ProcessEnvironment::setShared(std::make_shared<platform::FixedEnvironment>(
                std::map<std::string, std::string>{{"PACKAGE_RESOURCE_BUNDLE_URL", folder.string()}}));
            const bool found = plumeComponentsiOSModule()->bundlePath().parent_path() == folder &&
                               module_bundle::backButtonName() == "from-the-override";
            // Found once: a later change of the variable changes nothing.
            platform::ProcessEnvironment::setShared(std::make_shared<platform::FixedEnvironment>(
                std::map<std::string, std::string>{}));
            const bool kept = plumeComponentsiOSModule()->bundlePath().parent_path() == folder;
            std::filesystem::remove_all(folder);
            module_bundle::exitWith(found && kept);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(PlumeModuleBundleDeath, WithoutTheVariableTheLibrarysOwnBundleServes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty environment shields the child from a variable set in the shell that runs the
    // tests. The bundle pointer is tested first, so a failed search ends in status 1 and not in a
    // crash.
    EXPECT_EXIT(
        {
            platform::ProcessEnvironment::setShared(std::make_shared<platform::FixedEnvironment>(
                std::map<std::string, std::string>{}));
            const auto bundle = plumeComponentsiOSModule();
            module_bundle::exitWith(bundle &&
                                    bundle->bundlePath().filename() ==
                                        std::string(kPlumeComponentsiOSBundleName) + ".bundle" &&
                                    module_bundle::backButtonName() == "showBackButton");
        },
        ::testing::ExitedWithCode(0), "");
}

#include "design-components/src/ios/PlumeContentCard/PlumeContentCardCells.hpp"
#include "design-components/src/ios/PlumeContentCardView/CardView.hpp"

TEST_F(CardTest, EachGetViewLoadsTheNibAfresh) {
    auto a = getView<UtilityCardView>();
    auto b = getView<UtilityCardView>();
    EXPECT_NE(a, b);
    // These texts are the placeholders stored in the nib. A card shows them until something is
    // bound.
    EXPECT_EQ(a->title(), "This is dummy text");
    EXPECT_EQ(a->actionButtonText(), "Action Text");
}

TEST(CardViewDeath, AMissingNibOrOutletStopsTheProgram) {
    // The nib registered here yields a plain view, so the cast to the card type stops the program.
    // It is registered inside the child process, so later tests still load the real nib.
    EXPECT_DEATH(
        {
            platform::ui::LayoutFactories::registerNib("UtilityCardView", [](void*) {
                return std::vector<std::shared_ptr<platform::ui::View>>{platform::ui::View::create()};
            });
            getView<UtilityCardView>();
        },
        "Could not cast value to UtilityCardView");
    // A card constructed directly has not gone through a nib, so its outlets are unset and the
    // first setter that needs one stops.
    EXPECT_DEATH(UtilityCardView().setTitle("x"), "PlumeComponentsiOS/UtilityCardView");
}

TEST_F(CardTest, TheUtilityCardBindsCallsOnlyItsLatestActionAndForgetsItOnReuse) {
    auto cell = std::make_shared<PlumeUtilityCard>();
    EXPECT_EQ(cell->accessibilityLabel(), "");
    ASSERT_EQ(cell->accessibilityCustomActions().size(), 1u);
    EXPECT_EQ(cell->accessibilityCustomActions()[0]->name(), "");
    // Small and large layouts are two sets of seven rules, and one set is active at a time. A new
    // card starts small.
    EXPECT_EQ(activeFlags(cell->cardView()->smallScreenConstraints()), std::vector<bool>(7, true));
    EXPECT_EQ(activeFlags(cell->cardView()->largeScreenContraints()), std::vector<bool>(7, false));

    cell->bind(PlumeReadContent("Title", 0, {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    // The button text comes from the synopsis: an absent one shows "-", an empty one stays empty.
    EXPECT_EQ(cell->buttonText(), "-");
    cell->bind(PlumeReadContent("Title", 0, {}, "", std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(cell->buttonText(), "");
    EXPECT_EQ(cell->accessibilityLabel(), "Title");

    std::vector<std::string> taps;
    cell->setButtonTapped([&] { taps.push_back("first"); });
    // Replaces the first closure instead of adding to it. The button and the accessibility action
    // both run the current one, so two triggers give "second" twice.
    cell->setButtonTapped([&] { taps.push_back("second"); });
    cell->cardView()->actionButton->sendActions(ControlEvents::touchUpInside());
    cell->accessibilityCustomActions()[0]->perform();
    EXPECT_EQ(taps, (std::vector<std::string>{"second", "second"}));

    cell->applyLarge();
    EXPECT_EQ(activeFlags(cell->cardView()->largeScreenContraints()), std::vector<bool>(7, true));
    EXPECT_EQ(cell->cardView()->titleTextStyle(), PlumeTextStyleName::headlineSmall);
    // Reuse drops the tap closure, restores the nib's texts and goes back from the large rules to
    // the small ones, so the next item starts from the state of a new card.
    cell->prepareForReuse();
    cell->cardView()->actionButton->sendActions(ControlEvents::touchUpInside());
    EXPECT_EQ(taps.size(), 2u) << "a reused card runs no other item's action";
    EXPECT_EQ(cell->cardView()->title(), "This is dummy text");
    EXPECT_EQ(activeFlags(cell->cardView()->smallScreenConstraints()), std::vector<bool>(7, true));
    // Below the required priority of 1000, so this rule can give way when it conflicts with a
    // required one.
    EXPECT_EQ(cell->cardView()->commonConstraints()[0]->priority(), 750);
}

TEST_F(CardTest, TheSmallBreakpointCardSwitchesItsViewsPartsFromTheRecord) {
    auto cell = std::make_shared<PlumeContentMediumSmallAppliedCardCell>();
    const auto& view = cell->cardView();
    // Compares pointers: the base class and the nib's view share one label, so what the base
    // writes on binding appears in the nib's layout without copying.
    EXPECT_EQ(cell->headingLabel, view->headingLabel) << "the base works on the nib's views";
    EXPECT_EQ(cell->headingLabel->plumeTextStyleName(), PlumeTextStyleName::headlineSmall);
    EXPECT_TRUE(view->timestampLabel->isHidden());
    // This constraint is active while the topic row is shut. The binding with "Sport" below
    // releases it.
    EXPECT_TRUE(view->topicTagHeightConstraint->isActive());
    EXPECT_TRUE(view->imageWideRatioConstraint->isActive());

    cell->bind(PlumeReadContent("A", 0, {}, "B", "Sport", std::nullopt, ""));
    EXPECT_TRUE(view->imageView->isHidden());
    EXPECT_TRUE(view->headingPintToSuperView->isActive());
    EXPECT_FALSE(view->topicTagHeightConstraint->isActive());
    EXPECT_FALSE(view->timestampLabel->isHidden()) << "an empty time stamp shows";
    // The cell reads heading, topic and the empty time stamp, leaving out the synopsis "B". The
    // view inside reads heading and time stamp without the topic, hence one line fewer.
    EXPECT_EQ(cell->accessibilityLabel(), "A\r\nSport\r\n\r\n");
    EXPECT_EQ(view->accessibilityLabel(), "A\r\n\r\n");

    // Turns the parts around on the same cell, now with an image but neither topic nor time stamp,
    // so the switches are seen to work in both directions.
    cell->bind(record({image("1x1", 100, "https://i/a")}, "B", std::nullopt, std::nullopt));
    EXPECT_FALSE(view->imageView->isHidden());
    EXPECT_FALSE(view->imageViewHeight->isActive());
    EXPECT_TRUE(view->timestampLabelHeight->isActive());
    // The two ratio rules have to change places in one step. Both at once would ask for two shapes
    // of the same image.
    cell->setImageRatio(PlumeContentMediumSmallAppliedCardCell::ImageRatio::square);
    EXPECT_FALSE(view->imageWideRatioConstraint->isActive());
    EXPECT_TRUE(view->imageSquareRatioConstraint->isActive());
}
