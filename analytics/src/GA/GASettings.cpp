#include "analytics/src/GA/GASettings.hpp"

#include <mutex>
#include <optional>

namespace analytics {

namespace {
constexpr const char* kCollectorVariable = "VELK_GA_COLLECTOR_URL";

std::mutex& settingsMutex() {
    static std::mutex m;
    return m;
}
std::optional<GASettings>& installed() {
    static std::optional<GASettings> settings;
    return settings;
}
} // namespace

std::string GASettings::collectEndpoint() const {
    std::string base = collectorURL;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    base.append("/collect");
    return base;
}

GASettings GASettings::fromEnvironment(const platform::ProcessEnvironment& environment) {
    GASettings settings;
    if (auto v = environment.value(kCollectorVariable); v && !v->empty())
        settings.collectorURL = *v;
    return settings;
}

std::vector<std::string> GASettings::environmentVariableNames() {
    return {kCollectorVariable};
}

GASettings GASettings::current() {
    std::lock_guard lock(settingsMutex());
    if (!installed())
        installed() = fromEnvironment(*platform::ProcessEnvironment::shared());
    return *installed();
}

void GASettings::setCurrent(GASettings settings) {
    std::lock_guard lock(settingsMutex());
    installed() = std::move(settings);
}

} // namespace analytics
