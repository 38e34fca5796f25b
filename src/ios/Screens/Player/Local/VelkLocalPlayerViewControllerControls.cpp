// What each control does to playback, seeking and its report, pause and play, when the
// controls show and hide, the full-screen toggle, and the inaction check.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/OrientationRequests.hpp"
#include "platform/ui/Slider.hpp"
#include "src/ios/Screens/Player/Local/VelkLocalPlayerViewController.hpp"
#include "src/shared/Core/AirplayDetection.hpp"
#include "src/shared/Core/VelkUtil.hpp"

namespace tovix {

namespace {

std::shared_ptr<platform::ui::Slider> sliderOf(const Sender& sender) {
    // Gives null when the sender's element is not a slider, and the callers then leave playback
    // alone.
    return std::dynamic_pointer_cast<platform::ui::Slider>(sender.element());
}

// A target inside the item: never before its start nor past its end.
double clampToItem(double target, double duration) { return std::clamp(target, 0.0, std::max(0.0, duration)); }

} // namespace

// ---- actions

void VelkLocalPlayerViewController::handleCloseTap(const Sender&) { removePlayerAndDismiss(true, {}); }

void VelkLocalPlayerViewController::handlePlayPauseTap(const Sender&) {
    // The flag is read before playback changes: a tap while playing sets it to true and pauses, a
    // tap while paused clears it and plays.
    userInitiatedPauseAction_ = playerView_->isPlaying();
    performPausePlay(!userInitiatedPauseAction_);
    refreshInactionTimer();
}

void VelkLocalPlayerViewController::handleRewindTap(const Sender&) {
    auto time = playerView_->currentPlaybackTime();
    const double duration = playerView_->videoDuration();
    // Written as a negation so that a NaN duration is refused along with zero and negative ones.
    if (!time || !(duration > 0))
        return;
    // With 8 seconds played, 8 - 15 gives -7, which becomes 0, so the item restarts.
    seekToTime(clampToItem(std::max(0.0, *time - skipInterval), duration));
    refreshInactionTimer();
}

void VelkLocalPlayerViewController::handleForwardTap(const Sender&) {
    auto time = playerView_->currentPlaybackTime();
    const double duration = playerView_->videoDuration();
    if (!time || !(duration > 0))
        return;
    // The target stops 5 seconds short of the end: in a 100-second item, 40 goes to 55 and 90 goes
    // to 95 rather than 105. In a 3-second item the limit would be -2, which the clamp raises to
    // 0.
    seekToTime(clampToItem(std::min(*time + skipInterval, duration - 5), duration));
    refreshInactionTimer();
}

void VelkLocalPlayerViewController::handleProgressValueSelected(const Sender& sender) {
    auto slider = sliderOf(sender);
    if (!slider)
        return;
    const float value = slider->value();
    const double duration = playerView_->videoDuration();
    playerView_->updatePlayProgress(value, static_cast<float>(duration));
    if (duration > 0) {
        // A release near the end lands 10 seconds before it: in a 100-second item, 97 seeks to 90
        // and 60 stays 60. For a 6-second item the result of -4 is clamped to 0.
        const double target = value < duration - 10 ? value : duration - 10;
        seekToTime(clampToItem(target, duration));
    } else {
        // Nothing to seek in: the slider follows the player again.
        playerView_->isSeeking = false;
    }
    refreshInactionTimer();
}

void VelkLocalPlayerViewController::handleProgressValueScrubbing(const Sender& sender) {
    auto slider = sliderOf(sender);
    if (!slider)
        return;
    playerView_->updatePlayProgress(slider->value(), static_cast<float>(playerView_->videoDuration()));
    // Dragging moves only the display; no seek is made until the value is selected. The flag stays
    // set until the completion in seekToTime clears it, or handleProgressValueSelected does when
    // there is no duration.
    playerView_->isSeeking = true;
    refreshInactionTimer();
}

void VelkLocalPlayerViewController::handleFullScreenTap(const Sender&) {
    const auto frame = view()->frame();
    // Orientation is judged from the view's own frame, and a square frame counts as portrait.
    // Landscape asks for portrait, and portrait asks for landscape right.
    const bool landscape = frame.size.width > frame.size.height;
    const auto& version = platform::ui::Environment::shared()->systemVersion();
    // atoi stops at the first dot, so "16.4" compares as 16. From 16 on the change is a geometry
    // request, made only when there is a key window; earlier systems get the device orientation
    // value set instead.
    if (std::atoi(version.c_str()) >= 16) {
        if (!platform::ui::Application::shared()->keyWindow())
            return;
        platform::ui::OrientationRequests::requestGeometryUpdate(
            landscape ? platform::ui::InterfaceOrientationMask::portrait()
                      : platform::ui::InterfaceOrientationMask{platform::ui::InterfaceOrientationMask::landscapeRightBit});
        return;
    }
    platform::ui::OrientationRequests::setDeviceOrientationValue(
        landscape ? platform::ui::OrientationRequests::portraitValue
                  : platform::ui::OrientationRequests::landscapeRightValue);
}

void VelkLocalPlayerViewController::didChangeValueByAccessibility(VelkVideoProgressSlider& sender) {
    // Wraps the slider as a sender, so an accessibility change takes the same path as a released
    // drag, with the same limits and seek reports.
    handleProgressValueSelected(Sender(std::static_pointer_cast<platform::ui::AccessibilityElement>(
        std::static_pointer_cast<platform::ui::View>(sender.shared_from_this()))));
}

void VelkLocalPlayerViewController::touchesBegan(const std::vector<platform::ui::Touch>& touches) {
    ViewController::touchesBegan(touches);
    refreshInactionTimer();
}

TargetEvent VelkLocalPlayerViewController::ccEvent() {
    return TargetEvent::make(self(), "handleClosedCaptionTap:", &VelkLocalPlayerViewController::handleClosedCaptionTap);
}

// ---- seeking

void VelkLocalPlayerViewController::seekToTime(double seconds) {
    emitSeek(analytics::Event::seekActionAttribute::begin);
    // Whole seconds with a timescale of 1: 83.9 seeks to 83.
    const platform::media::MediaTime target(static_cast<std::int64_t>(std::trunc(seconds)), 1);
    // The completion's result is ignored, so the seeking flag is cleared and the end reported even
    // for a seek that did not finish.
    player()->seek(target, [weak = weakSelf()](bool) {
        // Over AirPlay the rest waits one more second, and the position is read only after that
        // wait.
        const double wait = AirplayDetection::isAirPlayActive() ? airPlaySeekCompletionDelay : 0;
        delay(wait, [weak] {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->playerView_->isSeeking = false;
            screen->emitSeek(analytics::Event::seekActionAttribute::end);
            screen->updateUsersVideoProgress(screen->currentTime());
        });
    });
}

void VelkLocalPlayerViewController::emitSeek(analytics::Event::seekActionAttribute action) {
    if (!viewModel_)
        return;
    auto data = analyticData();
    if (!data)
        return;
    // emitEvent runs once for the begin and once for the end of a seek, each time with a fresh
    // snapshot, so the two events carry their own positions.
    emitEvent(analytics::Event::media::seeked, addSeekAction(action, *data));
}

// ---- pause and play

void VelkLocalPlayerViewController::performPausePlay(bool shouldPlay) {
    float rate = 0;
    analytics::Event::media event = analytics::Event::media::paused;
    if (shouldPlay) {
        player()->play();
        event = analytics::Event::media::playbackResumed;
        rate = 1.0f;
    } else {
        player()->pause();
    }
    // Both the play button and the inaction check come through here, so each pause or resume is
    // reported, shown in now playing and written as a resume point.
    emitEvent(event, analyticData());
    updateNowPlayingInfoCenter(rate);
    updateUsersVideoProgress(currentTime());
}

void VelkLocalPlayerViewController::refreshPausePlayButton() {
    // An unknown playlist type also differs from program, so the first argument is true then too.
    playerView_->refreshPausePlayButton(currentPlaylistType() != ItemType::program, playerView_->isPlaying());
}

// ---- controls visibility

void VelkLocalPlayerViewController::refreshControlsState(bool preferredAutoHide) {
    // While VoiceOver runs, `preferredAutoHide` is ignored and false is passed in its place.
    if (platform::ui::Environment::shared()->isVoiceOverRunning())
        playerView_->showControls(false, false);
    else
        playerView_->showControls(true, preferredAutoHide);
}

void VelkLocalPlayerViewController::showControlsAlwaysWhenAnA11yFeatureIsOn() {
    playerView_->showControls(false, playerView_->shouldAutoHide());
}

void VelkLocalPlayerViewController::hideProgressSliderOnLiveStream() {
    // Without a view model the slider is shown.
    playerView_->showProgressSlider(!(viewModel_ && viewModel_->isLiveStream()));
}

// ---- the inaction check

void VelkLocalPlayerViewController::startInactionTimer(bool forceRestart) {
    const auto period = velkConfig->playerInactionPeriod();
    // A forced restart skips both checks below; otherwise a timer already held is left to run and
    // its period is not extended.
    if (!forceRestart) {
        if (viewModel_ && !viewModel_->isLiveStream() && viewModel_->mediaDuration() > period)
            return;
        if (inactionTimer_)
            return;
    }
    // The old timer is stopped before its pointer is replaced, since one left scheduled could
    // still fire and pause playback early.
    invalidateActionTimer();
    inactionTimer_ = platform::dispatch::Timer::scheduledTimer(
        static_cast<double>(period), false, [weak = weakSelf()](const std::shared_ptr<platform::dispatch::Timer>&) {
            if (auto screen = weak.lock())
                screen->handleInactionTimer();
        });
}

void VelkLocalPlayerViewController::refreshInactionTimer() {
    // Activity only renews a timer that exists; it never starts the check for a video that has
    // none.
    if (inactionTimer_)
        startInactionTimer(true);
}

void VelkLocalPlayerViewController::invalidateActionTimer() {
    if (inactionTimer_)
        inactionTimer_->invalidate();
    // The pointer is what startInactionTimer and refreshInactionTimer test, so it must be cleared
    // as well as invalidated.
    inactionTimer_.reset();
}

void VelkLocalPlayerViewController::handleInactionTimer() {
    // Pausing this way leaves `userInitiatedPauseAction_` untouched. The fired timer also stays in
    // `inactionTimer_`, so the next refreshInactionTimer begins a new period.
    performPausePlay(false);
    displayAlertMessage(std::nullopt, std::string(stillWatchingMessage), self(), nullptr, nullptr,
                        platform::ui::AlertControllerStyle::alert,
                        std::vector<std::shared_ptr<platform::ui::AlertAction>>{continueWatchingAction()});
}

} // namespace tovix
