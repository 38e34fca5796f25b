/*
 * Loads a controller's view on first use, moves it through its appearance states, keeps the parent
 * and child tree, and presents and dismisses other controllers. Appearance changes come in pairs:
 * beginAppearanceTransition sends the "will" callback at once, and endAppearanceTransition, queued
 * with nextTurn, sends the "did" callback on a later turn of the main queue. Presentation links
 * sit on the topmost ancestor of a containment tree, so present and dismiss called on a child act
 * there. Environment changes reach controllers through the driver that installTransitionDriver
 * sets, with one TransitionCoordinator shared by the whole change.
 */
#include "platform/ui/ViewController.hpp"

#include <algorithm>

#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Diagnostics.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/PopoverPresentationController.hpp"
#include "platform/ui/PresentationController.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/Window.hpp"

namespace platform::ui {

namespace {
// The block runs after the current call stack has unwound, so callers can finish changing state
// and return before any "did" callback or completion is sent.
void nextTurn(std::function<void()> block) {
    dispatch::DispatchQueue::main()->async(std::move(block));
}

// A window that is shown but not key counts as not visible here, so no appearance transition
// starts on its account. Null gives false.
bool windowIsVisible(const std::shared_ptr<Window>& window) {
    return window && !window->isHidden() && window->isKeyWindow();
}

// Walks top down: a view hears of the change first, then its controller, then its subviews. Both
// receive the previous traits, so the new ones must already be in effect.
void tellTraits(View& view, const TraitCollection& previous) {
    view.traitCollectionDidChange(previous);
    if (auto controller = view.owningViewController())
        controller->traitCollectionDidChange(previous);
    // Iterates over a local copy, because a callback may add or remove subviews.
    for (auto subviews = view.subviews(); auto& sub : subviews)
        tellTraits(*sub, previous);
}
} // namespace

// ---- transition coordinator

bool TransitionCoordinator::animateAlongsideTransition(Block animation, Block completion) {
    requireMainThread("TransitionCoordinator", "animateAlongsideTransition");
    // Empty blocks are not stored, so the run loops can call each entry without testing it.
    if (animation)
        alongside_.push_back(std::move(animation));
    if (completion)
        completions_.push_back(std::move(completion));
    return true;
}

void TransitionCoordinator::runAlongside() {
    // Blocks added while running still run.
    for (std::size_t i = 0; i < alongside_.size(); ++i) {
        // A copy, not a reference: a block that registers another one can make the vector
        // reallocate while it is still running.
        auto block = alongside_[i];
        block(context_);
    }
    alongside_.clear();
}

void TransitionCoordinator::runCompletions() {
    for (std::size_t i = 0; i < completions_.size(); ++i) {
        // Same rule as in runAlongside: the size is read again on each pass and the block is
        // copied, so a completion may add further completions.
        auto block = completions_[i];
        block(context_);
    }
    completions_.clear();
}

// ---- life cycle

ViewController::ViewController() = default;

ViewController::ViewController(const Coder&) {
    fatal("init(coder:) has not been implemented");
}

ViewController::~ViewController() = default;

std::string ViewController::describe() const {
    // typeid on the dereferenced object yields the dynamic type, so messages name the subclass
    // rather than ViewController.
    return simpleTypeName(typeid(*this));
}

// Loads on first read: loadView, then a plain fallback view if that set none, then viewDidLoad.
// The result refers to the member itself, so a later setView changes what the caller's reference
// shows.
const std::shared_ptr<View>& ViewController::view() {
    if (!view_) {
        // An override of loadView that reads view() would otherwise recurse without end. The flag
        // is cleared before viewDidLoad, which may read view() freely.
        if (loadingView_)
            fatal(describe() + ".view read while its view is loading");
        loadingView_ = true;
        loadView();
        loadingView_ = false;
        if (!view_)
            setView(View::create(Environment::shared()->windowFrame()));
        viewDidLoad();
    }
    // weak_from_this() is empty until a shared_ptr owns the controller, so a view set during
    // construction has no owner yet. It gets one on the first read afterwards.
    if (!view_->owningViewController())
        view_->setOwningViewController(weak_from_this());
    return view_;
}

void ViewController::loadViewIfNeeded() {
    (void)view();
}

// The old view is released only if this controller still owns it, so a view already handed to
// another controller keeps its new owner. After setting null, the next view() loads again and
// calls viewDidLoad again.
void ViewController::setView(std::shared_ptr<View> view) {
    requireMainThread("ViewController", "view");
    if (view_ && view_->owningViewController().get() == this)
        view_->setOwningViewController({});
    view_ = std::move(view);
    if (view_)
        view_->setOwningViewController(weak_from_this());
}

void ViewController::loadView() {
    setView(View::create(Environment::shared()->windowFrame()));
}

void ViewController::viewWillLayout() {
    viewWillLayoutSubviews();
}
void ViewController::viewDidLayout() {
    viewDidLayoutSubviews();
}

void ViewController::viewDidMoveToWindow() {
    // A child whose view joins (leaves) the tree of an on-screen parent appears (disappears);
    // containers that drive their children's transitions have already begun them.
    auto p = parent();
    // Without a parent there is nothing to follow: window roots and presented controllers get
    // their transitions from windowDidSetRoot, present and dismiss.
    if (!p || appearance_ == AppearanceState::appearing || appearance_ == AppearanceState::disappearing)
        return;
    const auto shown = p->childrenForAppearance();
    // A child that its parent does not list for appearance stays untouched, even though its view
    // changed windows.
    if (std::find(shown.begin(), shown.end(), shared_from_this()) == shown.end())
        return;
    const bool inWindow = windowIsVisible(window());
    if (inWindow && p->isOnScreen() && appearance_ == AppearanceState::disappeared) {
        beginAppearanceTransition(true, false);
        // The strong reference keeps the controller alive until its transition has ended, even if
        // it is removed in the meantime.
        auto self = shared_from_this();
        nextTurn([self] { self->endAppearanceTransition(); });
    } else if (!inWindow && appearance_ == AppearanceState::appeared) {
        beginAppearanceTransition(false, false);
        auto self = shared_from_this();
        nextTurn([self] { self->endAppearanceTransition(); });
    }
}

// Does nothing when the controller is already in, or heading to, the requested state. A reversal
// midway is accepted: from disappearing, a call with true goes straight to appearing and sends
// viewWillAppear, with no viewDidDisappear in between.
void ViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    requireMainThread("ViewController", "beginAppearanceTransition");
    // Callbacks may drop the last outside reference to this controller; this one holds it until
    // the method returns.
    auto keep = shared_from_this();
    if (isAppearing) {
        if (appearance_ == AppearanceState::appearing || appearance_ == AppearanceState::appeared)
            return;
        // Loading comes before the state change, so viewDidLoad runs ahead of viewWillAppear.
        loadViewIfNeeded();
        appearance_ = AppearanceState::appearing;
        // Kept for endAppearanceTransition, which takes no argument but must pass the same value
        // to the "did" callback.
        lastAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == AppearanceState::disappearing || appearance_ == AppearanceState::disappeared)
            return;
        appearance_ = AppearanceState::disappearing;
        lastAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // Children follow after the controller's own callback. One that is already in the target state
    // returns early, so forwarding twice is harmless.
    if (shouldAutomaticallyForwardAppearanceMethods())
        for (auto& child : childrenForAppearance())
            child->beginAppearanceTransition(isAppearing, animated);
}

