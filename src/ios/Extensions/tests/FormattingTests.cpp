/*
 * Checks the functions that turn durations into display and spoken text, and a set of small text
 * helpers. Durations go through one parameterised test that feeds each number of seconds to four
 * formatters. Most text helpers with many edge cases use tables of input and expected result, with
 * the input streamed into the failure message so a failing row can be told apart. Where a helper
 * can fail, the tables keep nullopt distinct from an empty or zero result.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "src/ios/Extensions/DurationFormatting.hpp"
#include "src/ios/Extensions/TextExtensions.hpp"

namespace {

// One row holds the expected texts of the four formatters, in the order in which the test calls
// them.
struct DurationCase {
    std::uint64_t seconds;
    std::string clock, position, current, progress;
};
void PrintTo(const DurationCase& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class Durations : public ::testing::TestWithParam<DurationCase> {};

TEST_P(Durations, FourFormats) {
    const auto& c = GetParam();
    EXPECT_EQ(tovix::formatVideoTime(c.seconds), c.clock);
    EXPECT_EQ(tovix::formatVideoTrackPositionAccessible(c.seconds), c.position);
    EXPECT_EQ(tovix::formatVideoCurrentTime(c.seconds), c.current);
    EXPECT_EQ(tovix::formatVideoProgressAccessible(c.seconds), c.progress);
}

// 3725 = 1 * 3600 + 2 * 60 + 5 gives 1:02:05. The clock shows hours only from 3600 on, and they do
// not wrap at 24. The position text skips zero parts, so 3601 is 1 hour 1 second and 0 is empty.
// The current time drops the seconds, keeps a zero minute count and uses the plural even for 1;
// the progress text is the same with a prefix.
INSTANTIATE_TEST_SUITE_P(
    Table, Durations,
    ::testing::Values(
        DurationCase{0, "00:00", "", "0 minutes", "progress, 0 minutes"},
        DurationCase{1, "00:01", "1 second", "0 minutes", "progress, 0 minutes"},
        DurationCase{59, "00:59", "59 seconds", "0 minutes", "progress, 0 minutes"},
        DurationCase{60, "01:00", "1 minute", "1 minutes", "progress, 1 minutes"},
        DurationCase{61, "01:01", "1 minute 1 second", "1 minutes", "progress, 1 minutes"},
        DurationCase{119, "01:59", "1 minute 59 seconds", "1 minutes", "progress, 1 minutes"},
        DurationCase{120, "02:00", "2 minutes", "2 minutes", "progress, 2 minutes"},
        DurationCase{3599, "59:59", "59 minutes 59 seconds", "59 minutes", "progress, 59 minutes"},
        DurationCase{3600, "1:00:00", "1 hour", "1 hours, 0 minutes", "progress, 1 hours, 0 minutes"},
        DurationCase{3601, "1:00:01", "1 hour 1 second", "1 hours, 0 minutes",
                     "progress, 1 hours, 0 minutes"},
        DurationCase{3660, "1:01:00", "1 hour 1 minute", "1 hours, 1 minutes",
                     "progress, 1 hours, 1 minutes"},
        DurationCase{3725, "1:02:05", "1 hour 2 minutes 5 seconds", "1 hours, 2 minutes",
                     "progress, 1 hours, 2 minutes"},
        DurationCase{7322, "2:02:02", "2 hours 2 minutes 2 seconds", "2 hours, 2 minutes",
                     "progress, 2 hours, 2 minutes"},
        DurationCase{7380, "2:03:00", "2 hours 3 minutes", "2 hours, 3 minutes",
                     "progress, 2 hours, 3 minutes"},
        DurationCase{36000, "10:00:00", "10 hours", "10 hours, 0 minutes", "progress, 10 hours, 0 minutes"},
        DurationCase{86400, "24:00:00", "24 hours", "24 hours, 0 minutes", "progress, 24 hours, 0 minutes"},
        DurationCase{360000, "100:00:00", "100 hours", "100 hours, 0 minutes",
                     "progress, 100 hours, 0 minutes"}),
    [](const auto& info) { return std::to_string(info.param.seconds) + "s"; });

TEST(UnsignedFromText, StandardDecimalReading) {
    // One leading plus and leading zeros are accepted; blanks, a minus and a second sign are not,
    // and -0 is refused although its value would fit. The limit is 2^64 - 1: one more gives
    // nullopt and does not wrap.
    const std::pair<std::optional<std::string>, std::optional<std::uint64_t>> cases[] = {
        {"42", 42},
        {"+7", 7},
        {"0", 0},
        {"007", 7},
        {"18446744073709551615", 18446744073709551615ull},
        {"18446744073709551616", std::nullopt},
        {std::string(21, '9'), std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {" 42", std::nullopt},
        {"42 ", std::nullopt},
        {"-1", std::nullopt},
        {"-0", std::nullopt},
        {"++1", std::nullopt},
        {"4.2", std::nullopt},
        {"0x10", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(tovix::uint64FromText(text), expected) << text.value_or("<absent>");
}

TEST(TextOperations, IsNumeric) {
    // A character must be a decimal digit in the Unicode sense, so Arabic-Indic and full-width
    // digits pass and superscript two fails. Empty text passes as well, so a true result does not
    // mean that uint64FromText will return a number.
    const std::pair<std::string, bool> cases[] = {
        {"", true},     {"123", true}, {"\u0663\u0664", true}, {"\uFF17", true}, {"12a", false},
        {"1.5", false}, {"-1", false}, {"+1", false},          {" 1", false},    {"\u00B2", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(tovix::isNumeric(text), expected) << text;
}

TEST(TextOperations, ToParamsTable) {
    using Params = std::map<std::string, std::string>;
    // Text without any complete pair gives nullopt, not an empty map. A repeated key keeps its
    // last value, a=1=2 keeps only the part between the two equals signs, a piece without one is
    // skipped, and %20 is left undecoded.
    const std::pair<std::string, std::optional<Params>> cases[] = {
        {"", std::nullopt},
        {"a", std::nullopt},
        {"a=1&b=2", Params{{"a", "1"}, {"b", "2"}}},
        {"a=1&a=2", Params{{"a", "2"}}},
        {"a=1=2", Params{{"a", "1"}}},
        {"a=", Params{{"a", ""}}},
        {"=b", Params{{"", "b"}}},
        {"x=%20", Params{{"x", "%20"}}},
        {"a&b=2", Params{{"b", "2"}}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(tovix::toParams(text), expected) << text;
}

TEST(TextOperations, DropLeadingSlash) {
    EXPECT_EQ(tovix::dropLeadingSlash("/x"), "x");
    // Only one slash is removed, so a doubled one leaves a slash in front.
    EXPECT_EQ(tovix::dropLeadingSlash("//x"), "/x");
    EXPECT_EQ(tovix::dropLeadingSlash("x/"), "x/");
    EXPECT_EQ(tovix::dropLeadingSlash(""), "");
    EXPECT_EQ(tovix::dropLeadingSlash("/"), "");
}

TEST(TextOperations, TruncByGrapheme) {
    // The limit counts the kept text and not the suffix: 5 characters of hello world plus three
    // dots give 8. The suffix appears only when something was cut.
    EXPECT_EQ(tovix::trunc("hello world", 5), "hello...");
    EXPECT_EQ(tovix::trunc("hello", 5), "hello");
    EXPECT_EQ(tovix::trunc("hello", 9), "hello");
    EXPECT_EQ(tovix::trunc("hello", 0), "...");
    EXPECT_EQ(tovix::trunc("hello", 2, "…"), "he…");
    EXPECT_EQ(tovix::trunc("", 0), "");
    // "e" and a combining accent are one character; a flag is one character.
    EXPECT_EQ(tovix::trunc("e\u0301e\u0301e\u0301", 2, ""), "e\u0301e\u0301");
    // The flag is two code points but one character, so a limit of 1 keeps it whole and cuts the
    // x.
    EXPECT_EQ(tovix::trunc("\U0001F1EC\U0001F1E7x", 1), "\U0001F1EC\U0001F1E7...");
    EXPECT_EQ(tovix::trunc("e\u0301", 1), "e\u0301");
}

TEST(TextOperations, FlagsAndIndexPaths) {
    EXPECT_EQ(tovix::asA11YValueString(true), "1");
    EXPECT_EQ(tovix::asA11YValueString(false), "0");
    // The section comes first in the text although forRow takes it second.
    EXPECT_EQ(tovix::toString(platform::ui::IndexPath::forRow(5, 2)), "2_5");
    EXPECT_EQ(tovix::toString(platform::ui::IndexPath::forItem(0, 10)), "10_0");
}

TEST(TextOperations, LocalizableKeys) {
    namespace K = tovix::LocalizableKeys;
    EXPECT_EQ(K::Player::Recommendation::accept, "player.recommendation.accept");
    EXPECT_EQ(K::Player::Recommendation::reject, "player.recommendation.reject");
    EXPECT_EQ(K::Player::Recommendation::topLabel, "player.recommendation.topLabel");
    EXPECT_EQ(K::Player::Recommendation::episodes, "player.recommendation.episodes");
    EXPECT_EQ(K::FeaturedCard::playButton, "featuredcard.playButton");
    EXPECT_EQ(K::FeaturedCard::playButtonHint, "featuredcard.playButton.hint");
    EXPECT_EQ(K::playlistDetails::morePlaylistsTitle, "More Playlists");
    EXPECT_EQ(K::playlistDetails::episodeSectionTitle, "Episodes In This Playlist");
}

} // namespace
