#pragma once
// The splash screen shown in the front view while the menu is fetched: "Contacting tovix
// server..." with a spinner, then, once the fetch has failed for good, the network error
// view fading in with RETRY and CONTACT US. Only the coordinator changes its state, through
// the three view controller operations. The screen's views come from the layout file
// "VelkSplashViewController" (registerVelkSplashViewControllerLayout). Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class VelkSplashViewControllerDelegate {
public:
    virtual ~VelkSplashViewControllerDelegate() = default;
    virtual void didRequestTryAgain() = 0;
    virtual void didRequestContactUs() = 0;
};

// Adopted by the root container coordinator, which is a VelkCoordinatorDismissable already
// (through the main-menu face): a second base of that class would make it ambiguous.
class VelkSplashCoordinatorDelegate {
public:
    virtual ~VelkSplashCoordinatorDelegate() = default;
    virtual void didRequestTryAgain() = 0;
};

class VelkSplashViewController : public platform::ui::ViewController,
                                 public VelkThemeable,
                                 public VelkUIConfigurable {
public:
    static constexpr double errorFadeDuration = 0.25;

    static std::shared_ptr<VelkSplashViewController> create() {
        return std::make_shared<VelkSplashViewController>();
    }
    std::string describe() const override { return "VelkSplashViewController"; }

    std::weak_ptr<VelkSplashViewControllerDelegate> delegate;

    // Showing fades the view in from alpha 0 over 0.25 s; hiding is immediate.
    void showNetworkErrorView(bool isHidden = false);
    void showActivitySpinner(bool isHidden = false);
    void updateStatusText(const std::string& text);

    // Outlets, connected by the layout file.
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityIndicatorView;
    std::shared_ptr<platform::ui::Button> tryAgainButton;
    std::shared_ptr<platform::ui::Button> contactUsButton;
    std::shared_ptr<platform::ui::Label> statusLabel;
    std::shared_ptr<platform::ui::View> networkErrorView;
    std::shared_ptr<platform::ui::ImageView> errorIcon;

    void loadView() override;
    void viewDidLoad() override;

    // Tap handlers.
    void handleTryAgainTap(const Sender& sender);
    void handleContactUsTap(const Sender& sender);
};

class VelkSplashCoordinator : public VelkScreenCoordinator,
                              public VelkCoordinatorDismissable,
                              public VelkSplashViewControllerDelegate {
public:
    static constexpr const char* contactingText = "Contacting tovix server...";

    // None unless the screen type is splash.
    static std::shared_ptr<VelkSplashCoordinator> create(const VelkScreenType& screenType);
    explicit VelkSplashCoordinator(VelkScreenType screenType);

    std::weak_ptr<VelkSplashCoordinatorDelegate> delegate;
    // VelkConfig::shared() at creation; the contact page's address comes from it.
    std::shared_ptr<const VelkConfig> config;

    ControllerPtr rootViewController() const override { return vc_; }
    ControllerPtr viewController() const override { return vc_; }
    const std::shared_ptr<VelkSplashViewController>& splashViewController() const { return vc_; }
    VelkScreenType screenType() const override { return screenType_; }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return config; }
    void start() override {}

    virtual void commencedServerContact();
    virtual void failedServerContact();

    void didRequestTryAgain() override;
    void didRequestContactUs() override;

private:
    std::shared_ptr<VelkSplashViewController> vc_;
    VelkScreenType screenType_;
};

// Registers the layout file "VelkSplashViewController".
void registerVelkSplashViewControllerLayout();
// Installs the coordinator maker of splash.
void installVelkSplashCoordinatorMaker();

} // namespace tovix
