/*
 * Holds one process-wide now-playing dictionary and a count of its assignments, with reset
 * clearing both.
 */
#include "platform/media/NowPlayingInfoCenter.hpp"

#include "platform/media/MainThread.hpp"

namespace platform::media {

const std::shared_ptr<NowPlayingInfoCenter>& NowPlayingInfoCenter::defaultCenter() {
    static const auto center = std::make_shared<NowPlayingInfoCenter>();
    return center;
}

void NowPlayingInfoCenter::setNowPlayingInfo(std::optional<AnyMap> info) {
    detail::requireMainThread("NowPlayingInfoCenter::setNowPlayingInfo");
    info_ = std::move(info);
    // Assigning no dictionary, or the same one again, counts too.
    ++updates_;
}

void NowPlayingInfoCenter::reset() {
    info_.reset();
    updates_ = 0;
}

} // namespace platform::media
