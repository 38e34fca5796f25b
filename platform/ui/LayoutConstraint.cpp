/*
 * Turns anchor expressions into constraint records, keeps the active ones listed on the views they
 * name, and computes subview frames from those that pin. Anchors pass through make() to create(),
 * which yields an inactive, required constraint; it has no effect until setActive() enters it in
 * the views' lists. Everything later reads those lists through activeConstraintsOf():
 * applyPinnedFrames() to place subviews, deactivateConstraintsLeaving() to cut a subtree loose.
 * The shared state is therefore constraints_ and namingConstraints_ on each view, and setActive()
 * is the function here that adds to or erases from them.
 */
#include "platform/ui/LayoutConstraint.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <sstream>

#include "platform/ui/Diagnostics.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

namespace {

// name() indexes this by the numeric value of the attribute, so the order must follow the
// enumerators of LayoutAttribute.
constexpr std::array<std::string_view, 13> attributeNames{
    "notAnAttribute", "left",   "right",   "top",     "bottom",       "leading",       "trailing",
    "width",          "height", "centerX", "centerY", "lastBaseline", "firstBaseline",
};

// The address tells apart two items of the same kind in a report. It is printed in decimal.
std::string describeItem(const LayoutItem& item) {
    if (auto v = item.view())
        return std::string(v->kindName()) + "@" + std::to_string(reinterpret_cast<std::uintptr_t>(v.get()));
    if (auto g = item.guide()) {
        std::string kind = g->kind() == LayoutGuide::Kind::safeArea        ? "safeArea"
                           : g->kind() == LayoutGuide::Kind::layoutMargins ? "margins"
                                                                           : "guide";
        return kind + "@" + std::to_string(reinterpret_cast<std::uintptr_t>(g.get()));
    }
    return "nil";
}

} // namespace

std::string_view name(LayoutAttribute attribute) {
    return attributeNames[static_cast<std::size_t>(attribute)];
}

// A guide counts as its owning view here, which is how a constraint on a guide ends up in a view's
// lists and marks that view for layout.
std::shared_ptr<View> LayoutItem::owningView() const {
    if (auto v = view())
        return v;
    if (auto g = guide())
        return g->owningView();
    return nullptr;
}

// ---------------------------------------------------------------- anchors

namespace {
// A null b makes a constant-only constraint: empty second item, notAnAttribute and multiplier 0,
// whatever m is. A width anchor held to 44 is thus described as "….width == 44".
std::shared_ptr<LayoutConstraint> make(const LayoutAnchor& a, LayoutRelation r, const LayoutAnchor* b,
                                       double m, double c) {
    return LayoutConstraint::create(a.item(), a.attribute(), r, b ? b->item() : LayoutItem(),
                                    b ? b->attribute() : LayoutAttribute::notAnAttribute, b ? m : 0, c);
}
} // namespace

std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintEqualTo(const LayoutAnchor& other,
                                                                  double constant) const {
    return make(*this, LayoutRelation::equal, &other, 1, constant);
}
std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintGreaterThanOrEqualTo(const LayoutAnchor& other,
                                                                               double constant) const {
    return make(*this, LayoutRelation::greaterThanOrEqual, &other, 1, constant);
}
std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintLessThanOrEqualTo(const LayoutAnchor& other,
                                                                            double constant) const {
    return make(*this, LayoutRelation::lessThanOrEqual, &other, 1, constant);
}
// With two numbers the first scales: (other, 0.5, 8) means half of other plus 8, while (other, 8)
// is a plain offset with multiplier 1. Only multiplier 1 counts in applyPinnedFrames().
std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintEqualTo(const LayoutAnchor& other,
                                                                  double multiplier, double constant) const {
    return make(*this, LayoutRelation::equal, &other, multiplier, constant);
}
std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintEqualToConstant(double constant) const {
    return make(*this, LayoutRelation::equal, nullptr, 0, constant);
}
std::shared_ptr<LayoutConstraint>
LayoutAnchor::constraintGreaterThanOrEqualToConstant(double constant) const {
    return make(*this, LayoutRelation::greaterThanOrEqual, nullptr, 0, constant);
}
std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintLessThanOrEqualToConstant(double constant) const {
    return make(*this, LayoutRelation::lessThanOrEqual, nullptr, 0, constant);
}

