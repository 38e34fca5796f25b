// The one-second tick of player time and the viewer's resume point: refreshed state on every
// tick, a write to the user-data service on every whole minute of player time and at the
// moments the other groups choose.
#include <cmath>
#include <iostream>

#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "platform/dispatch/Reply.hpp"
#include "src/ios/Screens/Player/Local/VelkLocalPlayerViewController.hpp"

namespace tovix {

void VelkLocalPlayerViewController::addAvQueuePlayerObservers(const platform::media::QueuePlayerPtr& queuePlayer) {
    if (playerTimeObserver_ || !queuePlayer)
        return;
    playerTimeObserver_ = queuePlayer->addPeriodicTimeObserver(
        platform::media::MediaTime(1'000'000'000, 1'000'000'000), platform::dispatch::DispatchQueue::main(),
        [weak = weakSelf()](platform::media::MediaTime time) {
            if (auto screen = weak.lock())
                screen->handlePeriodicTick(time.seconds());
        });
}

void VelkLocalPlayerViewController::removeAvQueuePlayerObservers() {
    if (!playerTimeObserver_)
        return;
    player()->removeTimeObserver(playerTimeObserver_);
    playerTimeObserver_.reset();
}

void VelkLocalPlayerViewController::handlePeriodicTick(double seconds) {
    updatePlayProgress();
    if (!std::isfinite(seconds))
        return;
    double p = seconds;
    if (viewModel_ && viewModel_->isLiveStream())
        p = adjustLiveStreamTimeDisparity(p);
    updateAnalyticsPlayProgress(p);
    // An owed resume seek means the player is not yet where the viewer was.
    if (pendingResumePosition())
        return;
    if (isVideoMainItem(player()->currentItem()))
        lastMainPosition_ = seconds;
    if (static_cast<std::int64_t>(std::trunc(p)) % 60 == 0)
        updateUsersVideoProgress(p);
}

void VelkLocalPlayerViewController::updatePlayProgress() {
    if (auto time = playerView_->currentPlaybackTime(); time && !playerView_->isSeeking)
        playerView_->updatePlayProgress(static_cast<float>(*time), static_cast<float>(playerView_->videoDuration()));
    auto item = player()->currentItem();
    if (item && item->isPlaybackLikelyToKeepUp() && player()->rate() == 1.0f)
        playerView_->showSpinner(false);
    refreshPausePlayButton();
    checkAirPlayActiveState();
    updateNowPlayingInfoCenter(player()->rate());
    checkAutoPlayState();
}

double VelkLocalPlayerViewController::adjustLiveStreamTimeDisparity(double t) {
    if (liveStreamTimeDisparity_)
        return t - *liveStreamTimeDisparity_;
    if (t > 0) {
        if (shouldCheckForDisparity_ && std::round(t) > 1)
            liveStreamTimeDisparity_ = t - 1;
        shouldCheckForDisparity_ = false;
    }
    return t;
}

double VelkLocalPlayerViewController::currentTime() const {
    const double time = playerView_->currentPlaybackTime().value_or(0);
    return std::trunc(time);
}

bool VelkLocalPlayerViewController::isUserLoggedIn() const {
    if (userManager) {
        if (auto manager = std::dynamic_pointer_cast<VelkUserManager>(*userManager))
            return manager->isLoggedInLastKnown();
        return *userManager && (*userManager)->user() != nullptr;
    }
    auto manager = VelkUserManager::shared();
    return manager && manager->isLoggedInLastKnown();
}

std::shared_ptr<VelkQuilloInteractable> VelkLocalPlayerViewController::currentUserManager() const {
    return userManager ? *userManager : VelkUserManager::shared();
}

void VelkLocalPlayerViewController::updateUsersVideoProgress(std::optional<double> progress) {
    if (!progress)
        return;
    // Until the owed resume seek lands, the position to keep is the owed one (the main item's,
    // whichever item, failed or none, the queue holds meanwhile).
    const auto pending = pendingResumePosition();
    if (pending)
        progress = pending;
    if (!std::isfinite(*progress) || *progress < 0)
        return;
    if (lastProgressSent_ == progress || !isUserLoggedIn())
        return;
    if (!pending && !isVideoMainItem(player()->currentItem()))
        return;
    if (!viewModel_)
        return;
    const auto showId = viewModel_->showId();
    if (!showId)
        return;
    // An owed position is the main item's, whatever the queue holds meanwhile.
    const auto type = pending ? std::optional<ItemType>(viewModel_->isLiveStream() ? ItemType::livestream
                                                                                  : ItemType::program)
                              : currentPlaylistType();
    const std::uint64_t toSend = type == ItemType::program ? static_cast<std::uint64_t>(std::trunc(*progress)) : 0;
    // An unread resume point is not overwritten before the viewer has watched past its first minute.
    if (viewModel_->resumePointUnknown && type == ItemType::program && toSend < 60)
        return;
    bool isDone = false;
    if (type == ItemType::livestream) {
        isDone = true;
    } else if (playerView_->videoDuration() > 0) {
        const auto cue = viewModel_->doneCuePoint();
        isDone = cue && *progress >= *cue;
    }
    lastProgressSent_ = progress;
    auto manager = currentUserManager();
    if (!manager)
        return;
    const double sent = *progress;
    manager->updateVideoProgress(
        viewModel_->videoHouseNumber(), *showId, toSend, isDone,
        // The answer comes off main; the screen is only touched (and released) there.
        platform::dispatch::each(weakSelf(), [sent](VelkLocalPlayerViewController& screen,
                                                    const platform::Result<bool, VelkQuilloInteractError>& result) {
            screen.printError(result);
            // A value that never reached the service may be sent again.
            if (!result.isSuccess() && screen.lastProgressSent_ == sent)
                screen.lastProgressSent_.reset();
        }));
}

void VelkLocalPlayerViewController::printError(const platform::Result<bool, VelkQuilloInteractError>& result) {
    if (!result.isSuccess())
        std::cerr << "UserManager error: " << result.error().localizedDescription() << std::endl;
}

} // namespace tovix
