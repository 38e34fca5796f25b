#pragma once
// Layout constraints as records: "first.attribute relation second.attribute × multiplier
// + constant" with a priority. No solver: at layout a subview pinned to all four edges
// of its superview (or of the superview's safe-area or margins guide) with equal
// relations and a multiplier of 1 takes that frame, less the constants. Other frames
// come from code.
//
// An active constraint is kept by its first item's view (the guide's owning view) and
// listed with both items' views, so that what layout, activation and removal cost depends
// on the views concerned, never on how many other views live; removing a view from its superview deactivates the constraints between its subtree
// and the views outside it. Activating a required equality that contradicts an active
// required one (same items, attributes and relation, another constant or multiplier)
// is reported (Diagnostics.hpp) and both stay, as the platform only logs.
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/LayoutAnchor.hpp"

namespace platform::ui {

class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
public:
    static std::shared_ptr<LayoutConstraint> create(LayoutItem firstItem, LayoutAttribute firstAttribute,
                                                    LayoutRelation relation, LayoutItem secondItem,
                                                    LayoutAttribute secondAttribute, double multiplier,
                                                    double constant);
    LayoutConstraint(LayoutItem firstItem, LayoutAttribute firstAttribute, LayoutRelation relation,
                     LayoutItem secondItem, LayoutAttribute secondAttribute, double multiplier,
                     double constant);

    const LayoutItem& firstItem() const { return firstItem_; }
    LayoutAttribute firstAttribute() const { return firstAttribute_; }
    LayoutRelation relation() const { return relation_; }
    const LayoutItem& secondItem() const { return secondItem_; }
    LayoutAttribute secondAttribute() const { return secondAttribute_; }
    double multiplier() const { return multiplier_; }

    double constant() const { return constant_; }
    // Changes at run time mark the views for layout.
    void setConstant(double constant);
    LayoutPriority priority() const { return priority_; }
    void setPriority(LayoutPriority priority);
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier);

    bool isActive() const { return active_; }
    void setActive(bool active);
    // The same relation between the same items: attributes, relation, multiplier, constant
    // and priority all equal (identifier and activation aside).
    bool isSameAs(const LayoutConstraint& other) const;
    static void activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    static void deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);

    // Every active constraint that names `view` as an item.
    static std::vector<std::shared_ptr<LayoutConstraint>> activeConstraintsOf(const View& view);

    std::string describe() const;

private:
    friend class ConstraintMaker;
    // A remake that installs the same constraints again changes nothing a solver would see,
    // so it marks nothing.
    void setActive(bool active, bool markLayout);
    void markForLayout();

    LayoutItem firstItem_;
    LayoutAttribute firstAttribute_;
    LayoutRelation relation_;
    LayoutItem secondItem_;
    LayoutAttribute secondAttribute_;
    double multiplier_;
    double constant_;
    LayoutPriority priority_ = layoutPriorityRequired;
    std::string identifier_;
    bool active_ = false;
    // The views whose lists hold this constraint while it is active (its items' owning views
    // at activation), so that deactivation finds them even if a guide has moved since.
    std::weak_ptr<View> firstOwner_, secondOwner_;
};

// Named lists of constraints activated and deactivated together (the arrangements a
// view switches between).
class ConstraintSet {
public:
    void set(const std::string& name, std::vector<std::shared_ptr<LayoutConstraint>> constraints);
    const std::vector<std::shared_ptr<LayoutConstraint>>& operator[](const std::string& name) const;
    // Deactivates every other list, then activates this one.
    void activateOnly(const std::string& name);
    void activate(const std::string& name);
    void deactivate(const std::string& name);

private:
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<LayoutConstraint>>>> lists_;
};

// Gives each subview of `view` that is pinned to all its edges the frame it pins to.
void applyPinnedFrames(View& view);
// Deactivates the constraints between `subtree` (a view and its descendants) and views outside it.
void deactivateConstraintsLeaving(View& subtree);

} // namespace platform::ui
