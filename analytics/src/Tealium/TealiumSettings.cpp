#include "analytics/src/Tealium/TealiumSettings.hpp"

#include <mutex>
#include <optional>

#include "platform/core/Url.hpp"

namespace analytics {

namespace {
constexpr const char* kCollectBaseURLVariable = "VELK_TEALIUM_COLLECT_BASE_URL";
constexpr const char* kDataSourceVariable = "VELK_TEALIUM_DATA_SOURCE";

std::mutex& settingsMutex() {
    static std::mutex m;
    return m;
}
std::optional<TealiumSettings>& installed() {
    static std::optional<TealiumSettings> settings;
    return settings;
}
} // namespace

std::string TealiumSettings::collectionEndpoint() const {
    std::string base = collectBaseURL;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/event";
}

TealiumSettings TealiumSettings::fromEnvironment(const platform::ProcessEnvironment& environment) {
    TealiumSettings settings;
    if (auto v = environment.value(kCollectBaseURLVariable); v && !v->empty()) {
        // Only an absolute URL with a host can be posted to.
        if (auto url = platform::Url::parse(*v); url && url->host() && !url->host()->empty())
            settings.collectBaseURL = *v;
    }
    if (auto v = environment.value(kDataSourceVariable); v && !v->empty()) {
        if (auto source = fromRawValue<TealiumDataSource>(*v))
            settings.dataSource = *source;
    }
    return settings;
}

std::vector<std::string> TealiumSettings::environmentVariableNames() {
    return {kCollectBaseURLVariable, kDataSourceVariable};
}

TealiumSettings TealiumSettings::current() {
    std::lock_guard lock(settingsMutex());
    if (!installed())
        installed() = fromEnvironment(*platform::ProcessEnvironment::shared());
    return *installed();
}

void TealiumSettings::setCurrent(TealiumSettings settings) {
    std::lock_guard lock(settingsMutex());
    installed() = std::move(settings);
}

} // namespace analytics
