#pragma once
// A point in time: seconds since 1970-01-01T00:00:00Z, as a double.
#include <compare>
#include <cstdint>

namespace platform {

using TimeInterval = double; // seconds

class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(TimeInterval secondsSince1970) : s_(secondsSince1970) {}
    static constexpr Date fromMilliseconds(std::int64_t ms) { return Date(static_cast<double>(ms) / 1000.0); }
    // The wall-clock date of the clock port (manual in tests).
    static Date now();
    // The platform's far ends of time: year 1 and year 4001 (00:00:00 UTC, 1 January).
    static constexpr Date distantPast() { return Date(-62135596800.0); }
    static constexpr Date distantFuture() { return Date(64092211200.0); }

    constexpr TimeInterval timeIntervalSince1970() const { return s_; }
    constexpr std::int64_t millisecondsSince1970() const { return static_cast<std::int64_t>(s_ * 1000.0); }
    constexpr TimeInterval timeIntervalSince(Date other) const { return s_ - other.s_; }
    TimeInterval timeIntervalSinceNow() const;
    constexpr Date addingTimeInterval(TimeInterval t) const { return Date(s_ + t); }

    constexpr auto operator<=>(const Date&) const = default;

private:
    TimeInterval s_ = 0;
};

} // namespace platform

template <> struct std::hash<platform::Date> {
    std::size_t operator()(platform::Date d) const { return std::hash<double>{}(d.timeIntervalSince1970()); }
};
