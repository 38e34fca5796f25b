/*
 * Checks the values that key the font table: style names, text size buckets and system font
 * weights. Text is matched exactly, with no allowance for letter case. Plain and children's style
 * names share one type, and only the children's values end in "_tumbo", so both kinds go through
 * the same round trip and must stay distinct from each other. A separate table of cases maps the
 * platform's text sizes to the buckets.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>

#include "design-components/src/VelkFontLoader/PlumeContentSize.hpp"
#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "design-components/src/VelkFontLoader/SystemFontType.hpp"

namespace plume::tests {
namespace {

using Name = PlumeTextStyleName;
using platform::ui::ContentSizeCategory;

struct StyleOfCase {
    const char* label;
    std::string text;
    // Empty where the text must not be recognised.
    std::optional<Name> expected;
};
void PrintTo(const StyleOfCase& c, std::ostream* os) {
    *os << c.label;
}

class StyleOf : public ::testing::TestWithParam<StyleOfCase> {};

TEST_P(StyleOf, FindsExactValuesOnly) {
    const auto& c = GetParam();
    EXPECT_EQ(Name::style(c.text), c.expected);
}

// A case name and its value can differ: headlineXLarge has the value "headingXLarge", so looking
// up the case name finds nothing. The base "lead" exists both plain and with the suffix, while
// "byline" is known only with it.
INSTANTIATE_TEST_SUITE_P(Values, StyleOf,
                         ::testing::Values(StyleOfCase{"headingValue", "headingXLarge", Name::headlineXLarge},
                                           StyleOfCase{"caseNameIsNotAValue", "headlineXLarge", std::nullopt},
                                           StyleOfCase{"childrensValue", "byline_tumbo",
                                                       Name::tumbo(Name::TUMBO::byline)},
                                           StyleOfCase{"childrensBaseAlone", "byline", std::nullopt},
                                           StyleOfCase{"letterCaseDiffers", "HeadingXLarge", std::nullopt},
                                           StyleOfCase{"plainLastCase", "utilityAction", Name::utilityAction},
                                           StyleOfCase{"plainNameOfChildrensBase", "lead", Name::lead},
                                           StyleOfCase{"suffixTwice", "lead_tumbo_tumbo", std::nullopt},
                                           StyleOfCase{"empty", "", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PlumeTextStyleName, ValuesRoundTripAndAreDistinct) {
    // One set serves both loops, so a children's name that equals a plain one fails as well as a
    // repeat within one kind.
    std::unordered_set<Name> seen;
    for (auto plain : platform::allCases<Name::Plain>()) {
        Name name(plain);
        EXPECT_EQ(Name::style(name.value()), name) << name;
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
    for (auto children : platform::allCases<Name::TUMBO>()) {
        auto name = Name::tumbo(children);
        EXPECT_TRUE(name.value().ends_with("_tumbo")) << name;
        EXPECT_EQ(Name::style(name.value()), name) << name;
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
    // The shipped table test expects the same 48 styles at each size, so a new name also needs an
    // entry in every size of the table files.
    EXPECT_EQ(seen.size(), 48u);
    EXPECT_EQ(Name::headlineXSmallCondensed.value(), "headingXSmallCondensed");
}

TEST(PlumeTextStyleName, ChildrensNameDiffersFromThePlainOne) {
    auto lead = Name::tumbo(Name::TUMBO::lead);
    EXPECT_EQ(lead.value(), "lead_tumbo");
    EXPECT_EQ(lead, *Name::style("lead_tumbo"));
    EXPECT_NE(lead, Name::lead);
    // Unequal keys may share a hash in general, so this asks for more than a hash map needs: the
    // plain and the children's lead must be told apart by the hash itself.
    EXPECT_NE(std::hash<Name>{}(lead), std::hash<Name>{}(Name::lead));
    // Equal names must hash alike whichever way they were made; otherwise a name parsed from JSON
    // would not be found by one written in code.
    EXPECT_EQ(std::hash<Name>{}(lead), std::hash<Name>{}(*Name::style("lead_tumbo")));
}

struct BucketCase {
    ContentSizeCategory category;
    PlumeContentSize expected;
};
void PrintTo(const BucketCase& c, std::ostream* os) {
    *os << platform::ui::name(c.category);
}

class Bucket : public ::testing::TestWithParam<BucketCase> {};

TEST_P(Bucket, MapsEachTextSize) {
    EXPECT_EQ(plumeContentSize(GetParam().category), GetParam().expected);
}

// Thirteen text sizes map to twelve buckets, because unspecified shares the large one. The
// accessibility sizes are numbered from medium upward: accessibilityMedium is AX1, and the
// largest, with three "Extra" in its name, is AX5.
INSTANTIATE_TEST_SUITE_P(
    Categories, Bucket,
    ::testing::Values(BucketCase{ContentSizeCategory::unspecified, PlumeContentSize::large},
                      BucketCase{ContentSizeCategory::extraSmall, PlumeContentSize::xSmall},
                      BucketCase{ContentSizeCategory::small, PlumeContentSize::small},
                      BucketCase{ContentSizeCategory::medium, PlumeContentSize::medium},
                      BucketCase{ContentSizeCategory::large, PlumeContentSize::large},
                      BucketCase{ContentSizeCategory::extraLarge, PlumeContentSize::xLarge},
                      BucketCase{ContentSizeCategory::extraExtraLarge, PlumeContentSize::xxLarge},
                      BucketCase{ContentSizeCategory::extraExtraExtraLarge, PlumeContentSize::xxxLarge},
                      BucketCase{ContentSizeCategory::accessibilityMedium, PlumeContentSize::AX1},
                      BucketCase{ContentSizeCategory::accessibilityLarge, PlumeContentSize::AX2},
                      BucketCase{ContentSizeCategory::accessibilityExtraLarge, PlumeContentSize::AX3},
                      BucketCase{ContentSizeCategory::accessibilityExtraExtraLarge, PlumeContentSize::AX4},
                      BucketCase{ContentSizeCategory::accessibilityExtraExtraExtraLarge,
                                 PlumeContentSize::AX5}),
    [](const auto& info) { return std::string(platform::ui::name(info.param.category)); });

TEST(PlumeContentSize, RawValuesAreTheTableKeys) {
    EXPECT_EQ(platform::fromRawValue<PlumeContentSize>("AX1"), PlumeContentSize::AX1);
    // The accessibility keys are upper case in the table files, and "ax1" is not accepted in their
    // place.
    EXPECT_EQ(platform::fromRawValue<PlumeContentSize>("ax1"), std::nullopt);
    EXPECT_EQ(platform::rawValue(PlumeContentSize::xxxLarge), "xxxLarge");
    EXPECT_EQ(platform::allCases<PlumeContentSize>().size(), 12u);
}

TEST(SystemFontType, GivesTheSystemFontOfTheWeight) {
    EXPECT_EQ(font(SystemFontType::bold, 15), platform::ui::Font::boldSystemFont(15));
    EXPECT_EQ(font(SystemFontType::regular, 15), platform::ui::Font::systemFont(15));
    // A capital letter is enough to make the value unknown, and a style object with an unknown
    // system font type is dropped when the table is built.
    EXPECT_EQ(platform::fromRawValue<SystemFontType>("Bold"), std::nullopt);
}

} // namespace
} // namespace plume::tests
