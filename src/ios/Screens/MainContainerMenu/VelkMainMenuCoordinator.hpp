#pragma once
// The root of the screen-coordinator tree. It owns the menu container (the window's root),
// fetches the server-driven menu behind the splash screen with up to 6 immediate requests a
// cycle, stores it in VelkMainMenuItemHolder, hands the container a new view model, announces
// mainMenuFetchFinished, and routes every link assigned to frontViewLink into the front view.
//
// Cycles: start() and RETRY begin a new cycle with fresh retries; answers and retries of an
// older cycle are dropped (each fetch is the reply helper's latest). A request the endpoint
// cannot build counts as a failed attempt.
// Threads: everything on the main thread; a load's completion only hops to the main queue, and
// a coordinator gone by then ignores it. Front-view links are routed in a later main-queue
// turn, in the order assigned.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/ErrorCases.hpp"
#include "platform/core/Result.hpp"
#include "platform/dispatch/Reply.hpp"
#include "platform/reactive/Reactive.hpp"
#include "restkit/src/Core/Context.hpp"
#include "restkit/src/tovix/Navigation/NavigationMainMenuList.hpp"
#include "src/ios/Application/Core/VelkMainMenuCoordinating.hpp"
#include "src/ios/Extensions/ConditionalUnstructuredEventEmitter.hpp"
#include "src/ios/Extensions/UnstructuredEventContextConstants.hpp"
#include "src/ios/Screens/MainContainerMenu/VelkMainMenuViewController.hpp"
#include "src/ios/Screens/Splash/VelkSplashCoordinator.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Protocols/VelkParentalFilterChannelIdProvider.hpp"

namespace tovix {

class SubprofilesManager;

// Every failure of the menu load.
class TovixServerIOSError : public platform::ErrorBase {
public:
    enum class Case { unableToLoad };
    TovixServerIOSError() = default;
    static TovixServerIOSError unableToLoad() { return {}; }
    Case kind() const { return Case::unableToLoad; }
    std::string domain() const override { return "Velk_tovix.TovixServerIOSError"; }
    std::int64_t code() const override { return 0; }
    bool operator==(const TovixServerIOSError&) const { return true; }
};

// The last successfully fetched menu, parental-filter entries removed; written by the main-menu
// coordinator on the main queue, read by the browse page.
class VelkMainMenuItemHolder {
public:
    static std::shared_ptr<VelkMainMenuItemHolder> shared();
    std::vector<restkit::NavigationMainMenuItem> items;
};

// Each top-level item with its children whose id is exactly "parental-filter" left out.
std::vector<restkit::NavigationMainMenuItem>
itemsWithoutParentalFilter(const std::vector<restkit::NavigationMainMenuItem>& items);

// The custom events' "nav_button" value of a link for the manager's active sub-profile: none
// without an active sub-profile with segments or when the link resolves to no screen type,
// else the nav-button table's raw value for the resolved destination (home pages, the two
// watch-page tabs and the children's channels have one).
std::optional<std::string> navButtonUEForActiveSubprofile(const SubprofilesManager& subprofilesManager,
                                                          const VelkScreenTypeResolver& resolver,
                                                          const VelkLink& link);

class VelkMainMenuCoordinator : public VelkMainMenuCoordinating,
                                public VelkMainMenuViewControllerDelegate,
                                public VelkSplashCoordinatorDelegate,
                                public ConditionalUnstructuredEventEmitter {
public:
    static constexpr int networkRetriesThreshold = 5;
    using MenuResult = platform::Result<std::vector<restkit::NavigationMainMenuItem>, TovixServerIOSError>;

    // Each absent argument takes the shared instance (VelkConfig, VelkLocalStorage,
    // SubprofilesManager as the channel filter).
    static std::shared_ptr<VelkMainMenuCoordinator> create(
        std::shared_ptr<const VelkConfig> velkConfig = nullptr,
        std::shared_ptr<VelkLocalStorage> localStorage = nullptr,
        std::shared_ptr<const VelkParentalFilterChannelIdProvider> parentalFilterChannelIdProvider = nullptr);
    VelkMainMenuCoordinator(std::shared_ptr<const VelkConfig> velkConfig,
                            std::shared_ptr<VelkLocalStorage> localStorage,
                            std::shared_ptr<const VelkParentalFilterChannelIdProvider> provider);

    // ---- the app coordinator's face
    platform::reactive::Published<std::optional<VelkLink>>& frontViewLink() override {
        return frontViewLink_;
    }
    platform::reactive::Published<VelkFrontViewType>& currentFrontView() override {
        return currentFrontView_;
    }
    void showMenu() override;
    void hideMenu();
    void start() override;
    ControllerPtr rootViewController() const override { return mainMenuVC_; }
    const std::shared_ptr<VelkMainMenuViewController>& mainMenuVC() const { return mainMenuVC_; }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return velkConfig_; }
    const std::shared_ptr<VelkLocalStorage>& localStorage() const { return localStorage_; }
    int networkRetriesRemaining() const { return networkRetriesRemaining_; }

