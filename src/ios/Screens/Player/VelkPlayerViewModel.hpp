#pragma once
// The model of one playback: the catalogue video, its playback token, where the main
// programme starts and what the players derive from them: the items that play and their
// token-bearing stream URLs, item types and start times, display values, the home-screen
// quick action, the live-stream record, the demo rules and the recovery of failed streams.
//
// Nothing is cached: every derived value is computed again from the stored fields, the
// settings store (through `localStorage`) and the remote configuration on each read.
// Main thread only (created by the player coordinator on main, read by the players there).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/src/Core/CastType.hpp"
#include "analytics/src/Core/Event.hpp"
#include "analytics/src/Core/LinkReferrer.hpp"
#include "analytics/src/Core/MediaEventContext.hpp"
#include "analytics/src/Core/UserEventContext.hpp"
#include "platform/core/Url.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "restkit/src/tovix/Playlist/PlaylistItem.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "src/ios/Extensions/UIApplicationProtocol.hpp"
#include "src/ios/Protocols/ButtonItem.hpp"
#include "src/ios/Screens/Player/VelkMediaAnalyticsContext.hpp"
#include "src/ios/Screens/Player/VelkPlayerMediaInfo.hpp"
#include "src/ios/Screens/Player/Chromecast/VelkCastDataItem.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Protocols/VelkQuilloInteractable.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Youbora/VelkYouboraContextProvider.hpp"

