/*
 * Builds the filter sheet's controller on the main thread and reapplies its bar and background
 * settings during layout. The controller and its root view share one model, so the inset read
 * through the controller is the one the sheet pads by. The archive path ends in a fatal error.
 */
#include "src/ios/Screens/Search/Filter/VelkSearchFilterViewHostingController.hpp"

#include "design-components/src/common/PlumePalette.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/ios/Screens/Search/Filter/VelkSearchFilterView.hpp"

namespace tovix {

std::shared_ptr<VelkSearchFilterViewHostingController>
VelkSearchFilterViewHostingController::create(std::shared_ptr<VelkSearchFilterViewModel> viewModel) {
    platform::ui::requireMainThread("VelkSearchFilterViewHostingController", "init");
    std::shared_ptr<VelkSearchFilterViewHostingController> controller(new VelkSearchFilterViewHostingController());
    // Copied before the next line moves the pointer into the view; in the other order the
    // controller would hold null.
    controller->viewModel = viewModel;
    controller->setRoot(VelkSearchFilterView(std::move(viewModel)));
    return controller;
}

std::shared_ptr<VelkSearchFilterViewHostingController>
VelkSearchFilterViewHostingController::create(const platform::ui::Coder&) {
    platform::fatal("init(coder:) has not been implemented");
}

void VelkSearchFilterViewHostingController::viewWillLayoutSubviews() {
    HostingController::viewWillLayoutSubviews();
    // Null while the sheet is outside a navigation stack; the background is painted either way.
    if (auto nav = navigationController())
        nav->setNavigationBarHidden(true, false);
    view()->setBackgroundColor(plume::PlumePalette(plume::PlumePalette::darkCharcoal).color());
}

} // namespace tovix