// The current state decides which "did" callback is sent, not the begin call that queued this one.
// If a controller begins to appear and then to disappear within one turn, the first queued end
// sends viewDidDisappear and the second finds nothing to finish.
void ViewController::endAppearanceTransition() {
    requireMainThread("ViewController", "endAppearanceTransition");
    auto keep = shared_from_this();
    if (appearance_ == AppearanceState::appearing) {
        appearance_ = AppearanceState::appeared;
        viewDidAppear(lastAnimated_);
    } else if (appearance_ == AppearanceState::disappearing) {
        appearance_ = AppearanceState::disappeared;
        viewDidDisappear(lastAnimated_);
    } else {
        // Leaves before forwarding, so an end without a matching begin does not reach the children
        // either.
        return;
    }
    movingToParent_ = false;
    if (shouldAutomaticallyForwardAppearanceMethods())
        for (auto& child : childrenForAppearance())
            child->endAppearanceTransition();
}

// ---- transitions

void ViewController::viewWillTransition(Size size,
                                        const std::shared_ptr<TransitionCoordinator>& coordinator) {
    // The copy lets a child add or remove siblings in its override without breaking the loop. An
    // override that skips the base call cuts its children off from the notice.
    for (auto children = children_; auto& child : children)
        child->viewWillTransition(size, coordinator);
}

void ViewController::willTransition(const TraitCollection& traits,
                                    const std::shared_ptr<TransitionCoordinator>& coordinator) {
    for (auto children = children_; auto& child : children)
        child->willTransition(traits, coordinator);
}

// Asking for traits does not load the view; until there is one, the environment's traits stand in.
TraitCollection ViewController::traitCollection() const {
    if (view_)
        return view_->traitCollection();
    return Environment::shared()->traitCollection();
}

