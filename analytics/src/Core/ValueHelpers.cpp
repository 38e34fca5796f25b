/*
 * Computes the texts and numbers analytics values are made of: a hash in hexadecimal, the parts of
 * a time interval, playback progress marks and time zone offsets. progressInterval decides on the
 * parts that hoursMinutesAndSeconds returns, and currentTimeZoneFormatted and formatted both end
 * in formattedOffset. The functions keep no state of their own; the zone texts depend on the
 * shared clock's current moment, so they can change with daylight saving.
 */
#include "analytics/src/Core/ValueHelpers.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <openssl/evp.h>

#include "platform/core/Clock.hpp"

namespace analytics {

std::optional<std::string> SHA256hash(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return std::nullopt;
    std::string out;
    out.reserve(length * 2);
    // Two hexadecimal digits and the terminating zero snprintf writes.
    char buf[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(buf, sizeof buf, "%02hhx", digest[i]);
        out += buf;
    }
    return out;
}

std::optional<HoursMinutesAndSeconds> hoursMinutesAndSeconds(platform::TimeInterval x) {
    constexpr double two63 = 9223372036854775808.0;
    if (!std::isfinite(x) || x >= two63)
        return std::nullopt;
    const double hours = std::trunc(x / 3600);
    // Casting a double outside the 64-bit range is undefined, so the size is checked before the
    // casts below.
    if (hours < -two63)
        return std::nullopt;
    return HoursMinutesAndSeconds{static_cast<std::int64_t>(hours),
                                  static_cast<std::int64_t>(std::trunc(std::fmod(x / 60, 60))),
                                  static_cast<std::int64_t>(std::trunc(std::fmod(x, 60)))};
}

std::optional<platform::TimeInterval> progressInterval(platform::TimeInterval x) {
    const auto split = hoursMinutesAndSeconds(x);
    if (!split)
        return std::nullopt;
    const auto [h, m, s] = *split;
    if (h >= 1) {
        // From one hour on the raw interval must match exactly: 4800 passes, 4800.5 does not.
        // Below an hour fractions of a second do not prevent a match, so 600.9 gives 600.
        if (std::fmod(x, 1200) == 0)
            return std::round(x);
        return std::nullopt;
    }
    if (h == 0 && s == 0 && m >= 1) {
        if (m % 20 == 0)
            return std::round(x);
        switch (m) {
        case 10:
            return 600;
        case 5:
            return 300;
        case 1:
            return 60;
        default:
            return std::nullopt;
        }
    }
    if (h == 0 && m == 0)
        return s == 30 ? std::optional<platform::TimeInterval>(30) : std::nullopt;
    return std::nullopt;
}

std::string formattedOffset(std::int64_t secondsFromGMT) {
    // Single precision on purpose: reporters have always sent these texts.
    const float h = static_cast<float>(secondsFromGMT) / 3600.0f;
    const auto hours = static_cast<std::int64_t>(h);
    const float fraction = h - static_cast<float>(hours);
    const float minutesFloat = fraction * 60.0f;
    // The sign is already in the hours, so -34200 s, split into -9 and -30, gives "-9:30".
    const auto minutes = std::llabs(static_cast<long long>(minutesFloat));
    std::string out = hours >= 1 ? "+" : "";
    out += std::to_string(hours);
    // Appended piece by piece: gcc 12 warns falsely on "literal" + std::string at -O3.
    out += ':';
    out += minutes == 0 ? std::string("00") : std::to_string(minutes);
    return out;
}

std::string formatted(const icu::TimeZone& zone) {
    const UDate now = platform::Clock::shared()->now().timeIntervalSince1970() * 1000.0;
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // With false, the moment is taken as UTC. Both offsets come back in milliseconds, so 36000000
    // and 3600000 give 39600 s and "+11:00".
    zone.getOffset(now, false, raw, dst, status);
    if (U_FAILURE(status))
        return formattedOffset(0);
    return formattedOffset((static_cast<std::int64_t>(raw) + dst) / 1000);
}

std::string currentTimeZoneFormatted() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    return formatted(*zone);
}

} // namespace analytics
