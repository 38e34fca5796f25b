#pragma once
// The home screen: routing makes one for the home destination (the home page, or a category
// page shown in its place) and starts it. The full load waits for the login check (whatever its
// answer), then runs the page, continue watching, watchlist, saved live streams,
// recommendations and audience segments side by side (the page's product alert once the page
// is known) and joins them on one group: one view model per batch, never one per load. Each
// appearance after the page has arrived reloads the five user loads, without a spinner.
//
// Threads: everything runs on the main thread. Each batch is one join of the reply helper
// (platform/dispatch/Reply.hpp): answers arrive on service threads and reach the coordinator
// on main; each load leaves the join exactly once, on the first of its value, failure or end.
// An answer for a released coordinator, or of an older batch, writes nothing. No lock: the
// state is main-thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dispatch/Reply.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "restkit/src/quillo/Saved/SavedResponse.hpp"
#include "src/ios/Application/Core/DRAVOSegmentationService.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationCoordinator.hpp"
#include "src/ios/Extensions/ConditionalUnstructuredEventEmitter.hpp"
#include "src/ios/Screens/Home/NetworkLoadingState.hpp"
#include "src/ios/Screens/Home/VelkHomeContentProviderProtocol.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"

namespace tovix {

class VelkHomeCoordinator final : public VelkAggregationRailsLoadCoordinator,
                                  public VelkDismissalDelegating,
                                  public ConditionalUnstructuredEventEmitter {
public:
    // What the coordinator reaches outside itself; an empty entry takes the process-wide one
    // (the shared user manager, a segmentation service over the shared managers).
    struct Environment {
        std::function<std::shared_ptr<VelkAggregationUserManaging>()> userManager;
        std::function<DRAVOSegmentationService::Publisher()> segments;
    };

    // None unless the destination is home. A null provider is a VelkDefaultHomeContentProvider.
    static std::shared_ptr<VelkHomeCoordinator>
    create(const VelkScreenType& screenType, std::shared_ptr<const VelkHomeContentProviderProtocol> homeContentProvider = nullptr,
           Environment environment = {});
    // Routing's maker of the home case.
    static void installMaker();

    // ---- rails coordinator state
    bool shouldDisplaySearchNavItem() const override { return shouldDisplaySearchNavItem_; }
    void setShouldDisplaySearchNavItem(bool value) override { shouldDisplaySearchNavItem_ = value; }
    // The group of the batch running now (a fresh, never entered one before the first batch).
    std::shared_ptr<platform::dispatch::DispatchGroup> dispatchGroup() const override;
    // The coordinator that routed here (its dismissal delegate).
    std::shared_ptr<VelkCoordinatorDismissable> delegate() const override { return VelkDismissalDelegating::delegate.lock(); }
    std::shared_ptr<AggregationViewController> vc() const override { return vc_; }
    VelkScreenType screenType() const override { return screenType_; }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return velkConfig_; }
    std::shared_ptr<VelkLocalStorage> localStorage() const override { return localStorage_; }
    std::shared_ptr<VelkAggregationUserManaging> aggregationUserManager() const override;

    const std::shared_ptr<const VelkHomeContentProviderProtocol>& homeContentProvider() const { return homeContentProvider_; }
    const std::optional<std::string>& categoryID() const { return categoryID_; }
    const std::string& recsModuleID() const { return recsModuleID_; }
    NetworkLoadingState loadingState() const { return loadingState_; }
    const VelkWatchlistExperimentOne& watchListExperimentOne() const { return watchListExperimentOne_; }

    // ---- loads
    void performNetworkApiCalls() override;
    void performUserDependentNetworkApiCalls() override;
    void updateViewModel() override;
    void fetchRecommendations() override;
    void fetchWatchlistEndpoint() override;
    void fetchCategoryEndpoint(const std::string& category);
    void fetchHomeEndpoint();
    void fetchLivestreamProgress();
    void fetchDRAVOSegmentation();

    // ---- the screen's events
    // Opens the who's-watching picker full screen in its own navigation controller and reports
    // the tap (only while the remote flag allows custom events).
    void didSelectSwitchSubprofile() override;

    struct Token {};
    VelkHomeCoordinator(Token, VelkScreenType screenType, std::shared_ptr<const VelkHomeContentProviderProtocol> provider,
                        Environment environment);

private:
    // What the page has loaded. A full load starts from an empty one; a refresh keeps the page
    // and its alert.
    struct HomeLoad : VelkAggregationRailsLoad {
        std::optional<restkit::Category> homeModel;
        std::optional<platform::Error> error;
        std::vector<restkit::SavedData> sortedLivestreamsModel;
        bool isUserInKidsSegment = false;
    };

    void startFullBatch();
    void fetchUserDependentLoadsAndJoin(bool hideSpinner);
    void fetchPage(platform::reactive::AnyPublisher<restkit::Category, platform::Error> page);
    void emitSubprofilePrompTappedUnstructuredEvent() const;
    std::shared_ptr<VelkHomeCoordinator> self();
    std::weak_ptr<VelkHomeCoordinator> weakSelf();

    const std::shared_ptr<const VelkConfig> velkConfig_;
    VelkAggregationRailsLoad& railsLoad() override { return load_; }
    HomeLoad load_;
    platform::dispatch::Reply reply_;
    // The batch the loads of this turn join; a fresh one before the first batch.
    platform::dispatch::Join join_;
    const std::shared_ptr<AggregationViewController> vc_;
    VelkScreenType screenType_;
    bool shouldDisplaySearchNavItem_ = false;
    std::shared_ptr<VelkLocalStorage> localStorage_;
    NetworkLoadingState loadingState_ = NetworkLoadingState::notLoading;
    Environment environment_;
    std::optional<DRAVOSegmentationService> dravoService_;
    std::optional<platform::reactive::AnyCancellable> cancellable_;
    std::optional<platform::reactive::AnyCancellable> livestreamCancellable_;
    const std::shared_ptr<const VelkHomeContentProviderProtocol> homeContentProvider_;
    std::optional<platform::reactive::AnyCancellable> homeContentProviderCancellable_;
    std::optional<platform::reactive::AnyCancellable> recsCancellable_;
    std::optional<platform::reactive::AnyCancellable> watchlistCancellable_;
    std::optional<std::string> categoryID_;
    std::string recsModuleID_;
    const VelkWatchlistExperimentOne watchListExperimentOne_;
};

} // namespace tovix