// ---------------------------------------------------------------- guides

std::shared_ptr<LayoutGuide> LayoutGuide::create(Kind kind) {
    return std::make_shared<LayoutGuide>(kind);
}

void LayoutGuide::setIdentifier(std::string identifier) {
    requireMainThread("LayoutGuide", "setIdentifier");
    identifier_ = std::move(identifier);
}

// Safe-area and margins guides ask their owning view on each call and give a default Rect once it
// is gone. The frame stored by setLayoutFrame() is read for custom guides only.
Rect LayoutGuide::layoutFrame() const {
    auto view = owningView();
    switch (kind_) {
    case Kind::safeArea:
        return view ? view->safeAreaFrame() : Rect{};
    case Kind::layoutMargins:
        return view ? view->layoutMarginsFrame() : Rect{};
    case Kind::custom:
        break;
    }
    return frame_;
}

void LayoutGuide::setLayoutFrame(Rect frame) {
    requireMainThread("LayoutGuide", "setLayoutFrame");
    frame_ = frame;
}

// ---------------------------------------------------------------- constraints

std::shared_ptr<LayoutConstraint> LayoutConstraint::create(LayoutItem firstItem,
                                                           LayoutAttribute firstAttribute,
                                                           LayoutRelation relation, LayoutItem secondItem,
                                                           LayoutAttribute secondAttribute, double multiplier,
                                                           double constant) {
    // The constructor has no thread check, so it is made here. Shared ownership is required as
    // well: setActive() calls shared_from_this(), which throws for an object no shared_ptr owns.
    requireMainThread("LayoutConstraint", "init");
    return std::make_shared<LayoutConstraint>(std::move(firstItem), firstAttribute, relation,
                                              std::move(secondItem), secondAttribute, multiplier, constant);
}

LayoutConstraint::LayoutConstraint(LayoutItem firstItem, LayoutAttribute firstAttribute,
                                   LayoutRelation relation, LayoutItem secondItem,
                                   LayoutAttribute secondAttribute, double multiplier, double constant)
    : firstItem_(std::move(firstItem)), firstAttribute_(firstAttribute), relation_(relation),
      secondItem_(std::move(secondItem)), secondAttribute_(secondAttribute), multiplier_(multiplier),
      constant_(constant) {}

// The superview is marked too because a pinned subview gets its frame from applyPinnedFrames() run
// on its parent; marking the subview alone would not recompute it. Items without an owning view
// are skipped.
void LayoutConstraint::markForLayout() {
    for (auto* item : {&firstItem_, &secondItem_})
        if (auto v = item->owningView()) {
            v->setNeedsLayout();
            if (auto parent = v->superview())
                parent->setNeedsLayout();
        }
}

void LayoutConstraint::setConstant(double constant) {
    requireMainThread("LayoutConstraint", "setConstant");
    // An unchanged constant costs no layout pass. An inactive constraint stores the new value
    // without marking, as activation marks the views itself.
    if (constant == constant_)
        return;
    constant_ = constant;
    if (active_)
        markForLayout();
}

// Nothing is marked, since applyPinnedFrames() does not look at priority. The contradiction check
// reads it at activation, so set it before activating.
void LayoutConstraint::setPriority(LayoutPriority priority) {
    requireMainThread("LayoutConstraint", "setPriority");
    priority_ = priority;
}

void LayoutConstraint::setIdentifier(std::string identifier) {
    requireMainThread("LayoutConstraint", "setIdentifier");
    identifier_ = std::move(identifier);
}

