#pragma once
// Where the event-pipeline reporter's tracker sends and under which namespace. Each
// value may come from an environment variable (VELK_SNOWPLOW_COLLECTOR,
// VELK_SNOWPLOW_NAMESPACE); the device shell and tests install their own values.
#include <string>
#include <vector>

#include "platform/core/Environment.hpp"

namespace analytics {

struct SnowPlowSettings {
    // The event pipeline's validation collector: the same for every build and instance.
    std::string collectorEndpoint = "https://validation.collector.snowplow.velk.example";
    std::string trackerNamespace = "DEBUG";

    // The installed settings; on first use the defaults with the environment's overrides.
    static SnowPlowSettings current();
    static void setCurrent(SnowPlowSettings settings);
    static SnowPlowSettings fromEnvironment(const platform::ProcessEnvironment& environment);
    static std::vector<std::string> environmentVariableNames();
};

} // namespace analytics
