#pragma once
// The layout-constraint builder: a block describes constraints of one view, which are
// made, activated and remembered as that view's builder constraints.
//
//   view->makeConstraints([&](ConstraintMaker& make) {
//       make.edges().equalTo(container);
//       make.bottom().equalTo(button->topAnchor()).offset(-24);
//       make.width().equalTo(container).multipliedBy(0.5);
//       make.height().equalTo(88);
//   });
//
// make adds to the view's builder constraints; remake first deactivates and forgets
// every builder constraint of the view; update changes the constant of the existing
// builder constraint with the same attribute, relation and target (one that matches none
// is added and reported). A number target means a constant for width and height and
// the superview's same attribute plus that number otherwise. The builder turns off the
// view's autoresizing-mask translation. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/ui/Geometry.hpp"
#include "platform/ui/LayoutAnchor.hpp"
#include "platform/ui/LayoutConstraint.hpp"

namespace platform::ui {

// The constraints one description made, for later changes (a stored handle).
class BuilderConstraint {
public:
    const std::vector<std::shared_ptr<LayoutConstraint>>& layoutConstraints() const { return constraints_; }
    // Sets every constant to `offset` (insets are signed per edge, as when made).
    void updateOffset(double offset);
    void updateInset(double inset);
    void updatePriority(LayoutPriority priority);
    void activate();
    void deactivate();
    bool isActive() const;

private:
    friend class ConstraintMaker;
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
};

class ConstraintDescription {
public:
    // Further attributes of the same description.
    ConstraintDescription& left() { return add(LayoutAttribute::left); }
    ConstraintDescription& right() { return add(LayoutAttribute::right); }
    ConstraintDescription& top() { return add(LayoutAttribute::top); }
    ConstraintDescription& bottom() { return add(LayoutAttribute::bottom); }
    ConstraintDescription& leading() { return add(LayoutAttribute::leading); }
    ConstraintDescription& trailing() { return add(LayoutAttribute::trailing); }
    ConstraintDescription& width() { return add(LayoutAttribute::width); }
    ConstraintDescription& height() { return add(LayoutAttribute::height); }
    ConstraintDescription& centerX() { return add(LayoutAttribute::centerX); }
    ConstraintDescription& centerY() { return add(LayoutAttribute::centerY); }

    using Target =
        std::variant<std::shared_ptr<View>, std::shared_ptr<LayoutGuide>, LayoutAnchor, double, Size>;
    ConstraintDescription& equalTo(Target target) { return relate(LayoutRelation::equal, std::move(target)); }
    ConstraintDescription& greaterThanOrEqualTo(Target target) {
        return relate(LayoutRelation::greaterThanOrEqual, std::move(target));
    }
    ConstraintDescription& lessThanOrEqualTo(Target target) {
        return relate(LayoutRelation::lessThanOrEqual, std::move(target));
    }
    // Numbers (int included) as constants.
    ConstraintDescription& equalTo(double constant) { return relate(LayoutRelation::equal, constant); }
    ConstraintDescription& greaterThanOrEqualTo(double constant) {
        return relate(LayoutRelation::greaterThanOrEqual, constant);
    }
    ConstraintDescription& lessThanOrEqualTo(double constant) {
        return relate(LayoutRelation::lessThanOrEqual, constant);
    }
    ConstraintDescription& equalToSuperview();
    ConstraintDescription& greaterThanOrEqualToSuperview();
    ConstraintDescription& lessThanOrEqualToSuperview();

    ConstraintDescription& offset(double amount);
    // Positive insets move edges inwards: added at top and left, subtracted at bottom and right.
    ConstraintDescription& inset(double amount);
    ConstraintDescription& inset(EdgeInsets insets);
    ConstraintDescription& multipliedBy(double multiplier);
    ConstraintDescription& dividedBy(double divisor);
    ConstraintDescription& priority(LayoutPriority priority);
    ConstraintDescription& identifier(std::string identifier);

    // Filled when the block ends.
    std::shared_ptr<BuilderConstraint> constraint() const { return handle_; }

private:
    friend class ConstraintMaker;
    ConstraintDescription& add(LayoutAttribute attribute) {
        attributes_.push_back(attribute);
        return *this;
    }
    ConstraintDescription& relate(LayoutRelation relation, Target target);

    std::vector<LayoutAttribute> attributes_;
    LayoutRelation relation_ = LayoutRelation::equal;
    std::optional<Target> target_;
    bool toSuperview_ = false;
    double offset_ = 0;
    std::optional<EdgeInsets> insets_;
    double multiplier_ = 1;
    LayoutPriority priority_ = layoutPriorityRequired;
    std::string identifier_;
    std::shared_ptr<BuilderConstraint> handle_ = std::make_shared<BuilderConstraint>();
};

class ConstraintMaker {
public:
    explicit ConstraintMaker(View& view) : view_(view) {}
    ConstraintMaker(const ConstraintMaker&) = delete;

    ConstraintDescription& left() { return start({LayoutAttribute::left}); }
    ConstraintDescription& right() { return start({LayoutAttribute::right}); }
    ConstraintDescription& top() { return start({LayoutAttribute::top}); }
    ConstraintDescription& bottom() { return start({LayoutAttribute::bottom}); }
    ConstraintDescription& leading() { return start({LayoutAttribute::leading}); }
    ConstraintDescription& trailing() { return start({LayoutAttribute::trailing}); }
    ConstraintDescription& width() { return start({LayoutAttribute::width}); }
    ConstraintDescription& height() { return start({LayoutAttribute::height}); }
    ConstraintDescription& centerX() { return start({LayoutAttribute::centerX}); }
    ConstraintDescription& centerY() { return start({LayoutAttribute::centerY}); }
    ConstraintDescription& lastBaseline() { return start({LayoutAttribute::lastBaseline}); }
    ConstraintDescription& firstBaseline() { return start({LayoutAttribute::firstBaseline}); }
    ConstraintDescription& edges() {
        return start(
            {LayoutAttribute::top, LayoutAttribute::left, LayoutAttribute::bottom, LayoutAttribute::right});
    }
    ConstraintDescription& directionalEdges() {
        return start({LayoutAttribute::top, LayoutAttribute::leading, LayoutAttribute::bottom,
                      LayoutAttribute::trailing});
    }
    ConstraintDescription& horizontalEdges() {
        return start({LayoutAttribute::left, LayoutAttribute::right});
    }
    ConstraintDescription& verticalEdges() { return start({LayoutAttribute::top, LayoutAttribute::bottom}); }
    ConstraintDescription& size() { return start({LayoutAttribute::width, LayoutAttribute::height}); }
    ConstraintDescription& center() { return start({LayoutAttribute::centerX, LayoutAttribute::centerY}); }

    enum class Mode { make, remake, update };
    // Runs the block and installs what it described on the view.
    static std::vector<std::shared_ptr<LayoutConstraint>>
    run(View& view, Mode mode, const std::function<void(ConstraintMaker&)>& block);

private:
    ConstraintDescription& start(std::vector<LayoutAttribute> attributes);
    std::vector<std::shared_ptr<LayoutConstraint>> build(const ConstraintDescription& d) const;

    View& view_;
    std::vector<std::unique_ptr<ConstraintDescription>> descriptions_;
};

} // namespace platform::ui
