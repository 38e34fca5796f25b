/*
 * Runs a stack of controllers under one shared bar. Push, pop and replacement each build the next
 * stack and pass it to transition, which applies the change at once and leaves the closing
 * callbacks in pending_. A block on the main queue, or the next stack change, runs pending_
 * through finishTransition. After a change, syncBarItems rebuilds the bar's item list and
 * holdItemViews matches the bar's subviews to the top item. A root given to the constructor waits
 * in stack_ until adoptInitialRoot makes it a child.
 */
#include "platform/ui/NavigationController.hpp"

#include <algorithm>
#include <set>

#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::ui {

NavigationController::NavigationController() : navigationBar_(std::make_shared<NavigationBar>()) {}

// A constructor has no shared owner yet, so shared_from_this cannot work here. The root is only
// stored; adoptInitialRoot calls addChild and didMove later. The bar state is recorded before the
// move, which leaves root null.
NavigationController::NavigationController(std::shared_ptr<ViewController> root) : NavigationController() {
    if (root) {
        barHiddenOnArrival_[root.get()] = navigationBar_->isHidden();
        stack_.push_back(std::move(root));
    }
}

// Uses the default constructor, so the shared pointer exists before addChild and didMove need it.
// A null root gives an empty stack.
std::shared_ptr<NavigationController> NavigationController::create(std::shared_ptr<ViewController> root) {
    auto nav = std::make_shared<NavigationController>();
    if (root) {
        // The root joins at once: no transition for the first controller.
        nav->addChild(root);
        nav->barHiddenOnArrival_[root.get()] = nav->navigationBar_->isHidden();
        nav->stack_.push_back(root);
        nav->syncBarItems();
        root->didMove(nav);
    }
    return nav;
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    if (auto presented = presentedViewController())
        return presented;
    return topViewController();
}

// At most the top controller is returned, so those lower in the stack stay out.
std::vector<std::shared_ptr<ViewController>> NavigationController::childrenForAppearance() const {
    if (auto top = topViewController())
        return {top};
    return {};
}

// Can run again without harm: a controller whose parent is already this one is skipped, and the
// bar items are rebuilt from scratch.
void NavigationController::adoptInitialRoot() {
    // A root given to the constructor joins on the first use that has the shared controller.
    for (auto& vc : stack_)
        if (vc->parent().get() != this) {
            addChild(vc);
            vc->didMove(std::static_pointer_cast<NavigationController>(shared_from_this()));
        }
    syncBarItems();
}

void NavigationController::loadView() {
    setView(View::create(Environment::shared()->windowFrame()));
    adoptInitialRoot();
    // The bar goes in first and the top view is then inserted at index 0, beneath it. transition
    // counts on the bar being the last subview.
    viewIfLoaded()->addSubview(navigationBar_);
    if (auto top = topViewController())
        viewIfLoaded()->insertSubview(top->view(), 0);
    layoutChildren();
}

void NavigationController::viewDidLayoutSubviews() {
    layoutChildren();
}

void NavigationController::layoutChildren() {
    auto& v = viewIfLoaded();
    if (!v)
        return;
    const Rect bounds = v->bounds();
    // The bar starts below the safe area while the top view gets the full bounds, so it runs under
    // the bar. With a top inset of 20 and a width of 320, the bar's frame is {0, 20, 320, 44}. The
    // frame is set before holdItemViews because the item places come from the bar's bounds.
    navigationBar_->setFrame({0, v->safeAreaInsets().top, bounds.size.width, NavigationBar::height});
    // Items assigned without a setter are held by the next layout.
    navigationBar_->holdItemViews();
    if (auto top = topViewController(); top && top->isViewLoaded())
        top->viewIfLoaded()->setFrame(bounds);
}

// The bar keeps raw pointers to items that belong to the controllers. Clearing and refilling the
// list on each stack change drops the pointers of controllers that left.
void NavigationController::syncBarItems() {
    navigationBar_->items.clear();
    for (auto& vc : stack_) {
        vc->navigationItem().bar_ = navigationBar_;
        navigationBar_->items.push_back(&vc->navigationItem());
    }
    navigationBar_->holdItemViews();
}

