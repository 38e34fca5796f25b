#pragma once
// The working tracker: each tracked call goes as one JSON document by HTTP POST to
// "<collector URL>/event" (docs/analytics-snowplow.md). Calls return at once; the
// documents leave one at a time in the order the calls were made, so the collector sees
// them in order. A failed send (no answer, or a 5xx status) is tried again, up to
// `maxAttempts` times in all; a 4xx answer is final.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Date.hpp"
#include "platform/core/Url.hpp"
#include "platform/vendor/tracker/VelkTracker.hpp"

namespace platform::tracker {

struct HTTPTrackerOptions {
    int maxAttempts = 3;
    // Documents waiting beyond this are dropped, the oldest first.
    std::size_t queueLimit = 1000;
};

class VelkHTTPTracker : public VelkTracker {
public:
    // Null when the collector URL is no http(s) URL.
    static std::shared_ptr<VelkHTTPTracker> create(TrackerConfiguration configuration,
                                                   HTTPTrackerOptions options = {});
    ~VelkHTTPTracker() override;

    const TrackerConfiguration& configuration() const { return configuration_; }
    // Where the documents go.
    const Url& endpoint() const;

    // A random id made with the tracker.
    std::optional<std::string> getSessionUserId() override;

    // Waits (real time, bounded) until every call made so far has been sent or given up.
    bool waitUntilIdle(std::chrono::milliseconds bound = std::chrono::seconds(10)) const;
    // Documents the collector took (2xx), and those given up.
    std::size_t deliveredCount() const;
    std::size_t droppedCount() const;

    // The document of one call: what goes on the wire for it.
    std::string document(const TrackerCall& call, std::uint64_t sequence,
                         const std::optional<std::string>& userUUID, Date createdAt) const;

    struct Pipeline;

protected:
    void deliver(TrackerCall call) override;

private:
    VelkHTTPTracker(TrackerConfiguration configuration, Url endpoint, HTTPTrackerOptions options);

    const TrackerConfiguration configuration_;
    const std::string sessionUserId_;
    std::shared_ptr<Pipeline> pipeline_;
};

} // namespace platform::tracker
