#pragma once
// The system's now-playing information: one dictionary, kept whole as last assigned (the
// lock screen and the shell show it). Artwork is an object with a size and a handler that
// gives the image for a requested size. Main thread only.
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/AnyValue.hpp"

namespace platform::media {

inline constexpr const char* MPMediaItemPropertyTitle = "title";
inline constexpr const char* MPMediaItemPropertyArtist = "artist";
inline constexpr const char* MPMediaItemPropertyArtwork = "artwork";
inline constexpr const char* MPMediaItemPropertyPlaybackDuration = "playbackDuration";
inline constexpr const char* MPNowPlayingInfoPropertyMediaType = "mediaType";
inline constexpr const char* MPNowPlayingInfoPropertyIsLiveStream = "isLiveStream";
inline constexpr const char* MPNowPlayingInfoPropertyElapsedPlaybackTime = "elapsedPlaybackTime";
inline constexpr const char* MPNowPlayingInfoPropertyPlaybackRate = "playbackRate";
inline constexpr const char* MPNowPlayingInfoPropertyDefaultPlaybackRate = "defaultPlaybackRate";
inline constexpr const char* MPNowPlayingInfoPropertyExternalContentIdentifier = "externalContentIdentifier";

// Media types of MPNowPlayingInfoPropertyMediaType.
enum class NowPlayingInfoMediaType : unsigned { none = 0, audio = 1, video = 2 };

struct ArtworkSize {
    double width = 0;
    double height = 0;
    bool operator==(const ArtworkSize&) const = default;
};

class MediaItemArtwork {
public:
    // The handler returns the image (a boxed value of the UI toolkit's image type).
    using RequestHandler = std::function<AnyValue(ArtworkSize)>;
    MediaItemArtwork(ArtworkSize boundsSize, RequestHandler requestHandler)
        : bounds_(boundsSize), handler_(std::move(requestHandler)) {}
    static std::shared_ptr<MediaItemArtwork> create(ArtworkSize boundsSize, RequestHandler requestHandler) {
        return std::make_shared<MediaItemArtwork>(boundsSize, std::move(requestHandler));
    }
    ArtworkSize bounds() const { return bounds_; }
    AnyValue image(ArtworkSize size) const { return handler_ ? handler_(size) : AnyValue(); }

private:
    ArtworkSize bounds_;
    RequestHandler handler_;
};

class NowPlayingInfoCenter {
public:
    static const std::shared_ptr<NowPlayingInfoCenter>& defaultCenter();

    // Absent until assigned; an assignment replaces the whole dictionary.
    const std::optional<AnyMap>& nowPlayingInfo() const { return info_; }
    void setNowPlayingInfo(std::optional<AnyMap> info);
    // Assignments so far (tests read how often the app wrote).
    int updateCount() const { return updates_; }

    void reset();

private:
    std::optional<AnyMap> info_;
    int updates_ = 0;
};

} // namespace platform::media
