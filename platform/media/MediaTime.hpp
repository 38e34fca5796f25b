#pragma once
// Media time as a rational number of seconds (value / timescale), with the invalid and
// indefinite times of the platform, and ranges of it.
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform::media {

struct MediaTime {
    std::int64_t value = 0;
    // Not positive for the invalid and indefinite times.
    std::int32_t timescale = 0;
    bool valid = false;
    bool indefinite = false;

    constexpr MediaTime() = default;
    constexpr MediaTime(std::int64_t v, std::int32_t scale) : value(v), timescale(scale), valid(scale > 0) {}

    static constexpr MediaTime zero() { return MediaTime(0, 1); }
    static constexpr MediaTime invalid() { return MediaTime(); }
    // A live stream's duration: valid, with no value and a timescale of 0.
    static constexpr MediaTime indefiniteTime() {
        MediaTime t;
        t.valid = true;
        t.indefinite = true;
        return t;
    }
    // Seconds at the given timescale, rounded to the nearest unit; not finite gives invalid.
    static MediaTime fromSeconds(double seconds, std::int32_t preferredTimescale = 1'000'000'000) {
        if (!std::isfinite(seconds) || preferredTimescale <= 0)
            return invalid();
        return MediaTime(static_cast<std::int64_t>(std::llround(seconds * preferredTimescale)),
                         preferredTimescale);
    }

    bool isNumeric() const { return valid && !indefinite && timescale > 0; }
    // NaN for the invalid and indefinite times.
    double seconds() const {
        return isNumeric() ? static_cast<double>(value) / timescale
                           : std::numeric_limits<double>::quiet_NaN();
    }
    bool operator==(const MediaTime& o) const {
        if (isNumeric() && o.isNumeric())
            return static_cast<__int128>(value) * o.timescale == static_cast<__int128>(o.value) * timescale;
        return valid == o.valid && indefinite == o.indefinite && isNumeric() == o.isNumeric();
    }
};

struct TimeRange {
    MediaTime start;
    MediaTime duration;

    static TimeRange fromSeconds(double startSeconds, double durationSeconds) {
        return {MediaTime::fromSeconds(startSeconds), MediaTime::fromSeconds(durationSeconds)};
    }
    MediaTime end() const { return MediaTime::fromSeconds(start.seconds() + duration.seconds()); }
    bool operator==(const TimeRange&) const = default;
};

} // namespace platform::media
