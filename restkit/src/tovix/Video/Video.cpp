#include "restkit/src/tovix/Video/Video.hpp"

#include "restkit/src/tovix/Time/CatalogueDate.hpp"

namespace restkit {

using platform::json::Decoder;

namespace detail {

bool entityMatches(std::string_view entity, std::string_view expected) {
    if (entity.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < entity.size(); ++i) {
        char c = entity[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != expected[i])
            return false;
    }
    return true;
}

} // namespace detail

std::string Video::DecodingError::localizedDescription() const {
    return "Video expects a \"video\" entity type, but found \"" + entity_ + "\"";
}

Participants Participants::decode(const Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");
    auto title = d.optional<std::string>("title");
    auto list = d.optional<std::string>("list");
    return Participants(std::move(title), std::move(list));
}

Video Video::decode(const Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");
    if (auto entity = d.lenient<std::string_view>("_entity");
        entity && !detail::entityMatches(*entity, "video"))
        throw platform::Error(DecodingError::entityMismatch(std::string(*entity)));
    // The one required member; checked before the rest is read, since nothing else can
    // save the record.
    const Decoder links = d.at("_links");
    if (!links.isObject())
        (void)links.find("self"); // throws the decoder's own error: null is value-not-found

    Fields f;
    f.videoId = d.lenient<std::string>("id");
    f.thumbnail = d.lenient<std::string>("thumbnail");
    if (auto t = d.find("thumbnails"); t && t->isObject()) {
        f.portraitThumbnail = t->lenient<std::string>("portrait");
        f.portraitTitledThumbnail = t->lenient<std::string>("portraitTitled");
        f.character1Thumbnail = t->lenient<std::string>("character1");
        f.character2Thumbnail = t->lenient<std::string>("character2");
        f.episodePortraitThumbnail = t->lenient<std::string>("episodePortrait");
        f.squareOneThumbnail = t->lenient<std::string>("squareOneThumbnail");
        f.squareTwoThumbnail = t->lenient<std::string>("squareTwoThumbnail");
    }
    f.pubDate = catalogueDate(d, "pubDate");
    f.expireDate = catalogueDate(d, "expireDate");
    f.channel = d.lenient<std::string>("channel");
    f.channelTitle = d.lenient<std::string>("channelTitle");
    if (auto type = d.lenient<std::string_view>("type"))
        f.subtype = platform::fromRawValue<TovixSubtype>(*type);
    f.title = d.lenient<std::string>("title");
    f.kickerTitle = d.lenient<std::string>("kickerTitle");
    f.shortSynopsis = d.lenient<std::string>("shortSynopsis");
    f.showTitle = d.lenient<std::string>("showTitle");
    f.seriesTitle = d.lenient<std::string>("seriesTitle");
    f.highlightTitle = d.lenient<std::string>("highlightTitle");
    f.displayTitle = d.lenient<std::string>("displayTitle");
    f.displaySubtitle = d.lenient<std::string>("displaySubtitle");
    f.format = d.lenient<std::string>("format");
    f.duration = d.lenient<std::uint64_t>("duration");
    f.displayDuration = d.lenient<std::string>("displayDuration");
    f.displayDurationAccessible = d.lenient<std::string>("displayDurationAccessible");
    f.status = d.lenient<Status>("status");
    f.classification = d.lenient<std::string>("classification");
    f.classificationAdvice = d.lenient<std::string>("classificationAdvice");
    f.videoDescription = d.lenient<std::string>("description");
    f.captionsAvailable = d.lenient<bool>("captions", false);
    f.captionsOnAkamai = d.lenient<bool>("captionsOnAkamai", false);
    f.availability = d.lenient<std::string>("availability");
    f.houseNumber = d.lenient<std::string>("houseNumber");
    f.playable = d.lenient<bool>("playable", false);
    f.playableMessage = d.lenient<std::string>("playableMessage");
    f.relatedLinks = d.listOrEmpty<Link>("relatedLinks");
    f.participants = d.listOrEmpty<Participants>("participants");
    f.analytics = d.lenient<VideoAnalytics>("analytics");
    f.nextVideoCuePoint = d.lenient<std::uint64_t>("nextVideoCuepoint");
    f.doneCuePoint = d.lenient<std::uint64_t>("doneCuePoint");
    f.shareUrl = d.lenient<std::string>("shareUrl");
    f.unavailableMessage = d.lenient<std::string>("unavailableMessage");
    f.tags = d.listOrEmpty<std::string>("tags");
    f.images = d.listOrAbsent<ImageInfo>("images");

    f.selfHref = links.lenientPath<std::string>({"self", "href"});
    f.deeplinkHref = links.lenientPath<std::string>({"deeplink", "href"});
    if (auto show = links.find("show"); show && show->isObject()) {
        f.showId = show->lenient<std::uint64_t>("id");
        f.showHref = show->lenient<std::string>("href");
    }
    if (auto series = links.find("series"); series && series->isObject()) {
        f.seriesId = series->lenient<std::string>("id");
        f.seriesHref = series->lenient<std::string>("href");
    }
    if (auto next = links.find("nextEpisode"); next && next->isObject()) {
        f.nextEpisodeHref = next->lenient<std::string>("href");
        f.nextEpisodeTitle = next->lenient<std::string>("title");
        f.nextEpisodeSeriesTitle = next->lenient<std::string>("seriesTitle");
    }
    f.trailerInfo = links.lenient<Trailer>("trailer");
    f.categoryLinks = links.listOrEmpty<Link>("categories");
    f.variationLinks = links.listOrEmpty<Link>("variations");
    // Only the play title comes from the highlight link; id and href are the video's own.
    auto highlight = links.lenient<DirectPlayableVideo>("highlightVideo");
    f.playableVideo.emplace(f.videoId, f.selfHref,
                            highlight ? std::move(highlight->playTitle) : std::nullopt);

    f.audioDescriptionAvailable = d.lenient<bool>("audioDescriptionsEnabled", false);
    f.playlist = d.lenientPath<std::vector<PlaylistItem>>({"_embedded", "playlist"});
    return Video(std::move(f));
}

} // namespace restkit
