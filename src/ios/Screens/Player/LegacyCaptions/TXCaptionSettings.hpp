#pragma once
// Where the legacy XML caption files are served: a base URL ending in "/tovix/captions/". A
// placeholder by default; a deployment, the device shell or a test installs its own, or sets
// VELK_LEGACY_CAPTIONS_BASE_URL.
#include <string>
#include <vector>

#include "platform/core/Environment.hpp"

namespace tovix {

struct TXCaptionSettings {
    std::string legacyCaptionsBaseUrl = "https://www.velk.example/tovix/captions/";

    // The installed settings; on first use the defaults with the environment's overrides.
    static TXCaptionSettings current();
    static void setCurrent(TXCaptionSettings settings);
    static TXCaptionSettings fromEnvironment(const platform::ProcessEnvironment& environment);
    static std::vector<std::string> environmentVariableNames();
};

} // namespace tovix
