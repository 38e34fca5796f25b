#pragma once
// A player item made from a URL. Nothing is decoded: an HLS item really fetches its master
// and media playlists and its segments over the platform HTTP session while it is the
// current item of a player; a file item (a short sound of the app package) is ready at once
// with a fixed duration.
//
// Threads: main only. Its observable values (status, buffer-empty, likely-to-keep-up) deliver
// their current value on subscription and then every change, synchronously on main, where
// the item changes them. Loads answer on the session's queue and hop to main before they
// touch the item.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Error.hpp"
#include "platform/core/Url.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/media/HlsPlaylist.hpp"
#include "platform/media/MediaSelection.hpp"
#include "platform/media/MediaTime.hpp"
#include "platform/media/URLAsset.hpp"
#include "platform/media/WebVttCues.hpp"
#include "platform/reactive/Reactive.hpp"

namespace platform::net {
class URLSession;
}

namespace platform::media {

class QueuePlayer;

enum class PlayerItemStatus { unknown, readyToPlay, failed };

// Posted on main with the item as object (notifications::NotificationCenter::defaultCenter()).
inline const std::string PlayerItemDidPlayToEndTimeNotification = "PlayerItemDidPlayToEndTime";
inline const std::string PlayerItemFailedToPlayToEndTimeNotification = "PlayerItemFailedToPlayToEndTime";
inline const std::string PlayerItemMediaSelectionDidChangeNotification = "PlayerItemMediaSelectionDidChange";

class PlayerItem : public std::enable_shared_from_this<PlayerItem> {
public:
    using Status = PlayerItemStatus;

    // The length of a file item (the audio-description chime).
    static constexpr double kFileItemDuration = 3.0;
    // Seconds of media fetched ahead of the play head when the item asks for none.
    static constexpr double kDefaultForwardBufferDuration = 12.0;
    // Seconds ahead of the play head (or the rest of the item) that count as keeping up.
    static constexpr double kLikelyToKeepUpAhead = 2.0;

    static std::shared_ptr<PlayerItem> create(const Url& url);
    static std::shared_ptr<PlayerItem> create(std::shared_ptr<URLAsset> asset);
    explicit PlayerItem(std::shared_ptr<URLAsset> asset);
    ~PlayerItem();
    PlayerItem(const PlayerItem&) = delete;
    PlayerItem& operator=(const PlayerItem&) = delete;

    const std::shared_ptr<URLAsset>& asset() const { return asset_; }

    Status status() const { return status_.get(); }
    reactive::Publisher<Status, reactive::Never> statusPublisher() const { return status_.publisher(); }
    // The failure once the status is failed: a URL error (-1102 for a refused token).
    const std::optional<Error>& error() const { return error_; }

    bool isPlaybackBufferEmpty() const { return bufferEmpty_.get(); }
    reactive::Publisher<bool, reactive::Never> isPlaybackBufferEmptyPublisher() const {
        return bufferEmpty_.publisher();
    }
    bool isPlaybackLikelyToKeepUp() const { return likelyToKeepUp_.get(); }
    reactive::Publisher<bool, reactive::Never> isPlaybackLikelyToKeepUpPublisher() const {
        return likelyToKeepUp_.publisher();
    }

    // As the asset's: invalid until ready, indefinite for a live stream.
    MediaTime duration() const { return asset_->duration(); }
    MediaTime currentTime() const;
    // A finished playlist: [0, duration]. A live one: its window, up to three target
    // durations before the live edge. Empty until ready.
    std::vector<TimeRange> seekableTimeRanges() const;
    // The media fetched around the play head.
    std::vector<TimeRange> loadedTimeRanges() const;

    double preferredForwardBufferDuration() const { return preferredForwardBuffer_; }
    // 0 lets the player choose (kDefaultForwardBufferDuration).
    void setPreferredForwardBufferDuration(double seconds);

    // Seeks this item; through its player when it is the current item (see QueuePlayer::seek).
    void seek(MediaTime time, std::function<void(bool finished)> completion = {});

    const MediaSelection& currentMediaSelection() const { return selection_; }
    // Selects the option (none: no option, where the group allows it) and posts
    // PlayerItemMediaSelectionDidChangeNotification in a later main turn. An option that is
    // not the group's is ignored.
    void select(MediaSelectionOptionPtr option, const MediaSelectionGroupPtr& group);

