#pragma once
// Constraint anchors: an item (a view or a layout guide) with one attribute, from which
// constraints are made. Items are held weakly, as by the platform's constraints.
#include <memory>
#include <optional>
#include <string_view>

namespace platform::ui {

class View;
class LayoutGuide;
class LayoutConstraint;

enum class LayoutAttribute {
    notAnAttribute,
    left,
    right,
    top,
    bottom,
    leading,
    trailing,
    width,
    height,
    centerX,
    centerY,
    lastBaseline,
    firstBaseline,
};
std::string_view name(LayoutAttribute attribute);

enum class LayoutRelation { lessThanOrEqual, equal, greaterThanOrEqual };

using LayoutPriority = float;
inline constexpr LayoutPriority layoutPriorityRequired = 1000;
inline constexpr LayoutPriority layoutPriorityDefaultHigh = 750;
inline constexpr LayoutPriority layoutPriorityDefaultLow = 250;
inline constexpr LayoutPriority layoutPriorityFittingSize = 50;

// A view or a layout guide, or nothing (a constant-only constraint's second item).
class LayoutItem {
public:
    LayoutItem() = default;
    LayoutItem(const std::shared_ptr<View>& view) : view_(view) {}
    LayoutItem(const std::shared_ptr<LayoutGuide>& guide) : guide_(guide) {}

    std::shared_ptr<View> view() const { return view_.lock(); }
    std::shared_ptr<LayoutGuide> guide() const { return guide_.lock(); }
    // The view itself, or the view that owns the guide.
    std::shared_ptr<View> owningView() const;
    bool isEmpty() const { return view_.expired() && guide_.expired(); }
    bool refersTo(const View& view) const { return view_.lock().get() == &view; }

    bool operator==(const LayoutItem& other) const {
        return view() == other.view() && guide() == other.guide();
    }

private:
    std::weak_ptr<View> view_;
    std::weak_ptr<LayoutGuide> guide_;
};

class LayoutAnchor {
public:
    LayoutAnchor(LayoutItem item, LayoutAttribute attribute)
        : item_(std::move(item)), attribute_(attribute) {}

    const LayoutItem& item() const { return item_; }
    LayoutAttribute attribute() const { return attribute_; }

    // Inactive constraints "this = other + constant" (and the inequalities).
    std::shared_ptr<LayoutConstraint> constraintEqualTo(const LayoutAnchor& other, double constant = 0) const;
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualTo(const LayoutAnchor& other,
                                                                     double constant = 0) const;
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualTo(const LayoutAnchor& other,
                                                                  double constant = 0) const;
    // Dimensions: "this = other × multiplier + constant", and "this = constant".
    std::shared_ptr<LayoutConstraint> constraintEqualTo(const LayoutAnchor& other, double multiplier,
                                                        double constant) const;
    std::shared_ptr<LayoutConstraint> constraintEqualToConstant(double constant) const;
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualToConstant(double constant) const;
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualToConstant(double constant) const;

    bool operator==(const LayoutAnchor&) const = default;

private:
    LayoutItem item_;
    LayoutAttribute attribute_;
};

// The named anchors a view and a layout guide share, each the item's anchor(attribute).
template <class Item> class NamedLayoutAnchors {
public:
    LayoutAnchor leadingAnchor() { return item().anchor(LayoutAttribute::leading); }
    LayoutAnchor trailingAnchor() { return item().anchor(LayoutAttribute::trailing); }
    LayoutAnchor leftAnchor() { return item().anchor(LayoutAttribute::left); }
    LayoutAnchor rightAnchor() { return item().anchor(LayoutAttribute::right); }
    LayoutAnchor topAnchor() { return item().anchor(LayoutAttribute::top); }
    LayoutAnchor bottomAnchor() { return item().anchor(LayoutAttribute::bottom); }
    LayoutAnchor widthAnchor() { return item().anchor(LayoutAttribute::width); }
    LayoutAnchor heightAnchor() { return item().anchor(LayoutAttribute::height); }
    LayoutAnchor centerXAnchor() { return item().anchor(LayoutAttribute::centerX); }
    LayoutAnchor centerYAnchor() { return item().anchor(LayoutAttribute::centerY); }

private:
    Item& item() { return static_cast<Item&>(*this); }
};

} // namespace platform::ui
