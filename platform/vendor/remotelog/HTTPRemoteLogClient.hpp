#pragma once
// The working remote log client: each logger's entries are written as JSON objects and
// posted, in the order logged, in batches to "<collector base URL>/logs" with the client
// token in a header. One batch is in flight at a time; a batch the collector does not take
// stays queued (up to maximumPendingEntries, the oldest dropped first) and goes with the
// next entry or flush(). Entries logged before initialize() are dropped, as by the real
// service's client. Text that is not UTF-8 is sent with its bad bytes replaced. Wire format:
// docs/analytics-systemmonitor.md.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/URLSession.hpp"
#include "platform/vendor/remotelog/RemoteLog.hpp"

namespace platform::remotelog {

class HTTPRemoteLogClient final : public RemoteLogClient {
public:
    // A placeholder host: deployments and tests give their collector's base URL.
    static constexpr const char* defaultCollectorBaseURL = "https://logwell.velk.example/collect/remotelog";
    static constexpr const char* clientTokenHeader = "Logwell-Client-Token";
    static constexpr std::size_t maximumPendingEntries = 1000;

    // Without a session the shared one serves.
    explicit HTTPRemoteLogClient(std::string collectorBaseURL,
                                 std::shared_ptr<net::URLSession> session = nullptr);
    ~HTTPRemoteLogClient() override;

    void initialize(const AppContext& appContext, TrackingConsent trackingConsent,
                    const Configuration& configuration) override;
    void setVerbosityLevel(std::optional<LogLevel> level) override;
    std::shared_ptr<Logger> buildLogger(const LoggerConfiguration& configuration) override;
    std::shared_ptr<Tracer> initializeTracer(const TracerConfiguration& configuration) override;
    void setGlobalTracer(std::shared_ptr<Tracer> tracer) override;
    std::shared_ptr<Tracer> globalTracer() const override;

    // Sends what is queued, unless a batch is already in flight.
    void flush();
    // Waits (bounded) until nothing is in flight and nothing sendable is queued: everything
    // was taken, or the last batch was refused and waits for the next entry or flush().
    bool waitUntilIdle(std::chrono::milliseconds bound = std::chrono::seconds(10)) const;
    const std::string& collectorBaseURL() const { return collectorBaseURL_; }
    // Entries given up: logged before initialize() or without consent, or pushed out of a full queue.
    std::size_t droppedEntryCount() const;
    std::size_t pendingEntryCount() const;

    struct Uploader;

private:
    std::string collectorBaseURL_;
    std::shared_ptr<Uploader> uploader_;
};

} // namespace platform::remotelog
