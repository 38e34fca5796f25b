#pragma once
// Locales, time zones, calendar fields and fixed-pattern date formatting over ICU.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/core/Date.hpp"

#include <unicode/uversion.h>
U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

namespace platform {

class Locale {
public:
    // An ICU / platform identifier: "en_GB", "en-GB", "en_US_POSIX", "de_DE@calendar=buddhist".
    explicit Locale(std::string identifier);
    // The fixed locale for machine-readable texts.
    static Locale posix() { return Locale("en_US_POSIX"); }
    // The device's locale (DeviceFacts).
    static Locale current();

    const std::string& identifier() const { return identifier_; }
    std::string languageCode() const;
    std::string regionCode() const;
    bool operator==(const Locale&) const = default;

    // Reads on a thread of its own the data ICU loads at the first question about a locale, so
    // that the first question on the main thread finds it at hand, as on a device, whose system
    // has it loaded before an app starts. The handle joins the thread (a millisecond's work).
    std::jthread loadInBackground() const;

private:
    std::string identifier_;
};

class TimeZone {
public:
    // An IANA name ("Europe/London") or "UTC"/"GMT"; unknown names give no value.
    static std::optional<TimeZone> named(std::string_view identifier);
    // The zone of an abbreviation the platform knows ("UTC", "GMT", "BST", "CET" ...).
    static std::optional<TimeZone> fromAbbreviation(std::string_view abbreviation);
    static TimeZone fixedOffset(int secondsFromGmt);
    static TimeZone utc();
    // The device's zone (DeviceFacts), UTC when unknown.
    static TimeZone current();

    const std::string& identifier() const { return identifier_; }
    int secondsFromGmt(Date at) const;
    bool operator==(const TimeZone&) const = default;

private:
    explicit TimeZone(std::string id) : identifier_(std::move(id)) {}
    std::string identifier_;
};

// Calendar fields of a point in time in a zone (Gregorian unless asked otherwise).
struct DateComponents {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int weekday = 0; // 1 = Sunday ... 7 = Saturday
    int nanosecond = 0;
    bool operator==(const DateComponents&) const = default;
};

DateComponents dateComponents(Date date, const TimeZone& zone, std::string_view calendar = "gregorian");
// The date of the given fields (weekday ignored); fields outside their range give no value.
std::optional<Date> dateFromComponents(const DateComponents& c, const TimeZone& zone,
                                       std::string_view calendar = "gregorian");

// The calendar difference from `from` to `to` in one zone over year, month, day, hour,
// minute and second, as one combined difference (ICU's field difference, largest field
// first: 1 day 3 hours 5 minutes gives day 1, hour 3, minute 5); negative fields when `to`
// lies before `from`. Weekday and nanosecond stay 0. None when the calendar cannot say.
std::optional<DateComponents> dateComponentsDifference(Date from, Date to, const TimeZone& zone,
                                                       std::string_view calendar = "gregorian");

// A fixed-pattern (ICU / Unicode TR35 pattern) formatter and parser. Parsing is
// strict and must consume the whole text. Safe to share between threads: ICU
// formatters are not, so each call takes the formatter's own lock. The pattern and the
// AM / PM symbols may be changed later (a shared formatter reconfigured before use).
class DateFormatter {
public:
    struct Settings {
        std::string pattern;
        Locale locale = Locale::posix();
        TimeZone timeZone = TimeZone::utc();
        std::string calendar = "gregorian";
        bool lenient = false;
        // The locale's own symbols when absent.
        std::optional<std::string> amSymbol = std::nullopt;
        std::optional<std::string> pmSymbol = std::nullopt;
    };
    // The device's locale and zone, the Gregorian calendar, an empty pattern.
    static Settings deviceSettings();
    explicit DateFormatter(Settings settings);
    DateFormatter(std::string pattern, Locale locale, TimeZone timeZone, std::string calendar = "gregorian");
    ~DateFormatter();
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter&) = delete;

    std::string string(Date date) const;
    std::optional<Date> date(std::string_view text) const;
    Settings settings() const;

    void setDateFormat(std::string pattern);
    void setAmSymbol(std::string symbol);
    void setPmSymbol(std::string symbol);
    // The symbols in use: the set ones, else the locale's ("AM" / "PM" in English).
    std::string amSymbol() const;
    std::string pmSymbol() const;

private:
    // Makes the ICU formatter from settings_; the lock is held or the object is new.
    void rebuild();
    Settings settings_;
    mutable std::mutex mutex_;
    std::unique_ptr<icu::SimpleDateFormat> format_;
};

// Internet date-time (RFC 3339) without fractions: "2026-03-01T12:30:00Z" or with a
// "+01:00" / "-05:30" offset. Fractions, missing zones, offsets without a colon and
// out-of-range fields give no value. Pure and thread-safe; independent of the device.
std::optional<Date> parseRfc3339(std::string_view text);
// "2026-03-01T12:30:00Z" (whole seconds, rounded down).
std::string formatRfc3339(Date date);

} // namespace platform
