#pragma once
// One item of a cast queue: its media information and how the receiver plays it.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/cast/MediaInformation.hpp"

namespace platform::cast {

using MediaQueueItemID = std::int64_t;
// The id of an item the receiver has not taken yet.
inline constexpr MediaQueueItemID kMediaQueueInvalidItemID = 0;

struct MediaQueueItem {
    MediaInformation mediaInformation;
    // Given by the receiver when it takes the queue.
    MediaQueueItemID itemID = kMediaQueueInvalidItemID;
    bool autoplay = true;
    // Seconds into the item where it starts.
    double startTime = 0;
    // Seconds of the item to play; positive infinity plays it whole.
    double playbackDuration = std::numeric_limits<double>::infinity();
    double preloadTime = 0;
    // None: the receiver keeps its own choice of tracks.
    std::optional<std::vector<std::int64_t>> activeTrackIDs;
    AnyValue customData;

    bool operator==(const MediaQueueItem&) const = default;
};

} // namespace platform::cast
