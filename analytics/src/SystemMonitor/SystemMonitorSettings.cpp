#include "analytics/src/SystemMonitor/SystemMonitorSettings.hpp"

#include "platform/core/InstalledSettings.hpp"

#include <optional>

#include "platform/vendor/crashreporter/CrashReporter.hpp"
#include "platform/vendor/remotelog/HTTPRemoteLogClient.hpp"

#ifndef VELK_SYSTEM_MONITOR_CLIENT_TOKEN
#define VELK_SYSTEM_MONITOR_CLIENT_TOKEN "pub00000000000000000000000000000000"
#endif

namespace analytics {

namespace {
constexpr const char* kTokenVariable = "VELK_SYSTEM_MONITOR_TOKEN";
constexpr const char* kEnvironmentVariable = "VELK_SYSTEM_MONITOR_ENVIRONMENT";
constexpr const char* kCollectorVariable = "VELK_SYSTEM_MONITOR_COLLECTOR_URL";
constexpr const char* kCrashReporterVariable = "VELK_CRASH_REPORTER_URL";

} // namespace

SystemMonitorSettings::SystemMonitorSettings()
    : collectorBaseURL(platform::remotelog::HTTPRemoteLogClient::defaultCollectorBaseURL),
      crashReporterBaseURL(platform::crashreporter::HTTPCrashReporter::defaultCollectorBaseURL) {}

std::string SystemMonitorSettings::defaultClientToken() {
    return VELK_SYSTEM_MONITOR_CLIENT_TOKEN;
}

SystemMonitorSettings
SystemMonitorSettings::fromEnvironment(const platform::ProcessEnvironment& environment) {
    SystemMonitorSettings settings;
    if (auto v = environment.value(kTokenVariable); v && !v->empty())
        settings.clientToken = *v;
    if (auto v = environment.value(kEnvironmentVariable))
        if (auto e = platform::fromRawValue<SystemMonitorEnvironment>(*v))
            settings.environment = *e;
    if (auto v = environment.value(kCollectorVariable); v && !v->empty())
        settings.collectorBaseURL = *v;
    if (auto v = environment.value(kCrashReporterVariable); v && !v->empty())
        settings.crashReporterBaseURL = *v;
    return settings;
}

std::vector<std::string> SystemMonitorSettings::environmentVariableNames() {
    return {kTokenVariable, kEnvironmentVariable, kCollectorVariable, kCrashReporterVariable};
}

SystemMonitorSettings SystemMonitorSettings::current() {
    return platform::InstalledSettings<SystemMonitorSettings>::current();
}

void SystemMonitorSettings::setCurrent(SystemMonitorSettings settings) {
    platform::InstalledSettings<SystemMonitorSettings>::install(std::move(settings));
}

} // namespace analytics
