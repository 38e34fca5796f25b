#pragma once
// A simulated cast device running the receiver application. Tests and the device shell make
// one, offer it to a cast context (CastContext::addDevice) and connect to it through the
// session manager. It keeps everything it was sent (the application id it was launched with,
// every queue it took, the active tracks, the volumes), plays the current item on the clock
// port (the position moves while playing; a finite item ends, the queue moves on or the player
// goes idle) and reports its media status to the connected client.
//
// Threads: main only. The receiver answers every request in a later main turn, in the order
// the requests were sent. It reports status when something changes (a load, a command, a track
// change, an item's end), not on a timer; the client's approximate position follows the clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cast/MediaQueueItem.hpp"
#include "platform/cast/MediaQueueLoadOptions.hpp"
#include "platform/cast/MediaStatus.hpp"
#include "platform/cast/MediaTrack.hpp"
#include "platform/core/AnyValue.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Error.hpp"

namespace platform::cast {

class RemoteMediaClient;
class Request;
namespace detail {
struct Access;
}

// A queue the receiver took, as it was sent.
struct ReceivedQueueLoad {
    std::vector<MediaQueueItem> items;
    MediaQueueLoadOptions options;
};

class SimulatedReceiver : public std::enable_shared_from_this<SimulatedReceiver> {
public:
    static std::shared_ptr<SimulatedReceiver> create(std::string friendlyName = "Living Room TV",
                                                     std::string deviceID = {});
    SimulatedReceiver(std::string friendlyName, std::string deviceID);
    ~SimulatedReceiver();

    const std::string& deviceID() const { return deviceID_; }
    const std::string& friendlyName() const { return friendlyName_; }
    std::string modelName() const { return "Simulated Receiver"; }

    // ---- how it behaves (tests and the shell)
    // Seconds of the clock between the start of a session and its connection (default 1).
    void setConnectionDelay(TimeInterval seconds);
    TimeInterval connectionDelay() const { return connectionDelay_; }
    // Seconds of the clock a request takes to reach the receiver, as over a network (default 0:
    // the next main turn). Requests keep their order.
    void setResponseDelay(TimeInterval seconds);
    TimeInterval responseDelay() const { return responseDelay_; }
    // The next connection attempt fails with this error.
    void failNextConnection(Error error) { connectionFailure_ = std::move(error); }
    // The next request of any kind fails with this error and changes nothing.
    void rejectNextRequest(Error error) { requestFailure_ = std::move(error); }
    // The receiver application's tracks of the media it loads (reported in every status, in
    // this order, in place of the tracks the sender gave). Given while media plays, they are
    // reported at once.
    void setMediaTracks(std::optional<std::vector<MediaTrack>> tracks);
    const std::optional<std::vector<MediaTrack>>& mediaTracks() const { return tracks_; }
    // The tracks active after a load whose first item names none (default: none reported).
    void setDefaultActiveTrackIDs(std::optional<std::vector<std::int64_t>> ids) {
        defaultActive_ = std::move(ids);
    }
    // Values the receiver application adds to the metadata of every item it plays (for
    // example "type"); a sender's value under the same key is replaced.
    void setMetadataValue(const std::string& key, AnyValue value);
    const AnyMap& metadataValues() const { return metadataValues_; }
    // How the receiver application reads an item it takes: a sender may send a reference
    // (a programme's link) that the application turns into what it plays: its own metadata
    // (title, type), stream duration, tracks and start time. Applied to every item of a
    // queue load, in order, before it plays; queueLoads() keeps the items as sent. A start
    // given by the load's options still wins.
    using ItemReader = std::function<void(MediaQueueItem& item)>;
    void setItemReader(ItemReader reader);

    // ---- what happens on the device
    // These act in a later main turn, as the device does.
    // The viewer chooses tracks on the receiver (its own track selector): a status report.
    void selectTracks(std::vector<std::int64_t> ids);
    // The device drops the session (switched off, out of range): the session ends with an error.
    void disconnect();

