/*
 * Keeps tracking calls in memory instead of sending them, and swaps the process-wide tracker
 * factory for one that makes such recorders. A tracking operation ends in deliver, which appends
 * the call under the recorder's mutex; readers take the same mutex and get copies. The scoped
 * factory puts its settings and results in a shared state that the installed lambda holds too.
 */
#include "platform/vendor/tracker/VelkTrackerRecorder.hpp"

#include <utility>

namespace platform::tracker {

VelkTrackerRecorder::VelkTrackerRecorder(TrackerConfiguration configuration)
    : configuration_(std::move(configuration)) {}

std::vector<TrackerCall> VelkTrackerRecorder::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> VelkTrackerRecorder::callTexts() const {
    std::vector<std::string> texts;
    // Iterates over a copy, so the lock is already released while the texts are built and other
    // threads can go on delivering.
    for (const auto& call : calls())
        texts.push_back(call.text());
    return texts;
}

std::size_t VelkTrackerRecorder::sessionUserIdRequests() const {
    std::lock_guard lock(mutex_);
    return sessionUserIdRequests_;
}

void VelkTrackerRecorder::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    sessionUserIdRequests_ = 0;
}

void VelkTrackerRecorder::setSessionUserId(std::optional<std::string> id) {
    std::lock_guard lock(mutex_);
    sessionUserId_ = std::move(id);
}

std::optional<std::string> VelkTrackerRecorder::getSessionUserId() {
    std::lock_guard lock(mutex_);
    ++sessionUserIdRequests_;
    return sessionUserId_;
}

void VelkTrackerRecorder::deliver(TrackerCall call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

ScopedRecordingTrackerFactory::ScopedRecordingTrackerFactory(bool yieldsNoTracker)
    : state_(std::make_shared<State>()) {
    state_->yieldsNoTracker = yieldsNoTracker;
    // The lambda owns a share of the state rather than pointing at this object, so a copy of the
    // factory that outlives the scope still has valid state.
    previous_ = VelkTracker::setFactory([state = state_](const TrackerConfiguration& configuration) {
        std::lock_guard lock(state->mutex);
        // Noted before the failure check, so refused requests count too.
        state->requested.push_back(configuration);
        if (state->yieldsNoTracker)
            return std::shared_ptr<VelkTracker>();
        auto recorder = std::make_shared<VelkTrackerRecorder>(configuration);
        state->made.push_back(recorder);
        return std::shared_ptr<VelkTracker>(recorder);
    });
}

ScopedRecordingTrackerFactory::~ScopedRecordingTrackerFactory() {
    VelkTracker::setFactory(std::move(previous_));
}

std::vector<std::shared_ptr<VelkTrackerRecorder>> ScopedRecordingTrackerFactory::made() const {
    std::lock_guard lock(state_->mutex);
    return state_->made;
}

std::vector<TrackerConfiguration> ScopedRecordingTrackerFactory::requested() const {
    std::lock_guard lock(state_->mutex);
    return state_->requested;
}

std::shared_ptr<VelkTrackerRecorder> ScopedRecordingTrackerFactory::last() const {
    std::lock_guard lock(state_->mutex);
    return state_->made.empty() ? nullptr : state_->made.back();
}

} // namespace platform::tracker
