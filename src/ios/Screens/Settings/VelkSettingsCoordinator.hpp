#pragma once
// The coordinator of the settings screen (screen type settings): routing presents its
// navigation controller as a form sheet. Everything is built at creation: the settings bundle
// is read (once per coordinator), the view model, the content and the host are made; the
// navigation controller is made on the first read of rootViewController and kept.
//
// Closing (the close button, the sheet's swipe-down, a login or logout) dismisses the
// navigation controller, animated, and asks the delegate to drop this coordinator. The login
// and logout notifications may come on any thread; they close the screen in a later
// main-queue turn, and not at all once the coordinator is gone. The account row asks the user
// manager (read at each tap; nothing without one) for the account pages without the user
// menu. Main thread only.
#include <memory>
#include <vector>

#include "platform/reactive/Cancellable.hpp"
#include "src/ios/Components/Settings/SettingsView/VelkSettingsView.hpp"
#include "src/ios/Components/Settings/SettingsView/VelkSettingsViewViewModel.hpp"
#include "src/ios/Protocols/VelkUserManagerInterface.hpp"
#include "src/ios/Screens/Settings/VelkSettingsViewController.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"

namespace tovix {

class VelkSettingsCoordinator : public VelkScreenCoordinator,
                                public VelkCoordinatorDismissable,
                                public VelkDismissalDelegating,
                                public VelkSettingsViewControllerDelegate {
public:
    // None unless the screen type is settings.
    static std::shared_ptr<VelkSettingsCoordinator> create(const VelkScreenType& screenType);

    ControllerPtr rootViewController() const override;
    ControllerPtr viewController() const override { return vc_; }
    VelkScreenType screenType() const override { return screenType_; }
    // Everything is built at creation.
    void start() override {}

    const std::shared_ptr<VelkSettingsViewController>& vc() const { return vc_; }
    const std::shared_ptr<VelkSettingsViewViewModel>& settingsViewModel() const { return settingsViewModel_; }

    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;
    void didTapPrivacyButton() override;

    // The user manager of the account row; the shared one by default (read at each tap).
    VelkUserManagerInterface::Provider userManager = [] { return VelkUserManagerInterface::shared(); };

    // Installs the maker of settings (start-up; tests).
    static void installMaker();

    VelkSettingsCoordinator(VelkScreenType screenType, std::shared_ptr<VelkSettingsViewViewModel> viewModel);

private:
    std::shared_ptr<VelkSettingsCoordinator> self();
    void observeLoginState();
    void handleAccountLoginStateChange();

    VelkScreenType screenType_;
    std::shared_ptr<VelkSettingsViewViewModel> settingsViewModel_;
    VelkSettingsView settingsView_;
    std::shared_ptr<VelkSettingsViewController> vc_;
    platform::reactive::AnyCancellable settingsViewCancellable_;
    std::vector<platform::reactive::AnyCancellable> loginStateObservers_;
    mutable std::shared_ptr<VelkNavigationController> nav_;
};

} // namespace tovix
