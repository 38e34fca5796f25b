// On the local services nothing the app calls may keep a public host: every collector and
// every outside service is pointed at the services' own address.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/src/GA/GASettings.hpp"
#include "analytics/src/IPSOS/IPSOSSettings.hpp"
#include "analytics/src/SnowPlow/SnowPlowSettings.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorSettings.hpp"
#include "analytics/src/Tealium/TealiumSettings.hpp"
#include "platform/vendor/appanalytics/AppAnalyticsSettings.hpp"
#include "platform/vendor/audiencemeter/AudienceMeter.hpp"
#include "platform/vendor/audiencesurvey/AudienceSurvey.hpp"
#include "platform/vendor/hostedsearch/ClickInsights.hpp"
#include "platform/vendor/hostedsearch/HostedSearch.hpp"
#include "platform/vendor/identity/Identity.hpp"
#include "profile-component/ProfileEndPoint.hpp"
#include "profile-component/ProfilesSettings.hpp"
#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionSettings.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shell/Program.hpp"

namespace {

// The tests only compare text with this value and send nothing to it. It has no trailing slash
// because the second test appends "/collect/" to it.
constexpr const char* kBase = "http://127.0.0.1:4321";

// One row of the table: a label for failure messages and the way to read the setting it names.
struct HostSetting {
    // The rows fill this with string literals, which live for the whole run, so a bare pointer is
    // enough.
    const char* name;
    // A getter and not a stored string: the setting is read when the test calls it, so the table
    // itself holds no address that could go stale.
    std::function<std::string()> value;
};

// Takes a pointer to member so that one helper serves every plain string field of the deployment
// settings. It asks for current() on each call and returns a copy. An optional field such as
// remoteConfigFetchURL does not fit this signature and is read by its own lambda.
std::string deployment(std::string tovix::VelkDeploymentSettings::*member) {
    return tovix::VelkDeploymentSettings::current().*member;
}

// Shares its name with the profiles namespace. That compiles because lookup of a name before "::"
// ignores functions.
std::string profiles(profiles::PredefinedProfileEndPoint environment) {
    return profiles::ProfilesSettings::baseAddress(environment);
}

// Every setting that names where the app sends a request. Pages the viewer opens in a
// browser (help, privacy, contact) and the product host links are matched against are
// not requests of the app and are left out.
std::vector<HostSetting> hostSettings() {
    using D = tovix::VelkDeploymentSettings;
    using E = profiles::PredefinedProfileEndPoint;
    auto host = [](std::string value) { return "http://" + value; };
    return {
        {"catalogue host", [&] { return host(deployment(&D::catalogueHost)); }},
        {"image delivery host", [&] { return host(deployment(&D::imageDeliveryHost)); }},
        {"user data, staging", [&] { return host(deployment(&D::quilloStagingHost)); }},
        {"user data, test", [&] { return host(deployment(&D::quilloTestHost)); }},
        {"user data, production", [&] { return host(deployment(&D::quilloProductionHost)); }},
        {"recommendations", [] { return deployment(&D::recommendationsBaseUrl); }},
        {"segmentation", [] { return deployment(&D::segmentationBaseUrl); }},
        {"static content, production", [] { return deployment(&D::staticContentProductionBaseUrl); }},
        {"static content, staging", [] { return deployment(&D::staticContentStagingBaseUrl); }},
        {"static content, uat", [] { return deployment(&D::staticContentUatBaseUrl); }},
        {"static content, test", [] { return deployment(&D::staticContentTestBaseUrl); }},
        {"image resizing, production", [] { return deployment(&D::imageResizingProductionBaseUrl); }},
        {"image resizing, staging", [] { return deployment(&D::imageResizingStagingBaseUrl); }},
        {"image resizing, uat", [] { return deployment(&D::imageResizingUatBaseUrl); }},
        {"image resizing, test", [] { return deployment(&D::imageResizingTestBaseUrl); }},
        {"remote configuration", [] { return D::current().remoteConfigFetchURL.value_or(""); }},
        {"account pages, local", [] { return profiles(E::local); }},
        {"account pages, dev", [] { return profiles(E::dev); }},
        {"account pages, test", [] { return profiles(E::test); }},
        {"account pages, staging", [] { return profiles(E::staging); }},
        {"account pages, production", [] { return profiles(E::prod); }},
        {"identity methods", [] { return platform::identity::Identity::serviceBaseURL().value_or(""); }},
        {"tag collector", [] { return analytics::TealiumSettings::current().collectBaseURL; }},
        {"event pipeline", [] { return analytics::SnowPlowSettings::current().collectorEndpoint; }},
        {"remote log", [] { return analytics::SystemMonitorSettings::current().collectorBaseURL; }},
        {"crash reports", [] { return analytics::SystemMonitorSettings::current().crashReporterBaseURL; }},
        {"legacy captions", [] { return tovix::TXCaptionSettings::current().legacyCaptionsBaseUrl; }},
        {"app analytics", [] { return platform::appanalytics::AppAnalyticsSettings::current().collectorBaseURL; }},
        {"measurement protocol", [] { return analytics::GASettings::current().collectEndpoint(); }},
        {"audience meter", [] { return platform::audiencemeter::collectorBaseURL(); }},
        {"audience survey", [] { return platform::audiencesurvey::collectorBaseURL(); }},
        {"audience survey configuration", [] { return analytics::IPSOSSettings::current().configurationBaseURL; }},
        {"search engine", [] { return platform::hostedsearch::Client::serviceBaseURL().value_or(""); }},
        {"search click events", [] { return platform::hostedsearch::ClickInsights::serviceBaseURL().value_or(""); }},
    };
}

TEST(LocalServicesHosts, EveryRequestOfTheAppGoesToTheLocalServices) {
    // Has to run before the getters, which read whatever the settings hold at that moment.
    shell::pointSettingsAt(kBase);
    for (const auto& setting : hostSettings()) {
        // All rows share one assertion, so the label is what tells which setting failed.
        SCOPED_TRACE(setting.name);
        EXPECT_EQ(setting.value().rfind(kBase, 0), 0u) << setting.value();
    }
}

TEST(LocalServicesHosts, CollectorsLandUnderTheServicesCollectPath) {
    // Repeated here so that this test passes when run alone or in another order.
    shell::pointSettingsAt(kBase);
    // The services keep a hit only under "/collect/<name>"; a base elsewhere would be a 404.
    for (const std::string& value : {platform::appanalytics::AppAnalyticsSettings::current().collectorBaseURL,
                                     analytics::GASettings::current().collectEndpoint(),
                                     analytics::IPSOSSettings::current().configurationBaseURL}) {
        // These values have no label, so the address itself marks the failing one.
        SCOPED_TRACE(value);
        EXPECT_EQ(value.rfind(std::string(kBase) + "/collect/", 0), 0u);
    }
}

} // namespace
