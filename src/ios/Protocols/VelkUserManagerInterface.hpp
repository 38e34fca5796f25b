#pragma once
// What the header bar and its tap handlers need of the user manager: the current login icon,
// the objects that show it, and the user menu or login flow. The user manager implements it
// and installs itself (or a provider that makes it on first use) with installShared; until
// then shared() answers none, and the bar builds a profiles button without image that nobody
// updates, and a profiles tap does nothing.
// Main thread only.
#include <functional>
#include <memory>

namespace platform::ui {
class AccessibilityElement;
class Image;
class ViewController;
} // namespace platform::ui

namespace tovix {

class VelkRootCoordinator;

class VelkUserManagerInterface {
public:
    virtual ~VelkUserManagerInterface() = default;

    // The logged-in icon while a signed-in profile user is held, else the logged-out icon.
    virtual std::shared_ptr<platform::ui::Image> currentLoginIconImage() const = 0;

    // Keeps object (an image view, a bar button item or a button) weakly and refreshes it now
    // and whenever the login state changes.
    virtual void addLoginIconObject(const std::shared_ptr<platform::ui::AccessibilityElement>& object) = 0;

    // Asks whether someone is signed in, then shows the user menu (unless skipUserMenu) or the
    // login flow over withVC.
    virtual void presentUserMenuOrLogin(const std::shared_ptr<platform::ui::ViewController>& withVC,
                                        const std::shared_ptr<VelkRootCoordinator>& appCoordinator,
                                        bool skipUserMenu = false) = 0;

    using Provider = std::function<std::shared_ptr<VelkUserManagerInterface>()>;

    // The process-wide user manager: the installed provider's answer, none without one.
    static std::shared_ptr<VelkUserManagerInterface> shared();
    // Replaces the provider; none removes it (tests).
    static void installShared(Provider provider);
    // The same with a fixed object (none removes it).
    static void installShared(std::shared_ptr<VelkUserManagerInterface> manager);
};

} // namespace tovix
