/*
 * Builds the more-apps screen and carries a tapped entry from its button to routing. The view
 * controller takes its view from a registered layout when there is one, and its target action
 * hands the button's link to the coordinator through a weak delegate. The coordinator then routes
 * that link from this screen.
 */
#include "src/ios/Screens/VelkApps/VelkMoreAppsCoordinator.hpp"

#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Protocols/ScreenTargets.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"
#include "src/shared/Routing/VelkRoutingPresentType.hpp"

namespace tovix {

void VelkMoreAppsViewController::loadView() {
    // typeid sees the dynamic type, so a subclass would look for a layout under its own name.
    const auto name = platform::ui::simpleTypeName(typeid(*this));
    if (platform::ui::LayoutFactories::hasNib(name))
        if (auto view = platform::ui::LayoutFactories::firstView(name, this)) {
            setView(view);
            return;
        }
    ViewController::loadView();
}

void VelkMoreAppsViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    configureHeaderNavigationItem(navigationItemTargetEvents(shared_from_this()), true, true, std::nullopt);
}

void VelkMoreAppsViewController::didSelectApp(const Sender& sender) {
    platform::ui::requireMainThread("VelkMoreAppsViewController", "didSelectApp");
    auto button = std::dynamic_pointer_cast<VelkLinkButton>(sender.element());
    // Locking covers a tap that arrives after the coordinator is gone; it then does nothing, as
    // does a sender without a link.
    auto d = delegate.lock();
    if (button && button->link() && d)
        d->didSelectApp(*button->link());
}

std::shared_ptr<VelkMoreAppsCoordinator> VelkMoreAppsCoordinator::create(const VelkScreenType& screenType) {
    platform::ui::requireMainThread("VelkMoreAppsCoordinator", "init");
    if (!(screenType == VelkScreenType::velkApps()))
        return nullptr;
    auto coordinator = std::make_shared<VelkMoreAppsCoordinator>(screenType);
    // Set after make_shared, since the constructor has no owning shared_ptr to refer to. Weak,
    // because the coordinator owns the controller and a strong reference back would be a cycle.
    coordinator->vc_->delegate = std::weak_ptr<VelkMoreAppsViewControllerDelegate>(coordinator);
    return coordinator;
}

void VelkMoreAppsCoordinator::didSelectApp(const VelkLink& link) {
    platform::ui::requireMainThread("VelkMoreAppsCoordinator", "didSelectApp");
    // As the menu opens its outside links: the address's own screen (the in-app browser).
    performStandardNavigationRouting(link, true, VelkRoutingPresentType::navReplace(false), nullptr);
}

void installVelkMoreAppsCoordinatorMaker() {
    registerVelkMoreAppsLayout();
    VelkCoordinatorMakers::install(
        VelkScreenType::Case::velkApps,
        [](const VelkScreenType& screenType) -> std::shared_ptr<VelkScreenCoordinator> {
            return VelkMoreAppsCoordinator::create(screenType);
        });
}

} // namespace tovix
