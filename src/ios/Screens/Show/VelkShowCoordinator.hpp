#pragma once
// Owns the show page: loads the show, its product alert and its recommended shows, joins the
// three loads, builds the page's view model and hands it to the screen; then asks whether the
// show is on the watchlist and may present the player on its own (a player link handed over
// before start, or the highlight video when the show link asked for it with "play=1"). It
// answers the page's intents: series choice, navigation, watchlist, share and buy. Load
// failures end in an alert whose "OK" leaves the page; an account change reloads the page
// 0.5 seconds later.
//
// Threads: everything runs on the main queue. The loads answer on their own queues and reach
// the coordinator on main through the reply helper (platform/dispatch/Reply.hpp), which holds
// it weakly. Each page load is one join whose parts leave exactly once whatever the outcome;
// a newer page load supersedes a running one, whose answers still leave their join but change
// nothing, so only the latest load renders, once. Only the latest series choice updates the
// page, alerts and hides the spinner. A watchlist status answer older than the latest render
// or toggle is dropped.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/LinkReferrer.hpp"
#include "analytics/src/Core/ModuleEventContext.hpp"
#include "platform/core/Error.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/dispatch/Reply.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/AlertController.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "restkit/src/tovix/Series/Series.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "src/ios/Application/Core/VelkShowCoordinating.hpp"
#include "src/ios/Extensions/ConditionalUnstructuredEventEmitter.hpp"
#include "src/ios/Extensions/UnstructuredEventContextConstants.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Screens/Show/VelkShowViewControlling.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Protocols/VelkQuilloInteractable.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"
#include "src/shared/Routing/VelkSearchNavItemDisplaying.hpp"