    // ---- what it was sent and what it does
    bool isConnected() const { return connected_; }
    // The application id of the last launch; none before the first connection.
    const std::optional<std::string>& launchedApplicationID() const { return applicationID_; }
    int connectionCount() const { return connections_; }
    // Every queue it took, oldest first.
    const std::vector<ReceivedQueueLoad>& queueLoads() const { return loads_; }
    std::optional<ReceivedQueueLoad> lastQueueLoad() const;
    // The queue it holds now, with the item ids it gave.
    const std::vector<MediaQueueItem>& queue() const { return queue_; }
    const std::optional<std::vector<std::int64_t>>& activeTrackIDs() const { return activeTracks_; }
    // Every track choice it took from the sender, oldest first.
    const std::vector<std::vector<std::int64_t>>& activeTrackRequests() const { return trackRequests_; }
    // Every volume the sender set, oldest first; the device's volume now.
    const std::vector<float>& volumeRequests() const { return volumes_; }
    float volume() const { return volume_; }
    MediaPlayerState playerState() const { return playerState_; }
    MediaPlayerIdleReason idleReason() const { return idleReason_; }
    // The play head of the current item now (it moves with the clock while playing).
    double streamPosition() const;
    // The index of the current item in queue(); none while idle.
    std::optional<std::size_t> currentIndex() const { return current_; }
    // The status it would report now.
    std::shared_ptr<const MediaStatus> currentStatus() const;
    // One line for the shell: device, state, item, position, tracks.
    std::string describe() const;

private:
    friend struct detail::Access;
    friend class SessionManager;
    friend class RemoteMediaClient;
    friend class DeviceVolumeController;

    // From the sender library, always in a later turn than the sender's call.
    std::optional<Error> takeConnectionFailure();
    void connect(const std::string& applicationID, const std::shared_ptr<RemoteMediaClient>& client,
                 std::function<void()> onDrop);
    void endConnection(bool stopCasting);
    void handleQueueLoad(const std::shared_ptr<Request>& request, std::vector<MediaQueueItem> items,
                         MediaQueueLoadOptions options);
    void handleActiveTracks(const std::shared_ptr<Request>& request,
                            std::optional<std::vector<std::int64_t>> ids);
    void handleCommand(const std::shared_ptr<Request>& request, int command, double position);
    void handleVolume(float volume);

    // The device acts in a later main turn, as a remote device answers.
    void later(std::function<void(SimulatedReceiver&)> work);
    bool takeRequestFailure(const std::shared_ptr<Request>& request);
    bool hasMedia() const { return current_.has_value(); }
    void startItem(std::size_t index, double position, bool play);
    void setPlaying(bool playing);
    void freezePosition();
    void scheduleItemEnd();
    void itemDidEnd();
    void report(bool startedMediaSession, bool metadataChanged);

    std::string friendlyName_;
    std::string deviceID_;
    TimeInterval connectionDelay_ = 1.0;
    TimeInterval responseDelay_ = 0;
    std::optional<Error> connectionFailure_;
    std::optional<Error> requestFailure_;
    std::optional<std::vector<MediaTrack>> tracks_;
    std::optional<std::vector<std::int64_t>> defaultActive_;
    AnyMap metadataValues_;
    ItemReader itemReader_;

    bool connected_ = false;
    std::optional<std::string> applicationID_;
    int connections_ = 0;
    std::weak_ptr<RemoteMediaClient> client_;
    std::function<void()> onDrop_;

    std::vector<ReceivedQueueLoad> loads_;
    std::vector<MediaQueueItem> queue_;
    MediaRepeatMode repeatMode_ = MediaRepeatMode::off;
    std::optional<std::size_t> current_;
    std::int64_t mediaSessionID_ = 0;
    MediaQueueItemID nextItemID_ = 1;
    std::optional<std::vector<std::int64_t>> activeTracks_;
    std::vector<std::vector<std::int64_t>> trackRequests_;
    std::vector<float> volumes_;
    float volume_ = 1;
    MediaPlayerState playerState_ = MediaPlayerState::idle;
    MediaPlayerIdleReason idleReason_ = MediaPlayerIdleReason::none;
    double positionBase_ = 0;
    TimeInterval baseTime_ = 0;
    std::uint64_t playGeneration_ = 0;
};

} // namespace platform::cast
