/*
 * Overlays two environment variables on the defaults declared in the struct, and delegates storing
 * and fetching the settings in force to platform::InstalledSettings.
 */
#include "analytics/src/SnowPlow/SnowPlowSettings.hpp"

#include "platform/core/InstalledSettings.hpp"

#include <optional>

namespace analytics {

namespace {
constexpr const char* kCollectorVariable = "VELK_SNOWPLOW_COLLECTOR";
constexpr const char* kNamespaceVariable = "VELK_SNOWPLOW_NAMESPACE";

} // namespace

SnowPlowSettings SnowPlowSettings::fromEnvironment(const platform::ProcessEnvironment& environment) {
    SnowPlowSettings settings;
    // An unset variable and one set to empty text are treated alike: the default stays, so an
    // empty override cannot blank the endpoint.
    if (auto v = environment.value(kCollectorVariable); v && !v->empty())
        settings.collectorEndpoint = *v;
    if (auto v = environment.value(kNamespaceVariable); v && !v->empty())
        settings.trackerNamespace = *v;
    return settings;
}

// Keep in step with the variables fromEnvironment reads.
std::vector<std::string> SnowPlowSettings::environmentVariableNames() {
    return {kCollectorVariable, kNamespaceVariable};
}

SnowPlowSettings SnowPlowSettings::current() {
    return platform::InstalledSettings<SnowPlowSettings>::current();
}

void SnowPlowSettings::setCurrent(SnowPlowSettings settings) {
    platform::InstalledSettings<SnowPlowSettings>::install(std::move(settings));
}

} // namespace analytics
