#pragma once
// The catalogue's wall-clock time stamps ("updated", "pubDate", "expireDate"): the pattern
// "yyyy-MM-dd HH:mm:ss", read with the POSIX locale and the Gregorian calendar whatever the
// device is set to, in the device's time zone.
#include <optional>
#include <string_view>

#include "platform/core/Date.hpp"
#include "platform/json/Decoder.hpp"

namespace restkit {

// Absent for any text that is not exactly the pattern, or names no time in the zone.
std::optional<platform::Date> parseCatalogueDate(std::string_view text);

// The string under `key` of a record, parsed; absent when missing, mistyped or unparsable.
inline std::optional<platform::Date> catalogueDate(const platform::json::Decoder& record, std::string_view key) {
    if (auto text = record.lenient<std::string_view>(key))
        return parseCatalogueDate(*text);
    return std::nullopt;
}

} // namespace restkit
