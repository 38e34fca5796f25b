/*
 * Speaks the slider's position and length to screen readers and passes their adjustments on to the
 * delegate.
 */
#include "src/ios/Screens/Player/Local/VelkVideoProgressSlider.hpp"

#include <cmath>
#include <cstdint>

#include "src/ios/Extensions/DurationFormatting.hpp"

namespace tovix {

namespace {
std::uint64_t wholeSeconds(float value) {
    // Casting NaN, infinity or a negative float to an unsigned integer is undefined, so these
    // become 0; 75.9 becomes 75.
    if (!std::isfinite(value) || value <= 0)
        return 0;
    return static_cast<std::uint64_t>(value);
}
} // namespace

std::shared_ptr<VelkVideoProgressSlider> VelkVideoProgressSlider::create(platform::ui::Rect frame) {
    return std::make_shared<VelkVideoProgressSlider>(frame);
}

std::optional<std::string> VelkVideoProgressSlider::accessibilityValue() const {
    // Negated so that a NaN maximum also gives no value.
    if (!(maximumValue() > 0))
        return std::nullopt;
    return formatVideoTrackPositionAccessible(wholeSeconds(value())) + " of " +
           formatVideoTrackPositionAccessible(wholeSeconds(maximumValue()));
}

void VelkVideoProgressSlider::accessibilityIncrement() {
    // Holds the slider until the delegate call returns, even if the delegate drops the last other
    // reference.
    auto keepAlive = shared_from_this();
    Slider::accessibilityIncrement();
    if (auto d = delegate.lock())
        d->didChangeValueByAccessibility(*this);
}

void VelkVideoProgressSlider::accessibilityDecrement() {
    auto keepAlive = shared_from_this();
    Slider::accessibilityDecrement();
    if (auto d = delegate.lock())
        d->didChangeValueByAccessibility(*this);
}

} // namespace tovix
