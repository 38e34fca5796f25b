#pragma once
// The watch page's coordinator: made from `watchlist(type)` (none for any other screen type),
// it owns the page's controller and every load of it. A refresh (each tab change, each
// "VelkProfilesAccountUpdate" and "VelkProfilesAccountLoggedOut", each return from a screen
// it opened) checks the login, shows or hides the prompt, and loads the tab shown then: the
// watchlist as catalogue items, or the 60 latest history entries of the account's current
// profile. Each load ends with the spinner hidden.
//
// Threads: main only. Answers (and the notifications, posted on any thread) hop to the main
// queue and change nothing once the coordinator is gone. Only the newest refresh and load
// answer: a load is tagged with its tab, and an answer for another tab, or one overtaken by a
// newer load, is dropped (no view model, alert or spinner change).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dispatch/Reply.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationCoordinator.hpp"
#include "src/ios/Screens/Your_tovix/VelkWatchViewController.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class VelkWatchCoordinator final : public VelkScreenCoordinator,
                                   public VelkCoordinatorDismissable,
                                   public VelkDismissalDelegating,
                                   public VelkWatchViewControllerDelegate {
public:
    using UserManagerProvider = std::function<std::shared_ptr<VelkAggregationUserManaging>()>;

    static constexpr const char* errorTitle = "Error";
    static constexpr const char* watchlistErrorMessage = "Unable to perform your watchlist request at the moment.";
    static constexpr const char* clearTitle = "Clear all viewing activity?";
    static constexpr const char* clearMessage =
        "This will remove your Viewing History and any current viewing progress associated with your account.";
    static constexpr const char* clearErrorMessage = "An error occured attempting to clear viewing history.";
    static constexpr std::uint64_t historyLimit = 60;

    // What the coordinator reaches outside itself; empty entries take the process-wide ones.
    struct Environment {
        UserManagerProvider userManager;
        std::shared_ptr<platform::notifications::NotificationCenter> notificationCenter;
    };

    static std::shared_ptr<VelkWatchCoordinator> create(const VelkScreenType& screenType, Environment environment = {});
    // Routing's maker of the watchlist case (and the layout file of the page).
    static void installMaker();

    const std::shared_ptr<VelkWatchViewController>& vc() const { return vc_; }
    VelkWatchListType initialType() const { return initialType_; }
    std::shared_ptr<VelkLocalStorage> localStorage = VelkLocalStorage::shared();

    // ---- coordinator
    ControllerPtr rootViewController() const override { return vc_; }
    ControllerPtr viewController() const override { return vc_; }
    VelkScreenType screenType() const override { return screenType_; }
    void start() override;
    // A screen opened from here is going away: reload the tab shown and drop its coordinator.
    void didRequestDismiss(const std::shared_ptr<VelkCoordinator>& coordinator) override;

    // ---- the controller's intents
    void didChangeListSelection() override { refreshContent(); }
    void didSelectClearContinueWatchingHistory() override;
    void didSelectNavigationLink(const VelkLink& link) override;

    struct Token {};
    VelkWatchCoordinator(Token, VelkScreenType screenType, VelkWatchListType initialType, Environment environment);

private:
    // The load in flight: the tab it is for.
    struct WatchLoad {
        VelkWatchListType tab = VelkWatchListType::watchlist;
    };

    std::shared_ptr<VelkWatchCoordinator> self();
    std::weak_ptr<VelkWatchCoordinator> weakSelf() { return self(); }
    std::shared_ptr<VelkAggregationUserManaging> userManager() const;
    void configureNotifications();
    void refreshContent();
    void fetchSelectedEndpoint();
    void fetchWatchlistEndpoint();
    void fetchViewingHistoryEndpoint();
    // True when the answer is for the tab shown and the load still in flight.
    bool isCurrent(VelkWatchListType tab) const { return load_.tab == tab && vc_->type() == tab; }
    void displayWatchlistErrorMessage() const;
    // Without a user manager nobody can be signed in: the prompt, the placeholder, no spinner.
    void showSignedOut();

    const std::shared_ptr<VelkWatchViewController> vc_;
    const VelkScreenType screenType_;
    const VelkWatchListType initialType_;
    Environment environment_;
    WatchLoad load_;
    platform::dispatch::Reply reply_;
    platform::dispatch::Reply clearReply_;
    platform::dispatch::Reply accountReply_;
    std::vector<platform::notifications::NotificationToken> observers_;
};

} // namespace tovix
