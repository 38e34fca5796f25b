/*
 * Holds an on/off state that setOn() changes silently and tap() flips with a value-changed event.
 */
#include "platform/ui/Switch.hpp"

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<Switch> Switch::create(Rect frame) {
    return std::make_shared<Switch>(frame);
}

// The platform's switch is 51 by 31 points whatever frame it is given.
Switch::Switch(Rect frame) : Control(Rect{frame.origin, {51, 31}}) {
    setAccessibilityTraits(AccessibilityTraits::button());
}

std::string Switch::describe() const {
    return View::describe() + (on_ ? " on" : " off");
}

void Switch::setOn(bool on, bool) {
    requireMainThread(kindName(), "setOn");
    on_ = on;
}

bool Switch::tap() {
    requireMainThread(kindName(), "tap");
    if (!canReceiveTouch())
        return false;
    // Keeps the switch alive if a handler releases it. The state flips before the event, so
    // handlers read the new value.
    auto keepAlive = shared_from_this();
    on_ = !on_;
    sendActions(ControlEvents::valueChanged());
    return true;
}

std::optional<std::string> Switch::accessibilityValue() const {
    // A value set on the control wins over the one derived from the state.
    if (auto own = Control::accessibilityValue())
        return own;
    return std::string(on_ ? "1" : "0");
}

} // namespace platform::ui
