#pragma once
// The continue-watching page's coordinator: made from `continueWatching` (none for any other
// screen type). Each appearance of the page and each "VelkProfilesAccountUpdate" loads the
// account's 20 latest unfinished videos when someone is signed in (signed out, or without a
// user manager: the heading-only page, no spinner, no request). A failed reload keeps a list
// already shown (the failure is logged); the heading-only page only when nothing was shown.
// "VelkProfilesAccountLoggedOut" installs the heading-only page, drops the load in flight and
// pops the page while it is on top.
//
// Threads: main only. Answers and notifications (posted on any thread) hop to the main queue
// and change nothing once the coordinator is gone; only the newest load answers.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dispatch/Reply.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationCoordinator.hpp"
#include "src/ios/Screens/ContinueWatching/VelkContinueWatchingViewController.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class VelkContinueWatchingCoordinator final : public VelkScreenCoordinator,
                                              public VelkCoordinatorDismissable,
                                              public VelkDismissalDelegating,
                                              public VelkContinueWatchingViewControllerDelegate {
public:
    using UserManagerProvider = std::function<std::shared_ptr<VelkAggregationUserManaging>()>;
    static constexpr std::uint64_t recentLimit = 20;

    struct Environment {
        UserManagerProvider userManager;
        std::shared_ptr<platform::notifications::NotificationCenter> notificationCenter;
    };

    static std::shared_ptr<VelkContinueWatchingCoordinator> create(const VelkScreenType& screenType,
                                                                   Environment environment = {});
    static void installMaker();

    const std::shared_ptr<VelkContinueWatchingViewController>& vc() const { return vc_; }

    ControllerPtr rootViewController() const override { return vc_; }
    ControllerPtr viewController() const override { return vc_; }
    VelkScreenType screenType() const override { return screenType_; }
    void start() override {}

    // ---- the controller's intents
    void didSelectNavigationLink(const VelkLink& link) override { performStandardNavigationRouting(link); }
    void viewDidAppear() override { fetchContinueWatchingEndpoint(); }
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    struct Token {};
    VelkContinueWatchingCoordinator(Token, VelkScreenType screenType, Environment environment);

private:
    // What the page shows: the progress values of the last successful load.
    struct ContinueWatchingLoad {
        std::shared_ptr<const VelkContinueWatchingModel> model;
    };

    std::shared_ptr<VelkContinueWatchingCoordinator> self();
    std::weak_ptr<VelkContinueWatchingCoordinator> weakSelf() { return self(); }
    std::shared_ptr<VelkAggregationUserManaging> userManager() const;
    void configureNotifications();
    void fetchContinueWatchingEndpoint();
    void didUserDidLogout();
    void showEmpty();

    const std::shared_ptr<VelkContinueWatchingViewController> vc_;
    const VelkScreenType screenType_;
    Environment environment_;
    ContinueWatchingLoad load_;
    platform::dispatch::Reply reply_;
    platform::dispatch::Reply updateReply_;
    platform::dispatch::Reply logoutReply_;
    std::vector<platform::notifications::NotificationToken> observers_;
};

} // namespace tovix
