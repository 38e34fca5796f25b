// The player as the system sees it: the now-playing information, the remote commands, picture
// in picture, AirPlay, the episode activity and the home-screen quick action.
#include "platform/media/RemoteCommandCenter.hpp"
#include "platform/ui/Image.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"
#include "src/ios/Extensions/UIImageLoading.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Screens/Player/Local/VelkLocalPlayerViewController.hpp"

namespace tovix {

namespace mp = platform::media;

// Runs on each tick through updatePlayProgress. The entries are built only when the picture load
// answers: the rate is the one passed in, while duration and elapsed time are read at that later
// moment.
void VelkLocalPlayerViewController::updateNowPlayingInfoCenter(float rate) {
    if (!viewModel_)
        return;
    // The callback holds its own reference, so titles and artwork come from the same model even if
    // the screen has moved to another one meanwhile.
    auto model = viewModel_;
    const auto info = model->mediaInfoItem(VelkDeviceAccessible{}.deviceScreenWidth());
    const std::string path = info && info->keyartImagePath ? *info->keyartImagePath : std::string();
    UIImage::loadImagePath(path, [weak = weakSelf(), model, rate](const LoadImageResult& result) {
        auto screen = weak.lock();
        if (!screen)
            return;
        // The loaded picture wins over the header logo, and the empty image takes over when the
        // logo is missing, because the size is read from the image just below.
        std::shared_ptr<platform::ui::Image> image = UIImage::withAsset(VelkImageAsset::LogoHeader);
        if (!image)
            image = platform::ui::Image::empty();
        if (result.isSuccess() && result.value())
            image = result.value();
        const auto size = image->size();
        // The handler returns the same image whatever size is asked for, and its capture keeps
        // that image alive as long as the artwork needs it.
        auto artwork = mp::MediaItemArtwork::create(
            {size.width, size.height}, [image](mp::ArtworkSize) { return platform::AnyValue::box(image); });
        platform::AnyMap entries;
        entries.set(mp::MPMediaItemPropertyTitle, platform::AnyValue(model->model().showTitle().value_or("")));
        entries.set(mp::MPMediaItemPropertyArtist, platform::AnyValue(model->videoTitle().value_or("")));
        entries.set(mp::MPMediaItemPropertyArtwork, platform::AnyValue::box(artwork));
        entries.set(mp::MPNowPlayingInfoPropertyMediaType,
                    platform::AnyValue(static_cast<unsigned>(mp::NowPlayingInfoMediaType::video)));
        entries.set(mp::MPNowPlayingInfoPropertyIsLiveStream, platform::AnyValue(model->isLiveStream()));
        // Duration is 0 when there is no current item, and elapsed time is 0 when the player's
        // time cannot be read.
        entries.set(mp::MPMediaItemPropertyPlaybackDuration, platform::AnyValue(screen->playerView_->videoDuration()));
        entries.set(mp::MPNowPlayingInfoPropertyElapsedPlaybackTime,
                    platform::AnyValue(screen->playerView_->currentPlaybackTime().value_or(0)));
        entries.set(mp::MPNowPlayingInfoPropertyPlaybackRate, platform::AnyValue(rate));
        entries.set(mp::MPNowPlayingInfoPropertyDefaultPlaybackRate, platform::AnyValue(1.0));
        entries.set(mp::MPNowPlayingInfoPropertyExternalContentIdentifier,
                    platform::AnyValue(model->videoHouseNumber()));
        screen->nowPlayingInfoCenter_->setNowPlayingInfo(std::move(entries));
    });
}

// Binds the system's commands to the same handlers as the on-screen buttons; play, pause and
// toggle share one. Each call adds targets, so calling it twice would register every handler
// twice.
void VelkLocalPlayerViewController::setupMediaRemoteCommandCenter() {
    auto& center = *mp::RemoteCommandCenter::shared();
    using Action = void (VelkLocalPlayerViewController::*)(const Sender&);
    auto add = [weak = weakSelf()](mp::RemoteCommand& command, Action action) {
        // The command center is shared and can outlive the screen, so the target holds the screen
        // weakly. With the screen gone the command does nothing and still answers success.
        command.addTarget([weak, action](const mp::RemoteCommandEvent&) {
            if (auto screen = weak.lock())
                ((*screen).*action)(Sender());
            return mp::RemoteCommandHandlerStatus::success;
        });
    };
    add(center.playCommand(), &VelkLocalPlayerViewController::handlePlayPauseTap);
    add(center.pauseCommand(), &VelkLocalPlayerViewController::handlePlayPauseTap);
    add(center.togglePlayPauseCommand(), &VelkLocalPlayerViewController::handlePlayPauseTap);
    add(center.previousTrackCommand(), &VelkLocalPlayerViewController::handleRewindTap);
    add(center.nextTrackCommand(), &VelkLocalPlayerViewController::handleForwardTap);
}

// ---- picture in picture

void VelkLocalPlayerViewController::setupPictureInPicture() {
    // A controller that already exists is kept, so repeated calls change nothing until
    // removePictureInPicture has cleared it.
    if (avPictureInPictureController_)
        return;
    auto controller = mp::PictureInPictureController::create(playerView_->playerLayer());
    if (!controller || !mp::PictureInPictureController::isPictureInPictureSupported())
        return;
    // The delegate is set before the controller is stored, so the member never holds one without a
    // delegate.
    controller->setDelegate(std::static_pointer_cast<mp::PictureInPictureControllerDelegate>(self()));
    // Followed as the platform would report it; whether it is possible changes nothing here.
    pictureInPicturePossibleObservation_ = controller->pictureInPicturePossiblePublisher().sink([](bool) {});
    avPictureInPictureController_ = std::move(controller);
}

void VelkLocalPlayerViewController::removePictureInPicture() {
    if (!avPictureInPictureController_)
        return;
    // Resetting the controller lets setupPictureInPicture build a new one later; the observation
    // is cancelled with it because it belongs to that controller.
    avPictureInPictureController_.reset();
    pictureInPicturePossibleObservation_.cancel();
}

void VelkLocalPlayerViewController::pictureInPictureControllerDidStopPictureInPicture(mp::PictureInPictureController&) {}

void VelkLocalPlayerViewController::restoreUserInterfaceForPictureInPictureStop(
    mp::PictureInPictureController&, std::function<void(bool restored)> completion) {
    // The system waits for this answer before it finishes closing the floating window, so it is
    // given at once.
    if (completion)
        completion(true);
}

// ---- AirPlay

void VelkLocalPlayerViewController::checkAirPlayActiveState() {
    // With a cable-connected screen and no AirPlay the picture stays as it is.
    if (!viewModel_ || playerView_->isExternalScreenPresentCableOnly())
        return;
    const bool airPlay = playerView_->isAirPlayActive();
    // Called on each tick, but acts only when the AirPlay state and the visible container
    // disagree. Once showMediaInfo has hidden the player, the next tick matches neither branch and
    // the info is not rebuilt.
    if (airPlay && !playerView_->isPlayerHidden()) {
        playerView_->infoView()->refreshMediaInfo(viewModel_->mediaInfoItem(VelkDeviceAccessible{}.deviceScreenWidth()));
        playerView_->showMediaInfo();
        refreshControlsState(false);
    } else if (!airPlay && playerView_->isPlayerHidden()) {
        playerView_->showPlayer();
        refreshControlsState(true);
    }
}

// ---- episode activity and quick action

void VelkLocalPlayerViewController::activateUniversalSearchActivity(const std::string& houseNumber) {
    // Ends the earlier activity first, so this screen holds at most one.
    deactivateUniversalSearchActivity();
    auto activity = mp::UserActivity::create(velkConfig->universalSearchProgramDetailsActivity);
    // The identifier is set before becomeCurrent, so the activity is never advertised without its
    // content.
    activity->setExternalMediaContentIdentifier(houseNumber);
    universalSearchActivity_ = activity;
    activity->becomeCurrent();
}

void VelkLocalPlayerViewController::deactivateUniversalSearchActivity() {
    // Does nothing without an activity, which lets activateUniversalSearchActivity call it
    // unconditionally.
    if (universalSearchActivity_)
        universalSearchActivity_->invalidate();
    universalSearchActivity_.reset();
}

void VelkLocalPlayerViewController::update3DTouchQuickActions() {
    // Uses whatever currentPlaylistType gives at this moment; without a view model the quick
    // action stays as it was.
    if (viewModel_)
        viewModel_->update3DTouchQuickAction(currentPlaylistType());
}

} // namespace tovix
