#pragma once
// Stand-in of the remote log and trace client: a process-wide configuration, levelled
// loggers that carry logger-wide attributes and tags, and a tracer installed as the
// process-wide tracer. Three clients share the interface: RemoteLogRecorder keeps every
// call (tests), HTTPRemoteLogClient sends entries as JSON to a collector (the wire
// format is in docs/analytics-systemmonitor.md).
//
// The configuration carries the client token: it is sent to the collector and never
// logged or printed.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/core/Error.hpp"
#include "platform/core/RawValue.hpp"
#include "platform/json/Encoder.hpp"

namespace platform::bundle {
class Bundle;
}

namespace platform::remotelog {

// An attribute value as the client serialises it: a record written with its own keys.
using Encodable = json::OrderedJson;
// The attributes of one entry, by key.
using Attributes = std::map<std::string, Encodable>;

enum class LogLevel { debug, info, notice, warn, error, critical };
VELK_RAW_VALUES(LogLevel, {LogLevel::debug, "debug"}, {LogLevel::info, "info"}, {LogLevel::notice, "notice"},
                {LogLevel::warn, "warn"}, {LogLevel::error, "error"}, {LogLevel::critical, "critical"});

enum class TrackingConsent { granted, notGranted, pending };
VELK_RAW_VALUES(TrackingConsent, {TrackingConsent::granted, "granted"},
                {TrackingConsent::notGranted, "notGranted"}, {TrackingConsent::pending, "pending"});

// The client's process-wide configuration.
struct Configuration {
    std::string clientToken;
    std::string environment;
    std::optional<std::string> serviceName;
    // Requests to these hosts count as the application's own when network requests are traced.
    std::set<std::string> firstPartyHosts;

    class Builder;
    static Builder builderUsing(std::string clientToken, std::string environment);

    bool operator==(const Configuration&) const = default;
};

class Configuration::Builder {
public:
    Builder(std::string clientToken, std::string environment);
    Builder& setServiceName(std::string serviceName);
    Builder& trackURLSession(std::set<std::string> firstPartyHosts);
    Configuration build() const { return configuration_; }

private:
    Configuration configuration_;
};

inline Configuration::Builder Configuration::builderUsing(std::string clientToken, std::string environment) {
    return Builder(std::move(clientToken), std::move(environment));
}

// What the client is told of the running application: the main bundle and the process.
struct AppContext {
    std::optional<std::string> bundleIdentifier;
    std::optional<std::string> bundleVersion;
    std::string processName;
    long processIdentifier = 0;

    static AppContext make(const bundle::Bundle& mainBundle);
    bool operator==(const AppContext&) const = default;
};

enum class ConsoleLogFormat { short_, json };
VELK_RAW_VALUES(ConsoleLogFormat, {ConsoleLogFormat::short_, "short"}, {ConsoleLogFormat::json, "json"});

struct LoggerConfiguration {
    // Each entry carries the device's network-connection details.
    bool sendNetworkInfo = false;
    // Each entry is also echoed to the console, in the format, after the prefix.
    bool printLogsToConsole = false;
    ConsoleLogFormat consoleFormat = ConsoleLogFormat::short_;
    std::string consolePrefix{};
    std::optional<std::string> loggerName{};
    bool operator==(const LoggerConfiguration&) const = default;
};

struct TracerConfiguration {
    std::optional<std::string> serviceName{};
    bool sendNetworkInfo = false;
    // Joined to the client's user-monitoring feature.
    bool bundleWithRUM = true;
    // Per cent of traces kept.
    double samplingRate = 100;
    std::map<std::string, std::string> globalTags{};
    bool operator==(const TracerConfiguration&) const = default;
};

// A levelled logger. Attributes and tags added to it ride on every later entry; an
// entry's own attributes win over the logger's under the same key.
class Logger {
public:
    virtual ~Logger() = default;
    virtual void addAttribute(const std::string& key, Encodable value) = 0;
    virtual void addTag(const std::string& key, const std::string& value) = 0;
    virtual void log(LogLevel level, const std::string& message, const std::optional<Error>& error,
                     const Attributes& attributes) = 0;

    void debug(const std::string& message, const std::optional<Error>& e = std::nullopt,
               const Attributes& attributes = {}) {
        log(LogLevel::debug, message, e, attributes);
    }
    void info(const std::string& message, const std::optional<Error>& e = std::nullopt,
              const Attributes& attributes = {}) {
        log(LogLevel::info, message, e, attributes);
    }
    void warn(const std::string& message, const std::optional<Error>& e = std::nullopt,
              const Attributes& attributes = {}) {
        log(LogLevel::warn, message, e, attributes);
    }
    void error(const std::string& message, const std::optional<Error>& e = std::nullopt,
               const Attributes& attributes = {}) {
        log(LogLevel::error, message, e, attributes);
    }
};

// A tracer: what it was configured with. This stand-in records no spans.
class Tracer {
public:
    explicit Tracer(TracerConfiguration configuration) : configuration_(std::move(configuration)) {}
    const TracerConfiguration& configuration() const { return configuration_; }

private:
    TracerConfiguration configuration_;
};

class RemoteLogClient {
public:
    virtual ~RemoteLogClient() = default;

    // From then on the client collects and uploads (with consent granted).
    virtual void initialize(const AppContext& appContext, TrackingConsent trackingConsent,
                            const Configuration& configuration) = 0;
    // The client's own diagnostics; none prints nothing.
    virtual void setVerbosityLevel(std::optional<LogLevel> level) = 0;
    virtual std::shared_ptr<Logger> buildLogger(const LoggerConfiguration& configuration) = 0;
    virtual std::shared_ptr<Tracer> initializeTracer(const TracerConfiguration& configuration) = 0;
    virtual void setGlobalTracer(std::shared_ptr<Tracer> tracer) = 0;
    virtual std::shared_ptr<Tracer> globalTracer() const = 0;

    // The installed client; until one is installed, an HTTP client to
    // HTTPRemoteLogClient::defaultCollectorBaseURL. Null restores that default.
    static std::shared_ptr<RemoteLogClient> shared();
    static void setShared(std::shared_ptr<RemoteLogClient> client);
};

} // namespace platform::remotelog
