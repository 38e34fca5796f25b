#pragma once
// The deployment values of the app: service hosts, identity keys, tokens and
// identifiers. Nothing of this is written into the code that uses it; everything
// reads it from here. The defaults are placeholders of the right form (no real host
// or key); a deployment, the device shell or a test installs its own values, and
// each value may also come from an environment variable (see docs/config.md).
//
// The keys and tokens here are secrets: never log or show them.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Environment.hpp"

namespace tovix {

struct VelkDeploymentSettings {
    // Used where the main bundle names no identifier of its own.
    std::string bundleIdentifier = "com.velk.tovix";
    // URL scheme of the catalogue and user-data base URLs ("http" for the local services).
    std::string serviceScheme = "https";
    // The product website: analytics page addresses and product web links.
    std::string productWebHost = "tovix.velk.example";
    // The maker's own website: the privacy policy (HTTPS) and the product's support page (HTTP).
    std::string makerWebHost = "www.velk.example";
    std::string contactUsUrl = "https://help.velk.example/hc/en-us/requests/new";
    std::string helpCentreHost = "help.velk.example";
    // The broadcaster's public web search page, opened outside the app from the search screen.
    std::string webSearchUrl = "https://search.velk.example";
    // The registered cast receiver application: 8 upper-case hexadecimal characters.
    std::string chromecastProdAppId = "0C0FFEE0";
    // URL scheme of incoming dynamic links; empty means the bundle identifier in lower case.
    std::string dynamicLinkScheme;
    // Host of the catalogue service, without scheme or path.
    std::string catalogueHost = "api.tovix.velk.example";
    // Host of the image delivery service.
    std::string imageDeliveryHost = "images.velk.example";
    // Client token of the remote log service: "pub" and 32 lower-case hexadecimal digits.
    std::string systemMonitorToken = "pub00000000000000000000000000000000";
    // The key the playback-token requests are signed with, shared with the token service:
    // exactly 27 ASCII letters. A secret: never log it.
    std::string playbackSigningKey = "VelkPlaceholderSigningKeyAa";
    // Hosts of the user-data service.
    std::string quilloStagingHost = "quillo-staging.velk.example";
    std::string quilloTestHost = "quillo-test.velk.example";
    std::string quilloProductionHost = "quillo.velk.example";
    // Identity-service site keys: a digit, "_", then 64 letters, digits, "-" or "_".
    std::string testGigyaKey = "3_TEST000000000000000000000000000000000000000000000000000000000000";
    std::string stagingGigyaKey = "3_STAGING000000000000000000000000000000000000000000000000000000000";
    std::string productionGigyaKey = "3_PRODUCTION000000000000000000000000000000000000000000000000000000";
    // The recommendations service: base address and key (a lower-case UUID).
    std::string recommendationsBaseUrl = "https://recs.velk.example/";
    std::string recommendationsApiKey = "00000000-0000-4000-8000-000000000000";
    // The static-content host (login and link-account pictures and their description files)
    // and the image-resizing service, per environment: HTTPS origins, no path.
    std::string staticContentProductionBaseUrl = "https://static.tovix.velk.example";
    std::string staticContentStagingBaseUrl = "https://static-staging.tovix.velk.example";
    std::string staticContentUatBaseUrl = "https://static-uat.tovix.velk.example";
    std::string staticContentTestBaseUrl = "https://static-test.tovix.velk.example";
    std::string imageResizingProductionBaseUrl = "https://glimmet.velk.example";
    std::string imageResizingStagingBaseUrl = "https://glimmet-staging.velk.example";
    std::string imageResizingUatBaseUrl = "https://glimmet-uat.velk.example";
    std::string imageResizingTestBaseUrl = "https://glimmet-test.velk.example";
    // The audience-segmentation service: one HTTPS origin for every environment.
    std::string segmentationBaseUrl = "https://segments.velk.example";
    // The application-group suite.
    std::string appGroupId = "group.com.velk.tovix";
    // Base name of the remote-configuration options files ("<base>-Production.plist", ...).
    std::string remoteConfigOptionsBaseName = "RemoteConfigOptions";
    // Replaces the fetch URL of the options file (the local services).
    std::optional<std::string> remoteConfigFetchURL;

    // The installed settings; on first use the defaults with the environment's overrides.
    static VelkDeploymentSettings current();
    static void setCurrent(VelkDeploymentSettings settings);
    // The defaults with every variable of the environment that names a setting applied.
    static VelkDeploymentSettings fromEnvironment(const platform::ProcessEnvironment& environment);
    // The variable names, in member order ("VELK_SERVICE_SCHEME", ...).
    static std::vector<std::string> environmentVariableNames();
};

} // namespace tovix