// Gathers the views the top item wants, takes out the held ones no longer wanted, then adds the
// new ones and notes which the bar really holds. With no top item the wanted list is empty, so the
// held views go.
void NavigationBar::holdItemViews() {
    requireMainThread("NavigationBar", "holdItemViews");
    std::vector<std::shared_ptr<View>> shown;
    auto self = std::static_pointer_cast<NavigationBar>(owned("holdItemViews"));
    if (auto top = topItem()) {
        // The items' places: the left ones from the leading edge, the right ones from the trailing
        // edge, a button's width each.
        constexpr double kSlot = 44, kMargin = 8;
        const Rect b = bounds();
        for (const auto* list : {&top->leftBarButtonItems, &top->rightBarButtonItems}) {
            const bool left = list == &top->leftBarButtonItems;
            // Places are slot centres: 8 + 44 / 2 = 30, then 74, and so on. In a bar 320 wide the
            // left items lie at 30 and 74, the right ones at 290 and 246. A null item takes no
            // slot.
            double offset = kMargin + kSlot / 2;
            for (const auto& item : *list) {
                if (!item)
                    continue;
                item->shownIn(self, {left ? b.minX() + offset : b.maxX() - offset, b.midY()});
                offset += kSlot;
                if (auto view = item->customView())
                    shown.push_back(view);
            }
        }
        // The title view lies on the bar too: what is over the bar is over it.
        if (top->titleView)
            shown.push_back(top->titleView);
    }
    // A held view is removed only while this bar is still its superview; one that has since moved
    // elsewhere, or has expired, is left alone.
    for (const auto& weak : held_)
        if (auto view = weak.lock(); view && view->superview().get() == this &&
                                     std::find(shown.begin(), shown.end(), view) == shown.end())
            view->removeFromSuperview();
    held_.clear();
    for (const auto& view : shown) {
        if (!view->superview())
            addSubview(view);
        // Checked again after the add, so a view that another superview holds is not recorded and
        // a later pass will not remove it.
        if (view->superview().get() == this)
            held_.push_back(view);
    }
}

// The animated argument is unused: the state changes at once, and a loaded view is marked for
// layout.
void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    requireMainThread("NavigationController", "setNavigationBarHidden");
    navigationBar_->setHidden(hidden);
    if (auto& v = viewIfLoaded())
        v->setNeedsLayout();
}

void NavigationController::giveBarBack(const std::vector<std::shared_ptr<ViewController>>& old,
                                       const std::vector<std::shared_ptr<ViewController>>& removed,
                                       bool changesTop) {
    auto isRemoved = [&](const std::shared_ptr<ViewController>& vc) {
        return std::find(removed.begin(), removed.end(), vc) != removed.end();
    };
    // The lowest of the controllers leaving from the top found the bar as the new top left it.
    const ViewController* lowest = nullptr;
    // Walks down from the old top until it meets a controller that stays. Going from A, B, C to A,
    // it passes C and B and stops at A, so B's record decides. If only B leaves from under C, the
    // top is unchanged and the bar keeps its state.
    if (changesTop)
        for (auto it = old.rbegin(); it != old.rend() && isRemoved(*it); ++it)
            lowest = it->get();
    if (lowest) {
        auto found = barHiddenOnArrival_.find(lowest);
        // A controller without a record counts as having found the bar visible.
        const bool hidden = found != barHiddenOnArrival_.end() && found->second;
        if (hidden != navigationBar_->isHidden())
            setNavigationBarHidden(hidden, false);
    }
    // The keys are raw addresses, so records must go with their controllers; a later controller
    // could otherwise get the same address and match an old one.
    for (auto& vc : removed)
        barHiddenOnArrival_.erase(vc.get());
}

// pending_ is emptied before the call, so a callback that comes back here finds nothing to run and
// the closing steps happen once. Without a pending transition this does nothing.
void NavigationController::finishTransition() {
    if (auto pending = std::exchange(pending_, {}))
        pending();
}

