/*
 * Checks the badge shown on a card, first as a plain value and then as a view. The value tests
 * cover the measurements and the equality of VelkRichMediaType and need no fixture. The view tests
 * follow a type from create or setType into the overlay view, where the padding, icon size and
 * spacing of the table come back as constraint constants, and the icon becomes a request to the
 * recording downloader. Each assignment draws the badge anew, so these tests also check that old
 * loads and constraints are gone.
 */
#include "src/shared/Components/CardView/VelkRichMediaOverlayView.hpp"

#include <gtest/gtest.h>

#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/tests/ActiveConstraint.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/shared/Components/CardView/tests/CardTestSupport.hpp"

namespace tovix::tests {
namespace {

using platform::ui::Color;
using platform::ui::LayoutAttribute;
using platform::ui::Size;
using Type = VelkRichMediaType;

struct MetricsCase {
    std::string name;
    Type type;
    Type::Padding padding;
    Size imageSize;
    float spacing;
    double alpha;
    std::string spoken;
};
void PrintTo(const MetricsCase& c, std::ostream* os) {
    *os << c.name;
}

class RichMediaMetrics : public ::testing::TestWithParam<MetricsCase> {};

// The first rule is that without an image the icon size is zero; the second is that spacing needs
// both an image and a text. A full medium badge has a 24 point icon and a spacing of 8, and
// without its text it keeps the 24 but has no spacing. An empty text still counts as a text, so
// the large badge with "" keeps its 8. Padding and alpha depend on the size alone.
TEST_P(RichMediaMetrics, FollowTheTableAndItsTwoRules) {
    const auto& c = GetParam();
    EXPECT_EQ(c.type.padding(), c.padding);
    EXPECT_EQ(c.type.imageSize(), c.imageSize);
    EXPECT_EQ(c.type.imageLabelSpacing(), c.spacing);
    EXPECT_EQ(c.type.backgroundAlpha(), c.alpha);
    EXPECT_EQ(c.type.accessibilityText(), c.spoken);
}

// The three strings given to small, medium and large are the image, the shown text and the spoken
// text, in that order.
INSTANTIATE_TEST_SUITE_P(
    Table, RichMediaMetrics,
    ::testing::Values(
        MetricsCase{"SmallFull", Type::small("i", "t", "s"), {4, 4, 4, 4}, {16, 16}, 4, 0.7, "s"},
        MetricsCase{"MediumFull", Type::medium("i", "t", "s"), {8, 12, 8, 12}, {24, 24}, 8, 0.7, "s"},
        MetricsCase{"LargeFull", Type::large("i", "t", "s"), {12, 12, 12, 12}, {24, 24}, 8, 0.7, "s"},
        MetricsCase{"NoneIsEmpty", Type::none(), {0, 0, 0, 0}, {0, 0}, 0, 0, ""},
        MetricsCase{"SmallTextOnlyHasNoIcon",
                    Type::small(std::nullopt, "t", std::nullopt),
                    {4, 4, 4, 4},
                    {0, 0},
                    0,
                    0.7,
                    ""},
        MetricsCase{"MediumImageOnlyHasNoSpacing",
                    Type::medium("i", std::nullopt, std::nullopt),
                    {8, 12, 8, 12},
                    {24, 24},
                    0,
                    0.7,
                    ""},
        MetricsCase{"LargeEmptyTextCountsAsText",
                    Type::large("i", "", "s"),
                    {12, 12, 12, 12},
                    {24, 24},
                    8,
                    0.7,
                    "s"}),
    [](const auto& info) { return info.param.name; });

struct EqualityCase {
    std::string name;
    Type a, b;
    bool equal;
};
void PrintTo(const EqualityCase& c, std::ostream* os) {
    *os << c.name;
}

class RichMediaEquality : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(RichMediaEquality, ComparesCaseAndEveryString) {
    EXPECT_EQ(GetParam().a == GetParam().b, GetParam().equal);
    // Compared both ways round, so that equality cannot depend on which side a value stands.
    EXPECT_EQ(GetParam().b == GetParam().a, GetParam().equal);
}

// An absent text must differ from an empty one because they lay out differently: next to an icon
// the empty text still brings spacing. Likewise a small badge with nothing in it is not none,
// since it keeps its padding and its dark plate.
INSTANTIATE_TEST_SUITE_P(
    Table, RichMediaEquality,
    ::testing::Values(EqualityCase{"TwoNones", Type::none(), Type::none(), true},
                      EqualityCase{"SameSmall", Type::small("i", "t", "s"), Type::small("i", "t", "s"), true},
                      EqualityCase{"SmallAndMediumSameText", Type::small(std::nullopt, "t", std::nullopt),
                                   Type::medium(std::nullopt, "t", std::nullopt), false},
                      EqualityCase{"AbsentIsNotEmpty", Type::small(std::nullopt, "t", std::nullopt),
                                   Type::small("", "t", std::nullopt), false},
                      EqualityCase{"SpokenTextDiffers", Type::large("i", "t", "a"),
                                   Type::large("i", "t", "b"), false},
                      EqualityCase{"NoneAndEmptySmall", Type::none(),
                                   Type::small(std::nullopt, std::nullopt, std::nullopt), false}),
    [](const auto& info) { return info.param.name; });

TEST(RichMediaIcon, NamesTheCatalogueIcons) {
    EXPECT_EQ(VelkRichMediaIcon::collections().small(), "series/16");
    EXPECT_EQ(VelkRichMediaIcon::collections().large(), "series/24");
    EXPECT_EQ(VelkRichMediaIcon::collections().image(), "series/vector");
    EXPECT_EQ(VelkRichMediaIcon::play().small(), "play/16");
    EXPECT_EQ(VelkRichMediaIcon::play().large(), "play/24");
    EXPECT_EQ(VelkRichMediaIcon::play().image(), "play/vector");
    EXPECT_NE(VelkRichMediaIcon::play(), VelkRichMediaIcon::collections());
}

// The one active builder constraint of view on attribute.
std::shared_ptr<platform::ui::LayoutConstraint> constraintOf(const platform::ui::View& view,
                                                             LayoutAttribute attribute) {
    return platform::ui::tests::activeConstraintOf(view, attribute);
}

// Based on CardFixture because drawing a badge with an icon goes through the installed image
// downloader.
class RichMediaOverlay : public CardFixture {};

TEST_F(RichMediaOverlay, NoneIsHiddenSilentAndOnAClearPlate) {
    auto badge = VelkRichMediaOverlayView::create(Type::none());
    EXPECT_TRUE(badge->isHidden());
    EXPECT_EQ(badge->accessibilityLabel(), "");
    EXPECT_EQ(badge->imageView()->image(), nullptr);
    EXPECT_EQ(badge->primaryLabel()->text(), "");
    // The plate is black at the type's own alpha, which is 0 for none. With setClearBackground the
    // colour is Color::clear() whatever the type.
    EXPECT_EQ(badge->backgroundColor(), alpha(Color::black(), 0));
    badge->setClearBackground(true);
    EXPECT_EQ(badge->backgroundColor(), Color::clear());
    // The badge carries a label but is no element itself: the cell that hosts the card speaks the
    // badge's text as part of its own label.
    EXPECT_FALSE(badge->isAccessibilityElement());
    EXPECT_FALSE(badge->primaryLabel()->isAccessibilityElement());
    EXPECT_EQ(badge->accessibilityTraits(), platform::ui::AccessibilityTraits::staticText());
}

TEST_F(RichMediaOverlay, ASmallTextBadgeLaysItsTextFourPointsIn) {
    auto badge =
        VelkRichMediaOverlayView::create(Type::small(std::nullopt, "12 episodes", "Twelve episodes"));
    EXPECT_FALSE(badge->isHidden());
    EXPECT_EQ(badge->primaryLabel()->text(), "12 episodes");
    EXPECT_EQ(badge->primaryLabel()->plumeTextStyleName(), plume::PlumeTextStyleName::button);
    EXPECT_EQ(badge->primaryLabel()->textColor(), Color::white());
    EXPECT_EQ(badge->accessibilityLabel(), "Twelve episodes");
    EXPECT_EQ(badge->backgroundColor(), alpha(Color::black(), 0.7));

    // The icon stays in the layout at zero size when there is no image, because the label's
    // leading edge is tied to it. The text therefore starts at 4 + 0 + 0 = 4 points; with an icon
    // it would be 4 + 16 + 4 = 24.
    const auto& icon = *badge->imageView();
    EXPECT_EQ(constraintOf(icon, LayoutAttribute::width)->constant(), 0);
    EXPECT_EQ(constraintOf(icon, LayoutAttribute::height)->constant(), 0);
    EXPECT_EQ(constraintOf(icon, LayoutAttribute::leading)->constant(), 4);
    const auto& label = *badge->primaryLabel();
    EXPECT_EQ(constraintOf(label, LayoutAttribute::leading)->constant(), 0);
    EXPECT_EQ(constraintOf(label, LayoutAttribute::leading)->secondItem().view(), badge->imageView());
    EXPECT_EQ(constraintOf(label, LayoutAttribute::top)->constant(), 4);
    // Negative because the label ends 4 points before the badge's trailing edge.
    EXPECT_EQ(constraintOf(label, LayoutAttribute::trailing)->constant(), -4);
    EXPECT_EQ(constraintOf(label, LayoutAttribute::bottom)->constant(), -4);
}

TEST_F(RichMediaOverlay, AMediumIconBadgeLoadsTheIconTintedWhite) {
    auto badge = VelkRichMediaOverlayView::create(
        Type::medium("https://img.test/icon.png", std::nullopt, std::nullopt));
    EXPECT_FALSE(badge->isHidden());
    EXPECT_EQ(badge->primaryLabel()->text(), "");
    EXPECT_EQ(badge->accessibilityLabel(), "");
    EXPECT_EQ(constraintOf(*badge->imageView(), LayoutAttribute::width)->constant(), 24);
    EXPECT_EQ(constraintOf(*badge->imageView(), LayoutAttribute::leading)->constant(), 12);
    // Creating the badge already draws it, so the request exists without any layout pass.
    ASSERT_EQ(images->requestCount(), 1u);
    auto icon = picture();
    images->completeWithImage(0, icon);
    runUntilIdle();
    EXPECT_EQ(badge->imageView()->image(), icon);
    EXPECT_EQ(badge->imageView()->ownTintColor(), Color::white());
}

TEST_F(RichMediaOverlay, EveryAssignmentRedrawsAndANewTypeReplacesTheConstraints) {
    // This overload takes a frame and no type; drawing starts with the first setType below.
    auto badge = VelkRichMediaOverlayView::create(platform::ui::Rect{});
    EXPECT_FALSE(badge->isHidden()); // a plain construction draws nothing
    EXPECT_TRUE(badge->imageView()->builderConstraints().empty());

    const auto large = Type::large("https://img.test/icon.png", "", "Play");
    badge->setType(large);
    // The same value on purpose: setType does not skip an equal type, so the first icon load is
    // cancelled and a second one is made.
    badge->setType(large);
    EXPECT_EQ(images->requestCount(), 2u); // redrawn twice
    EXPECT_TRUE(images->requests()[0].token->isCancelled());
    EXPECT_EQ(constraintOf(*badge->primaryLabel(), LayoutAttribute::leading)->constant(), 8);
    EXPECT_EQ(badge->primaryLabel()->text(), "");

    // Changing the flag redraws the badge too, which makes the third request, index 2.
    badge->setClearBackground(true);
    EXPECT_EQ(images->requestCount(), 3u);
    EXPECT_EQ(badge->backgroundColor(), Color::clear());

    badge->setType(Type::none());
    EXPECT_TRUE(badge->isHidden());
    EXPECT_TRUE(images->requests()[2].token->isCancelled()); // a late icon cannot come back
    // The badge has been drawn four times by now, twice as large, once for the flag and once as
    // none. Each subview still has just the four constraints of one drawing; if they piled up
    // there would be 16, with old sizes against new ones.
    EXPECT_EQ(badge->imageView()->builderConstraints().size(), 4u);
    EXPECT_EQ(badge->primaryLabel()->builderConstraints().size(), 4u);
    EXPECT_EQ(badge->backgroundColor(), Color::clear()); // still clear: the flag stays
}

} // namespace
} // namespace tovix::tests
