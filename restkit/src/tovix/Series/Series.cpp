/*
 * Reads one series from JSON into its record through a single decode. The record's own members are
 * read first, then those under its links, and last the videos under its embedded object, and each
 * result lands in the fields that the accessors return. Keys come from the enum tables of the
 * header, so a wire name is changed there and not here. The links must be an object for the read
 * to succeed, while a missing or misshapen embedded object leaves both video lists empty and the
 * highlight video absent.
 */
#include "restkit/src/tovix/Series/Series.hpp"

#include "restkit/src/tovix/Show/RequiredObject.hpp"

namespace restkit {

using platform::json::Decoder;

namespace {

template <typename K> constexpr std::string_view key(K k) {
    return platform::rawValue(k);
}

// A link object's text member; absent when the link is not an object or the member fails.
template <typename K>
std::optional<std::string> linkText(const Decoder& links, Series::LinksKeys link, K member) {
    return links.lenientPath<std::string>({key(link), key(member)});
}

} // namespace

Series Series::decode(const Decoder& d) {
    using K = CodingKeys;
    // Read into the record itself: a returned record is not moved again.
    Series out;
    Fields& f = out.f_;
    // No separate object check comes before this: the first keyed read is what fails a value of
    // another kind.
    f.seriesId = d.required<std::string>(key(K::seriesId));
    f.title = d.lenient<std::string>(key(K::title));
    f.kickerTitle = d.lenient<std::string>(key(K::kickerTitle));
    f.shortSynopsis = d.lenient<std::string>(key(K::shortSynopsis));
    f.showTitle = d.lenient<std::string>(key(K::showTitle));
    f.displayTitle = d.lenient<std::string>(key(K::displayTitle));
    f.displaySubtitle = d.lenient<std::string>(key(K::displaySubtitle));
    f.description = d.lenient<std::string>(key(K::description));
    f.thumbnail = d.lenient<std::string>(key(K::thumbnail));
    f.episodeCount = d.lenient<std::uint64_t>(key(K::episodeCount));
    f.participants = d.listOrEmpty<Participants>(key(K::participants));
    f.classification = d.lenient<std::string>(key(K::classification));
    f.tags = d.listOrEmpty<std::string>(key(K::tags));
    f.channel = d.lenient<std::string>(key(K::channel));
    f.channelTitle = d.lenient<std::string>(key(K::channelTitle));
    f.extrasTitle = d.lenient<std::string>(key(K::extrasTitle));
    // An unreadable list becomes absent here, not empty as for participants and tags.
    f.images = d.listOrAbsent<ImageInfo>(key(K::images));

    const Decoder links = detail::requiredObject(d, key(K::links));
    f.selfHref = linkText(links, LinksKeys::selfLink, SelfKeys::href);
    f.deeplinkHref = linkText(links, LinksKeys::deeplink, DeeplinkKeys::href);
    if (auto show = links.find(key(LinksKeys::show))) {
        f.showHref = show->lenient<std::string>(key(ShowKeys::href));
        f.showId = show->lenient<std::uint64_t>(key(ShowKeys::id));
    }
    // The same key name also occurs under the embedded object, where it holds a full video.
    f.playableVideo = links.lenient<DirectPlayableVideo>(key(LinksKeys::highlightVideo));
    f.trailerInfo = links.lenient<Trailer>(key(LinksKeys::trailer));

    if (auto embedded = d.find(key(K::embedded)); embedded && embedded->isObject()) {
        f.episodes = embedded->listOrEmpty<Video>(key(EmbeddedKeys::videoEpisodes));
        f.extras = embedded->listOrEmpty<Video>(key(EmbeddedKeys::videoExtras));
        f.highlightVideo = embedded->lenient<Video>(key(EmbeddedKeys::highlightVideo));
    }
    return out;
}

} // namespace restkit
