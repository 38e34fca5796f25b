/*
 * Builds the collect address and reads overrides from environment variables into a settings value
 * that starts from the struct's defaults. The current and setCurrent calls hand whole settings
 * values out of and into the shared platform::InstalledSettings store.
 */
#include "analytics/src/Tealium/TealiumSettings.hpp"

#include "platform/core/InstalledSettings.hpp"

#include <optional>

#include "platform/core/Url.hpp"

namespace analytics {

namespace {
constexpr const char* kCollectBaseURLVariable = "VELK_TEALIUM_COLLECT_BASE_URL";
constexpr const char* kDataSourceVariable = "VELK_TEALIUM_DATA_SOURCE";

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
    // Judged apart from the URL, so a rejected base URL does not stop a valid data source from
    // taking effect.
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
    return platform::InstalledSettings<TealiumSettings>::current();
}

void TealiumSettings::setCurrent(TealiumSettings settings) {
    platform::InstalledSettings<TealiumSettings>::install(std::move(settings));
}

} // namespace analytics
