#pragma once
// Short relative texts of when an item was published ("Just now", "5m ago", "Yesterday",
// "Tue at 3:07pm", "05 Mar 2023 at 3:07pm"), with a longer variant for screen readers.
// Everything runs on the device's Gregorian calendar, locale and zone; the current moment is the
// clock port's. The shared formatter is reconfigured without a lock: main thread only (checked).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Date.hpp"
#include "platform/core/Locale.hpp"

namespace plume {

struct DateHelper {
    // One formatter for the process, made on first use with the device's defaults; every
    // full-date text reconfigures it.
    static platform::DateFormatter& dateFormatter();
};

// `receiver` as seen at `date`; none when the calendar gives no difference. A moment in the
// future of `date` reads "Just now".
std::optional<std::string> asFormattedTimestamp(platform::Date receiver, platform::Date date,
                                                bool forAccessibilityLabel = false);
// For the current moment of the clock port.
std::optional<std::string> timeStamp(platform::Date receiver);
std::optional<std::string> timeStampForAccessibility(platform::Date receiver);

enum class TimeUnit { minute, hour };
// Internal to the texts above; reachable for tests. "5m", "3h"; for screen readers " 1 minute",
// " 5 minutes" (an "s" from 2 up).
std::string timeAmountString(std::int64_t timeAmount, TimeUnit unit, bool forAccessibilityLabel);

} // namespace plume
