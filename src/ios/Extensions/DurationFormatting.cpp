/*
 * Turns second counts into clock or spoken text and handles small conversions between text and
 * numbers. The clock and track-position formats share extractTime, while formatVideoCurrentTime
 * does its own division because it leaves the seconds out. The other functions stand alone, and
 * nothing here keeps state between calls.
 */
#include "src/ios/Extensions/DurationFormatting.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/core/Text.hpp"

namespace tovix {

namespace {

struct TimeParts {
    std::uint64_t hours, minutes, seconds;
};
// Hours take all that is left, while minutes and seconds stay within 0 to 59: 3725 gives 1, 2 and
// 5.
TimeParts extractTime(std::uint64_t seconds) {
    return {seconds / 3600, (seconds / 60) % 60, seconds % 60};
}

std::string asHourText(std::uint64_t n) {
    return n == 1 ? "hour" : "hours";
}
std::string asMinuteText(std::uint64_t n) {
    return n == 1 ? "minute" : "minutes";
}
std::string asSecondText(std::uint64_t n) {
    return n == 1 ? "second" : "seconds";
}

std::string twoDigits(std::uint64_t n) {
    // Room for the 20 digits of the largest 64-bit value and the terminating null.
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02llu", static_cast<unsigned long long>(n));
    return buf;
}

} // namespace

// 125 gives 02:05 and 3725 gives 1:02:05; only the hours go without a leading zero.
std::string formatVideoTime(std::uint64_t seconds) {
    const auto t = extractTime(seconds);
    const auto clock = twoDigits(t.minutes) + ":" + twoDigits(t.seconds);
    if (t.hours == 0)
        return clock;
    return std::to_string(t.hours) + ":" + clock;
}

// Collects the nonzero parts first, so that spaces fall only between them: 3605 gives "1 hour 5
// seconds".
std::string formatVideoTrackPositionAccessible(std::uint64_t seconds) {
    const auto t = extractTime(seconds);
    std::vector<std::string> parts;
    if (t.hours != 0)
        parts.push_back(std::to_string(t.hours) + " " + asHourText(t.hours));
    if (t.minutes != 0)
        parts.push_back(std::to_string(t.minutes) + " " + asMinuteText(t.minutes));
    if (t.seconds != 0)
        parts.push_back(std::to_string(t.seconds) + " " + asSecondText(t.seconds));
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i ? " " : "") + parts[i];
    return out;
}

// Leftover seconds are dropped, not rounded: 3725 gives "1 hours, 2 minutes" and 59 gives "0
// minutes".
std::string formatVideoCurrentTime(std::uint64_t seconds) {
    const auto hours = seconds / 3600;
    const auto minutes = (seconds / 60) % 60;
    std::string out;
    if (hours > 0)
        out = std::to_string(hours) + " hours, ";
    return out + std::to_string(minutes) + " minutes";
}

std::optional<std::uint64_t> uint64FromText(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    std::string_view digits = *text;
    // from_chars doesn't accept a plus sign, so one is removed by hand; a second one fails the
    // digit check below.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // With only digits left, this catches overflow: 18446744073709551616 is one past the maximum
    // and gives none.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// Wider than uint64FromText, which rejects the empty text and digits other than 0 to 9, so true
// here doesn't promise that the text converts.
bool isNumeric(std::string_view text) {
    return platform::containsOnlyDecimalDigits(text);
}

std::string dropLeadingSlash(const std::string& text) {
    if (!text.empty() && text.front() == '/')
        return text.substr(1);
    return text;
}

// The length limits the kept text, not the result: abcdef with length 3 gives abc..., six
// characters.
std::string trunc(const std::string& text, std::int64_t length, const std::string& trailing) {
    const auto count = static_cast<std::int64_t>(platform::graphemeCount(text));
    if (length >= count)
        return text;
    // Clamped before the cast, since a negative number would turn into a huge unsigned count.
    const auto keep = static_cast<std::size_t>(std::max<std::int64_t>(length, 0));
    return platform::prefixGraphemes(text, keep) + trailing;
}

std::string asA11YValueString(bool value) {
    return value ? "1" : "0";
}

std::string toString(const platform::ui::IndexPath& indexPath) {
    return std::to_string(indexPath.section) + "_" + std::to_string(indexPath.row());
}

} // namespace tovix
