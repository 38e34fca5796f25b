/*
 * Checks a regular expression type that takes UTF-8 text but reports ranges in UTF-16 units,
 * covering replacement, groups, options, whole matches, bad patterns and use from several threads.
 */
#include "platform/core/Regex.hpp"

#include <gtest/gtest.h>

#include <thread>

using namespace platform;

namespace {

TEST(RegexTests, RemovesFractionsOfSeconds) {
    auto re = Regex::make("\\.\\d+");
    ASSERT_TRUE(re);
    EXPECT_EQ(re.value().replacingMatches("2024-01-05T10:20:30.123+0000", ""), "2024-01-05T10:20:30+0000");
    EXPECT_EQ(re.value().replacingMatches("no fraction", ""), "no fraction");
}

TEST(RegexTests, MatchesWithGroupsAndUtf16Ranges) {
    auto re = Regex::make("(\\w+)@(\\w+)?x").value();
    auto m = re.firstMatch("\xF0\x9F\x98\x80 ab@x");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text(), "ab@x");
    EXPECT_EQ(m->groups[1], "ab");
    // A group that took no part in the match is std::nullopt, which differs from an empty string.
    EXPECT_EQ(m->groups[2], std::nullopt);
    // The range is a start and a length: two units for the emoji and one for the space put the
    // start at 3, and "ab@x" is 4 long.
    EXPECT_EQ(m->ranges[0], (Regex::Range{3, 4})); // the emoji takes two UTF-16 units
    EXPECT_EQ(re.numberOfMatches("a@x b@yx c"), 2u);
    EXPECT_FALSE(re.containsMatch("nothing"));
}

TEST(RegexTests, OptionsAndWholeMatch) {
    Regex::Options ci;
    ci.caseInsensitive = true;
    // Ignoring case also covers letters beyond ASCII.
    EXPECT_TRUE(Regex::make("^caf\xC3\xA9$", ci).value().matchesEntirely("CAF\xC3\x89"));
    EXPECT_FALSE(Regex::make("\\d+").value().matchesEntirely("12a"));
    EXPECT_TRUE(Regex::make("\\d+").value().matchesEntirely("\xD9\xA3\xD9\xA4")); // Unicode digits
    EXPECT_EQ(Regex::make("(\\d+)-(\\d+)").value().replacingMatches("1-2, 3-4", "$2-$1"), "2-1, 4-3");
    EXPECT_TRUE(Regex::make(Regex::escapedPattern("a.b*c")).value().matchesEntirely("a.b*c"));
    // Unescaped, the same pattern would match this text, with the dot taking x and the star taking
    // both b's.
    EXPECT_FALSE(Regex::make(Regex::escapedPattern("a.b*c")).value().matchesEntirely("axbbc"));
}

TEST(RegexTests, InvalidPatternFails) {
    auto re = Regex::make("(unclosed");
    // A bad pattern comes back as a failed Result, so callers must check before calling value().
    ASSERT_TRUE(re.isFailure());
    EXPECT_EQ(re.error().domain(), "NSCocoaErrorDomain");
    EXPECT_EQ(re.error().code(), 2048);
}

TEST(RegexTests, SharedBetweenThreads) {
    // One compiled expression is used by four threads at once, so matching must not keep state in
    // it that another call could disturb.
    auto re = Regex::make("\\.\\d+").value();
    std::vector<std::thread> threads;
    std::atomic<int> good{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
                if (re.replacingMatches("10:20:30.5Z", "") == "10:20:30Z")
                    ++good;
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(good, 800);
}

} // namespace
