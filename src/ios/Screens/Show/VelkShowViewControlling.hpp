#pragma once
// The show page screen as its coordinator drives it. The screen itself lives with the show
// page's cells; its library installs the maker (installMaker), and until one is installed no
// show coordinator can be made without a screen given to it. Main thread only.
#include <functional>
#include <memory>

#include "platform/ui/ViewController.hpp"
#include "src/ios/Screens/Show/VelkShowViewControllerDelegate.hpp"

namespace tovix {

class VelkShowViewModel;

class VelkShowViewControlling {
public:
    using Maker = std::function<std::shared_ptr<VelkShowViewControlling>()>;

    virtual ~VelkShowViewControlling() = default;

    // Held weakly; set by the coordinator.
    std::weak_ptr<VelkShowViewControllerDelegate> delegate;

    // The screen as the view controller routing presents.
    virtual std::shared_ptr<platform::ui::ViewController> asViewController() = 0;
    // True starts the spinner; false stops and hides it.
    virtual void showSpinner(bool show = true) = 0;
    // Starts as VelkShowViewModel::empty(); setting it reloads the page. The screen follows
    // the model's updates itself (another series, the watchlist state): nobody redraws it.
    virtual std::shared_ptr<VelkShowViewModel> viewModel() const = 0;
    virtual void setViewModel(std::shared_ptr<VelkShowViewModel> viewModel) = 0;
    // Whether the navigation bar shows the search item; true at first.
    virtual bool shouldDisplaySearchNavItem() const = 0;
    virtual void setShouldDisplaySearchNavItem(bool value) = 0;

    // The maker of new show screens; an empty one removes it.
    static void installMaker(Maker maker);
    // A new screen from the installed maker; none without one.
    static std::shared_ptr<VelkShowViewControlling> make();
};

} // namespace tovix
