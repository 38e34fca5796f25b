/*
 * Keeps a number within two bounds and plays a drag or a screen-reader step as control events. New
 * values pass through clamp(), and the bound setters put the two bounds back in order before they
 * call it. The setters send no event themselves; slide() and the accessibility steps do.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<Slider> Slider::create(Rect frame) {
    return std::make_shared<Slider>(frame);
}

Slider::Slider(Rect frame) : Control(frame) {
    setAccessibilityTraits(AccessibilityTraits::adjustable());
}

std::string Slider::describe() const {
    return View::describe() + " value " + std::to_string(value_);
}

float Slider::clamp(float v) const {
    // NaN needs its own case: its comparisons are false, so std::clamp would hand it back
    // unchanged.
    return std::isnan(v) ? minimum_ : std::clamp(v, minimum_, maximum_);
}

void Slider::setValue(float value, bool) {
    requireMainThread(kindName(), "setValue");
    value_ = clamp(value);
}

void Slider::setMinimumValue(float value) {
    requireMainThread(kindName(), "setMinimumValue");
    minimum_ = value;
    // The other bound moves first because std::clamp is undefined when low exceeds high. From 0..1
    // with value 0.5, a minimum of 3 gives 3..3 and value 3.
    maximum_ = std::max(maximum_, minimum_);
    value_ = clamp(value_);
}

void Slider::setMaximumValue(float value) {
    requireMainThread(kindName(), "setMaximumValue");
    maximum_ = value;
    minimum_ = std::min(minimum_, maximum_);
    value_ = clamp(value_);
}

bool Slider::slide(const std::vector<float>& values) {
    requireMainThread(kindName(), "slide");
    if (!canReceiveTouch())
        return false;
    auto keepAlive = shared_from_this();
    tracking_ = true;
    setHighlighted(true);
    sendActions(ControlEvents::touchDown());
    for (float v : values) {
        value_ = clamp(v);
        sendActions(ControlEvents::touchDragInside());
        if (isContinuous())
            sendActions(ControlEvents::valueChanged());
    }
    // Tracking ends before the closing events, so a handler of the final value changed sees
    // isTracking() false. An empty list gives touch down and touch up with no value changed.
    tracking_ = false;
    setHighlighted(false);
    if (!isContinuous() && !values.empty())
        sendActions(ControlEvents::valueChanged());
    sendActions(ControlEvents::touchUpInside());
    return true;
}

void Slider::accessibilityIncrement() {
    requireMainThread(kindName(), "accessibilityIncrement");
    auto keepAlive = shared_from_this();
    // On 0..1 a value of 0.95 steps to 1.05 and is clamped to 1. The event is sent even when the
    // value already sat at the bound.
    value_ = clamp(value_ + (maximum_ - minimum_) * accessibilityStepFraction);
    sendActions(ControlEvents::valueChanged());
}

void Slider::accessibilityDecrement() {
    requireMainThread(kindName(), "accessibilityDecrement");
    auto keepAlive = shared_from_this();
    value_ = clamp(value_ - (maximum_ - minimum_) * accessibilityStepFraction);
    sendActions(ControlEvents::valueChanged());
}

} // namespace platform::ui
