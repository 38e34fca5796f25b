/*
 * Picks the user-data host for the stored environment, and decides which id a call is for and
 * which account it belongs to.
 */
#include "src/shared/Core/TovixQuilloContext.hpp"

#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"

namespace tovix {

std::optional<restkit::URL> TovixQuilloContext::validBaseURL() const {
    const auto settings = VelkDeploymentSettings::current();
    std::string host;
    switch (VelkLocalStorage::shared()->environment()) {
    case VelkEnvironmentType::staging:
    case VelkEnvironmentType::uat:
        host = settings.quilloStagingHost;
        break;
    case VelkEnvironmentType::test:
        host = settings.quilloTestHost;
        break;
    case VelkEnvironmentType::production:
        host = settings.quilloProductionHost;
        break;
    }
    return serviceURL(host);
}

std::optional<std::string> TovixQuilloContext::uid() const {
    return preferredUid ? preferredUid : Profiles::userId();
}

// With preferredUid "s1" and signed-in account "a1", uid answers "s1" and this answers "a1".
// Signed out, both answer "s1", and without a preferred uid both answer none.
std::optional<std::string> TovixQuilloContext::accountId() const {
    if (auto account = Profiles::userId())
        return account;
    return uid();
}

} // namespace tovix
