/*
 * Drives the watch screen, which shows either the watchlist or the viewing history. refreshContent
 * is the main path: it asks the user manager for the login state, then loads the list of the
 * selected tab, and the reply becomes a view model, a sign-up prompt or an error alert. Account
 * notifications and a closing child lead into the same path. The login check and both loads share
 * reply_, while notifications and clearing the history have reply objects of their own; callbacks
 * reach the coordinator through weak references.
 */
#include "src/ios/Screens/Your_tovix/VelkWatchCoordinator.hpp"

#include "platform/ui/AlertController.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/ios/Screens/Your_tovix/ViewModels/VelkViewingHistoryViewModel.hpp"
#include "src/ios/Screens/Your_tovix/ViewModels/VelkWatchlistViewModel.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"

namespace tovix {

namespace ui = platform::ui;
using Error = VelkQuilloInteractError;
using Items = VelkQuilloInteractable::Items;

std::shared_ptr<VelkWatchCoordinator> VelkWatchCoordinator::create(const VelkScreenType& screenType,
                                                                   Environment environment) {
    auto type = screenType.asWatchlist();
    // Any screen type other than a watchlist one ends here, before anything is built.
    if (!type)
        return nullptr;
    auto coordinator = std::make_shared<VelkWatchCoordinator>(Token{}, screenType, *type, std::move(environment));
    // These steps wait for the finished shared_ptr, because the delegate and the notification
    // callbacks take weak references to the coordinator, which its constructor could not hand out.
    coordinator->vc_->setDelegate(std::weak_ptr<VelkWatchViewControllerDelegate>(coordinator));
    coordinator->vc_->setUserManager(coordinator->environment_.userManager);
    coordinator->configureNotifications();
    return coordinator;
}

void VelkWatchCoordinator::installMaker() {
    registerVelkWatchViewControllerLayout();
    VelkCoordinatorMakers::install(VelkScreenType::Case::watchlist,
                                   [](const VelkScreenType& screenType) -> std::shared_ptr<VelkScreenCoordinator> {
                                       return create(screenType);
                                   });
}

VelkWatchCoordinator::VelkWatchCoordinator(Token, VelkScreenType screenType, VelkWatchListType initialType,
                                           Environment environment)
    : vc_(VelkWatchViewController::create()), screenType_(std::move(screenType)), initialType_(initialType),
      environment_(std::move(environment)) {
    // Filled in here so that configureNotifications can dereference the centre without a check.
    if (!environment_.notificationCenter)
        environment_.notificationCenter = platform::notifications::NotificationCenter::defaultCenter();
}

std::shared_ptr<VelkWatchCoordinator> VelkWatchCoordinator::self() {
    return std::static_pointer_cast<VelkWatchCoordinator>(shared_from_this());
}

// A provider, when set, is asked on each call, so a changed manager is picked up. Its null is
// passed on and does not fall back to the shared manager; callers treat null as signed out.
std::shared_ptr<VelkAggregationUserManaging> VelkWatchCoordinator::userManager() const {
    return environment_.userManager ? environment_.userManager() : VelkAggregationUserManaging::shared();
}

void VelkWatchCoordinator::configureNotifications() {
    // Posted on any thread; each refresh runs on main, only while the coordinator lives.
    auto refresh = accountReply_.latest(weakSelf(), [](VelkWatchCoordinator& self) { self.refreshContent(); });
    auto& center = *environment_.notificationCenter;
    // Both events run the same refresh and their content is ignored, since refreshContent asks for
    // the login state afresh.
    for (const char* name : {VelkUserManagerNotifications::VelkProfilesAccountUpdate,
                             VelkUserManagerNotifications::VelkProfilesAccountLoggedOut})
        observers_.push_back(center.addObserver(std::string(name), [refresh](const auto&) { refresh(); }));
}

void VelkWatchCoordinator::start() { vc_->setType(initialType_); }

void VelkWatchCoordinator::didRequestDismiss(const std::shared_ptr<VelkCoordinator>& coordinator) {
    // Reloads whatever the child did, because the callback does not say whether anything changed.
    refreshContent();
    remove(coordinator);
}

void VelkWatchCoordinator::didSelectNavigationLink(const VelkLink& link) { performStandardNavigationRouting(link); }

void VelkWatchCoordinator::showSignedOut() {
    // The first argument is the login state, as the login reply in refreshContent passes it.
    vc_->refreshSignupPromptView(false, true);
    vc_->showSpinner(false, false);
}

void VelkWatchCoordinator::refreshContent() {
    auto manager = userManager();
    if (!manager) {
        // No new request goes out on this path, so pending replies are cancelled by hand; a late
        // one could otherwise put a list over the signed-out state.
        reply_.invalidate();
        showSignedOut();
        return;
    }
    manager->isUserLoggedIn(reply_.latest(weakSelf(), [](VelkWatchCoordinator& self, bool loggedIn) {
        self.vc_->refreshSignupPromptView(loggedIn, false);
        if (loggedIn)
            self.vc_->refreshWatchlistBadge(std::nullopt);
        // Runs for a signed-out user as well. The service then answers userNotLoggedIn, and that
        // branch settles the prompt and hides the spinner.
        self.fetchSelectedEndpoint();
    }));
}

void VelkWatchCoordinator::fetchSelectedEndpoint() {
    // The tab is read only now, after the login reply, so a switch made while waiting loads the
    // tab that is selected at this point.
    if (vc_->type() == VelkWatchListType::viewingHistory)
        fetchViewingHistoryEndpoint();
    else
        fetchWatchlistEndpoint();
}

void VelkWatchCoordinator::fetchWatchlistEndpoint() {
    auto manager = userManager();
    auto quillo = manager ? manager->quillo() : nullptr;
    // A missing manager and a manager without a quillo end the same way, in the signed-out state.
    if (!quillo) {
        showSignedOut();
        return;
    }
    // Recorded before the request, so it is already in place if the reply comes at once. Assigning
    // the whole record also puts any other field back to its default.
    load_ = {.tab = VelkWatchListType::watchlist};
    quillo->listWatchlistEntries(reply_.latest(weakSelf(), [](VelkWatchCoordinator& self, const platform::Result<Items, Error>& result) {
        // A reply for a tab that is no longer current is dropped whole, including the spinner call
        // at the end.
        if (!self.isCurrent(VelkWatchListType::watchlist))
            return;
        auto& vc = *self.vc_;
        if (result.isSuccess()) {
            vc.setViewModel(VelkWatchlistViewModel::create(std::make_shared<VelkWatchModel>(result.value())));
            vc.refreshWatchlistBadge(std::nullopt);
        } else if (result.error().kind() == Error::Kind::userNotLoggedIn) {
            vc.refreshSignupPromptView(false, true);
        } else if (result.error().kind() == Error::Kind::quilloTovixModelsNotFound) {
            // Not found counts as an empty list and not as a failure: the view model is the same
            // as for a successful reply without items.
            vc.setViewModel(VelkWatchlistViewModel::create(std::make_shared<VelkWatchModel>(Items{})));
        } else {
            // The alert leaves the earlier view model in place, so a list that was already showing
            // stays behind it.
            self.displayWatchlistErrorMessage();
        }
        vc.showSpinner(false, false);
    }));
}

void VelkWatchCoordinator::fetchViewingHistoryEndpoint() {
    auto manager = userManager();
    auto quillo = manager ? manager->quillo() : nullptr;
    if (!quillo) {
        showSignedOut();
        return;
    }
    load_ = {.tab = VelkWatchListType::viewingHistory};
    // Copies the provider function, not a manager obtained from it, so the view model can ask for
    // the manager when it needs one.
    auto provider = environment_.userManager;
    quillo->listViewingHistory(
        historyLimit, std::nullopt,
        reply_.latest(weakSelf(), [provider](VelkWatchCoordinator& self, const platform::Result<Items, Error>& result) {
            if (!self.isCurrent(VelkWatchListType::viewingHistory))
                return;
            auto& vc = *self.vc_;
            if (result.isSuccess()) {
                // An empty history gets a view model of its own, which the not-found branch below
                // uses too; the watchlist just wraps an empty item list.
                if (result.value().empty())
                    vc.setViewModel(VelkViewingHistoryViewModel::noViewingHistoryItems());
                else
                    vc.setViewModel(VelkViewingHistoryViewModel::create(std::make_shared<VelkWatchModel>(result.value()),
                                                                        VelkConfig::shared(), provider));
            } else if (result.error().kind() == Error::Kind::userNotLoggedIn) {
                vc.refreshSignupPromptView(false, true);
            } else if (result.error().kind() == Error::Kind::quilloTovixModelsNotFound) {
                vc.setViewModel(VelkViewingHistoryViewModel::noViewingHistoryItems());
            } else {
                self.displayWatchlistErrorMessage();
            }
            vc.showSpinner(false, false);
        }));
}

void VelkWatchCoordinator::displayWatchlistErrorMessage() const {
    (void)displayAlertMessage(errorTitle, watchlistErrorMessage, nullptr, nullptr, nullptr,
                              ui::AlertControllerStyle::alert,
                              std::vector{ui::AlertAction::create("OK", ui::AlertActionStyle::default_, nullptr)});
}

void VelkWatchCoordinator::didSelectClearContinueWatchingHistory() {
    // The alert keeps its actions' handlers, so a strong reference here would let an open alert
    // hold the coordinator alive.
    std::weak_ptr<VelkWatchCoordinator> weak = self();
    auto cancel = ui::AlertAction::create("Cancel", ui::AlertActionStyle::cancel, nullptr);
    auto proceed = ui::AlertAction::create("Continue", ui::AlertActionStyle::default_, [weak](ui::AlertAction&) {
        auto strong = weak.lock();
        if (!strong)
            return;
        // Checked when Continue is tapped, not when the alert opens. If the screen has since moved
        // to a view model of another kind, nothing is cleared.
        auto history = std::dynamic_pointer_cast<VelkViewingHistoryViewModel>(strong->vc_->viewModel());
        if (!history)
            return;
        history->removeViewingHistory(strong->clearReply_.latest(
            weak, [](VelkWatchCoordinator& self, const platform::Result<bool, Error>& result) {
                if (result.isSuccess()) {
                    // The view model is not emptied here; the history is loaded again and that
                    // reply decides what is shown.
                    self.fetchViewingHistoryEndpoint();
                    return;
                }
                (void)self.displayAlertMessage(errorTitle, clearErrorMessage);
            }));
    });
    (void)displayAlertMessage(clearTitle, clearMessage, nullptr, nullptr, nullptr, ui::AlertControllerStyle::alert,
                              std::vector{cancel, proceed});
}

} // namespace tovix
