#pragma once
// The quality-of-service service's deployment values: the account the app reports under. A
// placeholder by default; a deployment installs its own, or sets VELK_QOS_ACCOUNT_CODE.
#include <string>
#include <vector>

#include "platform/core/Environment.hpp"

namespace tovix {

struct VelkYouboraSettings {
    std::string accountCode = "velkdev";

    // The installed settings; on first use the defaults with the environment's overrides.
    static VelkYouboraSettings current();
    static void setCurrent(VelkYouboraSettings settings);
    static VelkYouboraSettings fromEnvironment(const platform::ProcessEnvironment& environment);
    static std::vector<std::string> environmentVariableNames();
};

} // namespace tovix
