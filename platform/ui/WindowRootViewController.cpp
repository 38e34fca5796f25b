// Setting the root installs the controller's view and runs the appearance callbacks
// (ViewController.hpp).
#include "platform/ui/MainThread.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"

#include <utility>

namespace platform::ui {

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    requireMainThread("Window", "setRootViewController");
    if (controller == rootViewController_)
        return;
    auto old = std::exchange(rootViewController_, controller);
    ViewController::windowDidSetRoot(*this, old, controller);
}

} // namespace platform::ui
