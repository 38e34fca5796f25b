#pragma once
// Where the working app-analytics client sends its hits. The base URL may come from
// the environment (VELK_APPANALYTICS_COLLECTOR_URL); the device shell points it at the
// local services' "/collect/appanalytics", tests at a loopback server.
#include <string>
#include <vector>

#include "platform/core/Environment.hpp"

namespace platform::appanalytics {

struct AppAnalyticsSettings {
    std::string collectorBaseURL = "https://analytics.velk.example/collect/appanalytics";
    // Seconds a hit may take before it is given up.
    double requestTimeout = 30;

    // The installed settings; on first use the defaults with the environment's overrides.
    static AppAnalyticsSettings current();
    static void setCurrent(AppAnalyticsSettings settings);
    static AppAnalyticsSettings fromEnvironment(const ProcessEnvironment& environment);
    static std::vector<std::string> environmentVariableNames();
};

} // namespace platform::appanalytics
