#pragma once
// Where the tag collector's records go and under which data source they are filed.
// The collect host is a deployment value, never a literal in the code paths: the
// local services and tests install their own base URL (plain HTTP on 127.0.0.1).
// Each value may come from an environment variable (VELK_TEALIUM_COLLECT_BASE_URL,
// VELK_TEALIUM_DATA_SOURCE); an unusable value there leaves the default.
#include <string>
#include <vector>

#include "analytics/src/Tealium/TealiumDataSource.hpp"
#include "platform/core/Environment.hpp"

namespace analytics {

struct TealiumSettings {
    // Scheme, host and optional port and path prefix; the collect path "/event" follows.
    std::string collectBaseURL = "https://collect.tealium.velk.example";
    // The data source the application's reporter files its records under.
    TealiumDataSource dataSource = TealiumDataSource::tovixSandbox;

    // collectBaseURL with "/event" appended (one "/" between them).
    std::string collectionEndpoint() const;

    // The installed settings; on first use the defaults with the environment's overrides.
    static TealiumSettings current();
    static void setCurrent(TealiumSettings settings);
    static TealiumSettings fromEnvironment(const platform::ProcessEnvironment& environment);
    static std::vector<std::string> environmentVariableNames();
};

} // namespace analytics
