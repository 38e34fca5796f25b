#pragma once
// A declarative view is a value whose body() returns a node tree: any copyable type with
//     std::string name() const;              // the kind its node carries
//     Node body(Context& context) const;
// The body reads its view-local state, observed objects and environment through the render
// context it is given; the hosting controller asks for the body again whenever one of them
// changes. View (below) is the type-erased box the tree and the host keep.
#include <concepts>
#include <memory>
#include <string>

#include "platform/declarative/EnvironmentValues.hpp"
#include "platform/declarative/Node.hpp"
#include "platform/declarative/ObservableObject.hpp"
#include "platform/declarative/State.hpp"

namespace platform::declarative {

class HostingController;

// What a body may read while it renders. Valid only during that body() call.
class Context {
public:
    Context(HostingController& host, std::string path) : host_(host), path_(std::move(path)) {}

    // The view-local state named key of the node being rendered; `initial` on first render.
    template <typename T> State<T> state(const std::string& key, T initial);
    // Renders again (in a later main-queue turn) after each objectWillChange of the object.
    void observe(const std::shared_ptr<ObservableObject>& object);
    const EnvironmentValues& environment() const;
    const std::string& path() const { return path_; }

private:
    std::shared_ptr<detail::StateCellBase>& cell(const std::string& key);
    std::function<void()> invalidator() const;
    HostingController& host_;
    std::string path_;
};

template <typename V>
concept DeclarativeView = std::copy_constructible<V> && requires(const V& v, Context& c) {
    { v.name() } -> std::convertible_to<std::string>;
    { v.body(c) } -> std::same_as<Node>;
};

class View {
public:
    virtual ~View() = default;
    virtual std::string name() const = 0;
    virtual Node body(Context& context) const = 0;

    template <DeclarativeView V> static std::shared_ptr<const View> box(V value);
};

namespace detail {
template <typename V> class ViewBox final : public View {
public:
    explicit ViewBox(V value) : value_(std::move(value)) {}
    std::string name() const override { return value_.name(); }
    Node body(Context& context) const override { return value_.body(context); }
    const V& value() const { return value_; }

private:
    V value_;
};
} // namespace detail

template <DeclarativeView V> std::shared_ptr<const View> View::box(V value) {
    return std::make_shared<detail::ViewBox<V>>(std::move(value));
}

// The node of a custom view value.
template <DeclarativeView V> Node embed(V view) {
    Node node;
    node.kind = view.name();
    node.view = View::box(std::move(view));
    return node;
}

template <typename T> State<T> Context::state(const std::string& key, T initial) {
    auto& slot = cell(key);
    auto typed = std::dynamic_pointer_cast<detail::StateCell<T>>(slot);
    if (!typed) {
        typed = std::make_shared<detail::StateCell<T>>(std::move(initial));
        typed->invalidate = invalidator();
        slot = typed;
    }
    return State<T>(typed);
}

} // namespace platform::declarative
