#pragma once
// The playback-token signer ("/auth/hls/sign") and the HLS streams and captions that need
// its token in the query item "hdnea". A video's media playlists last its catalogue
// duration in 6-second segments; a live stream's have no end and a window that slides with
// the services' clock. Every URI a playlist names carries the token it was asked with.
// Captions need no token: WebVTT files (a live stream's roll up, five lines at a time) and the
// legacy XML files of the caption server ("/tovix/captions/<house number>.xml"), the same
// document also at the address the catalogue names ("/vod/_definst_/<house number>.xml").
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "services/src/HttpForward.hpp"

namespace services {

class PlaybackService {
public:
    // signingKey: shared with the app; tokens are signed with it too.
    // catalogueDir: where "v2/video/<house number>.json" give each video's duration and type.
    PlaybackService(std::string signingKey, std::filesystem::path catalogueDir)
        : key_(std::move(signingKey)), catalogue_(std::move(catalogueDir)) {}
    void mount(httplib::Server& server);

    // A token for a house number, valid for an hour from now (tests).
    std::string tokenFor(const std::string& houseNumber) const;
    // True when the token was made here for this house number and has not expired.
    bool accepts(const std::string& token, const std::string& houseNumber) const;

    // Segment length, and how many segments a live playlist shows.
    static constexpr int kSegmentSeconds = 6;
    static constexpr int kLiveWindowSegments = 10;

    struct Stream {
        bool live = false;
        double duration = 0;
        bool captions = false;
        bool audioDescription = false;
        // Its captions are the legacy XML file (the playlist names an ".xml" caption file):
        // the stream carries no subtitles of its own.
        bool legacyCaptions = false;
    };
    // The video's stream as the catalogue describes it; none for an unknown house number.
    std::optional<Stream> stream(const std::string& houseNumber) const;
    // The live window's first media sequence number at the services' time.
    static std::int64_t liveFirstSequence();
    // The caption files of a video.
    static std::string webVtt(const std::string& houseNumber, bool live, double duration);
    static std::string legacyXml(const std::string& houseNumber);

private:
    std::string key_;
    std::filesystem::path catalogue_;
};

} // namespace services
