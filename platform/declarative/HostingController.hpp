#pragma once
// The view controller that hosts a declarative view. It keeps the root value, the state
// storage of the shown nodes and the rendered tree.
//
// Rendering: the first render runs when the controller's view loads (with a root) or when a
// root is set on a loaded view; later renders run in a later main-queue turn after a state
// write, an objectWillChange of an observed object or a change of the environment (traits),
// several requests of one turn giving one render. Custom views are expanded into their body;
// each node gets a path from its parent's, its identity (or position) and its kind.
// After each render: state (and bridged views) of nodes no longer in the tree is dropped;
// the disappear actions of shown nodes that left the tree run, then the appear actions of
// nodes new to the tree, each once and in tree order; each onChange handler whose value
// differs from the one of the previous render runs with the new value.
// Leaving the screen: when the controller's view is removed from its superview, the disappear
// actions of every shown node run (tree order) and the tree counts as off screen: renders go
// on but run no appear or disappear actions, until the view is in a superview again, when the
// next render (asked for at once) makes every node appear again. A view that was never in a
// superview is on screen once loaded.
// Subclasses (a screen's own hosting controller) are made with std::make_shared through
// their own factories and set their root with setRootView.
// Main thread only.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/declarative/EnvironmentValues.hpp"
#include "platform/declarative/Node.hpp"
#include "platform/declarative/View.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/ui/ViewController.hpp"

namespace platform::declarative {

class HostingController : public ui::ViewController {
public:
    static std::shared_ptr<HostingController> create(std::shared_ptr<const View> rootView = nullptr);
    template <DeclarativeView V> static std::shared_ptr<HostingController> of(V view) {
        return create(View::box(std::move(view)));
    }

    const std::shared_ptr<const View>& rootView() const { return rootView_; }
    void setRootView(std::shared_ptr<const View> rootView);
    template <DeclarativeView V> void setRoot(V view) { setRootView(View::box(std::move(view))); }

    // The last rendered tree; none before the first render or without a root.
    const std::optional<Node>& renderedTree() const { return tree_; }
    std::size_t renderCount() const { return renders_; }
    const EnvironmentValues& environment() const { return environment_; }
    // Renders at once (tests; the shell after an input).
    void renderNow();
    void setNeedsRender();
    bool needsRender() const { return scheduled_; }

    // The viewer's press on a button node (by path): a custom style shows its pressed look
    // until release; releasing inside runs the action.
    void pressDown(const std::string& path);
    void release(const std::string& path, bool inside = true);
    // A tap on the rendered node at path (press and release). False when there is none, it
    // takes no tap or something is presented over the host. The path may be a node's own (node.path of the rendered tree): it is
    // copied before the press renders the tree anew.
    bool tap(const std::string& path);

    bool isIntrinsicContentSizeInvalidated() const { return sizeInvalidations_ > 0; }
    std::size_t intrinsicContentSizeInvalidations() const { return sizeInvalidations_; }
    void invalidateIntrinsicContentSize() { ++sizeInvalidations_; }

    // The toolkit view a bridged node shows (by the node's path); none when absent.
    std::shared_ptr<ui::View> bridgedView(const std::string& path) const;
    // False after the view left its superview, until it is in one again.
    bool isOnScreen() const { return !offScreen_; }

    void loadView() override;
    void traitCollectionDidChange(const std::optional<ui::TraitCollection>& previous) override;

protected:
    HostingController() = default;
    // Archives do not exist here: "init(coder:) has not been implemented".
    explicit HostingController(const ui::Coder& coder) : ui::ViewController(coder) {}

private:
    friend class Context;
    class HostView;
    void hostViewMovedToSuperview(bool hasSuperview);
    Node expand(Node node, const std::string& parentPath, std::size_t index);
    const Node* findPath(const std::string& path) const;

    std::shared_ptr<const View> rootView_;
    std::optional<Node> tree_;
    std::size_t renders_ = 0;
    bool scheduled_ = false;
    bool rendering_ = false;
    EnvironmentValues environment_;
    std::map<std::string, std::map<std::string, std::shared_ptr<detail::StateCellBase>>> state_;
    std::set<std::string> shown_;
    std::set<std::string> rendered_;
    std::map<std::string, std::any> changeValues_;
    std::map<const ObservableObject*, reactive::AnyCancellable> observed_;
    std::set<const ObservableObject*> observedThisRender_;
    std::set<std::string> pressed_;
    std::map<std::string, std::shared_ptr<ui::View>> bridged_;
    bool offScreen_ = false;
    std::size_t sizeInvalidations_ = 0;
};

} // namespace platform::declarative
