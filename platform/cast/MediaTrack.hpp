#pragma once
// A track of a cast media item: text, audio or video, with the receiver's whole-number id.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/AnyValue.hpp"

namespace platform::cast {

// Numbered as the sender library numbers them.
enum class MediaTrackType : std::int64_t { unknown = 0, text = 1, audio = 2, video = 3 };

enum class MediaTextTrackSubtype : std::int64_t {
    unknown = 0,
    subtitles = 1,
    captions = 2,
    descriptions = 3,
    chapters = 4,
    metadata = 5
};

struct MediaTrack {
    std::int64_t identifier = 0;
    MediaTrackType type = MediaTrackType::unknown;
    std::optional<std::string> contentIdentifier;
    std::optional<std::string> contentType;
    MediaTextTrackSubtype textSubtype = MediaTextTrackSubtype::unknown;
    std::optional<std::string> name;
    std::optional<std::string> languageCode;
    // JSON-like (null, numbers, text, lists, maps); the receiver application fills it, for
    // example a "roles" list.
    AnyValue customData;

    bool operator==(const MediaTrack&) const = default;
};

} // namespace platform::cast
