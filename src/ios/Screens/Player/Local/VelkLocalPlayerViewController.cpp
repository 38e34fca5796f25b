/*
 * Runs the local player screen from wiring to tear-down. viewDidLoad() connects the player view's
 * controls, the player observers and the remote commands to this object. play() then takes a view
 * model, clears what was kept for the previous video, builds the playlist and starts it, or shows
 * an alert if no playlist comes back. removePlayer() saves progress, empties the queue and
 * detaches the screen's observers, and both dismissal paths go through it before the delegate is
 * told. Handlers given to alerts, transitions and dismissal hold the screen weakly, so a pending
 * one does not keep it alive.
 */
#include "src/ios/Screens/Player/Local/VelkLocalPlayerViewController.hpp"
#include "platform/dispatch/Reply.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/OrientationRequests.hpp"
#include "src/ios/Screens/Player/Local/Classification/VelkClassificationInfoViewModel.hpp"
#include "src/ios/Screens/Player/VelkPlayerCoordinator.hpp"

namespace tovix {

std::shared_ptr<VelkLocalPlayerViewController> VelkLocalPlayerViewController::create() {
    // Comes before make_shared because the constructor already creates the player view.
    registerVelkPlayerViewLayout();
    return std::make_shared<VelkLocalPlayerViewController>();
}

void VelkLocalPlayerViewController::installMaker() {
    // The base class has to be named: a plain installMaker here would find this function, which
    // hides the inherited one. The maker lets callers that know only the
    // VelkLocalPlayerViewControlling type obtain this screen.
    VelkLocalPlayerViewControlling::installMaker(
        []() -> std::shared_ptr<VelkLocalPlayerViewControlling> { return create(); });
}

VelkLocalPlayerViewController::VelkLocalPlayerViewController()
    : localStorage(VelkLocalStorage::shared()), velkConfig(VelkConfig::shared()),
      playerView_(VelkPlayerView::create()),
      nowPlayingInfoCenter_(platform::media::NowPlayingInfoCenter::defaultCenter()),
      callObserver_(platform::media::CallObserver::create()) {}

// Releasing the screen stops nothing: removePlayer() is the tear-down.
VelkLocalPlayerViewController::~VelkLocalPlayerViewController() = default;

std::shared_ptr<VelkLocalPlayerViewController> VelkLocalPlayerViewController::self() {
    // shared_from_this() needs an existing shared owner, so neither self() nor weakSelf() can be
    // used in the constructor. That is why the targets and delegates are connected in
    // viewDidLoad().
    return std::static_pointer_cast<VelkLocalPlayerViewController>(shared_from_this());
}

std::weak_ptr<VelkLocalPlayerViewController> VelkLocalPlayerViewController::weakSelf() { return self(); }

// ---- view life cycle

void VelkLocalPlayerViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto me = self();
    // The view must be in the hierarchy before its constraints are made, because they refer to its
    // superview.
    view()->addSubview(playerView_);
    playerView_->makeConstraints([](platform::ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    playerView_->configureUI(
        TargetEvent::make(me, "handlePlayPauseTap:", &VelkLocalPlayerViewController::handlePlayPauseTap),
        TargetEvent::make(me, "handleCloseTap:", &VelkLocalPlayerViewController::handleCloseTap),
        TargetEvent::make(me, "handleRewindTap:", &VelkLocalPlayerViewController::handleRewindTap),
        TargetEvent::make(me, "handleForwardTap:", &VelkLocalPlayerViewController::handleForwardTap),
        TargetEvent::make(me, "handleProgressValueSelected:",
                          &VelkLocalPlayerViewController::handleProgressValueSelected),
        TargetEvent::make(me, "handleProgressValueScrubbing:",
                          &VelkLocalPlayerViewController::handleProgressValueScrubbing));
    playerView_->configureFullScreenButton(
        TargetEvent::make(me, "handleFullScreenTap:", &VelkLocalPlayerViewController::handleFullScreenTap));
    playerView_->configureProgressSliderDelegate(
        std::weak_ptr<VelkVideoProgressSliderAccessibilityDelegate>(
            std::static_pointer_cast<VelkVideoProgressSliderAccessibilityDelegate>(me)));
    playerView_->autoPlayView()->delegate = std::static_pointer_cast<VelkAutoPlayViewDelegate>(me);
    addAvQueuePlayerObservers(player());
    configureNotifications();
    configureSubscriptions();
    setupMediaRemoteCommandCenter();
    // Passing the main queue has call changes delivered where the rest of the screen's work is
    // done.
    callObserver_->setDelegate(std::static_pointer_cast<platform::media::CallObserverDelegate>(me),
                               platform::dispatch::DispatchQueue::main());
}

void VelkLocalPlayerViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Repeated on every appearance, not just the first, so the audio session is active again when
    // the screen comes back.
    VelkPlayerCoordinator::activateSystemAudioPlaybackSession();
    refreshControlsState(true);
    if (auto d = delegate.lock())
        d->viewWillAppear();
}

void VelkLocalPlayerViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    platform::dispatch::each(weakSelf(), [](VelkLocalPlayerViewController& screen) { screen.resetViewOrientation(); })();
}

void VelkLocalPlayerViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Captions are stopped before the service is released. They may never have been started, hence
    // the check; resetting an empty pointer does nothing.
    if (legacyCaptionService_)
        legacyCaptionService_->stopCaptions();
    legacyCaptionService_.reset();
    invalidateActionTimer();
}

void VelkLocalPlayerViewController::viewWillTransition(
    platform::ui::Size size, const std::shared_ptr<platform::ui::TransitionCoordinator>& coordinator) {
    ViewController::viewWillTransition(size, coordinator);
    if (!coordinator)
        return;
    // The target size is captured because the closure runs later, with the rotation. A width of
    // 844 and a height of 390 pass true to the full-screen button; 390 by 844, or a square, passes
    // false.
    coordinator->animateAlongsideTransition(
        [weak = weakSelf(), size](const platform::ui::TransitionContext&) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->playerView_->autoPlayView()->setFrame({0, 0, size.width, size.height});
            screen->playerView_->updateFullScreenButton(size.width > size.height);
        },
        nullptr);
}

// ---- playing a view model

void VelkLocalPlayerViewController::play(std::shared_ptr<VelkPlayerViewModel> viewModel, bool showMediaInfo,
                                         std::optional<analytics::LinkReferrer> linkReferrer) {
    // A null view model leaves the current video and its state as they were.
    if (!viewModel)
        return;
    viewModel_ = std::move(viewModel);
    linkReferrer_ = std::move(linkReferrer);
    // A new video owes nothing of the last one: its resume point is written afresh.
    lastProgressSent_.reset();
    failedItemPosition_.reset();
    lastMainPosition_.reset();
    needResumeAfterFailedRequest_ = false;
    chimeResumePending_ = false;
    startQualityOfService();
    // The media information appears only if the caller asks for it and non-local playback is
    // active; either one alone is not enough.
    if (showMediaInfo && playerView_->isNonLocalPlaybackActive()) {
        playerView_->infoView()->refreshMediaInfo(viewModel_->mediaInfoItem());
        playerView_->showMediaInfo();
    }
    playerView_->setSubTitleText(viewModel_->mediaSubTitle());
    playerView_->setTitleText(viewModel_->mediaTitle());
    if (auto classification = viewModel_->model().classification())
        playerView_->setClassificationInfoViewModel(
            VelkClassificationInfoViewModel{*classification, viewModel_->model().classificationAdvice()});
    playerView_->showSpinner(true);
    playerView_->updatePlayProgressForResumePlayback(viewModel_->mainVideoStartTime(), viewModel_->mediaDuration());

    auto items = createAVPlaylistItems();
    // Without a playlist the method ends before the reporter, the search activity and the
    // inactivity timer are started. The alert carries the video's house number, and its OK button
    // closes the screen.
    if (!items) {
        playerView_->showSpinner(false);
        displayAlertMessage(std::nullopt, std::string(unableToLoadMessage) + viewModel_->videoHouseNumber(), self(),
                            nullptr, nullptr, platform::ui::AlertControllerStyle::alert,
                            std::vector<std::shared_ptr<platform::ui::AlertAction>>{okDismissAction()});
        return;
    }
    // After the chime the programme still owes its resume seek.
    chimeResumePending_ = viewModel_->mainVideoStartTime() > 0 &&
                          std::any_of(items->begin(), items->end(), [this](const ItemPtr& i) { return isChimeItem(i); });
    loadOzTamReporter();
    // This is the start time of the first playlist item, which can differ from the main video's
    // start time when a chime is in the list.
    const auto start = viewModel_->startTimeForPlaylistItem(0);
    playerView_->play(*items, start);
    playListItemWillStart();
    activateUniversalSearchActivity(viewModel_->videoHouseNumber());
    startInactionTimer(false);
    showControlsAlwaysWhenAnA11yFeatureIsOn();
    hideProgressSliderOnLiveStream();
}

