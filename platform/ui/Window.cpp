/*
 * Ties a view tree's root to the application: windows register there, one is made key, and a root
 * controller is told when its window is shown. Insets and traits are held per window, starting
 * from the environment's.
 */
#include "platform/ui/Window.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/ViewController.hpp"

namespace platform::ui {

std::shared_ptr<Window> Window::create() {
    auto env = Environment::shared();
    return create(env->windowFrame());
}

std::shared_ptr<Window> Window::create(Rect frame) {
    auto window = std::make_shared<Window>(frame);
    // Registration needs an owning pointer, so it happens here and not in the constructor.
    Application::shared()->addWindow(window);
    return window;
}

Window::Window(Rect frame) : View(frame) {
    auto env = Environment::shared();
    windowSafeArea_ = env->safeAreaInsets();
    traits_ = env->traitCollection();
}

std::shared_ptr<Window> Window::window() const {
    // Needs a window already owned by a shared pointer, so it cannot be called during
    // construction. The const cast is there because a const method yields a pointer to const.
    return std::static_pointer_cast<Window>(std::const_pointer_cast<View>(shared_from_this()));
}

void Window::makeKeyAndVisible() {
    requireMainThread("Window", "makeKeyAndVisible");
    setHidden(false);
    makeKey();
    // The window is visible and key before the root is told. No old controller is passed, as none
    // is being replaced.
    if (rootViewController_)
        ViewController::windowDidSetRoot(*this, nullptr, rootViewController_);
}

void Window::makeKey() {
    requireMainThread("Window", "makeKey");
    auto self = window();
    // Covers a window built without create(), which has not added it.
    Application::shared()->addWindow(self);
    Application::shared()->setKeyWindow(self);
}

bool Window::isKeyWindow() const {
    return Application::shared()->keyWindow().get() == this;
}

void Window::setWindowLevel(double level) {
    requireMainThread("Window", "setWindowLevel");
    windowLevel_ = level;
}

EdgeInsets Window::safeAreaInsets() const {
    const EdgeInsets extra = additionalSafeAreaInsets();
    // Summed on every read: a top inset of 20 with an extra 10 gives 30.
    return {windowSafeArea_.top + extra.top, windowSafeArea_.left + extra.left,
            windowSafeArea_.bottom + extra.bottom, windowSafeArea_.right + extra.right};
}

void Window::setWindowSafeAreaInsets(EdgeInsets insets) {
    requireMainThread("Window", "setWindowSafeAreaInsets");
    // Equal insets cause no callback and no layout pass.
    if (insets == windowSafeArea_)
        return;
    windowSafeArea_ = insets;
    safeAreaInsetsDidChange();
    setNeedsLayout();
}

TraitCollection Window::traitCollection() const {
    return traits_;
}

void Window::setTraitCollection(TraitCollection traits) {
    requireMainThread("Window", "setTraitCollection");
    traits_ = traits;
}

} // namespace platform::ui
