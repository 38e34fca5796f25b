#pragma once
// What routing needs of the main-menu screen (the key window's root while the main interface
// shows): the navigation controller that holds the front view's screens. The app shell's
// container view controller adopts it.
#include <memory>

namespace tovix {

class VelkNavigationController;

class VelkMainMenuContainer {
public:
    virtual ~VelkMainMenuContainer() = default;
    virtual std::shared_ptr<VelkNavigationController> navController() const = 0;
};

} // namespace tovix
