#pragma once
// Deployment settings of the system monitor. The client token is a secret: never log or
// show it. Its default is fixed at build time (CMake cache variable
// VELK_SYSTEM_MONITOR_CLIENT_TOKEN); on first use each value may also come from an
// environment variable (environmentVariableNames()); tests install their own with setCurrent.
#include <string>
#include <vector>

#include "analytics/src/SystemMonitor/SystemMonitorApp.hpp"
#include "platform/core/Environment.hpp"

namespace analytics {

struct SystemMonitorSettings {
    // "pub" and 32 lower-case hexadecimal digits.
    std::string clientToken = defaultClientToken();
    SystemMonitorEnvironment environment = SystemMonitorEnvironment::debug;
    // Base URL of the remote log collector; entries go to "<base>/logs".
    std::string collectorBaseURL;
    // Base URL of the crash reporter's collector; non-fatals go to "<base>/nonfatals".
    std::string crashReporterBaseURL;
    // The identity provider's data-centre host, the maker's login web host, the maker's
    // root domain and the product's web host.
    std::vector<std::string> firstPartyHosts = {"eu1.identity.velk.example", "login.velk.example",
                                                "velk.example", "tovix.velk.example"};

    SystemMonitorSettings();

    static std::string defaultClientToken();
    static SystemMonitorSettings current();
    static void setCurrent(SystemMonitorSettings settings);
    // The defaults with every variable of the environment that names a setting applied; an
    // environment name other than the three known ones is ignored.
    static SystemMonitorSettings fromEnvironment(const platform::ProcessEnvironment& environment);
    static std::vector<std::string> environmentVariableNames();
};

} // namespace analytics
