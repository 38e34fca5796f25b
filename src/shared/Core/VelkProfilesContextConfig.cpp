/*
 * Looks up the login end point and site key for the environment held by the object. One table
 * pairs each listed environment with both, and apiKey() and endPoint() search it separately. For
 * an unlisted environment each falls back to production's value, so key and end point still belong
 * together.
 */
#include "src/shared/Core/VelkProfilesContextConfig.hpp"

#include <map>
#include <string_view>

#include "src/shared/Core/VelkDeploymentSettings.hpp"

namespace tovix {
namespace {

using Key = std::string VelkDeploymentSettings::*;

struct Entry {
    profiles::ProfileEndPoint endpoint;
    // A pointer to a settings member, not a key's text, so the table, though built once, follows
    // later changes of the settings.
    Key gigyaKey;
};

// Built once; the keys themselves are read from the settings at each use.
const std::map<VelkEnvironmentType, Entry>& configEntries() {
    using profiles::PredefinedProfileEndPoint;
    using profiles::ProfileEndPoint;
    static const std::map<VelkEnvironmentType, Entry> entries = {
        {VelkEnvironmentType::production,
         {VelkProfilesContextConfig::productionGigyaEnv(), &VelkDeploymentSettings::productionGigyaKey}},
        {VelkEnvironmentType::staging,
         {ProfileEndPoint::predefined(PredefinedProfileEndPoint::staging),
          &VelkDeploymentSettings::stagingGigyaKey}},
        {VelkEnvironmentType::test,
         {ProfileEndPoint::predefined(PredefinedProfileEndPoint::test),
          &VelkDeploymentSettings::testGigyaKey}},
        {VelkEnvironmentType::uat,
         {ProfileEndPoint::predefined(PredefinedProfileEndPoint::staging),
          &VelkDeploymentSettings::stagingGigyaKey}},
    };
    return entries;
}

} // namespace

std::string VelkProfilesContextConfig::apiKey() const {
    const auto settings = VelkDeploymentSettings::current();
    auto it = configEntries().find(environment);
    // For uat the entry points at stagingGigyaKey, so staging's key is returned.
    return it != configEntries().end() ? settings.*(it->second.gigyaKey) : settings.productionGigyaKey;
}

profiles::ProfileEndPoint VelkProfilesContextConfig::endPoint() const {
    auto it = configEntries().find(environment);
    return it != configEntries().end() ? it->second.endpoint : productionGigyaEnv();
}

} // namespace tovix
