#pragma once
// The screen in front and its name. The screen in front is the controller a viewer sees: the last
// of what the key window's root presents (an alert or an action sheet is part of the screen under
// it), inside a navigation controller its top, inside a tab bar controller its selected tab,
// inside another container its child container of screens (the side menu's front view). Its name
// is its class, as `tree` shows it, and the item the app says it shows
// (`ViewController::screenItem`: a programme's id, a collection's, a browser's page); two pages
// of one class are two screens when they show two items. Main thread only.
#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
class Window;
} // namespace platform::ui

namespace shell {

struct ScreenName {
    // The front controller's class; empty when nothing is in front (no window, no root).
    std::string controller;
    std::string item;

    bool operator==(const ScreenName&) const = default;
    bool empty() const { return controller.empty(); }
    // "VelkShowViewController harbour-lights", the class alone when it names no item.
    std::string text() const;
};

std::shared_ptr<platform::ui::ViewController> screenInFront(const std::shared_ptr<platform::ui::Window>& window);
ScreenName screenNameOf(const std::shared_ptr<platform::ui::ViewController>& controller);

} // namespace shell
