/*
 * Checks how platform::ui::Color converts between hex text, rgb, grey and
 * hue-saturation-brightness. Three tables drive parameterized tests: hex text to components,
 * colour to hex text and back, and colour to HSB and back. Two plain tests cover the raw hex
 * scanner and the difference between grey and rgb colours. The cases share no state, so a new row
 * in a table is enough to add a case, as long as its name is unique within that table.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "platform/ui/Color.hpp"

using platform::ui::Color;
using platform::ui::scanHexUInt64;

namespace {

struct HexCase {
    const char* name;
    const char* text;
    double alpha;
    Color expected;
};
// Googletest prints a parameter through this operator, so a failure shows the case name instead of
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const HexCase& c) {
    return os << c.name;
}

class ColorFromHex : public ::testing::TestWithParam<HexCase> {};

// The alpha never comes from the text: it is passed in beside it and must come back unchanged,
// even when the text has eight digits.
TEST_P(ColorFromHex, ReadsTheLow24BitsAsRedGreenBlue) {
    const auto& c = GetParam();
    Color got = Color::fromHexString(c.text, c.alpha);
    EXPECT_EQ(got.space, Color::Space::rgb);
    EXPECT_DOUBLE_EQ(got.red, c.expected.red);
    EXPECT_DOUBLE_EQ(got.green, c.expected.green);
    EXPECT_DOUBLE_EQ(got.blue, c.expected.blue);
    EXPECT_DOUBLE_EQ(got.alpha, c.expected.alpha);
}

// The scanned number is cut to its low 24 bits. "FFF" is 0x000FFF, so red is 0, green 0x0F (15)
// and blue 0xFF; "FF000080" keeps 000080, which leaves only blue at 128. In overflowIsAllOnes the
// blue of 1 proves that the scan stops at the largest value, because a number that wrapped would
// end in FFFF00 and give blue 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorFromHex,
    ::testing::Values(HexCase{"plain", "FF0000", 1, Color::rgb(1, 0, 0)},
                      HexCase{"hash", "#FF0000", 1, Color::rgb(1, 0, 0)},
                      HexCase{"zeroXPrefix", "0xFF0000", 1, Color::rgb(1, 0, 0)},
                      HexCase{"hashThenZeroX", "#0Xff0000", 1, Color::rgb(1, 0, 0)},
                      HexCase{"lowerCase", "23ddd9", 1, Color::rgb(35 / 255.0, 221 / 255.0, 217 / 255.0)},
                      HexCase{"threeDigitsNotExpanded", "FFF", 1, Color::rgb(0, 15 / 255.0, 1)},
                      HexCase{"eightDigitsKeepLastSix", "FF000080", 1, Color::rgb(0, 0, 128 / 255.0)},
                      HexCase{"leadingWhitespace", " \n\tFF", 1, Color::rgb(0, 0, 1)},
                      HexCase{"stopsAtNonDigit", "FFzz00", 1, Color::rgb(0, 0, 1)},
                      HexCase{"letterBeyondF", "G00000", 1, Color::rgb(0, 0, 0)},
                      HexCase{"empty", "", 1, Color::rgb(0, 0, 0)},
                      HexCase{"secondHashStops", "##FF0000", 1, Color::rgb(0, 0, 0)},
                      HexCase{"overflowIsAllOnes", "1FFFFFFFFFFFFFFFF00", 1, Color::rgb(1, 1, 1)},
                      HexCase{"halfAlpha", "#00FF00", 0.5, Color::rgb(0, 1, 0, 0.5)}),
    [](const auto& info) { return std::string(info.param.name); });

// In "0x" and "0xG" no digit follows the x, so the result is the leading zero. In "10x" the x is
// no prefix but ends the number, which leaves 0x10, or 16. Sixteen F digits are exactly the
// largest value, while a one with sixteen zeros is one above it and gives the same result, so a
// caller can't tell the two apart.
TEST(ScanHex, ZeroXWithoutDigitsIsTheZeroAndOverflowIsTheLargestValue) {
    EXPECT_EQ(scanHexUInt64("0x"), 0u);
    EXPECT_EQ(scanHexUInt64("0xG"), 0u);
    EXPECT_EQ(scanHexUInt64("10x"), 0x10u);
    EXPECT_EQ(scanHexUInt64("FFFFFFFFFFFFFFFF"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(scanHexUInt64("10000000000000000"), std::numeric_limits<std::uint64_t>::max());
}

struct RoundTrip {
    const char* name;
    Color color;
    const char* hex;
    // False where the text can't carry the whole colour: a component falls between two of the 255
    // steps, lies outside 0 to 1, or the colour is grey, which reads back as rgb.
    bool readsBackExactly;
};
std::ostream& operator<<(std::ostream& os, const RoundTrip& c) {
    return os << c.name;
}

class ColorHexRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ColorHexRoundTrip, WritesSixUpperCaseDigitsThatReadBack) {
    const auto& c = GetParam();
    EXPECT_EQ(c.color.hexString(), c.hex);
    Color back = Color::fromHexString(c.color.hexString(), c.color.alpha);
    // Checked for every row, also the inexact ones: once rounded and clamped, a colour must give
    // the same text again.
    EXPECT_EQ(back.hexString(), c.hex);
    if (c.readsBackExactly) {
        EXPECT_EQ(back, c.color);
    }
}

// For halfRoundsUp, 0.5 * 255 is 127.5, which rounds to 128, or 80 in hex, and reads back as 128 /
// 255 instead of 0.5. In outOfRangeClamped, 1.5 becomes FF and -0.5 becomes 00. In greyLevel, 51
// is hex 33, written once for each of the three channels.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorHexRoundTrip,
    ::testing::Values(RoundTrip{"accent", Color::fromHex(0x23DDD9), "23DDD9", true},
                      RoundTrip{"primary", Color::fromHex(0x2EBDBA), "2EBDBA", true},
                      RoundTrip{"leadingZeros", Color::fromHex(0x000A0B), "000A0B", true},
                      RoundTrip{"white", Color::fromHex(0xFFFFFF), "FFFFFF", true},
                      RoundTrip{"halfRoundsUp", Color::rgb(0.5, 0.5, 0.5), "808080", false},
                      RoundTrip{"outOfRangeClamped", Color::rgb(1.5, -0.5, 0), "FF0000", false},
                      RoundTrip{"greyLevel", Color::grey(51 / 255.0), "333333", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColorSpaces, GreyAndRgbKeepTheirComponentsAndNeverCompareEqual) {
    Color grey = Color::grey(1, 0.7);
    Color rgb = Color::rgb(1, 1, 1, 0.7);
    // Both are white at alpha 0.7, so only the colour space sets them apart.
    EXPECT_NE(grey, rgb);
    EXPECT_EQ(grey.components(), (std::vector<double>{1, 0.7}));
    EXPECT_EQ(grey.numberOfComponents(), 2u);
    EXPECT_EQ(rgb.components(), (std::vector<double>{1, 1, 1, 0.7}));
    EXPECT_EQ(rgb.numberOfComponents(), 4u);
    EXPECT_TRUE(Color::white().isGrey());
    EXPECT_TRUE(Color::clear().isGrey());
    EXPECT_EQ(Color::clear().alpha, 0);
    // Another alpha keeps the colour space.
    EXPECT_EQ(grey.withAlphaComponent(0.5), Color::grey(1, 0.5));
    EXPECT_EQ(rgb.withAlphaComponent(0.5), Color::rgb(1, 1, 1, 0.5));
    EXPECT_EQ(Color::grey(0.2), Color::grey(0.2));
}

struct HsbCase {
    const char* name;
    Color color;
    // Hue is a fraction of a full turn, from 0 for red through 1/3 for green to 2/3 for blue.
    double hue, saturation, brightness;
};
std::ostream& operator<<(std::ostream& os, const HsbCase& c) {
    return os << c.name;
}

class ColorHsb : public ::testing::TestWithParam<HsbCase> {};

TEST_P(ColorHsb, ReadsAndRebuildsTheColour) {
    const auto& c = GetParam();
    auto hsba = c.color.hsba();
    // An ASSERT, because the lines below dereference the result.
    ASSERT_TRUE(hsba);
    EXPECT_NEAR(hsba->hue, c.hue, 1e-9);
    EXPECT_NEAR(hsba->saturation, c.saturation, 1e-9);
    EXPECT_NEAR(hsba->brightness, c.brightness, 1e-9);
    EXPECT_EQ(hsba->alpha, c.color.alpha);
    Color back = Color::hsb(hsba->hue, hsba->saturation, hsba->brightness, hsba->alpha);
    EXPECT_EQ(back.space, Color::Space::rgb);
    // The greyConverts row passes only if a grey colour also holds its level in red, green and
    // blue.
    EXPECT_NEAR(back.red, c.color.red, 1e-9);
    EXPECT_NEAR(back.green, c.color.green, 1e-9);
    EXPECT_NEAR(back.blue, c.color.blue, 1e-9);
    // Brightness scaled with hue and saturation fixed scales red, green and blue alike.
    Color darker = Color::hsb(hsba->hue, hsba->saturation, hsba->brightness * 0.75, hsba->alpha);
    EXPECT_NEAR(darker.red, 0.75 * c.color.red, 1e-9);
    EXPECT_NEAR(darker.green, 0.75 * c.color.green, 1e-9);
    EXPECT_NEAR(darker.blue, 0.75 * c.color.blue, 1e-9);
}

// The accent is red 35, green 221, blue 217, so the spread is 221 - 35 = 186. With green largest,
// the hue is (2 + (217 - 35) / 186) / 6, which equals 0.5 - 4 / 186 / 6. For magentaWrapsBelowRed
// the formula gives -0.5 / 6 = -1/12, and a full turn is added to get 11/12. Black has no spread
// and no brightness, so hue and saturation are expected as 0.
INSTANTIATE_TEST_SUITE_P(Table, ColorHsb,
                         ::testing::Values(HsbCase{"red", Color::rgb(1, 0, 0), 0, 1, 1},
                                           HsbCase{"green", Color::rgb(0, 1, 0), 1.0 / 3, 1, 1},
                                           HsbCase{"blue", Color::rgb(0, 0, 1, 0.5), 2.0 / 3, 1, 1},
                                           HsbCase{"magentaWrapsBelowRed", Color::rgb(1, 0, 0.5), 11.0 / 12,
                                                   1, 1},
                                           HsbCase{"accent", Color::fromHex(0x23DDD9), (0.5 - 4.0 / 186 / 6),
                                                   186.0 / 221, 221.0 / 255},
                                           HsbCase{"greyConverts", Color::grey(0.4, 0.8), 0, 0, 0.4},
                                           HsbCase{"black", Color::rgb(0, 0, 0), 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
