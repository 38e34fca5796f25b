/*
 * Reads the caption base URL from the environment and leaves the keeping of the current settings
 * to platform::InstalledSettings, which both current and setCurrent go through.
 */
#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionSettings.hpp"

#include "platform/core/InstalledSettings.hpp"

namespace tovix {
namespace {
constexpr const char* kBaseUrlVariable = "VELK_LEGACY_CAPTIONS_BASE_URL";
} // namespace

TXCaptionSettings TXCaptionSettings::fromEnvironment(const platform::ProcessEnvironment& environment) {
    TXCaptionSettings settings;
    // A variable set to nothing counts as unset, so the default base URL stays.
    if (auto v = environment.value(kBaseUrlVariable); v && !v->empty())
        settings.legacyCaptionsBaseUrl = *v;
    return settings;
}

std::vector<std::string> TXCaptionSettings::environmentVariableNames() {
    return {kBaseUrlVariable};
}

TXCaptionSettings TXCaptionSettings::current() {
    return platform::InstalledSettings<TXCaptionSettings>::current();
}

void TXCaptionSettings::setCurrent(TXCaptionSettings settings) {
    platform::InstalledSettings<TXCaptionSettings>::install(std::move(settings));
}

} // namespace tovix
