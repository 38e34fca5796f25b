/*
 * Converts between points in time and calendar fields or text. Locale and TimeZone hold just an
 * identifier, from which ICU objects are built when a call needs them; DateFormatter instead keeps
 * one ICU formatter, rebuilt from settings_ after a change and guarded by mutex_. Dates go to ICU
 * as milliseconds since 1970 and come back divided by 1000. The RFC 3339 reader and writer do
 * without ICU and share their own day arithmetic.
 */
#include "platform/core/Locale.hpp"
#include "platform/core/IcuText.hpp"

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/core/CivilDate.hpp"
#include "platform/core/Environment.hpp"

namespace platform {

namespace {

using icutext::toUnicode;
using icutext::toUtf8;

// ICU answers an unknown ID with its "Etc/Unknown" zone rather than null, which is why callers use
// the result without a null check and named() compares against that zone.
std::unique_ptr<icu::TimeZone> icuZone(const std::string& id) {
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(toUnicode(id)));
}

// A non-empty calendar replaces one named in the identifier: "de_DE@calendar=buddhist" with
// "gregorian" counts Gregorian years. Pass an empty calendar to keep the identifier's own.
icu::Locale icuLocale(const std::string& identifier, std::string_view calendar) {
    icu::Locale loc = icu::Locale::createCanonical(identifier.c_str());
    if (!calendar.empty()) {
        UErrorCode status = U_ZERO_ERROR;
        loc.setKeywordValue("calendar", std::string(calendar).c_str(), status);
    }
    return loc;
}

std::unique_ptr<icu::Calendar> makeCalendar(const TimeZone& zone, std::string_view calendar) {
    UErrorCode status = U_ZERO_ERROR;
    // createInstance takes ownership of the zone, hence release(). The fixed locale keeps the
    // fields independent of the device's locale.
    std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(
        icuZone(zone.identifier()).release(), icuLocale("en_US_POSIX", calendar), status));
    if (U_FAILURE(status))
        return nullptr;
    return cal;
}

} // namespace

Locale::Locale(std::string identifier) : identifier_(std::move(identifier)) {}

Locale Locale::current() {
    return Locale(DeviceFacts::current().localeIdentifier);
}

std::string Locale::languageCode() const {
    return icu::Locale::createCanonical(identifier_.c_str()).getLanguage();
}

// Empty when the identifier names no region, as with "de".
std::string Locale::regionCode() const {
    return icu::Locale::createCanonical(identifier_.c_str()).getCountry();
}

std::jthread Locale::loadInBackground() const {
    // The lambda owns a copy of the identifier, so the Locale may be gone before the thread runs.
    // The result is dropped because the call is made for the data it loads.
    return std::jthread([identifier = identifier_] { (void)icu::Locale::createCanonical(identifier.c_str()); });
}

std::optional<TimeZone> TimeZone::named(std::string_view identifier) {
    if (identifier.empty())
        return std::nullopt;
    // These two keep their spelling and skip the ICU lookup.
    if (identifier == "UTC" || identifier == "GMT")
        return TimeZone(std::string(identifier));
    auto zone = icuZone(std::string(identifier));
    icu::UnicodeString id;
    // The ID is taken from ICU's zone, not from the argument, so an offset given as "GMT+2" is
    // stored in ICU's normal form "GMT+02:00".
    zone->getID(id);
    if (*zone == icu::TimeZone::getUnknown())
        return std::nullopt;
    return TimeZone(toUtf8(id));
}

// An abbreviation stands for a whole region with its daylight rules, not for a fixed offset: "EST"
// gives America/New_York, which is four hours behind GMT in July. The match is exact and
// case-sensitive.
std::optional<TimeZone> TimeZone::fromAbbreviation(std::string_view abbreviation) {
    static const std::pair<std::string_view, std::string_view> known[] = {
        {"UTC", "UTC"},
        {"GMT", "GMT"},
        {"BST", "Europe/London"},
        {"IST", "Europe/Dublin"},
        {"CET", "Europe/Paris"},
        {"CEST", "Europe/Paris"},
        {"EET", "Europe/Athens"},
        {"EST", "America/New_York"},
        {"EDT", "America/New_York"},
        {"CST", "America/Chicago"},
        {"PST", "America/Los_Angeles"},
        {"PDT", "America/Los_Angeles"},
        {"JST", "Asia/Tokyo"},
        {"AEST", "Australia/Sydney"},
    };
    for (const auto& [abbr, id] : known)
        if (abbr == abbreviation)
            return named(id);
    return std::nullopt;
}

