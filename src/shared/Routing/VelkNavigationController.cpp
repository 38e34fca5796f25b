#include "src/shared/Routing/VelkNavigationController.hpp"

namespace tovix {

// Standard push and pop transitions: it adds nothing to the platform's delegate defaults.
class VelkNavigationDelegate final : public platform::ui::NavigationControllerDelegate {};

VelkNavigationController::VelkNavigationController()
    : velkNavDelegate_(std::make_shared<VelkNavigationDelegate>()) {
    commonInit();
}

VelkNavigationController::VelkNavigationController(
    std::shared_ptr<platform::ui::ViewController> rootViewController)
    : platform::ui::NavigationController(std::move(rootViewController)),
      velkNavDelegate_(std::make_shared<VelkNavigationDelegate>()) {
    commonInit();
}

VelkNavigationController::~VelkNavigationController() = default;

std::shared_ptr<VelkNavigationController>
VelkNavigationController::create(std::shared_ptr<platform::ui::ViewController> rootViewController) {
    return rootViewController ? std::make_shared<VelkNavigationController>(std::move(rootViewController))
                              : std::make_shared<VelkNavigationController>();
}

void VelkNavigationController::commonInit() {
    setDelegate(velkNavDelegate_);
}

platform::ui::InterfaceOrientationMask VelkNavigationController::supportedInterfaceOrientations() const {
    return traitCollection().isRegularWidth() ? platform::ui::InterfaceOrientationMask::all()
                                              : platform::ui::InterfaceOrientationMask::portrait();
}

} // namespace tovix
