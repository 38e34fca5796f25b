#pragma once
// Where measurement-protocol hits go. The collector is a setting: the device shell and the
// tests point it at a local collector (VELK_GA_COLLECTOR_URL), everything else keeps the
// protocol's public collection service.
#include <string>
#include <vector>

#include "platform/core/Environment.hpp"

namespace analytics {

struct GASettings {
    // Scheme, host and an optional path prefix; a hit goes to "<collectorURL>/collect".
    std::string collectorURL = "https://collect.measurement.velk.example";

    // The collection endpoint's URL text: the collector without trailing "/" and "/collect".
    std::string collectEndpoint() const;

    // The installed settings; on first use the defaults with the environment's overrides.
    static GASettings current();
    static void setCurrent(GASettings settings);
    static GASettings fromEnvironment(const platform::ProcessEnvironment& environment);
    static std::vector<std::string> environmentVariableNames();
};

} // namespace analytics