// Builds a custom ID that ICU can read back: -19800 is 330 minutes, so "GMT-05:30". Seconds beyond
// a whole minute are dropped, and zero gives "GMT+00:00".
TimeZone TimeZone::fixedOffset(int secondsFromGmt) {
    int minutes = std::abs(secondsFromGmt) / 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "GMT%c%02d:%02d", secondsFromGmt < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    return TimeZone(buf);
}

TimeZone TimeZone::utc() {
    return TimeZone("UTC");
}

TimeZone TimeZone::current() {
    auto zone = named(DeviceFacts::current().timeZoneIdentifier);
    return zone ? *zone : utc();
}

int TimeZone::secondsFromGmt(Date at) const {
    auto zone = icuZone(identifier_);
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // false says the time is in UTC, not local wall time. ICU returns the standard offset and the
    // daylight part separately in milliseconds; London in July gives 0 + 3600000, thus 3600.
    zone->getOffset(at.timeIntervalSince1970() * 1000.0, false, raw, dst, status);
    if (U_FAILURE(status))
        return 0;
    return (raw + dst) / 1000;
}

// When ICU can't make the calendar, all fields stay 0; month 0 and day 0 tell such a result from a
// real date.
DateComponents dateComponents(Date date, const TimeZone& zone, std::string_view calendar) {
    DateComponents c;
    auto cal = makeCalendar(zone, calendar);
    if (!cal)
        return c;
    UErrorCode status = U_ZERO_ERROR;
    // Rounding down keeps times before 1970 in the right second: -0.0005 s becomes -1 ms, which is
    // 23:59:59 of the day before, where truncation would give midnight.
    double ms = std::floor(date.timeIntervalSince1970() * 1000.0);
    cal->setTime(ms, status);
    // The extended year runs on through zero and below without an era. dateFromComponents sets the
    // same field, so years survive the round trip.
    c.year = cal->get(UCAL_EXTENDED_YEAR, status);
    // ICU counts months from 0; dateFromComponents takes the 1 off again.
    c.month = cal->get(UCAL_MONTH, status) + 1;
    c.day = cal->get(UCAL_DATE, status);
    c.hour = cal->get(UCAL_HOUR_OF_DAY, status);
    c.minute = cal->get(UCAL_MINUTE, status);
    c.second = cal->get(UCAL_SECOND, status);
    c.weekday = cal->get(UCAL_DAY_OF_WEEK, status);
    // Taken from the seconds, not from ms, to keep what lies below a millisecond. With floor,
    // -0.25 s gives 0.75, the part after the second that the fields name.
    double fraction = date.timeIntervalSince1970() - std::floor(date.timeIntervalSince1970());
    c.nanosecond = static_cast<int>(std::llround(fraction * 1e9)) % 1'000'000'000;
    return c;
}

std::optional<DateComponents> dateComponentsDifference(Date from, Date to, const TimeZone& zone,
                                                       std::string_view calendar) {
    auto cal = makeCalendar(zone, calendar);
    if (!cal)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(std::floor(from.timeIntervalSince1970() * 1000.0), status);
    const UDate target = std::floor(to.timeIntervalSince1970() * 1000.0);
    // Each difference moves the calendar on by what it counted, so the smaller fields
    // hold only the rest.
    DateComponents d;
    // The order from year to second matters. From 1 January to 10 February this gives month 1, day
    // 9; asking for days first would give 40 and leave nothing for the months.
    d.year = cal->fieldDifference(target, UCAL_YEAR, status);
    d.month = cal->fieldDifference(target, UCAL_MONTH, status);
    d.day = cal->fieldDifference(target, UCAL_DATE, status);
    d.hour = cal->fieldDifference(target, UCAL_HOUR_OF_DAY, status);
    d.minute = cal->fieldDifference(target, UCAL_MINUTE, status);
    d.second = cal->fieldDifference(target, UCAL_SECOND, status);
    // One check covers the whole chain, since ICU calls do nothing once status holds a failure.
    if (U_FAILURE(status))
        return std::nullopt;
    return d;
}

