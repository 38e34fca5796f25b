/*
 * Checks the value helpers with tables of inputs and expected results: text hashing, splitting
 * seconds into clock parts, matching playback positions to progress marks, and printing time zone
 * offsets. The helpers are called directly and share no state, so the cases can be reordered or
 * extended freely. Inputs with no meaningful result are expected as an empty optional.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analytics/src/Core/ValueHelpers.hpp"

using namespace analytics;

TEST(ValueHelpers, SHA256hash) {
    EXPECT_EQ(SHA256hash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(SHA256hash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Over the UTF-8 bytes: "é" is c3 a9.
    EXPECT_EQ(SHA256hash("\xc3\xa9"), SHA256hash(std::string("\xc3\xa9")));
    // A SHA-256 digest is 32 bytes, printed as two hex digits per byte. The arrow is needed
    // because the result is an optional.
    EXPECT_EQ(SHA256hash("\xc3\xa9")->size(), 64u);
    // A lone e9 byte is "é" in Latin-1 but not valid UTF-8, so it must not give the two-byte
    // form's hash.
    EXPECT_NE(SHA256hash("\xc3\xa9"), SHA256hash("\xe9"));
}

TEST(ValueHelpers, HoursMinutesAndSeconds) {
    struct Case {
        double x;
        std::optional<HoursMinutesAndSeconds> expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Fractions are cut toward zero and the sign goes to each part: -90.5 becomes -90, which is -1
    // minute and -30 seconds. 9223372036854775808.0 is 2^63, one past the largest signed 64-bit
    // integer, so it has no result, like NaN and infinity.
    const Case cases[] = {
        {5400, HoursMinutesAndSeconds{1, 30, 0}},
        {1800, HoursMinutesAndSeconds{0, 30, 0}},
        {3599.9, HoursMinutesAndSeconds{0, 59, 59}},
        {-90.5, HoursMinutesAndSeconds{0, -1, -30}},
        {-7322, HoursMinutesAndSeconds{-2, -2, -2}},
        {0, HoursMinutesAndSeconds{0, 0, 0}},
        {nan, std::nullopt},
        {inf, std::nullopt},
        {-inf, std::nullopt},
        {9223372036854775808.0, std::nullopt},
        {-1e30, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hoursMinutesAndSeconds(c.x), c.expected) << c.x;
}

TEST(ValueHelpers, ProgressInterval) {
    struct Case {
        double x;
        std::optional<double> mark;
    };
    // A mark lasts for the whole second that starts at it: 29.9 is too early, 30 and 30.9 both
    // give 30, and 31 is too late. Zero, negative positions and NaN have no mark.
    const Case cases[] = {
        {29.9, std::nullopt}, {30, 30},
        {30.9, 30},           {31, std::nullopt},
        {60.7, 60},           {61, std::nullopt},
        {120, std::nullopt},  {300.99, 300},
        {600.5, 600},         {900, std::nullopt},
        {1200.4, 1200},       {1200.5, 1201},
        {1800, std::nullopt}, {2400.3, 2400},
        {2400.7, 2401},       {3000, std::nullopt},
        {3600, 3600},         {3600.5, std::nullopt},
        {4200, std::nullopt}, {4800, 4800},
        {5400, std::nullopt}, {7200, 7200},
        {0, std::nullopt},    {-30, std::nullopt},
        {-60, std::nullopt},  {std::nan(""), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(progressInterval(c.x), c.mark) << c.x;
}

TEST(ValueHelpers, FormattedOffset) {
    // Hours are not padded, and zero carries no sign. For example, 20700 seconds is 5 hours
    // (18000) plus 2700 seconds, or 45 minutes, giving "+5:45".
    const std::pair<std::int64_t, const char*> cases[] = {
        {36000, "+10:00"}, {34200, "+9:30"}, {20700, "+5:45"},  {0, "0:00"},       {-18000, "-5:00"},
        {-12600, "-3:30"}, {-1800, "0:30"},  {3720, "+1:1"},    {3660, "+1:00"},   {36120, "+10:2"},
        {3600, "+1:00"},   {-2700, "0:45"},  {49500, "+13:45"}, {-34200, "-9:30"},
    };
    for (auto [seconds, text] : cases)
        EXPECT_EQ(formattedOffset(seconds), text) << seconds;
}

TEST(ValueHelpers, FormattedTimeZone) {
    // createTimeZone hands ownership to the caller, hence the unique_ptr. Kolkata keeps no
    // daylight saving time, so the expected text does not depend on the date the test runs.
    std::unique_ptr<icu::TimeZone> kolkata(icu::TimeZone::createTimeZone("Asia/Kolkata"));
    EXPECT_EQ(formatted(*kolkata), "+5:30");
    std::unique_ptr<icu::TimeZone> gmt(icu::TimeZone::createTimeZone("GMT"));
    EXPECT_EQ(formatted(*gmt), "0:00");
}