    // The emitter's own form stays visible beside the private navigation-event form.
    using analytics::UnstructuredEventEmitter::emitUnstructuredEvent;

    // ---- delegates
    void didSelectMenuItem(const VelkLink& link) override;
    void didRequestTryAgain() override;

    // Where the menu request goes: a catalogue context without a preferred time-out unless
    // one is set (tests, the device shell).
    std::shared_ptr<const restkit::Context> menuContext() const;
    void setMenuContext(std::shared_ptr<const restkit::Context> context) {
        menuContext_ = std::move(context);
    }
    // What the navigation event reads (the shared sub-profile manager and configuration unless set).
    void setEventSources(std::shared_ptr<SubprofilesManager> subprofilesManager,
                         std::shared_ptr<const VelkConfigProvider> config);

private:
    void subscribeFrontView();
    void fetchMenu(bool resetNetworkRetries = false);
    void fetchMainMenuItemsVelkRestKit(std::function<void(MenuResult)> completion);
    void showFrontViewScreen(const VelkLink& link, bool animated = true);
    void frontViewScreenRouted(const RoutingResult& result, const std::optional<VelkOpening>& opening);
    // Whether the front shows a screen of its own (not the splash, not nothing).
    bool drawsAScreen() const;
    void landOnTheInitialScreen(const VelkOpening& refused);
    void emitUnstructuredEvent(UEEventName event,
                               const std::shared_ptr<SubprofilesManager>& subprofilesManager,
                               const VelkConfigProvider& velkConfig, const std::optional<VelkLink>& link);
    std::shared_ptr<VelkMainMenuCoordinator> self();
    std::weak_ptr<VelkMainMenuCoordinator> weakSelf() { return self(); }

    platform::reactive::Published<VelkFrontViewType> currentFrontView_{VelkFrontViewType::empty()};
    platform::reactive::Published<std::optional<VelkLink>> frontViewLink_{std::nullopt};
    std::shared_ptr<const VelkConfig> velkConfig_;
    std::shared_ptr<VelkLocalStorage> localStorage_;
    std::shared_ptr<const VelkParentalFilterChannelIdProvider> parentalFilterChannelIdProvider_;
    std::shared_ptr<VelkMainMenuViewController> mainMenuVC_;
    int networkRetriesRemaining_ = networkRetriesThreshold;
    // Each fetch is the latest: a newer cycle's (a retry, try again) makes the earlier stale.
    platform::dispatch::Reply menuReply_;
    std::vector<platform::reactive::AnyCancellable> cancellables_;
    std::shared_ptr<SubprofilesManager> eventSubprofilesManager_;
    std::shared_ptr<const VelkConfigProvider> eventConfig_;
    std::shared_ptr<const restkit::Context> menuContext_;
};

// Installs what the app shell gives the rest of the app: the main-menu factory, the coordinator
// makers of splash, webExternal and velkApps, and the layout files of the menu, its cells and
// the splash screen.
void installAppShell();

} // namespace tovix