std::optional<Date> dateFromComponents(const DateComponents& c, const TimeZone& zone,
                                       std::string_view calendar) {
    auto cal = makeCalendar(zone, calendar);
    if (!cal)
        return std::nullopt;
    // Strict mode makes getTime fail on 30 February instead of rolling over into March.
    cal->setLenient(false);
    // A new calendar holds the current time. Without clear() its milliseconds and other unset
    // fields would leak into the result.
    cal->clear();
    cal->set(UCAL_EXTENDED_YEAR, c.year);
    cal->set(UCAL_MONTH, c.month - 1);
    cal->set(UCAL_DATE, c.day);
    cal->set(UCAL_HOUR_OF_DAY, c.hour);
    cal->set(UCAL_MINUTE, c.minute);
    cal->set(UCAL_SECOND, c.second);
    UErrorCode status = U_ZERO_ERROR;
    UDate ms = cal->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    // The nanoseconds bypass the calendar and its range check; they are simply added.
    return Date(ms / 1000.0 + c.nanosecond / 1e9);
}

DateFormatter::DateFormatter(Settings settings) : settings_(std::move(settings)) {
    rebuild();
}

// Replaces the formatter as a whole, so what isn't in settings_ is lost at the next setter call.
// New options must be stored there and applied here.
void DateFormatter::rebuild() {
    UErrorCode status = U_ZERO_ERROR;
    format_ = std::make_unique<icu::SimpleDateFormat>(
        toUnicode(settings_.pattern), icuLocale(settings_.locale.identifier(), settings_.calendar), status);
    if (U_FAILURE(status)) {
        // An unusable pattern formats to "" and parses nothing.
        format_.reset();
        return;
    }
    // The formatter takes ownership of the zone, hence release().
    format_->adoptTimeZone(icuZone(settings_.timeZone.identifier()).release());
    format_->setLenient(settings_.lenient);
    if (!settings_.lenient) {
        // Strictness takes more than setLenient: matching literals partially and trying several
        // patterns for a field are separate ICU switches, and left on they would accept text that
        // doesn't follow the pattern.
        format_->setBooleanAttribute(UDAT_PARSE_ALLOW_WHITESPACE, false, status);
        format_->setBooleanAttribute(UDAT_PARSE_ALLOW_NUMERIC, false, status);
        format_->setBooleanAttribute(UDAT_PARSE_PARTIAL_LITERAL_MATCH, false, status);
        format_->setBooleanAttribute(UDAT_PARSE_MULTIPLE_PATTERNS_FOR_MATCH, false, status);
    }
    if (settings_.amSymbol || settings_.pmSymbol) {
        auto symbols = std::make_unique<icu::DateFormatSymbols>(*format_->getDateFormatSymbols());
        int32_t count = 0;
        const icu::UnicodeString* current = symbols->getAmPmStrings(count);
        // setAmPmStrings replaces the whole pair, so the half that wasn't set is filled from the
        // locale: with just amSymbol "am" in English the pair is "am", "PM". The strings are
        // copied because current points into symbols.
        icu::UnicodeString both[2] = {count > 0 ? current[0] : icu::UnicodeString("AM"),
                                      count > 1 ? current[1] : icu::UnicodeString("PM")};
        if (settings_.amSymbol)
            both[0] = toUnicode(*settings_.amSymbol);
        if (settings_.pmSymbol)
            both[1] = toUnicode(*settings_.pmSymbol);
        symbols->setAmPmStrings(both, 2);
        format_->adoptDateFormatSymbols(symbols.release());
    }
}

DateFormatter::Settings DateFormatter::deviceSettings() {
    Settings settings;
    settings.locale = Locale::current();
    settings.timeZone = TimeZone::current();
    return settings;
}

DateFormatter::Settings DateFormatter::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void DateFormatter::setDateFormat(std::string pattern) {
    std::lock_guard lock(mutex_);
    settings_.pattern = std::move(pattern);
    rebuild();
}

void DateFormatter::setAmSymbol(std::string symbol) {
    std::lock_guard lock(mutex_);
    settings_.amSymbol = std::move(symbol);
    rebuild();
}

void DateFormatter::setPmSymbol(std::string symbol) {
    std::lock_guard lock(mutex_);
    settings_.pmSymbol = std::move(symbol);
    rebuild();
}

namespace {
// Index 0 is AM, 1 is PM. The strings belong to the formatter, so callers hold the lock and get a
// copy. The English words stand in when there is no formatter.
std::string amPmSymbol(const icu::SimpleDateFormat* format, int index) {
    if (!format)
        return index == 0 ? "AM" : "PM";
    int32_t count = 0;
    const icu::UnicodeString* strings = format->getDateFormatSymbols()->getAmPmStrings(count);
    return count > index ? toUtf8(strings[index]) : std::string(index == 0 ? "AM" : "PM");
}
} // namespace

std::string DateFormatter::amSymbol() const {
    // A set symbol comes first, so it is reported even while an unusable pattern leaves format_
    // null.
    std::lock_guard lock(mutex_);
    return settings_.amSymbol ? *settings_.amSymbol : amPmSymbol(format_.get(), 0);
}

