/*
 * Pins down how numbers and identifiers become text, to the exact character. Two ways of rounding
 * stand side by side: printf formatting sends exact halves to the even digit, while
 * roundHalfAwayFromZero moves them outward, so the two are not interchangeable.
 */
#include "platform/core/Format.hpp"
#include "platform/core/Uuid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace platform;

namespace {

TEST(Format, PrintfExact) {
    // 12.5 and 13.5 are exact in binary, so both are true halves and go to the even neighbours 12
    // and 14.
    EXPECT_EQ(stringWithFormat("%0.0f", 12.5), "12");
    EXPECT_EQ(stringWithFormat("%0.0f", 13.5), "14");
    EXPECT_EQ(stringWithFormat("%0.0f", 0.5), "0");
    EXPECT_EQ(stringWithFormat("%.1f", 0.25), "0.2");   // 0.25 is exact: half to even
    EXPECT_EQ(stringWithFormat("%.2f", 1.005), "1.00"); // 1.005 is stored below the half
    EXPECT_EQ(stringWithFormat("%f", 1.0 / 3), "0.333333");
    EXPECT_EQ(stringWithFormat("%02d", 7), "07");
    EXPECT_EQ(stringWithFormat("%02d:%02d", 5, 123), "05:123");
    // This is 2^53 + 1, which a double cannot hold; a detour through double would end in 2.
    EXPECT_EQ(stringWithFormat("%lld", 9007199254740993LL), "9007199254740993");
    EXPECT_EQ(stringWithFormat("%s-%d", "x", -1), "x--1");
    // A long result must arrive whole and not be cut to the size of some buffer.
    std::string longText(1000, 'a');
    EXPECT_EQ(stringWithFormat("%s!", longText.c_str()), longText + "!");
}

TEST(Format, DoubleDescriptionShortestWithFraction) {
    // Uses the fewest digits that still read back as the same double, with ".0" added to whole
    // numbers. The exponent form begins between 1e16 and 1e17 for large values and below 0.0001
    // for small ones.
    const std::pair<double, const char*> cases[] = {
        {30.0, "30.0"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.3333333333333333"},
        {100.0, "100.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1.5e-7, "1.5e-07"},
        {123456789012.0, "123456789012.0"},
        {1e16, "10000000000000000.0"},
        {1e17, "1e+17"},
        {2e20, "2e+20"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(doubleDescription(value), text);
    EXPECT_EQ(floatDescription(0.1f), "0.1");
    EXPECT_EQ(floatDescription(16.0f), "16.0");
    // The float nearest to 0.1 is not the double nearest to it, so widening first brings out the
    // extra digits.
    EXPECT_EQ(doubleDescription(static_cast<double>(0.1f)), "0.10000000149011612");
}

TEST(Format, RoundHalfAwayFromZero) {
    const std::pair<double, double> cases[] = {{2.5, 3},   {-2.5, -3}, {12.5, 13},
                                               {13.5, 14}, {0.49, 0},  {-0.5, -1}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(roundHalfAwayFromZero(in), out) << in;
    // 1.005 and 2.675 are stored slightly below the half, yet they must round as their decimal
    // text suggests.
    EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(1.005, 2), 1.01);
    EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(-1.005, 2), -1.01);
    EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(9.995, 2), 10.0);
    EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(1.2, 3), 1.2);
    EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(7.0, 1), 7.0);
}

TEST(UuidTests, UpperCaseVersion4AndParse) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string s = makeUuidString();
        // 32 hex digits and 4 hyphens. Position 14 holds the version, and position 19 the variant,
        // which allows only 8, 9, A or B.
        ASSERT_EQ(s.size(), 36u);
        EXPECT_EQ(s[14], '4');
        EXPECT_NE(std::string("89AB").find(s[19]), std::string::npos);
        for (char c : s)
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || c == '-') << s;
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 100u);
    // Lower case is accepted when reading, but writing gives upper case.
    auto u = Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_FALSE(Uuid::parse("E621E1F8C36C495A93FC0C247A3E6E5F"));
    EXPECT_FALSE(Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5G"));
}

} // namespace