// ---- removal and dismissal

void VelkLocalPlayerViewController::removePlayer() {
    update3DTouchQuickActions();
    // The position is read and saved while the current item is still in the player; the lines
    // below replace it with nothing and clear the queue.
    updateUsersVideoProgress(currentTime());
    emitFinishedEvent(std::nullopt);
    player()->pause();
    player()->replaceCurrentItem(nullptr);
    player()->removeAllItems();
    removeAvQueuePlayerObservers();
    removePictureInPicture();
    playerView_->clearTimers();
    playerView_->autoPlayView()->hide(false);
    playerView_->removeFromSuperview();
    updateNowPlayingInfoCenter(0);
    deactivateUniversalSearchActivity();
    invalidateActionTimer();
    removeUserDefaultObserver();
    resetViewOrientation();
}

void VelkLocalPlayerViewController::removePlayerAndDismiss(bool animated, std::function<void()> completion) {
    removePlayer();
    // The tear-down has already run by the time this is called. The delegate hears of the
    // dismissal before the caller's completion runs, and both depend on the screen still being
    // alive at that point.
    dismiss(animated, [weak = weakSelf(), completion = std::move(completion)] {
        auto screen = weak.lock();
        if (!screen)
            return;
        if (auto d = screen->delegate.lock())
            d->didDismissViewController(screen);
        if (completion)
            completion();
    });
}

// Handles a dismissal that has already taken place, so it tears down without calling dismiss().
// The argument is not used: the delegate is always given this screen.
void VelkLocalPlayerViewController::didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) {
    removePlayer();
    if (auto d = delegate.lock())
        d->didDismissViewController(self());
}

// ---- orientation

void VelkLocalPlayerViewController::resetViewOrientation() {
    if (!isPhone())
        return;
    const auto& version = platform::ui::Environment::shared()->systemVersion();
    // atoi reads only the leading digits, so "16.4" gives 16 and "15.7" gives 15. A string that
    // does not start with a number gives 0 and takes the older route below.
    if (std::atoi(version.c_str()) >= 16) {
        // With no key window nothing is requested, and the return below keeps the older route from
        // being tried instead.
        if (platform::ui::Application::shared()->keyWindow())
            platform::ui::OrientationRequests::requestGeometryUpdate(platform::ui::InterfaceOrientationMask::portrait());
        return;
    }
    platform::ui::OrientationRequests::setDeviceOrientationValue(platform::ui::OrientationRequests::portraitValue);
}

// ---- alerts

std::shared_ptr<platform::ui::AlertAction> VelkLocalPlayerViewController::okDismissAction() {
    // Shared by the playlist failure in play() and by showErrorAlert(), so confirming either alert
    // tears down the player and closes the screen.
    return platform::ui::AlertAction::create(okTitle, platform::ui::AlertActionStyle::default_,
                                             [weak = weakSelf()](platform::ui::AlertAction&) {
                                                 if (auto screen = weak.lock())
                                                     screen->removePlayerAndDismiss();
                                             });
}

std::shared_ptr<platform::ui::AlertAction> VelkLocalPlayerViewController::continueWatchingAction() {
    // A tap after the screen has gone does nothing. Otherwise playback is handled first and the
    // inactivity timer is started after it, with true where play() passes false.
    return platform::ui::AlertAction::create(continueWatchingTitle, platform::ui::AlertActionStyle::default_,
                                             [weak = weakSelf()](platform::ui::AlertAction&) {
                                                 auto screen = weak.lock();
                                                 if (!screen)
                                                     return;
                                                 screen->performPausePlay(true);
                                                 screen->startInactionTimer(true);
                                             });
}

void VelkLocalPlayerViewController::showErrorAlert() {
    // Unlike the alert in play(), this one has a title and a fixed message without the video's
    // house number.
    displayAlertMessage(std::string(errorTitle), std::string(errorMessage), self(), nullptr, nullptr,
                        platform::ui::AlertControllerStyle::alert,
                        std::vector<std::shared_ptr<platform::ui::AlertAction>>{okDismissAction()});
}

} // namespace tovix
