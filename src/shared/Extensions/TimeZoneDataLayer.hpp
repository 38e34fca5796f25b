#pragma once
// The data layer's text of a zone's current offset from GMT ("+10:00", "-3:30", "0:00"):
// the analytics core's rule, at the clock's current moment.
#include <optional>
#include <string>

#include "platform/core/Locale.hpp"

namespace tovix {

// Always present.
std::optional<std::string> dataLayerFormatted(const platform::TimeZone& zone);

} // namespace tovix
