#include "platform/vendor/appanalytics/AppAnalyticsSettings.hpp"

#include "platform/core/InstalledSettings.hpp"

#include <optional>

namespace platform::appanalytics {

namespace {
constexpr const char* kCollectorVariable = "VELK_APPANALYTICS_COLLECTOR_URL";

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
    return platform::InstalledSettings<AppAnalyticsSettings>::current();
}

void AppAnalyticsSettings::setCurrent(AppAnalyticsSettings settings) {
    platform::InstalledSettings<AppAnalyticsSettings>::install(std::move(settings));
}

} // namespace platform::appanalytics
