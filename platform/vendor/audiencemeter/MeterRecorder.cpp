/*
 * Puts recording service objects in place of the working meter, so that a test can read which
 * calls were made. install sets a maker that leads MeterService::create to make, and the service
 * objects made there pass their calls to record. Creations and calls are kept in two lists under
 * one mutex. Both the maker and the service objects hold the recorder weakly, so it lives as long
 * as the pointer returned by install is kept, and its destructor takes the maker out again.
 */
#include "platform/vendor/audiencemeter/MeterRecorder.hpp"

#include <fmt/format.h>

namespace platform::audiencemeter {

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}
// Shortest text of the float, so 0.1f is recorded as 0.1.
std::string duration(float seconds) {
    return fmt::format("{}", seconds);
}

// One service object: hands every call to the recorder, while the recorder exists.
class RecordingMeterService final : public MeterService {
public:
    // The index is the place of this object's options in creations(), which tells the calls of
    // several service objects apart.
    RecordingMeterService(std::weak_ptr<MeterRecorder> recorder, std::size_t index)
        : recorder_(std::move(recorder)), index_(index) {}

    void startSession(const std::string& mediaId, const std::string& url, float mediaDuration,
                      const std::string& mediaType) override {
        record("startSession", {quoted(mediaId), quoted(url), duration(mediaDuration), quoted(mediaType)});
    }
    void beginPlayback(const std::string& publisherId, const std::string& mediaId, const std::string& url,
                       float mediaDuration, std::weak_ptr<MediaPositionSource> callback,
                       const Properties& properties, const std::string& mediaType) override {
        // The bare words callback and properties only hold their places in the argument list. Real
        // texts are quoted, so a media id of properties cannot be mistaken for the placeholder
        // that text() looks for.
        record("beginPlayback",
               {quoted(publisherId), quoted(mediaId), quoted(url), duration(mediaDuration), "callback",
                "properties", quoted(mediaType)},
               properties, std::move(callback));
    }
    void adBegins() override { record("adBegins"); }
    void adComplete() override { record("adComplete"); }
    void complete() override { record("complete"); }
    void haltProgress() override { record("haltProgress"); }
    void resumeProgress() override { record("resumeProgress"); }
    void seekBegins() override { record("seekBegins"); }
    void seekComplete() override { record("seekComplete"); }
    void stop() override { record("stop"); }

private:
    void record(std::string operation, std::vector<std::string> arguments = {}, Properties properties = {},
                std::weak_ptr<MediaPositionSource> callback = {}) {
        // Holds the recorder for the length of the call; once it is gone the call is dropped.
        if (auto recorder = recorder_.lock())
            recorder->record(MeterCall{index_, std::move(operation), std::move(arguments),
                                       std::move(properties), std::move(callback)});
    }

    std::weak_ptr<MeterRecorder> recorder_;
    std::size_t index_;
};

} // namespace

// Gives the call as one line, such as startSession("m1", "u", 12.5, "video"). The properties
// placeholder is written out as {channel: "one", usr1: "x"}, in the order the keys were set.
std::string MeterCall::text() const {
    std::string out = operation + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            out += ", ";
        if (arguments[i] == "properties") {
            out += "{";
            bool first = true;
            for (const auto& [key, value] : properties.entries()) {
                out += (first ? "" : ", ") + key + ": " + quoted(value);
                first = false;
            }
            out += "}";
        } else {
            out += arguments[i];
        }
    }
    return out + ")";
}

std::shared_ptr<MeterRecorder> MeterRecorder::install() {
    auto recorder = std::shared_ptr<MeterRecorder>(new MeterRecorder());
    std::weak_ptr<MeterRecorder> weak = recorder;
    // A strong pointer here would keep the recorder alive through the installed maker, and the
    // destructor that removes that maker would not run.
    MeterService::setMaker([weak](const ServiceOptions& options) -> std::shared_ptr<MeterService> {
        if (auto r = weak.lock())
            return r->make(options);
        return nullptr;
    });
    return recorder;
}

MeterRecorder::~MeterRecorder() {
    MeterService::setMaker(nullptr);
}

std::shared_ptr<MeterService> MeterRecorder::make(const ServiceOptions& options) {
    std::lock_guard lock(mutex_);
    // Noted before the refusal is checked, so a refused creation also takes an index: if the first
    // is refused, the next service object has index 1.
    creations_.push_back(options);
    if (refuse_)
        return nullptr;
    return std::make_shared<RecordingMeterService>(weak_from_this(), creations_.size() - 1);
}

void MeterRecorder::refuseCreation(bool refuse) {
    std::lock_guard lock(mutex_);
    refuse_ = refuse;
}

std::vector<ServiceOptions> MeterRecorder::creations() const {
    std::lock_guard lock(mutex_);
    return creations_;
}

std::vector<MeterCall> MeterRecorder::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> MeterRecorder::callTexts() const {
    std::vector<std::string> out;
    // calls() takes the lock and returns a copy, so this method must not hold the mutex itself.
    for (const auto& call : calls())
        out.push_back(call.text());
    return out;
}

std::shared_ptr<MediaPositionSource> MeterRecorder::latestCallback() const {
    std::lock_guard lock(mutex_);
    // Searches from the newest call and stops at the first beginPlayback. If that callback has
    // expired the result is null, not the callback of an earlier play.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->operation == "beginPlayback")
            return it->callback.lock();
    return nullptr;
}

// New service objects count from 0 again, while those made before keep their index. The refusal
// setting stays as it is.
void MeterRecorder::clear() {
    std::lock_guard lock(mutex_);
    creations_.clear();
    calls_.clear();
}

void MeterRecorder::record(MeterCall call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

} // namespace platform::audiencemeter
