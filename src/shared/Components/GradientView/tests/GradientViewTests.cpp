/*
 * Checks what the view leaves in its gradient layer after creation, decoding and each setter, and
 * what the colour presets hold. The tests read the layer straight after the call, with no layout
 * pass between, so a repaint that was put off would fail them. Tests that build a view use the
 * UiTest fixture; the preset tests need no view and run on plain googletest.
 */
#include "src/shared/Components/GradientView/VelkGradientView.hpp"

#include <gtest/gtest.h>

#include "platform/ui/tests/UiTest.hpp"

namespace tovix::tests {
namespace {

using platform::ui::Color;
using platform::ui::Point;
using Type = platform::ui::GradientLayer::Type;
using D = VelkGradientDirection;
using Colors = VelkGradientView::Colors;

// 32 / 255 is hexadecimal 20 in each channel, hence the "202020" expected below.
const Color darkCharcoal = Color::grey(32.0 / 255);

// Colours compare by their hexadecimal text and alpha: the grey-scale and red-green-blue forms
// of one colour read alike.
struct Shade {
    std::string hex;
    double alpha;
    bool operator==(const Shade&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Shade& s) {
    return os << s.hex << "@" << s.alpha;
}
// Keeps order and length, so a missing, extra or swapped colour still fails the comparison.
std::vector<Shade> shades(const Colors& colors) {
    std::vector<Shade> out;
    for (auto& c : colors)
        out.push_back({c.hexString(), c.alpha});
    return out;
}

class GradientView : public platform::ui::tests::UiTest {};

TEST_F(GradientView, ANewViewPaintsTheDarkCharcoalFadeDownwards) {
    auto view = VelkGradientView::create();
    auto layer = view->gradientLayer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(view->layer(), layer); // the view's own layer, not a sublayer
    EXPECT_EQ(view->frame(), platform::ui::Rect{});
    EXPECT_EQ(view->backgroundColor(), Color::clear());
    EXPECT_EQ(view->direction(), D::bottom());
    EXPECT_EQ(shades(layer->colors()), (std::vector<Shade>{{"202020", 0.0}, {"202020", 1.0}}));
    EXPECT_EQ(layer->colors(), view->colors());
    EXPECT_EQ(layer->startPoint(), (Point{0.5, 0.0}));
    EXPECT_EQ(layer->endPoint(), (Point{0.5, 1.0}));
    EXPECT_EQ(layer->type(), Type::axial);
    EXPECT_EQ(layer->locations(), std::nullopt);
    // Opaque at the top once turned round.
    view->setDirection(D::top());
    // The layer pointer was taken before the change, so this also shows that a repaint alters the
    // same layer and does not replace it.
    EXPECT_EQ(layer->startPoint(), (Point{0.5, 1.0}));
    EXPECT_EQ(layer->endPoint(), (Point{0.5, 0.0}));
}

TEST_F(GradientView, TheInitialisersColoursArePaintedAtOnce) {
    auto view = VelkGradientView::create(platform::ui::Rect{0, 0, 10, 20}, VelkGradientView::blackGradientColors());
    EXPECT_EQ(view->frame(), (platform::ui::Rect{0, 0, 10, 20}));
    EXPECT_EQ(view->gradientLayer()->colors(), VelkGradientView::blackGradientColors());
}

// The coder is empty because decode() reads nothing from it; the colours come from the preset.
TEST_F(GradientView, ADecodedViewStartsWithTheDarkCharcoalFade) {
    auto view = VelkGradientView::decode(platform::ui::Coder{});
    EXPECT_EQ(view->colors(), VelkGradientView::tovixDarkCharcoalGradientColors());
    EXPECT_EQ(view->gradientLayer()->colors(), VelkGradientView::tovixDarkCharcoalGradientColors());
    EXPECT_EQ(view->backgroundColor(), Color::clear());
    EXPECT_EQ(view->gradientLayer()->startPoint(), (Point{0.5, 0.0}));
}

// One row: a direction, and the start, end and type the layer must show once it is set. With y
// running downwards, (0.5, 1.0) is the middle of the bottom edge.
struct DirectionCase {
    std::string name;
    D direction;
    Point start, end;
    Type type;
};
void PrintTo(const DirectionCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds GetParam() to a fixture that already has its own base, which
// TestWithParam could not do here without a second Test base.
class GradientViewDirection : public GradientView, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(GradientViewDirection, EachWriteRepaintsThePointsAndType) {
    auto view = VelkGradientView::create();
    view->setDirection(GetParam().direction);
    auto layer = view->gradientLayer();
    EXPECT_EQ(layer->startPoint(), GetParam().start);
    EXPECT_EQ(layer->endPoint(), GetParam().end);
    EXPECT_EQ(layer->type(), GetParam().type);
    EXPECT_EQ(layer->locations(), std::nullopt);
    // A new direction must leave the colours as create() set them.
    EXPECT_EQ(layer->colors(), VelkGradientView::tovixDarkCharcoalGradientColors());
    // Back to a named direction: axial again.
    view->setDirection(D::left());
    // This counts in the radial row: a setter that skipped the type would leave it radial here.
    EXPECT_EQ(layer->type(), Type::axial);
    EXPECT_EQ(layer->startPoint(), (Point{1.0, 0.5}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GradientViewDirection,
    ::testing::Values(
        DirectionCase{"top", D::top(), {0.5, 1.0}, {0.5, 0.0}, Type::axial},
        DirectionCase{"bottom", D::bottom(), {0.5, 0.0}, {0.5, 1.0}, Type::axial},
        DirectionCase{"left", D::left(), {1.0, 0.5}, {0.0, 0.5}, Type::axial},
        DirectionCase{"right", D::right(), {0.0, 0.5}, {1.0, 0.5}, Type::axial},
        DirectionCase{"bottomRightToLeftFromTheTopRightCorner", D::bottomRightToLeft(), {1.0, 0.0}, {0.0, 1.0},
                      Type::axial},
        DirectionCase{"custom", D::custom({0.2, 0.3}, {0.9, 0.1}), {0.2, 0.3}, {0.9, 0.1}, Type::axial},
        DirectionCase{"radial", D::radial({0.5, 0.5}, {1.0, 1.0}), {0.5, 0.5}, {1.0, 1.0}, Type::radial}),
    [](const auto& info) { return info.param.name; });

TEST_F(GradientView, ColoursRepaintAtOnceWithoutALayoutPass) {
    auto view = VelkGradientView::create();
    view->setColors(VelkGradientView::tovixWhiteGradientColors());
    EXPECT_EQ(shades(view->gradientLayer()->colors()),
              (std::vector<Shade>{{"FFFFFF", 0.0}, {"FFFFFF", 0.8}, {"FFFFFF", 1.0}}));
    // Evenly spaced: with three colours and no locations the 0.8 white sits halfway down.
    EXPECT_EQ(view->gradientLayer()->locations(), std::nullopt);
    // An empty list is passed on as it is: the layer loses its three whites and does not keep the
    // last paint.
    view->setColors({});
    EXPECT_TRUE(view->gradientLayer()->colors().empty());
    EXPECT_EQ(view->backgroundColor(), Color::clear());
}

// The row holds a pointer to the preset function, not its result, so that a test can call it
// several times and compare the lists.
struct PresetCase {
    std::string name;
    Colors (*preset)();
    Colors colors;
};
void PrintTo(const PresetCase& c, std::ostream* os) {
    *os << c.name;
}

class GradientViewPreset : public ::testing::TestWithParam<PresetCase> {};

// Both sides go through shades(), because a preset and its row may build the same colour in
// different forms, such as UIColor::tovixDarkCharcoal() and Color::grey(32.0 / 255).
TEST_P(GradientViewPreset, ColoursFirstToLast) {
    EXPECT_EQ(shades(GetParam().preset()), shades(GetParam().colors));
}

// Overwrites and shortens the first list, then reads the preset a third time; if the reads shared
// one list, the red or the missing last colour would show. The untouched second list is the
// reference.
TEST_P(GradientViewPreset, EveryReadIsANewList) {
    auto first = GetParam().preset();
    auto second = GetParam().preset();
    EXPECT_EQ(first, second);
    first.front() = Color::rgb(1, 0, 0);
    first.pop_back();
    EXPECT_EQ(shades(GetParam().preset()), shades(second));
}

// Color::grey takes the grey level and then the alpha, so grey(0, 0.7) is black at 0.7 alpha and
// grey(1, 0) is fully clear white.
INSTANTIATE_TEST_SUITE_P(
    Cases, GradientViewPreset,
    ::testing::Values(
        PresetCase{"blackGradientColors", &VelkGradientView::blackGradientColors,
                   {Color::black(), Color::grey(0, 0)}},
        PresetCase{"blackGradientColorsReversed", &VelkGradientView::blackGradientColorsReversed,
                   {Color::grey(0, 0), Color::black()}},
        PresetCase{"tovixDarkCharcoalGradientColors", &VelkGradientView::tovixDarkCharcoalGradientColors,
                   {darkCharcoal.withAlphaComponent(0), darkCharcoal}},
        PresetCase{"tovixWhiteGradientColors", &VelkGradientView::tovixWhiteGradientColors,
                   {Color::grey(1, 0), Color::grey(1, 0.8), Color::white()}},
        PresetCase{"tovixBlackDarkCharcoalGradientColors", &VelkGradientView::tovixBlackDarkCharcoalGradientColors,
                   {darkCharcoal, darkCharcoal, darkCharcoal, Color::grey(0, 0.7)}},
        PresetCase{"tovixWhiteSolidColors", &VelkGradientView::tovixWhiteSolidColors,
                   {Color::white(), Color::white(), Color::grey(1, 0.7)}}),
    [](const auto& info) { return info.param.name; });

// Raising each stop to full alpha uncovers its base colour: clear white turns into white, while a
// fade from clear black would fail at the first stop.
TEST(GradientViewPresets, WhiteAndBlackAreThePlatformsOwn) {
    // A white fade stays white as it fades, not black.
    for (auto& c : VelkGradientView::tovixWhiteGradientColors())
        EXPECT_EQ(c.withAlphaComponent(1), Color::white()) << c;
    EXPECT_EQ(VelkGradientView::blackGradientColors().front(), Color::black());
}

} // namespace
} // namespace tovix::tests
