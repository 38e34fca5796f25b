#pragma once
// A remote log client that keeps every call, of the client and of each of its loggers,
// in one ordered list with its arguments. Thread-safe; what the reporter tests read.
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/vendor/remotelog/RemoteLog.hpp"

namespace platform::remotelog {

struct RecordedCall {
    enum class Kind {
        initialize,
        setVerbosityLevel,
        buildLogger,
        addAttribute,
        addTag,
        log,
        initializeTracer,
        setGlobalTracer
    };
    Kind kind;
    // The logger a logger call went to: 1 for the first logger built, and so on; 0 otherwise.
    std::size_t logger = 0;

    // initialize
    AppContext appContext{};
    std::optional<TrackingConsent> trackingConsent{};
    std::optional<Configuration> configuration{};
    // setVerbosityLevel; log
    std::optional<LogLevel> level{};
    // buildLogger
    std::optional<LoggerConfiguration> loggerConfiguration{};
    // addAttribute, addTag
    std::string key{};
    Encodable value{};
    // log
    std::string message{};
    std::optional<Error> error{};
    Attributes attributes{};
    // initializeTracer, setGlobalTracer
    std::optional<TracerConfiguration> tracerConfiguration{};
};

class RemoteLogRecorder final : public RemoteLogClient {
public:
    RemoteLogRecorder();

    void initialize(const AppContext& appContext, TrackingConsent trackingConsent,
                    const Configuration& configuration) override;
    void setVerbosityLevel(std::optional<LogLevel> level) override;
    std::shared_ptr<Logger> buildLogger(const LoggerConfiguration& configuration) override;
    std::shared_ptr<Tracer> initializeTracer(const TracerConfiguration& configuration) override;
    void setGlobalTracer(std::shared_ptr<Tracer> tracer) override;
    std::shared_ptr<Tracer> globalTracer() const override;

    std::vector<RecordedCall> calls() const;
    // Only the log calls, in order.
    std::vector<RecordedCall> logs() const;
    std::vector<RecordedCall::Kind> kinds() const;
    void clear();

    struct State {
        mutable std::mutex mutex;
        std::vector<RecordedCall> calls;
        std::size_t loggers = 0;
        std::shared_ptr<Tracer> globalTracer;
        void add(RecordedCall call) {
            std::lock_guard lock(mutex);
            calls.push_back(std::move(call));
        }
    };

private:
    std::shared_ptr<State> state_;
};

} // namespace platform::remotelog
