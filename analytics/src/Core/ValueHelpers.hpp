#pragma once
// Small value operations: the SHA-256 text of a text, the split of a time interval,
// the progress mark of an elapsed playback time and a time zone's offset text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/timezone.h>

#include "platform/core/Date.hpp"

namespace analytics {

// Lower-case hexadecimal SHA-256 of the text's UTF-8 bytes, 64 characters.
std::optional<std::string> SHA256hash(std::string_view text);

struct HoursMinutesAndSeconds {
    std::int64_t Hours;
    std::int64_t Minutes;
    std::int64_t Seconds;
    bool operator==(const HoursMinutesAndSeconds&) const = default;
};

// Truncating split; every part carries the sign of the interval. Absent when the
// interval is not finite or out of the 64-bit range.
std::optional<HoursMinutesAndSeconds> hoursMinutesAndSeconds(platform::TimeInterval x);

// The progress mark an elapsed time stands for: 30 s, 1, 5, 10, 20 and 40 minutes,
// and from one hour on every exact multiple of 1200 s.
std::optional<platform::TimeInterval> progressInterval(platform::TimeInterval x);

// "+10:00", "+9:30", "0:00", "-5:00", "0:30" (half an hour behind), "+1:1". Computed
// in single precision, so odd offsets may come out one minute short.
std::string formattedOffset(std::int64_t secondsFromGMT);
// The zone's offset at the current moment of the clock port.
std::string formatted(const icu::TimeZone& zone);
// The device's current time zone.
std::string currentTimeZoneFormatted();

} // namespace analytics
