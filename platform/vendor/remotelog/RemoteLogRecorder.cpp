/*
 * Turns each call on the client or on one of its loggers into a RecordedCall appended to a list in
 * a shared State. The recorder and the loggers it builds hold the same State, whose mutex guards
 * the list, the logger count and the global tracer. Readers copy the list, or part of it, under
 * that lock, so a result they hold does not change as logging goes on.
 */
#include "platform/vendor/remotelog/RemoteLogRecorder.hpp"

namespace platform::remotelog {

namespace {

class RecordingLogger final : public Logger {
public:
    RecordingLogger(std::shared_ptr<RemoteLogRecorder::State> state, std::size_t index)
        : state_(std::move(state)), index_(index) {}

    void addAttribute(const std::string& key, Encodable value) override {
        // The call is filled in before add() takes the lock, so only the append is serialised.
        RecordedCall call{.kind = RecordedCall::Kind::addAttribute, .logger = index_};
        call.key = key;
        call.value = std::move(value);
        state_->add(std::move(call));
    }
    void addTag(const std::string& key, const std::string& value) override {
        RecordedCall call{.kind = RecordedCall::Kind::addTag, .logger = index_};
        call.key = key;
        call.value = value;
        state_->add(std::move(call));
    }
    void log(LogLevel level, const std::string& message, const std::optional<Error>& error,
             const Attributes& attributes) override {
        RecordedCall call{.kind = RecordedCall::Kind::log, .logger = index_};
        call.level = level;
        call.message = message;
        call.error = error;
        call.attributes = attributes;
        state_->add(std::move(call));
    }

private:
    // Shared ownership: a logger may outlive its recorder and still record.
    std::shared_ptr<RemoteLogRecorder::State> state_;
    std::size_t index_;
};

} // namespace

RemoteLogRecorder::RemoteLogRecorder() : state_(std::make_shared<State>()) {}

void RemoteLogRecorder::initialize(const AppContext& appContext, TrackingConsent trackingConsent,
                                   const Configuration& configuration) {
    RecordedCall call{.kind = RecordedCall::Kind::initialize};
    call.appContext = appContext;
    call.trackingConsent = trackingConsent;
    call.configuration = configuration;
    state_->add(std::move(call));
}

void RemoteLogRecorder::setVerbosityLevel(std::optional<LogLevel> level) {
    RecordedCall call{.kind = RecordedCall::Kind::setVerbosityLevel};
    call.level = level;
    state_->add(std::move(call));
}

std::shared_ptr<Logger> RemoteLogRecorder::buildLogger(const LoggerConfiguration& configuration) {
    // Locked here rather than through add(), so that the number and the list entry are made in one
    // step: loggers are listed as 1, 2, 3 even when built from several threads. Calling add()
    // under this lock would lock the same mutex twice.
    std::lock_guard lock(state_->mutex);
    // Pre-increment: the first logger gets 1, leaving 0 for calls on the client itself.
    const std::size_t index = ++state_->loggers;
    RecordedCall call{.kind = RecordedCall::Kind::buildLogger, .logger = index};
    call.loggerConfiguration = configuration;
    state_->calls.push_back(std::move(call));
    return std::make_shared<RecordingLogger>(state_, index);
}

std::shared_ptr<Tracer> RemoteLogRecorder::initializeTracer(const TracerConfiguration& configuration) {
    RecordedCall call{.kind = RecordedCall::Kind::initializeTracer};
    call.tracerConfiguration = configuration;
    state_->add(std::move(call));
    return std::make_shared<Tracer>(configuration);
}

void RemoteLogRecorder::setGlobalTracer(std::shared_ptr<Tracer> tracer) {
    // One lock covers the list and the tracer, so with concurrent setters the tracer kept is that
    // of the last call recorded.
    std::lock_guard lock(state_->mutex);
    RecordedCall call{.kind = RecordedCall::Kind::setGlobalTracer};
    // A null tracer is recorded without a configuration. The configuration must be copied before
    // tracer is moved from below.
    if (tracer)
        call.tracerConfiguration = tracer->configuration();
    state_->calls.push_back(std::move(call));
    state_->globalTracer = std::move(tracer);
}

std::shared_ptr<Tracer> RemoteLogRecorder::globalTracer() const {
    std::lock_guard lock(state_->mutex);
    return state_->globalTracer;
}

std::vector<RecordedCall> RemoteLogRecorder::calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
}

std::vector<RecordedCall> RemoteLogRecorder::logs() const {
    std::lock_guard lock(state_->mutex);
    std::vector<RecordedCall> out;
    for (const auto& call : state_->calls)
        if (call.kind == RecordedCall::Kind::log)
            out.push_back(call);
    return out;
}

std::vector<RecordedCall::Kind> RemoteLogRecorder::kinds() const {
    std::lock_guard lock(state_->mutex);
    std::vector<RecordedCall::Kind> out;
    for (const auto& call : state_->calls)
        out.push_back(call.kind);
    return out;
}

void RemoteLogRecorder::clear() {
    std::lock_guard lock(state_->mutex);
    // Only the list is emptied. The logger count and the global tracer stay, so after two loggers
    // the next one built is still number 3.
    state_->calls.clear();
}

} // namespace platform::remotelog
