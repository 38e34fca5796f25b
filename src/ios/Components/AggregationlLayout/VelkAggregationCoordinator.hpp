#pragma once
// The coordinator face of every rails screen that loads its own content (home, channel): the
// state and loads a conformer supplies, and the defaults that are the same on every rails
// screen: appearance reloads and messages, link routing, the featured rail's watchlist button,
// the continue-watching and product-alert loads joined on the coordinator's group, and message
// links. Also the content-provider face with its default watchlist load.
//
// Threads: everything starts on the main thread. Load results arrive on service threads; every
// write of the coordinator's state, the watchlist completion and the reload hop to the main
// queue first. The two shared loads are parts of the conformer's join (platform/dispatch
// Reply): each leaves the join exactly once, whatever the outcome (a released coordinator
// included); an answer of an older join or for a released coordinator writes nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/src/Core/ModuleEventContext.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/dispatch/Reply.hpp"
#include "platform/reactive/Publisher.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/recs/V3/RecommendationModuleV3.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "src/ios/Components/AggregationlLayout/AggregationViewController.hpp"
#include "src/ios/Extensions/Toastable.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkProgressValuesModel.hpp"
#include "src/shared/Messages/MessageDisplayable.hpp"
#include "src/shared/Protocols/VelkQuilloInteractable.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

// What the rails coordinators need of the user manager: the signed-in state and the user-data
// facade. The default is the process-wide user manager; absent when there is none.
class VelkAggregationUserManaging {
public:
    virtual ~VelkAggregationUserManaging() = default;
    // Refreshes the state, then answers on the main queue.
    virtual void isUserLoggedIn(std::function<void(bool)> completion) = 0;
    virtual std::optional<std::string> gigyaIdentifier() const = 0;
    virtual std::shared_ptr<VelkQuilloInteractable> quillo() = 0;

    // Over VelkUserManager::shared(); none without one.
    static std::shared_ptr<VelkAggregationUserManaging> shared();
};

// What every rails screen loads beside its own page; a conformer's `…Load` starts with it.
struct VelkAggregationRailsLoad {
    std::shared_ptr<restkit::Resource<restkit::ProductAlert>> alertLoader;
    std::optional<restkit::ProductAlert> alertModel;
    std::shared_ptr<const VelkProgressValuesModel> progressValuesModel;
    std::optional<restkit::MixedCollection> watchlistCollection;
    std::optional<restkit::MixedCollection> recommendationsModel;
    std::optional<restkit::RecommendationModuleV3> recommendationsModule;
};

class VelkAggregationCoordinator : public virtual analytics::ModuleEventEmitter,
                                   public VelkCoordinatorDismissable,
                                   public AggregationViewControllerDelegate,
                                   public MessageDisplayable,
                                   public Toastable {
public:
    // ---- what every conformer supplies
    virtual std::shared_ptr<restkit::Resource<restkit::ProductAlert>> alertLoader() const = 0;
    virtual void setAlertLoader(std::shared_ptr<restkit::Resource<restkit::ProductAlert>> loader) = 0;
    virtual std::optional<restkit::ProductAlert> alertModel() const = 0;
    virtual void setAlertModel(std::optional<restkit::ProductAlert> alert) = 0;
    virtual std::shared_ptr<const VelkProgressValuesModel> progressValuesModel() const = 0;
    virtual void setProgressValuesModel(std::shared_ptr<const VelkProgressValuesModel> model) = 0;
    virtual std::optional<restkit::MixedCollection> watchlistCollection() const = 0;
    virtual void setWatchlistCollection(std::optional<restkit::MixedCollection> collection) = 0;
    virtual bool shouldDisplaySearchNavItem() const = 0;
    virtual void setShouldDisplaySearchNavItem(bool value) = 0;
    virtual std::shared_ptr<platform::dispatch::DispatchGroup> dispatchGroup() const = 0;
    virtual std::optional<restkit::MixedCollection> recommendationsModel() const = 0;
    virtual std::optional<restkit::RecommendationModuleV3> recommendationsModule() const = 0;
    virtual std::shared_ptr<VelkCoordinatorDismissable> delegate() const = 0;
    virtual std::shared_ptr<AggregationViewController> vc() const = 0;
    virtual void performNetworkApiCalls() = 0;
    virtual void performUserDependentNetworkApiCalls() = 0;
    virtual void updateViewModel() = 0;
    virtual void fetchRecommendations() = 0;
    virtual void fetchWatchlistEndpoint() = 0;

    // ---- defaults
    virtual std::shared_ptr<VelkAggregationUserManaging> aggregationUserManager() const {
        return VelkAggregationUserManaging::shared();
    }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return VelkConfig::shared(); }
    ControllerPtr rootViewController() const override { return vc(); }
    ControllerPtr viewController() const override { return vc(); }
    void start() override { performNetworkApiCalls(); }
    void viewDidAppear() override;
    void didSelectNavigationLink(const VelkLink& link) override;
    void didTapWatchlistButton(const VelkLink& link, std::optional<std::uint64_t> showId,
                               std::optional<std::string> showTitle, VelkWatchlistAction action,
                               std::function<void(bool)> completion) override;
    void handleMessageActionLink(const VelkLink& link) override;
    VelkWatchlistExperimentOne watchListExperimentOne() const { return VelkConfig::shared()->watchListExperimentOne(); }

    // The two shared loads, parts of the conformer's join of this turn.
    void fetchContinueWatchingEndpoint(const platform::dispatch::Join& join);
    void fetchProductAlertEndpoint(const platform::dispatch::Join& join, const std::optional<std::string>& alertId);

    // The module event of the watchlist button for the action and show title.
    analytics::ModuleEventContext watchlistModuleEvent(VelkWatchlistAction action,
                                                       const std::optional<std::string>& showTitle) const;
    // The announcement, queued behind speech, 2 seconds from now.
    static void announceVoiceOver(const std::string& message);

    // The shared self of the conformer.
    std::shared_ptr<VelkAggregationCoordinator> aggregationSelf();

