#include "src/shared/Core/AirplayDetection.hpp"

#include <algorithm>
#include <memory>

#include "platform/media/AudioSession.hpp"

namespace tovix {

namespace {
// Obtained once, on first use, and kept for the life of the process.
const std::shared_ptr<platform::media::AudioSession>& sharedAudio() {
    static const std::shared_ptr<platform::media::AudioSession> session =
        platform::media::AudioSession::sharedInstance();
    return session;
}
} // namespace

bool AirplayDetection::isAirPlayActive() {
    const auto route = sharedAudio()->currentRoute();
    return std::any_of(route.outputs.begin(), route.outputs.end(), [](const auto& port) {
        return port.portType == platform::media::AudioSessionPortAirPlay;
    });
}

} // namespace tovix
