#pragma once
// One playable catalogue item: an episode, an extra, a feature, a trailer or promo, or a live
// channel stream, keyed for playback by its house number.
//
// A record is built from its fields in declaration order (`Video::Fields`, designated
// initialisers keep the order checked) or read from JSON. Field values are read through
// accessors of the same names; those the item face carries answer it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.hpp"
#include "platform/core/ErrorCases.hpp"
#include "platform/json/Decoder.hpp"
#include "restkit/src/tovix/Common/SharedOptional.hpp"
#include "restkit/src/tovix/Link/Link.hpp"
#include "restkit/src/tovix/Link/TovixSubtype.hpp"
#include "restkit/src/tovix/MixedCollection/CollectionItem.hpp"
#include "restkit/src/tovix/MixedCollection/DirectPlayableVideo.hpp"
#include "restkit/src/tovix/MixedCollection/ImageInfo.hpp"
#include "restkit/src/tovix/Playlist/PlaylistItem.hpp"
#include "restkit/src/tovix/Status/Status.hpp"
#include "restkit/src/tovix/Trailer/Trailer.hpp"
#include "restkit/src/tovix/Video/VideoAnalytics.hpp"

namespace restkit {

// One group of participants of a video, a series or a show; both texts are strings or
// missing/null, any other type fails the group.
struct Participants {
    std::optional<std::string> title;
    std::optional<std::string> list;

    Participants(std::optional<std::string> title, std::optional<std::string> list)
        : title(std::move(title)), list(std::move(list)) {}

    static Participants decode(const platform::json::Decoder& d);
};

class Video : public CollectionItem {
public:
    using Text = std::optional<std::string>;

    // An "_entity" text that, lower-cased, is not "video"; carries the text as received.
    class DecodingError : public platform::CaseError<DecodingError> {
    public:
        static constexpr std::string_view errorDomain = "VelkRestKitTovix.Video.DecodingError";
        static DecodingError entityMismatch(std::string entity) { return DecodingError(std::move(entity)); }

        std::size_t caseIndex() const { return 0; }
        const std::string& entity() const { return entity_; }
        // Video expects a "video" entity type, but found "<entity>"
        std::string localizedDescription() const override;

    private:
        explicit DecodingError(std::string entity) : entity_(std::move(entity)) {}
        std::string entity_;
    };

    struct Fields {
        Text videoId;
        Text thumbnail;
        Text portraitThumbnail;
        Text portraitTitledThumbnail;
        Text character1Thumbnail;
        Text character2Thumbnail;
        Text episodePortraitThumbnail;
        Text squareOneThumbnail;
        Text squareTwoThumbnail;
        std::optional<platform::Date> pubDate;
        std::optional<platform::Date> expireDate;
        Text channel;
        Text channelTitle;
        std::optional<TovixSubtype> subtype;
        Text title;
        Text kickerTitle;
        Text shortSynopsis;
        Text showTitle;
        Text seriesTitle;
        Text highlightTitle;
        Text displayTitle;
        Text displaySubtitle;
        Text format;
        std::optional<std::uint64_t> duration;
        Text displayDuration;
        Text displayDurationAccessible;
        std::optional<Status> status;
        Text classification;
        Text classificationAdvice;
        Text videoDescription;
        bool captionsAvailable = false;
        bool captionsOnAkamai = false;
        Text availability;
        Text houseNumber;
        bool playable = false;
        Text playableMessage;
        std::vector<Link> relatedLinks;
        std::vector<Participants> participants;
        // A third of the record's size and on few videos: held once, shared by copies.
        SharedOptional<VideoAnalytics> analytics;
        std::optional<std::uint64_t> nextVideoCuePoint;
        std::optional<std::uint64_t> doneCuePoint;
        Text shareUrl;
        Text unavailableMessage;
        Text selfHref;
        Text deeplinkHref;
        std::optional<Trailer> trailerInfo;
        std::optional<std::uint64_t> showId;
        Text showHref;
        Text seriesId;
        Text seriesHref;
        Text nextEpisodeHref;
        Text nextEpisodeTitle;
        Text nextEpisodeSeriesTitle;
        std::vector<Link> categoryLinks;
        std::vector<Link> variationLinks;
        std::vector<std::string> tags;
        std::optional<DirectPlayableVideo> playableVideo;
        std::optional<std::vector<ImageInfo>> images;
        bool audioDescriptionAvailable = false;
        std::optional<std::vector<PlaylistItem>> playlist;
    };

    explicit Video(Fields fields) : f_(std::move(fields)) {}

    // Fails when the value is not an object, on an "_entity" other than "video" (any letter
    // case), and when "_links" is not an object, in that order; everything else is lenient.
    static Video decode(const platform::json::Decoder& d);

    const Fields& fields() const { return f_; }

