#pragma once
// Carries the filter sheet into the search screen's navigation stack: it holds the sheet's model
// and shows the sheet as its root view. Every layout pass hides the enclosing navigation
// controller's bar (without animation; the sheet's own back control is the way out) and paints
// the view dark charcoal. Archives are not supported. Main thread only.
#include <memory>

#include "platform/declarative/HostingController.hpp"
#include "src/ios/Screens/Search/Filter/VelkSearchFilterViewModel.hpp"

namespace tovix {

class VelkSearchFilterViewHostingController : public platform::declarative::HostingController {
public:
    static std::shared_ptr<VelkSearchFilterViewHostingController>
    create(std::shared_ptr<VelkSearchFilterViewModel> viewModel);
    // "init(coder:) has not been implemented".
    [[noreturn]] static std::shared_ptr<VelkSearchFilterViewHostingController> create(const platform::ui::Coder& coder);

    std::shared_ptr<VelkSearchFilterViewModel> viewModel;

    void viewWillLayoutSubviews() override;

private:
    VelkSearchFilterViewHostingController() = default;
};

} // namespace tovix
