#pragma once
// Small shared helpers of the app.
#include <functional>
#include <optional>
#include <string>

namespace tovix {

struct VelkUtil {
    // "<display name>/<short version> (<build>)/<device model>/<system name> (<system version>)"
    // from the main bundle's information entries and the device facts; none when any of the
    // three entries is missing or not a text.
    static std::optional<std::string> tovixUserAgent();
};

// Runs closure once on the main queue after `seconds` (converted to whole nanoseconds).
// Cannot be cancelled.
void delay(double seconds, std::function<void()> closure);

} // namespace tovix
