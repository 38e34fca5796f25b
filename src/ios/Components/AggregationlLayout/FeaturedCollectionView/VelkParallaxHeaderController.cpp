/*
 * Builds the table's header from an alert and a hero carousel and moves both as the table scrolls.
 * setup installs the views, lays them out, starts the observation and adds the shades. From then
 * on each offset change becomes a distance from the resting position, which sets two constraint
 * constants; applyFrames turns these into frames, and the same distance gives the hero's
 * visibility. A new width goes through updateLayout, which stores the hero's height before
 * refreshLayout rebuilds the constraints and the header's size.
 */
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkParallaxHeaderController.hpp"

#include <algorithm>

#include "platform/ui/ConstraintMaker.hpp"
#include "src/ios/Extensions/SafeAccess.hpp"

namespace tovix {

using platform::ui::ConstraintMaker;

namespace {
constexpr double topShadeShare = 0.25;
constexpr double alertShadeHeight = 80;

// Null when the builder produced no constraint; the scrolling code checks for that before it sets
// a constant.
std::shared_ptr<platform::ui::LayoutConstraint> first(const std::shared_ptr<platform::ui::BuilderConstraint>& handle) {
    const auto& list = handle->layoutConstraints();
    return list.empty() ? nullptr : list.front();
}
} // namespace

std::shared_ptr<VelkParallaxHeaderController>
VelkParallaxHeaderController::create(std::shared_ptr<platform::ui::TableView> tableView,
                                     std::shared_ptr<VelkFeaturedRailView> parallaxView,
                                     std::shared_ptr<platform::ui::View> alertView, double topPadding) {
    auto controller = std::make_shared<VelkParallaxHeaderController>(std::move(tableView), std::move(parallaxView),
                                                                      std::move(alertView), topPadding);
    // Done here and not in the constructor because the observer needs shared_from_this, which
    // throws until a shared_ptr owns the object.
    controller->setup();
    return controller;
}

// A missing alert is replaced by an empty view, so the rest of the code can measure and constrain
// it without a null check.
VelkParallaxHeaderController::VelkParallaxHeaderController(std::shared_ptr<platform::ui::TableView> tableView,
                                                           std::shared_ptr<VelkFeaturedRailView> parallaxView,
                                                           std::shared_ptr<platform::ui::View> alertView,
                                                           double topPadding)
    : tableView_(std::move(tableView)), parallaxView_(std::move(parallaxView)),
      alertView_(alertView ? std::move(alertView) : platform::ui::View::create()), topPadding_(topPadding) {}

// The width is required and the height only a weak wish for 0, so the result is the least height
// the alert needs at the table's width.
double VelkParallaxHeaderController::alertViewHeight() const {
    return alertView_
        ->systemLayoutSizeFitting(platform::ui::Size{tableView_->frame().size.width, 0},
                                  platform::ui::layoutPriorityRequired, platform::ui::layoutPriorityFittingSize)
        .height;
}

void VelkParallaxHeaderController::setup() {
    auto header = platform::ui::View::create();
    tableView_->setTableHeaderView(header);
    // Both views need their superview before refreshLayout, whose constraints refer to it.
    header->addSubview(alertView_);
    header->addSubview(parallaxView_);
    refreshLayout();
    setupContentOffsetObserver();
    setupGradientView();
    setupBottomProductAlertGradientView();
}

void VelkParallaxHeaderController::refreshLayout() {
    auto alert = alertView_;
    double height = alertViewHeight();
    std::shared_ptr<platform::ui::BuilderConstraint> alertTop, heroTop;
    alertView_->remakeConstraints([&](ConstraintMaker& m) {
        alertTop = m.top().equalToSuperview().constraint();
        m.left().equalToSuperview();
        m.right().equalToSuperview();
        m.height().equalTo(height);
    });
    parallaxView_->remakeConstraints([&](ConstraintMaker& m) {
        m.left().equalToSuperview();
        m.right().equalToSuperview();
        m.bottom().equalToSuperview();
        heroTop = m.top().equalTo(alert->bottomAnchor()).constraint();
    });
    // Remaking replaces the constraints, so the handles must be fetched again; scrolling would
    // otherwise set constants on constraints no longer in use.
    alertTop_ = first(alertTop);
    heroTop_ = first(heroTop);
    if (auto header = tableView_->tableHeaderView())
        header->setFrame(platform::ui::Rect{0, 0, tableView_->frame().size.width, totalHeight()});
    applyFrames();
}

void VelkParallaxHeaderController::refreshView() { refreshLayout(); }

void VelkParallaxHeaderController::updateLayout(double width, bool shouldScrollToTop) {
    auto layout = VelkFeaturedRailViewLayout::layout(width);
    parallaxView_->setLayout(layout);
    // Must precede refreshLayout, which sizes the header from this height through totalHeight.
    parallaxViewHeight_ = layout.viewHeight();
    refreshLayout();
    if (shouldScrollToTop)
        scrollToTop();
    parallaxView_->layoutIfNeeded();
    // The carousel stays on its card after the size change.
    parallaxView_->scrollToCurrentPage();
}

void VelkParallaxHeaderController::scrollToTop() {
    // The offset at which the distance in contentOffsetDidChange is 0: with an inset of 88 and a
    // padding of 12 it is -100, and -100 + 88 + 12 = 0.
    tableView_->setContentOffset(platform::ui::Point{0, -(tableView_->contentInset().top + topPadding_)}, false);
}

void VelkParallaxHeaderController::setupContentOffsetObserver() {
    std::weak_ptr<VelkParallaxHeaderController> weak = shared_from_this();
    // Ends the old observation first. emplace alone would start the new one while the old still
    // ran, because its argument is evaluated before the old value is destroyed.
    observer_.reset();
    observer_.emplace(tableView_->observeContentOffset([weak](platform::ui::Point, platform::ui::Point) {
        if (auto strong = weak.lock())
            strong->contentOffsetDidChange();
    }));
}

void VelkParallaxHeaderController::contentOffsetDidChange() {
    double d = tableView_->contentOffset().y + tableView_->contentInset().top + topPadding_;
    if (alertTop_ && heroTop_) {
        if (d <= 0) {
            // Pulled down: the alert keeps its resting place and the hero stretches.
            alertTop_->setConstant(d);
            // With a hero of 460, an alert of 60 and d = -40, the alert sits at -40 and the hero
            // at 20; in the 520 header that leaves 500, the hero's height plus the pull.
            heroTop_->setConstant(0);
        } else if (d < alertViewHeight()) {
            // While the alert is still partly in view both constants rest at 0 and the table's own
            // scrolling moves the header.
            alertTop_->setConstant(0);
            heroTop_->setConstant(0);
        } else {
            // The alert is gone: the hero's top stays at the resting top edge and it shrinks.
            alertTop_->setConstant(0);
            // With the same sizes and d = 100 the constant is 40, so the hero starts at 60 + 40 =
            // 100 and keeps 420 of its 460.
            heroTop_->setConstant(d - alertViewHeight());
        }
    }
    applyFrames();
    // Before the first layout there is no height to measure against: fully visible.
    double visibility = 1;
    // For a height of 460, d = 115 gives 345 / 460 = 0.75. The clamp holds a pull-down at 1 and a
    // hero scrolled past at 0.
    if (parallaxViewHeight_ > 0)
        visibility = clamped((parallaxViewHeight_ - d) / parallaxViewHeight_, ClosedRange<double>{0.0, 1.0});
    parallaxView_->setViewVisibility(visibility);
}

void VelkParallaxHeaderController::applyFrames() {
    // What a solver would make of the two views' constraints inside the header's frame.
    auto header = tableView_->tableHeaderView();
    if (!header)
        return;
    double width = header->frame().size.width;
    double alertHeight = alertViewHeight();
    double alertY = alertTop_ ? alertTop_->constant() : 0;
    double heroY = alertY + alertHeight + (heroTop_ ? heroTop_->constant() : 0);
    alertView_->setFrame(platform::ui::Rect{0, alertY, width, alertHeight});
    // The hero fills the header from its top down. Scrolled beyond the header's end, the remainder
    // turns negative, so it is held at 0.
    parallaxView_->setFrame(platform::ui::Rect{0, heroY, width, std::max(0.0, header->frame().size.height - heroY)});
}

void VelkParallaxHeaderController::setupGradientView() {
    auto hero = parallaxView_;
    gradientView_->setColors({platform::ui::Color::black(), platform::ui::Color::black().withAlphaComponent(0)});
    // The shade lies over the hero, so it must let touches through to the cards.
    gradientView_->setUserInteractionEnabled(false);
    hero->addSubview(gradientView_);
    gradientView_->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(hero);
        m.top().equalTo(hero);
        m.right().equalTo(hero);
        m.height().equalTo(hero->heightAnchor()).multipliedBy(topShadeShare);
    });
}

void VelkParallaxHeaderController::setupBottomProductAlertGradientView() {
    auto hero = parallaxView_;
    auto alert = alertView_;
    hero->addSubview(bottomGradientView_);
    bottomGradientView_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(hero);
        m.trailing().equalTo(hero);
        // Tied to the alert, not to the hero it is a subview of: when scrolling pushes the hero's
        // top down, the shade stays at the alert's edge.
        m.top().equalTo(alert->bottomAnchor());
        m.height().equalTo(alertShadeHeight);
    });
    auto colors = VelkGradientView::tovixDarkCharcoalGradientColors();
    // Reverses a local copy, so the order of the shared colours stays as it is for other users.
    std::reverse(colors.begin(), colors.end());
    bottomGradientView_->setColors(colors);
}

} // namespace tovix
