#pragma once
// What the root coordinator needs of the app shell's main-menu coordinator, and the factory slot
// through which the app shell provides it. The root coordinator makes it once, at construction,
// through `make()`, and never starts it there.
//
// `frontViewLink`: every assigned link (none ignored) is shown in the front view in a later turn
// of the main queue. `currentFrontView`: `mainMenuFetchFinished` after each successful menu fetch,
// `screen` of the new screen's type after each front-view routing. Both publish their current
// value on subscription and then every assignment, on the main thread. Main thread only.
#include <functional>
#include <memory>
#include <optional>

#include "platform/reactive/Reactive.hpp"
#include "src/ios/Application/Core/VelkFrontViewType.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkMainMenuCoordinating : public VelkCoordinator, public VelkCoordinatorDismissable {
public:
    using Factory = std::function<std::shared_ptr<VelkMainMenuCoordinating>()>;

    // The link the front view is to show; writable by the root coordinator.
    virtual platform::reactive::Published<std::optional<VelkLink>>& frontViewLink() = 0;
    // What the front view shows.
    virtual platform::reactive::Published<VelkFrontViewType>& currentFrontView() = 0;
    // Slides the menu in.
    virtual void showMenu() = 0;
    // VelkCoordinator::start(): the splash screen into the front view, then a menu fetch with
    // fresh retries. VelkCoordinator::rootViewController(): the menu container, the window's root.

    // Installed by the app shell (and by tests); replaces the factory installed before.
    static void setFactory(Factory factory);
    // The installed factory; empty when none is.
    static Factory factory();
    // A new coordinator from the installed factory; without one, a plain front-view coordinator
    // (a navigation controller as the root; `start()` shows the splash link, no menu fetch).
    static std::shared_ptr<VelkMainMenuCoordinating> make();
};

} // namespace tovix
