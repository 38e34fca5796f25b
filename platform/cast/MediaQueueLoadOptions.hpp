#pragma once
// How the receiver takes a new queue: where it starts and how it repeats.
#include <cstdint>
#include <optional>

#include "platform/core/AnyValue.hpp"

namespace platform::cast {

// Numbered as the sender library numbers them.
enum class MediaRepeatMode : std::int64_t { unchanged = 0, off = 1, single = 2, all = 3, allAndShuffle = 4 };

struct MediaQueueLoadOptions {
    // The item that plays first (clamped to the queue).
    std::size_t startIndex = 0;
    // Seconds into the first item; none starts at the item's own start time.
    std::optional<double> playPosition;
    MediaRepeatMode repeatMode = MediaRepeatMode::unchanged;
    AnyValue customData;

    bool operator==(const MediaQueueLoadOptions&) const = default;
};

} // namespace platform::cast
