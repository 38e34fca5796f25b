#pragma once
// Starts the audience-survey library's session once, when created; the library then
// measures the application's use by itself. A reporter only so that it can stand in the
// dispatcher's list: it forwards no event.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "analytics/src/Core/EventListener.hpp"
#include "platform/core/Error.hpp"

namespace platform::audiencesurvey {
class SurveySession;
}

namespace analytics {

class IPSOSReporter final : public Reporter, public std::enable_shared_from_this<IPSOSReporter> {
public:
    using ErrorCallback = std::function<void(const platform::Error&)>;

    // The remote-configuration flag that decides whether start-up makes one.
    static constexpr std::string_view enabledFlagKey = "isIPSOSEnabled";

    // The configuration address without its key: the configured base, "/MobileSdk.plist"
    // and "?apiKey=" last, so that the key can be appended directly.
    static std::string defaultDotMetricsConfigURL();
    // The address followed directly by the key: no separator, no encoding.
    static std::string dotmetricsURL(const std::string& configURL, const std::string& apiKey);

    // Makes the four settings on the shared session and starts it; an address that is no
    // URL starts nothing. The callback gets a start's error while the reporter exists.
    static std::shared_ptr<IPSOSReporter> create(std::string apiKey,
                                                 std::string configurationURL = defaultDotMetricsConfigURL(),
                                                 bool makeTCFCompliant = true,
                                                 ErrorCallback onIPSOSConfigError = nullptr);
    // What start-up appends to the dispatcher's list: with the flag on, a reporter with the
    // settings' key, the default address, TCF compliance and no callback; otherwise none
    // (and the survey library is not touched).
    static std::shared_ptr<IPSOSReporter> forStartUp(bool isIPSOSEnabled);

    void report(const std::string& event, const ContextDictionary& context) override;
    bool valid(const std::string& event) const override;

    // Never changes after creation.
    const ErrorCallback onIPSOSError;

private:
    explicit IPSOSReporter(ErrorCallback onError) : onIPSOSError(std::move(onError)) {}
    void start(const std::string& apiKey, const std::string& configurationURL, bool makeTCFCompliant);
    static std::shared_ptr<platform::audiencesurvey::SurveySession> dotmetricsSharedSession();
};

} // namespace analytics
