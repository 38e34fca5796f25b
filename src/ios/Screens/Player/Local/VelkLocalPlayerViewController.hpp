#pragma once
// The on-device player screen. The player coordinator makes it (installMaker), becomes its
// delegate and hands it a prepared view model through play(); the screen hosts the player
// overlay, whose queue player plays the view model's playlist, and tells the delegate when it
// appears, when the next episode is wanted, when a cast session takes over, when a refused
// stream needs a fresh token and when it has been dismissed.
//
// One class, its groups of operations in sources of their own: the screen and its life cycle
// (VelkLocalPlayerViewController.cpp), the queue and autoplay (…Playlist), observation
// (…Observation), stream failure recovery (…Recovery), the tick and resume-point writes
// (…Progress), controls, seeking and the inaction check (…Controls), now playing, remote
// commands, picture in picture and AirPlay (…SystemMedia), media events (…Analytics), audio and
// captions (…MediaSelection).
//
// Threads: main only. Whatever reaches the screen from elsewhere (notifications, item status,
// the player's rate, an item's end, the user-data write's answer) hops to main before it
// touches the screen, through the reply helper (platform/dispatch/Reply.hpp): a change
// reported on main is handled at once, as it is reported. Every deferred piece of work (timers, delays, subscriptions,
// completions) holds the screen weakly and does nothing once it is gone. All delays read the
// clock port.
//
// Resume points: a write never sends a position the player has not settled on. While the
// resume seek is owed (after the chime, after a failure) the tick writes nothing and the other
// writes send the owed position; a replacement stream goes on from where the failed one was.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analytics/src/Core/Event.hpp"
#include "analytics/src/Core/MediaAnalyticEmitter.hpp"
#include "analytics/src/Core/ModuleEventContext.hpp"
#include "analytics/src/Core/UserEventContext.hpp"
#include "analytics/src/SystemMonitorErrorAdaptor/SystemMonitorErrorAdaptor.hpp"
#include "audience-meter-reporter/OZTamReporter.hpp"
#include "platform/core/ErrorCases.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/media/CallObserver.hpp"
#include "platform/media/NowPlayingInfoCenter.hpp"
#include "platform/media/PictureInPictureController.hpp"
#include "platform/media/PlayerItem.hpp"
#include "platform/media/QueuePlayer.hpp"
#include "platform/media/UserActivity.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Extensions/VelkAlertDisplayable.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Screens/Player/Autoplay/VelkAutoPlayView.hpp"
#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionService.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionUIHostingController.hpp"
#include "src/ios/Screens/Player/Local/VelkPlayerView.hpp"
#include "src/ios/Screens/Player/Local/VelkVideoProgressSlider.hpp"
#include "src/ios/Screens/Player/VelkLocalPlayerViewControllerDelegate.hpp"
#include "src/ios/Screens/Player/VelkMediaAnalyticsContext.hpp"
#include "src/ios/Screens/Player/VelkPlayerViewModel.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Protocols/VelkQuilloInteractable.hpp"
#include "src/shared/Youbora/VelkYouboraController.hpp"

