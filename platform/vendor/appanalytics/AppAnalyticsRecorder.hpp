#pragma once
// An app-analytics client that only remembers: every call in order with its
// arguments. Safe to call and read from several threads at once.
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/vendor/appanalytics/AppAnalytics.hpp"

namespace platform::appanalytics {

class AppAnalyticsRecorder final : public AppAnalytics {
public:
    struct Call {
        enum class Kind { configure, logEvent };
        Kind kind;
        // Empty for configure.
        std::string name;
        EventParameters parameters;
        bool operator==(const Call&) const = default;
    };
    struct LoggedEvent {
        std::string name;
        EventParameters parameters;
        bool operator==(const LoggedEvent&) const = default;
    };

    void configure() override;
    void logEvent(const std::string& name, const EventParameters& parameters) override;

    std::vector<Call> calls() const;
    // The logEvent calls alone, in order.
    std::vector<LoggedEvent> loggedEvents() const;
    std::size_t configureCount() const;
    std::optional<LoggedEvent> lastEvent() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

} // namespace platform::appanalytics