std::shared_ptr<Window> ViewController::window() const {
    return view_ ? view_->window() : nullptr;
}

// Lists each controller before its children, and its children before what it presents: a root with
// plain children A and B that presents M gives root, A, B, M. Appearance state is not consulted,
// only reachability from a window's root.
std::vector<std::shared_ptr<ViewController>> ViewController::allOnScreen() {
    std::vector<std::shared_ptr<ViewController>> result;
    std::function<void(const std::shared_ptr<ViewController>&)> walk =
        [&](const std::shared_ptr<ViewController>& vc) {
            result.push_back(vc);
            for (auto& child : vc->children_)
                walk(child);
            if (vc->presented_)
                walk(vc->presented_);
        };
    for (auto& window : Application::shared()->windows())
        if (auto root = window->rootViewController())
            walk(root);
    return result;
}

// Replaces the environment's driver with one that fixes the order of a change: "will" callbacks,
// commit, new frames and layout, trait callbacks, alongside blocks, and completions one turn
// later.
void ViewController::installTransitionDriver() {
    Environment::shared()->setTransitionDriver(
        [](const EnvironmentChange& change, const Environment::Commit& commit) {
            auto coordinator = std::make_shared<TransitionCoordinator>(TransitionContext{true, false, 0.3});
            // The roots of every window and of every presentation; each forwards to its children.
            std::vector<std::shared_ptr<ViewController>> roots;
            // Follows the presented_ chain from each window's root. Two windows, the first
            // presenting one controller, give three entries. The strong references keep them alive
            // if a callback dismisses one.
            for (auto& window : Application::shared()->windows())
                for (auto vc = window->rootViewController(); vc; vc = vc->presented_)
                    roots.push_back(vc);
            const bool traitsChange = change.oldTraits != change.newTraits;
            const bool sizeChange = change.oldSize != change.newSize;
            if (traitsChange)
                for (auto& vc : roots)
                    vc->willTransition(change.newTraits, coordinator);
            if (sizeChange)
                for (auto& vc : roots)
                    vc->viewWillTransition(change.newSize, coordinator);
            // Runs even when neither traits nor size differ. The "will" callbacks must come before
            // it, since they announce values not yet committed.
            commit();
            for (auto& window : Application::shared()->windows()) {
                if (auto root = window->rootViewController())
                    for (auto vc = root; vc; vc = vc->presented_)
                        if (vc->view_ && vc->view_->window() == window)
                            vc->view_->setFrame(window->bounds());
                // Layout finishes before the trait callbacks and alongside blocks, which therefore
                // find the new frames in place.
                window->layoutIfNeeded();
            }
            if (traitsChange)
                for (auto& window : Application::shared()->windows())
                    tellTraits(*window, change.oldTraits);
            coordinator->runAlongside();
            nextTurn([coordinator] { coordinator->runCompletions(); });
        });
}

void ViewController::windowDidSetRoot(Window& window, const std::shared_ptr<ViewController>& old,
                                      const std::shared_ptr<ViewController>& root) {
    // Set on each root change, so the driver goes to whichever environment is shared at that
    // moment.
    installTransitionDriver();
    auto self = std::static_pointer_cast<Window>(window.shared_from_this());
    const bool visible = windowIsVisible(self);
    // Setting the same root again skips the departure. For a real change, viewWillDisappear is
    // sent before the view leaves the window.
    if (old && old != root) {
        if (old->isOnScreen())
            old->beginAppearanceTransition(false, false);
        if (old->view_ && old->view_->superview().get() == &window)
            old->view_->removeFromSuperview();
        nextTurn([old] { old->endAppearanceTransition(); });
    }
    if (!root)
        return;
    auto& view = root->view();
    if (view->superview().get() != &window) {
        view->setFrame(window.bounds());
        // Index 0 puts the root's view behind the subviews already there, such as those of
        // presented controllers.
        window.insertSubview(view, 0);
    }
    if (visible && !root->isOnScreen()) {
        root->beginAppearanceTransition(true, false);
        nextTurn([root] { root->endAppearanceTransition(); });
    }
}

// ---- state

void ViewController::setTitle(std::optional<std::string> title) {
    // The title is also copied to the navigation and tab bar items, replacing titles set on them
    // separately; nullopt clears all three.
    requireMainThread("ViewController", "title");
    title_ = title;
    navigationItem_.title = title;
    tabBarItem.title = title;
}

void ViewController::setScreenItem(std::string item) {
    requireMainThread("ViewController", "setScreenItem");
    screenItem_ = std::move(item);
}

