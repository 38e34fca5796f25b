/*
 * Tests attributed text that goes in and out as UTF-8 while its positions and lengths count UTF-16
 * units. A table colours ranges around emoji and checks the text, attributes and runs that result;
 * the other tests cover splitting and merging runs, replacing text, and ranges outside the text,
 * which end the process. red() and kern() each set a single attribute, so a test can tell adding
 * from replacing.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/AttributedString.hpp"

using namespace platform::ui;

namespace {

TextAttributes red() {
    return {.foregroundColor = Color::rgb(1, 0, 0)};
}
TextAttributes kern(double k) {
    return {.kern = k};
}

struct RangeCase {
    const char* name;
    const char* text;   // UTF-8
    std::size_t length; // in UTF-16 units
    TextRange coloured; // the range given the colour
    const char* colouredText;
};
std::ostream& operator<<(std::ostream& os, const RangeCase& c) {
    return os << c.name;
}

class AttributedStringRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AttributedStringRanges, CountUtf16UnitsOverEmoji) {
    const auto& c = GetParam();
    auto s = AttributedString::fromUtf8(c.text, kern(1));
    EXPECT_EQ(s.length(), c.length);
    EXPECT_EQ(s.utf8(), c.text);
    s.addAttributes(red(), c.coloured);
    EXPECT_EQ(s.substring(c.coloured).utf8(), c.colouredText);

    TextRange effective;
    // Besides the attributes, this reports the stretch they hold for. It equals the coloured range
    // because the text around it has the kern but not the colour.
    auto at = s.attributes(c.coloured.location, &effective);
    EXPECT_EQ(effective, c.coloured);
    EXPECT_EQ(at.foregroundColor, Color::rgb(1, 0, 0));
    EXPECT_EQ(at.kern, 1); // added, not replaced
    // The runs cover the whole text, in order, without gaps.
    std::size_t next = 0;
    for (const auto& run : s.runs()) {
        EXPECT_EQ(run.range.location, next);
        next = run.range.end();
    }
    // The last run must end at the text's length; together with the check in the loop, this rules
    // out gaps, overlaps and a missing tail.
    EXPECT_EQ(next, c.length);
}

// Characters beyond the 16-bit range take two units. The flag is two of them, so 4, plus "!" gives
// 5. The family is three of them and two one-unit joiners, 3 * 2 + 2 = 8, plus "x" gives 9.
INSTANTIATE_TEST_SUITE_P(
    Table, AttributedStringRanges,
    ::testing::Values(RangeCase{"ascii", "abc", 3, {1, 1}, "b"},
                      RangeCase{"emojiIsTwoUnits", "a\U0001F600b", 4, {1, 2}, "\U0001F600"},
                      RangeCase{"afterEmoji", "\U0001F600b", 3, {2, 1}, "b"},
                      RangeCase{
                          "flagIsFourUnits", "\U0001F1F3\U0001F1F4!", 5, {0, 4}, "\U0001F1F3\U0001F1F4"},
                      RangeCase{"familyJoinedIsEightUnits",
                                "\U0001F468\u200D\U0001F469\u200D\U0001F467x",
                                9,
                                {0, 8},
                                "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
                      RangeCase{"bmpAccentIsOneUnit", "caf\u00e9\U0001F600", 6, {3, 3}, "\u00e9\U0001F600"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AttributedString, RunsSplitAndMergeAsAttributesChange) {
    auto s = AttributedString::fromUtf8("hello world");
    s.setAttributes(red(), {0, 5});
    // Touches the range before it and has equal attributes, so the two join into one run of 8; the
    // remaining 3 units stay plain.
    s.setAttributes(red(), {5, 3});
    auto runs = s.runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (AttributeRun{{0, 8}, red()}));
    EXPECT_EQ(runs[1], (AttributeRun{{8, 3}, {}}));

    // Setting replaces every attribute of the range; adding keeps the others.
    s.setAttributes(kern(2), {2, 2});
    EXPECT_EQ(s.attributes(2), kern(2));
    s.addAttributes(red(), {3, 1});
    TextAttributes both = kern(2);
    both.merge(red());
    EXPECT_EQ(s.attributes(3), both);
    // The five runs are 0-2 red, 2-3 kern, 3-4 both, 4-8 red and 8-11 plain.
    EXPECT_EQ(s.runs().size(), 5u);
}

TEST(AttributedString, AppendAndReplaceKeepEachPartsAttributes) {
    auto s = AttributedString::fromUtf8("ab", red());
    s.append(AttributedString::fromUtf8("\U0001F600", kern(1)));
    // Appending an empty string must not leave a run of zero length, hence the two runs expected
    // next.
    s.append(AttributedString());
    ASSERT_EQ(s.runs().size(), 2u);
    EXPECT_EQ(s.runs()[1], (AttributeRun{{2, 2}, kern(1)}));

    // Replacing the emoji (two units) with one unit takes the replaced text's attributes.
    s.replaceCharacters({2, 2}, u"z");
    EXPECT_EQ(s.utf8(), "abz");
    EXPECT_EQ(s.attributes(2), kern(1));
    // An insertion takes the attributes of the unit before it.
    s.replaceCharacters({1, 0}, u"++");
    EXPECT_EQ(s.utf8(), "a++bz");
    EXPECT_EQ(s.attributes(1), red());
    s.replaceCharacters({0, 5}, u"");
    EXPECT_EQ(s.length(), 0u);
    // Deleting the whole text leaves no runs, not one empty run.
    EXPECT_TRUE(s.runs().empty());
}

TEST(AttributedString, ParagraphStyleAndUnderlineAreKeptAsGiven) {
    ParagraphStyle style;
    style.alignment = TextAlignment::center;
    style.lineBreakMode = LineBreakMode::byTruncatingTail;
    style.minimumLineHeight = 16;
    auto s = AttributedString::fromUtf8(
        "Clear",
        {.font = Font::systemFont(16), .paragraphStyle = style, .underlineStyle = UnderlineStyle::single});
    // Index 4 is the last unit of "Clear", so the attributes reach the end of the text.
    auto a = s.attributes(4);
    EXPECT_EQ(a.paragraphStyle->minimumLineHeight, 16);
    EXPECT_EQ(a.paragraphStyle->alignment, TextAlignment::center);
    EXPECT_EQ(a.underlineStyle, UnderlineStyle::single);
    EXPECT_EQ(a.font, Font::systemFont(16));
    EXPECT_FALSE(a.kern);
}

TEST(AttributedStringDeathTest, ARangeOutsideTheTextStops) {
    auto s = AttributedString::fromUtf8("a\U0001F600"); // three units
    // Starts inside the text but ends at 2 + 2 = 4, past the length of 3. EXPECT_DEATH runs the
    // call in a child process, so s is unchanged for the next checks.
    EXPECT_DEATH(s.addAttributes(red(), {2, 2}), "out of bounds; string length 3");
    // The length itself is not a valid position to read, since the last unit is at 2.
    EXPECT_DEATH(s.attributes(3), "out of bounds");
    // An empty range is refused too when it starts beyond the end.
    EXPECT_DEATH(s.substring({4, 0}), "out of bounds");
}

} // namespace
