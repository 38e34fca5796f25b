#pragma once
// A survey session that keeps every call in order with its argument (thread-safe) and
// holds each start's completion until the test completes it.
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/vendor/audiencesurvey/AudienceSurvey.hpp"

namespace platform::audiencesurvey {

class SurveyRecorder final : public SurveySession {
public:
    // A recorder installed as the shared session.
    static std::shared_ptr<SurveyRecorder> install();

    void useAdvertisingIdentifier(bool use) override;
    void applyTCFCompliance(bool compliant) override;
    void disableCookieFlow(bool disable) override;
    void enableLogging(bool enable) override;
    void configureAndStart(const Url& configurationURL, Completion completion) override;

    // "useAdvertisingIdentifier(false)", "configureAndStart(<absolute URL>)", ...
    std::vector<std::string> calls() const;
    std::size_t startCount() const;
    // Runs the completion of the index-th start on the calling thread; false when there
    // is no such start or it was already completed.
    bool completeStart(std::size_t index, std::optional<Error> error);

private:
    void record(std::string call);

    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<Completion> completions_;
};

} // namespace platform::audiencesurvey