// Takes the complete new stack, bottom first. The earlier transition is closed and a waiting root
// adopted before old and new are compared, and the new stack is checked before anything in it
// changes.
void NavigationController::transition(std::vector<std::shared_ptr<ViewController>> next, bool animated) {
    requireMainThread("NavigationController", "transition");
    finishTransition();
    adoptInitialRoot();
    std::set<ViewController*> seen;
    for (auto& vc : next) {
        if (!vc)
            fatal("NavigationController: a controller of the stack is empty");
        if (!seen.insert(vc.get()).second)
            fatal("Pushing the same view controller instance more than once is not supported (" +
                  vc->describe() + ")");
        if (std::dynamic_pointer_cast<NavigationController>(vc))
            fatal("Pushing a navigation controller is not supported");
    }
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    // A copy, because stack_ is replaced below. Both removed and added keep the order of the stack
    // they come from, bottom first.
    const auto old = stack_;
    const auto oldTop = topViewController();
    const auto newTop = next.empty() ? nullptr : next.back();
    std::vector<std::shared_ptr<ViewController>> removed, added;
    for (auto& vc : old)
        if (std::find(next.begin(), next.end(), vc) == next.end())
            removed.push_back(vc);
    for (auto& vc : next)
        if (std::find(old.begin(), old.end(), vc) == old.end())
            added.push_back(vc);

    // Runs while stack_ still holds the old controllers, so a willMove that reads viewControllers
    // sees the stack as it was.
    for (auto& vc : removed) {
        vc->willMove(nullptr);
        vc->movingFromParent_ = true;
    }
    const bool changesTop = oldTop != newTop;
    // Must come before the loop below: arriving controllers then record the bar as restored, not
    // as the leaving screen had it.
    giveBarBack(old, removed, changesTop);
    for (auto& vc : added) {
        addChild(vc);
        barHiddenOnArrival_[vc.get()] = navigationBar_->isHidden();
    }
    stack_ = std::move(next);
    syncBarItems();

    // The delegate is told with the new stack and bar items already in place, ahead of the load
    // step and the appearance calls below.
    if (newTop && changesTop)
        if (auto d = delegate())
            d->willShow(*this, *newTop, animated);
    // Read once and kept for the closing steps, so each begin call gets its end call even if the
    // controller leaves or enters the screen in between.
    const bool onScreen = isOnScreen();
    // The arriving controller's view loads before anyone hears of the transition.
    if (newTop && changesTop && (onScreen || isViewLoaded()))
        newTop->loadViewIfNeeded();
    if (onScreen && changesTop) {
        if (oldTop)
            oldTop->beginAppearanceTransition(false, animated);
        if (newTop)
            newTop->beginAppearanceTransition(true, animated);
    }
    if (newTop && changesTop && isViewLoaded()) {
        newTop->view()->setFrame(viewIfLoaded()->bounds());
        // The index just below the last subview keeps the bar on top: with the old view and the
        // bar there, size is 2 and the new view goes in at 1, between them.
        viewIfLoaded()->insertSubview(newTop->view(), viewIfLoaded()->subviews().size() - 1);
    }

    // Held by this controller until it runs: the controller itself only weakly.
    std::weak_ptr<NavigationController> weakSelf = self;
    // The closing steps, in a fixed order: appearance ends, the old view leaves, parents change,
    // then the delegate and didRemoveViewControllers hear. The captured shared pointers keep
    // removed controllers alive until then.
    pending_ = [weakSelf, oldTop, newTop, removed, added, onScreen, changesTop, animated] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        if (onScreen && changesTop) {
            if (oldTop)
                oldTop->endAppearanceTransition();
            if (newTop)
                newTop->endAppearanceTransition();
        }
        // The old top's view is taken out only if it still lies in this controller's view.
        if (oldTop && changesTop && oldTop->isViewLoaded() &&
            oldTop->viewIfLoaded()->superview() == self->viewIfLoaded())
            oldTop->viewIfLoaded()->removeFromSuperview();
        for (auto& vc : removed) {
            vc->removeFromParent();
            vc->movingFromParent_ = false;
        }
        for (auto& vc : added) {
            vc->didMove(self);
            vc->movingToParent_ = false;
        }
        if (newTop && changesTop)
            if (auto d = self->delegate())
                d->didShow(*self, *newTop, animated);
        if (!removed.empty())
            self->didRemoveViewControllers(removed);
    };
    // Marks which transition the queued block belongs to. After two quick pushes the counter is 2,
    // so the block holding 1 does nothing and cannot end the second transition early.
    const int generation = ++generation_;
    std::weak_ptr<NavigationController> weak = self;
    dispatch::DispatchQueue::main()->async([weak, generation] {
        if (auto nav = weak.lock(); nav && nav->generation_ == generation)
            nav->finishTransition();
    });
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated) {
    transition(std::move(controllers), animated);
}

// A null controller is ignored. The duplicate check here comes before transition, so it fails
// before a transition in flight is finished.
void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
    if (!controller)
        return;
    if (std::find(stack_.begin(), stack_.end(), controller) != stack_.end())
        fatal("Pushing the same view controller instance more than once is not supported (" +
              controller->describe() + ")");
    auto next = stack_;
    next.push_back(controller);
    transition(std::move(next), animated);
}

// The last controller is not popped: with one or none in the stack this returns null and starts no
// transition.
std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    if (stack_.size() <= 1)
        return nullptr;
    auto next = stack_;
    auto popped = next.back();
    next.pop_back();
    transition(std::move(next), animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    if (stack_.size() <= 1)
        return {};
    // The argument refers into stack_; popToViewController reads it only before transition
    // replaces the stack.
    return popToViewController(stack_.front(), animated);
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
    auto at = std::find(stack_.begin(), stack_.end(), controller);
    // A controller that is not in the stack, or is already on top, changes nothing and gives an
    // empty result.
    if (at == stack_.end() || at + 1 == stack_.end())
        return {};
    // Both lists are copied out before stack_ changes. From A, B, C, D to B, popped is C, D and
    // next is A, B.
    std::vector<std::shared_ptr<ViewController>> popped(at + 1, stack_.end());
    std::vector<std::shared_ptr<ViewController>> next(stack_.begin(), at + 1);
    transition(std::move(next), animated);
    return popped;
}

bool NavigationBar::pressItem(BarButtonItem& item) {
    requireMainThread("NavigationBar", "pressItem");
    // An item this bar shows is tapped where it lies (press asks); another one where the bar is.
    if (item.bar().get() != this && isBehind())
        return false;
    return item.press();
}

bool NavigationController::tapBackButton() {
    requireMainThread("NavigationController", "tapBackButton");
    if (auto top = topViewController(); top && top->navigationItem().hidesBackButton)
        return false;
    if (viewControllers().size() < 2)
        return false;
    // The back button lies at the bar's leading edge; with the bar hidden, the edge swipe.
    if (isViewLoaded()) {
        const auto& bar = navigationBar_;
        const bool behind = bar->isHidden() || bar->frame().size.width <= 0
                                ? view()->isBehind()
                                : bar->isBehind(Point{bar->bounds().minX() + 30, bar->bounds().midY()});
        if (behind)
            return false;
    }
    popViewController(true);
    return true;
}

} // namespace platform::ui
