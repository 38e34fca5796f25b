#include "restkit/src/tovix/Time/CatalogueDate.hpp"

#include <memory>
#include <string>

#include <unicode/basictz.h>
#include <unicode/timezone.h>

#include "platform/core/CivilDate.hpp"
#include "platform/core/Environment.hpp"
#include "platform/core/IcuText.hpp"
#include "platform/core/Locale.hpp"

namespace restkit {

namespace {

constexpr std::string_view kPattern = "yyyy-MM-dd HH:mm:ss";

// The exact shape of the pattern, checked before the formatter is reached: most texts that
// fail do so here, cheaply.
bool hasPatternShape(std::string_view t) {
    if (t.size() != kPattern.size())
        return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char p = kPattern[i];
        const bool digit = t[i] >= '0' && t[i] <= '9';
        if ((p == '-' || p == ' ' || p == ':') ? t[i] != p : !digit)
            return false;
    }
    return true;
}

int digits(std::string_view t, std::size_t at, std::size_t count) {
    int v = 0;
    for (std::size_t i = at; i < at + count; ++i)
        v = v * 10 + (t[i] - '0');
    return v;
}

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The zone in force and, for the rare texts read the long way, a formatter; one per
// thread, rebuilt only when the device facts change.
struct ZoneCache {
    std::uint64_t generation = ~std::uint64_t{0};
    std::unique_ptr<icu::TimeZone> zone;
    const icu::BasicTimeZone* basic = nullptr;
    std::optional<platform::DateFormatter> formatter;

    void refresh() {
        const auto now = platform::DeviceFacts::generation();
        if (now == generation)
            return;
        const auto current = platform::TimeZone::current();
        zone.reset(icu::TimeZone::createTimeZone(platform::icutext::toUnicode(current.identifier())));
        basic = dynamic_cast<const icu::BasicTimeZone*>(zone.get());
        formatter.emplace(std::string(kPattern), platform::Locale::posix(), current, "gregorian");
        generation = now;
    }
};

} // namespace

std::optional<platform::Date> parseCatalogueDate(std::string_view text) {
    if (!hasPatternShape(text))
        return std::nullopt;
    thread_local ZoneCache cache;
    cache.refresh();

    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    // Before the Gregorian reform the calendar the formatter uses is Julian: it reads those.
    if (year < 1583 || !cache.basic)
        return cache.formatter->date(text);
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;

    const double wallMillis =
        static_cast<double>(
            platform::daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
            hour * 3600 + minute * 60 + second) *
        1000.0;
    // As the formatter's calendar reads a wall time: a repeated one as its later instant, and
    // one that the zone skips as no time at all.
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0, dst = 0;
    cache.basic->getOffsetFromLocal(wallMillis, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_LATTER, raw, dst, status);
    if (U_FAILURE(status))
        return std::nullopt;
    const int32_t offset = raw + dst;
    const double instant = wallMillis - offset;
    cache.zone->getOffset(instant, false, raw, dst, status);
    if (U_FAILURE(status) || raw + dst != offset)
        return std::nullopt;
    return platform::Date(instant / 1000.0);
}

} // namespace restkit