void ViewController::setEditing(bool editing, bool) {
    requireMainThread("ViewController", "setEditing");
    editing_ = editing;
}

void ViewController::setPreferredContentSize(Size size) {
    requireMainThread("ViewController", "preferredContentSize");
    preferredContentSize_ = size;
}

InterfaceOrientationMask ViewController::supportedInterfaceOrientations() const {
    return Environment::shared()->userInterfaceIdiom() == UserInterfaceIdiom::pad
               ? InterfaceOrientationMask::all()
               : InterfaceOrientationMask::allButUpsideDown();
}

// ---- containment

void ViewController::addChild(const std::shared_ptr<ViewController>& child) {
    requireMainThread("ViewController", "addChild");
    if (!child || child.get() == this)
        return;
    // Adding an existing child again keeps its position and sends no callbacks.
    if (child->parent().get() == this)
        return;
    // Leaves the old parent first, so the child gets didMove(nullptr) before willMove for the new
    // one.
    if (child->parent())
        child->removeFromParent();
    // Called before the links are set: inside willMove, parent() is still null and the new parent
    // does not list the child.
    child->willMove(shared_from_this());
    children_.push_back(child);
    child->parent_ = weak_from_this();
    child->movingToParent_ = true;
}

void ViewController::removeFromParent() {
    requireMainThread("ViewController", "removeFromParent");
    auto p = parent();
    if (!p)
        return;
    // The parent's list may hold the last strong reference, and erasing it would destroy this
    // object in the middle of the method.
    auto keep = shared_from_this();
    std::erase(p->children_, keep);
    parent_.reset();
    movingFromParent_ = false;
    movingToParent_ = false;
    // Comes last, so the override already sees no parent. The view is not taken out of its
    // superview here.
    didMove(nullptr);
}

// Finds the nearest enclosing navigation controller. The search starts at the parent, so a
// navigation controller does not return itself.
std::shared_ptr<NavigationController> ViewController::navigationController() const {
    for (auto p = parent(); p; p = p->parent())
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p))
            return nav;
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    for (auto p = parent(); p; p = p->parent())
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p))
            return tabs;
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::rootAncestor() const {
    // shared_from_this() yields a pointer to const in a const method, hence the cast. It throws if
    // no shared_ptr owns the controller.
    auto vc = std::const_pointer_cast<ViewController>(shared_from_this());
    while (auto p = vc->parent())
        vc = p;
    return vc;
}

// ---- presentation

bool ViewController::removesPresenter(ModalPresentationStyle style) {
    // With these two styles the presenter gets disappearance callbacks while covered; with any
    // other it stays in its appeared state underneath.
    return style == ModalPresentationStyle::fullScreen || style == ModalPresentationStyle::currentContext;
}

bool ViewController::usesPopoverPresentation() const {
    return modalPresentationStyle == ModalPresentationStyle::popover;
}

std::shared_ptr<PresentationController> ViewController::presentationController() {
    const bool popover = usesPopoverPresentation();
    // The cached object is replaced when the style has become popover since it was made, so
    // settings made on the earlier one are lost.
    if (!presentationController_ ||
        (popover && !std::dynamic_pointer_cast<PopoverPresentationController>(presentationController_))) {
        if (popover)
            presentationController_ = std::make_shared<PopoverPresentationController>(shared_from_this());
        else
            presentationController_ = std::make_shared<PresentationController>(shared_from_this());
    }
    return presentationController_;
}

std::shared_ptr<PopoverPresentationController> ViewController::popoverPresentationController() {
    if (!usesPopoverPresentation())
        return nullptr;
    return std::dynamic_pointer_cast<PopoverPresentationController>(presentationController());
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    return rootAncestor()->presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    return rootAncestor()->presenting_.lock();
}

