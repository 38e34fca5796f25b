/*
 * Turns the device's battery level and state into text and carries both to and from JSON. The
 * default constructor reads the device, while decoding restores the stored strings unchanged.
 */
#include "analytics/src/SystemMonitor/SystemMonitorBatteryInfo.hpp"

#include "platform/core/Format.hpp"

namespace analytics {

// Scales a fraction to a percentage, so 0.5 becomes 50. Nothing is clamped: a level of -1 becomes
// -100.
std::string batteryLevelText(float level) {
    const float percent = level * 100.0f;
    return platform::floatDescription(percent);
}

std::string batteryStateText(platform::BatteryState state) {
    switch (state) {
    case platform::BatteryState::unknown:
        return "Unknown, Monitoring disabled";
    case platform::BatteryState::unplugged:
        return "Unplugged";
    case platform::BatteryState::charging:
        return "Charging";
    case platform::BatteryState::full:
        return "Full";
    }
    // Reached only by a value that matches none of the cases, as each of them returns.
    return "@unknown default";
}

namespace {
SystemMonitorBatteryInfo gatheredBatteryInfo() {
    // Level and state come from one snapshot, so they describe the same moment.
    const auto facts = platform::DeviceFacts::current();
    return SystemMonitorBatteryInfo(batteryLevelText(facts.batteryLevel),
                                    batteryStateText(facts.batteryState));
}
} // namespace

SystemMonitorBatteryInfo::SystemMonitorBatteryInfo() : SystemMonitorBatteryInfo(gatheredBatteryInfo()) {}

SystemMonitorBatteryInfo::SystemMonitorBatteryInfo(std::string battery_level, std::string battery_state)
    : battery_level_(std::move(battery_level)), battery_state_(std::move(battery_state)) {}

void SystemMonitorBatteryInfo::encode(platform::json::ObjectEncoder& e) const {
    e.encode("battery_level", battery_level_).encode("battery_state", battery_state_);
}

SystemMonitorBatteryInfo SystemMonitorBatteryInfo::decode(const platform::json::Decoder& d) {
    return SystemMonitorBatteryInfo(d.required<std::string>("battery_level"),
                                    d.required<std::string>("battery_state"));
}

} // namespace analytics