namespace tovix {

class VelkPlayerViewModel : public VelkYouboraContextProvider,
                            public std::enable_shared_from_this<VelkPlayerViewModel> {
public:
    using ItemType = restkit::PlaylistItem::ItemType;

    // A start below 0 counts as 0; then a start beyond the programme's duration less 20 s
    // (strictly), or any start of a live video without a duration, becomes 0. A video that is
    // not live and has no duration keeps its start. A null configuration is VelkConfig::shared().
    static std::shared_ptr<VelkPlayerViewModel>
    create(restkit::Video model, std::int64_t startTime, std::string token,
           std::shared_ptr<const VelkConfig> velkConfig = nullptr,
           std::optional<analytics::LinkReferrer> linkReferrer = std::nullopt);
    ~VelkPlayerViewModel() override = default;

    // ---- stored fields
    const restkit::Video& model() const { return model_; }
    const std::string& token() const { return token_; }
    void setToken(std::string token) { token_ = std::move(token); }
    const std::shared_ptr<const VelkConfig>& velkConfig() const { return velkConfig_; }
    std::int64_t mainVideoStartTime() const { return mainVideoStartTime_; }
    void setMainVideoStartTime(std::int64_t seconds) { mainVideoStartTime_ = seconds; }
    const std::optional<analytics::LinkReferrer>& linkReferrer() const { return linkReferrer_; }
    const std::vector<std::string>& retriedUnauthorisedStreams() const { return retriedUnauthorisedStreams_; }
    // Every viewer setting is read through it; VelkLocalStorage::shared() by default.
    std::shared_ptr<VelkLocalStorage> localStorage;
    // The home-screen quick actions go through it; the shared application by default.
    std::shared_ptr<UIApplicationProtocol> uiApplicationProtocol;
    // The user-data facade of the live-stream record. None: VelkUserManager::shared() at each
    // use (itself none when the process has no user manager); a present null means none.
    std::optional<std::shared_ptr<VelkQuilloInteractable>> userManager;
    // Set by the coordinator right after creation: autoplay started this playback.
    bool triggeredByAutoplay = false;
    // Set by the coordinator when the viewer's resume point could not be read (the start is
    // then 0 without being known to be 0): the player must not overwrite the stored point
    // before the viewer has watched past it.
    bool resumePointUnknown = false;

    // Replaces the token, and the start only when one is given (never adjusted).
    void updateTokenAndStartTime(std::string token, std::optional<std::int64_t> startTime);

    // ---- facts of the video
    std::int64_t mediaDuration() const;
    std::string videoHouseNumber() const;
    std::optional<std::int64_t> showId() const;
    bool isLiveStream() const;

    // ---- playlist items
    // The items that play, in play order: programme and live items only when resuming
    // (start above 10 s), else every item but the rating.
    std::vector<restkit::PlaylistItem> activePlayListItems() const;
    // The active items that yield a playable URL, with that URL's text. Every per-position
    // answer below reads this one list, so positions always match authVideoUrls.
    std::vector<std::pair<restkit::PlaylistItem, std::string>> playableItems() const;
    std::vector<std::string> authVideoUrls() const;
    std::optional<ItemType> playlistItemType(std::int64_t at) const;
    // The item a playing URL belongs to: its source form equal to a rendition of an active
    // item, else of any item; containment of a rendition in the URL's text last.
    std::optional<ItemType> playlistItemType(const platform::Url& url) const;
    std::int64_t startTimeForPlaylistItem(std::int64_t at) const;
    std::optional<std::int64_t> durationTimeForPlaylistItem(std::int64_t at) const;
    std::optional<std::string> warningText() const;
    std::optional<restkit::PlaylistItem> findPlaylist(ItemType type) const;

    // ---- cast queue
    // Always one record: the programme reference starting at the first item of the given type
    // (when the playlist has one), at resumeTime seconds, with the autoplay setting and the
    // active sub-profile.
    std::vector<VelkCastDataItem> castDataItems(std::optional<ItemType> playlistItemType,
                                                std::optional<std::uint64_t> resumeTime) const;
    // The position of the first item of that type in the whole playlist.
    std::optional<std::size_t> indexOfPlaylist(ItemType type) const;

    // ---- stream URLs
    // The newer variant when present and switched on remotely, else the plain one.
    const restkit::StreamInfo& getHlsStream(const restkit::Streams& streams) const;
    // hd1080, hd720, sd, sdLow, absent ones left out.
    static std::vector<std::string> orderedList(const restkit::StreamInfo& info);
    // The rendition URL with its own query items, then "hdnea" = token, then the configured
    // items of the live or on-demand map; none when it does not parse.
    std::optional<platform::Url> generatePlayableURL(const std::string& streamSource) const;
    // The URL without "hdnea" and without the active map's keys; none when it cannot be split.
    std::optional<platform::Url> streamSource(const platform::Url& url) const;
    std::optional<std::string> playlistItemVttCaptionUrlString(std::int64_t at) const;

    // ---- display values
    std::optional<std::string> seriesTitle() const;
    std::optional<std::string> videoTitle() const;
    std::string seriesAndVideoTitle() const;
    std::string mediaTitle() const;
    std::string mediaSubTitle() const;
    // The key art is fetched at the main screen's width, which the screen passes.
    std::optional<VelkPlayerMediaInfo> mediaInfoItem(double screenWidth) const;
    std::string keyImagePath(double screenWidth) const;
    // The same button whatever the picker's sections.
    ButtonItem mediaSelectionItem() const;
    template <typename Sections> ButtonItem mediaSelectionItem(const Sections&) const { return mediaSelectionItem(); }
    bool chimeEnabled() const;
    std::optional<std::string> nextEpisodeTitle() const;
    std::optional<float> nextEpisodeCuePoint() const;
    // Where the video counts as watched: a positive cue point, else the duration less 20 s
    // when the duration exceeds 20 s; none (no done mark) otherwise.
    std::optional<double> doneCuePoint() const;
    std::optional<VelkLink> nextEpisodeLink() const;
    std::string publisherId() const;

    // ---- quick action, live-stream record, demo rules
    void update3DTouchQuickAction(std::optional<ItemType> playlistItemType);
    void updateLiveStreamProgress(std::optional<ItemType> playlistItem);
    bool eligibleForAppleDemoPlayback() const;
    bool appleDemoPlaybackLimitExceeded(double seconds) const;

    // ---- stream failure recovery
    std::optional<platform::Url> refreshStreamURL(const platform::Url& problemURL) const;
    bool didRetryStreamURL(const platform::Url& problemURL) const;
    void updateRetriedUnauthorisedStream(const platform::Url& problemURL);
    std::optional<platform::Url> nextQualityStreamURL(const platform::Url& problemURL, bool preferrHighQuality) const;

    // ---- quality-of-service context (computed on each read)
    std::string title() const override;
    bool isLive() const override;
    std::optional<std::string> program() const override;
    std::optional<std::string> season() const override;
    std::string subtitle() const override;
    std::string appVersion() const override;
    std::optional<std::string> initialContentType() const override;

    // ---- media analytics context (nothing cached; settings read through `localStorage`)
    VelkMediaAnalyticsContext analyticsContext(analytics::Event::playbackTypeItem forPlaybackItemType,
                                               std::optional<double> currentTime, double durationTime,
                                               analytics::CastType castType,
                                               std::optional<analytics::LinkReferrer> linkReferer) const;
    // Each returns a changed copy; none stays none.
    std::optional<VelkMediaAnalyticsContext> addProgress(std::optional<double> time,
                                                         std::optional<VelkMediaAnalyticsContext> into) const;
    std::optional<VelkMediaAnalyticsContext> add(analytics::Event::seekActionAttribute seekAction,
                                                 std::optional<VelkMediaAnalyticsContext> into) const;
    std::optional<VelkMediaAnalyticsContext> addPrerollTitle(std::optional<VelkMediaAnalyticsContext> into) const;
    static std::optional<analytics::Event::playbackTypeItem> mediaPlaybackEventType(std::optional<ItemType> type);
    static bool isMainPlaylist(std::optional<ItemType> type);
    bool isMainPlaylist(const platform::Url& url) const;
    static bool isProgressAllowed(std::optional<ItemType> type);
    // The audio-description preference event of the player.
    analytics::UserEventContext modifyEventAnalyticsContext() const;

    static constexpr const char* tokenQueryName = "hdnea";
    static constexpr const char* mediaSelectionAccessibilityText = "audio and caption settings";

protected:
    VelkPlayerViewModel(restkit::Video model, std::int64_t startTime, std::string token,
                        std::shared_ptr<const VelkConfig> velkConfig,
                        std::optional<analytics::LinkReferrer> linkReferrer);

private:
    void adjustStartTimeForMainVideoIfNeeded();
    StringMap activeQueryParams() const;
    bool isSingleTitle() const;
    static analytics::MediaEventContext::MediaPlaybackRoute mapToPlaybackRoute(analytics::CastType castType);
    bool apiCaptionsAvailable() const;
    bool captionsEnabled() const;
    bool audioDescriptionTrackEnabled() const;

    restkit::Video model_;
    std::string token_;
    std::shared_ptr<const VelkConfig> velkConfig_;
    std::vector<std::string> retriedUnauthorisedStreams_;
    std::vector<platform::reactive::AnyCancellable> cancellables_;
    std::int64_t mainVideoStartTime_ = 0;
    std::optional<analytics::LinkReferrer> linkReferrer_;
};

} // namespace tovix