std::string DateFormatter::pmSymbol() const {
    std::lock_guard lock(mutex_);
    return settings_.pmSymbol ? *settings_.pmSymbol : amPmSymbol(format_.get(), 1);
}

DateFormatter::DateFormatter(std::string pattern, Locale locale, TimeZone timeZone, std::string calendar)
    : DateFormatter(
          Settings{std::move(pattern), std::move(locale), std::move(timeZone), std::move(calendar), false}) {}

// Goes through settings(), which locks the source while copying. The new object then builds its
// own formatter and has its own mutex, so the two never wait for each other.
DateFormatter::DateFormatter(const DateFormatter& other) : DateFormatter(other.settings()) {}

// Defined here because the header just forward-declares SimpleDateFormat, and unique_ptr needs the
// complete type to delete it.
DateFormatter::~DateFormatter() = default;

std::string DateFormatter::string(Date date) const {
    // Formatting changes the ICU formatter's inner calendar, so even this const method needs the
    // lock.
    std::lock_guard lock(mutex_);
    if (!format_)
        return {};
    icu::UnicodeString out;
    format_->format(std::floor(date.timeIntervalSince1970() * 1000.0), out);
    return toUtf8(out);
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
    icu::UnicodeString u = toUnicode(text);
    icu::ParsePosition pos(0);
    std::lock_guard lock(mutex_);
    if (!format_)
        return std::nullopt;
    UDate ms = format_->parse(u, pos);
    // parse stops quietly where the pattern ends: "2026-03-01x" under "yyyy-MM-dd" stops at 10 of
    // 11. Comparing with the length, in UTF-16 units like the index, refuses such leftovers.
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != u.length())
        return std::nullopt;
    return Date(ms / 1000.0);
}

namespace {
// Takes exactly n digits, with no sign or space. When it returns false, out may hold a partial
// number and must not be used.
bool readDigits(std::string_view s, std::size_t at, std::size_t n, int& out) {
    if (at + n > s.size())
        return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// m must be 1 to 12, as it indexes the table. 2000 is a leap year, 1900 is not.
int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}
} // namespace

std::optional<Date> parseRfc3339(std::string_view s) {
    int y, mo, d, h, mi, sec;
    // Twenty characters are 19 for date and time plus at least "Z". The length test comes first
    // because the separators are read by index without a check.
    if (s.size() < 20 || !readDigits(s, 0, 4, y) || s[4] != '-' || !readDigits(s, 5, 2, mo) || s[7] != '-' ||
        !readDigits(s, 8, 2, d) || s[10] != 'T' || !readDigits(s, 11, 2, h) || s[13] != ':' ||
        !readDigits(s, 14, 2, mi) || s[16] != ':' || !readDigits(s, 17, 2, sec))
        return std::nullopt;
    // The month is checked before daysInMonth uses it. A leap second, written as 60, is refused.
    if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || sec > 59)
        return std::nullopt;
    int offset = 0;
    std::string_view zone = s.substr(19);
    if (zone == "Z") {
        offset = 0;
    } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
        int oh, om;
        if (!readDigits(zone, 1, 2, oh) || !readDigits(zone, 4, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        // The offset is later subtracted, since local time is UTC plus offset: 12:30+01:00 becomes
        // 11:30 UTC.
        offset = (oh * 3600 + om * 60) * (zone[0] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    long long days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    long long seconds = days * 86400 + h * 3600 + mi * 60 + sec - offset;
    return Date(static_cast<double>(seconds));
}

std::string formatRfc3339(Date date) {
    // The same day arithmetic as the reader: a calendar that turns Julian before 1582 would
    // write other days than were read.
    double t = std::floor(date.timeIntervalSince1970());
    // NaN and the infinities are written as 1970-01-01T00:00:00Z; clamping below then keeps the
    // conversion to an integer defined for huge values.
    if (!std::isfinite(t))
        t = 0;
    constexpr double kLimit = 1e17; // beyond any year a date is written with
    const auto seconds = static_cast<std::int64_t>(std::clamp(t, -kLimit, kLimit));
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates toward zero, so times before 1970 need moving to the day before: -1 gives
    // days 0 and rest -1, corrected to day -1 and 86399, which is 1969-12-31T23:59:59Z.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const auto c = civilFromDays(days);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<long long>(c.year),
                  c.month, c.day, static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                  static_cast<long long>(rest % 60));
    return buf;
}

} // namespace platform
