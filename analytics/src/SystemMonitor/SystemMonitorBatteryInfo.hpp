#pragma once
// The battery attributes of one remote log entry, read from the device facts when built.
// Never switches battery monitoring on: it reports what the platform gives.
#include <string>

#include "platform/core/Environment.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/json/Encoder.hpp"

namespace analytics {

class SystemMonitorBatteryInfo {
public:
    // Reads the device's battery level and state now.
    SystemMonitorBatteryInfo();
    SystemMonitorBatteryInfo(std::string battery_level, std::string battery_state);

    const std::string& battery_level() const { return battery_level_; }
    const std::string& battery_state() const { return battery_state_; }

    void encode(platform::json::ObjectEncoder& e) const;
    static SystemMonitorBatteryInfo decode(const platform::json::Decoder& d);

private:
    std::string battery_level_;
    std::string battery_state_;
};

// The level times 100 in single precision, in its shortest text with a fraction:
// 0.85 gives "85.0", -1 (monitoring off) gives "-100.0". Neither rounded nor clamped.
std::string batteryLevelText(float level);
// "Unknown, Monitoring disabled", "Unplugged", "Charging", "Full", else "@unknown default".
std::string batteryStateText(platform::BatteryState state);

} // namespace analytics
