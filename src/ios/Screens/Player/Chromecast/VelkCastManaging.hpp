#pragma once
// What screens need of the one cast manager before it exists: the host protocol of screens
// that keep their bottom clear of the docked mini controller, and the process-wide slot the
// root coordinator fills with the manager (the player coordinator's static `castManager`
// reads the same slot). Without a manager every call site does nothing.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>

#include "restkit/src/tovix/Playlist/PlaylistItem.hpp"

namespace tovix {

class VelkPlayerViewModel;

class VelkEmbbededChromeCastMiniplayer {
public:
    virtual ~VelkEmbbededChromeCastMiniplayer() = default;
    // Lays out the host's scrolling content so that withBottomInset points at the bottom stay free.
    virtual void activateConstraintForTableView(double withBottomInset) = 0;
};

class VelkCastManaging {
public:
    virtual ~VelkCastManaging() = default;

    // Host slots; the manager keeps each host weakly, the latest registration replacing the earlier.
    virtual void setHomeScreenTableView(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>& viewController) = 0;
    virtual void setMenuTableView(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>& viewController) = 0;
    virtual void setSearchFilterEmbeddedChromeCastMiniplayer(
        const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>& host) = 0;

    // The docked mini controller as hosts read it for their first inset.
    virtual bool isMiniMediaControlsContainerHidden() const = 0;
    virtual double miniMediaControlsMinHeight() const = 0;

    // True while a cast session is connected.
    virtual bool isCasting() const = 0;

    // The hand-over from the player coordinator: loads the view model's queue on the
    // connected receiver, the main programme from resumeTime seconds; playlistItemType is
    // what played locally (none when nothing did).
    virtual void play(const std::shared_ptr<VelkPlayerViewModel>& viewModel,
                      std::optional<restkit::PlaylistItem::ItemType> playlistItemType, std::uint64_t resumeTime) = 0;

    // The one manager of the process, none until the root coordinator installs it.
    static std::shared_ptr<VelkCastManaging> shared();
    // Replaces it (none removes it: tests).
    static void setShared(std::shared_ptr<VelkCastManaging> manager);
};

// The first inset a host applies itself: 0 without a manager or while its container is hidden,
// else the mini controller's minimum height.
double currentCastMiniControlsInset();

} // namespace tovix
