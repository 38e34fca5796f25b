#pragma once
// A snapshot of what the receiver plays, as it reported it.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/cast/MediaInformation.hpp"
#include "platform/cast/MediaQueueItem.hpp"
#include "platform/cast/MediaQueueLoadOptions.hpp"

namespace platform::cast {

// Numbered as the sender library numbers them.
enum class MediaPlayerState : std::int64_t {
    unknown = 0,
    idle = 1,
    playing = 2,
    paused = 3,
    buffering = 4,
    loading = 5
};
enum class MediaPlayerIdleReason : std::int64_t {
    none = 0,
    finished = 1,
    cancelled = 2,
    interrupted = 3,
    error = 4
};

struct MediaStatus {
    std::int64_t mediaSessionID = 0;
    MediaPlayerState playerState = MediaPlayerState::unknown;
    MediaPlayerIdleReason idleReason = MediaPlayerIdleReason::none;
    // The current item's media information: its tracks are the receiver's track list and its
    // metadata holds the receiver's own values beside the sender's.
    std::optional<MediaInformation> mediaInformation;
    // Seconds, when the snapshot was taken.
    double streamPosition = 0;
    double playbackRate = 0;
    // None until the receiver reports a choice.
    std::optional<std::vector<std::int64_t>> activeTrackIDs;
    MediaQueueItemID currentItemID = kMediaQueueInvalidItemID;
    std::vector<MediaQueueItem> queueItems;
    MediaRepeatMode repeatMode = MediaRepeatMode::off;
    float volume = 1;
    bool muted = false;
};

} // namespace platform::cast
