#include "restkit/src/tovix/Show/Show.hpp"

#include "restkit/src/tovix/Time/CatalogueDate.hpp"

namespace restkit {

using platform::json::Decoder;

namespace {

template <typename K> constexpr std::string_view key(K k) {
    return platform::rawValue(k);
}

// A text naming a case of E, matched exactly; anything else is absent.
template <typename E> std::optional<E> caseOf(const Decoder& d, std::string_view k) {
    if (auto text = d.lenient<std::string_view>(k))
        return platform::fromRawValue<E>(*text);
    return std::nullopt;
}

} // namespace

std::string Show::DecodingError::localizedDescription() const {
    return "Show expects a \"show\" entity type, but found \"" + entity_ + "\"";
}

Show Show::decode(const Decoder& d) {
    using K = CodingKeys;
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");

    // Before anything else, so a video entry of a mixed list is turned away cheaply.
    if (auto entity = d.lenient<std::string_view>(key(K::entity));
        entity && !detail::entityMatches(*entity, "show"))
        throw platform::Error(DecodingError::entityMismatch(std::string(*entity)));

    Fields f;
    f.subtype = caseOf<TovixSubtype>(d, key(K::subtype));
    f.theme = pageTheme(d);
    f.updated = catalogueDate(d, key(K::updated));

    f.showId = d.lenient<std::uint64_t>(key(K::showId));
    f.slug = d.lenient<std::string>(key(K::slug));
    f.title = d.lenient<std::string>(key(K::title));
    f.kickerTitle = d.lenient<std::string>(key(K::kickerTitle));
    f.shortSynopsis = d.lenient<std::string>(key(K::shortSynopsis));
    f.displayTitle = d.lenient<std::string>(key(K::displayTitle));
    f.description = d.lenient<std::string>(key(K::description));
    f.status = d.lenient<Status>(key(K::status));
    f.captionsAvailable = d.lenient<bool>(key(K::captions), false);
    f.banner = d.lenient<Banner>(key(K::banner));
    f.phrases = d.lenient<ContextualPhrases>(key(K::phrases));
    f.thumbnail = d.lenient<std::string>(key(K::thumbnail));
    f.episodeCount = d.lenient<std::uint64_t>(key(K::episodeCount));
    f.broadcastInfo = d.lenient<std::string>(key(K::broadcastInfo));
    f.relatedLinks = d.listOrEmpty<Link>(key(K::relatedLinks));
    f.participants = d.listOrEmpty<Participants>(key(K::participants));
    f.shareUrl = d.lenient<std::string>(key(K::shareUrl));
    f.classification = d.lenient<std::string>(key(K::classification));
    f.tags = d.listOrEmpty<std::string>(key(K::tags));
    f.unavailableMessage = d.lenient<std::string>(key(K::unavailableMessage));
    f.duration = d.lenient<std::uint64_t>(key(K::duration));
    f.displayDuration = d.lenient<std::string>(key(K::displayDuration));
    f.displayDurationAccessible = d.lenient<std::string>(key(K::displayDurationAccessible));
    f.channel = d.lenient<std::string>(key(K::channel));
    f.channelTitle = d.lenient<std::string>(key(K::channelTitle));
    f.images = d.listOrAbsent<ImageInfo>(key(K::images));

    if (auto social = d.find(key(K::socialLinks)); social && social->isObject()) {
        f.socialLinksTitle = social->lenient<std::string>(key(SocialLinksKeys::title));
        f.socialLinks = social->listOrEmpty<Link>(key(SocialLinksKeys::items));
    }

    if (auto thumbs = d.find(key(K::thumbnails)); thumbs && thumbs->isObject()) {
        using T = ThumbnailsKeys;
        f.portraitThumbnail = thumbs->lenient<std::string>(key(T::portrait));
        f.portraitTitledThumbnail = thumbs->lenient<std::string>(key(T::portraitTitled));
        f.character1Thumbnail = thumbs->lenient<std::string>(key(T::character1));
        f.character2Thumbnail = thumbs->lenient<std::string>(key(T::character2));
        f.squareOneThumbnail = thumbs->lenient<std::string>(key(T::squareOneThumbnail));
        f.squareTwoThumbnail = thumbs->lenient<std::string>(key(T::squareTwoThumbnail));
    }

    f.buyAppleItmsUrl = d.lenientPath<std::string>({key(K::buy), key(BuyKeys::appleITMS)});

    if (auto links = d.find(key(K::links)); links && links->isObject()) {
        using L = LinksKeys;
        f.selfHref = links->lenientPath<std::string>({key(L::selfLink), key(SelfKeys::href)});
        f.deeplinkHref = links->lenientPath<std::string>({key(L::deeplink), key(DeeplinkKeys::href)});
        f.categoryLinks = links->listOrEmpty<Link>(key(L::categories));
        f.trailerInfo = links->lenient<Trailer>(key(L::trailer));
        f.alertId = links->lenientPath<std::string>({key(L::alertLink), key(AlertKeys::alertId)});
        f.playableVideo = links->lenient<DirectPlayableVideo>(key(L::highlightVideo));
    }

    if (auto embedded = d.find(key(K::embedded)); embedded && embedded->isObject()) {
        using E = EmbeddedKeys;
        f.highlightVideo = embedded->lenient<Video>(key(E::highlightVideo));
        f.selectedSeries = embedded->lenient<Series>(key(E::selectedSeries));
        f.seriesList = embedded->listOrEmpty<Series>(key(E::seriesList));
        f.videoExtras = embedded->listOrEmpty<Video>(key(E::videoExtras));
    }

    f.blockedTitle =
        d.lenientPath<std::string>({key(K::data), key(DataKeys::blockout), key(BlockoutKeys::title)});
    f.blockedMessage =
        d.lenientPath<std::string>({key(K::data), key(DataKeys::blockout), key(BlockoutKeys::message)});

    f.audioDescriptionAvailable = d.lenient<bool>(key(K::audioDescriptionsEnabled), false);
    f.audioDescriptionsInfo = caseOf<AudioDescriptionInfo>(d, key(K::audioDescriptionsInfo));
    return Show(std::move(f));
}

} // namespace restkit
