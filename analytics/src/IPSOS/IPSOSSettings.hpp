#pragma once
// The audience-survey settings: the application's survey API key (a secret: never log or
// show it) and the base of the survey configuration address. Their defaults are fixed at
// build time (CMake cache variables VELK_IPSOS_API_KEY and VELK_IPSOS_CONFIG_HOST); the
// environment (VELK_IPSOS_API_KEY, VELK_IPSOS_CONFIG_URL) and tests may install others.
#include <string>
#include <vector>

#include "platform/core/Environment.hpp"

namespace analytics {

struct IPSOSSettings {
    // A 36-character lower-case UUID text.
    std::string apiKey;
    // Scheme, host, optional port and path prefix, no trailing "/":
    // "https://" followed by the build's configuration host by default.
    std::string configurationBaseURL;

    // The build-time defaults.
    IPSOSSettings();

    // The installed settings; on first use the defaults with the environment's overrides.
    static IPSOSSettings current();
    static void setCurrent(IPSOSSettings settings);
    static IPSOSSettings fromEnvironment(const platform::ProcessEnvironment& environment);
    static std::vector<std::string> environmentVariableNames();
};

} // namespace analytics
