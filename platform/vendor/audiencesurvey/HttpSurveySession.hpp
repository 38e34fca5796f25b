#pragma once
// The working survey session: a start fetches the configuration address (any 2xx answer
// configures it), then POSTs one start hit with the four switches to
// <collector base>/collect/audiencesurvey/start. Completions run on the HTTP session's
// delivery queue.
#include <memory>
#include <mutex>
#include <string>

#include "platform/vendor/audiencesurvey/AudienceSurvey.hpp"

namespace platform::audiencesurvey {

class HttpSurveySession final : public SurveySession, public std::enable_shared_from_this<HttpSurveySession> {
public:
    static std::shared_ptr<HttpSurveySession> create();

    void useAdvertisingIdentifier(bool use) override;
    void applyTCFCompliance(bool compliant) override;
    void disableCookieFlow(bool disable) override;
    void enableLogging(bool enable) override;
    void configureAndStart(const Url& configurationURL, Completion completion) override;

    // The upper-case UUID text of the latest start; empty before one.
    std::string sessionId() const;

private:
    HttpSurveySession() = default;
    struct Switches {
        bool advertisingIdentifier = false;
        bool tcfCompliant = false;
        bool cookieFlow = true;
        bool logging = false;
    };
    void sendStart(Switches switches, std::string sessionId, Completion completion);
    void log(const Switches& switches, const std::string& line) const;

    mutable std::mutex mutex_;
    Switches switches_;
    std::string sessionId_;
};

} // namespace platform::audiencesurvey
