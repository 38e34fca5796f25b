#pragma once
// The coordinator of the sign-up prompt (screen type signUpPrompt): routing presents its
// modal over the full screen, with the presenting screen left beneath the shade.
//
// Every exit ends with exactly one didRequestDismiss to the presenting coordinator, once the
// modal is gone. Sign up and log in dismiss the modal unanimated, then ask the user manager for
// its page over the parent's root view controller (nothing without a parent or its root
// view controller: the prompt stays); learn more dismisses likewise, then routes the link on
// the parent (nothing unless the parent is a dismissable coordinator). Close and the shade
// are dismissed by the modal itself, animated, which then reports here. Main thread only.
#include <memory>

#include "src/ios/Screens/LoginUplift/VelkAccountPages.hpp"
#include "src/ios/Screens/SignUpPrompt/VelkSignUpPromptModalViewController.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class VelkSignUpPromptCoordinator : public VelkScreenCoordinator,
                                    public VelkCoordinatorDismissable,
                                    public VelkDismissalDelegating,
                                    public VelkSignUpPromptModalViewControllerDelegate {
public:
    // None unless the screen type is signUpPrompt.
    static std::shared_ptr<VelkSignUpPromptCoordinator> create(const VelkScreenType& screenType);
    VelkSignUpPromptCoordinator(VelkScreenType screenType,
                                std::shared_ptr<VelkSignUpPromptModalViewController> vc);

    ControllerPtr rootViewController() const override { return vc_; }
    ControllerPtr viewController() const override { return vc_; }
    VelkScreenType screenType() const override { return screenType_; }
    const std::shared_ptr<VelkSignUpPromptModalViewController>& vc() const { return vc_; }
    // Presentation is routing's work.
    void start() override {}

    void didSelectSignUp() override;
    void didSelectLogIn() override;
    void didSelectNavigationLink(const VelkLink& link) override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    // The user manager's pages by default (read at each use).
    VelkAccountPages::Provider accountPages = VelkAccountPages::sharedUserManager();

private:
    enum class Page { signUp, logIn };
    void closeThenPresent(Page page);

    VelkScreenType screenType_;
    std::shared_ptr<VelkSignUpPromptModalViewController> vc_;
};

// Registers the modal's and the card's layout files and installs the maker of signUpPrompt
// (start-up; tests).
void installSignUpPromptCoordinatorMaker();

} // namespace tovix
