#pragma once
// The working app-analytics client: every call becomes one JSON POST to the collector
// base URL of its settings, sent one after another in call order, fire and forget.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/AnyValue.hpp"
#include "platform/vendor/appanalytics/AppAnalytics.hpp"
#include "platform/vendor/appanalytics/AppAnalyticsSettings.hpp"

namespace platform::appanalytics {

class HTTPAppAnalytics final : public AppAnalytics, public std::enable_shared_from_this<HTTPAppAnalytics> {
public:
    static std::shared_ptr<HTTPAppAnalytics>
    create(AppAnalyticsSettings settings = AppAnalyticsSettings::current());

    void configure() override;
    void logEvent(const std::string& name, const EventParameters& parameters) override;

    // Identifies this client's hits at the collector; new for every client.
    const std::string& instanceID() const { return instanceID_; }
    const AppAnalyticsSettings& settings() const { return settings_; }

    // The bodies as sent (exposed for the wire-format tests and the docs).
    static std::string configureBody(const std::string& instanceID, std::uint64_t sequence);
    static std::string eventBody(const std::string& instanceID, std::uint64_t sequence,
                                 const std::string& name, const EventParameters& parameters);

private:
    struct Hit {
        std::string path;
        std::string body;
    };
    explicit HTTPAppAnalytics(AppAnalyticsSettings settings);
    void enqueue(std::string path, const std::function<std::string(std::uint64_t)>& body);
    void sendNext();

    AppAnalyticsSettings settings_;
    std::string instanceID_;
    std::mutex mutex_;
    std::uint64_t nextSequence_ = 1;
    std::deque<Hit> pending_;
    bool sending_ = false;
};

} // namespace platform::appanalytics
