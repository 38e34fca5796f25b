#pragma once
// The application attributes of every remote log entry, read from the main bundle when
// built. Written only, never read back.
#include <map>
#include <string>

#include "platform/json/Encoder.hpp"

namespace analytics {

class SystemMonitorApplicationInfo {
public:
    static constexpr const char* analyticsLibraryName = "VelkAnalyticsSDK";
    static constexpr const char* analyticsLibraryVersion = "9.3.00";

    // Reads the main bundle now.
    SystemMonitorApplicationInfo();

    const std::string& version() const { return version_; }
    const std::string& build() const { return build_; }
    const std::map<std::string, std::string>& dependencies() const { return dependencies_; }
    const std::string& appId() const { return appId_; }

    void encode(platform::json::ObjectEncoder& e) const;

private:
    std::string version_;
    std::string build_;
    std::map<std::string, std::string> dependencies_;
    std::string appId_;
};

} // namespace analytics
