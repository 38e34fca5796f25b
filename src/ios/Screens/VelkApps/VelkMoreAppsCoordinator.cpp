#include "src/ios/Screens/VelkApps/VelkMoreAppsCoordinator.hpp"

#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Protocols/ScreenTargets.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"

namespace tovix {

void VelkMoreAppsViewController::loadView() {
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

std::shared_ptr<VelkMoreAppsCoordinator> VelkMoreAppsCoordinator::create(const VelkScreenType& screenType) {
    platform::ui::requireMainThread("VelkMoreAppsCoordinator", "init");
    if (!(screenType == VelkScreenType::velkApps()))
        return nullptr;
    return std::make_shared<VelkMoreAppsCoordinator>(screenType);
}

void installVelkMoreAppsCoordinatorMaker() {
    VelkCoordinatorMakers::install(
        VelkScreenType::Case::velkApps,
        [](const VelkScreenType& screenType) -> std::shared_ptr<VelkScreenCoordinator> {
            return VelkMoreAppsCoordinator::create(screenType);
        });
}

} // namespace tovix