namespace tovix {

// The failures the player reports to the system monitor; the code is the case's position.
class VelkLocalPlayerError final : public platform::CaseError<VelkLocalPlayerError>,
                                   public analytics::SystemLogErrorReporting {
public:
    enum class Case { refreshTokenThenRetryError, playNextQualityVideoError };
    static constexpr std::string_view errorDomain = "tovix.VelkLocalPlayerError";

    explicit VelkLocalPlayerError(Case c) : case_(c) {}
    Case value() const { return case_; }
    std::size_t caseIndex() const { return static_cast<std::size_t>(case_); }
    // "refreshTokenThenRetry error", "playNextQualityVideo error".
    std::string localizedDescription() const override;
    platform::Error systemLogError() const override { return platform::Error(*this); }
    bool operator==(const VelkLocalPlayerError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

// A refused token: code -1102 (a file that may not be read), whatever the domain.
bool isNoPermissionsToReadFileError(const platform::Error& error);

class VelkLocalPlayerViewController : public platform::ui::ViewController,
                                      public VelkLocalPlayerViewControlling,
                                      public VelkAlertDisplayable,
                                      public analytics::MediaAnalyticEmitter,
                                      public analytics::ModuleEventEmitter,
                                      public VelkThemeable,
                                      public analytics::UserEventEmitter,
                                      public VelkDeviceAccessible,
                                      public VelkViewControllerDismissable,
                                      public VelkVideoProgressSliderAccessibilityDelegate,
                                      public platform::media::PictureInPictureControllerDelegate,
                                      public platform::media::CallObserverDelegate,
                                      public VelkAutoPlayViewDelegate,
                                      public TXCaptionServiceDelegate,
                                      public TXCaptionServiceDelegateDisplay,
                                      public TXCaptionServiceDelegateHide {
public:
    using ItemType = restkit::PlaylistItem::ItemType;
    using ItemPtr = platform::media::PlayerItemPtr;
    using PlayerAnalyticsData = VelkMediaAnalyticsContext;

    // The key under which the last progress handed to the user-data write is kept.
    static constexpr const char* lastProgressSentKey = "lastVideoProgressSentKey";
    // Posted by the cast manager when a cast device connects.
    static constexpr const char* castDidConnectNotification = "VelkCastDidConnect";
    static constexpr const char* errorTitle = "Error";
    static constexpr const char* errorMessage = "There was an error loading the video";
    static constexpr const char* nextVideoErrorMessage = "There was an error loading the next video";
    static constexpr const char* unableToLoadMessage = "Unable to load video with id:\n";
    static constexpr const char* stillWatchingMessage = "Are you still watching?";
    static constexpr const char* continueWatchingTitle = "Continue Watching";
    static constexpr const char* okTitle = "OK";
    static constexpr double skipInterval = 15;
    static constexpr double foregroundResumeDelay = 0.5;
    static constexpr double airPlaySeekCompletionDelay = 1.0;

    static std::shared_ptr<VelkLocalPlayerViewController> create();
    // Makes this the maker of the coordinator's player screens.
    static void installMaker();
    VelkLocalPlayerViewController();
    ~VelkLocalPlayerViewController() override;

    // ---- collaborators (the process-wide ones unless a test sets its own)
    // None: VelkUserManager::shared() at each write; a present null means no user manager.
    std::optional<std::shared_ptr<VelkQuilloInteractable>> userManager;
    std::shared_ptr<VelkLocalStorage> localStorage;
    std::shared_ptr<VelkConfig> velkConfig;

    // ---- the coordinator's face of the screen
    std::shared_ptr<platform::ui::ViewController> asViewController() override { return shared_from_this(); }
    void play(std::shared_ptr<VelkPlayerViewModel> viewModel, bool showMediaInfo,
              std::optional<analytics::LinkReferrer> linkReferrer) override;
    std::optional<ItemType> currentPlaylistType() const override;
    void removePlayerAndDismiss(bool animated, std::function<void()> completion) override;
    void removePlayerAndDismiss() { removePlayerAndDismiss(true, {}); }
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    // ---- view life cycle
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillTransition(platform::ui::Size size,
                            const std::shared_ptr<platform::ui::TransitionCoordinator>& coordinator) override;
    bool prefersHomeIndicatorAutoHidden() const override { return true; }
    bool prefersStatusBarHidden() const override { return true; }
    void touchesBegan(const std::vector<platform::ui::Touch>& touches) override;

    // ---- readable state
    const std::shared_ptr<VelkPlayerView>& playerView() const { return playerView_; }
    const platform::media::QueuePlayerPtr& player() const { return playerView_->player(); }
    const std::shared_ptr<VelkPlayerViewModel>& viewModel() const { return viewModel_; }
    const std::optional<analytics::LinkReferrer>& linkReferrer() const { return linkReferrer_; }
    analytics::CastType playCastType() const;
    std::optional<ItemType> nextPlaylistType() const;
    bool isCurrentItemChime() const;
    double lastProgressSent() const { return lastProgressSent_.value_or(0); }
    const std::shared_ptr<analytics::OZTamReporter>& oztam() const { return oztam_; }
    const std::shared_ptr<VelkYouboraController>& qualityOfServiceController() const {
        return qualityOfServiceController_;
    }
    const std::shared_ptr<platform::media::PictureInPictureController>& avPictureInPictureController() const {
        return avPictureInPictureController_;
    }
    const std::shared_ptr<platform::media::UserActivity>& universalSearchActivity() const {
        return universalSearchActivity_;
    }
    const std::shared_ptr<platform::dispatch::Timer>& inactionTimer() const { return inactionTimer_; }
    bool userInitiatedPauseAction() const { return userInitiatedPauseAction_; }
    bool needResumeAfterFailedRequest() const { return needResumeAfterFailedRequest_; }
    std::optional<double> liveStreamTimeDisparity() const { return liveStreamTimeDisparity_; }
    // The position a resume seek still owes, if one does.
    std::optional<double> pendingResumePosition() const;
    // The player position in whole seconds (0 when unknown).
    double currentTime() const;

    // ---- the alert actions (each read makes a new one)
    std::shared_ptr<platform::ui::AlertAction> okDismissAction();
    std::shared_ptr<platform::ui::AlertAction> continueWatchingAction();

    // ---- the countdown's delegate
    void requestAutoPlayback(bool userInitiated) override;
    void requestCancelAutoplay() override;

    // ---- controls (target-action; the sender may be absent)
    void handleCloseTap(const Sender& sender);
    void handlePlayPauseTap(const Sender& sender);
    void handleRewindTap(const Sender& sender);
    void handleForwardTap(const Sender& sender);
    void handleProgressValueSelected(const Sender& sender);
    void handleProgressValueScrubbing(const Sender& sender);
    void handleFullScreenTap(const Sender& sender);
    void handleClosedCaptionTap(const Sender& sender);
    void didChangeValueByAccessibility(VelkVideoProgressSlider& sender) override;
    TargetEvent ccEvent();

    // ---- picture in picture and calls
    void pictureInPictureControllerDidStopPictureInPicture(platform::media::PictureInPictureController&) override;
    void restoreUserInterfaceForPictureInPictureStop(platform::media::PictureInPictureController&,
                                                     std::function<void(bool restored)> completion) override;
    void callObserverCallChanged(platform::media::CallObserver& observer, const platform::media::Call& call) override;

    // The remote commands' handlers (registered once, at view load).
    virtual void setupMediaRemoteCommandCenter();

    // ---- the tick (the periodic observer calls it; tests may too)
    void handlePeriodicTick(double seconds);
    double adjustLiveStreamTimeDisparity(double t);
    void updateUsersVideoProgress(std::optional<double> progress);

private:
    friend struct VelkLocalPlayerViewControllerTestAccess;
    std::shared_ptr<VelkLocalPlayerViewController> self();
    std::weak_ptr<VelkLocalPlayerViewController> weakSelf();

    // life cycle
    void removePlayer();
    void resetViewOrientation();
    void showErrorAlert();

    // playlist
    std::optional<std::vector<ItemPtr>> createAVPlaylistItems();
    void registItemDidPlayToEndTime(const ItemPtr& item);
    void playListItemWillStart();
    void playlistItemDidStart();
    void playlistItemDidEnd(const platform::notifications::Notification& notification);
    void checkAutoPlayState();
    std::optional<ItemType> typeOfItem(const ItemPtr& item) const;
    bool isChimeItem(const ItemPtr& item) const;

    // observation
    void configureNotifications();
    void configureSubscriptions();
    void currentItemDidChange(const ItemPtr& item);
    void handleCastDidConnect();
    void handleDidEnterBackground();
    void handleWillEnterForeground();
    void handleVoiceOverStatusDidChange();
    void observeAudioDescriptionSetting(const std::string& keyPath);

    // recovery
    void handleItemStatus(const ItemPtr& item, platform::media::PlayerItemStatus status);
    bool isVideoMainItem(const ItemPtr& item) const;
    void resumeVideoIfApplicable();
    void refreshTokenThenRetry(const platform::Url& problemURL);
    void retryItemWithUpdatedToken(const platform::Url& problemURL);
    void playNextQualityVideo(const ItemPtr& failedItem);
    void reportFailure(VelkLocalPlayerError::Case errorCase, const std::string& message, const std::string& context);

    // progress
    void addAvQueuePlayerObservers(const platform::media::QueuePlayerPtr& player);
    void removeAvQueuePlayerObservers();
    void updatePlayProgress();
    void printError(const platform::Result<bool, VelkQuilloInteractError>& result);
    bool isUserLoggedIn() const;
    std::shared_ptr<VelkQuilloInteractable> currentUserManager() const;
    void noteMainPosition();

    // controls
    void seekToTime(double seconds);
    void emitSeek(analytics::Event::seekActionAttribute action);
    void performPausePlay(bool shouldPlay);
    void refreshPausePlayButton();
    void refreshControlsState(bool preferredAutoHide = true);
    void showControlsAlwaysWhenAnA11yFeatureIsOn();
    void hideProgressSliderOnLiveStream();
    void startInactionTimer(bool forceRestart = false);
    void refreshInactionTimer();
    void invalidateActionTimer();
    void handleInactionTimer();

    // system media
    void updateNowPlayingInfoCenter(float rate);
    void setupPictureInPicture();
    void removePictureInPicture();
    void checkAirPlayActiveState();
    void activateUniversalSearchActivity(const std::string& houseNumber);
    void deactivateUniversalSearchActivity();
    void update3DTouchQuickActions();

    // analytics
    std::optional<PlayerAnalyticsData> analyticData() const;
    void emitEvent(analytics::Event::media event, std::optional<PlayerAnalyticsData> preferredAnalyticsData = {});
    void emitFinishedEvent(std::optional<PlayerAnalyticsData> preferredAnalytics);
    void playlistItemDidEndAnalytics();
    void updateAnalyticsPlayProgress(double time);
    void loadOzTamReporter();
    std::optional<PlayerAnalyticsData> addPrerollTitle(const PlayerAnalyticsData& data) const;
    std::optional<PlayerAnalyticsData> addSeekAction(analytics::Event::seekActionAttribute action,
                                                     const PlayerAnalyticsData& data) const;
    void handleVelkAnayticsEvent(analytics::Event::media event, const PlayerAnalyticsData& analyticsData);
    void startQualityOfService();
    void updateQualityOfServiceContentType(ItemType type);

    // audio and captions (their own source)
    void refreshClosedCaption();
    void refreshAudioDescription();
    void updateMediaSelectionIcon();
    void handleAudibleMediaSettingsChanged();
    void addAudioDescrptionsAvaliabilityChangeObserver();
    void removeUserDefaultObserver();
    bool deferUntilItemIsReady(void (VelkLocalPlayerViewController::*member)());
    double mediaSelectionUpdateDelay() const;
    std::shared_ptr<MediaSelectionSectionViewModel> captionSection() const;
    std::shared_ptr<MediaSelectionSectionViewModel> audioSection() const;
    MediaSelectionSections mediaSelectionSections() const;
    void handleMediaSelectionUserAction(const MediaSelectionViewModel::UserAction& action,
                                        const std::shared_ptr<MediaSelectionViewModel>& model,
                                        const std::shared_ptr<MediaSelectionUIHostingController>& controller);
    void toggleClosedCaptions(bool closedCaptions);
    void showClosedCaptionsOnOffModal();
    void setAudioDescriptionPreference(bool isAudioDescription);
    bool updateNativeClosedCaptionText();
    void updateLegacyClosedCaptions();
    std::optional<std::string> currentPlaylistVttCaptionUrlString() const;
    void startCaptions(const std::optional<std::string>& webVttUrlString);
    double captionScheduleTime(const TXCaptionPtr& shown) const;
    void captionService(const std::shared_ptr<TXCaptionService>& service, bool didDetermineWhetherCaptionsExist,
                        const std::optional<platform::Url>& forEpisodeUrl) override;
    void display(const TXCaptionPtr& caption) override;
    void hide(const TXCaptionPtr& caption) override;

    // ---- fields
    std::shared_ptr<VelkPlayerView> playerView_;
    std::shared_ptr<VelkPlayerViewModel> viewModel_;
    std::optional<analytics::LinkReferrer> linkReferrer_;
    std::shared_ptr<platform::media::PictureInPictureController> avPictureInPictureController_;
    platform::reactive::AnyCancellable pictureInPicturePossibleObservation_;
    platform::media::TimeObserverToken playerTimeObserver_;
    const std::shared_ptr<platform::media::NowPlayingInfoCenter> nowPlayingInfoCenter_;
    std::shared_ptr<platform::media::MediaItemArtwork> mediaItemArtwork_;
    std::shared_ptr<analytics::OZTamReporter> oztam_;
    std::shared_ptr<platform::media::UserActivity> universalSearchActivity_;
    std::shared_ptr<platform::dispatch::Timer> inactionTimer_;
    std::shared_ptr<VelkYouboraController> qualityOfServiceController_;
    const std::shared_ptr<platform::media::CallObserver> callObserver_;
    std::vector<platform::reactive::AnyCancellable> cancellables_;
    std::vector<platform::reactive::AnyCancellable> cancellablesForCurrentPlayerItem_;
    std::optional<platform::reactive::AnyCancellable> retryCancellable_;
    bool isMediaSelectModalPresented_ = false;
    bool needResumeAfterFailedRequest_ = false;
    // The shown audio and captions picker's actions.
    platform::reactive::AnyCancellable mediaSelectionSubscription_;
    bool userInitiatedPauseAction_ = false;
    bool didObserveAudioDescriptionKey_ = false;
    std::optional<double> liveStreamTimeDisparity_;
    bool shouldCheckForDisparity_ = true;
    // Forgotten after a failed write and at each play().
    std::optional<double> lastProgressSent_;
    // Where a replacement stream resumes: the failed main item's last position.
    std::optional<double> failedItemPosition_;
    // The programme's resume seek owed after the chime.
    bool chimeResumePending_ = false;
    // The main item's last settled position while it played.
    std::optional<double> lastMainPosition_;
    // The legacy caption file of the item playing, and the watch on the audio-description key.
    std::shared_ptr<TXCaptionService> legacyCaptionService_;
    platform::store::DefaultsObservation audioDescriptionObservation_;
    // Track choices waiting for the current item to be ready.
    std::vector<platform::reactive::AnyCancellable> readyWaits_;
    std::weak_ptr<platform::media::PlayerItem> readyWaitItem_;
};

} // namespace tovix
