#pragma once
// The hosted search engine's settings: its application id and its search-only API key.
// The key is a secret: never log or show it. Each value may come from an environment
// variable (VELK_SEARCH_APP_ID, VELK_SEARCH_API_KEY); the device shell and tests install
// their own values.
#include <string>
#include <vector>

#include "platform/core/Environment.hpp"

namespace tovix {

struct VelkSearchSettings {
    // 10 upper-case letters and digits.
    std::string instanceID = "VELK000SRC";
    // Search-only: the engine refuses index changes made with it.
    std::string apiKey = "5e8a2d4c07b9f13e6a0d58c2b7f4e91a";

    // The installed settings; on first use the defaults with the environment's overrides.
    static VelkSearchSettings current();
    static void setCurrent(VelkSearchSettings settings);
    static VelkSearchSettings fromEnvironment(const platform::ProcessEnvironment& environment);
    static std::vector<std::string> environmentVariableNames();
};

} // namespace tovix
