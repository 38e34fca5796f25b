/*
 * Gives the analytics id and media type of catalogue items. collectionItemAnalytics() finds out an
 * item's concrete type at run time and passes it to the matching contentId() and mediaType()
 * overloads; asContentIdMediaType() does this for a whole list.
 */
#include "src/shared/Protocols/CollectionItemAnalytics.hpp"

namespace tovix {

using analytics::MediaType;

std::optional<std::string> contentId(const restkit::Show& show) {
    const auto id = show.showId();
    return id ? std::optional(std::to_string(*id)) : std::nullopt;
}
std::optional<std::string> contentId(const restkit::Series& series) {
    return series.seriesId();
}
std::optional<std::string> contentId(const restkit::Video& video) {
    return video.videoId();
}
std::optional<std::string> contentId(const restkit::MixedCollection& collection) {
    return collection.collectionId;
}
MediaType mediaType(const restkit::Show&) {
    return MediaType::Show;
}
// A series is reported as a show; it has no media type of its own here.
MediaType mediaType(const restkit::Series&) {
    return MediaType::Show;
}
MediaType mediaType(const restkit::Video&) {
    return MediaType::Video;
}
MediaType mediaType(const restkit::MixedCollection&) {
    return MediaType::Collection;
}

// An item that describes itself is asked first, so its own answers win over the built-in ones. A
// known type without an id still gives a result, with an empty contentId.
std::optional<ContentIdMediaType> collectionItemAnalytics(const restkit::CollectionItem& item) {
    if (const auto* adopter = dynamic_cast<const CollectionItemAnalytics*>(&item))
        return ContentIdMediaType{adopter->contentId(), adopter->mediaType()};
    if (const auto* show = dynamic_cast<const restkit::Show*>(&item))
        return ContentIdMediaType{contentId(*show), mediaType(*show)};
    if (const auto* series = dynamic_cast<const restkit::Series*>(&item))
        return ContentIdMediaType{contentId(*series), mediaType(*series)};
    if (const auto* video = dynamic_cast<const restkit::Video*>(&item))
        return ContentIdMediaType{contentId(*video), mediaType(*video)};
    return std::nullopt;
}

// Null items, unknown types and items without an id are dropped. The order is kept, but positions
// in the result need not match those in items.
std::vector<std::pair<std::string, MediaType>>
asContentIdMediaType(const std::vector<restkit::MixedItem>& items) {
    std::vector<std::pair<std::string, MediaType>> out;
    for (const auto& item : items) {
        if (!item)
            continue;
        auto analytics = collectionItemAnalytics(*item);
        if (!analytics || !analytics->contentId)
            continue;
        out.emplace_back(std::move(*analytics->contentId), analytics->mediaType);
    }
    return out;
}

} // namespace tovix