bool LayoutConstraint::isSameAs(const LayoutConstraint& other) const {
    return firstItem_ == other.firstItem_ && firstAttribute_ == other.firstAttribute_ &&
           relation_ == other.relation_ && secondItem_ == other.secondItem_ &&
           secondAttribute_ == other.secondAttribute_ && multiplier_ == other.multiplier_ &&
           constant_ == other.constant_ && priority_ == other.priority_;
}

void LayoutConstraint::setActive(bool active) {
    setActive(active, true);
}

void LayoutConstraint::setActive(bool active, bool markLayout) {
    requireMainThread("LayoutConstraint", "setActive");
    // Repeated calls stop here, so an active constraint is entered in the lists once and its views
    // are not marked again.
    if (active == active_)
        return;
    // The owner's list may hold the last reference. Without this one, erasing from it during
    // deactivation would destroy the constraint while its members are still in use below.
    auto self = shared_from_this();
    // Removes this constraint by identity, and clears out entries whose constraint has been
    // destroyed.
    const auto unlist = [this](View& view) {
        std::erase_if(view.namingConstraints_, [this](const auto& w) {
            auto c = w.lock();
            return !c || c.get() == this;
        });
    };
    if (active) {
        // On the early return active_ is still false, so a later call can try again.
        auto owner = firstItem_.owningView();
        if (!owner)
            return; // an item already gone: nothing to constrain
        // With width == 100 active, activating width == 120 on the same view is reported, while a
        // second width == 100 is not. Inequalities and lower priorities are not compared. This
        // constraint is not in the list yet, so it cannot meet itself.
        if (priority_ == layoutPriorityRequired && relation_ == LayoutRelation::equal) {
            // A contradicting constraint has the same first item, so its owner lists it too.
            for (auto& weak : owner->namingConstraints_) {
                auto other = weak.lock();
                if (!other || !other->active_ || other->priority_ != layoutPriorityRequired ||
                    other->relation_ != relation_)
                    continue;
                if (other->firstItem_ == firstItem_ && other->firstAttribute_ == firstAttribute_ &&
                    other->secondItem_ == secondItem_ && other->secondAttribute_ == secondAttribute_ &&
                    (other->constant_ != constant_ || other->multiplier_ != multiplier_))
                    diagnostics::report("Unable to simultaneously satisfy constraints: " + other->describe() +
                                        " and " + describe());
            }
        }
        active_ = true;
        // This is the strong reference that keeps an active constraint alive when nobody else
        // holds it. The entries in namingConstraints_ are weak.
        owner->constraints_.push_back(self);
        std::erase_if(owner->namingConstraints_, [](const auto& w) { return w.expired(); });
        owner->namingConstraints_.push_back(self);
        firstOwner_ = owner;
        // Stays empty when there is no second view or it is the owner itself, as in width ==
        // height of one view. Listing that view twice would make activeConstraintsOf() return the
        // constraint twice.
        secondOwner_.reset();
        if (auto second = secondItem_.owningView(); second && second != owner) {
            // If a first view is destroyed along with its constraints, their weak entries remain
            // in the second view's list. Clearing them here keeps that list from growing.
            std::erase_if(second->namingConstraints_, [](const auto& w) { return w.expired(); });
            second->namingConstraints_.push_back(self);
            secondOwner_ = second;
        }
    } else {
        active_ = false;
        // The owner may be gone while the constraint lives on elsewhere.
        if (auto owner = firstOwner_.lock()) {
            std::erase(owner->constraints_, self);
            unlist(*owner);
        }
        if (auto second = secondOwner_.lock())
            unlist(*second);
        firstOwner_.reset();
        secondOwner_.reset();
    }
    // Comes after the lists have changed, for activation and deactivation alike. The views marked
    // are the items' present owners, not the recorded ones.
    if (markLayout)
        markForLayout();
}

