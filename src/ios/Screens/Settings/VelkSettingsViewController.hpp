#pragma once
// The settings screen's host: the declarative settings content under a bar with the close
// button on the left, "settings.navigation.title" and nothing on the right. Close and the
// sheet's swipe-down each tell the delegate (held weakly) once; nothing without a delegate.
// Each appearance reports one screen view after the user state has been refreshed (none
// without a user manager). On a tablet a trait change sizes it to scale(540) × scale(620),
// capped at 80 % of the key window's width. Main thread only.
#include <memory>

#include "analytics/src/Core/ScreenEventContext.hpp"
#include "platform/declarative/HostingController.hpp"
#include "platform/ui/PresentationController.hpp"
#include "src/ios/Components/Settings/SettingsView/VelkSettingsView.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class VelkSettingsViewControllerDelegate : public VelkViewControllerDismissable {
public:
    virtual void didTapPrivacyButton() = 0;
};

class VelkSettingsViewController : public platform::declarative::HostingController,
                                   public VelkUIConfigurable,
                                   public platform::ui::AdaptivePresentationControllerDelegate,
                                   public virtual analytics::ScreenAnalyticsEmitter,
                                   public VelkDeviceAccessible {
public:
    static std::shared_ptr<VelkSettingsViewController> create(VelkSettingsView rootView);

    std::shared_ptr<const VelkConfig> velkConfig = VelkConfig::shared();
    std::weak_ptr<VelkSettingsViewControllerDelegate> delegate;

    void handleCloseButtonTap(const Sender& sender);
    void presentationControllerDidDismiss(platform::ui::PresentationController& controller) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void traitCollectionDidChange(const std::optional<platform::ui::TraitCollection>& previous) override;

private:
    VelkSettingsViewController() = default;
    std::shared_ptr<VelkSettingsViewController> self();
    void tellDelegateOfDismissal();
};

} // namespace tovix
