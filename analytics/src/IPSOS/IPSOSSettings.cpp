/*
 * Supplies the survey key and configuration base: build defaults first, then non-empty environment
 * values over them. Both ways of replacing the base strip its trailing slashes, because the
 * reporter appends a path that begins with one.
 */
#include "analytics/src/IPSOS/IPSOSSettings.hpp"

#include "platform/core/InstalledSettings.hpp"

#include <optional>

#ifndef VELK_IPSOS_DEFAULT_API_KEY
#error "VELK_IPSOS_DEFAULT_API_KEY comes from the build (analytics/src/IPSOS/CMakeLists.txt)"
#endif
#ifndef VELK_IPSOS_DEFAULT_CONFIG_HOST
#error "VELK_IPSOS_DEFAULT_CONFIG_HOST comes from the build (analytics/src/IPSOS/CMakeLists.txt)"
#endif

namespace analytics {

namespace {
constexpr const char* kAPIKeyVariable = "VELK_IPSOS_API_KEY";
constexpr const char* kConfigURLVariable = "VELK_IPSOS_CONFIG_URL";

std::string withoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}
} // namespace

IPSOSSettings::IPSOSSettings()
    : apiKey(VELK_IPSOS_DEFAULT_API_KEY),
      configurationBaseURL(std::string("https://") + VELK_IPSOS_DEFAULT_CONFIG_HOST) {}

IPSOSSettings IPSOSSettings::fromEnvironment(const platform::ProcessEnvironment& environment) {
    IPSOSSettings settings;
    // An empty variable counts as unset and keeps the default, here and for the address below.
    if (auto v = environment.value(kAPIKeyVariable); v && !v->empty())
        settings.apiKey = *v;
    if (auto v = environment.value(kConfigURLVariable); v && !v->empty())
        settings.configurationBaseURL = withoutTrailingSlash(*v);
    return settings;
}

std::vector<std::string> IPSOSSettings::environmentVariableNames() {
    return {kAPIKeyVariable, kConfigURLVariable};
}

IPSOSSettings IPSOSSettings::current() {
    return platform::InstalledSettings<IPSOSSettings>::current();
}

void IPSOSSettings::setCurrent(IPSOSSettings settings) {
    // Settings installed directly have not passed through fromEnvironment, so the base is trimmed
    // here as well.
    settings.configurationBaseURL = withoutTrailingSlash(std::move(settings.configurationBaseURL));
    platform::InstalledSettings<IPSOSSettings>::install(std::move(settings));
}

} // namespace analytics