private:
    void runWatchlistChange(std::uint64_t showId, const std::shared_ptr<VelkAggregationUserManaging>& manager,
                            std::optional<std::string> showTitle, VelkWatchlistAction action,
                            std::function<void(bool)> completion);
};

// A rails coordinator whose shared state lives in its `…Load`: the accessors of that state and
// the alert's dismissal, over the load the conformer hands out.
class VelkAggregationRailsLoadCoordinator : public VelkAggregationCoordinator {
public:
    std::shared_ptr<restkit::Resource<restkit::ProductAlert>> alertLoader() const override { return railsLoad().alertLoader; }
    void setAlertLoader(std::shared_ptr<restkit::Resource<restkit::ProductAlert>> loader) override {
        railsLoad().alertLoader = std::move(loader);
    }
    std::optional<restkit::ProductAlert> alertModel() const override { return railsLoad().alertModel; }
    void setAlertModel(std::optional<restkit::ProductAlert> alert) override { railsLoad().alertModel = std::move(alert); }
    std::shared_ptr<const VelkProgressValuesModel> progressValuesModel() const override {
        return railsLoad().progressValuesModel;
    }
    void setProgressValuesModel(std::shared_ptr<const VelkProgressValuesModel> model) override {
        railsLoad().progressValuesModel = std::move(model);
    }
    std::optional<restkit::MixedCollection> watchlistCollection() const override { return railsLoad().watchlistCollection; }
    void setWatchlistCollection(std::optional<restkit::MixedCollection> collection) override {
        railsLoad().watchlistCollection = std::move(collection);
    }
    std::optional<restkit::MixedCollection> recommendationsModel() const override {
        return railsLoad().recommendationsModel;
    }
    std::optional<restkit::RecommendationModuleV3> recommendationsModule() const override {
        return railsLoad().recommendationsModule;
    }
    // The shown alert was dismissed: it stays away on the next view model.
    void deleteProductAlertModel() override { railsLoad().alertModel.reset(); }

protected:
    virtual VelkAggregationRailsLoad& railsLoad() = 0;
    const VelkAggregationRailsLoad& railsLoad() const {
        return const_cast<VelkAggregationRailsLoadCoordinator*>(this)->railsLoad();
    }
};

class VelkAggregationContentProviderProtocol {
public:
    virtual ~VelkAggregationContentProviderProtocol() = default;
    virtual std::shared_ptr<VelkAggregationUserManaging> userManager() const { return VelkAggregationUserManaging::shared(); }
    virtual std::shared_ptr<const VelkConfig> velkConfig() const { return VelkConfig::shared(); }
    virtual VelkWatchlistExperimentOne watchlistExperiment() const { return velkConfig()->watchListExperimentOne(); }
    // One collection of the viewer's watchlist ("/collection/watchlist", titled by the
    // experiment); fails with the user-data error, or at once without a user manager.
    virtual platform::reactive::AnyPublisher<restkit::MixedCollection, platform::Error> fetchWatchlistCollection() const;
};

} // namespace tovix
