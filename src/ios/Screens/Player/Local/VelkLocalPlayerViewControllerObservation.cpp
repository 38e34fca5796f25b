// What the player screen follows: the system's notifications, the queue player's rate and
// current item, the current item's buffer and status, and phone calls. Whatever is posted off
// the main thread is handled on main.
#include <cmath>

#include "platform/media/MediaTime.hpp"
#include "platform/dispatch/Reply.hpp"
#include "platform/reactive/NotificationPublisher.hpp"
#include "platform/ui/AccessibilitySettings.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Keyboard.hpp"
#include "src/ios/Screens/Player/Local/VelkLocalPlayerViewController.hpp"
#include "src/ios/Screens/Player/VelkPlayerCoordinator.hpp"
#include "src/shared/Core/VelkUtil.hpp"

namespace tovix {

namespace {

using platform::notifications::Notification;
using platform::ui::AccessibilitySetting;
using Handler = void (VelkLocalPlayerViewController::*)();

} // namespace

void VelkLocalPlayerViewController::configureNotifications() {
    // Two centres are used: the application's for its life cycle, casting and media selection
    // changes, the environment's for accessibility settings and keyboards. Observing a name on the
    // wrong one would bring no notification.
    const auto appCenter = platform::ui::Application::shared()->notificationCenter();
    const auto deviceCenter = platform::ui::Environment::shared()->notificationCenter();
    // Each subscription lives in cancellables_ and reaches the screen through a weak reference, so
    // a pending notification does not keep the screen alive. The captured this is used only while
    // this method runs.
    auto observe = [this](const std::shared_ptr<platform::notifications::NotificationCenter>& center,
                          std::string name, std::function<void(VelkLocalPlayerViewController&)> handler) {
        platform::reactive::notificationPublisher(center, std::move(name))
            .sink(platform::dispatch::observer(
                weakSelf(), [handler = std::move(handler)](VelkLocalPlayerViewController& screen,
                                                           const Notification&) { handler(screen); }))
            .store(cancellables_);
    };
    // Shared by the settings and keyboard changes whose only effect is on whether the controls
    // stay up.
    auto a11y = [](VelkLocalPlayerViewController& s) { s.showControlsAlwaysWhenAnA11yFeatureIsOn(); };
    auto setting = [](AccessibilitySetting s) { return std::string(platform::ui::notificationName(s)); };

    observe(appCenter, castDidConnectNotification, [](auto& s) { s.handleCastDidConnect(); });
    observe(appCenter, std::string(platform::ui::Application::didEnterBackgroundNotification),
            [](auto& s) { s.handleDidEnterBackground(); });
    observe(appCenter, std::string(platform::ui::Application::willEnterForegroundNotification),
            [](auto& s) { s.handleWillEnterForeground(); });
    // VoiceOver needs its own handler because the state of the controls has to be refreshed before
    // deciding whether to keep them shown.
    observe(deviceCenter, setting(AccessibilitySetting::voiceOverRunning), [](auto& s) {
        s.handleVoiceOverStatusDidChange();
        s.showControlsAlwaysWhenAnA11yFeatureIsOn();
    });
    observe(deviceCenter, setting(AccessibilitySetting::assistiveTouchRunning), a11y);
    observe(deviceCenter, setting(AccessibilitySetting::guidedAccessEnabled), a11y);
    observe(deviceCenter, setting(AccessibilitySetting::switchControlRunning), a11y);
    observe(deviceCenter, std::string(platform::ui::Keyboard::hardwareKeyboardDidConnectNotification), a11y);
    observe(deviceCenter, std::string(platform::ui::Keyboard::hardwareKeyboardDidDisconnectNotification), a11y);
    observe(deviceCenter, setting(AccessibilitySetting::closedCaptioningEnabled),
            [](auto& s) { s.refreshClosedCaption(); });
    // Keeps the button in step with selections however they were made, including those made by the
    // item->select calls of this class.
    observe(appCenter, platform::media::PlayerItemMediaSelectionDidChangeNotification,
            [](auto& s) { s.updateMediaSelectionIcon(); });
    observe(deviceCenter, setting(AccessibilitySetting::audioDescriptionPreferred),
            [](auto& s) { s.handleAudibleMediaSettingsChanged(); });
    // This one is a key-value observation rather than a notification, so it is not in
    // cancellables_ and is ended by removeUserDefaultObserver.
    addAudioDescrptionsAvaliabilityChangeObserver();
}

void VelkLocalPlayerViewController::configureSubscriptions() {
    // The rate itself is ignored; any change makes the button read the player's state again.
    player()
        ->ratePublisher()
        .sink(platform::dispatch::observer(weakSelf(), [](VelkLocalPlayerViewController& screen, float) {
            screen.refreshPausePlayButton();
        }))
        .store(cancellables_);
    // A null current item is filtered out, so when the queue runs empty the last item's
    // subscriptions and screen state stay as they were.
    player()
        ->currentItemPublisher()
        .filter([](const ItemPtr& item) { return item != nullptr; })
        .receive(platform::dispatch::DispatchQueue::main())
        .sink([weak = weakSelf()](const ItemPtr& item) {
            if (auto screen = weak.lock())
                screen->currentItemDidChange(item);
        })
        .store(cancellables_);
}

void VelkLocalPlayerViewController::currentItemDidChange(const ItemPtr& item) {
    playlistItemDidStart();
    // Drops the previous item's subscriptions, so that its buffer and status no longer drive the
    // spinner or handleItemStatus. Subscriptions meant to outlast an item belong in cancellables_.
    cancellablesForCurrentPlayerItem_.clear();
    const auto spinner = platform::dispatch::observer(
        weakSelf(), [](VelkLocalPlayerViewController& screen, bool show) { screen.playerView_->showSpinner(show); });
    // Two publishers feed one spinner and the latest value wins. An empty buffer sends true and
    // shows it; likely to keep up sends true, which the map below turns into false, and hides it.
    item->isPlaybackBufferEmptyPublisher().sink(spinner).store(cancellablesForCurrentPlayerItem_);
    item->isPlaybackLikelyToKeepUpPublisher()
        .map([](bool keepsUp) { return !keepsUp; })
        .sink(spinner)
        .store(cancellablesForCurrentPlayerItem_);
    // Held weakly so that a subscription to the item's own publisher does not keep the item alive.
    // A status arriving after the item has gone is dropped.
    std::weak_ptr<platform::media::PlayerItem> weakItem = item;
    item->statusPublisher()
        .sink(platform::dispatch::observer(
            weakSelf(), [weakItem](VelkLocalPlayerViewController& screen, platform::media::PlayerItemStatus status) {
                if (auto observed = weakItem.lock())
                    screen.handleItemStatus(observed, status);
            }))
        .store(cancellablesForCurrentPlayerItem_);
}

void VelkLocalPlayerViewController::observeAudioDescriptionSetting(const std::string& keyPath) {
    // Goes through dispatch::each, so the handler reaches the screen on main whichever thread the
    // call came from. Changes to other keys are ignored.
    platform::dispatch::each(weakSelf(), [](VelkLocalPlayerViewController& screen, const std::string& changed) {
        if (changed == platform::rawValue(VelkLocalStorage::StorageKeys::audioDescriptionKey))
            screen.handleAudibleMediaSettingsChanged();
    })(keyPath);
}

// ---- handlers

void VelkLocalPlayerViewController::handleCastDidConnect() {
    // Local playback stops before the position is read, so the value handed to the cast session
    // does not move on.
    player()->pause();
    playerView_->showSpinner();
    // Stays 0 unless a position is pending or a programme is playing: a preroll's or live stream's
    // own time means nothing as a start position for the programme.
    std::int64_t startTime = 0;
    if (auto pending = pendingResumePosition()) {
        // The chime or a failure still holds the programme's position: that is where it goes on.
        startTime = static_cast<std::int64_t>(std::trunc(*pending));
    } else if (auto time = playerView_->currentPlaybackTime();
               time && std::isfinite(*time) && currentPlaylistType() == ItemType::program) {
        // Cut to whole seconds and never negative: 93.7 becomes 93, and -0.4 becomes 0.
        startTime = static_cast<std::int64_t>(std::trunc(std::max(0.0, *time)));
    }
    if (auto d = delegate.lock())
        d->didConnectToCast(startTime);
}

void VelkLocalPlayerViewController::handleDidEnterBackground() {
    update3DTouchQuickActions();
    const bool pictureInPicture =
        avPictureInPictureController_ && avPictureInPictureController_->isPictureInPictureActive();
    // Applies only while playing. A paused video falls through to the branches below, even with
    // AirPlay or picture in picture active.
    if (playerView_->isPlaying() && (playerView_->isAirPlayActive() || pictureInPicture)) {
        // Playback goes on elsewhere; the app may not come back, so keep the position.
        updateUsersVideoProgress(currentTime());
        return;
    }
    if (localStorage->playInBackground()) {
        // iOS pauses a video player that is still attached to a layer when the app goes to the
        // background. Detaching it lets the sound go on; handleWillEnterForeground attaches it
        // again.
        playerView_->playerLayer()->setPlayer(nullptr);
        updateUsersVideoProgress(currentTime());
        return;
    }
    performPausePlay(false);
}

void VelkLocalPlayerViewController::handleWillEnterForeground() {
    // Undoes the detaching done for background play; without it the sound would go on with no
    // picture. If nothing was detached, the layer is given the same player again.
    playerView_->playerLayer()->setPlayer(player());
    VelkPlayerCoordinator::activateSystemAudioPlaybackSession();
    // The conditions are checked after the delay, not before, so a picker opened or a pause made
    // in the meantime still prevents the resume.
    delay(foregroundResumeDelay, [weak = weakSelf()] {
        auto screen = weak.lock();
        if (!screen || screen->isMediaSelectModalPresented_ || screen->userInitiatedPauseAction_)
            return;
        screen->player()->play();
        screen->playerView_->refreshPausePlayButton(false, false);
    });
}

void VelkLocalPlayerViewController::handleVoiceOverStatusDidChange() { refreshControlsState(); }

void VelkLocalPlayerViewController::callObserverCallChanged(platform::media::CallObserver&,
                                                            const platform::media::Call& call) {
    platform::dispatch::observer(weakSelf(), [](VelkLocalPlayerViewController& s, const platform::media::Call& call) {
        // Only the end of a call matters, and only for a live stream, which has moved on during
        // the call. Other item types are not resumed here.
        if (!call.hasEnded)
            return;
        auto item = s.player()->currentItem();
        if (!item || s.currentPlaylistType() != ItemType::livestream)
            return;
        const auto ranges = item->seekableTimeRanges();
        // The end of the first seekable range is taken as the live edge. isNumeric rules out an
        // end that is invalid or indefinite and cannot be sought to; in that case, or with no
        // range, the player view is started again with the queue's items.
        if (!ranges.empty() && ranges.front().end().isNumeric()) {
            s.player()->play();
            item->seek(ranges.front().end());
            return;
        }
        s.playerView_->play(s.player()->items(), std::nullopt);
    })(call);
}

} // namespace tovix
