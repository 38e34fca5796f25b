/*
 * Turns the choices reported by the prompt's view controller into work for the parent coordinator.
 * create() joins the two objects, since the constructor alone leaves the controller's delegate
 * unset. Sign up, log in and learn more first look up what they need from the parent, then
 * dismiss, and do the rest in the dismissal's completion. That closure owns what it uses, because
 * didRequestDismiss may release this coordinator halfway through.
 */
#include "src/ios/Screens/SignUpPrompt/VelkSignUpPromptCoordinator.hpp"

#include "platform/ui/MainThread.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"

namespace tovix {

std::shared_ptr<VelkSignUpPromptCoordinator>
VelkSignUpPromptCoordinator::create(const VelkScreenType& screenType) {
    auto type = screenType.asSignUpPrompt();
    if (!type)
        return nullptr;
    auto coordinator = std::make_shared<VelkSignUpPromptCoordinator>(
        screenType, VelkSignUpPromptModalViewController::create(*type));
    // Set here because a constructor has no shared_ptr to its own object yet. The delegate is weak
    // while vc_ is strong, so the pair forms no ownership cycle.
    coordinator->vc_->delegate = coordinator;
    return coordinator;
}

VelkSignUpPromptCoordinator::VelkSignUpPromptCoordinator(
    VelkScreenType screenType, std::shared_ptr<VelkSignUpPromptModalViewController> vc)
    : screenType_(std::move(screenType)), vc_(std::move(vc)) {}

void VelkSignUpPromptCoordinator::didSelectSignUp() {
    closeThenPresent(Page::signUp);
}

void VelkSignUpPromptCoordinator::didSelectLogIn() {
    closeThenPresent(Page::logIn);
}

void VelkSignUpPromptCoordinator::closeThenPresent(Page page) {
    platform::ui::requireMainThread("VelkSignUpPromptCoordinator", "closeThenPresent");
    auto parent = parentCoordinator();
    auto presenter = parent ? parent->rootViewController() : nullptr;
    // Checked before dismissing: without a presenter the prompt stays up instead of closing with
    // nowhere to go.
    if (!presenter)
        return;
    auto self = std::static_pointer_cast<VelkSignUpPromptCoordinator>(shared_from_this());
    dismiss(vc_, false, [self, presenter, page] {
        // The host lets go first, and the captured self keeps accountPages readable afterwards.
        if (auto d = self->delegate.lock())
            d->didRequestDismiss(self);
        auto pages = self->accountPages ? self->accountPages() : nullptr;
        if (!pages)
            return;
        if (page == Page::signUp)
            pages->presentUserSignUp(presenter);
        else
            pages->presentUserLogIn(presenter);
    });
}

void VelkSignUpPromptCoordinator::didSelectNavigationLink(const VelkLink& link) {
    platform::ui::requireMainThread("VelkSignUpPromptCoordinator", "didSelectNavigationLink");
    auto parent = parentCoordinator();
    auto routing = std::dynamic_pointer_cast<VelkCoordinatorDismissable>(parent);
    if (!parent || !routing)
        return;
    auto self = std::static_pointer_cast<VelkSignUpPromptCoordinator>(shared_from_this());
    dismiss(vc_, false, [self, routing, link] {
        if (auto d = self->delegate.lock())
            d->didRequestDismiss(self);
        routing->performStandardNavigationRouting(link);
    });
}

void VelkSignUpPromptCoordinator::didDismissViewController(
    const std::shared_ptr<platform::ui::ViewController>&) {
    // The modal has already dismissed itself by now, so only the report remains.
    if (auto d = delegate.lock())
        d->didRequestDismiss(shared_from_this());
}

void installSignUpPromptCoordinatorMaker() {
    // Layouts go in before the maker, so a controller it makes can load its view.
    registerVelkSignUpPromptViewLayout();
    registerVelkSignUpPromptModalViewControllerLayout();
    VelkCoordinatorMakers::install(VelkScreenType::Case::signUpPrompt,
                                   [](const VelkScreenType& type) -> std::shared_ptr<VelkScreenCoordinator> {
                                       return VelkSignUpPromptCoordinator::create(type);
                                   });
}

} // namespace tovix
