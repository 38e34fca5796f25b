#pragma once
// The device attributes of every remote log entry, taken from the device facts and the
// current locale when built.
#include <string>

#include "platform/json/Decoder.hpp"
#include "platform/json/Encoder.hpp"

namespace analytics {

class SystemMonitorDeviceInfo {
public:
    // Reads the device facts and the current locale now.
    SystemMonitorDeviceInfo();
    SystemMonitorDeviceInfo(std::string device_model, std::string device_name, std::string device_os_name,
                            std::string device_os_version, std::string device_locale);

    const std::string& device_model() const { return device_model_; }
    const std::string& device_name() const { return device_name_; }
    const std::string& device_os_name() const { return device_os_name_; }
    const std::string& device_os_version() const { return device_os_version_; }
    const std::string& device_locale() const { return device_locale_; }

    void encode(platform::json::ObjectEncoder& e) const;
    // Every key must be present and hold text; other keys are ignored.
    static SystemMonitorDeviceInfo decode(const platform::json::Decoder& d);

private:
    std::string device_model_;
    std::string device_name_;
    std::string device_os_name_;
    std::string device_os_version_;
    std::string device_locale_;
};

// The language code alone of the locale ("en" for "en_CA"); "Unknown" when it has none.
std::string deviceLocaleText(const std::string& localeIdentifier);

} // namespace analytics
