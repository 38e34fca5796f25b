/*
 * Formats the zone's offset at the shared clock's present moment, so daylight saving can change
 * the text.
 */
#include "src/shared/Extensions/TimeZoneDataLayer.hpp"

#include "analytics/src/Core/ValueHelpers.hpp"
#include "platform/core/Clock.hpp"

namespace tovix {

std::optional<std::string> dataLayerFormatted(const platform::TimeZone& zone) {
    return analytics::formattedOffset(zone.secondsFromGmt(platform::Clock::shared()->now()));
}

} // namespace tovix
