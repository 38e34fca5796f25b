#pragma once
// The playlist of a video: the items one playback plays, each offering its content in up
// to four stream formats, each format at up to four rendition levels.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "platform/json/Decoder.hpp"

namespace restkit {

struct StreamInfo {
    // Declaration order is not quality order: highest to lowest is hd1080, hd720, sd, sdLow.
    enum class StreamLevel { sd, sdLow, hd720, hd1080 };

    bool protected_ = false;
    std::optional<std::string> sd;
    std::optional<std::string> sdLow;
    std::optional<std::string> hd720;
    std::optional<std::string> hd1080;

    StreamInfo(bool protected_, std::optional<std::string> sd, std::optional<std::string> sdLow,
               std::optional<std::string> hd720, std::optional<std::string> hd1080)
        : protected_(protected_), sd(std::move(sd)), sdLow(std::move(sdLow)), hd720(std::move(hd720)),
          hd1080(std::move(hd1080)) {}

    // Fails only when the value is not an object; every address is a string or absent,
    // and "protected" is true only for JSON true.
    static StreamInfo decode(const platform::json::Decoder& d);

    static std::vector<StreamLevel> highToLow();
    static std::vector<StreamLevel> lowToHigh();

    const std::optional<std::string>& url(StreamLevel level) const;
    // The first present address walking from the highest (or the lowest) level; an empty
    // text is an address and ends the walk.
    std::optional<std::string> url(bool preferHighest) const;
};

struct Streams {
    std::optional<StreamInfo> mpegdash;
    std::optional<StreamInfo> fairplay;
    StreamInfo hls;
    std::optional<StreamInfo> hlsV4;

    Streams(std::optional<StreamInfo> mpegdash, std::optional<StreamInfo> fairplay, StreamInfo hls,
            std::optional<StreamInfo> hlsV4)
        : mpegdash(std::move(mpegdash)), fairplay(std::move(fairplay)), hls(std::move(hls)),
          hlsV4(std::move(hlsV4)) {}

    // Strict: "hls" is required, the other formats absent only when missing or null.
    static Streams decode(const platform::json::Decoder& d);
};

struct PlaylistItem {
    enum class ItemType { program, rating, viewerAdvice, preroll, livestream, trailer };

    ItemType type;
    Streams streams;
    std::optional<std::string> title;
    std::optional<std::string> captionsSrcVtt;
    std::optional<std::string> warning;

    PlaylistItem(ItemType type, Streams streams, std::optional<std::string> title,
                 std::optional<std::string> captionsSrcVtt, std::optional<std::string> warning)
        : type(type), streams(std::move(streams)), title(std::move(title)),
          captionsSrcVtt(std::move(captionsSrcVtt)), warning(std::move(warning)) {}

    // "type" and "streams" required; title, caption file and warning lenient.
    static PlaylistItem decode(const platform::json::Decoder& d);
};

VELK_RAW_VALUES(PlaylistItem::ItemType, {PlaylistItem::ItemType::program, "program"},
                {PlaylistItem::ItemType::rating, "rating"}, {PlaylistItem::ItemType::viewerAdvice, "va"},
                {PlaylistItem::ItemType::preroll, "preroll"}, {PlaylistItem::ItemType::livestream, "livestream"},
                {PlaylistItem::ItemType::trailer, "trailer"});

VELK_RAW_VALUES(StreamInfo::StreamLevel, {StreamInfo::StreamLevel::sd, "sd"},
                {StreamInfo::StreamLevel::sdLow, "sd-low"}, {StreamInfo::StreamLevel::hd720, "720"},
                {StreamInfo::StreamLevel::hd1080, "1080"});

} // namespace restkit
