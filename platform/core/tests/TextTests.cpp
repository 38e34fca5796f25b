/*
 * Checks the text functions on UTF-8 strings in which bytes, code points, UTF-16 units and visible
 * characters give different counts. The constants at the top are shared, so counting, truncation,
 * case mapping and composition meet the same awkward characters. The tests change no shared state
 * and can run in any order. Comparison and folding are tested side by side because two texts that
 * compare equal must also fold to the same text.
 */
#include "platform/core/Text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// e + combining acute, a family emoji (ZWJ sequence), a flag, U+2019.
const std::string kCombining = "e\xCC\x81";
// Three four-byte emoji and two three-byte joiners make 18 bytes and 2+1+2+1+2 = 8 UTF-16 units,
// yet one grapheme.
const std::string kFamily = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
// Two regional indicators of four bytes each: 8 bytes, 4 UTF-16 units, one grapheme.
const std::string kFlag = "\xF0\x9F\x87\xAC\xF0\x9F\x87\xA7";
const std::string kApostrophe = "\xE2\x80\x99";

TEST(Text, TrimsUnicodeWhitespaceAndNewlines) {
    const std::pair<std::string, std::string> cases[] = {
        {"  hello \n", "hello"},
        {"\t\r\nhello world\r\n", "hello world"},
        {"\xC2\xA0\xE2\x80\x83"
         "caf\xC3\xA9\xE2\x80\xA8",
         "caf\xC3\xA9"},                // NBSP, em space, line separator
        {"\xC2\x85x\xE3\x80\x80", "x"}, // NEL, ideographic space
        {" it" + kApostrophe + "s ", "it" + kApostrophe + "s"},
        {" \n\t ", ""},
        {"", ""},
        {"\xE2\x80\x8Bzero-width\xE2\x80\x8B",
         "\xE2\x80\x8Bzero-width\xE2\x80\x8B"}, // ZWSP is not white space
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(trimmingWhitespaceAndNewlines(in), out) << in;
}

TEST(Text, GraphemeCountsAndLengths) {
    struct Case {
        std::string text;
        std::size_t graphemes, utf16;
    };
    // The combining accent adds a UTF-16 unit but no grapheme, and CR LF counts as one cluster.
    // Two flags in a row must pair up as two, not merge into one run.
    const Case cases[] = {
        {"abc", 3, 3},
        {"caf" + kCombining, 4, 5},
        {kFamily, 1, 8},
        {kFlag + kFlag, 2, 8},
        {"\xF0\x9F\x98\x80", 1, 2},
        {"it" + kApostrophe + "s", 4, 4},
        {"\r\n", 1, 2},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(graphemeCount(c.text), c.graphemes) << c.text;
        EXPECT_EQ(utf16Length(c.text), c.utf16) << c.text;
    }
}

TEST(Text, TruncationNeverSplitsACluster) {
    // Four clusters: a, the accented e, the family, b.
    std::string text = "a" + kCombining + kFamily + "b";
    EXPECT_EQ(prefixGraphemes(text, 2), "a" + kCombining);
    EXPECT_EQ(prefixGraphemes(text, 3), "a" + kCombining + kFamily);
    EXPECT_EQ(prefixGraphemes(text, 10), text);
    EXPECT_EQ(prefixGraphemes(text, 0), "");
    EXPECT_EQ(truncatedGraphemes(text, 4, "\xE2\x80\xA6"), text);
    // The ellipsis takes one of the three places, so only two clusters of the text remain. With a
    // limit of 4 the whole text fits and no ellipsis is added.
    EXPECT_EQ(truncatedGraphemes(text, 3, "\xE2\x80\xA6"), "a" + kCombining + "\xE2\x80\xA6");
}

TEST(Text, Utf16Conversions) {
    std::string text = "x" + kFlag + "y";
    EXPECT_EQ(fromUtf16(toUtf16(text)), text);
    EXPECT_EQ(utf8OffsetOfUtf16(text, 1), 1u);
    // Unit 5 is the y: one unit for x and four for the flag come before it, which are 1 + 8 = 9
    // bytes. An offset past the end, such as 99, is held to the text's size.
    EXPECT_EQ(utf8OffsetOfUtf16(text, 5), 9u);
    EXPECT_EQ(utf8OffsetOfUtf16(text, 99), text.size());
}

TEST(Text, CaseMapping) {
    // The literal is split because a hex escape takes every hex digit that follows, so the e would
    // become part of it. One sharp s becomes two letters, so a mapping can't work character for
    // character.
    EXPECT_EQ(uppercased("stra\xC3\x9F"
                         "e"),
              "STRASSE");
    // The accent stays a separate code point; case mapping doesn't compose.
    EXPECT_EQ(uppercased("caf" + kCombining), "CAFE\xCC\x81");
    EXPECT_EQ(lowercased("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(uppercased("it" + kApostrophe + "s"), "IT" + kApostrophe + "S");
    EXPECT_EQ(lowercased("ISTANBUL"), "istanbul"); // no Turkish dotless i in the root locale
    EXPECT_EQ(capitalized("hello wORLD"), "Hello World");
}

TEST(Text, SluggedIsOneKeyWordNeverCuttingACharacter) {
    EXPECT_EQ(platform::slugged("Recommended for you"), "recommended-for-you");
    EXPECT_EQ(platform::slugged("  ZW1001A002S00 "), "zw1001a002s00");
    EXPECT_EQ(platform::slugged("Child's year of birth?"), "child-s-year-of-birth");
    // A run of other characters, here space, ampersand and space, becomes one dash.
    EXPECT_EQ(platform::slugged("Caf\u00e9 & Bar"), "caf\u00e9-bar");
    EXPECT_EQ(platform::slugged("--"), "");
    const std::string long40(40, 'a');
    EXPECT_EQ(platform::slugged(long40 + "bbb"), long40);
    // "\u00e9" is two bytes, "\u20ac" three: one that the 40th byte cuts is left out whole.
    EXPECT_EQ(platform::slugged(std::string(39, 'a') + "\u00e9"), std::string(39, 'a'));
    // The limit counts bytes: 38 + 2 = 40 still fits, while the three-byte character on the next
    // line would reach 41.
    EXPECT_EQ(platform::slugged(std::string(38, 'a') + "\u00e9x"), std::string(38, 'a') + "\u00e9");
    EXPECT_EQ(platform::slugged(std::string(38, 'a') + "\u20ac"), std::string(38, 'a'));
    // A word that begins past the limit is left out with the dash before it.
    EXPECT_EQ(platform::slugged(std::string(39, 'a') + " b"), std::string(39, 'a'));
    // Dash and letter bring 38 to exactly 40. After 39 letters the dash alone would fill the slug,
    // so both go.
    EXPECT_EQ(platform::slugged(std::string(38, 'a') + " b"), std::string(38, 'a') + "-b");
    EXPECT_EQ(platform::slugged(std::string(39, 'a') + " \u00e9"), std::string(39, 'a'));
    EXPECT_EQ(platform::slugged(std::string(38, 'a') + " \u00e9"), std::string(38, 'a'));
    EXPECT_EQ(platform::slugged(std::string(37, 'a') + " \u00e9"), std::string(37, 'a') + "-\u00e9");
}

TEST(Text, CanonicalCompositionMakesEquivalentTextsEqual) {
    EXPECT_EQ(canonicallyComposed(kCombining), "\xC3\xA9");
    EXPECT_EQ(canonicallyComposed("\xC3\xA9"), "\xC3\xA9");
    EXPECT_EQ(canonicallyComposed("A"), "A");
    // The joined emoji have no composed form, so the text comes back as it was.
    EXPECT_EQ(canonicallyComposed(kFamily), kFamily);
    EXPECT_EQ(canonicallyComposed(""), "");
    // The composed form orders by code point: the accented letter after every ASCII letter.
    EXPECT_GT(canonicallyComposed(kCombining), std::string("z"));
}

TEST(Text, CaseInsensitiveCompare) {
    EXPECT_EQ(caseInsensitiveCompare("Hello", "hELLO"), 0);
    EXPECT_EQ(caseInsensitiveCompare("Stra\xC3\x9F"
                                     "e",
                                     "STRASSE"),
              0);
    EXPECT_EQ(caseInsensitiveCompare("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"), 0);
    // By raw bytes "Banana" would come first, since B is 0x42 and a is 0x61.
    EXPECT_LT(caseInsensitiveCompare("apple", "Banana"), 0);
    EXPECT_GT(caseInsensitiveCompare("b", "A"), 0);
    EXPECT_TRUE(equalsIgnoringCase("", ""));
    EXPECT_FALSE(equalsIgnoringCase("e\xCC\x81", "\xC3\xA9")); // different code points, no normalisation
    EXPECT_TRUE(containsIgnoringCase("The Great British Menu", "BRITISH"));
    EXPECT_FALSE(containsIgnoringCase("abc", "abd"));
}

TEST(Text, CaseFoldingMeetsWhereTheComparisonDoes) {
    const std::vector<std::pair<std::string, std::string>> equal = {
        {"straße", "STRAẞE"}, {"Straße", "strasse"}, {"σος", "ΣΟΣ"}, {"K", "k"}, {"ﬁ", "FI"},
    };
    for (const auto& [a, b] : equal) {
        EXPECT_TRUE(equalsIgnoringCase(a, b)) << a << " vs " << b;
        EXPECT_EQ(caseFolded(a), caseFolded(b)) << a << " vs " << b;
    }
    EXPECT_EQ(caseFolded("STRAẞE"), "strasse");
    // The two literals look alike but hold different code points. An editor that normalises text
    // on saving would make them equal and break this check.
    EXPECT_NE(caseFolded("é"), caseFolded("é")); // no normalisation, as the comparison
}

TEST(Text, DecimalDigits) {
    EXPECT_TRUE(isDecimalDigit(U'7'));
    EXPECT_TRUE(isDecimalDigit(U'\u0663'));  // Arabic-Indic three
    EXPECT_TRUE(isDecimalDigit(U'\uFF17'));  // full-width seven
    EXPECT_FALSE(isDecimalDigit(U'\u00B2')); // superscript two is not Nd
    EXPECT_FALSE(isDecimalDigit(U'a'));
    EXPECT_TRUE(containsOnlyDecimalDigits("0123\xD9\xA3"));
    EXPECT_FALSE(containsOnlyDecimalDigits("12a"));
    EXPECT_FALSE(containsOnlyDecimalDigits("1 2"));
    // Empty text passes, so a caller that needs at least one digit must check for that itself.
    EXPECT_TRUE(containsOnlyDecimalDigits(""));
}

} // namespace
