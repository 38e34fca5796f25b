#pragma once
// A bridge that places a toolkit view inside a declarative view. A bridge is a copyable value
// with
//     using UIViewType = …;                              // a platform::ui::View subclass
//     std::string name() const;                          // the kind its node carries
//     std::shared_ptr<UIViewType> makeUIView() const;
//     void updateUIView(UIViewType& view) const;
// `bridge(value)` makes its node. When the host renders the node for the first time it asks
// the bridge to make the view, then (at that render and every later one) to update it with the
// bridge's current inputs. The view lives as long as the node stays in the tree (by its path)
// and is read through the node's `bridgedView`. Main thread only.
#include <concepts>
#include <memory>
#include <string>

#include "platform/declarative/Node.hpp"
#include "platform/ui/View.hpp"

namespace platform::declarative {

namespace detail {
class Representable {
public:
    virtual ~Representable() = default;
    virtual std::shared_ptr<ui::View> make() const = 0;
    virtual void update(ui::View& view) const = 0;
};

template <typename R> class RepresentableBox final : public Representable {
public:
    explicit RepresentableBox(R value) : value_(std::move(value)) {}
    std::shared_ptr<ui::View> make() const override { return value_.makeUIView(); }
    void update(ui::View& view) const override {
        value_.updateUIView(static_cast<typename R::UIViewType&>(view));
    }

private:
    R value_;
};
} // namespace detail

template <typename R>
concept ViewRepresentable = std::copy_constructible<R> &&
    std::derived_from<typename R::UIViewType, ui::View> &&
    requires(const R& r, typename R::UIViewType& view) {
    { r.name() } -> std::convertible_to<std::string>;
    { r.makeUIView() } -> std::convertible_to<std::shared_ptr<typename R::UIViewType>>;
    r.updateUIView(view);
};

template <ViewRepresentable R> Node bridge(R value) {
    Node node;
    node.kind = value.name();
    node.representable = std::make_shared<detail::RepresentableBox<R>>(std::move(value));
    return node;
}

} // namespace platform::declarative
