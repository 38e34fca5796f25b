/*
 * Renders the root view into a tree of nodes and keeps what must outlive one render, keyed by node
 * path or, for subscriptions, by object. setNeedsRender queues a main-queue turn that calls
 * renderNow; that expands the root, drops the storage of paths it did not meet, stores the new
 * tree and only then runs handlers. While a body runs, its Context reaches back into the host for
 * state cells, observed objects and the environment. Presses go by path, since a render replaces
 * the nodes.
 */
#include "platform/declarative/HostingController.hpp"

#include <algorithm>

#include "platform/core/Fatal.hpp"
#include "platform/declarative/ViewRepresentable.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::declarative {

// Both lookups insert, so the first use of a key yields an empty pointer for the caller to fill.
// Map entries do not move: the reference holds until a render drops the path.
std::shared_ptr<detail::StateCellBase>& Context::cell(const std::string& key) {
    return host_.state_[path_][key];
}

std::function<void()> Context::invalidator() const {
    // Weak, because the host owns the state cells: a callback kept in one must not own the host in
    // turn.
    std::weak_ptr<ui::ViewController> weak = host_.shared_from_this();
    return [weak] {
        if (auto host = std::static_pointer_cast<HostingController>(weak.lock())) {
            host->setNeedsRender();
        }
    };
}

void Context::observe(const std::shared_ptr<ObservableObject>& object) {
    if (!object) {
        return;
    }
    // Marked on every render, even when already subscribed, or renderNow would drop the
    // subscription as no longer used.
    host_.observedThisRender_.insert(object.get());
    auto& subscription = host_.observed_[object.get()];
    if (!subscription.isActive()) {
        std::weak_ptr<ui::ViewController> weak = host_.shared_from_this();
        subscription = object->objectWillChange().sink([weak](const Unit&) {
            if (auto host = std::static_pointer_cast<HostingController>(weak.lock())) {
                host->setNeedsRender();
            }
        });
    }
}

const EnvironmentValues& Context::environment() const {
    return host_.environment_;
}

// The controller's view: tells the controller when it enters or leaves a superview.
class HostingController::HostView final : public ui::View {
public:
    HostView(ui::Rect frame, std::weak_ptr<ui::ViewController> host)
        : ui::View(frame), host_(std::move(host)) {}
    void didMoveToSuperview() override {
        ui::View::didMoveToSuperview();
        if (auto host = std::static_pointer_cast<HostingController>(host_.lock())) {
            host->hostViewMovedToSuperview(superview() != nullptr);
        }
    }

private:
    // Weak, since the controller owns this view and a strong pointer would keep both alive.
    std::weak_ptr<ui::ViewController> host_;
};

std::shared_ptr<HostingController> HostingController::create(std::shared_ptr<const View> rootView) {
    // The constructor is protected, so std::make_shared cannot reach it.
    std::shared_ptr<HostingController> controller(new HostingController());
    controller->rootView_ = std::move(rootView);
    return controller;
}

// Before the view loads this only stores the root; loadView then makes the first render.
void HostingController::setRootView(std::shared_ptr<const View> rootView) {
    ui::requireMainThread("HostingController", "setRootView");
    rootView_ = std::move(rootView);
    if (isViewLoaded()) {
        renderNow();
    }
}

void HostingController::loadView() {
    // The controller must already be owned by a shared_ptr here, or weak_from_this() is empty and
    // the view has nobody to tell of its moves.
    setView(std::make_shared<HostView>(ui::Environment::shared()->windowFrame(), weak_from_this()));
    view()->setBackgroundColor(ui::Color::white());
    renderNow();
}

void HostingController::traitCollectionDidChange(const std::optional<ui::TraitCollection>& previous) {
    ViewController::traitCollectionDidChange(previous);
    // Compared with the values of the last render, so a trait change that touches neither of them
    // costs no render.
    if (EnvironmentValues::from(traitCollection()) != environment_) {
        setNeedsRender();
    }
}

void HostingController::setNeedsRender() {
    ui::requireMainThread("HostingController", "setNeedsRender");
    if (scheduled_) {
        return;
    }
    scheduled_ = true;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    dispatch::DispatchQueue::main()->async([weak] {
        auto host = std::static_pointer_cast<HostingController>(weak.lock());
        // A direct renderNow in the meantime has cleared the flag and done the work, so this turn
        // then does nothing.
        if (host && host->scheduled_) {
            host->renderNow();
        }
    });
}

