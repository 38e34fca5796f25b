/*
 * Builds the settings by laying environment variables over the struct's defaults. One table pairs
 * variable names with the string members they set, and both the reading loop and the list of names
 * walk it, so a new row reaches both. The installed copy lives in platform::InstalledSettings;
 * current() and setCurrent() only pass through to it.
 */
#include "src/shared/Core/VelkDeploymentSettings.hpp"

#include "platform/core/InstalledSettings.hpp"

#include <utility>

namespace tovix {
namespace {

using Member = std::string VelkDeploymentSettings::*;

// Built on the first call and then shared. A row can only name a std::string member, because that
// is the type the member pointer carries. Row order matters to callers of
// environmentVariableNames(), which returns the names in this order.
const std::vector<std::pair<const char*, Member>>& textVariables() {
    static const std::vector<std::pair<const char*, Member>> table = {
        {"VELK_BUNDLE_IDENTIFIER", &VelkDeploymentSettings::bundleIdentifier},
        {"VELK_SERVICE_SCHEME", &VelkDeploymentSettings::serviceScheme},
        {"VELK_PRODUCT_WEB_HOST", &VelkDeploymentSettings::productWebHost},
        {"VELK_CONTACT_US_URL", &VelkDeploymentSettings::contactUsUrl},
        {"VELK_HELP_CENTRE_HOST", &VelkDeploymentSettings::helpCentreHost},
        {"VELK_CHROMECAST_APP_ID", &VelkDeploymentSettings::chromecastProdAppId},
        {"VELK_DYNAMIC_LINK_SCHEME", &VelkDeploymentSettings::dynamicLinkScheme},
        {"VELK_CATALOGUE_HOST", &VelkDeploymentSettings::catalogueHost},
        {"VELK_IMAGE_DELIVERY_HOST", &VelkDeploymentSettings::imageDeliveryHost},
        {"VELK_SYSTEM_MONITOR_TOKEN", &VelkDeploymentSettings::systemMonitorToken},
        {"VELK_PLAYBACK_SIGNING_KEY", &VelkDeploymentSettings::playbackSigningKey},
        {"VELK_QUILLO_STAGING_HOST", &VelkDeploymentSettings::quilloStagingHost},
        {"VELK_QUILLO_TEST_HOST", &VelkDeploymentSettings::quilloTestHost},
        {"VELK_QUILLO_PRODUCTION_HOST", &VelkDeploymentSettings::quilloProductionHost},
        {"VELK_TEST_GIGYA_KEY", &VelkDeploymentSettings::testGigyaKey},
        {"VELK_STAGING_GIGYA_KEY", &VelkDeploymentSettings::stagingGigyaKey},
        {"VELK_PRODUCTION_GIGYA_KEY", &VelkDeploymentSettings::productionGigyaKey},
        {"VELK_RECOMMENDATIONS_BASE_URL", &VelkDeploymentSettings::recommendationsBaseUrl},
        {"VELK_RECOMMENDATIONS_API_KEY", &VelkDeploymentSettings::recommendationsApiKey},
        {"VELK_STATIC_CONTENT_PRODUCTION_BASE_URL", &VelkDeploymentSettings::staticContentProductionBaseUrl},
        {"VELK_STATIC_CONTENT_STAGING_BASE_URL", &VelkDeploymentSettings::staticContentStagingBaseUrl},
        {"VELK_STATIC_CONTENT_UAT_BASE_URL", &VelkDeploymentSettings::staticContentUatBaseUrl},
        {"VELK_STATIC_CONTENT_TEST_BASE_URL", &VelkDeploymentSettings::staticContentTestBaseUrl},
        {"VELK_IMAGE_RESIZING_PRODUCTION_BASE_URL", &VelkDeploymentSettings::imageResizingProductionBaseUrl},
        {"VELK_IMAGE_RESIZING_STAGING_BASE_URL", &VelkDeploymentSettings::imageResizingStagingBaseUrl},
        {"VELK_IMAGE_RESIZING_UAT_BASE_URL", &VelkDeploymentSettings::imageResizingUatBaseUrl},
        {"VELK_IMAGE_RESIZING_TEST_BASE_URL", &VelkDeploymentSettings::imageResizingTestBaseUrl},
        {"VELK_SEGMENTATION_BASE_URL", &VelkDeploymentSettings::segmentationBaseUrl},
        {"VELK_APP_GROUP_ID", &VelkDeploymentSettings::appGroupId},
        {"VELK_REMOTE_CONFIG_OPTIONS_BASE_NAME", &VelkDeploymentSettings::remoteConfigOptionsBaseName},
    };
    return table;
}

// Kept out of the table because remoteConfigFetchURL is an optional string, which Member cannot
// point to. Both functions that walk the table therefore handle this name in a step of their own.
constexpr const char* kRemoteConfigFetchURLVariable = "VELK_REMOTE_CONFIG_FETCH_URL";

} // namespace

VelkDeploymentSettings
VelkDeploymentSettings::fromEnvironment(const platform::ProcessEnvironment& environment) {
    VelkDeploymentSettings settings;
    // A variable without a value leaves its default alone. With VELK_SERVICE_SCHEME set to "http",
    // the row's member is serviceScheme, so "https" becomes "http" and no other field changes.
    for (const auto& [name, member] : textVariables())
        if (auto value = environment.value(name))
            settings.*member = *value;
    // Unset leaves the member as none, which means no replacement of the options file's fetch URL.
    if (auto value = environment.value(kRemoteConfigFetchURLVariable))
        settings.remoteConfigFetchURL = *value;
    return settings;
}

std::vector<std::string> VelkDeploymentSettings::environmentVariableNames() {
    std::vector<std::string> names;
    for (const auto& entry : textVariables())
        names.emplace_back(entry.first);
    // Comes last, after the 30 table rows, giving 31 names.
    names.emplace_back(kRemoteConfigFetchURLVariable);
    return names;
}

// Returns a copy, so a caller that keeps it does not see a later setCurrent().
VelkDeploymentSettings VelkDeploymentSettings::current() {
    return platform::InstalledSettings<VelkDeploymentSettings>::current();
}

// Takes a whole object: fields the caller did not fill hold the struct's defaults, not the values
// installed before. To change one value, start from current().
void VelkDeploymentSettings::setCurrent(VelkDeploymentSettings settings) {
    platform::InstalledSettings<VelkDeploymentSettings>::install(std::move(settings));
}

} // namespace tovix
