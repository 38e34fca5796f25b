/*
 * Joins the configuration address and the key, prepares the survey library's shared session and
 * starts it with the result. forStartUp goes through create, and create through start, so both
 * ways in make the same calls. The outcome of a start returns later through a handler that looks
 * the reporter up again before calling back.
 */
#include "analytics/src/IPSOS/IPSOSReporter.hpp"

#include "analytics/src/IPSOS/IPSOSSettings.hpp"
#include "platform/core/Url.hpp"
#include "platform/vendor/audiencesurvey/AudienceSurvey.hpp"

namespace analytics {

std::string IPSOSReporter::defaultDotMetricsConfigURL() {
    return IPSOSSettings::current().configurationBaseURL + "/MobileSdk.plist?apiKey=";
}

std::string IPSOSReporter::dotmetricsURL(const std::string& configURL, const std::string& apiKey) {
    return configURL + apiKey;
}

std::shared_ptr<IPSOSReporter> IPSOSReporter::create(std::string apiKey, std::string configurationURL,
                                                     bool makeTCFCompliant,
                                                     ErrorCallback onIPSOSConfigError) {
    // The constructor is private, so make_shared cannot reach it. start runs afterwards because
    // weak_from_this is still empty inside a constructor, and errors would then never reach the
    // callback.
    auto reporter = std::shared_ptr<IPSOSReporter>(new IPSOSReporter(std::move(onIPSOSConfigError)));
    reporter->start(apiKey, configurationURL, makeTCFCompliant);
    return reporter;
}

std::shared_ptr<IPSOSReporter> IPSOSReporter::forStartUp(bool isIPSOSEnabled) {
    if (!isIPSOSEnabled)
        return nullptr;
    return create(IPSOSSettings::current().apiKey);
}

std::shared_ptr<platform::audiencesurvey::SurveySession> IPSOSReporter::dotmetricsSharedSession() {
    return platform::audiencesurvey::SurveySession::shared();
}

void IPSOSReporter::start(const std::string& apiKey, const std::string& configurationURL,
                          bool makeTCFCompliant) {
    auto address = dotmetricsURL(configurationURL, apiKey);
    // The session is fetched afresh for every step; a library without one is skipped.
    if (auto session = dotmetricsSharedSession())
        session->useAdvertisingIdentifier(false);
    if (auto session = dotmetricsSharedSession())
        session->applyTCFCompliance(makeTCFCompliant);
    if (auto session = dotmetricsSharedSession())
        session->disableCookieFlow(true);
    if (auto session = dotmetricsSharedSession())
        session->enableLogging(true);
    // Parsed only after the settings were made, so an unusable address still leaves them on the
    // shared session.
    auto url = platform::Url::parse(address);
    if (!url)
        return;
    auto session = dotmetricsSharedSession();
    if (!session)
        return;
    // A shared pointer here would keep the reporter alive for as long as the library holds the
    // handler.
    std::weak_ptr<IPSOSReporter> weak = weak_from_this();
    session->configureAndStart(*url, [weak](std::optional<platform::Error> error) {
        if (!error)
            return;
        // The lock also keeps the reporter alive while its callback runs, even if another thread
        // releases it.
        auto self = weak.lock();
        if (self && self->onIPSOSError)
            self->onIPSOSError(*error);
    });
}

void IPSOSReporter::report(const std::string&, const ContextDictionary&) {}

bool IPSOSReporter::valid(const std::string&) const {
    return false;
}

} // namespace analytics
