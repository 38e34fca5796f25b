#include "src/shared/AlgoliaSearch/VelkSearchSettings.hpp"

#include <mutex>
#include <optional>

namespace tovix {

namespace {
constexpr const char* kAppIDVariable = "VELK_SEARCH_APP_ID";
constexpr const char* kAPIKeyVariable = "VELK_SEARCH_API_KEY";

std::mutex& settingsMutex() {
    static std::mutex m;
    return m;
}
std::optional<VelkSearchSettings>& installed() {
    static std::optional<VelkSearchSettings> settings;
    return settings;
}
} // namespace

VelkSearchSettings VelkSearchSettings::fromEnvironment(const platform::ProcessEnvironment& environment) {
    VelkSearchSettings settings;
    if (auto v = environment.value(kAppIDVariable); v && !v->empty())
        settings.instanceID = *v;
    if (auto v = environment.value(kAPIKeyVariable); v && !v->empty())
        settings.apiKey = *v;
    return settings;
}

std::vector<std::string> VelkSearchSettings::environmentVariableNames() {
    return {kAppIDVariable, kAPIKeyVariable};
}

VelkSearchSettings VelkSearchSettings::current() {
    std::lock_guard lock(settingsMutex());
    if (!installed())
        installed() = fromEnvironment(*platform::ProcessEnvironment::shared());
    return *installed();
}

void VelkSearchSettings::setCurrent(VelkSearchSettings settings) {
    std::lock_guard lock(settingsMutex());
    installed() = std::move(settings);
}

} // namespace tovix
