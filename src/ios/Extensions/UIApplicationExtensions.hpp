#pragma once
// App-wide readings of the shared application (key window, status bar, orientation), the
// width class of a screen, and a dispatch that runs at once when it already may.
// The readings are main-thread only; safeAsync may be called from any thread.
#include <functional>
#include <memory>
#include <optional>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"

namespace tovix {

// The first of the application's windows, in its order, that is the key window; none while
// no window is key (while the app starts).
std::shared_ptr<platform::ui::Window>
keyWindow(const platform::ui::Application& app = *platform::ui::Application::shared());

// The status bar's frame in screen points, as the key window's scene reports it (a zero
// rectangle while the bar is hidden); none without a key window. The toolkit has one scene,
// with its status bar, for all windows.
std::optional<platform::ui::Rect>
statusBarFrame(const platform::ui::Application& app = *platform::ui::Application::shared());

// The key window's scene orientation; unknown without a key window.
platform::ui::InterfaceOrientation
interfaceOrientation(const platform::ui::Application& app = *platform::ui::Application::shared());

// The horizontal size class of the screen's root view (loaded on demand) is regular.
// Per screen; the device's own width class is a member of the device traits.
bool isRegularWidth(platform::ui::ViewController& screen);

// On the main queue called from the main thread the block runs before this returns;
// otherwise it is submitted to the queue asynchronously.
void safeAsync(platform::dispatch::DispatchQueue& queue, std::function<void()> block);

} // namespace tovix
