#pragma once
// Calendar dates as days from 1970-01-01, in the proleptic Gregorian calendar (the Gregorian
// rules carried back before 1582, year 0 included), both ways with the same arithmetic, so a
// date written from a day count reads back as the same day. Pure, exact for every year a
// 64-bit day count holds.
#include <cstdint>

namespace platform {

struct CivilDate {
    std::int64_t year = 1970;
    unsigned month = 1; // 1 ... 12
    unsigned day = 1;   // 1 ... 31
    bool operator==(const CivilDate&) const = default;
};

// Days from 1970-01-01 of year-month-day (month 1 ... 12, day 1 ... 31; not checked).
constexpr std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yoe = static_cast<unsigned>(year - era * 400);                           // 0 ... 399
    const unsigned doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1; // 0 ... 365
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                         // 0 ... 146096
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The date of a day count from 1970-01-01.
constexpr CivilDate civilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);                // 0 ... 146096
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365; // 0 ... 399
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);               // 0 ... 365
    const unsigned mp = (5 * doy + 2) / 153;                                    // 0 ... 11, from March
    const unsigned day = doy - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2), month, day};
}

} // namespace platform
