#include <gtest/gtest.h>

#include "src/ios/Extensions/TextExtensions.hpp"

using tovix::formatVideoProgressAccessible;
using tovix::toParams;
using Params = std::map<std::string, std::string>;

TEST(ToParams, SplitsAtAmpersandAndEquals) {
    EXPECT_EQ(toParams("play=1&resumetime=95"), (Params{{"play", "1"}, {"resumetime", "95"}}));
    // A later key replaces an earlier one; a third piece is dropped.
    EXPECT_EQ(toParams("a=1&a=2&b=x=y"), (Params{{"a", "2"}, {"b", "x"}}));
    // No decoding, no lower-casing, a leading "?" stays in the key.
    EXPECT_EQ(toParams("?Play=%20"), (Params{{"?Play", "%20"}}));
    EXPECT_EQ(toParams("play="), (Params{{"play", ""}}));
}

TEST(ToParams, NoneWithoutAnyPair) {
    EXPECT_EQ(toParams(""), std::nullopt);
    EXPECT_EQ(toParams("play"), std::nullopt);
    EXPECT_EQ(toParams("&&"), std::nullopt);
}

TEST(FormatVideoProgressAccessible, HoursOnlyWhenAtLeastOne) {
    EXPECT_EQ(formatVideoProgressAccessible(0), "progress, 0 minutes");
    EXPECT_EQ(formatVideoProgressAccessible(3599), "progress, 59 minutes");
    EXPECT_EQ(formatVideoProgressAccessible(3600 + 125), "progress, 1 hours, 2 minutes");
}
