/*
 * Plays a queue of media items against the monotonic clock and answers a sender's requests about
 * it. A request first meets the one-shot failure, then changes the queue, the current index or the
 * player state, and last reports status and completes. The position is not ticked but worked out
 * from a base position and the time that base was taken. Item ends are timers on the main queue;
 * raising the play generation makes an older timer do nothing. Whatever clears the current index
 * must also raise the generation, since the end handler reads that index unchecked.
 */
#include "platform/cast/SimulatedReceiver.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/cast/CastError.hpp"
#include "platform/cast/MainThread.hpp"
#include "platform/cast/RemoteMediaClient.hpp"
#include "platform/cast/Request.hpp"
#include "platform/dispatch/Dispatch.hpp"

namespace platform::cast {

namespace {

TimeInterval now() {
    return Clock::shared()->monotonicNow();
}

// Where the item stops by itself; infinity for live content and whole-length items of unknown length.
double itemEnd(const MediaQueueItem& item) {
    double end = item.mediaInformation.streamDuration;
    // The playback duration counts from the item's start: a start of 10 with a duration of 30 ends
    // at 40 in a stream of 1740, while 1710 with 90 would reach 1800 and is cut to 1740.
    if (std::isfinite(item.playbackDuration))
        end = std::min(end, item.startTime + item.playbackDuration);
    return end;
}

const char* stateName(MediaPlayerState state) {
    switch (state) {
    case MediaPlayerState::unknown:
        return "unknown";
    case MediaPlayerState::idle:
        return "idle";
    case MediaPlayerState::playing:
        return "playing";
    case MediaPlayerState::paused:
        return "paused";
    case MediaPlayerState::buffering:
        return "buffering";
    case MediaPlayerState::loading:
        return "loading";
    }
    return "unknown";
}

} // namespace

// The receiver must be owned by a shared_ptr: later and scheduleItemEnd use weak_from_this, which
// is empty otherwise, and their work would silently not run.
std::shared_ptr<SimulatedReceiver> SimulatedReceiver::create(std::string friendlyName, std::string deviceID) {
    return std::make_shared<SimulatedReceiver>(std::move(friendlyName), std::move(deviceID));
}

SimulatedReceiver::SimulatedReceiver(std::string friendlyName, std::string deviceID)
    : friendlyName_(std::move(friendlyName)), deviceID_(std::move(deviceID)) {
    detail::requireMainThread("SimulatedReceiver.init");
    // Reads the member, because the parameter was moved from above. The name "Elsewhere" gives
    // "sim-Elsewhere", so two unnamed ids under the same friendly name are equal.
    if (deviceID_.empty())
        deviceID_ = "sim-" + friendlyName_;
}

SimulatedReceiver::~SimulatedReceiver() = default;

void SimulatedReceiver::setConnectionDelay(TimeInterval seconds) {
    detail::requireMainThread("SimulatedReceiver.setConnectionDelay");
    // Negative, infinite and NaN delays all become 0; 2.5 stays 2.5.
    connectionDelay_ = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

void SimulatedReceiver::setResponseDelay(TimeInterval seconds) {
    detail::requireMainThread("SimulatedReceiver.setResponseDelay");
    responseDelay_ = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

void SimulatedReceiver::setMediaTracks(std::optional<std::vector<MediaTrack>> tracks) {
    detail::requireMainThread("SimulatedReceiver.setMediaTracks");
    tracks_ = std::move(tracks);
    if (hasMedia())
        later([](SimulatedReceiver& self) {
            // Asked again inside the later turn, because the media may have stopped since the
            // call.
            if (self.hasMedia())
                self.report(false, false);
        });
}

void SimulatedReceiver::setMetadataValue(const std::string& key, AnyValue value) {
    detail::requireMainThread("SimulatedReceiver.setMetadataValue");
    // Sends no report by itself; currentStatus merges the value into the next status it builds.
    metadataValues_.set(key, std::move(value));
}

void SimulatedReceiver::setItemReader(ItemReader reader) {
    detail::requireMainThread("SimulatedReceiver.setItemReader");
    itemReader_ = std::move(reader);
}

void SimulatedReceiver::selectTracks(std::vector<std::int64_t> ids) {
    detail::requireMainThread("SimulatedReceiver.selectTracks");
    later([ids = std::move(ids)](SimulatedReceiver& self) {
        // A choice made while idle is kept without a report, and the next queue load replaces it.
        self.activeTracks_ = ids;
        if (self.hasMedia())
            self.report(false, false);
    });
}

void SimulatedReceiver::disconnect() {
    detail::requireMainThread("SimulatedReceiver.disconnect");
    later([](SimulatedReceiver& self) {
        // Checked when the work runs, so two calls in one turn drop the session once.
        if (!self.connected_)
            return;
        // The receiver application goes on playing; only the sender loses it.
        self.connected_ = false;
        self.client_.reset();
        // The callback is moved out before it runs, so it can call endConnection or connect, which
        // assign onDrop_, without destroying the function being executed.
        if (auto drop = std::exchange(self.onDrop_, {}))
            drop();
    });
}

void SimulatedReceiver::later(std::function<void(SimulatedReceiver&)> work) {
    // The weak pointer lets the receiver go away while work is still queued; that work then does
    // nothing.
    std::weak_ptr<SimulatedReceiver> weak = weak_from_this();
    dispatch::DispatchQueue::main()->async([weak, work = std::move(work)] {
        if (auto self = weak.lock())
            work(*self);
    });
}

std::optional<ReceivedQueueLoad> SimulatedReceiver::lastQueueLoad() const {
    if (loads_.empty())
        return std::nullopt;
    return loads_.back();
}

double SimulatedReceiver::streamPosition() const {
    if (!current_)
        return positionBase_;
    if (playerState_ != MediaPlayerState::playing)
        return positionBase_;
    // With a base of 14 taken at clock time 100, the position at 120 is 34. The cap matters when
    // the clock has passed the item's end but the end timer has not run yet.
    double position = positionBase_ + (now() - baseTime_);
    return std::min(position, itemEnd(queue_[*current_]));
}

std::shared_ptr<const MediaStatus> SimulatedReceiver::currentStatus() const {
    auto status = std::make_shared<MediaStatus>();
    status->mediaSessionID = mediaSessionID_;
    status->playerState = playerState_;
    status->idleReason = idleReason_;
    status->streamPosition = streamPosition();
    status->playbackRate = playerState_ == MediaPlayerState::playing ? 1 : 0;
    status->activeTrackIDs = activeTracks_;
    status->queueItems = queue_;
    status->repeatMode = repeatMode_;
    status->volume = volume_;
    if (current_) {
        const MediaQueueItem& item = queue_[*current_];
        status->currentItemID = item.itemID;
        // A copy, so the receiver's own tracks and metadata show in the status while queue_ stays
        // unchanged.
        MediaInformation info = item.mediaInformation;
        if (tracks_)
            info.mediaTracks = tracks_;
        if (!metadataValues_.empty()) {
            if (!info.metadata)
                info.metadata = MediaMetadata();
            for (const auto& [key, value] : metadataValues_)
                info.metadata->setObject(key, value);
        }
        status->mediaInformation = std::move(info);
    }
    return status;
}

std::string SimulatedReceiver::describe() const {
    std::ostringstream out;
    out << "cast device \"" << friendlyName_ << "\" " << (connected_ ? "connected" : "not connected") << ", "
        << stateName(playerState_);
    if (current_) {
        const MediaQueueItem& item = queue_[*current_];
        // The content id up to its query only: the query may carry who is watching (a sender
        // puts the account's id there) and is nothing a reader of the line needs.
        const auto& id = item.mediaInformation.contentID;
        // Positions count from one here, so index 0 of 3 prints 1/3. Without a '?' find returns
        // npos and substr keeps the whole id.
        out << " item " << (*current_ + 1) << "/" << queue_.size() << " \"" << id.substr(0, id.find('?'));
        // The id's closing quote is still owed at this point: a title writes it and opens its own,
        // and the "at" line closes whichever is open.
        if (const auto& metadata = item.mediaInformation.metadata)
            if (auto title = metadata->string("title"))
                out << "\" \"" << *title;
        out << "\" at " << static_cast<long long>(std::floor(streamPosition()));
        if (std::isfinite(item.mediaInformation.streamDuration))
            out << "/" << static_cast<long long>(std::floor(item.mediaInformation.streamDuration));
        else
            out << " (live)";
    }
    if (activeTracks_) {
        out << ", tracks [";
        for (std::size_t i = 0; i < activeTracks_->size(); ++i)
            out << (i ? "," : "") << (*activeTracks_)[i];
        out << "]";
    }
    // Rounded, not cut, since a float just under a whole percent would otherwise print one too
    // low.
    out << ", volume " << static_cast<int>(std::lround(volume_ * 100)) << "%";
    return out.str();
}

// ---- from the sender library

std::optional<Error> SimulatedReceiver::takeConnectionFailure() {
    return std::exchange(connectionFailure_, std::nullopt);
}

void SimulatedReceiver::connect(const std::string& applicationID,
                                const std::shared_ptr<RemoteMediaClient>& client,
                                std::function<void()> onDrop) {
    connected_ = true;
    ++connections_;
    applicationID_ = applicationID;
    client_ = client;
    onDrop_ = std::move(onDrop);
    // A sender that joins media already playing learns of it at once.
    if (hasMedia())
        later([](SimulatedReceiver& self) {
            // The media may have ended before this turn. The media session is older than this
            // connection, so it is not flagged as started, but its metadata is flagged as changed.
            if (self.hasMedia())
                self.report(false, true);
        });
}

void SimulatedReceiver::endConnection(bool stopCasting) {
    connected_ = false;
    client_.reset();
    // Cleared without being called: the callback is only for a drop by the device, not for an end
    // asked for here.
    onDrop_ = {};
    if (stopCasting) {
        // Disarms a pending end timer, which would otherwise reach itemDidEnd with no current
        // item. The queue and the index are cleared together because the index must stay valid for
        // queue_.
        ++playGeneration_;
        queue_.clear();
        current_.reset();
        positionBase_ = 0;
        playerState_ = MediaPlayerState::idle;
        idleReason_ = MediaPlayerIdleReason::cancelled;
    }
}

// True means the request has already been failed, so the caller must return without touching any
// state.
bool SimulatedReceiver::takeRequestFailure(const std::shared_ptr<Request>& request) {
    if (!requestFailure_)
        return false;
    // The stored error is taken out before fail runs, so a request sent in response to the failure
    // does not meet it again.
    request->fail(*std::exchange(requestFailure_, std::nullopt));
    return true;
}

void SimulatedReceiver::handleQueueLoad(const std::shared_ptr<Request>& request,
                                        std::vector<MediaQueueItem> items, MediaQueueLoadOptions options) {
    if (takeRequestFailure(request))
        return;
    if (items.empty()) {
        request->fail(CastError(CastErrorCode::invalidRequest));
        return;
    }
    // Recorded before the reader runs, so the log keeps the items as sent while queue_ holds them
    // as read and numbered.
    loads_.push_back({items, options});
    for (auto& item : items) {
        if (itemReader_)
            itemReader_(item);
        // Set after the reader, so the reader cannot choose the id. Numbering goes on across
        // loads: after a first queue of 3 items, the next one starts at 4.
        item.itemID = nextItemID_++;
    }
    queue_ = std::move(items);
    if (options.repeatMode != MediaRepeatMode::unchanged)
        repeatMode_ = options.repeatMode;
    ++mediaSessionID_;
    // A start index of 5 in a queue of 3 becomes 2. The subtraction cannot wrap, because an empty
    // list was refused above.
    const std::size_t index = std::min(options.startIndex, queue_.size() - 1);
    const MediaQueueItem& first = queue_[index];
    if (first.activeTrackIDs)
        activeTracks_ = first.activeTrackIDs;
    else
        activeTracks_ = defaultActive_;
    // The load's own position comes first, then the start time as the reader left it. The status
    // goes out before the request completes, so the client is given the new state first.
    startItem(index, options.playPosition.value_or(first.startTime), first.autoplay);
    report(true, true);
    request->complete();
}

void SimulatedReceiver::handleActiveTracks(const std::shared_ptr<Request>& request,
                                           std::optional<std::vector<std::int64_t>> ids) {
    if (takeRequestFailure(request))
        return;
    if (!hasMedia()) {
        request->fail(CastError(CastErrorCode::noMediaSession));
        return;
    }
    // No ids turns into an empty list, which is reported as such and differs from having no track
    // list at all.
    std::vector<std::int64_t> chosen = ids.value_or(std::vector<std::int64_t>{});
    if (tracks_) {
        for (auto id : chosen) {
            // One unknown id refuses the whole request before anything is changed or recorded.
            // Without receiver tracks there is no list to check against, and the ids are taken as
            // given.
            bool known = std::any_of(tracks_->begin(), tracks_->end(),
                                     [id](const MediaTrack& t) { return t.identifier == id; });
            if (!known) {
                request->fail(CastError(CastErrorCode::invalidRequest));
                return;
            }
        }
    }
    trackRequests_.push_back(chosen);
    activeTracks_ = std::move(chosen);
    report(false, false);
    request->complete();
}

void SimulatedReceiver::handleCommand(const std::shared_ptr<Request>& request, int command, double position) {
    if (takeRequestFailure(request))
        return;
    if (!hasMedia()) {
        request->fail(CastError(CastErrorCode::noMediaSession));
        return;
    }
    switch (command) {
    case 0: // play
        setPlaying(true);
        break;
    case 1: // pause
        setPlaying(false);
        break;
    case 2: // stop
        // Stopping keeps queue_, unlike endConnection with stopCasting, but without a current
        // index later commands fail with noMediaSession.
        ++playGeneration_;
        current_.reset();
        positionBase_ = 0;
        playerState_ = MediaPlayerState::idle;
        idleReason_ = MediaPlayerIdleReason::cancelled;
        break;
    default: { // seek
        const bool playing = playerState_ == MediaPlayerState::playing;
        const MediaQueueItem& item = queue_[*current_];
        double target = std::isfinite(position) ? std::max(0.0, position) : 0.0;
        // A seek to 2000 in an item ending at 1740 lands on 1740; if it was playing, the end timer
        // is then armed with 0 seconds. Live content has no upper limit.
        target = std::min(target, itemEnd(item));
        startItem(*current_, target, playing);
        break;
    }
    }
    report(false, false);
    request->complete();
}

void SimulatedReceiver::handleVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // Logs the clamped value, so a request for 1.4 is recorded as 1. With no media the volume is
    // kept but not reported.
    volumes_.push_back(volume_);
    if (hasMedia())
        report(false, false);
}

// ---- playing on the clock

void SimulatedReceiver::startItem(std::size_t index, double position, bool play) {
    // The index must be inside queue_. Base position and base time are set as a pair, since
    // streamPosition adds the time elapsed between them and now.
    current_ = index;
    positionBase_ = position;
    baseTime_ = now();
    idleReason_ = MediaPlayerIdleReason::none;
    playerState_ = play ? MediaPlayerState::playing : MediaPlayerState::paused;
    scheduleItemEnd();
}

void SimulatedReceiver::setPlaying(bool playing) {
    // Must come before the state changes, because streamPosition counts elapsed time only while
    // playing. Playing from 14 for 20 seconds and then pausing freezes 34; with the state set
    // first it would fall back to 14.
    freezePosition();
    playerState_ = playing ? MediaPlayerState::playing : MediaPlayerState::paused;
    scheduleItemEnd();
}

void SimulatedReceiver::freezePosition() {
    // The position has to be read before baseTime_ moves, or the time played since the last base
    // would be lost.
    positionBase_ = streamPosition();
    baseTime_ = now();
}

void SimulatedReceiver::scheduleItemEnd() {
    // Raised before the early returns, so a pause or a switch to endless content also disarms the
    // timer armed earlier.
    const std::uint64_t generation = ++playGeneration_;
    if (!current_ || playerState_ != MediaPlayerState::playing)
        return;
    const double end = itemEnd(queue_[*current_]);
    if (!std::isfinite(end))
        return;
    // Right only because callers have just renewed the base: an end of 1740 and a base of 14 give
    // 1726 seconds.
    const double remaining = std::max(0.0, end - positionBase_);
    std::weak_ptr<SimulatedReceiver> weak = weak_from_this();
    dispatch::DispatchQueue::main()->asyncAfter(remaining, [weak, generation] {
        auto self = weak.lock();
        if (self && self->playGeneration_ == generation)
            self->itemDidEnd();
    });
}

void SimulatedReceiver::itemDidEnd() {
    // A matching generation guarantees a current item here. Repeating a single item wins over
    // moving on; the next item is taken only if it autoplays; then a repeating queue wraps, so
    // index 2 of 3 goes to 0.
    const std::size_t index = *current_;
    if (repeatMode_ == MediaRepeatMode::single) {
        startItem(index, queue_[index].startTime, true);
    } else if (index + 1 < queue_.size() && queue_[index + 1].autoplay) {
        startItem(index + 1, queue_[index + 1].startTime, true);
    } else if (repeatMode_ == MediaRepeatMode::all || repeatMode_ == MediaRepeatMode::allAndShuffle) {
        startItem(0, queue_[0].startTime, true);
    } else {
        ++playGeneration_;
        // Keeps the idle position at the item's end, since streamPosition returns the base when
        // nothing is current.
        positionBase_ = itemEnd(queue_[index]);
        current_.reset();
        playerState_ = MediaPlayerState::idle;
        idleReason_ = MediaPlayerIdleReason::finished;
        report(false, false);
        return;
    }
    report(false, true);
}

void SimulatedReceiver::report(bool startedMediaSession, bool metadataChanged) {
    // With no client the status is simply dropped; a sender that connects later gets a fresh one
    // if media is loaded.
    if (auto client = client_.lock())
        client->receiveStatus(currentStatus(), startedMediaSession, metadataChanged);
}

} // namespace platform::cast
