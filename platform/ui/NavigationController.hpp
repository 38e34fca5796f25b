#pragma once
// The navigation controller: a stack of controllers, the top one on screen under a
// navigation bar that shows the top controller's navigation item.
//
// Guarantees (main thread only), besides those of ViewController.hpp:
// - push, pop and stack changes call willMove(toParent) at their start and didMove(toParent)
//   when the transition has finished (a later main-queue turn); the delegate hears
//   willShow at the start and didShow at the end.
// - Only the old and the new top controller get appearance callbacks, and only while the
//   navigation controller is on screen.
// - A new stack operation while one is in flight finishes the one in flight first.
// - The controllers a stack change removed are handed to didRemoveViewControllers once, when
//   its transition has finished (after didMove(nullptr) and the delegate's didShow).
// - Pushing a controller that is already in the stack is a fatal error, as on the platform.
// - A controller that leaves the top of the stack (pop, back button, pop to root, a replaced
//   stack) gives the bar back as it found it: the bar's hidden state when that controller (the
//   lowest of those leaving) arrived comes back before the new top hears of its appearance, so
//   a screen that hides the bar cannot take it from the screens below, whichever door it leaves by.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/ViewController.hpp"

namespace platform::ui {

class BarButtonItem;
class NavigationController;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShow(NavigationController&, ViewController&, bool /*animated*/) {}
    virtual void didShow(NavigationController&, ViewController&, bool /*animated*/) {}
};

// The bar: its look as records, and the items of the stack.
class NavigationBar : public View {
public:
    static constexpr double height = 44;
    using View::View;
    const char* kindName() const override { return "NavigationBar"; }

    bool isTranslucent = true;
    bool prefersLargeTitles = false;
    std::optional<Color> barTintColor;
    NavigationBarAppearance standardAppearance;
    std::optional<NavigationBarAppearance> compactAppearance;
    std::optional<NavigationBarAppearance> scrollEdgeAppearance;
    std::optional<Color> titleColor;
    std::shared_ptr<Image> backIndicatorImage;
    std::shared_ptr<Image> shadowImage;
    // The background image for the default bar metrics; none shows the bar's own background.
    std::shared_ptr<Image> backgroundImage;

    // The navigation items of the stack, bottom first.
    std::vector<NavigationItem*> items;
    NavigationItem* topItem() const { return items.empty() ? nullptr : items.back(); }
    NavigationItem* backItem() const { return items.size() < 2 ? nullptr : items[items.size() - 2]; }

    // The viewer taps one of the bar's items. False when it did not respond (BarButtonItem::
    // press) or something is presented over the bar.
    bool pressItem(BarButtonItem& item);

    // The custom views of the top item's bar buttons are the bar's subviews, as on the device:
    // they share its place in the tree, so what is presented or drawn over the bar is over them
    // too. The navigation controller and the item's setters call this when the items change; a
    // view another superview holds is left where it is.
    void holdItemViews();

private:
    std::vector<std::weak_ptr<View>> held_;
};

class NavigationController : public ViewController {
public:
    NavigationController();
    explicit NavigationController(std::shared_ptr<ViewController> root);
    static std::shared_ptr<NavigationController> create(std::shared_ptr<ViewController> root = nullptr);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // Nothing when only the root is left.
    std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>>
    popToViewController(const std::shared_ptr<ViewController>& controller, bool animated);

    std::shared_ptr<ViewController> topViewController() const {
        return stack_.empty() ? nullptr : stack_.back();
    }
    // What this controller presents, else the top controller.
    std::shared_ptr<ViewController> visibleViewController() const;

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    const std::shared_ptr<NavigationBar>& navigationBar() const { return navigationBar_; }
    bool isNavigationBarHidden() const { return navigationBar_->isHidden(); }
    void setNavigationBarHidden(bool hidden, bool animated);
    bool hidesBarsOnSwipe = false;

    // The viewer taps the back button: pops the top controller. False when there is no back
    // button to tap (hidden, nothing to go back to) or something is presented over the bar.
    bool tapBackButton();
    // Finishes a transition in flight now (tests; a new stack operation does it itself).
    void finishTransition();

    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;
    std::shared_ptr<ViewController> childForStatusBarStyle() const override { return topViewController(); }
    std::shared_ptr<ViewController> childForStatusBarHidden() const override { return topViewController(); }
    void loadView() override;
    void viewDidLayoutSubviews() override;

protected:
    // The controllers one stack change removed, bottom first; called when its transition ends.
    virtual void didRemoveViewControllers(const std::vector<std::shared_ptr<ViewController>>& /*removed*/) {}

private:
    void transition(std::vector<std::shared_ptr<ViewController>> next, bool animated);
    void giveBarBack(const std::vector<std::shared_ptr<ViewController>>& old,
                     const std::vector<std::shared_ptr<ViewController>>& removed, bool changesTop);
    void layoutChildren();
    void adoptInitialRoot();
    void syncBarItems();

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
    std::shared_ptr<NavigationBar> navigationBar_;
    std::function<void()> pending_;
    int generation_ = 0;
    // Whether the bar was hidden when each controller of the stack arrived.
    std::unordered_map<const ViewController*, bool> barHiddenOnArrival_;
};

} // namespace platform::ui
