#pragma once
// What a cast queue item plays: the content id (the receiver application decides what it
// names), stream type, content type, duration, custom data, metadata and tracks.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/cast/MediaMetadata.hpp"
#include "platform/cast/MediaTrack.hpp"
#include "platform/core/AnyValue.hpp"

namespace platform::cast {

// Numbered as the sender library numbers them.
enum class MediaStreamType : std::int64_t { none = 0, buffered = 1, live = 2, unknown = 99 };

struct MediaInformation {
    std::string contentID;
    MediaStreamType streamType = MediaStreamType::none;
    std::string contentType;
    std::optional<MediaMetadata> metadata;
    // Seconds; positive infinity for live content or an unknown length.
    double streamDuration = std::numeric_limits<double>::infinity();
    // None: the item is sent without tracks.
    std::optional<std::vector<MediaTrack>> mediaTracks;
    // JSON-like; null: the item is sent without custom data.
    AnyValue customData;

    bool operator==(const MediaInformation&) const = default;
};

} // namespace platform::cast
