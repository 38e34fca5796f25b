/*
 * Collects chained descriptions of one view's constraints and turns them into installed layout
 * constraints. While the caller's block runs, descriptions only record attributes, target and
 * adjustments. Once it ends, run passes each description to build, which makes one constraint per
 * attribute and leaves activation to run. Depending on the mode, run then adds the results to the
 * view's builderConstraints_, swaps them for the old ones or merges them in. The resulting
 * constraints also go into the description's handle, through which callers can later change them.
 */
#include "platform/ui/ConstraintMaker.hpp"

#include <algorithm>

#include "platform/core/Fatal.hpp"
#include "platform/ui/Diagnostics.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

namespace {

bool isDimension(LayoutAttribute a) {
    return a == LayoutAttribute::width || a == LayoutAttribute::height;
}

// The signed share of the insets one attribute takes.
double insetFor(LayoutAttribute a, const EdgeInsets& e) {
    // An inset of 10 on all sides gives 10 for top, -10 for bottom and -20 for width, which loses
    // both sides. Centres and baselines take no inset.
    switch (a) {
    case LayoutAttribute::top:
        return e.top;
    case LayoutAttribute::left:
    case LayoutAttribute::leading:
        return e.left;
    case LayoutAttribute::bottom:
        return -e.bottom;
    case LayoutAttribute::right:
    case LayoutAttribute::trailing:
        return -e.right;
    case LayoutAttribute::width:
        return -(e.left + e.right);
    case LayoutAttribute::height:
        return -(e.top + e.bottom);
    default:
        return 0;
    }
}

} // namespace

// ---------------------------------------------------------------- handle

void BuilderConstraint::updateOffset(double offset) {
    // Replaces the whole constant, including a number that build folded in: height made with
    // equalTo(88) has constant 100 after updateOffset(100), not 188.
    for (auto& c : constraints_)
        c->setConstant(offset);
}

void BuilderConstraint::updateInset(double inset) {
    const EdgeInsets e{inset, inset, inset, inset};
    for (auto& c : constraints_)
        c->setConstant(insetFor(c->firstAttribute(), e));
}

void BuilderConstraint::updatePriority(LayoutPriority priority) {
    for (auto& c : constraints_)
        c->setPriority(priority);
}

void BuilderConstraint::activate() {
    LayoutConstraint::activate(constraints_);
}

void BuilderConstraint::deactivate() {
    LayoutConstraint::deactivate(constraints_);
}

bool BuilderConstraint::isActive() const {
    // all_of is true for an empty range, so without this check a handle not yet filled would
    // report active.
    return !constraints_.empty() &&
           std::all_of(constraints_.begin(), constraints_.end(), [](const auto& c) { return c->isActive(); });
}

// ---------------------------------------------------------------- description

ConstraintDescription& ConstraintDescription::relate(LayoutRelation relation, Target target) {
    relation_ = relation;
    target_ = std::move(target);
    // build looks at this flag before target_, so an earlier equalToSuperview would hide the new
    // target if it stayed set.
    toSuperview_ = false;
    return *this;
}

ConstraintDescription& ConstraintDescription::equalToSuperview() {
    relation_ = LayoutRelation::equal;
    toSuperview_ = true;
    return *this;
}

ConstraintDescription& ConstraintDescription::greaterThanOrEqualToSuperview() {
    relation_ = LayoutRelation::greaterThanOrEqual;
    toSuperview_ = true;
    return *this;
}

ConstraintDescription& ConstraintDescription::lessThanOrEqualToSuperview() {
    relation_ = LayoutRelation::lessThanOrEqual;
    toSuperview_ = true;
    return *this;
}

ConstraintDescription& ConstraintDescription::offset(double amount) {
    offset_ = amount;
    return *this;
}

ConstraintDescription& ConstraintDescription::inset(double amount) {
    // Kept apart from offset_ because the sign depends on the attribute. build adds both: offset 5
    // with inset 10 on bottom gives 5 - 10 = -5.
    insets_ = EdgeInsets{amount, amount, amount, amount};
    return *this;
}

ConstraintDescription& ConstraintDescription::inset(EdgeInsets insets) {
    insets_ = insets;
    return *this;
}

ConstraintDescription& ConstraintDescription::multipliedBy(double multiplier) {
    multiplier_ = multiplier;
    return *this;
}

ConstraintDescription& ConstraintDescription::dividedBy(double divisor) {
    // Overwrites an earlier multiplier: multipliedBy(3) followed by dividedBy(4) leaves 0.25, not
    // 0.75.
    multiplier_ = 1 / divisor;
    return *this;
}

ConstraintDescription& ConstraintDescription::priority(LayoutPriority priority) {
    priority_ = priority;
    return *this;
}

ConstraintDescription& ConstraintDescription::identifier(std::string identifier) {
    identifier_ = std::move(identifier);
    return *this;
}

// ---------------------------------------------------------------- maker

ConstraintDescription& ConstraintMaker::start(std::vector<LayoutAttribute> attributes) {
    // Each description has its own heap allocation, so references held by the block stay valid
    // when the vector grows.
    descriptions_.push_back(std::make_unique<ConstraintDescription>());
    descriptions_.back()->attributes_ = std::move(attributes);
    return *descriptions_.back();
}

