#pragma once
// The more-apps screen: the standard header bar over what the layout file
// "VelkMoreAppsViewController" holds (an empty view without one; the app's own lists the
// broadcaster's other apps from its string table, registerVelkMoreAppsLayout()). Routing
// replaces the front view's stack with it; it loads nothing and has no state. An app's entry
// opens its page in the in-app browser, as the menu's outside links do. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ViewController.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkMoreAppsViewControllerDelegate {
public:
    virtual ~VelkMoreAppsViewControllerDelegate() = default;
    virtual void didSelectApp(const VelkLink& link) = 0;
};

class VelkMoreAppsViewController : public platform::ui::ViewController,
                                   public VelkThemeable,
                                   public VelkUIConfigurable {
public:
    // The target action of an app's entry in the layout file: its link button's link goes to
    // the delegate.
    static constexpr const char* selectAppAction = "didSelectAppWithSender:";
    void didSelectApp(const Sender& sender);
    std::weak_ptr<VelkMoreAppsViewControllerDelegate> delegate;

    static std::shared_ptr<VelkMoreAppsViewController> create() {
        return std::make_shared<VelkMoreAppsViewController>();
    }
    std::string describe() const override { return "VelkMoreAppsViewController"; }
    void loadView() override;
    void viewDidLoad() override;
};

class VelkMoreAppsCoordinator : public VelkScreenCoordinator,
                                public VelkCoordinatorDismissable,
                                public VelkMoreAppsViewControllerDelegate {
public:
    // None unless the screen type is velkApps.
    static std::shared_ptr<VelkMoreAppsCoordinator> create(const VelkScreenType& screenType);
    // Routes the app's page to the in-app browser; its close hands the browser's coordinator back.
    void didSelectApp(const VelkLink& link) override;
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
// The layout file "VelkMoreAppsViewController": a heading, a line on what the entries do, then
// each app of the string table's "moreApps.apps" (its title as a link button, its description
// below); an app without an address is left out.
void registerVelkMoreAppsLayout();

} // namespace tovix