namespace tovix {

class SubprofilesManager;

class VelkShowCoordinator : public VelkScreenCoordinator,
                            public VelkCoordinatorDismissable,
                            public VelkDismissalDelegating,
                            public VelkShowViewControllerDelegate,
                            public VelkShowCoordinating,
                            public VelkSearchNavItemDisplaying,
                            public VelkDeviceAccessible,
                            public virtual analytics::ModuleEventEmitter,
                            public ConditionalUnstructuredEventEmitter {
public:
    using EventName = UnstructuredEventContextConstants::EventName;

    // None unless the screen type is a show one; none too without a screen (none given and no
    // maker installed). The screen's delegate becomes the coordinator, which observes the two
    // account notifications on the given centre (the default one when none is given).
    static std::shared_ptr<VelkShowCoordinator>
    create(const VelkScreenType& screenType, std::shared_ptr<VelkShowViewControlling> screen = nullptr,
           std::shared_ptr<platform::notifications::NotificationCenter> notificationCenter = nullptr);
    ~VelkShowCoordinator() override;

    // Installs the maker of the show screen type with routing.
    static void installCoordinatorMaker();

    // ---- settable collaborators (the process-wide ones by default)
    std::shared_ptr<VelkLocalStorage> localStorage;
    // None: VelkUserManager::shared() at each use. A present null means no user manager.
    std::optional<std::shared_ptr<VelkQuilloInteractable>> userManagerOverride;
    // None: SubprofilesManager::shared() at each use.
    std::optional<std::shared_ptr<SubprofilesManager>> subprofilesManager;

    // ---- coordinator
    ControllerPtr rootViewController() const override { return vc_->asViewController(); }
    ControllerPtr viewController() const override { return vc_->asViewController(); }
    VelkScreenType screenType() const override { return screenType_; }
    std::shared_ptr<const VelkConfig> velkConfig() const override;
    // The page load.
    void start() override;

    const std::shared_ptr<VelkShowViewControlling>& vc() const { return vc_; }
    std::shared_ptr<VelkQuilloInteractable> userManager() const;

    // ---- VelkShowCoordinating
    std::optional<VelkLink> presentPlayerLink() const override { return presentPlayerLink_; }
    void setPresentPlayerLink(std::optional<VelkLink> link) override { presentPlayerLink_ = std::move(link); }

    // Forwarded at once to the screen.
    bool shouldDisplaySearchNavItem() const override { return shouldDisplaySearchNavItem_; }
    void setShouldDisplaySearchNavItem(bool value) override;

    // ---- state of the last load
    const std::optional<restkit::Show>& showModel() const { return load_.showModel; }
    const std::optional<restkit::ProductAlert>& alertModel() const { return load_.alertModel; }
    const std::optional<platform::Error>& error() const { return load_.error; }
    const std::optional<std::vector<restkit::Show>>& recommendationsModel() const {
        return recommendationsModel_;
    }
    const std::optional<analytics::LinkReferrer>& linkReferrer() const { return linkReferrer_; }
    bool autoPlayPerformed() const { return autoPlayPerformed_; }
    const std::optional<restkit::Resource<restkit::Show>>& showLoader() const { return showLoader_; }
    const std::optional<restkit::Resource<restkit::Series>>& seriesLoader() const { return seriesLoader_; }
    const std::optional<restkit::Resource<restkit::ProductAlert>>& alertLoader() const {
        return alertLoader_;
    }

    // Handler of the account notifications: the page load again, 0.5 seconds later.
    void refreshContent();

    // ---- the screen's delegate
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;
    void didSelectSeries(const VelkLink& link) override;
    void didSelectNavigationLink(const VelkLink& link) override;
    void didSelectWatchlistAction(const VelkLink& link) override;
    void didSelectShareAction(const VelkLink& link,
                              const std::shared_ptr<platform::ui::View>& sourceView) override;
    void didSelectBuyAction(const VelkLink& link) override;

    // The emitter's own form stays reachable beside the event name's.
    using ConditionalUnstructuredEventEmitter::emitUnstructuredEvent;
    void emitUnstructuredEvent(EventName event);
    // The module event of a watchlist toggle.
    analytics::ModuleEventContext watchlistModuleEvent(bool adding) const;

    // True only for a show screen type whose query has "play" equal to "1".
    bool autoplayHighlightedVideo() const;
    // The active child sub-profile's channels joined by ","; none otherwise.
    std::optional<std::string> parentalFilterIdsString() const;
    // The injected manager's gate, else the one routing handed this coordinator.
    std::shared_ptr<const ChildGate> showGate() const;

    static constexpr const char* unableToLoadMessage = "Unable to load data:\n ";
    static constexpr const char* watchlistErrorTitle = "Error";
    static constexpr const char* watchlistErrorMessage =
        "Sorry there was a problem performing your request.\nPlease try again later.";

protected:
    VelkShowCoordinator(VelkScreenType screenType, std::shared_ptr<VelkShowViewControlling> screen,
                        std::shared_ptr<platform::notifications::NotificationCenter> notificationCenter);

private:
    std::shared_ptr<VelkShowCoordinator> self();
    std::weak_ptr<VelkShowCoordinator> weakSelf();
    void configureNotifications();
    void resolveEndpointForPath();
    // What one page load gathers; each load starts from an empty one (the recommended shows,
    // kept beside it, stay until new ones arrive).
    struct ShowLoad {
        std::optional<restkit::Show> showModel;
        std::optional<restkit::ProductAlert> alertModel;
        std::optional<platform::Error> error;
    };
    void fetchShowAndRecommendationEndpoint(const std::string& showSlug,
                                            std::optional<std::uint64_t> seriesNumber,
                                            const std::optional<std::string>& videoID,
                                            const platform::dispatch::Join& join);
    void fetchProductAlertEndpoint(const std::optional<std::string>& alertId, const platform::dispatch::Join& join);
    void fetchRecommendations(std::uint64_t showId, const platform::dispatch::Join& join);
    void render();
    void renderViewModel(const restkit::Show& show);
    void processError(const platform::Error& error,
                      std::vector<std::shared_ptr<platform::ui::AlertAction>> actions = {});
    void fetchWatchlistStatus();
    void presentPlayerScreenIfNeeded();
    void fetchSeriesEndpoint(const std::string& seriesHref);
    void addShowToWatchlist(const VelkLink& link);
    void removeShowFromWatchlist(const VelkLink& link);
    void performWatchlistAction(bool isOnWatchlist,
                                const platform::Result<bool, VelkQuilloInteractError>& result);
    void presentShareActivity(const VelkLink& link, const std::shared_ptr<platform::ui::View>& sourceView);
    std::shared_ptr<platform::ui::AlertAction> okDismissAction();
    std::shared_ptr<platform::ui::AlertAction> okAction();
    std::shared_ptr<SubprofilesManager> currentSubprofilesManager() const;

    const VelkScreenType screenType_;
    const std::shared_ptr<VelkShowViewControlling> vc_;
    const std::shared_ptr<platform::notifications::NotificationCenter> notificationCenter_;
    const std::shared_ptr<const VelkConfig> velkConfig_;
    std::optional<VelkLink> presentPlayerLink_;
    ShowLoad load_;
    std::optional<analytics::LinkReferrer> linkReferrer_;
    bool autoPlayPerformed_ = false;
    // Set when the automatic routing starts, so a render before its completion cannot route again.
    bool autoPlayRouted_ = false;
    std::optional<restkit::Resource<restkit::Show>> showLoader_;
    std::optional<restkit::Resource<restkit::Series>> seriesLoader_;
    std::optional<restkit::Resource<restkit::ProductAlert>> alertLoader_;
    std::optional<std::vector<restkit::Show>> recommendationsModel_;
    bool shouldDisplaySearchNavItem_ = true;
    std::vector<platform::notifications::NotificationToken> observers_;
    platform::dispatch::Reply pageReply_;
    platform::dispatch::Reply seriesReply_;
    // A render or a toggle makes the status answers asked before it stale.
    platform::dispatch::Reply watchlistReply_;
};

} // namespace tovix
