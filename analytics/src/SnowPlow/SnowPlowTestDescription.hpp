#pragma once
// Multi-line texts of two tracker records for the debug history: the class name and
// "(", then one "label: value" line per property joined by ",\n", then "\n)". Absent
// values read "nil"; codes are written as their numbers.
#include <string>

#include "platform/vendor/tracker/VelkTracker.hpp"

namespace analytics {

std::string testDescription(const platform::tracker::VelkTrackerLinkReferrer& referrer);
std::string testDescription(const platform::tracker::VelkTrackerRenderContext& context);

} // namespace analytics
