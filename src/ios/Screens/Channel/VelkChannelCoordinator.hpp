#pragma once
// A channel page: routing makes one for the channel destination and starts it. The first load
// shows the spinner and runs the channel page (its product alert once the page is known),
// continue watching (a child sub-profile only), the watchlist and the channel's
// recommendations side by side, joined once: one view model per batch, or the failure alert
// when no page arrived. Each later appearance, once a page is shown, reloads the viewer's
// loads without a spinner. A request made while a batch runs is dropped.
//
// Threads: everything runs on the main thread. Answers arrive on service threads and hop to
// main before they write; each load leaves its join exactly once, on the first of its value,
// failure or end (a load that cannot start leaves at once). An answer for a released
// coordinator, or of an older batch, writes nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/dispatch/Reply.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationCoordinator.hpp"
#include "src/ios/Screens/Channel/VelkChannelContentProviderProtocol.hpp"
#include "src/ios/Screens/Home/NetworkLoadingState.hpp"
#include "src/shared/Routing/VelkSearchNavItemDisplaying.hpp"

namespace tovix {

class VelkChannelCoordinator final : public VelkAggregationRailsLoadCoordinator,
                                     public VelkDismissalDelegating,
                                     public VelkSearchNavItemDisplaying {
public:
    // What the coordinator reaches outside itself; an empty entry takes the process-wide one
    // (the shared user manager, the shared sub-profile manager's active child).
    struct Environment {
        std::function<std::shared_ptr<VelkAggregationUserManaging>()> userManager;
        std::function<bool()> isKidsSubProfile;
    };

    // None unless the destination is a channel. A null provider is a
    // VelkDefaultChannelContentProvider. Sends nothing.
    static std::shared_ptr<VelkChannelCoordinator>
    create(const VelkScreenType& screenType,
           std::shared_ptr<const VelkChannelContentProviderProtocol> channelContentProvider = nullptr,
           Environment environment = {});
    // Routing's maker of the channel case.
    static void installMaker();

    // ---- rails coordinator state
    bool shouldDisplaySearchNavItem() const override { return shouldDisplaySearchNavItem_; }
    // Copied to the screen at once.
    void setShouldDisplaySearchNavItem(bool value) override;
    // The loads join on the reply helper's own groups; this one is never entered.
    std::shared_ptr<platform::dispatch::DispatchGroup> dispatchGroup() const override { return dispatchGroup_; }
    std::shared_ptr<VelkCoordinatorDismissable> delegate() const override { return VelkDismissalDelegating::delegate.lock(); }
    std::shared_ptr<AggregationViewController> vc() const override { return vc_; }
    VelkScreenType screenType() const override { return screenType_; }
    std::shared_ptr<VelkAggregationUserManaging> aggregationUserManager() const override;

    const std::string& channelId() const { return channelId_; }
    NetworkLoadingState loadingState() const { return loadingState_; }
    const std::optional<restkit::Category>& channelModel() const { return load_.channelModel; }
    const std::shared_ptr<const VelkChannelContentProviderProtocol>& channelContentProvider() const {
        return channelContentProvider_;
    }

    // ---- loads
    void performNetworkApiCalls() override;
    void performUserDependentNetworkApiCalls() override;
    void updateViewModel() override;
    void fetchRecommendations() override;
    void fetchWatchlistEndpoint() override;
    void fetchChannelEndpoint();

    // ---- the screen's events
    void didSelectSwitchSubprofile() override {}

    struct Token {};
    VelkChannelCoordinator(Token, VelkScreenType screenType,
                           std::shared_ptr<const VelkChannelContentProviderProtocol> provider, Environment environment);

private:
    // What the page has loaded. The first load starts from an empty one; a refresh keeps the
    // page and its alert.
    struct ChannelLoad : VelkAggregationRailsLoad {
        std::optional<restkit::Category> channelModel;
    };

    void fetchUserDependentLoads();
    void fetchChildContinueWatching();
    void fetchChannelProductAlert(const std::optional<std::string>& alertId);
    void showLoadFailure();
    bool isKidsSubProfile() const;
    std::shared_ptr<platform::ui::AlertAction> okDismissAction();
    std::shared_ptr<VelkChannelCoordinator> self();
    std::weak_ptr<VelkChannelCoordinator> weakSelf();

    const std::shared_ptr<platform::dispatch::DispatchGroup> dispatchGroup_;
    const std::shared_ptr<AggregationViewController> vc_;
    const VelkScreenType screenType_;
    const std::string channelId_;
    const std::shared_ptr<const VelkChannelContentProviderProtocol> channelContentProvider_;
    const Environment environment_;
    NetworkLoadingState loadingState_ = NetworkLoadingState::notLoading;
    bool shouldDisplaySearchNavItem_ = true;
    VelkAggregationRailsLoad& railsLoad() override { return load_; }
    ChannelLoad load_;
    platform::dispatch::Reply reply_;
    // The batch the loads of this turn join.
    std::optional<platform::dispatch::Join> join_;
    std::optional<platform::reactive::AnyCancellable> channelCancellable_;
    std::optional<platform::reactive::AnyCancellable> watchlistCancellable_;
    std::optional<platform::reactive::AnyCancellable> recsCancellable_;
};

} // namespace tovix