// Runs in list order and skips null entries. If two members contradict each other, the later one
// reports it.
void LayoutConstraint::activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (auto& c : constraints)
        if (c)
            c->setActive(true);
}

void LayoutConstraint::deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (auto& c : constraints)
        if (c)
            c->setActive(false);
}

// The result holds strong references in a vector of its own, so a caller may deactivate
// constraints while walking it, although that erases from namingConstraints_. The order is that of
// activation.
std::vector<std::shared_ptr<LayoutConstraint>> LayoutConstraint::activeConstraintsOf(const View& view) {
    std::vector<std::shared_ptr<LayoutConstraint>> found;
    found.reserve(view.namingConstraints_.size());
    for (auto& weak : view.namingConstraints_)
        if (auto c = weak.lock(); c && c->active_)
            found.push_back(c);
    return found;
}

// Parts that change nothing are left out: multiplier 1, constant 0 beside a second item, and the
// required priority. A negative constant keeps its sign after the plus, so -8 reads " + -8".
std::string LayoutConstraint::describe() const {
    std::ostringstream out;
    out << describeItem(firstItem_) << "." << name(firstAttribute_)
        << (relation_ == LayoutRelation::equal             ? " == "
            : relation_ == LayoutRelation::lessThanOrEqual ? " <= "
                                                           : " >= ");
    if (!secondItem_.isEmpty()) {
        out << describeItem(secondItem_) << "." << name(secondAttribute_);
        if (multiplier_ != 1)
            out << " * " << multiplier_;
        if (constant_ != 0)
            out << " + " << constant_;
    } else {
        out << constant_;
    }
    if (priority_ != layoutPriorityRequired)
        out << " @" << priority_;
    return out.str();
}

// ---------------------------------------------------------------- named lists

void ConstraintSet::set(const std::string& name, std::vector<std::shared_ptr<LayoutConstraint>> constraints) {
    // Names are unique: a known one has its list replaced in place. Replacing does not deactivate
    // anything, so constraints of the old list that are active remain so.
    for (auto& [n, list] : lists_)
        if (n == name) {
            list = std::move(constraints);
            return;
        }
    lists_.emplace_back(name, std::move(constraints));
}

const std::vector<std::shared_ptr<LayoutConstraint>>&
ConstraintSet::operator[](const std::string& name) const {
    // An unknown name acts as an empty list, and a returned reference needs an object that
    // outlives the call. References into lists_ hold only until the next set(), which may move the
    // entries.
    static const std::vector<std::shared_ptr<LayoutConstraint>> none;
    for (auto& [n, list] : lists_)
        if (n == name)
            return list;
    return none;
}

void ConstraintSet::activateOnly(const std::string& name) {
    // Deactivation must come first. Otherwise two arrangements would briefly be active together
    // and could be reported as contradicting, and a constraint shared by both lists would end up
    // off. An unknown name turns every list off.
    for (auto& [n, list] : lists_)
        if (n != name)
            LayoutConstraint::deactivate(list);
    activate(name);
}

void ConstraintSet::activate(const std::string& name) {
    LayoutConstraint::activate((*this)[name]);
}

void ConstraintSet::deactivate(const std::string& name) {
    LayoutConstraint::deactivate((*this)[name]);
}

// ---------------------------------------------------------------- layout

namespace {

// The values index the edges array in applyPinnedFrames(), so they must stay 0 to 3.
enum Edge { top, left, bottom, right };

// Leading shares a slot with left and trailing with right, whatever the writing direction. Sizes,
// centres and baselines give nothing and do not pin.
std::optional<Edge> edgeOf(LayoutAttribute a) {
    switch (a) {
    case LayoutAttribute::top:
        return top;
    case LayoutAttribute::left:
    case LayoutAttribute::leading:
        return left;
    case LayoutAttribute::bottom:
        return bottom;
    case LayoutAttribute::right:
    case LayoutAttribute::trailing:
        return right;
    default:
        return std::nullopt;
    }
}

// The rect, in `parent`'s bounds, that an item stands for when it is the parent or one of its guides.
std::optional<Rect> targetRect(const LayoutItem& item, View& parent) {
    if (item.refersTo(parent))
        return parent.bounds();
    // Custom guides of the parent count too, through their stored frame. A sibling, or a guide of
    // another view, gives nothing, and the caller then ignores the constraint.
    if (auto g = item.guide(); g && g->owningView().get() == &parent)
        return g->layoutFrame();
    return std::nullopt;
}

} // namespace

