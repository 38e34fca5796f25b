/*
 * Builds the settings from environment variables and keeps the current set in the platform's
 * InstalledSettings holder, which current reads and setCurrent replaces.
 */
#include "src/shared/Youbora/VelkYouboraSettings.hpp"

#include "platform/core/InstalledSettings.hpp"

namespace tovix {
namespace {
constexpr const char* kAccountCodeVariable = "VELK_QOS_ACCOUNT_CODE";
} // namespace

VelkYouboraSettings VelkYouboraSettings::fromEnvironment(const platform::ProcessEnvironment& environment) {
    VelkYouboraSettings settings;
    // An unset variable and an empty one both leave the struct's default account code in place.
    if (auto v = environment.value(kAccountCodeVariable); v && !v->empty())
        settings.accountCode = *v;
    return settings;
}

std::vector<std::string> VelkYouboraSettings::environmentVariableNames() {
    return {kAccountCodeVariable};
}

VelkYouboraSettings VelkYouboraSettings::current() {
    return platform::InstalledSettings<VelkYouboraSettings>::current();
}

void VelkYouboraSettings::setCurrent(VelkYouboraSettings settings) {
    platform::InstalledSettings<VelkYouboraSettings>::install(std::move(settings));
}

} // namespace tovix