std::vector<std::shared_ptr<LayoutConstraint>> ConstraintMaker::build(const ConstraintDescription& d) const {
    std::vector<std::shared_ptr<LayoutConstraint>> made;
    auto self = view_.owned("makeConstraints");
    for (const auto attribute : d.attributes_) {
        LayoutItem second;
        // Unless the target replaces it, the other side uses the same attribute, so edges against
        // a view pair top with top and left with left.
        LayoutAttribute secondAttribute = attribute;
        double constant = d.offset_;
        double multiplier = d.multiplier_;
        if (d.insets_)
            constant += insetFor(attribute, *d.insets_);
        // The superview is looked up here, after the block, so the view must have been added to
        // its parent by then.
        auto toSuperview = [&] {
            auto parent = view_.superview();
            if (!parent)
                fatal(std::string(view_.kindName()) +
                      ": a constraint to the superview of a view that has none");
            second = LayoutItem(parent);
        };
        if (d.toSuperview_) {
            toSuperview();
        } else if (!d.target_) {
            fatal(std::string(view_.kindName()) + ": a constraint description without a target");
        } else if (auto v = std::get_if<std::shared_ptr<View>>(&*d.target_)) {
            second = LayoutItem(*v);
        } else if (auto g = std::get_if<std::shared_ptr<LayoutGuide>>(&*d.target_)) {
            second = LayoutItem(*g);
        } else if (auto a = std::get_if<LayoutAnchor>(&*d.target_)) {
            // One anchor serves each attribute of the description, so the anchor's attribute
            // replaces the matching one.
            second = a->item();
            secondAttribute = a->attribute();
        } else if (auto n = std::get_if<double>(&*d.target_)) {
            // left().equalTo(16).offset(4) means the superview's left plus 20, while width() with
            // the same calls is a plain constant of 20 without a second item.
            if (isDimension(attribute)) {
                secondAttribute = LayoutAttribute::notAnAttribute;
                multiplier = 0;
            } else {
                toSuperview();
            }
            constant += *n;
        } else if (auto s = std::get_if<Size>(&*d.target_)) {
            if (!isDimension(attribute))
                fatal(std::string(view_.kindName()) + ": a size target for a non-size attribute");
            secondAttribute = LayoutAttribute::notAnAttribute;
            multiplier = 0;
            // A size of 100 by 40 with an inset of 10 gives width 100 - 20 = 80 and height 40 - 20
            // = 20.
            constant += attribute == LayoutAttribute::width ? s->width : s->height;
        }
        auto c = LayoutConstraint::create(LayoutItem(self), attribute, d.relation_, second, secondAttribute,
                                          multiplier, constant);
        c->setPriority(d.priority_);
        if (!d.identifier_.empty())
            c->setIdentifier(d.identifier_);
        made.push_back(c);
    }
    return made;
}

std::vector<std::shared_ptr<LayoutConstraint>>
ConstraintMaker::run(View& view, Mode mode, const std::function<void(ConstraintMaker&)>& block) {
    requireMainThread(view.kindName(), "ConstraintMaker.run");
    auto keep = view.owned("makeConstraints");
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
    // A remake keeps the old constraints active until the new ones are built: when they are
    // the same, the swap marks nothing for layout (a view may remake its constraints in its
    // own layoutSubviews without asking for another pass).
    std::vector<std::shared_ptr<LayoutConstraint>> previous;
    if (mode == Mode::remake)
        previous = std::exchange(view.builderConstraints_, {});
    ConstraintMaker maker(view);
    block(maker);
    std::vector<std::shared_ptr<LayoutConstraint>> result;
    std::vector<std::shared_ptr<LayoutConstraint>> remade;
    for (auto& d : maker.descriptions_) {
        for (auto& c : maker.build(*d)) {
            std::shared_ptr<LayoutConstraint> kept;
            // Activation waits until the whole new set exists, because the comparison after the
            // loop needs it complete and the old constraints still active.
            if (mode == Mode::remake) {
                view.builderConstraints_.push_back(c);
                remade.push_back(c);
                d->handle_->constraints_.push_back(c);
                result.push_back(c);
                continue;
            }
            if (mode == Mode::update) {
                // The first match is changed in place and returned, and the newly built c is
                // dropped without activation. Constraints added earlier in this run are in the
                // list too, so later descriptions can match them.
                for (auto& old : view.builderConstraints_)
                    if (old->firstAttribute() == c->firstAttribute() && old->relation() == c->relation() &&
                        old->secondItem() == c->secondItem() &&
                        old->secondAttribute() == c->secondAttribute()) {
                        old->setConstant(c->constant());
                        old->setPriority(c->priority());
                        kept = old;
                        break;
                    }
                if (!kept)
                    diagnostics::report("update found no builder constraint to change: " + c->describe() +
                                        "; added it");
            }
            if (!kept) {
                view.builderConstraints_.push_back(c);
                c->setActive(true);
                kept = c;
            }
            d->handle_->constraints_.push_back(kept);
            result.push_back(kept);
        }
    }
    if (mode == Mode::remake) {
        // Pairs are compared by position, so the same constraints in another order count as a
        // change. So does an old constraint that was deactivated in the meantime.
        bool same = previous.size() == remade.size();
        for (std::size_t i = 0; same && i < remade.size(); ++i)
            same = previous[i]->isActive() && previous[i]->isSameAs(*remade[i]);
        // Old constraints go first so the two sets are not active together. The swap happens even
        // when they are equal, because the handles and the result hold the new objects.
        for (auto& old : previous)
            old->setActive(false, !same);
        for (auto& c : remade)
            c->setActive(true, !same);
    }
    return result;
}

} // namespace platform::ui
