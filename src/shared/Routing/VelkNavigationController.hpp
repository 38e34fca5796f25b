#pragma once
// The application's navigation controller: light status-bar text, every orientation in
// regular width and portrait only in compact width (asked afresh each time), and its own
// navigation delegate, which it owns (the platform's delegate reference does not).
//
// Departures: every controller a stack change removes (pop, back button, pop to root, a
// replaced stack) that adopts VelkViewControllerDismissable hears didDismissViewController
// once, with itself, in a main-queue turn after the transition; then the coordinators of the
// app's tree whose root controllers left (and did not come back meanwhile) are dropped.
// Only stack changes report: a controller that reports its own modal dismissal is not told
// again.
//
// Behind its pages it paints the default theme's background, so a page whose own view paints
// nothing still covers what lies behind the stack (the closed side menu): neither the eye nor a
// screen reader reaches it through the page. Presented over what is below it (over full screen,
// over the current context) it paints nothing, as such a presentation means to show it.
// Main thread only.
#include <memory>

#include "platform/ui/NavigationController.hpp"

namespace tovix {

class VelkNavigationDelegate;

class VelkNavigationController : public platform::ui::NavigationController {
public:
    VelkNavigationController();
    explicit VelkNavigationController(std::shared_ptr<platform::ui::ViewController> rootViewController);
    static std::shared_ptr<VelkNavigationController>
    create(std::shared_ptr<platform::ui::ViewController> rootViewController = nullptr);
    ~VelkNavigationController() override;

    platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::ui::StatusBarStyle::lightContent;
    }
    platform::ui::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

protected:
    void didRemoveViewControllers(const std::vector<std::shared_ptr<platform::ui::ViewController>>& removed) override;

private:
    void commonInit();
    void paintBehindPages();
    std::shared_ptr<VelkNavigationDelegate> velkNavDelegate_;
};

} // namespace tovix
