#pragma once
// A collection page, or the viewer's watchlist (the id "watchlist", any letter case): routing
// makes one for the collection destination and starts it. One load cycle shows the spinner,
// loads the collection ("v2/collection/<id>", then its product alert unless dismissed on this
// device) or the watchlist (no alert), joins once and gives the screen the view model; a failed
// load shows "Something went wrong" / "Please try again later" whose "OK" leaves the page.
// On the watchlist page a closed child page empties the page and starts a new cycle; a failed
// reload keeps the list last shown and shows the alert. A tapped link opens its page; on the
// watchlist page it also sends "ue_watchlist_tapped" (while the remote flag allows).
//
// Threads: everything runs on the main thread. Answers arrive on service threads and hop to
// main before they write; each load leaves its join exactly once, whatever happens (a request
// that cannot be built is a failed load, a load refused by a busy resource counts as finished).
// A newer cycle makes the older one's answers stale; a released coordinator's write nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/dispatch/Reply.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationCoordinator.hpp"
#include "src/ios/Extensions/ConditionalUnstructuredEventEmitter.hpp"
#include "src/ios/Extensions/UnstructuredEventContextConstants.hpp"
#include "src/ios/Screens/Collection/VelkCollectionViewController.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class VelkCollectionCoordinator final : public VelkCoordinatorDismissable,
                                        public VelkScreenCoordinator,
                                        public VelkDismissalDelegating,
                                        public VelkCollectionViewControllerDelegate,
                                        public ConditionalUnstructuredEventEmitter {
public:
    static constexpr const char* watchlistCollectionId = "watchlist";

    // What the coordinator reaches outside itself; empty: the shared user manager.
    struct Environment {
        std::function<std::shared_ptr<VelkAggregationUserManaging>()> userManager;
    };

    // None unless the destination is a collection. Sends nothing.
    static std::shared_ptr<VelkCollectionCoordinator> create(const VelkScreenType& screenType,
                                                             Environment environment = {});
    // Routing's maker of the collection case (and the hero cell's layout file).
    static void installMaker();

    ControllerPtr rootViewController() const override { return vc_; }
    ControllerPtr viewController() const override { return vc_; }
    VelkScreenType screenType() const override { return screenType_; }
    void start() override { performNetworkApiCalls(); }

    const std::shared_ptr<VelkCollectionViewController>& vc() const { return vc_; }
    const std::string& collectionId() const { return collectionId_; }
    bool isWatchlistPage() const;
    const std::optional<restkit::MixedCollection>& collectionModel() const { return load_.collectionModel; }
    const std::optional<restkit::ProductAlert>& alertModel() const { return load_.alertModel; }
    const std::optional<platform::Error>& error() const { return load_.error; }

    // ---- the screen's events
    void didSelectNavigationLink(const VelkLink& link) override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;
    // A page opened from here closed: dropped; the watchlist page reloads.
    void didRequestDismiss(const std::shared_ptr<VelkCoordinator>& coordinator) override;

    // Only "ue_watchlist_tapped" is sent; a null configuration is the shared one.
    using ConditionalUnstructuredEventEmitter::emitUnstructuredEvent;
    void emitUnstructuredEvent(UnstructuredEventContextConstants::EventName event,
                               const VelkConfigProvider* velkConfig = nullptr) const;

    struct Token {};
    VelkCollectionCoordinator(Token, VelkScreenType screenType, std::string collectionId, Environment environment);

private:
    // What the page has loaded. A new cycle keeps the collection last loaded (a failed
    // watchlist reload shows it again) and forgets the error and the alert.
    struct CollectionLoad {
        std::optional<restkit::MixedCollection> collectionModel;
        std::optional<restkit::ProductAlert> alertModel;
        std::optional<platform::Error> error;
        std::shared_ptr<restkit::Resource<restkit::MixedCollection>> collectionLoader;
        std::shared_ptr<restkit::Resource<restkit::ProductAlert>> alertLoader;
    };

    void performNetworkApiCalls();
    void fetchWatchlistEndpoint(const platform::dispatch::Join& join);
    void fetchCollectionEndpoint(const platform::dispatch::Join& join);
    void fetchProductAlertEndpoint(const platform::dispatch::Join& join, const std::optional<std::string>& alertId);
    void showPage();
    std::shared_ptr<VelkAggregationUserManaging> userManager() const;
    std::shared_ptr<platform::ui::AlertAction> okDismissAction();
    std::shared_ptr<VelkCollectionCoordinator> self();
    std::weak_ptr<VelkCollectionCoordinator> weakSelf();

    const std::shared_ptr<VelkCollectionViewController> vc_;
    const VelkScreenType screenType_;
    const std::string collectionId_;
    const Environment environment_;
    CollectionLoad load_;
    platform::dispatch::Reply reply_;
};

} // namespace tovix
