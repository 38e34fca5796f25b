// The root view controller slot alone; the controller layer gives setting it its
// behaviour (installing the controller's view, appearance).
#include "platform/ui/Window.hpp"

namespace platform::ui {

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    requireMainThread("Window", "setRootViewController");
    rootViewController_ = std::move(controller);
}

} // namespace platform::ui
