#pragma once
// The more-apps screen: the standard header bar over what the layout file
// "VelkMoreAppsViewController" holds (an empty view without one). Routing replaces the front
// view's stack with it; it loads nothing and has no state. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ViewController.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class VelkMoreAppsViewController : public platform::ui::ViewController,
                                   public VelkThemeable,
                                   public VelkUIConfigurable {
public:
    static std::shared_ptr<VelkMoreAppsViewController> create() {
        return std::make_shared<VelkMoreAppsViewController>();
    }
    std::string describe() const override { return "VelkMoreAppsViewController"; }
    void loadView() override;
    void viewDidLoad() override;
};

class VelkMoreAppsCoordinator : public VelkScreenCoordinator {
public:
    // None unless the screen type is velkApps.
    static std::shared_ptr<VelkMoreAppsCoordinator> create(const VelkScreenType& screenType);
    explicit VelkMoreAppsCoordinator(VelkScreenType screenType)
        : vc_(VelkMoreAppsViewController::create()), screenType_(std::move(screenType)) {}

    ControllerPtr rootViewController() const override { return vc_; }
    ControllerPtr viewController() const override { return vc_; }
    VelkScreenType screenType() const override { return screenType_; }
    void start() override {}

    // Kept, never set by the system and never called.
    std::weak_ptr<VelkCoordinatorDismissable> delegate;

private:
    std::shared_ptr<VelkMoreAppsViewController> vc_;
    VelkScreenType screenType_;
};

// Installs the coordinator maker of velkApps.
void installVelkMoreAppsCoordinatorMaker();

} // namespace tovix
