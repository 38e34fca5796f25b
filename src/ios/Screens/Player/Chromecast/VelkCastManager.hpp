#pragma once
// The one owner of cast sending: sets the cast library up for the broadcaster's receiver
// application, styles and docks the ready-made controls, tells the screens above the docked
// mini controller how much bottom inset to keep, reacts to cast-state and session events,
// mirrors the device's output volume onto the cast device, loads programmes on the receiver
// and keeps the receiver's caption and audio-description tracks in step with the settings.
//
// Threads: main only, with one exception: the settings observations run on the thread that
// wrote the setting; they read the one-shot flag (atomic) there and post their push to main.
// Session failures and ends are handled in a later main turn. Deferred work holds the manager
// weakly and does nothing once it is gone. The hosts are held weakly too: a released screen
// is not kept alive by its registration.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/cast/CastContext.hpp"
#include "platform/cast/DeviceVolumeController.hpp"
#include "platform/cast/ExpandedMediaControlsViewController.hpp"
#include "platform/cast/MiniMediaControlsViewController.hpp"
#include "platform/cast/RemoteMediaClient.hpp"
#include "platform/cast/Request.hpp"
#include "platform/cast/SessionManager.hpp"
#include "platform/dispatch/Reply.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/store/UserDefaults.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Extensions/VelkAlertDisplayable.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Screens/Player/Chromecast/VelkCastManaging.hpp"
#include "src/shared/Core/VelkConfigProvider.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Protocols/VelkQuilloInteractable.hpp"