    // Fields the face does not carry.
    const Text& videoId() const { return f_.videoId; }
    const std::optional<platform::Date>& pubDate() const { return f_.pubDate; }
    const std::optional<platform::Date>& expireDate() const { return f_.expireDate; }
    const Text& highlightTitle() const { return f_.highlightTitle; }
    const Text& format() const { return f_.format; }
    const Text& classificationAdvice() const { return f_.classificationAdvice; }
    const Text& videoDescription() const { return f_.videoDescription; }
    bool captionsOnAkamai() const { return f_.captionsOnAkamai; }
    bool playable() const { return f_.playable; }
    const Text& playableMessage() const { return f_.playableMessage; }
    const std::vector<Link>& relatedLinks() const { return f_.relatedLinks; }
    const std::vector<Participants>& participants() const { return f_.participants; }
    const std::optional<VideoAnalytics>& analytics() const { return f_.analytics.get(); }
    std::optional<std::uint64_t> nextVideoCuePoint() const { return f_.nextVideoCuePoint; }
    std::optional<std::uint64_t> doneCuePoint() const { return f_.doneCuePoint; }
    const Text& shareUrl() const { return f_.shareUrl; }
    const Text& unavailableMessage() const { return f_.unavailableMessage; }
    const Text& seriesId() const { return f_.seriesId; }
    const Text& seriesHref() const { return f_.seriesHref; }
    const Text& nextEpisodeHref() const { return f_.nextEpisodeHref; }
    const Text& nextEpisodeTitle() const { return f_.nextEpisodeTitle; }
    const Text& nextEpisodeSeriesTitle() const { return f_.nextEpisodeSeriesTitle; }
    const std::vector<Link>& variationLinks() const { return f_.variationLinks; }
    bool audioDescriptionAvailable() const { return f_.audioDescriptionAvailable; }
    const std::optional<std::vector<PlaylistItem>>& playlist() const { return f_.playlist; }

    // The item face: the video's own fields, except updated, description, episodeCount,
    // slug and broadcastInfo, which keep the face's absent answers.
    Text selfHref() const override { return f_.selfHref; }
    Text deeplinkHref() const override { return f_.deeplinkHref; }
    std::optional<Trailer> trailerInfo() const override { return f_.trailerInfo; }
    Text title() const override { return f_.title; }
    Text displayTitle() const override { return f_.displayTitle; }
    Text thumbnail() const override { return f_.thumbnail; }
    Text showTitle() const override { return f_.showTitle; }
    std::optional<std::uint64_t> showId() const override { return f_.showId; }
    std::optional<DirectPlayableVideo> playableVideo() const override { return f_.playableVideo; }
    std::optional<std::vector<ImageInfo>> images() const override { return f_.images; }
    std::optional<TovixSubtype> subtype() const override { return f_.subtype; }
    std::optional<Status> status() const override { return f_.status; }
    bool captionsAvailable() const override { return f_.captionsAvailable; }
    Text classification() const override { return f_.classification; }
    Text kickerTitle() const override { return f_.kickerTitle; }
    Text shortSynopsis() const override { return f_.shortSynopsis; }
    Text displaySubtitle() const override { return f_.displaySubtitle; }
    Text seriesTitle() const override { return f_.seriesTitle; }
    Text houseNumber() const override { return f_.houseNumber; }
    std::optional<std::uint64_t> duration() const override { return f_.duration; }
    Text displayDuration() const override { return f_.displayDuration; }
    Text displayDurationAccessible() const override { return f_.displayDurationAccessible; }
    Text availability() const override { return f_.availability; }
    Text portraitThumbnail() const override { return f_.portraitThumbnail; }
    Text portraitTitledThumbnail() const override { return f_.portraitTitledThumbnail; }
    Text episodePortraitThumbnail() const override { return f_.episodePortraitThumbnail; }
    Text character1Thumbnail() const override { return f_.character1Thumbnail; }
    Text character2Thumbnail() const override { return f_.character2Thumbnail; }
    Text squareOneThumbnail() const override { return f_.squareOneThumbnail; }
    Text squareTwoThumbnail() const override { return f_.squareTwoThumbnail; }
    std::vector<Link> categoryLinks() const override { return f_.categoryLinks; }
    std::vector<std::string> tags() const override { return f_.tags; }
    Text showHref() const override { return f_.showHref; }
    Text channel() const override { return f_.channel; }
    Text channelTitle() const override { return f_.channelTitle; }
    // The shared slug rule on the deep link (not on the show link, not on the own link).
    Text derivedShowSlug() const override { return showSlug(f_.deeplinkHref); }

private:
    Video() = default; // the reader's start, filled in place
    Fields f_;
};

namespace detail {
// Whether an "_entity" text, lower-cased, is `expected` (itself lower-case ASCII).
bool entityMatches(std::string_view entity, std::string_view expected);
} // namespace detail

} // namespace restkit
