#pragma once
// The services a system monitor reporter can log for, and its environments. Nested in
// SystemMonitorReporter as App and Environment; declared here so that the context mapper,
// which the reporter holds, can name them.
#include <string>

#include "analytics/src/Core/RawValue.hpp"

namespace analytics {

enum class SystemMonitorApp { brelo, tovix, Kestra, Tumbo, Zinnet, demoApp };

VELK_RAW_VALUES(SystemMonitorApp, {SystemMonitorApp::brelo, "brelo"}, {SystemMonitorApp::tovix, "tovix"},
                {SystemMonitorApp::Kestra, "Kestra"}, {SystemMonitorApp::Tumbo, "Tumbo"},
                {SystemMonitorApp::Zinnet, "Zinnet"}, {SystemMonitorApp::demoApp, "demoApp"});

// The raw value, also the service name every entry and trace carries.
inline std::string serviceName(SystemMonitorApp app) {
    return std::string(platform::rawValue(app));
}

enum class SystemMonitorEnvironment { production, staging, debug };

VELK_RAW_VALUES(SystemMonitorEnvironment, {SystemMonitorEnvironment::production, "production"},
                {SystemMonitorEnvironment::staging, "staging"}, {SystemMonitorEnvironment::debug, "debug"});

inline std::string name(SystemMonitorEnvironment environment) {
    return std::string(platform::rawValue(environment));
}

} // namespace analytics
