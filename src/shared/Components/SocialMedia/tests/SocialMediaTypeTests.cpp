/*
 * Checks that raw text turns into a network only on an exact match, and pins the icon names, size
 * texts, case order and hashing.
 */
#include "src/shared/Components/SocialMedia/VelkSocialMediaType.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <unordered_set>

namespace tovix::tests {
namespace {

using Size = VelkSocialMediaType::iconSize;

struct RawCase {
    std::string raw;
    std::optional<VelkSocialMediaType> type;
};
// The quotes make the empty text and the leading space of " twitter" visible in a failure.
void PrintTo(const RawCase& c, std::ostream* os) {
    *os << '"' << c.raw << '"';
}

class SocialMediaTypeRawValue : public ::testing::TestWithParam<RawCase> {};

TEST_P(SocialMediaTypeRawValue, ExactMatchOnly) {
    const auto& c = GetParam();
    EXPECT_EQ(VelkSocialMediaType::fromRawValue(c.raw), c.type);
    // Rows that match must also convert back to the same text; the others have no type to read.
    if (c.type) {
        EXPECT_EQ(c.type->rawValue(), c.raw);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SocialMediaTypeRawValue,
                         ::testing::Values(RawCase{"facebook", VelkSocialMediaType::facebook},
                                           RawCase{"twitter", VelkSocialMediaType::twitter},
                                           RawCase{"youtube", VelkSocialMediaType::youtube},
                                           RawCase{"instagram", VelkSocialMediaType::instagram},
                                           RawCase{"Facebook", std::nullopt}, RawCase{"tiktok", std::nullopt},
                                           RawCase{" twitter", std::nullopt}, RawCase{"", std::nullopt}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so other
                             // characters become underscores; the index keeps names unique. Row 6,
                             // " twitter", gives raw__twitter_6 and row 7, the empty text, gives
                             // raw__7.
                             std::string name;
                             for (char ch : info.param.raw)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return "raw_" + name + "_" + std::to_string(info.index);
                         });

TEST(SocialMediaType, IconNames) {
    EXPECT_EQ(VelkSocialMediaType(VelkSocialMediaType::facebook).iconName(), "facebook/24");
    EXPECT_EQ(VelkSocialMediaType(VelkSocialMediaType::youtube).iconName(Size::ic16), "youtube/16");
    EXPECT_EQ(VelkSocialMediaType(VelkSocialMediaType::instagram).iconName(Size::ic32), "instagram/32");
    EXPECT_EQ(VelkSocialMediaType(VelkSocialMediaType::twitter).iconName(Size::ic24), "twitter/24");
}

TEST(SocialMediaType, IconSizeRawValues) {
    EXPECT_EQ(platform::rawValue(Size::ic16), "16");
    EXPECT_EQ(platform::rawValue(Size::ic24), "24");
    EXPECT_EQ(platform::rawValue(Size::ic32), "32");
    EXPECT_EQ(platform::fromRawValue<Size>("32"), Size::ic32);
    // ic32 is the enumerator's name, not its raw value, so it does not match.
    EXPECT_EQ(platform::fromRawValue<Size>("ic32"), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<Size>("48"), std::nullopt);
}

TEST(SocialMediaType, CasesInOrderAndHashable) {
    std::vector<std::string_view> raws;
    std::unordered_set<VelkSocialMediaType> seen;
    for (auto c : VelkSocialMediaType::allCases) {
        // The temporary is gone after this statement while its view is kept, so the check relies
        // on raw texts being stored outside the object.
        raws.push_back(VelkSocialMediaType(c).rawValue());
        seen.insert(c);
    }
    EXPECT_EQ(raws, (std::vector<std::string_view>{"facebook", "twitter", "youtube", "instagram"}));
    EXPECT_EQ(seen.size(), 4u);
}

} // namespace
} // namespace tovix::tests
