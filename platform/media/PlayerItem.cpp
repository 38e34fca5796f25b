/*
 * Takes a media item from its URL to a ready, buffered timeline and keeps that timeline current.
 * ensureLoading starts the chain: a master playlist leads to its first variant's media playlist,
 * which becomeReady turns into a start position and an empty buffer. fillBuffer then fetches
 * segments one after another and records just the time they cover; a finished segment calls
 * notifyPlayer, so the player can ask for more. A live playlist is reloaded on a timer, while
 * captions load in a chain of their own whose failures leave playback alone. Answers run on main
 * and hold the item weakly, and fail is final for loading because ensureLoading refuses a failed
 * item.
 */
#include "platform/media/PlayerItem.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <mutex>

#include "platform/media/MainThread.hpp"
#include "platform/media/QueuePlayer.hpp"
#include "platform/net/URLError.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLResponse.hpp"
#include "platform/net/URLSession.hpp"
#include "platform/notifications/NotificationCenter.hpp"

namespace platform::media {

namespace {

// Slack in seconds for comparing times that are sums of segment durations, so that a rounding
// error does not put a play head on the wrong side of a boundary.
constexpr double kEpsilon = 1e-6;
// Reloads of a live playlist that bring nothing new before the item fails (each a target
// duration apart).
constexpr int kStalledReloads = 3;

// Atomic because a load can also be released where the session drops its callback, which need not
// be main.
std::atomic<std::size_t> gPendingLoads{0};

std::mutex& sessionMutex() {
    static std::mutex m;
    return m;
}
// Null means no override. Access it with sessionMutex() held; as a function-local static it is
// built on first use, whatever the order of static initialisation.
std::shared_ptr<net::URLSession>& sessionOverride() {
    static std::shared_ptr<net::URLSession> s;
    return s;
}
// Returns an owning copy made under the lock, so replacing the override meanwhile cannot free the
// session the caller is about to use.
std::shared_ptr<net::URLSession> loadingSession() {
    std::lock_guard lock(sessionMutex());
    return sessionOverride() ? sessionOverride() : net::URLSession::shared();
}

// Counts one load from its start until its answer was handled on main, or dropped.
struct PendingLoad {
    PendingLoad() { ++gPendingLoads; }
    ~PendingLoad() { --gPendingLoads; }
    // A copy would count down on destruction without having counted up, and the unsigned counter
    // would drop too low or wrap.
    PendingLoad(const PendingLoad&) = delete;
    PendingLoad& operator=(const PendingLoad&) = delete;
};

// A refused token reads as "no permission to read the file", like the platform's loader.
Error errorForStatus(int status, const Url& url) {
    if (status == 401 || status == 403)
        return Error(std::make_shared<net::URLError>(net::URLError::noPermissionsToReadFile, url));
    if (status == 404 || status == 410)
        return Error(std::make_shared<net::URLError>(net::URLError::fileDoesNotExist, url));
    // fetch asks for an error from status 400 upwards, so what is left here is for example 429 or
    // 500.
    return Error(std::make_shared<net::URLError>(net::URLError::badServerResponse, url));
}

// Gives the absolute form of a playlist entry, or nothing when it does not parse or leads to a
// scheme other than http and https, such as a file URL.
std::optional<Url> resolve(const std::string& uri, const Url& base) {
    auto url = Url::parse(uri, base);
    if (!url)
        return std::nullopt;
    auto absolute = url->absoluteUrl();
    auto scheme = absolute.scheme();
    if (!scheme || (*scheme != "http" && *scheme != "https"))
        return std::nullopt;
    return absolute;
}

} // namespace

std::shared_ptr<PlayerItem> PlayerItem::create(const Url& url) {
    return create(URLAsset::create(url.absoluteUrl()));
}

std::shared_ptr<PlayerItem> PlayerItem::create(std::shared_ptr<URLAsset> asset) {
    return std::make_shared<PlayerItem>(std::move(asset));
}

PlayerItem::PlayerItem(std::shared_ptr<URLAsset> asset) : asset_(std::move(asset)) {
    detail::requireMainThread("PlayerItem");
    // Fixed for the item's life: it decides whether ensureLoading checks a local file or fetches
    // playlists, and it turns the buffer methods off for files.
    isFile_ = asset_->url().isFileUrl();
}

// The callbacks hold the item weakly and would do nothing after this. Cancelling stops the work
// early and releases the counts behind pendingLoads() now instead of when the answers arrive.
PlayerItem::~PlayerItem() {
    if (playlistLoad_)
        playlistLoad_();
    if (segmentLoad_)
        segmentLoad_();
    if (reload_)
        reload_->cancel();
    if (fileReady_)
        fileReady_->cancel();
    if (captionLoad_)
        captionLoad_();
}

std::size_t PlayerItem::pendingLoads() {
    return gPendingLoads.load();
}

// Affects loads started from now on; those already running stay with the session they began on.
void PlayerItem::setLoadingSession(std::shared_ptr<net::URLSession> session) {
    std::lock_guard lock(sessionMutex());
    sessionOverride() = std::move(session);
}

// While the item is current the player's clock is the truth; time_ is the kept position for the
// rest of the time.
MediaTime PlayerItem::currentTime() const {
    if (auto player = player_.lock(); player && player->currentItem().get() == this)
        return player->currentTime();
    return MediaTime::fromSeconds(time_);
}

std::vector<TimeRange> PlayerItem::seekableTimeRanges() const {
    if (!ready_)
        return {};
    if (!live_)
        return {TimeRange::fromSeconds(0, durationSeconds_)};
    // Stays three target durations behind the live edge. With a window of 0 to 60 and a target of
    // 6 the range ends at 42; with a window of 0 to 12 the difference is negative, so max gives an
    // empty range at the window's start.
    double end = std::max(windowStart_, windowEnd_ - 3 * targetDuration_);
    return {TimeRange::fromSeconds(windowStart_, end - windowStart_)};
}

std::vector<TimeRange> PlayerItem::loadedTimeRanges() const {
    if (!ready_ || bufferEnd_ <= bufferStart_)
        return {};
    return {TimeRange::fromSeconds(bufferStart_, bufferEnd_ - bufferStart_)};
}

void PlayerItem::setPreferredForwardBufferDuration(double seconds) {
    detail::requireMainThread("PlayerItem::setPreferredForwardBufferDuration");
    // NaN, infinity and negative values become 0, which the buffer methods read as the default
    // length.
    preferredForwardBuffer_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    notifyPlayer();
}

void PlayerItem::seek(MediaTime time, std::function<void(bool)> completion) {
    detail::requireMainThread("PlayerItem::seek");
    auto player = player_.lock();
    if (player && player->currentItem().get() == this) {
        player->seekCurrent(shared_from_this(), time.seconds(), std::move(completion));
        return;
    }
    // Not playing: the item keeps the position for when it becomes current.
    double t = time.seconds();
    // A time that is not finite leaves the position alone and reports false. Before the item is
    // ready there is no range to clamp to, so just the lower bound is applied and becomeReady
    // clamps the rest.
    if (std::isfinite(t)) {
        if (ready_)
            time_ = clampToSeekable(t);
        else
            pendingSeek_ = std::max(0.0, t);
        reachedEnd_ = false;
    }
    // Runs in a later main turn, so the completion is not called from inside seek.
    if (completion)
        dispatch::DispatchQueue::main()->async(
            [completion = std::move(completion), ok = std::isfinite(t)] { completion(ok); });
}

void PlayerItem::select(MediaSelectionOptionPtr option, const MediaSelectionGroupPtr& group) {
    detail::requireMainThread("PlayerItem::select");
    if (!group)
        return;
    if (option &&
        std::find(group->options().begin(), group->options().end(), option) == group->options().end())
        return;
    if (!option && !group->allowsEmptySelection())
        return;
    // Set before the captions load, because displayedCaptionText shows cues only while the
    // selection and captionOption_ agree.
    selection_.set(group, option);
    if (group == asset_->mediaSelectionGroup(MediaCharacteristicLegible))
        loadCaptions(option);
    std::weak_ptr<PlayerItem> weak = weak_from_this();
    dispatch::DispatchQueue::main()->async([weak] {
        if (auto self = weak.lock())
            notifications::NotificationCenter::defaultCenter()->post(
                PlayerItemMediaSelectionDidChangeNotification, self);
    });
}

// ---- For the player ----

void PlayerItem::attach(const std::shared_ptr<QueuePlayer>& player) {
    player_ = player;
}

// Segments, buffer and position survive, so the item can resume under a player later. A seek still
// waiting is answered with false.
void PlayerItem::detach() {
    stopLoading();
    player_.reset();
    if (seekCompletion_) {
        auto completion = std::move(seekCompletion_);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly;
        // otherwise the completion could be called twice.
        seekCompletion_ = nullptr;
        dispatch::DispatchQueue::main()->async([completion] { completion(false); });
    }
    seekInProgress_ = false;
}

// Safe to repeat: loadingStarted_ makes further calls do nothing until stopLoading clears it.
void PlayerItem::ensureLoading() {
    if (failed_ || loadingStarted_)
        return;
    loadingStarted_ = true;
    if (isFile_) {
        if (ready_)
            return;
        std::weak_ptr<PlayerItem> weak = weak_from_this();
        // Deferred to a later main turn, so the status does not change inside the caller's call,
        // and kept as a work item so that stopLoading can cancel it.
        fileReady_ = dispatch::DispatchWorkItem::create([weak] {
            auto self = weak.lock();
            if (!self)
                return;
            std::error_code ec;
            // The error_code overload reports a missing path as false instead of throwing.
            if (!std::filesystem::is_regular_file(self->asset_->relativePath(), ec))
                return self->fail(Error(
                    std::make_shared<net::URLError>(net::URLError::fileDoesNotExist, self->asset_->url())));
            self->durationSeconds_ = kFileItemDuration;
            self->bufferStart_ = 0;
            self->bufferEnd_ = kFileItemDuration;
            self->becomeReady();
        });
        dispatch::DispatchQueue::main()->async(fileReady_);
        return;
    }
    // An item stopped between its master and its media playlist has kept no variant to resume, so
    // it starts again from the asset's URL.
    if (!ready_) {
        loadPlaylist(asset_->url(), true);
    } else {
        // The timeline is already known. Segments come through fillBuffer, so a live item just
        // needs its reload timer back and a finished one needs nothing.
        if (live_)
            scheduleReload();
    }
}

// Ends the running work but keeps what was learned (ready_, segments, buffer range), which lets
// ensureLoading pick up from there.
void PlayerItem::stopLoading() {
    loadingStarted_ = false;
    if (playlistLoad_) {
        // Moved out before the call, so the member is already empty if cancelling leads back into
        // this item.
        auto c = std::move(playlistLoad_);
        playlistLoad_ = nullptr;
        c();
    }
    if (segmentLoad_) {
        auto c = std::move(segmentLoad_);
        segmentLoad_ = nullptr;
        c();
    }
    if (reload_) {
        reload_->cancel();
        reload_.reset();
    }
    if (fileReady_ && !ready_) {
        fileReady_->cancel();
        fileReady_.reset();
    }
}

// A time that is not finite yields the present position. With a seekable range of 0 to 42, 50
// becomes 42 and -1 becomes 0.
double PlayerItem::clampToSeekable(double t) const {
    if (!std::isfinite(t))
        return time_;
    auto ranges = seekableTimeRanges();
    if (ranges.empty())
        return std::max(0.0, t);
    double lo = ranges.front().start.seconds();
    double hi = lo + ranges.front().duration.seconds();
    return std::clamp(t, lo, hi);
}

// Half-open: a buffer of 0 to 6 holds 0 but not 6, since the media at 6 belongs to the next
// segment.
bool PlayerItem::bufferHolds(double t) const {
    return ready_ && bufferStart_ <= t + kEpsilon && t < bufferEnd_ - kEpsilon;
}

// The buffer is one unbroken stretch, so a jump outside it empties it and restarts at the segment
// containing t. With starts 0, 6 and 12, t = 13 gives an empty buffer at 12.
void PlayerItem::restartBufferAt(double t) {
    if (isFile_ || segments_.empty())
        return;
    if (bufferEnd_ > bufferStart_ && t + kEpsilon >= bufferStart_ && t <= bufferEnd_ + kEpsilon)
        return; // inside (or at the edge of) what is fetched: keep it
    // The running load belongs to the old place, and fillBuffer would start nothing while
    // segmentLoad_ is set.
    if (segmentLoad_) {
        auto c = std::move(segmentLoad_);
        segmentLoad_ = nullptr;
        c();
    }
    std::size_t i = 0;
    // Finds the last segment starting at or before t; a time before the first segment stays on the
    // first.
    while (i + 1 < segments_.size() && segments_[i + 1].start <= t + kEpsilon)
        ++i;
    bufferStart_ = bufferEnd_ = segments_[i].start;
    nextSequence_ = segments_[i].sequence;
}

// Starts at most one load per call and relies on being called again: the arriving segment clears
// segmentLoad_ and notifies the player.
void PlayerItem::fillBuffer(double t) {
    if (!ready_ || failed_ || isFile_ || segmentLoad_ || segments_.empty())
        return;
    double ahead = preferredForwardBuffer_ > 0 ? preferredForwardBuffer_ : kDefaultForwardBufferDuration;
    // Fetch until more than `ahead` seconds are held past the play head.
    if (bufferEnd_ - t > ahead + kEpsilon && bufferHolds(t))
        return;
    auto first = segments_.front().sequence;
    if (nextSequence_ < first) {
        // The window moved past what was fetched: carry on at its start.
        bufferStart_ = bufferEnd_ = segments_.front().start;
        nextSequence_ = first;
    }
    // Cannot be negative, because nextSequence_ was just raised to at least the first sequence.
    auto index = static_cast<std::size_t>(nextSequence_ - first);
    if (index >= segments_.size())
        return; // everything fetched (or a live edge not yet published)
    // A copy, because a playlist reload may add or drop entries of segments_ while this load runs.
    const Segment segment = segments_[index];
    std::weak_ptr<PlayerItem> weak = weak_from_this();
    segmentLoad_ = fetch(segment.url, [weak, segment](const std::string&, const Url&) {
        auto self = weak.lock();
        if (!self)
            return;
        self->segmentLoad_ = nullptr;
        // The buffer was pointed elsewhere meanwhile; adding this segment would claim a stretch
        // that was not fetched.
        if (self->nextSequence_ != segment.sequence)
            return;
        // The body is not kept: holding a segment means that the buffer's end has moved past it.
        self->bufferEnd_ = segment.start + segment.duration;
        self->nextSequence_ = segment.sequence + 1;
        self->notifyPlayer();
    });
}

// Reaching the end of a finished item counts as neither empty nor falling behind, although no
// media lies ahead.
void PlayerItem::refreshFlags(double t) {
    bool atEnd = ready_ && !live_ && t >= durationSeconds_ - kEpsilon;
    bool empty = !(bufferHolds(t) || atEnd);
    double limit = live_ ? windowEnd_ : durationSeconds_;
    // The needed lead shrinks near the end. At t = 10 with the buffer up to 11, an item of length
    // 11 keeps up, as min(12, 11) is reached; one of length 60 does not.
    bool keepsUp =
        ready_ && !failed_ &&
        (atEnd || (bufferHolds(t) && bufferEnd_ + kEpsilon >= std::min(t + kLikelyToKeepUpAhead, limit)));
    // Written only on a real change, so observers are not told the same value again.
    if (bufferEmpty_.get() != empty)
        bufferEmpty_ = empty;
    if (likelyToKeepUp_.get() != keepsUp)
        likelyToKeepUp_ = keepsUp;
}

// These are the times where refreshFlags or fillBuffer would decide differently. A buffer end of
// 18 with default settings gives 18, 16 and 6, plus the duration when not live. The list is not
// filtered against t.
void PlayerItem::addEventTimes(double t, std::vector<double>& out) const {
    if (!ready_)
        return;
    out.push_back(bufferEnd_);
    if (!live_)
        out.push_back(durationSeconds_);
    out.push_back(bufferEnd_ - kLikelyToKeepUpAhead);
    double ahead = preferredForwardBuffer_ > 0 ? preferredForwardBuffer_ : kDefaultForwardBufferDuration;
    // While a segment is loading its arrival notifies the player anyway, so no time is needed for
    // starting the next one.
    if (!segmentLoad_)
        out.push_back(bufferEnd_ - ahead);
    (void)t;
}

// The latest seekable point, three target durations behind the window's end when the window is
// long enough.
double PlayerItem::liveStartTime() const {
    auto ranges = seekableTimeRanges();
    if (ranges.empty())
        return 0;
    return ranges.front().start.seconds() + ranges.front().duration.seconds();
}

// ---- Loading ----

PlayerItem::Cancel PlayerItem::fetch(const Url& url, TextHandler onText, std::function<void()> onFailure) {
    // Released on main, by the answer's turn or by the cancel, whichever comes first.
    auto pending = std::make_shared<std::unique_ptr<PendingLoad>>(std::make_unique<PendingLoad>());
    std::weak_ptr<PlayerItem> weak = weak_from_this();
    auto stop = loadingSession()->startDataTask(
        net::URLRequest(url), [weak, url, onText, onFailure, pending](Result<net::DataTaskOutput> result) mutable {
            // The session answers on its own queue, while the item's state may be touched on main
            // only.
            dispatch::DispatchQueue::main()->async(
                [weak, url, onText = std::move(onText), onFailure = std::move(onFailure), pending,
                 result = std::move(result)]() mutable {
                    // The box is shared with the cancel function, and its being empty is the
                    // signal. It is needed because stopping the task cannot take back an answer
                    // already queued on main.
                    if (!*pending)
                        return; // cancelled meanwhile
                    pending->reset();
                    auto self = weak.lock();
                    if (!self)
                        return;
                    if (result.isFailure())
                        return onFailure ? onFailure() : self->fail(result.error());
                    const auto& out = result.value();
                    auto http = std::dynamic_pointer_cast<const net::HTTPURLResponse>(out.response);
                    // HTTP errors arrive as successful results, so the status is checked
                    // separately; a response that is not HTTP goes through to the text handler.
                    if (http && http->statusCode() >= 400)
                        return onFailure ? onFailure() : self->fail(errorForStatus(http->statusCode(), url));
                    onText(out.data.toString(), url);
                });
        });
    return [stop, pending] {
        // Emptied before stopping, so an answer caused by the stop itself is ignored too.
        pending->reset();
        stop();
    };
}

// isMaster says that a master is acceptable here, not that one is required: an asset URL may lead
// straight to a media playlist.
void PlayerItem::loadPlaylist(const Url& url, bool isMaster) {
    std::weak_ptr<PlayerItem> weak = weak_from_this();
    playlistLoad_ = fetch(url, [weak, isMaster](const std::string& body, const Url& from) {
        auto self = weak.lock();
        if (!self)
            return;
        // Cleared before the body is handled, since takeMaster starts the next load and stores its
        // cancel function in this same member.
        self->playlistLoad_ = nullptr;
        auto parsed = HlsPlaylist::parse(body);
        if (!parsed)
            return self->fail(
                Error(std::make_shared<net::URLError>(net::URLError::cannotParseResponse, from)));
        const auto& p = parsed.value();
        if (p.kind == HlsPlaylist::Kind::master) {
            // A master that leads to another master fails the item, which bounds the chain at two
            // playlists.
            if (!isMaster)
                return self->fail(
                    Error(std::make_shared<net::URLError>(net::URLError::cannotParseResponse, from)));
            self->takeMaster(p, from);
        } else {
            // ready_ separates building the timeline from extending it, so a reload keeps the
            // existing segment times.
            self->takeMediaPlaylist(p, from, !self->ready_);
        }
    });
}

void PlayerItem::takeMaster(const HlsPlaylist& p, const Url& base) {
    // The first variant, as the platform starts with the first one listed.
    const auto& variant = p.variants.front();
    auto url = resolve(variant.uri, base);
    if (!url)
        return fail(Error(std::make_shared<net::URLError>(net::URLError::badURL, variant.uri)));

    // This and groups_ below are cleared because the master is taken again when loading was
    // stopped before the item became ready.
    subtitlePlaylists_.clear();
    // Builds one selection group from the renditions of a type. A variant that names no group
    // takes the renditions of that type from every group.
    auto makeGroup = [&](const char* type, const std::optional<std::string>& groupId,
                         const MediaCharacteristic& kind, bool allowsEmpty) -> MediaSelectionGroupPtr {
        std::vector<MediaSelectionOptionPtr> options;
        MediaSelectionOptionPtr defaultOption;
        for (const auto& r : p.renditions) {
            if (r.type != type || (groupId && r.groupId != *groupId))
                continue;
            std::vector<MediaCharacteristic> characteristics{kind};
            for (const auto& c : r.characteristics)
                characteristics.push_back(c);
            auto option = MediaSelectionOption::create(r.name, r.language, std::move(characteristics),
                                                       {MetadataItem{"title", r.name}});
            if (r.isDefault && !defaultOption)
                defaultOption = option;
            // Recorded here because the option's pointer is the key loadCaptions looks up, and the
            // option is moved away just below.
            if (r.type == std::string("SUBTITLES") && r.uri)
                if (auto playlist = resolve(*r.uri, base))
                    subtitlePlaylists_.emplace_back(option, *playlist);
            options.push_back(std::move(option));
        }
        bool any = std::any_of(p.renditions.begin(), p.renditions.end(),
                               [&](const auto& r) { return r.type == type; });
        // No rendition of this type at all means no group. Renditions that exist only in other
        // groups than the variant's give an empty group instead.
        if (!any)
            return nullptr;
        // A group that must have a selection falls back to its first option when none is marked as
        // default.
        if (!allowsEmpty && !defaultOption && !options.empty())
            defaultOption = options.front();
        return MediaSelectionGroup::create(std::move(options), allowsEmpty, defaultOption);
    };
    asset_->groups_.clear();
    if (auto audio = makeGroup("AUDIO", variant.audioGroup, MediaCharacteristicAudible, false)) {
        asset_->groups_.emplace_back(MediaCharacteristicAudible, audio);
        selection_.set(audio, audio->defaultOption());
    }
    if (auto legible = makeGroup("SUBTITLES", variant.subtitlesGroup, MediaCharacteristicLegible, true)) {
        asset_->groups_.emplace_back(MediaCharacteristicLegible, legible);
        selection_.set(legible, legible->defaultOption());
        // Must follow makeGroup, which fills the subtitlePlaylists_ that this searches.
        loadCaptions(legible->defaultOption());
    }
    loadPlaylist(*url, false);
}

void PlayerItem::takeMediaPlaylist(const HlsPlaylist& p, const Url& base, bool firstLoad) {
    std::vector<Segment> incoming;
    incoming.reserve(p.segments.size());
    // Every address is resolved before the item's state changes, so a bad one fails the item
    // without leaving half a timeline.
    for (const auto& s : p.segments) {
        auto url = resolve(s.uri, base);
        if (!url)
            return fail(Error(std::make_shared<net::URLError>(net::URLError::badURL, s.uri)));
        incoming.push_back(Segment{*url, 0, s.duration, s.sequence});
    }
    if (firstLoad) {
        mediaPlaylistUrl_ = base;
        live_ = !p.endList;
        targetDuration_ =
            p.targetDuration > 0 ? p.targetDuration : (incoming.empty() ? 6.0 : incoming.front().duration);
        // Start times are running sums: durations 6, 6 and 4 give starts 0, 6 and 12 and a window
        // end of 16.
        double t = 0;
        for (auto& s : incoming) {
            s.start = t;
            t += s.duration;
        }
        segments_.assign(incoming.begin(), incoming.end());
        durationSeconds_ = live_ ? 0 : t;
        windowStart_ = 0;
        windowEnd_ = t;
        nextSequence_ = segments_.empty() ? p.mediaSequence : segments_.front().sequence;
        becomeReady();
        return;
    }
    // A reload of a live playlist: add the new segments after the known ones.
    const auto lastBefore = segments_.empty() ? std::optional<std::int64_t>() : segments_.back().sequence;
    for (auto& s : incoming) {
        // Reloads overlap what is known. Sequence numbers decide what is new, so known segments
        // keep their start times.
        if (!segments_.empty() && s.sequence <= segments_.back().sequence)
            continue;
        if (segments_.empty()) {
            s.start = windowEnd_;
        } else {
            const auto& last = segments_.back();
            // Skipped sequence numbers are assumed to last one target duration each. After segment
            // 10 (start 60, length 6), segment 13 with a target of 6 starts at 60 + 6 + 2 * 6 =
            // 78.
            s.start = last.start + last.duration +
                      static_cast<double>(s.sequence - last.sequence - 1) * targetDuration_;
        }
        segments_.push_back(s);
    }
    if (!incoming.empty()) {
        // The window begins at the playlist's first segment, looked up in the known timeline
        // because the incoming copies of old segments have no start time.
        auto firstSeq = incoming.front().sequence;
        for (const auto& s : segments_)
            if (s.sequence == firstSeq) {
                windowStart_ = s.start;
                break;
            }
    }
    if (!segments_.empty())
        windowEnd_ = segments_.back().start + segments_.back().duration;
    // Forget what is behind both the window and the play head's buffer.
    double keepFrom = std::min(windowStart_, bufferStart_);
    // At least one segment stays, as the next reload places new ones relative to the last. With
    // keepFrom 30, a segment from 18 to 24 goes and one from 24 to 30 stays.
    while (segments_.size() > 1 && segments_.front().start + segments_.front().duration < keepFrom)
        segments_.pop_front();
    if (p.endList)
        live_ = true; // an ended event keeps its live timeline here
    const bool grew = !segments_.empty() && (!lastBefore || segments_.back().sequence > *lastBefore);
    // Any growth resets the count, so only three reloads in a row without a new segment fail the
    // item.
    unchangedReloads_ = grew || p.endList ? 0 : unchangedReloads_ + 1;
    if (unchangedReloads_ >= kStalledReloads)
        return fail(Error(std::make_shared<net::URLError>(net::URLError::resourceUnavailable,
                                                          mediaPlaylistUrl_ ? mediaPlaylistUrl_->absoluteString()
                                                                            : std::string())));
    notifyPlayer();
    // The next reload is timed from this answer, so a slow server does not make reloads pile up.
    scheduleReload();
}

void PlayerItem::scheduleReload() {
    if (!live_ || !mediaPlaylistUrl_ || failed_)
        return;
    // Replacing the old timer keeps a single reload scheduled.
    if (reload_)
        reload_->cancel();
    std::weak_ptr<PlayerItem> weak = weak_from_this();
    reload_ = dispatch::DispatchWorkItem::create([weak] {
        auto self = weak.lock();
        // Checked again when the timer fires, because the item may have failed, been stopped or
        // begun another playlist load since.
        if (!self || self->failed_ || !self->loadingStarted_ || self->playlistLoad_)
            return;
        self->loadPlaylist(*self->mediaPlaylistUrl_, false);
    });
    dispatch::DispatchQueue::main()->asyncAfter(targetDuration_, reload_);
}

void PlayerItem::becomeReady() {
    // Set first: seekableTimeRanges, and with it the clamping and the live start below, gives
    // nothing until the item is ready.
    ready_ = true;
    asset_->duration_ = isFile_ ? MediaTime::fromSeconds(kFileItemDuration)
                        : live_ ? MediaTime::indefiniteTime()
                                : MediaTime::fromSeconds(durationSeconds_);
    // A seek made before readiness wins over the live start; without one, a live item starts near
    // the edge and a finished one keeps its earlier position.
    if (pendingSeek_) {
        time_ = clampToSeekable(*pendingSeek_);
        pendingSeek_.reset();
    } else if (live_) {
        time_ = liveStartTime();
    } else {
        time_ = clampToSeekable(time_);
    }
    if (!isFile_) {
        // An empty buffer keeps restartBufferAt from returning early, so it really moves to the
        // segment containing time_.
        bufferStart_ = bufferEnd_ = 0;
        if (!segments_.empty()) {
            bufferStart_ = bufferEnd_ = segments_.front().start;
            nextSequence_ = segments_.front().sequence;
        }
        restartBufferAt(time_);
    }
    if (live_)
        scheduleReload();
    // Internal state first, so an observer of the status can seek or play at once.
    notifyPlayer();
    if (status_.get() != Status::readyToPlay)
        status_ = Status::readyToPlay;
}

void PlayerItem::fail(Error error) {
    if (failed_)
        return;
    // Set before anything is called, so calls coming back from the player or an observer start no
    // new loads, and a second failure cannot replace the first error.
    failed_ = true;
    error_ = std::move(error);
    stopLoading();
    // Keeps the item alive to the end of this method even if the player lets go of it in
    // itemDidFail.
    auto self = shared_from_this();
    if (auto player = player_.lock())
        player->itemDidFail(self);
    if (likelyToKeepUp_.get())
        likelyToKeepUp_ = false;
    // Last, so an observer of the failed status already finds error() filled in.
    status_ = Status::failed;
}

void PlayerItem::notifyPlayer() {
    if (auto player = player_.lock())
        player->itemDidChange(shared_from_this());
}

// ---- Subtitles ----

void PlayerItem::loadCaptions(const MediaSelectionOptionPtr& option) {
    // Selecting the same option again keeps its cues and any load in progress.
    if (option == captionOption_)
        return;
    // Also breaks the segment chain of the previous option, whose cues would otherwise be added to
    // the new one's.
    if (captionLoad_)
        captionLoad_();
    captionLoad_ = nullptr;
    captionOption_ = option;
    cues_.clear();
    if (!option)
        return;
    auto source = std::find_if(subtitlePlaylists_.begin(), subtitlePlaylists_.end(),
                               [&](const auto& entry) { return entry.first == option; });
    // An option without a usable playlist stays selected and simply shows no text.
    if (source == subtitlePlaylists_.end())
        return;
    std::weak_ptr<PlayerItem> weak = weak_from_this();
    auto dropped = [weak] {
        if (auto self = weak.lock())
            self->captionLoad_ = nullptr;
    };
    captionLoad_ = fetch(
        source->second,
        [weak](const std::string& body, const Url& from) {
            auto self = weak.lock();
            if (!self)
                return;
            self->captionLoad_ = nullptr;
            auto parsed = HlsPlaylist::parse(body);
            if (!parsed || parsed.value().kind != HlsPlaylist::Kind::media)
                return;
            std::vector<Url> segments;
            for (const auto& s : parsed.value().segments)
                if (auto url = resolve(s.uri, from))
                    segments.push_back(*url);
            self->loadCaptionSegments(std::move(segments), 0);
        },
        dropped);
}

// One segment after another, so the cues stay in file order.
void PlayerItem::loadCaptionSegments(std::vector<Url> segments, std::size_t next) {
    if (next >= segments.size())
        return;
    std::weak_ptr<PlayerItem> weak = weak_from_this();
    // Copied out because the list itself moves into the handler that carries it to the next step.
    auto url = segments[next];
    captionLoad_ = fetch(
        url,
        [weak, segments = std::move(segments), next](const std::string& body, const Url&) mutable {
            auto self = weak.lock();
            if (!self)
                return;
            self->captionLoad_ = nullptr;
            // A body that does not parse loses just its own cues and the chain goes on; a failed
            // fetch ends the chain and keeps the cues gathered so far.
            if (auto cues = WebVttCues::parse(body))
                self->cues_.insert(self->cues_.end(), cues->begin(), cues->end());
            self->loadCaptionSegments(std::move(segments), next + 1);
        },
        [weak] {
            if (auto self = weak.lock())
                self->captionLoad_ = nullptr;
        });
}

std::optional<std::string> PlayerItem::displayedCaptionText() const {
    detail::requireMainThread("PlayerItem::displayedCaptionText");
    const auto legible = asset_->mediaSelectionGroup(MediaCharacteristicLegible);
    // cues_ belongs to captionOption_, so nothing is shown when the selection names a different
    // option.
    if (!legible || !captionOption_ || selection_.selectedMediaOption(legible) != captionOption_)
        return std::nullopt;
    const double t = currentTime().seconds();
    std::optional<std::string> text;
    for (const auto& cue : cues_) {
        // The end is exclusive: a cue from 1 to 3 is gone at 3, so it does not overlap one
        // starting there.
        if (t < cue.start || t >= cue.end)
            continue;
        // Cues showing together are joined in loading order, one per line.
        text = text ? *text + "\n" + cue.text : cue.text;
    }
    return text;
}

} // namespace platform::media
