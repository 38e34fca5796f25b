/*
 * Pins down the raw values of the colour tokens, the colours made from them and the colours each
 * brand gives its roles. A template helper walks a token type's allCases and is run for the
 * general palette, the status set and the brand sets. The role functions are compared with literal
 * hex values from a parameter table, so they are tested independently of the tokens.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "design-components/src/VelkFontLoader/UIColorExtension.hpp"
#include "design-components/src/common/PlumeBrand.hpp"
#include "design-components/src/common/PlumePalette.hpp"

namespace plume::tests {
namespace {

using platform::ui::Color;
using Brand = PlumePalette::Brand;

// One number can belong to several token types: 0x646464 is aaGray in the general palette and
// accent in both Tovix and Solva. Each lookup answers with its own type's token.
TEST(PlumePalette, RawValueLookupIsExact) {
    EXPECT_EQ(PlumePalette::fromRawValue(0x646464), PlumePalette(PlumePalette::aaGray));
    EXPECT_EQ(Brand::Tovix::fromRawValue(0x646464), Brand::Tovix(Brand::Tovix::accent));
    EXPECT_EQ(Brand::Solva::fromRawValue(0x646464), Brand::Solva(Brand::Solva::accent));
    EXPECT_EQ(PlumePalette::fromRawValue(0x000000), PlumePalette(PlumePalette::black));
    EXPECT_EQ(Brand::News::fromRawValue(0x000000), Brand::News(Brand::News::primary));
    EXPECT_EQ(Brand::Brelo::fromRawValue(0x000000), Brand::Brelo(Brand::Brelo::accent));
    // There is no nearest match: 0xEE0000 differs from breaking, 0xEE0017, only in its lowest byte
    // and still finds nothing.
    EXPECT_EQ(PlumePalette::Status::fromRawValue(0xEE0000), std::nullopt);
    EXPECT_EQ(PlumePalette::Status::fromRawValue(0xEE0017),
              PlumePalette::Status(PlumePalette::Status::breaking));
    // No masking: a known value with bits 24-31 set matches nothing.
    EXPECT_EQ(PlumePalette::fromRawValue(0xFF0F74B3), std::nullopt);
    EXPECT_EQ(PlumePalette::fromRawValue(0x0F74B3), PlumePalette(PlumePalette::masterLink));
    EXPECT_EQ(Brand::Zinnet::fromRawValue(0x123456), std::nullopt);
}

// The caller passes the expected count, so a case added to or removed from a token type fails the
// test until the number there is changed too.
template <typename Token> void expectDistinctAndOpaque(std::size_t count) {
    std::unordered_set<Token> seen;
    for (auto c : Token::allCases) {
        Token token(c);
        // insert() reports false in second when an equal token is already in the set; the raw
        // value is printed to tell which one it was.
        EXPECT_TRUE(seen.insert(token).second) << token.rawValue();
        EXPECT_EQ(Token::fromRawValue(token.rawValue()), token);
        EXPECT_EQ(token.color(), colorWithNetHex(token.rawValue()));
        EXPECT_EQ(token.color().alpha, 1.0);
    }
    EXPECT_EQ(seen.size(), count);
}

TEST(PlumePalette, EverySetIsDistinctOpaqueAndRoundTrips) {
    expectDistinctAndOpaque<PlumePalette>(13);
    expectDistinctAndOpaque<PlumePalette::Status>(8);
    expectDistinctAndOpaque<Brand::News>(3);
    expectDistinctAndOpaque<Brand::Tovix>(4);
    expectDistinctAndOpaque<Brand::Solva>(3);
    expectDistinctAndOpaque<Brand::Brelo>(3);
    expectDistinctAndOpaque<Brand::Tumbo>(18);
    expectDistinctAndOpaque<Brand::Zinnet>(3);
    // This brand's white is slightly off white, not 0xFFFFFF.
    EXPECT_EQ(Brand::Tumbo(Brand::Tumbo::white).rawValue(), 0xF6F6F7u);
    // Binding to a const reference keeps the temporary token alive to the end of the test, and
    // color() is then called through the base interface.
    const UIColorRepresentable& representable = PlumePalette(PlumePalette::master);
    EXPECT_EQ(representable.color(), colorWithNetHex(0xFDC605));
}

// One row of expected values for a brand; whiteVideo false means that the video alternate colour
// is black.
struct BrandCase {
    PlumeBrand brand;
    const char* label;
    std::uint32_t primary, secondary, assistantDefault, assistantLight;
    bool whiteVideo;
};
// GoogleTest finds this function by argument-dependent lookup and prints the label in failure
// messages instead of the struct's bytes.
void PrintTo(const BrandCase& c, std::ostream* os) {
    *os << c.label;
}

class BrandRoles : public ::testing::TestWithParam<BrandCase> {};

TEST_P(BrandRoles, AreTheBrandsOwnConstants) {
    const auto& c = GetParam();
    EXPECT_EQ(primaryColor(c.brand), colorWithNetHex(c.primary));
    EXPECT_EQ(secondaryColor(c.brand), colorWithNetHex(c.secondary));
    EXPECT_EQ(assistantDefaultColor(c.brand), colorWithNetHex(c.assistantDefault));
    EXPECT_EQ(assistantLightColor(c.brand), colorWithNetHex(c.assistantLight));
    EXPECT_EQ(videoAlternateColor(c.brand), c.whiteVideo ? Color::white() : Color::black());
}

// The label also becomes the last part of the test's name, so it must be unique and hold only
// characters that GoogleTest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Brands, BrandRoles,
    ::testing::Values(BrandCase{PlumeBrand::news, "news", 0x0F1010, 0x00CFFF, 0x002AFF, 0x002AFF, false},
                      BrandCase{PlumeBrand::tovix, "tovix", 0x23DDD9, 0x23DDD9, 0x23DDD9, 0x008481, false},
                      BrandCase{PlumeBrand::zinnet, "zinnet", 0xE6F300, 0x25C4FF, 0x3455DB, 0x3455DB, false},
                      BrandCase{PlumeBrand::merrow, "merrow", 0x5C0FE9, 0x00CB99, 0x5C0FE9, 0x5C0FE9, true},
                      BrandCase{PlumeBrand::brelo, "brelo", 0xEF4135, 0xEF4135, 0xE03125, 0xE03125, true},
                      BrandCase{PlumeBrand::tumbo, "tumbo", 0x007BC1, 0xFFD503, 0x007BC1, 0x007BC1, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The news token primary is 0x000000 while the role gives 0x0F1010, so replacing the role's
// constant with the token would change the colour.
TEST(PlumeBrand, NewsDiffersFromItsTokens) {
    EXPECT_NE(primaryColor(PlumeBrand::news), Brand::News(Brand::News::primary).color());
    EXPECT_NE(secondaryColor(PlumeBrand::news), Brand::News(Brand::News::accent).color());
}

} // namespace
} // namespace plume::tests
