#include "platform/vendor/adsupport/AdvertisingIdentifier.hpp"

#include <mutex>

#include "platform/core/Environment.hpp"

namespace platform::adsupport {
namespace {
struct State {
    std::mutex mutex;
    AdvertisingIdentifierManager::Override answer;
    std::vector<std::string> reads;
};
State& state() {
    static State s;
    return s;
}
constexpr const char* kZero = "00000000-0000-0000-0000-000000000000";
} // namespace

AdvertisingIdentifierManager& AdvertisingIdentifierManager::shared() {
    static AdvertisingIdentifierManager manager;
    return manager;
}

std::string AdvertisingIdentifierManager::advertisingIdentifier() const {
    AdvertisingIdentifierManager::Override answer;
    {
        std::lock_guard lock(state().mutex);
        answer = state().answer;
    }
    std::string value = answer ? answer() : DeviceFacts::current().advertisingIdentifier.value_or(kZero);
    std::lock_guard lock(state().mutex);
    state().reads.push_back("advertisingIdentifier " + value);
    return value;
}

void AdvertisingIdentifierManager::setOverride(Override answer) {
    std::lock_guard lock(state().mutex);
    state().answer = std::move(answer);
}

bool AdvertisingIdentifierManager::hasOverride() const {
    std::lock_guard lock(state().mutex);
    return static_cast<bool>(state().answer);
}

std::vector<std::string> AdvertisingIdentifierManager::reads() const {
    std::lock_guard lock(state().mutex);
    return state().reads;
}

void AdvertisingIdentifierManager::clearReads() {
    std::lock_guard lock(state().mutex);
    state().reads.clear();
}

} // namespace platform::adsupport