// The path decides which state a node keeps. A root of kind "Home" gets "/0:Home", a stack as its
// body "/0:Home/0:VStack", and a text identified as "a" in it "/0:Home/0:VStack/#a:Text". An id
// survives a move among siblings, while a position does not; a change of kind starts afresh.
Node HostingController::expand(Node node, const std::string& parentPath, std::size_t index) {
    node.path = parentPath + "/" + (node.id ? "#" + *node.id : std::to_string(index)) + ":" + node.kind;
    rendered_.insert(node.path);
    if (node.view) {
        Context context(*this, node.path);
        node.children = {node.view->body(context)};
    } else if (node.representable) {
        auto& view = bridged_[node.path];
        // The toolkit view is made once per path and reused; update runs on each render, the first
        // included.
        if (!view) {
            view = node.representable->make();
            if (!view) {
                fatal(node.kind + ": the bridge made no view");
            }
        }
        node.representable->update(*view);
        node.bridgedView = view;
    } else if (node.kind == "Button" && node.buttonStyle && !node.children.empty()) {
        node.isPressed = pressed_.contains(node.path);
        // The style receives the plain label, and its result becomes the only child, to be
        // expanded below like any other.
        node.children = {node.buttonStyle->makeBody(std::move(node.children.front()), node.isPressed)};
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        node.children[i] = expand(std::move(node.children[i]), node.path, i);
    }
    if (node.backgroundNode) {
        // The extra path segment keeps a background apart from the first child, which also has
        // index 0.
        node.backgroundNode =
            std::make_shared<Node>(expand(*node.backgroundNode, node.path + "/background", 0));
    }
    if (node.overlayNode) {
        node.overlayNode = std::make_shared<Node>(expand(*node.overlayNode, node.path + "/overlay", 0));
    }
    return node;
}

void HostingController::renderNow() {
    ui::requireMainThread("HostingController", "renderNow");
    // Cleared at the start, so that a state write in a body or handler of this render can queue
    // the next one.
    scheduled_ = false;
    if (rendering_) {
        // A state write inside a body: render once more afterwards.
        setNeedsRender();
        return;
    }
    rendering_ = true;
    environment_ = EnvironmentValues::from(traitCollection());
    rendered_.clear();
    observedThisRender_.clear();
    std::optional<Node> tree;
    if (rootView_) {
        Node root;
        root.kind = rootView_->name();
        root.view = rootView_;
        tree = expand(std::move(root), "", 0);
    }
    rendering_ = false;
    ++renders_;

    // Storage of nodes that left the tree goes; their handles keep writing into nothing.
    for (auto it = state_.begin(); it != state_.end();) {
        if (rendered_.contains(it->first)) {
            ++it;
            continue;
        }
        for (auto& [key, cell] : it->second) {
            // A handle may still share this cell; without the callback its writes no longer ask
            // for a render.
            cell->invalidate = nullptr;
        }
        it = state_.erase(it);
    }
    for (auto it = observed_.begin(); it != observed_.end();) {
        it = observedThisRender_.contains(it->first) ? std::next(it) : observed_.erase(it);
    }
    std::erase_if(pressed_, [&](const std::string& path) { return !rendered_.contains(path); });
    std::erase_if(bridged_, [&](const auto& entry) { return !rendered_.contains(entry.first); });

    // Off screen nothing counts as shown, so the first render after the return finds every node
    // new and runs its appear actions.
    auto previouslyShown = std::exchange(shown_, offScreen_ ? std::set<std::string>{} : rendered_);
    // Handlers run after the tree is kept, so their writes ask for another render.
    std::vector<std::function<void()>> disappear;
    if (tree_) {
        // Returning false throughout turns find into a walk over the whole tree. The handlers are
        // copied out because the old tree is replaced before they run.
        tree_->find([&](const Node& node) {
            if (previouslyShown.contains(node.path) && !rendered_.contains(node.path)) {
                disappear.insert(disappear.end(), node.disappearActions.begin(), node.disappearActions.end());
            }
            return false;
        });
    }
    tree_ = std::move(tree);
    for (auto& handler : disappear) {
        handler();
    }
    if (!tree_) {
        return;
    }
    std::vector<std::function<void()>> appear;
    std::vector<std::function<void()>> changes;
    std::map<std::string, std::any> nextValues;
    tree_->find([&](const Node& node) {
        if (!offScreen_ && !previouslyShown.contains(node.path)) {
            appear.insert(appear.end(), node.appearActions.begin(), node.appearActions.end());
        }
        for (std::size_t i = 0; i < node.changeWatches.size(); ++i) {
            const auto& watch = node.changeWatches[i];
            auto key = node.path + "#" + std::to_string(i);
            auto previous = changeValues_.find(key);
            // A watch with no earlier value stays quiet, and so does one whose value has changed
            // type; only then is equal asked.
            if (previous != changeValues_.end() && previous->second.type() == watch.value.type() &&
                !watch.equal(previous->second, watch.value)) {
                // Function and value are copied, since an earlier handler may render and replace
                // the tree.
                changes.push_back([fire = watch.fire, value = watch.value] { fire(value); });
            }
            nextValues[key] = watch.value;
        }
        return false;
    });
    // Replacing the whole map forgets the watches of removed nodes. It comes before the handlers,
    // so a render started by one compares with the new values.
    changeValues_ = std::move(nextValues);
    for (auto& handler : changes) {
        handler();
    }
    for (auto& handler : appear) {
        handler();
    }
}

