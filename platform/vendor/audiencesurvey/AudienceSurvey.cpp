/*
 * Keeps the one survey session of the process and the collector address, both behind a single
 * mutex. A session given to setShared, null included, is handed out until resetShared; without
 * one, shared() makes the HTTP session on first use and keeps it.
 */
#include "platform/vendor/audiencesurvey/AudienceSurvey.hpp"

#include <mutex>

#include "platform/core/Environment.hpp"
#include "platform/vendor/audiencesurvey/HttpSurveySession.hpp"

namespace platform::audiencesurvey {

namespace {

constexpr const char* kCollectorVariable = "VELK_AUDIENCE_SURVEY_URL";
constexpr const char* kDefaultCollector = "https://survey.audience.velk.example";

std::mutex& stateMutex() {
    static std::mutex m;
    return m;
}
// `replaced` tells an installed null from a session that has not been made yet; a null pointer
// alone could mean either.
struct Installed {
    bool replaced = false;
    std::shared_ptr<SurveySession> session;
};
Installed& installed() {
    static Installed value;
    return value;
}
std::optional<std::string>& collectorSetting() {
    static std::optional<std::string> url;
    return url;
}

} // namespace

std::shared_ptr<SurveySession> SurveySession::shared() {
    std::lock_guard lock(stateMutex());
    auto& state = installed();
    if (!state.replaced && !state.session)
        state.session = HttpSurveySession::create();
    return state.session;
}

void SurveySession::setShared(std::shared_ptr<SurveySession> session) {
    std::lock_guard lock(stateMutex());
    installed() = Installed{true, std::move(session)};
}

void SurveySession::resetShared() {
    std::lock_guard lock(stateMutex());
    installed() = Installed{};
}

std::optional<std::shared_ptr<SurveySession>> SurveySession::installedSession() {
    std::lock_guard lock(stateMutex());
    const auto& state = installed();
    // A working session made by shared() leaves `replaced` false, so it is not reported as
    // installed.
    if (!state.replaced)
        return std::nullopt;
    return state.session;
}

void setCollectorBaseURL(std::optional<std::string> url) {
    std::lock_guard lock(stateMutex());
    collectorSetting() = std::move(url);
}

std::string collectorBaseURL() {
    {
        std::lock_guard lock(stateMutex());
        if (collectorSetting())
            return *collectorSetting();
    }
    // The lock is already released, so the environment's code never runs under this mutex. An
    // empty variable counts as unset.
    if (auto v = ProcessEnvironment::shared()->value(kCollectorVariable); v && !v->empty())
        return *v;
    return kDefaultCollector;
}

} // namespace platform::audiencesurvey
