/*
 * Keeps the process-wide choices of the audience meter, namely who makes service objects and where
 * hits are sent, together with the ordered property list. One mutex guards both choices, and
 * readers copy them out under it, so a change counts for later calls only.
 */
#include "platform/vendor/audiencemeter/AudienceMeter.hpp"

#include <mutex>

#include "platform/core/Environment.hpp"
#include "platform/vendor/audiencemeter/HttpMeterService.hpp"

namespace platform::audiencemeter {

namespace {

constexpr const char* kCollectorVariable = "VELK_AUDIENCE_METER_URL";
constexpr const char* kDefaultCollector = "https://meter.audience.velk.example";

std::mutex& stateMutex() {
    static std::mutex m;
    return m;
}
MeterService::Maker& installedMaker() {
    static MeterService::Maker maker;
    return maker;
}
std::optional<std::string>& collectorSetting() {
    static std::optional<std::string> url;
    return url;
}

} // namespace

// Goes through set, so a repeated key keeps its first place and takes its last value: a=1, b=2,
// a=3 gives a=3, b=2.
Properties::Properties(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries)
        set(key, value);
}

void Properties::set(std::string_view key, std::string value) {
    for (auto& entry : entries_)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    entries_.emplace_back(std::string(key), std::move(value));
}

// The pointer leads into entries_ and may dangle once set adds another key.
const std::string* Properties::find(std::string_view key) const {
    for (const auto& entry : entries_)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

std::shared_ptr<MeterService> MeterService::create(const ServiceOptions& options) {
    Maker maker;
    {
        std::lock_guard lock(stateMutex());
        maker = installedMaker();
    }
    // Called outside the lock: a maker may install another one.
    if (maker)
        return maker(options);
    return HttpMeterService::create(options);
}

void MeterService::setMaker(Maker maker) {
    std::lock_guard lock(stateMutex());
    installedMaker() = std::move(maker);
}

void setCollectorBaseURL(std::optional<std::string> url) {
    std::lock_guard lock(stateMutex());
    collectorSetting() = std::move(url);
}

// An explicit setting wins even when it is an empty string, whereas an empty environment variable
// is passed over for the default.
std::string collectorBaseURL() {
    {
        std::lock_guard lock(stateMutex());
        if (collectorSetting())
            return *collectorSetting();
    }
    if (auto v = ProcessEnvironment::shared()->value(kCollectorVariable); v && !v->empty())
        return *v;
    return kDefaultCollector;
}

} // namespace platform::audiencemeter
