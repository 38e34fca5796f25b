/*
 * Loads the list of recently watched videos and feeds it to the page's view controller. A load
 * runs in two asynchronous steps, a sign-in check and then the request, and both answers pass
 * through one reply slot, so a newer load or a logout drops whichever step is pending. A
 * successful answer becomes a model kept in `load_`, from which the view model is built.
 * Construction has to go through `create`, which connects the delegate and the notifications once
 * the object is owned by a shared pointer.
 */
#include "src/ios/Screens/ContinueWatching/VelkContinueWatchingCoordinator.hpp"

#include "analytics/src/SystemMonitorErrorAdaptor/SystemMonitorErrorAdaptor.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"

namespace tovix {

using Error = VelkQuilloInteractError;

std::shared_ptr<VelkContinueWatchingCoordinator> VelkContinueWatchingCoordinator::create(const VelkScreenType& screenType,
                                                                                         Environment environment) {
    // Any other kind gives null, so callers have to check the result.
    if (screenType.kind() != VelkScreenType::Case::continueWatching)
        return nullptr;
    auto coordinator = std::make_shared<VelkContinueWatchingCoordinator>(Token{}, screenType, std::move(environment));
    // Both calls need a shared owner: `weakSelf` goes through `shared_from_this`, which would
    // throw inside the constructor.
    coordinator->vc_->setDelegate(std::weak_ptr<VelkContinueWatchingViewControllerDelegate>(coordinator));
    coordinator->configureNotifications();
    return coordinator;
}

void VelkContinueWatchingCoordinator::installMaker() {
    VelkCoordinatorMakers::install(VelkScreenType::Case::continueWatching,
                                   [](const VelkScreenType& screenType) -> std::shared_ptr<VelkScreenCoordinator> {
                                       // No environment is passed, so pages made through routing
                                       // use the shared user manager and the default notification
                                       // centre.
                                       return create(screenType);
                                   });
}

VelkContinueWatchingCoordinator::VelkContinueWatchingCoordinator(Token, VelkScreenType screenType, Environment environment)
    : vc_(VelkContinueWatchingViewController::create()), screenType_(std::move(screenType)),
      environment_(std::move(environment)) {
    if (!environment_.notificationCenter)
        environment_.notificationCenter = platform::notifications::NotificationCenter::defaultCenter();
}

std::shared_ptr<VelkContinueWatchingCoordinator> VelkContinueWatchingCoordinator::self() {
    return std::static_pointer_cast<VelkContinueWatchingCoordinator>(shared_from_this());
}

std::shared_ptr<VelkAggregationUserManaging> VelkContinueWatchingCoordinator::userManager() const {
    // Asked anew for each load. A provider that returns null is taken at its word: the shared
    // manager is used only when no provider was set.
    return environment_.userManager ? environment_.userManager() : VelkAggregationUserManaging::shared();
}

void VelkContinueWatchingCoordinator::configureNotifications() {
    // Posted on any thread: each hops to main and runs only while the coordinator lives.
    auto update = updateReply_.latest(weakSelf(), [](VelkContinueWatchingCoordinator& self) {
        self.fetchContinueWatchingEndpoint();
    });
    auto logout = logoutReply_.latest(weakSelf(), [](VelkContinueWatchingCoordinator& self) { self.didUserDidLogout(); });
    auto& center = *environment_.notificationCenter;
    observers_.push_back(center.addObserver(std::string(VelkUserManagerNotifications::VelkProfilesAccountUpdate),
                                            [update](const auto&) { update(); }));
    observers_.push_back(center.addObserver(std::string(VelkUserManagerNotifications::VelkProfilesAccountLoggedOut),
                                            [logout](const auto&) { logout(); }));
}

void VelkContinueWatchingCoordinator::didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) {
    if (auto d = VelkDismissalDelegating::delegate.lock())
        d->didRequestDismiss(self());
}

void VelkContinueWatchingCoordinator::showEmpty() {
    // Forgetting the model matters for later failures: a failed load keeps the page as it is only
    // while `load_` holds a model.
    load_ = {};
    vc_->setViewModel(VelkContinueWatchingViewModel::empty());
}

void VelkContinueWatchingCoordinator::fetchContinueWatchingEndpoint() {
    auto manager = userManager();
    if (!manager) {
        // No new request will replace the pending one here, so it is dropped by hand; its late
        // answer could otherwise put a list over the empty page.
        reply_.invalidate();
        showEmpty();
        return;
    }
    // The manager is captured so that it lives until the answer and the client comes from the same
    // manager that was asked. If loads A and B start in quick succession, B's call takes over the
    // slot and A's answer is ignored.
    manager->isUserLoggedIn(reply_.latest(weakSelf(), [manager](VelkContinueWatchingCoordinator& self, bool loggedIn) {
        auto quillo = loggedIn ? manager->quillo() : nullptr;
        if (!quillo) {
            self.showEmpty();
            return;
        }
        self.vc_->showSpinner(true);
        // Taking the same slot again extends the rule to the second step: a load started while
        // this request runs makes its result void.
        quillo->listRecentVideoEntries(
            recentLimit, false,
            self.reply_.latest(self.weakSelf(), [](VelkContinueWatchingCoordinator& self,
                                                   const platform::Result<VelkProgressValuesModel, Error>& result) {
                self.vc_->showSpinner(false);
                if (result.isSuccess()) {
                    // Stored before the view model is built from it, and replaced only on success,
                    // so after a failure it still describes the list on screen.
                    self.load_ = {.model = std::make_shared<VelkContinueWatchingModel>(result.value())};
                    self.vc_->setViewModel(VelkContinueWatchingViewModel::create(self.load_.model));
                    return;
                }
                analytics::SystemLogReportableError(platform::Error(result.error()))
                    .reportToSystemMonitor(analytics::Event::systemLog::Error, false,
                                           "Continue watching: the recent videos could not be loaded",
                                           analytics::SystemLogErrorType(analytics::SystemLogErrorType::PreDefined::generic),
                                           {{"event", "ContinueWatching"}, {"sdk_call_context", "listRecentVideoEntries"},
                                            {"user_logged_out", "false"}});
                // A list already shown stays; the heading alone only when nothing was shown yet.
                if (!self.load_.model)
                    self.vc_->setViewModel(VelkContinueWatchingViewModel::empty());
            }));
    }));
}

void VelkContinueWatchingCoordinator::didUserDidLogout() {
    // The signed-out page at once; a load still in flight must not bring the list back.
    reply_.invalidate();
    // The dropped answer would have hidden the spinner, so it has to be hidden here.
    vc_->showSpinner(false);
    showEmpty();
    auto navigation = vc_->navigationController();
    // Popping removes whatever is on top, so with another page above this one the pop would take
    // the wrong page; this one then stays below, already emptied.
    if (navigation && navigation->topViewController() == vc_)
        (void)navigation->popViewController(true);
}

} // namespace tovix
