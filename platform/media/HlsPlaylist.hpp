#pragma once
// A small reader of HLS playlists: the master playlist's variants and alternative
// renditions, the media playlist's segments. It reads what the simulated player needs and
// refuses what it cannot trust (no header, a segment without a URI, a duration that is no
// finite number, over-long input); unknown tags are passed over.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.hpp"

namespace platform::media {

struct HlsVariant {
    std::string uri;
    std::int64_t bandwidth = 0;
    std::optional<std::string> resolution;
    std::optional<std::string> audioGroup;
    std::optional<std::string> subtitlesGroup;
};

// One EXT-X-MEDIA line.
struct HlsRendition {
    std::string type; // AUDIO, SUBTITLES, CLOSED-CAPTIONS, VIDEO
    std::string groupId;
    std::string name;
    std::optional<std::string> language;
    std::vector<std::string> characteristics;
    bool isDefault = false;
    bool autoselect = false;
    std::optional<std::string> uri;
};

struct HlsSegment {
    double duration = 0;
    std::string uri;
    std::int64_t sequence = 0;
};

struct HlsPlaylist {
    enum class Kind { master, media };
    Kind kind = Kind::media;

    std::vector<HlsVariant> variants;
    std::vector<HlsRendition> renditions;

    double targetDuration = 0;
    std::int64_t mediaSequence = 0;
    std::vector<HlsSegment> segments;
    bool endList = false;

    // Sum of the segments' durations.
    double totalDuration() const;

    // Texts above this size are refused rather than read.
    static constexpr std::size_t kMaxTextSize = 4 * 1024 * 1024;
    static Result<HlsPlaylist, std::string> parse(std::string_view text);
};

} // namespace platform::media
