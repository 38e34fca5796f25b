#pragma once
// The media channel of a connected cast session: sends queue loads, track changes and
// playback commands to the receiver and keeps the last media status it reported.
//
// Threads: main only. Every request is answered in a later main turn (never inside the call
// that sent it). Listeners are held weakly and hear, in a later turn and in this order:
// did-start-media-session (a queue was loaded), did-update-media-metadata (the current item
// changed), did-update-media-status (any report). A client whose session has ended fails every
// new request with CastErrorCode::sessionEnded and reports nothing more.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/cast/MediaMetadata.hpp"
#include "platform/cast/MediaQueueItem.hpp"
#include "platform/cast/MediaQueueLoadOptions.hpp"
#include "platform/cast/MediaStatus.hpp"
#include "platform/cast/Request.hpp"

namespace platform::cast {

class RemoteMediaClient;
class SimulatedReceiver;

class RemoteMediaClientListener {
public:
    virtual ~RemoteMediaClientListener() = default;
    virtual void remoteMediaClientDidStartMediaSession(const std::shared_ptr<RemoteMediaClient>& client) {
        (void)client;
    }
    virtual void remoteMediaClientDidUpdateMediaMetadata(const std::shared_ptr<RemoteMediaClient>& client,
                                                         const std::optional<MediaMetadata>& metadata) {
        (void)client;
        (void)metadata;
    }
    virtual void remoteMediaClientDidUpdateMediaStatus(const std::shared_ptr<RemoteMediaClient>& client,
                                                       const std::shared_ptr<const MediaStatus>& status) {
        (void)client;
        (void)status;
    }
};

class RemoteMediaClient : public std::enable_shared_from_this<RemoteMediaClient> {
public:
    explicit RemoteMediaClient(std::weak_ptr<SimulatedReceiver> receiver);

    // Loads the items as the receiver's new queue (replacing the old one).
    std::shared_ptr<Request> queueLoad(std::vector<MediaQueueItem> items, MediaQueueLoadOptions options = {});
    // The tracks that play; an empty list switches every optional track off. Needs loaded media.
    std::shared_ptr<Request> setActiveTrackIDs(std::optional<std::vector<std::int64_t>> activeTrackIDs);
    std::shared_ptr<Request> play();
    std::shared_ptr<Request> pause();
    std::shared_ptr<Request> stop();
    std::shared_ptr<Request> seek(double position);

    // The last status the receiver reported; null before the first.
    std::shared_ptr<const MediaStatus> mediaStatus() const { return status_; }
    // The play head now, moved on by the clock since the last report while playing.
    double approximateStreamPosition() const;
    bool connected() const { return connected_; }

    void addListener(std::weak_ptr<RemoteMediaClientListener> listener);
    void removeListener(const std::shared_ptr<RemoteMediaClientListener>& listener);

private:
    friend class SimulatedReceiver;
    friend class SessionManager;
    enum class Command { play, pause, stop, seek };
    std::shared_ptr<Request> send(Command command, double position = 0);
    std::shared_ptr<Request> newRequest();
    // From the receiver (already in a later turn).
    void receiveStatus(std::shared_ptr<const MediaStatus> status, bool startedMediaSession,
                       bool metadataChanged);
    // The session ended: pending requests abort (replaced), nothing more is reported.
    void detach();
    // At the session's end, before the device lets go: the last status keeps the device's
    // position then, so that a listener told of the end later reads where it stopped.
    void keepFinalPosition();
    std::vector<std::shared_ptr<RemoteMediaClientListener>> liveListeners();

    std::weak_ptr<SimulatedReceiver> receiver_;
    bool connected_ = true;
    std::shared_ptr<const MediaStatus> status_;
    std::vector<std::weak_ptr<RemoteMediaClientListener>> listeners_;
    std::vector<std::weak_ptr<Request>> pending_;
    std::int64_t nextRequestID_ = 1;
};

} // namespace platform::cast
