/*
 * Logs each call as text and parks the completion of each start, so a test decides when and how a
 * start ends. One mutex guards both lists, and completeStart takes a completion out under it but
 * runs it after release.
 */
#include "platform/vendor/audiencesurvey/SurveyRecorder.hpp"

namespace platform::audiencesurvey {

namespace {
const char* flag(bool value) {
    return value ? "true" : "false";
}
} // namespace

std::shared_ptr<SurveyRecorder> SurveyRecorder::install() {
    auto recorder = std::make_shared<SurveyRecorder>();
    // The shared slot owns the recorder too, so it stays installed when the caller drops the
    // returned pointer.
    SurveySession::setShared(recorder);
    return recorder;
}

void SurveyRecorder::useAdvertisingIdentifier(bool use) {
    record(std::string("useAdvertisingIdentifier(") + flag(use) + ")");
}
void SurveyRecorder::applyTCFCompliance(bool compliant) {
    record(std::string("applyTCFCompliance(") + flag(compliant) + ")");
}
void SurveyRecorder::disableCookieFlow(bool disable) {
    record(std::string("disableCookieFlow(") + flag(disable) + ")");
}
void SurveyRecorder::enableLogging(bool enable) {
    record(std::string("enableLogging(") + flag(enable) + ")");
}

void SurveyRecorder::configureAndStart(const Url& configurationURL, Completion completion) {
    // Text and completion go in under one lock, so the n-th start in the log belongs to index n. A
    // null completion is stored and counted as well.
    std::lock_guard lock(mutex_);
    calls_.push_back("configureAndStart(" + configurationURL.absoluteString() + ")");
    completions_.push_back(std::move(completion));
}

std::vector<std::string> SurveyRecorder::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::size_t SurveyRecorder::startCount() const {
    std::lock_guard lock(mutex_);
    return completions_.size();
}

bool SurveyRecorder::completeStart(std::size_t index, std::optional<Error> error) {
    Completion completion;
    {
        std::lock_guard lock(mutex_);
        if (index >= completions_.size() || !completions_[index])
            return false;
        // The slot is emptied but not erased, so later starts keep their index. Null is assigned
        // because a moved-from std::function has no specified state.
        completion = std::move(completions_[index]);
        completions_[index] = nullptr;
    }
    // Outside the lock, as the library calls it.
    completion(std::move(error));
    return true;
}

void SurveyRecorder::record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

} // namespace platform::audiencesurvey