void applyPinnedFrames(View& parent) {
    // Only direct subviews are placed. The loop walks its own copy of the list, which stays valid
    // if setting a frame alters the tree.
    for (auto subviews = parent.subviews(); auto& sub : subviews) {
        std::array<std::optional<double>, 4> edges; // each edge's position in the parent's bounds
        for (auto& c : LayoutConstraint::activeConstraintsOf(*sub)) {
            // Both sides must name the same attribute: sub.left == parent.left pins, sub.left ==
            // parent.right does not.
            if (c->relation() != LayoutRelation::equal || c->multiplier() != 1 ||
                c->firstAttribute() != c->secondAttribute())
                continue;
            const auto edge = edgeOf(c->firstAttribute());
            if (!edge)
                continue;
            std::optional<Rect> rect;
            double k = 0; // sub.edge = target.edge + k
            if (c->firstItem().refersTo(*sub)) {
                rect = targetRect(c->secondItem(), parent);
                k = c->constant();
            } else if (c->secondItem().refersTo(*sub)) {
                rect = targetRect(c->firstItem(), parent);
                // Here the subview is on the right-hand side, so the constant changes sign:
                // parent.bottom == sub.bottom + 8 with the parent's bottom at 100 puts the
                // subview's bottom at 92.
                k = -c->constant();
            }
            if (!rect)
                continue;
            const double base = *edge == top      ? rect->minY()
                                : *edge == left   ? rect->minX()
                                : *edge == bottom ? rect->maxY()
                                                  : rect->maxX();
            // If several constraints pin one edge, the one activated last wins.
            edges[*edge] = base + k;
        }
        // A subview with even one edge unpinned keeps the frame it has.
        if (!edges[top] || !edges[left] || !edges[bottom] || !edges[right])
            continue;
        // In bounds of 320 by 480, constants of 16 left, 8 top, -16 right and -8 bottom give edges
        // 16, 8, 304 and 472, hence a frame at (16, 8) sized 288 by 464.
        const Rect frame{*edges[left], *edges[top], *edges[right] - *edges[left],
                         *edges[bottom] - *edges[top]};
        if (frame != sub->frame())
            sub->setFrame(frame);
    }
}

void deactivateConstraintsLeaving(View& subtree) {
    std::vector<std::shared_ptr<LayoutConstraint>> leaving;
    // A lambda cannot name itself, so it receives itself as the first argument to recurse through
    // all levels of the subtree.
    const auto visit = [&](const auto& self, View& view) -> void {
        for (auto& c : LayoutConstraint::activeConstraintsOf(view)) {
            auto a = c->firstItem().owningView();
            // Null for a constant-only constraint such as width == 100, which therefore stays
            // active when its view is moved. Constraints with both ends inside the subtree stay as
            // well.
            auto b = c->secondItem().owningView();
            const bool aIn = a && a->isDescendant(subtree);
            const bool bIn = b && b->isDescendant(subtree);
            // Listed with both its views, a leaving constraint is met once, at its inner end.
            if (b && aIn != bIn)
                leaving.push_back(c);
        }
        for (auto& sub : view.subviews())
            self(self, *sub);
    };
    visit(visit, subtree);
    // Deactivating also marks the views at both ends, so those that remain outside are laid out
    // again without the constraint.
    LayoutConstraint::deactivate(leaving);
}

} // namespace platform::ui
