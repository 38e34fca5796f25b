#include "platform/vendor/appanalytics/AppAnalyticsSettings.hpp"

#include <mutex>
#include <optional>

namespace platform::appanalytics {

namespace {
constexpr const char* kCollectorVariable = "VELK_APPANALYTICS_COLLECTOR_URL";

std::mutex& settingsMutex() {
    static std::mutex m;
    return m;
}
std::optional<AppAnalyticsSettings>& installed() {
    static std::optional<AppAnalyticsSettings> settings;
    return settings;
}
} // namespace

AppAnalyticsSettings AppAnalyticsSettings::fromEnvironment(const ProcessEnvironment& environment) {
    AppAnalyticsSettings settings;
    if (auto v = environment.value(kCollectorVariable); v && !v->empty())
        settings.collectorBaseURL = *v;
    return settings;
}

std::vector<std::string> AppAnalyticsSettings::environmentVariableNames() {
    return {kCollectorVariable};
}

AppAnalyticsSettings AppAnalyticsSettings::current() {
    std::lock_guard lock(settingsMutex());
    if (!installed())
        installed() = fromEnvironment(*ProcessEnvironment::shared());
    return *installed();
}

void AppAnalyticsSettings::setCurrent(AppAnalyticsSettings settings) {
    std::lock_guard lock(settingsMutex());
    installed() = std::move(settings);
}

} // namespace platform::appanalytics
