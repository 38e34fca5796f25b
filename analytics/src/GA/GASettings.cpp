/*
 * Builds the collector's endpoint text and reads the collector from the environment; the
 * process-wide copy is kept by the platform's installed-settings holder.
 */
#include "analytics/src/GA/GASettings.hpp"

#include "platform/core/InstalledSettings.hpp"

#include <optional>

namespace analytics {

namespace {
constexpr const char* kCollectorVariable = "VELK_GA_COLLECTOR_URL";

} // namespace

std::string GASettings::collectEndpoint() const {
    std::string base = collectorURL;
    // Strips every trailing slash, so "host/x//" gives "host/x/collect".
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    base.append("/collect");
    return base;
}

GASettings GASettings::fromEnvironment(const platform::ProcessEnvironment& environment) {
    GASettings settings;
    // A variable set to empty text counts as unset and leaves the default collector in place.
    if (auto v = environment.value(kCollectorVariable); v && !v->empty())
        settings.collectorURL = *v;
    return settings;
}

std::vector<std::string> GASettings::environmentVariableNames() {
    return {kCollectorVariable};
}

GASettings GASettings::current() {
    return platform::InstalledSettings<GASettings>::current();
}

void GASettings::setCurrent(GASettings settings) {
    platform::InstalledSettings<GASettings>::install(std::move(settings));
}

} // namespace analytics
