#pragma once
// A window: the root of a visible view tree. Its frame, safe-area insets and traits
// come from the environment; one window at a time is the application's key window.
// The root view controller slot is filled by the controller layer (ViewController.hpp).
// Main thread only.
#include <memory>

#include "platform/ui/View.hpp"

namespace platform::ui {

class ViewController;

class Window : public View {
public:
    // A window with the environment's window frame and safe area.
    static std::shared_ptr<Window> create();
    static std::shared_ptr<Window> create(Rect frame);
    explicit Window(Rect frame);

    const char* kindName() const override { return "Window"; }
    std::shared_ptr<Window> window() const override;

    // Makes this the application's key window and shows it.
    void makeKeyAndVisible();
    void makeKey();
    bool isKeyWindow() const;
    virtual void becomeKey() {}
    virtual void resignKey() {}

    double windowLevel() const { return windowLevel_; }
    void setWindowLevel(double level);

    const std::shared_ptr<ViewController>& rootViewController() const { return rootViewController_; }
    // Defined with the controller layer: it installs the controller's view.
    void setRootViewController(std::shared_ptr<ViewController> controller);

    // The window's own insets, from the environment (status bar, home indicator).
    EdgeInsets safeAreaInsets() const override;
    void setWindowSafeAreaInsets(EdgeInsets insets);

    // The view that now takes key input, if any (View::becomeFirstResponder).
    std::shared_ptr<View> firstResponder() const { return firstResponder_.lock(); }

    TraitCollection traitCollection() const override;
    void setTraitCollection(TraitCollection traits);

private:
    double windowLevel_ = 0;
    std::shared_ptr<ViewController> rootViewController_;
    EdgeInsets windowSafeArea_;
    TraitCollection traits_;
    std::weak_ptr<View> firstResponder_;
    friend class Environment;
    friend class View;
};

} // namespace platform::ui
