/*
 * Redirects the analytics back ends to paths under one base URL by changing their current
 * settings.
 */
#include "src/shell/LocalCollectors.hpp"

#include "analytics/src/GA/GASettings.hpp"
#include "analytics/src/IPSOS/IPSOSSettings.hpp"
#include "platform/vendor/appanalytics/AppAnalyticsSettings.hpp"
#include "platform/vendor/audiencemeter/AudienceMeter.hpp"
#include "platform/vendor/audiencesurvey/AudienceSurvey.hpp"

namespace shell {

// `baseURL` should not end in "/": the paths are appended as they are, so "BASE/" would give
// "BASE//collect/ga".
void pointCollectorsAt(const std::string& baseURL) {
    // Read, change one field, write back: the other settings keep their values.
    auto appAnalytics = platform::appanalytics::AppAnalyticsSettings::current();
    appAnalytics.collectorBaseURL = baseURL + "/collect/appanalytics";
    platform::appanalytics::AppAnalyticsSettings::setCurrent(appAnalytics);

    auto measurement = analytics::GASettings::current();
    measurement.collectorURL = baseURL + "/collect/ga";
    analytics::GASettings::setCurrent(measurement);

    // Both add their own "/collect/<name>/…" to the base.
    platform::audiencemeter::setCollectorBaseURL(baseURL);
    platform::audiencesurvey::setCollectorBaseURL(baseURL);
    // The survey's configuration request carries the application's key; it stays here too.
    auto survey = analytics::IPSOSSettings::current();
    // Set apart from the survey's collector base above, and with the path spelled out here.
    survey.configurationBaseURL = baseURL + "/collect/audiencesurvey";
    analytics::IPSOSSettings::setCurrent(survey);
}

} // namespace shell
