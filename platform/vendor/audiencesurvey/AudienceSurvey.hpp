#pragma once
// Stand-in of the audience-survey body's measurement library: one shared session that is
// configured by four switches and then started from its configuration address. Once
// started it measures on its own. The working session fetches the configuration and sends
// one start hit to a collector; wire format in docs/analytics-audience.md.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Error.hpp"
#include "platform/core/Url.hpp"

namespace platform::audiencesurvey {

inline constexpr std::int64_t kConfigurationUnavailable = 1;
inline constexpr std::int64_t kStartRefused = 2;

// Why a start failed. Its description never carries the configuration address, which
// holds the application's key.
class SurveyError : public ErrorBase {
public:
    SurveyError(std::int64_t code, std::string message) : code_(code), message_(std::move(message)) {}
    std::string domain() const override { return "platform.audiencesurvey"; }
    std::int64_t code() const override { return code_; }
    std::string localizedDescription() const override { return message_; }

private:
    std::int64_t code_;
    std::string message_;
};

class SurveySession {
public:
    using Completion = std::function<void(std::optional<Error>)>;
    virtual ~SurveySession() = default;

    virtual void useAdvertisingIdentifier(bool use) = 0;
    virtual void applyTCFCompliance(bool compliant) = 0;
    virtual void disableCookieFlow(bool disable) = 0;
    virtual void enableLogging(bool enable) = 0;
    // The completion runs once, on a thread of the library's choosing: no error once the
    // session has started.
    virtual void configureAndStart(const Url& configurationURL, Completion completion) = 0;

    // The library's one session: the installed one, else the working session (made on
    // first use). Null once a test installed none.
    static std::shared_ptr<SurveySession> shared();
    // Installs the shared session (tests); null installs none.
    static void setShared(std::shared_ptr<SurveySession> session);
    // Back to the working session.
    static void resetShared();
    // What a test installed (null included); none while the working session is in use.
    static std::optional<std::shared_ptr<SurveySession>> installedSession();
};

// Where the working session sends its start hit: a base URL to which
// "/collect/audiencesurvey/start" is appended. Absent: the environment's
// VELK_AUDIENCE_SURVEY_URL, else "https://survey.audience.velk.example".
void setCollectorBaseURL(std::optional<std::string> url);
std::string collectorBaseURL();

} // namespace platform::audiencesurvey
