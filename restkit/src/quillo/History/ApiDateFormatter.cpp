#include "restkit/src/quillo/History/ApiDateFormatter.hpp"

#include "platform/core/Regex.hpp"

namespace restkit {

const platform::DateFormatter& apiDateFormatter() {
    static const platform::DateFormatter formatter(
        "yyyy-MM-dd'T'HH:mm:ssZ", platform::Locale("en_US_POSIX"),
        platform::TimeZone::fromAbbreviation("UTC").value_or(platform::TimeZone::current()));
    return formatter;
}

std::optional<platform::Date> formattedDateWithoutMilliseconds(const platform::DateFormatter& formatter,
                                                               std::string_view rawDate) {
    static const platform::Regex fraction = platform::Regex::make("\\.\\d+").value();
    return formatter.date(fraction.replacingMatches(rawDate, ""));
}

} // namespace restkit