void HostingController::hostViewMovedToSuperview(bool hasSuperview) {
    // On entering its first superview the view is not marked off screen, so no second render is
    // asked for.
    if (hasSuperview) {
        if (offScreen_) {
            offScreen_ = false;
            setNeedsRender();
        }
        return;
    }
    if (offScreen_) {
        return;
    }
    offScreen_ = true;
    // Emptied before the handlers run, so a render they start does not run the same disappear
    // actions again.
    auto previouslyShown = std::exchange(shown_, {});
    std::vector<std::function<void()>> disappear;
    if (tree_) {
        tree_->find([&](const Node& node) {
            if (previouslyShown.contains(node.path)) {
                disappear.insert(disappear.end(), node.disappearActions.begin(), node.disappearActions.end());
            }
            return false;
        });
    }
    for (auto& handler : disappear) {
        handler();
    }
}

std::shared_ptr<ui::View> HostingController::bridgedView(const std::string& path) const {
    auto it = bridged_.find(path);
    return it == bridged_.end() ? nullptr : it->second;
}

// The pointer leads into tree_ and is dead after the next render.
const Node* HostingController::findPath(const std::string& path) const {
    if (!tree_) {
        return nullptr;
    }
    return tree_->find([&](const Node& node) { return node.path == path; });
}

void HostingController::pressDown(const std::string& shownPath) {
    ui::requireMainThread("HostingController", "pressDown");
    const std::string path = shownPath;
    const auto* node = findPath(path);
    if (!node || node->kind != "Button") {
        return;
    }
    // Inserted before the render, because expand reads pressed_ to choose the look.
    pressed_.insert(path);
    if (node->buttonStyle) {
        renderNow();
    }
}

void HostingController::release(const std::string& shownPath, bool inside) {
    ui::requireMainThread("HostingController", "release");
    const std::string path = shownPath;
    // Only a path still held counts: a second release does nothing, nor does one for a button that
    // a render has removed.
    if (!pressed_.erase(path)) {
        return;
    }
    const auto* node = findPath(path);
    // Action and style are read out first, since the action may render and free the node.
    std::function<void()> action = node ? node->action : nullptr;
    bool styled = node && node->buttonStyle;
    if (inside && action) {
        action();
    }
    if (styled) {
        // Runs after the action, so the released look and the action's state writes show together;
        // a render the action queued then finds nothing to do.
        renderNow();
    }
}

bool HostingController::tap(const std::string& shownPath) {
    ui::requireMainThread("HostingController", "tap");
    // A copy: the caller's text may live in the tree that the press renders anew.
    const std::string path = shownPath;
    if (isViewLoaded() && view()->isBehind())
        return false;
    const auto* node = findPath(path);
    if (!node) {
        return false;
    }
    if (node->kind == "Button") {
        pressDown(path);
        release(path, true);
        return true;
    }
    // Tapped on a copy: the handler may render and replace the tree while it is still running.
    Node copy = *node;
    return copy.tap();
}

} // namespace platform::declarative