namespace tovix {

class VelkCastManager : public VelkCastManaging,
                        public VelkThemeable,
                        public VelkAlertDisplayable,
                        public platform::cast::SessionManagerListener,
                        public platform::cast::MiniMediaControlsViewControllerDelegate,
                        public platform::cast::RequestDelegate,
                        public platform::cast::RemoteMediaClientListener,
                        public std::enable_shared_from_this<VelkCastManager> {
public:
    using ItemType = restkit::PlaylistItem::ItemType;
    using MediaTracks = std::optional<std::vector<platform::cast::MediaTrack>>;

    static constexpr const char* castDidConnectNotification = "VelkCastDidConnect";
    static constexpr const char* castInProgressNotification = "VelkCastInProgress";
    static constexpr const char* castingErrorTitle = "Casting Error";
    static constexpr const char* castLoadErrorTitle = "Cast load error";
    static constexpr const char* castLoadErrorMessage = "There was a problem attempting to play video.";
    // After the device dropped the session; the title is "Connection to <device name> lost".
    static constexpr const char* castLostMessage =
        "Playback on the TV has stopped. You can resume on this device from where it stopped.";
    // The lost-connection alert's offer: the local player, from the receiver's last position.
    static constexpr const char* resumeHereTitle = "Resume on this device";
    static constexpr const char* closedCaptionsKeyPath = "captions";
    static constexpr const char* audioDescriptionKeyPath = "kAudioDescriptionKey";

    // Runs the whole set-up. Null arguments: the process default centre, the library's shared
    // context, VelkConfig::shared() and VelkLocalStorage::shared() (the settings store whose
    // standard defaults are observed; tests give their own).
    static std::shared_ptr<VelkCastManager>
    create(std::shared_ptr<platform::ui::ViewController> hostViewController,
           std::shared_ptr<platform::notifications::NotificationCenter> notificationCenter = nullptr,
           std::shared_ptr<platform::cast::CastContext> castContext = nullptr,
           std::shared_ptr<const VelkConfigProvider> velkConfig = nullptr,
           std::shared_ptr<VelkLocalStorage> localstorage = nullptr);
    ~VelkCastManager() override;
    VelkCastManager(const VelkCastManager&) = delete;
    VelkCastManager& operator=(const VelkCastManager&) = delete;

    // ---- fields
    const std::shared_ptr<platform::notifications::NotificationCenter>& notificationCenter() const {
        return notificationCenter_;
    }
    const std::shared_ptr<platform::cast::ExpandedMediaControlsViewController>& expandedControls() const {
        return expandedControls_;
    }
    const std::shared_ptr<platform::cast::MiniMediaControlsViewController>& miniMediaControls() const {
        return miniMediaControls_;
    }
    const std::shared_ptr<platform::ui::View>& miniMediaControlsContainer() const {
        return miniMediaControlsContainer_;
    }
    const std::shared_ptr<platform::ui::ViewController>& vc() const { return vc_; }
    virtual std::shared_ptr<VelkEmbbededChromeCastMiniplayer> homeTableView() const {
        return homeTableView_.lock();
    }
    virtual void setHomeTableView(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>& host) {
        homeTableView_ = host;
    }
    virtual std::shared_ptr<VelkEmbbededChromeCastMiniplayer> menuTableView() const {
        return menuTableView_.lock();
    }
    virtual void setMenuTableViewHost(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>& host) {
        menuTableView_ = host;
    }
    virtual std::shared_ptr<VelkEmbbededChromeCastMiniplayer>
    searchFilterEmbeddedChromeCastMiniplayer() const {
        return searchFilter_.lock();
    }
    virtual void setSearchFilterHost(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>& host) {
        searchFilter_ = host;
    }
    double searchFilterBottomInsetPadding() const { return searchFilterBottomInsetPadding_; }
    const std::shared_ptr<platform::cast::CastContext>& castContext() const { return castContext_; }
    const std::shared_ptr<platform::cast::DeviceVolumeController>& volumeController() const {
        return volumeController_;
    }
    virtual const std::optional<platform::reactive::AnyCancellable>& volumeObserver() const {
        return volumeObserver_;
    }
    virtual void setVolumeObserver(std::optional<platform::reactive::AnyCancellable> observer) {
        volumeObserver_ = std::move(observer);
    }
    virtual const std::shared_ptr<VelkLocalStorage>& localstorage() const { return localstorage_; }
    virtual void setLocalstorage(std::shared_ptr<VelkLocalStorage> storage) {
        localstorage_ = std::move(storage);
    }
    const std::shared_ptr<const VelkConfigProvider>& velkConfig() const { return velkConfig_; }
    virtual bool shouldIgnoreNextAudioDescriptionNotification() const {
        return ignoreNextAudioDescription_.load();
    }
    virtual void setShouldIgnoreNextAudioDescriptionNotification(bool value) {
        ignoreNextAudioDescription_ = value;
    }

    // The session manager.
    std::shared_ptr<platform::cast::SessionManager> castSession() const;

    // ---- VelkCastManaging
    bool isCasting() const override;
    // Stores the host (weakly); applies no inset until the next showMiniControls.
    void
    setHomeScreenTableView(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>& viewController) override;
    void setMenuTableView(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>& viewController) override;
    // Stores the host (weakly) and gives it its inset at once.
    void setSearchFilterEmbeddedChromeCastMiniplayer(
        const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>& embeddedViewModel) override;
    bool isMiniMediaControlsContainerHidden() const override;
    double miniMediaControlsMinHeight() const override;
    void play(const std::shared_ptr<VelkPlayerViewModel>& viewModel, std::optional<ItemType> playlistItemType,
              std::uint64_t resumeTime) override;

    // ---- the docked mini controller
    void showMiniControls(bool shouldAppear = true);
    void configureMiniControlsIfNeeded();
    void setSearchFilterInset();
    void styleCastControllers();

    // ---- queue loading: the view model's programme reference on the connected receiver, then
    // the expanded controls; "Cast load error" without a session, a client or a data item.
    void play(const std::shared_ptr<VelkPlayerViewModel>& viewModel, std::optional<ItemType> playlistItemType,
              std::optional<std::uint64_t> resumeTime);
    // The load itself, once the gate let the video through.
    void loadQueue(const std::shared_ptr<VelkPlayerViewModel>& viewModel, std::optional<ItemType> playlistItemType,
                   std::optional<std::uint64_t> resumeTime);

    // ---- track synchronisation
    void updateMediaSelection(const std::shared_ptr<platform::cast::RemoteMediaClient>& client);
    std::optional<std::int64_t> closedCaptionTrackID(const MediaTracks& tracks) const;
    std::optional<std::vector<std::int64_t>> audioTrackIDs(const MediaTracks& tracks) const;
    void syncLocalSettingWithChromecast(const MediaTracks& mediaTracks,
                                        const std::vector<std::int64_t>& activeTracksID);
    // The settings-store observation (any thread).
    void observeValue(const std::string& keyPath);

    // ---- cast library roles
    void miniMediaControlsViewControllerShouldAppear(
        const std::shared_ptr<platform::cast::MiniMediaControlsViewController>& controller,
        bool shouldAppear) override;
    void sessionManagerDidFailToStartSession(const Manager& manager, const Session& session,
                                             const platform::Error& error) override;
    void sessionManagerDidEndSession(const Manager& manager, const Session& session,
                                     const std::optional<platform::Error>& error) override;
    void remoteMediaClientDidStartMediaSession(
        const std::shared_ptr<platform::cast::RemoteMediaClient>& client) override;
    void remoteMediaClientDidUpdateMediaMetadata(
        const std::shared_ptr<platform::cast::RemoteMediaClient>& client,
        const std::optional<platform::cast::MediaMetadata>& metadata) override;
    void remoteMediaClientDidUpdateMediaStatus(
        const std::shared_ptr<platform::cast::RemoteMediaClient>& client,
        const std::shared_ptr<const platform::cast::MediaStatus>& status) override;
    void sessionManagerWillEndSession(const Manager& manager, const Session& session) override;

    // ---- after a lost device: what the last load sent plays on this device from the
    // receiver's last position (its player link, routed by the root coordinator over the
    // screen on show).
    struct LocalResume {
        std::string contentID;
        // The video's own address ("/video/<house number>").
        std::string link;
        bool isLive = false;
        // The receiver's position when the session ended (whole seconds); none for live.
        std::optional<std::uint64_t> position;
    };
    // The link the offer opens: the video's address with "?play=1&resumeTime=<position>".
    static std::string localPlayerLink(const LocalResume& resume);

    // ---- the viewer's resume point while casting: the programme the last load sent keeps its
    // history entry as it plays on the receiver: a write at every whole minute of the
    // receiver's position, one when the session ends (the position the viewer left it at) and
    // one, done, when it finishes. The user manager is VelkUserManager::shared() unless set.
    void setUserManager(std::shared_ptr<VelkQuilloInteractable> manager) { userManager_ = std::move(manager); }

protected:
    VelkCastManager(std::shared_ptr<platform::ui::ViewController> hostViewController,
                    std::shared_ptr<platform::notifications::NotificationCenter> notificationCenter,
                    std::shared_ptr<const VelkConfigProvider> velkConfig,
                    std::shared_ptr<VelkLocalStorage> localstorage);

private:
    void setUp(std::shared_ptr<platform::cast::CastContext> injectedContext);
    void castDeviceDidChange();
    void notifyWhenCastInProgress();
    void addOutputVolumeChangeObserver();
    void addClosedCaptionSettingChangeObserver();
    void addAudioDescrptionsAvaliabilityChangeObserver();
    std::shared_ptr<platform::cast::RemoteMediaClient> currentClient() const;
    std::optional<std::vector<platform::cast::MediaQueueItem>>
    createMediaQueueItems(const std::shared_ptr<VelkPlayerViewModel>& viewModel,
                          std::optional<ItemType> playlistItemType,
                          std::optional<std::uint64_t> resumeTime) const;
    void dismissCurrentDefaultExpandedMediaControlsViewController(std::function<void()> completion);
    std::weak_ptr<VelkCastManager> weakSelf() { return weak_from_this(); }
    void startCastProgress(const std::shared_ptr<VelkPlayerViewModel>& viewModel, const std::string& contentID);
    void followCastProgress(const std::shared_ptr<platform::cast::RemoteMediaClient>& client);
    void writeCastProgress(double position, bool finished);
    std::shared_ptr<VelkQuilloInteractable> progressUserManager() const;
    void rememberLocalResume(const std::shared_ptr<VelkPlayerViewModel>& viewModel, const std::string& contentID);
    void openLocalPlayer(const LocalResume& resume) const;

    // What the last load sent, for its history entry.
    struct CastProgress {
        std::string contentID;
        std::string houseNumber;
        std::int64_t showId = 0;
        std::optional<double> doneCuePoint;
        std::optional<std::uint64_t> lastSent;
    };
    std::optional<CastProgress> castProgress_;
    // What the last load sent; at a session's end, what that session leaves to resume here.
    std::optional<LocalResume> localResume_;
    std::optional<LocalResume> endedResume_;
    std::uint64_t progressTimerGeneration_ = 0;
    std::shared_ptr<VelkQuilloInteractable> userManager_;
    platform::dispatch::Reply progressReply_;

    std::shared_ptr<platform::notifications::NotificationCenter> notificationCenter_;
    std::shared_ptr<platform::cast::ExpandedMediaControlsViewController> expandedControls_;
    std::shared_ptr<platform::cast::MiniMediaControlsViewController> miniMediaControls_;
    std::shared_ptr<platform::ui::View> miniMediaControlsContainer_;
    std::shared_ptr<platform::ui::ViewController> vc_;
    std::weak_ptr<VelkEmbbededChromeCastMiniplayer> homeTableView_;
    std::weak_ptr<VelkEmbbededChromeCastMiniplayer> menuTableView_;
    std::weak_ptr<VelkEmbbededChromeCastMiniplayer> searchFilter_;
    double searchFilterBottomInsetPadding_ = 16.0;
    std::shared_ptr<platform::cast::CastContext> castContext_;
    std::shared_ptr<platform::cast::DeviceVolumeController> volumeController_;
    std::optional<platform::reactive::AnyCancellable> volumeObserver_;
    std::shared_ptr<VelkLocalStorage> localstorage_;
    std::shared_ptr<const VelkConfigProvider> velkConfig_;
    std::atomic<bool> ignoreNextAudioDescription_{false};

    platform::notifications::NotificationToken castStateToken_;
    platform::store::DefaultsObservation captionsObservation_;
    platform::store::DefaultsObservation audioDescriptionObservation_;
};

} // namespace tovix
