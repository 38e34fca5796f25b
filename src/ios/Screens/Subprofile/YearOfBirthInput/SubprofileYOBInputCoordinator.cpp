/*
 * Runs the birth-year step as the go-between of its view controller and the router. The maker
 * calls create, which unpacks the edited record from the screen type and gives the same shared
 * record to the controller. The controller then reports back through its delegate, and those calls
 * become navigation.
 */
#include "src/ios/Screens/Subprofile/YearOfBirthInput/SubprofileYOBInputCoordinator.hpp"

#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

std::shared_ptr<SubprofileYOBInputCoordinator> SubprofileYOBInputCoordinator::create(const VelkScreenType& screenType) {
    const auto* edited =
        screenType.is(VelkScreenType::Case::subprofileYOBInput) ? screenType.asEditedSubprofile() : nullptr;
    // Two nulls are possible: no record pointer for another screen type, or a pointer to an empty
    // shared record.
    if (!edited || !*edited) {
        return nullptr;
    }
    auto coordinator = std::make_shared<SubprofileYOBInputCoordinator>(Token{}, screenType, *edited);
    // Set here because the constructor runs before any shared_ptr owns the coordinator.
    coordinator->subprofileYOBInputViewController_->delegate = coordinator;
    return coordinator;
}

void SubprofileYOBInputCoordinator::installMaker() {
    VelkCoordinatorMakers::install(VelkScreenType::Case::subprofileYOBInput,
                                   [](const VelkScreenType& type) -> std::shared_ptr<VelkScreenCoordinator> {
                                       return create(type);
                                   });
}

SubprofileYOBInputCoordinator::SubprofileYOBInputCoordinator(Token, VelkScreenType screenType,
                                                             std::shared_ptr<EditedSubprofile> edited)
    : screenType_(std::move(screenType)), editedSubprofile_(std::move(edited)),
      subprofileYOBInputViewController_(SubprofileYOBInputViewController::create(editedSubprofile_)) {}

void SubprofileYOBInputCoordinator::didFinishInput(std::int64_t yob) {
    // Written before routing, since the link carries this same record onward.
    editedSubprofile_->pendingBirthYear = yob;
    performStandardNavigationRouting(VelkScreenType::subprofileChannelFilter(editedSubprofile_).toLink(), true,
                                     VelkRoutingPresentType::navPush());
}

void SubprofileYOBInputCoordinator::didTapPrivacyButton() {
    performStandardNavigationRouting(privacyLink());
}

void SubprofileYOBInputCoordinator::didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) {
    if (auto d = delegate.lock()) {
        // Asks to dismiss the coordinator itself; the controller passed in is not used.
        d->didRequestDismiss(std::static_pointer_cast<VelkCoordinator>(shared_from_this()));
    }
}

} // namespace tovix
