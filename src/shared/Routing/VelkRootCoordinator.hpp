#pragma once
// What routing and screens need of the root coordinator, and how they find it: through the
// shared application's delegate, when that delegate provides one. Main thread only.
#include <memory>

namespace tovix {

struct VelkLink;
class VelkScreenType;

class VelkRootCoordinator {
public:
    virtual ~VelkRootCoordinator() = default;
    virtual void presentPlayer(const VelkLink& link) = 0;
    // Plays a player link ("/video/<house number>?play=1&resumeTime=N") over the screen on
    // show, which stays under the player; by default as presentPlayer.
    virtual void presentPlayerOverCurrentScreen(const VelkLink& link) { presentPlayer(link); }
    // Shows the active sub-profile's landing screen as the main menu's front view.
    virtual void presentSubprofileInitialScreen() = 0;
    // Whether that landing screen is of this type (none is by default).
    virtual bool isSubprofileInitialScreen(const VelkScreenType&) const { return false; }
    virtual void requestShowMenu() = 0;
    virtual void requestShowSearch() = 0;
};

// Adopted by the application delegate.
class VelkRootCoordinatorProvider {
public:
    virtual ~VelkRootCoordinatorProvider() = default;
    virtual std::shared_ptr<VelkRootCoordinator> coordinator() const = 0;
};

// The application delegate's root coordinator; none when the delegate is not the app's own.
std::shared_ptr<VelkRootCoordinator> appCoordinator();

} // namespace tovix