    // The subtitles drawn over the video: the text of the cues of the selected legible option
    // at the play head (lines joined by "\n"), none when captions are off, not loaded yet or
    // no cue is showing. Selecting a legible option loads its WebVTT playlist; a subtitle
    // load that fails leaves the item playing without captions.
    std::optional<std::string> displayedCaptionText() const;

    // Every player item's loads in flight, including answers not yet handled on main
    // (tests and benchmarks wait for it to reach 0 before they move the clock on).
    static std::size_t pendingLoads();
    // The session items load with (URLSession::shared() unless set); null restores it.
    static void setLoadingSession(std::shared_ptr<net::URLSession> session);

private:
    friend class QueuePlayer;

    struct Segment {
        Url url;
        double start = 0;
        double duration = 0;
        std::int64_t sequence = 0;
    };
    using Cancel = std::function<void()>;
    using TextHandler = std::function<void(const std::string& body, const Url& url)>;

    // For the player.
    void attach(const std::shared_ptr<QueuePlayer>& player);
    void detach();
    void ensureLoading();
    void stopLoading();
    bool isReady() const { return ready_; }
    bool isLive() const { return live_; }
    double durationSeconds() const { return durationSeconds_; }
    double clampToSeekable(double t) const;
    bool bufferHolds(double t) const;
    void restartBufferAt(double t);
    void fillBuffer(double t);
    void refreshFlags(double t);
    // Item times at which the player must look again while playing from t.
    void addEventTimes(double t, std::vector<double>& out) const;
    double liveStartTime() const;

    // Loading.
    // A failed answer fails the item, unless `onFailure` is given (subtitles).
    Cancel fetch(const Url& url, TextHandler onText, std::function<void()> onFailure = {});
    void loadPlaylist(const Url& url, bool isMaster);
    void takeMaster(const HlsPlaylist& p, const Url& base);
    void takeMediaPlaylist(const HlsPlaylist& p, const Url& base, bool firstLoad);
    void scheduleReload();
    void becomeReady();
    void fail(Error error);
    void notifyPlayer();
    void loadCaptions(const MediaSelectionOptionPtr& option);
    void loadCaptionSegments(std::vector<Url> segments, std::size_t next);

    std::shared_ptr<URLAsset> asset_;
    std::weak_ptr<QueuePlayer> player_;

    reactive::ObservableProperty<Status> status_{Status::unknown};
    reactive::ObservableProperty<bool> bufferEmpty_{true};
    reactive::ObservableProperty<bool> likelyToKeepUp_{false};
    std::optional<Error> error_;
    MediaSelection selection_;
    double preferredForwardBuffer_ = 0;

    bool ready_ = false;
    bool failed_ = false;
    bool loadingStarted_ = false;
    bool live_ = false;
    bool isFile_ = false;
    double durationSeconds_ = 0;
    double targetDuration_ = 0;
    std::optional<Url> mediaPlaylistUrl_;

    std::deque<Segment> segments_;
    std::int64_t nextSequence_ = 0;
    double bufferStart_ = 0;
    double bufferEnd_ = 0;
    double windowStart_ = 0;
    double windowEnd_ = 0;

    Cancel playlistLoad_;
    Cancel segmentLoad_;
    std::shared_ptr<dispatch::DispatchWorkItem> reload_;
    // Reloads in a row that brought no new segment to a live playlist; a playlist that
    // stops growing (cut short) fails the item instead of playing on for ever.
    int unchangedReloads_ = 0;
    std::shared_ptr<dispatch::DispatchWorkItem> fileReady_;

    // Subtitles: each legible option's playlist, the option whose cues are loaded (or
    // loading), and its cues.
    std::vector<std::pair<MediaSelectionOptionPtr, Url>> subtitlePlaylists_;
    MediaSelectionOptionPtr captionOption_;
    std::vector<TextCue> cues_;
    Cancel captionLoad_;

    // Play head and seek state, kept here so an item keeps its position between players' turns.
    double time_ = 0;
    bool seekInProgress_ = false;
    // Numbers the seeks: a completion reports finished only if no newer seek came first.
    std::uint64_t seekId_ = 0;
    std::optional<double> pendingSeek_;
    std::function<void(bool)> seekCompletion_;
    bool reachedEnd_ = false;
};

using PlayerItemPtr = std::shared_ptr<PlayerItem>;

} // namespace platform::media
