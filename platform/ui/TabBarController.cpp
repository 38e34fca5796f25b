/*
 * Shows one of several child controllers behind a tab bar and moves the selection between them.
 * Taps, setSelectedIndex() and changes of the tab list end in select(), which swaps the views and
 * pairs each begin of an appearance transition with an end queued on the main queue. tabs_ and
 * selected_ are the shared state: select() learns the outgoing controller from them, so
 * setViewControllers() must prepare both before it calls it.
 */
#include "platform/ui/TabBarController.hpp"

#include <algorithm>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/NavigationController.hpp"

namespace platform::ui {

TabBarController::TabBarController() : tabBar_(std::make_shared<TabBar>()) {}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    // The index can be past the end while setViewControllers() has replaced the tabs but not yet
    // the selection.
    if (!selected_ || *selected_ >= tabs_.size())
        return nullptr;
    return tabs_[*selected_];
}

std::vector<std::shared_ptr<ViewController>> TabBarController::childrenForAppearance() const {
    if (auto selected = selectedViewController())
        return {selected};
    return {};
}

void TabBarController::loadView() {
    setView(View::create(Environment::shared()->windowFrame()));
    viewIfLoaded()->addSubview(tabBar_);
    // Index 0 puts the content behind the bar, which was added first.
    if (auto selected = selectedViewController())
        viewIfLoaded()->insertSubview(selected->view(), 0);
    layoutChildren();
}

void TabBarController::viewDidLayoutSubviews() {
    layoutChildren();
}

void TabBarController::layoutChildren() {
    auto& v = viewIfLoaded();
    if (!v)
        return;
    const Rect bounds = v->bounds();
    // A bottom inset of 34 makes the bar 49 + 34 = 83 high. The selected view still gets the full
    // bounds and runs on beneath the bar.
    const double barHeight = TabBar::height + v->safeAreaInsets().bottom;
    tabBar_->setFrame({0, bounds.size.height - barHeight, bounds.size.width, barHeight});
    if (auto selected = selectedViewController(); selected && selected->isViewLoaded())
        selected->viewIfLoaded()->setFrame(bounds);
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                          bool animated) {
    requireMainThread("TabBarController", "setViewControllers");
    auto self = std::static_pointer_cast<TabBarController>(shared_from_this());
    const auto previous = selectedViewController();
    for (auto& vc : tabs_)
        if (std::find(controllers.begin(), controllers.end(), vc) == controllers.end()) {
            vc->willMove(nullptr);
            // The previously selected controller is only told of the move here; its view and
            // parent link must last until its disappearance has begun below.
            if (vc != previous) {
                if (vc->isViewLoaded())
                    vc->viewIfLoaded()->removeFromSuperview();
                vc->removeFromParent();
            }
        }
    for (auto& vc : controllers)
        if (vc->parent().get() != this) {
            addChild(vc);
            vc->didMove(self);
        }
    tabs_ = std::move(controllers);
    tabBar_->items.clear();
    for (auto& vc : tabs_)
        tabBar_->items.push_back(vc->tabBarItem);
    std::optional<std::size_t> next;
    // With index 2 selected, a new list of two tabs falls back to 0.
    if (!tabs_.empty())
        next = selected_ && *selected_ < tabs_.size() ? *selected_ : 0;
    // The old selection leaves through the selection change (it may have left the tabs).
    selected_.reset();
    if (previous && std::find(tabs_.begin(), tabs_.end(), previous) == tabs_.end()) {
        // The departing controller's disappearance is run here, and selected_ is already empty, so
        // select() finds no old controller and does not send it twice. The queued block holds the
        // controller until its transition ends.
        if (isOnScreen() && previous->isOnScreen()) {
            previous->beginAppearanceTransition(false, animated);
            dispatch::DispatchQueue::main()->async([previous] { previous->endAppearanceTransition(); });
        }
        if (previous->isViewLoaded())
            previous->viewIfLoaded()->removeFromSuperview();
        previous->removeFromParent();
        select(next, animated);
        return;
    }
    // Same controller still selected: no callbacks.
    if (previous && next && tabs_[*next] == previous) {
        selected_ = next;
        return;
    }
    // Points the selection at the old controller's new place so select() sees it as outgoing. With
    // A, B and B selected, a new list B, A keeps index 1, which is now A; selected_ becomes 0 for
    // the moment, and select() goes from B to A.
    selected_ =
        previous ? std::optional<std::size_t>(std::find(tabs_.begin(), tabs_.end(), previous) - tabs_.begin())
                 : std::nullopt;
    select(next, animated);
}

void TabBarController::setSelectedIndex(std::size_t index) {
    requireMainThread("TabBarController", "selectedIndex");
    if (index >= tabs_.size())
        return;
    select(index, false);
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
    auto at = std::find(tabs_.begin(), tabs_.end(), controller);
    if (at != tabs_.end())
        setSelectedIndex(std::size_t(at - tabs_.begin()));
}

void TabBarController::select(std::optional<std::size_t> index, bool animated) {
    // Must be read before selected_ is overwritten, since it is looked up through that index.
    const auto old = selectedViewController();
    const auto next = index && *index < tabs_.size() ? tabs_[*index] : nullptr;
    selected_ = index;
    if (old == next)
        return;
    const bool onScreen = isOnScreen();
    // Loads the view before the appearance callbacks start. If this controller is off screen with
    // no view yet, loading waits for loadView(), which inserts the selected view itself.
    if (next && (onScreen || isViewLoaded()))
        next->loadViewIfNeeded();
    if (onScreen) {
        if (old)
            old->beginAppearanceTransition(false, animated);
        if (next)
            next->beginAppearanceTransition(true, animated);
    }
    if (isViewLoaded()) {
        if (next) {
            next->view()->setFrame(viewIfLoaded()->bounds());
            viewIfLoaded()->insertSubview(next->view(), 0);
        }
        // The superview check leaves the old view alone if it has been moved elsewhere.
        if (old && old->isViewLoaded() && old->viewIfLoaded()->superview() == viewIfLoaded())
            old->viewIfLoaded()->removeFromSuperview();
    }
    if (onScreen)
        dispatch::DispatchQueue::main()->async([old, next] {
            if (old)
                old->endAppearanceTransition();
            if (next)
                next->endAppearanceTransition();
        });
}

bool TabBarController::tapTab(std::size_t index) {
    requireMainThread("TabBarController", "tapTab");
    if (index >= tabs_.size())
        return false;
    // The tabs share the bar's width in order.
    const Rect bar = tabBar_->bounds();
    const double width = bar.size.width / static_cast<double>(tabs_.size());
    // The middle of the tab: with a bar 400 wide and four tabs, index 1 is at 100 * 1.5 = 150.
    const Point at{bar.origin.x + width * (static_cast<double>(index) + 0.5), bar.midY()};
    if (isViewLoaded() && !tabBar_->receivesTouches(at))
        return false;
    // These strong references keep the controller, the tab and the delegate alive while the
    // callbacks run, even if one of them changes the tabs.
    auto self = shared_from_this();
    auto vc = tabs_[index];
    auto d = delegate();
    // A refusal still returns true, because the tap did reach the bar.
    if (d && !d->shouldSelect(*this, *vc))
        return true;
    if (selected_ == index) {
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(vc))
            nav->popToRootViewController(true);
    } else {
        select(index, false);
    }
    // Sent for a tap on the already selected tab as well; setSelectedIndex() does not notify the
    // delegate.
    if (d)
        d->didSelect(*this, *vc);
    return true;
}

} // namespace platform::ui
