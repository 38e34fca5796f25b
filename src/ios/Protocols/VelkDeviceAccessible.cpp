/*
 * Answers device and layout questions from three sources: the environment for idiom and screens,
 * the key window for the notch, and the application delegate's window for size class and width.
 * The key window and the delegate's window can be different objects, so the answers need not
 * describe the same window.
 */
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Window.hpp"
#include "src/ios/Extensions/UIApplicationExtensions.hpp"

namespace tovix {
namespace {

using platform::ui::InterfaceOrientation;
using platform::ui::UserInterfaceIdiom;

UserInterfaceIdiom idiom() {
    return platform::ui::Environment::shared()->userInterfaceIdiom();
}

std::shared_ptr<platform::ui::Window> delegateWindow() {
    const auto& delegate = platform::ui::Application::shared()->delegate();
    return delegate ? delegate->window() : nullptr;
}

} // namespace

bool VelkDeviceAccessible::isPhone() const {
    return idiom() == UserInterfaceIdiom::phone;
}
bool VelkDeviceAccessible::isPad() const {
    return idiom() == UserInterfaceIdiom::pad;
}
bool VelkDeviceAccessible::isTV() const {
    return idiom() == UserInterfaceIdiom::tv;
}

// The unknown case goes through the virtual isPad, so an override of it also changes this answer.
// On a TV with unknown orientation both this and isPortrait are false, so one is not simply the
// negation of the other.
bool VelkDeviceAccessible::isLandscape() const {
    switch (interfaceOrientation()) {
    case InterfaceOrientation::landscapeLeft:
    case InterfaceOrientation::landscapeRight:
        return true;
    case InterfaceOrientation::unknown:
        return isPad();
    default:
        return false;
    }
}

bool VelkDeviceAccessible::isPortrait() const {
    switch (interfaceOrientation()) {
    case InterfaceOrientation::portrait:
    case InterfaceOrientation::portraitUpsideDown:
        return true;
    case InterfaceOrientation::unknown:
        return isPhone();
    default:
        return false;
    }
}

// Judged by the inset and not by the device model: a bottom inset of 34 gives true, 0 gives false.
bool VelkDeviceAccessible::hasNotch() const {
    auto window = keyWindow();
    return window && window->safeAreaInsets().bottom > 0;
}

bool VelkDeviceAccessible::isRegularWidth() const {
    auto window = delegateWindow();
    return window && window->traitCollection().isRegularWidth();
}

double VelkDeviceAccessible::windowWidth() const {
    auto window = delegateWindow();
    return window ? window->frame().size.width : 0;
}

// Measures the whole screen, so it can exceed windowWidth when the window covers only part of it.
double VelkDeviceAccessible::deviceScreenWidth() const {
    return platform::ui::Environment::shared()->mainScreen()->bounds().size.width;
}

std::size_t VelkDeviceAccessible::screenCount() const {
    return platform::ui::Environment::shared()->screenCount();
}

} // namespace tovix
