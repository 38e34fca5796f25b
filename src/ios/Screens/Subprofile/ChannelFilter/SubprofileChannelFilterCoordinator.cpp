/*
 * Creates a child's sub-profile from the record filled in on the earlier screens. create() builds
 * the coordinator with its view controller and makes it the delegate. The next button then leads
 * to didTapNextButton(), which checks the record, locks the screen and sends one request at a
 * time. Either reply unlocks the screen, then pops to the root or shows the failure alert.
 */
#include "src/ios/Screens/Subprofile/ChannelFilter/SubprofileChannelFilterCoordinator.hpp"

#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

std::shared_ptr<SubprofileChannelFilterCoordinator>
SubprofileChannelFilterCoordinator::create(const VelkScreenType& screenType) {
    // Two things can be absent: the value, for another screen type, and the record it points to.
    // Both are refused, as didTapNextButton() dereferences the record unchecked.
    const auto* edited =
        screenType.is(VelkScreenType::Case::subprofileChannelFilter) ? screenType.asEditedSubprofile() : nullptr;
    if (!edited || !*edited) {
        return nullptr;
    }
    auto coordinator = std::make_shared<SubprofileChannelFilterCoordinator>(Token{}, screenType, *edited);
    coordinator->channelFilterViewController_->delegate = coordinator;
    return coordinator;
}

void SubprofileChannelFilterCoordinator::installMaker() {
    VelkCoordinatorMakers::install(VelkScreenType::Case::subprofileChannelFilter,
                                   [](const VelkScreenType& type) -> std::shared_ptr<VelkScreenCoordinator> {
                                       return create(type);
                                   });
}

// The controller is given the member because the parameter has been moved from, so
// editedSubprofile_ has to be declared before the controller.
SubprofileChannelFilterCoordinator::SubprofileChannelFilterCoordinator(Token, VelkScreenType screenType,
                                                                       std::shared_ptr<EditedSubprofile> edited)
    : screenType_(std::move(screenType)), editedSubprofile_(std::move(edited)),
      channelFilterViewController_(SubprofileChannelFilterViewController::create(editedSubprofile_)) {}

std::weak_ptr<SubprofileChannelFilterCoordinator> SubprofileChannelFilterCoordinator::weakSelf() {
    return std::static_pointer_cast<SubprofileChannelFilterCoordinator>(shared_from_this());
}

// Touches stay blocked while the indicator runs, so the filter cannot be changed on screen during
// the request.
void SubprofileChannelFilterCoordinator::setBusy(bool busy) {
    channelFilterViewController_->setLoadingIndicator(busy);
    channelFilterViewController_->setUserInteractionEnabled(!busy);
}

void SubprofileChannelFilterCoordinator::didTapNextButton() {
    if (load_.isCreatingSubprofile) {
        return;
    }
    const auto& e = *editedSubprofile_;
    // Without a valid name and year the service would get "" and -1: refuse instead.
    const auto& validator = e.validator();
    // Presence is tested first, so neither value is dereferenced when unset. The year is checked
    // as text: 2015 becomes "2015".
    const bool nameValid = e.pendingName && validator.name().validate(e.pendingName);
    const bool yearValid = e.pendingBirthYear && validator.yob().validate(std::to_string(*e.pendingBirthYear));
    if (!nameValid || !yearValid) {
        showFailure();
        return;
    }
    // Raised only after validation, so a refused tap can be repeated.
    load_.isCreatingSubprofile = true;
    setBusy(true);
    subprofileCancellable_ = reply_.join().sink(
        SubprofilesManager::shared()->createSubprofile(*e.pendingName, true, e.pendingBirthYear, e.pendingChannelFilter,
                                                       e.avatarId(), e.avatarURL(), e.avatarAccessibilityText(), false),
        weakSelf(),
        [](SubprofileChannelFilterCoordinator& self, const restkit::Subprofile&) {
            // Cleared on both outcomes, so after a failure the user can tap again on this same
            // screen.
            self.load_.isCreatingSubprofile = false;
            self.setBusy(false);
            if (auto navigation = self.channelFilterViewController_->navigationController()) {
                navigation->popToRootViewController(true);
            }
        },
        [](SubprofileChannelFilterCoordinator& self, const SubprofilesError&) {
            self.load_.isCreatingSubprofile = false;
            self.setBusy(false);
            self.showFailure();
        });
}

// Passes no action of its own, so unlike the avatar list's alert it asks for no pop to the root.
void SubprofileChannelFilterCoordinator::showFailure() {
    displayAlertMessage(std::string(GenericError::title), std::string(GenericError::message),
                        channelFilterViewController_);
}

void SubprofileChannelFilterCoordinator::didTapPrivacyButton() {
    performStandardNavigationRouting(privacyLink());
}

void SubprofileChannelFilterCoordinator::didDismissViewController(
    const std::shared_ptr<platform::ui::ViewController>&) {
    if (auto d = delegate.lock()) {
        d->didRequestDismiss(std::static_pointer_cast<VelkCoordinator>(shared_from_this()));
    }
}

} // namespace tovix
