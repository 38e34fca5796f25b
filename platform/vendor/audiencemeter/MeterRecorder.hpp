#pragma once
// A meter that keeps every creation and every call of its service objects, in order,
// with their arguments (thread-safe). Installed as the process's maker while it lives.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/vendor/audiencemeter/AudienceMeter.hpp"

namespace platform::audiencemeter {

struct MeterCall {
    // The service object the call reached: its creation index, from 0.
    std::size_t service = 0;
    std::string operation;
    // Every argument in its readable form: texts quoted, durations as shortest floats.
    std::vector<std::string> arguments;
    // beginPlayback only.
    Properties properties;
    std::weak_ptr<MediaPositionSource> callback;

    // "startSession(\"E1\", \"\", 100, \"vod\")"; the callback shows as `callback`, the
    // properties as {key: "value", ...}.
    std::string text() const;
};

class MeterRecorder : public std::enable_shared_from_this<MeterRecorder> {
public:
    // Installs itself as the maker; the destructor puts the working meter back.
    static std::shared_ptr<MeterRecorder> install();
    ~MeterRecorder();

    // Later creations give no service object (a meter that refuses).
    void refuseCreation(bool refuse = true);

    std::vector<ServiceOptions> creations() const;
    std::vector<MeterCall> calls() const;
    // The calls' text forms, in order.
    std::vector<std::string> callTexts() const;
    // The callback object of the latest playback begin, if it still exists.
    std::shared_ptr<MediaPositionSource> latestCallback() const;
    void clear();

    // Used by the recording service objects.
    void record(MeterCall call);

private:
    MeterRecorder() = default;
    std::shared_ptr<MeterService> make(const ServiceOptions& options);

    mutable std::mutex mutex_;
    bool refuse_ = false;
    std::vector<ServiceOptions> creations_;
    std::vector<MeterCall> calls_;
};

} // namespace platform::audiencemeter
