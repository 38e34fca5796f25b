/*
 * Works out the keyboard's rectangle from the screen and announces its moves as notifications.
 * Showing and hiding flip the visible flag and post the will- notification at once, then queue the
 * did- notification on the main queue with the frames captured at the start. Connecting a hardware
 * keyboard hides the software one and then makes show() do nothing until it is disconnected.
 */
#include "platform/ui/Keyboard.hpp"

#include "platform/dispatch/Dispatch.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::ui {

// The pad test comes first, so a pad gets 320 in both orientations. A 390 by 844 phone gives y 508
// and height 336.
Rect Keyboard::frame() const {
    const Rect screen = environment_.mainScreen()->bounds();
    double height = 336; // a phone in portrait, with the home-indicator strip
    if (environment_.userInterfaceIdiom() == UserInterfaceIdiom::pad)
        height = 320;
    else if (screen.width() > screen.height())
        height = 209;
    return {0, screen.height() - height, screen.width(), height};
}

void Keyboard::post(std::string_view name, Rect begin, Rect end) {
    AnyMap info;
    info.set(std::string(frameBeginUserInfoKey), AnyValue::box(begin));
    info.set(std::string(frameEndUserInfoKey), AnyValue::box(end));
    info.set(std::string(animationDurationUserInfoKey), AnyValue(animationDuration));
    info.set(std::string(animationCurveUserInfoKey), AnyValue(animationCurve));
    environment_.notificationCenter()->post(std::string(name), AnyValue(), std::move(info));
}

void Keyboard::show() {
    requireMainThread("Keyboard", "show");
    if (hardware_)
        return;
    const Rect shown = frame();
    const Rect hidden = shown.offsetBy(0, shown.height());
    // When already visible, the keyboard is announced again with equal begin and end frames;
    // otherwise it starts one height lower, at y 844 for a frame at y 508 that is 336 high.
    const Rect begin = visible_ ? shown : hidden;
    // Set before posting, so an observer asking isVisible() gets the new state.
    visible_ = true;
    post(willShowNotification, begin, shown);
    auto center = environment_.notificationCenter();
    dispatch::DispatchQueue::main()->asyncAfter(animationDuration, [begin, shown, center] {
        // The environment may have been replaced meanwhile; its centre is kept.
        AnyMap info;
        info.set(std::string(frameBeginUserInfoKey), AnyValue::box(begin));
        info.set(std::string(frameEndUserInfoKey), AnyValue::box(shown));
        center->post(std::string(didShowNotification), AnyValue(), std::move(info));
    });
}

void Keyboard::hide() {
    requireMainThread("Keyboard", "hide");
    if (!visible_)
        return;
    visible_ = false;
    const Rect shown = frame();
    const Rect hidden = shown.offsetBy(0, shown.height());
    post(willHideNotification, shown, hidden);
    auto center = environment_.notificationCenter();
    dispatch::DispatchQueue::main()->asyncAfter(animationDuration, [shown, hidden, center] {
        AnyMap info;
        info.set(std::string(frameBeginUserInfoKey), AnyValue::box(shown));
        info.set(std::string(frameEndUserInfoKey), AnyValue::box(hidden));
        center->post(std::string(didHideNotification), AnyValue(), std::move(info));
    });
}

void Keyboard::setHardwareKeyboardConnected(bool connected) {
    requireMainThread("Keyboard", "setHardwareKeyboardConnected");
    if (connected == hardware_)
        return;
    // Hiding first sends will-hide ahead of the connect notification. Disconnecting does not bring
    // the keyboard back.
    if (connected)
        hide();
    hardware_ = connected;
    environment_.notificationCenter()->post(std::string(
        connected ? hardwareKeyboardDidConnectNotification : hardwareKeyboardDidDisconnectNotification));
}

} // namespace platform::ui
