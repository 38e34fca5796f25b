#include "restkit/src/tovix/Time/CatalogueDate.hpp"

#include <string>

#include "platform/core/Environment.hpp"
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

// One formatter per thread for the zone in force: formatters are costly to make, and a
// thread-own one shares nothing with readers on other threads.
struct ZoneFormatter {
    std::string zoneIdentifier;
    std::optional<platform::DateFormatter> formatter;
};

} // namespace

std::optional<platform::Date> parseCatalogueDate(std::string_view text) {
    if (!hasPatternShape(text))
        return std::nullopt;
    thread_local ZoneFormatter cache;
    const std::string zone = platform::DeviceFacts::current().timeZoneIdentifier;
    if (!cache.formatter || cache.zoneIdentifier != zone) {
        cache.formatter.emplace(std::string(kPattern), platform::Locale::posix(), platform::TimeZone::current(),
                                "gregorian");
        cache.zoneIdentifier = zone;
    }
    return cache.formatter->date(text);
}

} // namespace restkit
