#pragma once
// The one reader of the time stamps of history and saved-item records:
// "yyyy-MM-dd'T'HH:mm:ssZ" in UTC on the POSIX locale, fractions of a second dropped first.
#include <optional>
#include <string_view>

#include "platform/core/Date.hpp"
#include "platform/core/Locale.hpp"

namespace restkit {

// Made once, on first use; safe to share between threads.
const platform::DateFormatter& apiDateFormatter();

// Removes every ".<digits>" and parses the rest; absent when it does not parse.
std::optional<platform::Date> formattedDateWithoutMilliseconds(const platform::DateFormatter& formatter,
                                                               std::string_view rawDate);

} // namespace restkit
