#include "analytics/src/SnowPlow/SnowPlowSettings.hpp"

#include <mutex>
#include <optional>

namespace analytics {

namespace {
constexpr const char* kCollectorVariable = "VELK_SNOWPLOW_COLLECTOR";
constexpr const char* kNamespaceVariable = "VELK_SNOWPLOW_NAMESPACE";

std::mutex& settingsMutex() {
    static std::mutex m;
    return m;
}
std::optional<SnowPlowSettings>& installed() {
    static std::optional<SnowPlowSettings> settings;
    return settings;
}
} // namespace

SnowPlowSettings SnowPlowSettings::fromEnvironment(const platform::ProcessEnvironment& environment) {
    SnowPlowSettings settings;
    if (auto v = environment.value(kCollectorVariable); v && !v->empty())
        settings.collectorEndpoint = *v;
    if (auto v = environment.value(kNamespaceVariable); v && !v->empty())
        settings.trackerNamespace = *v;
    return settings;
}

std::vector<std::string> SnowPlowSettings::environmentVariableNames() {
    return {kCollectorVariable, kNamespaceVariable};
}

SnowPlowSettings SnowPlowSettings::current() {
    std::lock_guard lock(settingsMutex());
    if (!installed())
        installed() = fromEnvironment(*platform::ProcessEnvironment::shared());
    return *installed();
}

void SnowPlowSettings::setCurrent(SnowPlowSettings settings) {
    std::lock_guard lock(settingsMutex());
    installed() = std::move(settings);
}

} // namespace analytics
