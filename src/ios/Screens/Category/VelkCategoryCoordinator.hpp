#pragma once
// A category page: routing makes one for the category destination, with the recommendations
// service it chose for the category (none: no recommendations), and starts it. The page, its
// product alert (once the page is known, unless dismissed on this device) and the
// recommendations load side by side and are joined once: the view model, or the failure
// alert when the page did not load. The page is built once per coordinator; each appearance
// asks for the service messages again and reloads nothing.
//
// Threads: everything runs on the main thread. Answers arrive on service threads (the
// recommendations on main) and hop to main before they write; each load leaves its join
// exactly once, whatever happens (a page request that cannot be built is a failed load, a
// load refused by a busy resource counts as finished). An answer for a released coordinator
// writes nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/dispatch/Reply.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/recs/V3/RecommendationModuleV3.hpp"
#include "restkit/src/tovix/Categories/Category.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "src/ios/Components/AggregationlLayout/AggregationViewController.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationCoordinator.hpp"
#include "src/shared/Core/RecommendationsService.hpp"
#include "src/shared/Messages/MessageDisplayable.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkSearchNavItemDisplaying.hpp"

namespace tovix {

class VelkCategoryCoordinator final : public VelkCoordinatorDismissable,
                                      public AggregationViewControllerDelegate,
                                      public MessageDisplayable,
                                      public VelkDismissalDelegating,
                                      public VelkSearchNavItemDisplaying {
public:
    // What the coordinator reaches outside itself; empty: the shared user manager.
    struct Environment {
        std::function<std::shared_ptr<VelkAggregationUserManaging>()> userManager;
    };

    // None unless the destination is a category. Sends nothing.
    static std::shared_ptr<VelkCategoryCoordinator>
    create(const VelkScreenType& screenType, std::shared_ptr<RecommendationsServiceProtocol> recommendationsService,
           Environment environment = {});
    // Routing's maker of the category case.
    static void installMaker();

    ControllerPtr rootViewController() const override { return vc_; }
    ControllerPtr viewController() const override { return vc_; }
    VelkScreenType screenType() const override { return screenType_; }
    const std::shared_ptr<AggregationViewController>& vc() const { return vc_; }
    void start() override { performNetworkApiCalls(); }

    bool shouldDisplaySearchNavItem() const override { return shouldDisplaySearchNavItem_; }
    // Copied to the screen at once.
    void setShouldDisplaySearchNavItem(bool value) override;
    const std::shared_ptr<restkit::Resource<restkit::ProductAlert>>& alertLoader() const { return load_.alertLoader; }

    // ---- the screen's events
    // Routed as a push; a show page opened from here takes this page's search setting.
    void didSelectNavigationLink(const VelkLink& link) override;
    // Checks the login (whatever its answer), then asks for the service messages.
    void viewDidAppear() override;
    void didSelectSwitchSubprofile() override {}
    void handleMessageActionLink(const VelkLink& link) override;

    struct Token {};
    VelkCategoryCoordinator(Token, VelkScreenType screenType,
                            std::shared_ptr<RecommendationsServiceProtocol> recommendationsService,
                            Environment environment);

private:
    // What the page has loaded; exactly one of the page and the error after its load.
    struct CategoryLoad {
        std::optional<restkit::Category> categoryModel;
        std::optional<platform::Error> error;
        std::shared_ptr<restkit::Resource<restkit::ProductAlert>> alertLoader;
        std::optional<restkit::ProductAlert> alertModel;
        std::optional<restkit::MixedCollection> recommendationsModel;
        std::optional<restkit::RecommendationModuleV3> recommendationModule;
    };

    void performNetworkApiCalls();
    void fetchCategoryEndpoint(const platform::dispatch::Join& join);
    void fetchCategoryRecommendation(const platform::dispatch::Join& join);
    void fetchProductAlertEndpoint(const platform::dispatch::Join& join, const std::optional<std::string>& alertId);
    void showPage();
    std::shared_ptr<VelkAggregationUserManaging> aggregationUserManager() const;
    std::shared_ptr<platform::ui::AlertAction> okDismissAction();
    std::shared_ptr<VelkCategoryCoordinator> self();
    std::weak_ptr<VelkCategoryCoordinator> weakSelf();

    const std::shared_ptr<AggregationViewController> vc_;
    const VelkScreenType screenType_;
    std::optional<restkit::Resource<restkit::Category>> categoryLoader_;
    const std::shared_ptr<RecommendationsServiceProtocol> recommendationsService_;
    const Environment environment_;
    bool shouldDisplaySearchNavItem_ = true;
    CategoryLoad load_;
    platform::dispatch::Reply reply_;
};

} // namespace tovix
