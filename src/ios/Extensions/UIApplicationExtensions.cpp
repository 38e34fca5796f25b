/*
 * Finds the key window, answers status bar and orientation queries that depend on one, and runs
 * blocks on a queue, at once where possible.
 */
#include "src/ios/Extensions/UIApplicationExtensions.hpp"

#include "platform/ui/Environment.hpp"
#include "platform/ui/TraitCollection.hpp"

namespace tovix {

std::shared_ptr<platform::ui::Window> keyWindow(const platform::ui::Application& app) {
    for (auto& window : app.windows())
        if (window && window->isKeyWindow())
            return window;
    return nullptr;
}

std::optional<platform::ui::Rect> statusBarFrame(const platform::ui::Application& app) {
    // The window only decides whether there is an answer; the frame itself comes from the shared
    // environment, not from app.
    if (!keyWindow(app))
        return std::nullopt;
    return platform::ui::Environment::shared()->statusBarFrame();
}

platform::ui::InterfaceOrientation interfaceOrientation(const platform::ui::Application& app) {
    if (!keyWindow(app))
        return platform::ui::InterfaceOrientation::unknown;
    return platform::ui::Environment::shared()->interfaceOrientation();
}

bool isRegularWidth(platform::ui::ViewController& screen) {
    return screen.view()->traitCollection().horizontalSizeClass ==
           platform::ui::UserInterfaceSizeClass::regular;
}

void safeAsync(platform::dispatch::DispatchQueue& queue, std::function<void()> block) {
    // Both tests are needed: the main queue may be named from a background thread, and the main
    // thread may name another queue.
    if (queue.isMain() && platform::dispatch::isMainThread()) {
        block();
        return;
    }
    queue.async(std::move(block));
}

} // namespace tovix
