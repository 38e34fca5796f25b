/*
 * Turns a moment into a short text relative to another, such as "5m ago", or into a date once it
 * is a week old. The two timeStamp functions compare with the present and differ only in short or
 * spoken wording.
 */
#include "design-components/src/ios/DateHelper.hpp"

#include "platform/ui/MainThread.hpp"

namespace plume {

namespace {
const char* longWord(TimeUnit unit) {
    return unit == TimeUnit::minute ? "minute" : "hour";
}
const char* shortWord(TimeUnit unit) {
    return unit == TimeUnit::minute ? "m" : "h";
}

// Uses a formatter of its own, so the shared one's pattern is not disturbed.
std::string formatted(platform::Date date, const std::string& pattern) {
    platform::DateFormatter formatter(platform::DateFormatter::deviceSettings());
    formatter.setAmSymbol("am");
    formatter.setPmSymbol("pm");
    formatter.setDateFormat(pattern);
    return formatter.string(date);
}
} // namespace

// One instance serves all callers, who change its settings in place, hence the main-thread check.
platform::DateFormatter& DateHelper::dateFormatter() {
    platform::ui::requireMainThread("DateHelper", "dateFormatter");
    static platform::DateFormatter shared(platform::DateFormatter::deviceSettings());
    return shared;
}

// Five minutes gives "5m", or "5 minutes" for accessibility; one gives "1 minute".
std::string timeAmountString(std::int64_t timeAmount, TimeUnit unit, bool forAccessibilityLabel) {
    std::string text = std::to_string(timeAmount);
    if (!forAccessibilityLabel)
        return text + shortWord(unit);
    text += " ";
    text += longWord(unit);
    if (timeAmount >= 2)
        text += "s";
    return text;
}

std::optional<std::string> asFormattedTimestamp(platform::Date receiver, platform::Date date,
                                                bool forAccessibilityLabel) {
    const auto zone = platform::TimeZone::current();
    const auto difference = platform::dateComponentsDifference(receiver, date, zone, "gregorian");
    if (!difference)
        return std::nullopt;
    const int years = difference->year, months = difference->month, days = difference->day;
    const int hours = difference->hour, minutes = difference->minute, seconds = difference->second;

    // The components are remainders, not totals: a gap of exactly one month has 0 days, so years
    // and months need their own tests.
    if (years >= 1 || months >= 1 || days >= 7) {
        auto& shared = DateHelper::dateFormatter();
        // Set on each use, since the shared formatter keeps whatever its last user left.
        shared.setAmSymbol("am");
        shared.setPmSymbol("pm");
        shared.setDateFormat("dd MMM yyyy' at 'h:mma");
        return shared.string(receiver);
    }
    // Anything from a second over one day up to a week gets the weekday; exactly one day falls
    // through to "Yesterday".
    if (days >= 2 || (days == 1 && (hours >= 1 || minutes >= 1 || seconds >= 1)))
        return formatted(receiver, std::string(forAccessibilityLabel ? "EEEE" : "E") + "' at 'h:mma");
    if (days == 1)
        return "Yesterday";
    if (days == 0) {
        if (hours == 0 && minutes == 0)
            return "Just now";
        if (hours == 0 && minutes >= 1)
            return timeAmountString(minutes, TimeUnit::minute, forAccessibilityLabel) + " ago";
        if (hours >= 1) {
            // Less than a day separates the two here, so comparing the day of the month is enough.
            const bool sameDay =
                platform::dateComponents(receiver, zone).day == platform::dateComponents(date, zone).day;
            // From 23:00 to 01:00 is 2 hours and stays "About 2h ago" despite midnight; from 18:00
            // to 08:00 is 14 hours and becomes "Yesterday at 6:00pm".
            if (sameDay || hours < 12)
                return "About " + timeAmountString(hours, TimeUnit::hour, forAccessibilityLabel) + " ago";
            return "Yesterday at " + formatted(receiver, "h:mma");
        }
        // Negative hours or minutes: a moment less than a day ahead.
        return "Just now";
    }
    // Reached with negative days, when the receiver lies a day or more ahead.
    return "Just now";
}

std::optional<std::string> timeStamp(platform::Date receiver) {
    return asFormattedTimestamp(receiver, platform::Date::now(), false);
}

std::optional<std::string> timeStampForAccessibility(platform::Date receiver) {
    return asFormattedTimestamp(receiver, platform::Date::now(), true);
}

} // namespace plume
