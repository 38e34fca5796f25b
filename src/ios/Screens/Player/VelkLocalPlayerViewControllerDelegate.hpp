#pragma once
// What the on-device player screen and the player coordinator need of each other: the
// screen's delegate protocol, the answer of a token refresh, and the face of the screen the
// coordinator drives. The screen itself lives with the local player; its library installs
// its maker (installMaker), and until then no player coordinator can be made.
// Main thread only: the screen calls its delegate there, the coordinator calls the screen there.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/src/Core/LinkReferrer.hpp"
#include "platform/core/Error.hpp"
#include "platform/reactive/Publisher.hpp"
#include "platform/ui/ViewController.hpp"
#include "restkit/src/tovix/Playlist/PlaylistItem.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkLocalPlayerScreen.hpp"

namespace tovix {

class VelkPlayerViewModel;

// The answer of a token refresh: the new token and the main programme's start, each absent
// when the refresh produced none (an absent start keeps the current one).
struct SessionAttributes {
    std::optional<std::string> token;
    std::optional<std::int64_t> startTime;
    bool operator==(const SessionAttributes&) const = default;
};

class VelkLocalPlayerViewControllerDelegate : public VelkViewControllerDismissable {
public:
    // The next episode is wanted: userInitiated after the countdown's play button, false when
    // the countdown ran out.
    virtual void didSelectAutoPlayNextLink(const VelkLink& link, bool userInitiated) = 0;
    // A cast session connected during local play; the position in whole seconds (0 unless
    // the main programme was playing).
    virtual void didConnectToCast(std::int64_t startTime) = 0;
    // Every time the screen is about to appear.
    virtual void viewWillAppear() = 0;
    // Deferred: each subscription fetches a fresh token and ends with one value or one failure,
    // delivered off the main queue.
    virtual platform::reactive::AnyPublisher<SessionAttributes, platform::Error> refreshTokenAndStartTime() = 0;
};

// The player screen as the coordinator drives it.
class VelkLocalPlayerViewControlling : public VelkLocalPlayerScreen {
public:
    using ItemType = restkit::PlaylistItem::ItemType;
    using Maker = std::function<std::shared_ptr<VelkLocalPlayerViewControlling>()>;

    // Held weakly; set by the coordinator.
    std::weak_ptr<VelkLocalPlayerViewControllerDelegate> delegate;

    // The screen as the view controller routing presents.
    virtual std::shared_ptr<platform::ui::ViewController> asViewController() = 0;
    // Starts (or restarts) local playback of a prepared view model.
    virtual void play(std::shared_ptr<VelkPlayerViewModel> viewModel, bool showMediaInfo,
                      std::optional<analytics::LinkReferrer> linkReferrer) = 0;
    // The type of the item playing; none when nothing plays.
    virtual std::optional<ItemType> currentPlaylistType() const = 0;
    // Tears the player down and dismisses the screen; once dismissed (and only while the
    // screen exists) it tells its delegate didDismissViewController, then runs the completion.
    void removePlayerAndDismiss(bool animated, std::function<void()> completion) override = 0;

    // The maker of new player screens (the local player's library installs it); none removes it.
    static void installMaker(Maker maker);
    // A new screen from the installed maker; none without one.
    static std::shared_ptr<VelkLocalPlayerViewControlling> make();
};

} // namespace tovix
