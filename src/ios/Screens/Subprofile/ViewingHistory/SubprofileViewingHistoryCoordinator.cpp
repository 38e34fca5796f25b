/*
 * Loads and clears the viewing history of one sub-profile and turns each outcome into a view model
 * or an alert. create() wires the screen, start() runs the load, and the screen's delegate call
 * runs the clear. Both operations follow the same path: show the spinner, look up the user
 * manager, send the request, then undo the waiting state before looking at the result. The
 * sub-profile is a copy taken at creation, and its uid and display name serve the requests and the
 * view models from then on.
 */
#include "src/ios/Screens/Subprofile/ViewingHistory/SubprofileViewingHistoryCoordinator.hpp"

#include "platform/ui/AlertController.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"

namespace tovix {

using platform::ui::AlertAction;
using platform::ui::AlertActionStyle;
using Items = VelkQuilloInteractable::Items;

std::shared_ptr<SubprofileViewingHistoryCoordinator>
SubprofileViewingHistoryCoordinator::create(const VelkScreenType& screenType, UserManagerProvider userManager) {
    // The case is checked before the payload is read, so another screen type ends in null and not
    // in a coordinator without a sub-profile.
    const auto* subprofile =
        screenType.is(VelkScreenType::Case::subprofileViewingHistory) ? screenType.asSubprofile() : nullptr;
    if (!subprofile) {
        return nullptr;
    }
    auto coordinator = std::make_shared<SubprofileViewingHistoryCoordinator>(Token{}, screenType, *subprofile,
                                                                             std::move(userManager));
    // The delegate can be set only now, when a shared_ptr owns the coordinator. The uid follows
    // before create() returns, so the screen has it before start() can run.
    coordinator->viewingHistoryViewController_->delegate = coordinator;
    coordinator->viewingHistoryViewController_->setScreenItem(subprofile->uid());
    return coordinator;
}

void SubprofileViewingHistoryCoordinator::installMaker() {
    VelkCoordinatorMakers::install(VelkScreenType::Case::subprofileViewingHistory,
                                   [](const VelkScreenType& type) -> std::shared_ptr<VelkScreenCoordinator> {
                                       // No provider is passed, so coordinators made by routing
                                       // use the shared user manager.
                                       return create(type);
                                   });
}

SubprofileViewingHistoryCoordinator::SubprofileViewingHistoryCoordinator(Token, VelkScreenType screenType,
                                                                         restkit::Subprofile subprofile,
                                                                         UserManagerProvider userManager)
    : screenType_(std::move(screenType)),
      viewingHistoryViewController_(SubprofileViewingHistoryViewController::create()),
      subprofile_(std::move(subprofile)), userManager_(std::move(userManager)) {}

std::weak_ptr<SubprofileViewingHistoryCoordinator> SubprofileViewingHistoryCoordinator::weakSelf() {
    return std::static_pointer_cast<SubprofileViewingHistoryCoordinator>(shared_from_this());
}

std::shared_ptr<VelkQuilloInteractable> SubprofileViewingHistoryCoordinator::userManager() const {
    // Looked up for each request and not stored, so a change of manager is picked up by the next
    // one. A provider that returns null is taken at its word: there is no fall back to the shared
    // manager.
    return userManager_ ? userManager_() : VelkUserManager::shared();
}

void SubprofileViewingHistoryCoordinator::fetchViewingHistory() {
    viewingHistoryViewController_->setLoadingIndicator(true);
    auto manager = userManager();
    if (!manager) {
        // Nobody can answer: no endless spinner, the failure as after a load.
        viewingHistoryViewController_->setLoadingIndicator(false);
        showLoadFailure();
        return;
    }
    manager->listViewingHistory(
        historyLimit, subprofile_.uid(),
        loadReply_.latest(weakSelf(), [](SubprofileViewingHistoryCoordinator& self,
                                         const platform::Result<Items, VelkQuilloInteractError>& result) {
            // Stopped before the result is examined, so that success and failure both end the
            // wait.
            self.viewingHistoryViewController_->setLoadingIndicator(false);
            // This check must come first, because value() may be read only from a successful
            // result.
            if (!result) {
                self.showLoadFailure();
                return;
            }
            // Even an empty history gets a view model, which carries the display name along with
            // the items.
            self.viewingHistoryViewController_->updateViewModel(
                std::make_shared<SubprofileViewingHistoryViewModel>(result.value(), self.subprofile_.displayName()));
        }));
}

void SubprofileViewingHistoryCoordinator::didRequestClearViewingHistory() {
    viewingHistoryViewController_->setLoadingIndicator(true);
    // Blocks a second clear while one is running. Each way out that leaves the screen in use must
    // switch it on again, as the branch without a manager and the answer below both do.
    viewingHistoryViewController_->setUserInteractionEnabled(false);
    auto manager = userManager();
    if (!manager) {
        viewingHistoryViewController_->setLoadingIndicator(false);
        viewingHistoryViewController_->setUserInteractionEnabled(true);
        showClearFailure();
        return;
    }
    manager->clearAllVideoProgress(
        subprofile_, clearReply_.latest(weakSelf(), [](SubprofileViewingHistoryCoordinator& self,
                                                       const platform::Result<bool, VelkQuilloInteractError>& result) {
            self.viewingHistoryViewController_->setLoadingIndicator(false);
            self.viewingHistoryViewController_->setUserInteractionEnabled(true);
            // On failure the view model is left alone, so the entries shown before the attempt
            // stay in place.
            if (!result) {
                self.showClearFailure();
                return;
            }
            // The empty list is built locally, which spares a second load just to learn that
            // nothing is left.
            self.viewingHistoryViewController_->updateViewModel(
                std::make_shared<SubprofileViewingHistoryViewModel>(Items{}, self.subprofile_.displayName()));
        }));
}

void SubprofileViewingHistoryCoordinator::showLoadFailure() {
    // The alert keeps the coordinator until it is gone, so "Ok" still closes the screen.
    auto keep = std::static_pointer_cast<SubprofileViewingHistoryCoordinator>(shared_from_this());
    // The strong capture forms no lasting cycle: the coordinator does not store the action, so the
    // reference goes when the alert and its action are released.
    auto ok = AlertAction::create("Ok", AlertActionStyle::default_,
                                  [keep](AlertAction&) { keep->viewingHistoryViewController_->close(); });
    displayAlertMessage(std::string(GenericError::title), std::string(GenericError::message),
                        viewingHistoryViewController_, nullptr, nullptr, platform::ui::AlertControllerStyle::alert,
                        std::vector<std::shared_ptr<AlertAction>>{ok});
}

void SubprofileViewingHistoryCoordinator::showClearFailure() {
    // No action list is passed, unlike for a failed load, so nothing here closes the screen and
    // the viewer can try again.
    displayAlertMessage(std::string(GenericError::title), std::string(GenericError::message),
                        viewingHistoryViewController_);
}

void SubprofileViewingHistoryCoordinator::didDismissViewController(
    const std::shared_ptr<platform::ui::ViewController>&) {
    // The controller argument is ignored because this coordinator has a single screen. The
    // delegate gets the coordinator itself, and without a delegate the dismissal goes no further.
    if (auto d = delegate.lock()) {
        d->didRequestDismiss(std::static_pointer_cast<VelkCoordinator>(shared_from_this()));
    }
}

} // namespace tovix
