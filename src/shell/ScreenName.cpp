#include "src/shell/ScreenName.hpp"

#include "platform/ui/AlertController.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"

namespace shell {

namespace ui = platform::ui;

std::string ScreenName::text() const {
    return item.empty() ? controller : controller + " " + item;
}

namespace {

bool holdsScreens(const ui::ViewController& controller) {
    return dynamic_cast<const ui::NavigationController*>(&controller) ||
           dynamic_cast<const ui::TabBarController*>(&controller);
}

// The controller shown inside `controller`, or none when it shows itself.
std::shared_ptr<ui::ViewController> shownInside(const ui::ViewController& controller) {
    // What is presented over it while its view is in the window, as the screen draws it.
    if (auto presented = controller.presentedViewController();
        presented && !std::dynamic_pointer_cast<ui::AlertController>(presented) && presented->isViewLoaded() &&
        presented->viewIfLoaded()->window())
        return presented;
    if (auto nav = dynamic_cast<const ui::NavigationController*>(&controller))
        return nav->topViewController();
    if (auto tabs = dynamic_cast<const ui::TabBarController*>(&controller))
        return tabs->selectedViewController();
    // A container beside its own content (the side menu beside its front view): the screens
    // are in its child container. A child embedded in a part of a screen is part of it.
    const auto& children = controller.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (*child && holdsScreens(**child) && (*child)->isViewLoaded() && (*child)->viewIfLoaded()->window())
            return *child;
    return nullptr;
}

} // namespace

std::shared_ptr<ui::ViewController> screenInFront(const std::shared_ptr<ui::Window>& window) {
    auto front = window ? window->rootViewController() : nullptr;
    // Bounded: a presentation chain or a tree of containers is never this deep.
    for (int depth = 0; front && depth < 64; ++depth) {
        auto inside = shownInside(*front);
        if (!inside || inside == front)
            break;
        front = std::move(inside);
    }
    return front;
}

ScreenName screenNameOf(const std::shared_ptr<ui::ViewController>& controller) {
    if (!controller)
        return {};
    return {controller->describe(), controller->screenItem()};
}

} // namespace shell
