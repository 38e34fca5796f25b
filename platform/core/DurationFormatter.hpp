#pragma once
// Durations as text ("1 hr, 5 min", "one hour, five minutes"), the way the platform's
// date-components formatter writes them for a locale.
#include <optional>
#include <string>

#include "platform/core/Date.hpp"
#include "platform/core/Locale.hpp"

namespace platform {

class DurationFormatter {
public:
    enum class UnitsStyle {
        abbreviated, // "1h 5m"
        short_,      // "1 hr, 5 min"
        full,        // "1 hour, 5 minutes"
        spellOut,    // "one hour, five minutes"
    };
    enum Unit : unsigned { day = 1, hour = 2, minute = 4, second = 8 };

    UnitsStyle unitsStyle = UnitsStyle::short_;
    unsigned allowedUnits = hour | minute | second;
    // The device's locale unless set.
    std::optional<Locale> locale;

    // Units with a zero count are left out; a zero duration shows the smallest allowed
    // unit ("0 min"). The remainder below the smallest unit is dropped. No text for a
    // negative, infinite or NaN duration, or without allowed units.
    std::optional<std::string> string(TimeInterval seconds) const;
};

} // namespace platform
