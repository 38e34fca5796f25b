#pragma once
// The scroll-aware table header of a rails screen: the product alert (or an empty view) above
// the hero carousel. Pulled down, the alert keeps its resting place and the hero stretches;
// scrolled up, the alert scrolls away, then the hero's top stays at the resting top edge while
// it shrinks. The hero's visibility is clamp((H − d) / H) for a scroll distance d and a hero
// height H (1 while the height is 0 or less, before the first layout). Every content-offset
// change only changes the constants of the two top constraints; the alert's fitting height is
// read afresh each time. A black shade covers the hero's top quarter and a dark one 80 points
// tall hangs under the alert.
//
// The table, hero and alert are held strongly; the observation (held by the controller) holds
// the controller weakly and ends with it. Frames follow the constraints in code (the toolkit
// has no solver). Main thread only.
#include <memory>

#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/TableView.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailView.hpp"
#include "src/ios/Components/AggregationlLayout/VelkFeaturedRailHeader.hpp"
#include "src/shared/Components/GradientView/VelkGradientView.hpp"

namespace tovix {

class VelkParallaxHeaderController : public VelkFeaturedRailHeaderController,
                                     public std::enable_shared_from_this<VelkParallaxHeaderController> {
public:
    static std::shared_ptr<VelkParallaxHeaderController> create(std::shared_ptr<platform::ui::TableView> tableView,
                                                                std::shared_ptr<VelkFeaturedRailView> parallaxView,
                                                                std::shared_ptr<platform::ui::View> alertView,
                                                                double topPadding);
    VelkParallaxHeaderController(std::shared_ptr<platform::ui::TableView> tableView,
                                 std::shared_ptr<VelkFeaturedRailView> parallaxView,
                                 std::shared_ptr<platform::ui::View> alertView, double topPadding); // through create()
    ~VelkParallaxHeaderController() override = default;

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<VelkFeaturedRailView>& parallaxView() const { return parallaxView_; }
    const std::shared_ptr<platform::ui::View>& alertView() const { return alertView_; }
    const std::shared_ptr<VelkGradientView>& gradientView() const { return gradientView_; }
    const std::shared_ptr<VelkGradientView>& bottomGradientView() const { return bottomGradientView_; }
    double topPadding() const { return topPadding_; }
    double parallaxViewHeight() const { return parallaxViewHeight_; }
    double alertViewHeight() const;
    double totalHeight() const { return parallaxViewHeight_ + alertViewHeight(); }
    // The constraints the scrolling drives.
    const std::shared_ptr<platform::ui::LayoutConstraint>& alertTopConstraint() const { return alertTop_; }
    const std::shared_ptr<platform::ui::LayoutConstraint>& heroTopConstraint() const { return heroTop_; }

    void updateLayout(double width, bool shouldScrollToTop) override;
    void refreshView() override;
    virtual void setupBottomProductAlertGradientView();

private:
    void setup();
    void refreshLayout();
    void scrollToTop();
    void setupContentOffsetObserver();
    void setupGradientView();
    void contentOffsetDidChange();
    void applyFrames();

    const std::shared_ptr<platform::ui::TableView> tableView_;
    const std::shared_ptr<VelkFeaturedRailView> parallaxView_;
    double parallaxViewHeight_ = 0;
    const std::shared_ptr<platform::ui::View> alertView_;
    const std::shared_ptr<VelkGradientView> gradientView_ = VelkGradientView::create();
    const std::shared_ptr<VelkGradientView> bottomGradientView_ = VelkGradientView::create();
    const double topPadding_;
    std::optional<platform::ui::ContentOffsetObservation> observer_;
    std::shared_ptr<platform::ui::LayoutConstraint> alertTop_, heroTop_;
};

} // namespace tovix
