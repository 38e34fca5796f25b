#include "platform/vendor/appanalytics/AppAnalyticsRecorder.hpp"

namespace platform::appanalytics {

void AppAnalyticsRecorder::configure() {
    std::lock_guard lock(mutex_);
    calls_.push_back({Call::Kind::configure, {}, {}});
}

void AppAnalyticsRecorder::logEvent(const std::string& name, const EventParameters& parameters) {
    std::lock_guard lock(mutex_);
    calls_.push_back({Call::Kind::logEvent, name, parameters});
}

std::vector<AppAnalyticsRecorder::Call> AppAnalyticsRecorder::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<AppAnalyticsRecorder::LoggedEvent> AppAnalyticsRecorder::loggedEvents() const {
    std::lock_guard lock(mutex_);
    std::vector<LoggedEvent> out;
    for (const auto& call : calls_)
        if (call.kind == Call::Kind::logEvent)
            out.push_back({call.name, call.parameters});
    return out;
}

std::size_t AppAnalyticsRecorder::configureCount() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& call : calls_)
        n += call.kind == Call::Kind::configure ? 1 : 0;
    return n;
}

std::optional<AppAnalyticsRecorder::LoggedEvent> AppAnalyticsRecorder::lastEvent() const {
    std::lock_guard lock(mutex_);
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->kind == Call::Kind::logEvent)
            return LoggedEvent{it->name, it->parameters};
    return std::nullopt;
}

void AppAnalyticsRecorder::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

} // namespace platform::appanalytics
