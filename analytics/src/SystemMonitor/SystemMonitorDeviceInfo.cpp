#include "analytics/src/SystemMonitor/SystemMonitorDeviceInfo.hpp"

#include "platform/core/Environment.hpp"
#include "platform/core/Locale.hpp"

namespace analytics {

std::string deviceLocaleText(const std::string& localeIdentifier) {
    auto code = platform::Locale(localeIdentifier).languageCode();
    return code.empty() ? std::string("Unknown") : code;
}

namespace {
SystemMonitorDeviceInfo gatheredDeviceInfo() {
    const auto facts = platform::DeviceFacts::current();
    return SystemMonitorDeviceInfo(facts.model, facts.name, facts.systemName, facts.systemVersion,
                                   deviceLocaleText(facts.localeIdentifier));
}
} // namespace

SystemMonitorDeviceInfo::SystemMonitorDeviceInfo() : SystemMonitorDeviceInfo(gatheredDeviceInfo()) {}

SystemMonitorDeviceInfo::SystemMonitorDeviceInfo(std::string device_model, std::string device_name,
                                                 std::string device_os_name, std::string device_os_version,
                                                 std::string device_locale)
    : device_model_(std::move(device_model)), device_name_(std::move(device_name)),
      device_os_name_(std::move(device_os_name)), device_os_version_(std::move(device_os_version)),
      device_locale_(std::move(device_locale)) {}

void SystemMonitorDeviceInfo::encode(platform::json::ObjectEncoder& e) const {
    e.encode("device_model", device_model_)
        .encode("device_name", device_name_)
        .encode("device_os_name", device_os_name_)
        .encode("device_os_version", device_os_version_)
        .encode("device_locale", device_locale_);
}

SystemMonitorDeviceInfo SystemMonitorDeviceInfo::decode(const platform::json::Decoder& d) {
    return SystemMonitorDeviceInfo(
        d.required<std::string>("device_model"), d.required<std::string>("device_name"),
        d.required<std::string>("device_os_name"), d.required<std::string>("device_os_version"),
        d.required<std::string>("device_locale"));
}

} // namespace analytics
