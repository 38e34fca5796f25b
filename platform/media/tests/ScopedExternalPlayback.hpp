#pragma once
// The simulated outside world of playback for a scope: the AirPlay route and the device's
// screens (off and one unless given), switched through the scope, and whether the device
// supports picture in picture; what was there before comes back afterwards.
#include "platform/media/ExternalPlayback.hpp"
#include "platform/media/PictureInPictureController.hpp"
#include "testing/ScopedValue.hpp"

namespace platform::media::tests {

class ScopedExternalPlayback {
public:
    explicit ScopedExternalPlayback(bool airPlay = false, int screens = 1)
        : airPlay_(ExternalPlayback::isAirPlayActive, ExternalPlayback::setAirPlayActive, airPlay),
          screens_(ExternalPlayback::screenCount, ExternalPlayback::setScreenCount, screens) {}

    void setAirPlayActive(bool active) { airPlay_.set(active); }
    void setScreenCount(int count) { screens_.set(count); }

private:
    ::testing::ScopedValue<bool> airPlay_;
    ::testing::ScopedValue<int> screens_;
};

using ScopedPictureInPictureSupport = ::testing::ScopedValue<bool>;

inline ScopedPictureInPictureSupport scopedPictureInPictureSupported(bool supported) {
    return {PictureInPictureController::isPictureInPictureSupported,
            PictureInPictureController::setPictureInPictureSupported, supported};
}

} // namespace platform::media::tests
