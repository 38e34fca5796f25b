#pragma once
// A tracker that keeps every call made on it, in order, with its arguments: what the
// reporter tests read. Safe to call from several threads at once.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/vendor/tracker/VelkTracker.hpp"

namespace platform::tracker {

class VelkTrackerRecorder : public VelkTracker {
public:
    explicit VelkTrackerRecorder(TrackerConfiguration configuration = {});

    const TrackerConfiguration& configuration() const { return configuration_; }

    // The tracking calls, in the order made.
    std::vector<TrackerCall> calls() const;
    // The same as texts (TrackerCall::text()).
    std::vector<std::string> callTexts() const;
    // How often getSessionUserId was asked.
    std::size_t sessionUserIdRequests() const;
    void clear();

    // What getSessionUserId answers; none at first.
    void setSessionUserId(std::optional<std::string> id);
    std::optional<std::string> getSessionUserId() override;

protected:
    void deliver(TrackerCall call) override;

private:
    const TrackerConfiguration configuration_;
    mutable std::mutex mutex_;
    std::vector<TrackerCall> calls_;
    std::optional<std::string> sessionUserId_;
    std::size_t sessionUserIdRequests_ = 0;
};

// While it lives, VelkTracker::initWithCollectorURL makes recorders (or none, when asked
// to fail) and this keeps each one made; the factory before it comes back when it goes.
class ScopedRecordingTrackerFactory {
public:
    explicit ScopedRecordingTrackerFactory(bool yieldsNoTracker = false);
    ~ScopedRecordingTrackerFactory();
    ScopedRecordingTrackerFactory(const ScopedRecordingTrackerFactory&) = delete;
    ScopedRecordingTrackerFactory& operator=(const ScopedRecordingTrackerFactory&) = delete;

    std::vector<std::shared_ptr<VelkTrackerRecorder>> made() const;
    // The configurations asked for, made or not.
    std::vector<TrackerConfiguration> requested() const;
    // The latest recorder made, or null.
    std::shared_ptr<VelkTrackerRecorder> last() const;

private:
    struct State {
        std::mutex mutex;
        bool yieldsNoTracker = false;
        std::vector<std::shared_ptr<VelkTrackerRecorder>> made;
        std::vector<TrackerConfiguration> requested;
    };
    std::shared_ptr<State> state_;
    VelkTracker::Factory previous_;
};

} // namespace platform::tracker
