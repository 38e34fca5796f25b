/*
 * Builds the search settings and gives access to the installed ones. fromEnvironment() starts from
 * the struct's defaults and replaces each value separately, when its variable is set and not
 * empty, so one override leaves the other default in place.
 */
#include "src/shared/AlgoliaSearch/VelkSearchSettings.hpp"

#include "platform/core/InstalledSettings.hpp"

#include <optional>

namespace tovix {

namespace {
constexpr const char* kAppIDVariable = "VELK_SEARCH_APP_ID";
constexpr const char* kAPIKeyVariable = "VELK_SEARCH_API_KEY";

} // namespace

VelkSearchSettings VelkSearchSettings::fromEnvironment(const platform::ProcessEnvironment& environment) {
    VelkSearchSettings settings;
    if (auto v = environment.value(kAppIDVariable); v && !v->empty())
        settings.instanceID = *v;
    if (auto v = environment.value(kAPIKeyVariable); v && !v->empty())
        settings.apiKey = *v;
    return settings;
}

// Must list the same variables that fromEnvironment() reads.
std::vector<std::string> VelkSearchSettings::environmentVariableNames() {
    return {kAppIDVariable, kAPIKeyVariable};
}

VelkSearchSettings VelkSearchSettings::current() {
    return platform::InstalledSettings<VelkSearchSettings>::current();
}

void VelkSearchSettings::setCurrent(VelkSearchSettings settings) {
    platform::InstalledSettings<VelkSearchSettings>::install(std::move(settings));
}

} // namespace tovix
