/*
 * Checks colour parsing, the named palette, and the helpers that read, format, shift and randomise
 * colours. Two parameterised suites feed tables of cases through one test body each; the remaining
 * tests use loops or single calls. A colour is either grey or rgb, and the component helpers read
 * a grey as four zeros, which then shows in the hex text, alpha and offset results.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "src/ios/Extensions/UIColorExtensions.hpp"

using platform::ui::Color;
using tovix::ColorComponents;
namespace UIColor = tovix::UIColor;

namespace {

struct HexCase {
    // Also becomes the suffix of the test name, so GoogleTest needs it unique and made of letters
    // and digits.
    const char* name;
    std::string text;
    double alpha;
    int red, green, blue;
};
// GoogleTest finds this overload through the namespace of the type, so it must stay beside it;
// without it a failure prints raw bytes.
void PrintTo(const HexCase& c, std::ostream* os) {
    *os << c.name;
}

class HexColour : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexColour, ReadsTheLowTwentyFourBits) {
    const auto& c = GetParam();
    const auto colour = UIColor::fromHexString(c.text, c.alpha);
    EXPECT_EQ(colour, Color::rgb(c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha));
    EXPECT_FALSE(colour.isGrey());
}

// The text is read as one hexadecimal number and its low 24 bits are split into channels. FFF is
// 0x000FFF, so red is 0, green 0x0F = 15 and blue 0xFF = 255. FF000080 loses its top byte and
// leaves blue 128. Scanning stops at the first character that is not a digit, so 12 34 gives 0x12,
// and a text that yields no digits gives black.
INSTANTIATE_TEST_SUITE_P(
    Table, HexColour,
    ::testing::Values(HexCase{"plainRed", "FF0000", 1, 255, 0, 0},
                      HexCase{"hashRed", "#FF0000", 1, 255, 0, 0},
                      HexCase{"zeroXRed", "0xFF0000", 1, 255, 0, 0},
                      HexCase{"upperZeroXRed", "0XFF0000", 1, 255, 0, 0},
                      HexCase{"lowerCaseDigits", "#ff8000", 1, 255, 128, 0},
                      HexCase{"threeDigitsNotExpanded", "FFF", 1, 0, 15, 255},
                      HexCase{"eightDigitsKeepLastSix", "FF000080", 1, 0, 0, 128},
                      HexCase{"letterBeyondF", "G12345", 1, 0, 0, 0}, HexCase{"empty", "", 1, 0, 0, 0},
                      HexCase{"onlyHash", "#", 1, 0, 0, 0}, HexCase{"greenAtHalf", "#00FF00", 0.5, 0, 255, 0},
                      HexCase{"secondHashStopsScan", "##FF0000", 1, 0, 0, 0},
                      HexCase{"leadingBlanksSkipped", "  \n0000FF", 1, 0, 0, 255},
                      HexCase{"hashThenZeroX", "#0x00FF00", 1, 0, 255, 0},
                      HexCase{"stopsAtOtherCharacter", "12 34", 1, 0, 0, 0x12},
                      HexCase{"overflowIsAllOnes", "FFFFFFFFFFFFFFFFFF", 1, 255, 255, 255}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NamedColours, KindsAndValues) {
    struct Named {
        const char* name;
        std::function<Color()> colour;
        Color expected;
    };
    const auto grey = [](int level, double a = 1) { return Color::grey(level / 255.0, a); };
    const auto rgb = [](int r, int g, int b, double a = 1) {
        return Color::rgb(r / 255.0, g / 255.0, b / 255.0, a);
    };
    // Grey and rgb entries are not interchangeable even when they look alike: tovixTVGrey has
    // three equal channels but is rgb, so its components can be read, while those of a grey come
    // back as zeros.
    const Named table[] = {
        {"tovixWhite", UIColor::tovixWhite, grey(255)},
        {"tovixWhite70", UIColor::tovixWhite70, grey(255, 0.7)},
        {"tovixWhite15", UIColor::tovixWhite15, grey(255, 0.15)},
        {"tovixWhite20", UIColor::tovixWhite20, grey(255, 0.2)},
        {"tovixWhite10", UIColor::tovixWhite10, grey(255, 0.1)},
        {"tovixGrey", UIColor::tovixGrey, grey(51)},
        {"tovixLightGrey", UIColor::tovixLightGrey, grey(245)},
        {"tovixAaAccessibleGrey", UIColor::tovixAaAccessibleGrey, grey(100)},
        {"tovixTovixLegacyGrey", UIColor::tovixTovixLegacyGrey, grey(51)},
        {"tovixDarkCharcoal", UIColor::tovixDarkCharcoal, grey(32)},
        {"tovixDarkGrey", UIColor::tovixDarkGrey, grey(22)},
        {"tovixBlack", UIColor::tovixBlack, grey(0)},
        {"tovixTovixAccent", UIColor::tovixTovixAccent, rgb(35, 221, 217)},
        {"tovixTovixPrimary", UIColor::tovixTovixPrimary, rgb(46, 189, 186)},
        {"tovixTovixPrimaryDark", UIColor::tovixTovixPrimaryDark, rgb(0, 132, 129)},
        {"tovixTVGrey", UIColor::tovixTVGrey, rgb(201, 201, 201)},
        {"tovixTumboLightGrey", UIColor::tovixTumboLightGrey, rgb(230, 230, 230)},
        {"tovixTumboDarkGrey", UIColor::tovixTumboDarkGrey, rgb(77, 77, 77)},
        {"channelHeaderText", UIColor::channelHeaderText, rgb(250, 250, 250)},
        {"tovixStatusRed", UIColor::tovixStatusRed, rgb(238, 0, 20)},
        {"tovixStatusYellow", UIColor::tovixStatusYellow, rgb(255, 179, 0)},
        {"tovixStatusLive", UIColor::tovixStatusLive, rgb(255, 255, 255, 0.9)},
        {"heroDurationText", UIColor::heroDurationText, rgb(204, 204, 204)},
    };
    for (const auto& n : table)
        EXPECT_EQ(n.colour(), n.expected) << n.name;
}

struct ComponentsCase {
    const char* name;
    Color colour;
    ColorComponents components;
    std::string hex;
};
void PrintTo(const ComponentsCase& c, std::ostream* os) {
    *os << c.name;
}

class ColourComponents : public ::testing::TestWithParam<ComponentsCase> {};

TEST_P(ColourComponents, ComponentsAndHexText) {
    const auto& c = GetParam();
    EXPECT_EQ(tovix::getComponents(c.colour), c.components);
    // The hex text carries no alpha: statusLive has alpha 0.9 and still gives FFFFFF.
    EXPECT_EQ(tovix::hexString(c.colour), c.hex);
}

// Each channel takes two digits with a leading zero, so 1, 10 and 0 become 010A00.
INSTANTIATE_TEST_SUITE_P(
    Table, ColourComponents,
    ::testing::Values(
        ComponentsCase{
            "accent", UIColor::tovixTovixAccent(), {35 / 255.0, 221 / 255.0, 217 / 255.0, 1}, "23DDD9"},
        ComponentsCase{"statusLive", UIColor::tovixStatusLive(), {1, 1, 1, 0.9}, "FFFFFF"},
        ComponentsCase{"greyWhiteIsZeros", UIColor::tovixWhite(), {0, 0, 0, 0}, "000000"},
        ComponentsCase{"greyHalfIsZeros", Color::grey(0.5, 0.3), {0, 0, 0, 0}, "000000"},
        // 0.5 * 255 = 127.5 rounds away from zero.
        ComponentsCase{"halfRoundsUp", Color::rgb(0.5, 0, 1), {0.5, 0, 1, 1}, "8000FF"},
        ComponentsCase{
            "leadingZero", Color::rgb(1 / 255.0, 10 / 255.0, 0), {1 / 255.0, 10 / 255.0, 0, 1}, "010A00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The new alpha replaces the old one instead of multiplying it: statusLive goes from 0.9 to 1. A
// grey is rebuilt from its zero components, which is why white turns black.
TEST(ColourAlpha, GreyBecomesBlackRgbKeepsItsHue) {
    EXPECT_EQ(tovix::alpha(UIColor::tovixWhite(), 0.5), Color::rgb(0, 0, 0, 0.5));
    EXPECT_EQ(tovix::alpha(UIColor::tovixTovixPrimary(), 0.5),
              Color::rgb(46 / 255.0, 189 / 255.0, 186 / 255.0, 0.5));
    EXPECT_EQ(tovix::alpha(UIColor::tovixStatusLive(), 1), Color::rgb(1, 1, 1, 1));
}

TEST(ColourOffset, MovesEachChannelUnclampedKeepsAlpha) {
    // Green and blue sit near the ends, so a shift takes them out of the 0 to 1 range: 0.1 - 0.2
    // is below 0 and 0.95 + 0.1 is above 1.
    const auto c = Color::rgb(0.5, 0.1, 0.95, 0.4);
    EXPECT_EQ(tovix::offsetColor(c, 0.1, true), Color::rgb(0.5 + 0.1, 0.1 + 0.1, 0.95 + 0.1, 0.4));
    EXPECT_EQ(tovix::offsetColor(c, 0.2, false), Color::rgb(0.5 - 0.2, 0.1 - 0.2, 0.95 - 0.2, 0.4));
    // A grey reads as zero components, alpha included.
    EXPECT_EQ(tovix::offsetColor(UIColor::tovixWhite(), 0.1, true), Color::rgb(0.1, 0.1, 0.1, 0));
    // Out of range after the offset: hexString still formats it as the integer it rounds to.
    EXPECT_EQ(tovix::hexString(Color::rgb(1.2, 0, 0)), "1320000");
}

TEST(ColourRandom, OpaqueRgbWithinRangeAndVaries) {
    bool varied = false;
    const auto first = UIColor::random();
    for (int i = 0; i < 50; ++i) {
        const auto c = UIColor::random();
        EXPECT_FALSE(c.isGrey());
        EXPECT_EQ(c.alpha, 1);
        for (double v : {c.red, c.green, c.blue}) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 1);
        }
        // One draw that differs from the first is enough; a generator returning a fixed colour
        // would leave this false after 50 rounds.
        varied = varied || !(c == first);
    }
    EXPECT_TRUE(varied);
}

} // namespace