// A refused call is reported, or ignored for null, and its completion does not run. Otherwise the
// view is in the window on return if the host has one, and the "did" callbacks and completion
// follow on a later turn.
void ViewController::present(const std::shared_ptr<ViewController>& controller, bool animated,
                             std::function<void()> completion) {
    requireMainThread("ViewController", "present");
    if (!controller)
        return;
    auto host = rootAncestor();
    if (host->presented_) {
        diagnostics::report("Attempt to present " + controller->describe() + " on " + host->describe() +
                            " which is already presenting " + host->presented_->describe());
        return;
    }
    if (controller->presenting_.lock() || controller->parent() || controller == host) {
        diagnostics::report("Attempt to present " + controller->describe() +
                            ", which is already presented or has a parent");
        return;
    }
    controller->checkPresentation(host->traitCollection());
    // An environment installed since the window's root was set learns the width-switch order here.
    installTransitionDriver();

    // The links are set before the view loads, so viewDidLoad can already read
    // presentingViewController. Ownership runs downwards: presented_ is strong and presenting_
    // weak, which avoids a cycle.
    host->presented_ = controller;
    controller->presenting_ = host;
    controller->beingPresented_ = true;
    controller->lastAnimated_ = animated;
    (void)controller->presentationController();
    auto& view = controller->view();
    if (auto window = host->window()) {
        if (!usesPopover(controller))
            view->setFrame(window->bounds());
        window->addSubview(view);
    }
    // Read before any transition starts, because covering the host changes its state. When the
    // host is off screen, no transition begins and the queued end finds nothing to do.
    const bool hostOnScreen = host->isOnScreen();
    const bool removes = removesPresenter(controller->modalPresentationStyle);
    if (hostOnScreen) {
        if (removes)
            host->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
    }
    nextTurn([host, controller, removes, hostOnScreen, completion = std::move(completion)] {
        if (hostOnScreen && removes)
            host->endAppearanceTransition();
        controller->endAppearanceTransition();
        controller->beingPresented_ = false;
        if (completion)
            completion();
    });
}

bool ViewController::usesPopover(const std::shared_ptr<ViewController>& controller) {
    // Popover style alone is not enough: in compact width present gives the view the window's full
    // bounds instead.
    return controller->usesPopoverPresentation() &&
           Environment::shared()->traitCollection().horizontalSizeClass == UserInterfaceSizeClass::regular;
}

// Dismisses what this tree presents or, failing that, the tree itself. If A presents B and B
// presents C, a call on A removes B and C, while a call on B or C removes only C.
void ViewController::dismiss(bool animated, std::function<void()> completion) {
    requireMainThread("ViewController", "dismiss");
    auto root = rootAncestor();
    std::shared_ptr<ViewController> host, target;
    if (root->presented_) {
        host = root;
        target = root->presented_;
    } else if (auto presenter = root->presenting_.lock()) {
        host = presenter;
        target = root;
    } else {
        // Nothing to dismiss: the completion still runs, later.
        if (completion)
            nextTurn(std::move(completion));
        return;
    }
    // A second call before the queued part has run is refused, and its completion is dropped.
    if (target->beingDismissed_) {
        diagnostics::report("Attempt to dismiss " + target->describe() + " while it is being dismissed");
        return;
    }
    target->beingDismissed_ = true;
    target->lastAnimated_ = animated;
    std::vector<std::shared_ptr<ViewController>> chain;
    for (auto vc = target; vc; vc = vc->presented_)
        chain.push_back(vc);
    // The ones on screen leave, the topmost first; the presenter comes back when it was covered.
    std::vector<std::shared_ptr<ViewController>> leaving;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->isOnScreen()) {
            (*it)->beginAppearanceTransition(false, animated);
            leaving.push_back(*it);
        }
    // The presenter returns only if the style removed it, it has fully disappeared and its window
    // is visible. Ending its disappearance is what allows this, so the test is for disappeared,
    // not disappearing.
    const bool returns = removesPresenter(target->modalPresentationStyle) &&
                         host->appearance_ == AppearanceState::disappeared && windowIsVisible(host->window());
    if (returns)
        host->beginAppearanceTransition(true, animated);
    // The captured chain holds the controllers strongly, so they survive the cutting of their
    // links below.
    nextTurn([host, target, chain, leaving, returns, completion = std::move(completion)] {
        for (auto& vc : leaving)
            vc->endAppearanceTransition();
        if (returns)
            host->endAppearanceTransition();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            auto& vc = *it;
            // Only a view placed directly in a window is removed; one that sits inside some other
            // view is left there.
            if (vc->view_ && vc->view_->superview() &&
                std::dynamic_pointer_cast<Window>(vc->view_->superview()))
                vc->view_->removeFromSuperview();
            vc->presented_.reset();
            vc->presenting_.reset();
        }
        // Cleared before the completion runs, so the completion can present something new from the
        // same host without being refused.
        if (host->presented_ == target)
            host->presented_.reset();
        target->beingDismissed_ = false;
        if (completion)
            completion();
    });
}

void ViewController::later(std::function<void(ViewController&)> block) {
    // Held weakly, unlike the transition blocks: waiting work does not prolong the controller's
    // life, and the block is silently skipped if it is gone.
    std::weak_ptr<ViewController> weak = weak_from_this();
    nextTurn([weak, block = std::move(block)] {
        if (auto self = weak.lock())
            block(*self);
    });
}

} // namespace platform::ui
