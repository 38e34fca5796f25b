/*
 * Keeps the two simulated playback switches as process-wide atomics, so any thread may read or set
 * them without a lock.
 */
#include "platform/media/ExternalPlayback.hpp"

#include <algorithm>
#include <atomic>

namespace platform::media {

namespace {
std::atomic<bool> gAirPlay{false};
std::atomic<int> gScreens{1};
} // namespace

bool ExternalPlayback::isAirPlayActive() {
    return gAirPlay.load();
}
void ExternalPlayback::setAirPlayActive(bool active) {
    gAirPlay.store(active);
}
int ExternalPlayback::screenCount() {
    return gScreens.load();
}
void ExternalPlayback::setScreenCount(int count) {
    // A count below 1 is raised to 1, so 0 stores 1.
    gScreens.store(std::max(1, count));
}
void ExternalPlayback::reset() {
    gAirPlay.store(false);
    gScreens.store(1);
}

} // namespace platform::media
