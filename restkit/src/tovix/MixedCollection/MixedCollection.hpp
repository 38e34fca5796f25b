#pragma once
// One rail of the catalogue: a titled, ordered list of shows, videos and series side by
// side, with the collection's own presentation data and links. Read from a collection
// object (alone, or inside a page), or built by the app from items of its own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/tovix/Common/Banner.hpp"
#include "restkit/src/tovix/Link/Link.hpp"
#include "restkit/src/tovix/MixedCollection/CollectionItem.hpp"
#include "restkit/src/tovix/MixedCollection/HighlightImageType.hpp"
#include "restkit/src/tovix/MixedCollection/ImageInfo.hpp"

namespace restkit {

enum class MixedCollectionType { standard, movie, featured, livestream, playlist };
VELK_RAW_VALUES(MixedCollectionType, {MixedCollectionType::standard, "standard"},
                {MixedCollectionType::movie, "movie"}, {MixedCollectionType::featured, "featured"},
                {MixedCollectionType::livestream, "livestream"}, {MixedCollectionType::playlist, "playlist"});

// An entry of a collection. Entries are immutable, so sharing one is holding it by value;
// the reader stores `Show`, `Video` and `Series` records, the app any value of the face.
using MixedItem = std::shared_ptr<const CollectionItem>;

struct MixedCollection {
    // Stands in for an element of "items" that no record reads: accepts any JSON value
    // without looking at it, and is thrown away.
    struct Empty {
        static Empty decode(const platform::json::Decoder&) { return {}; }
    };

    std::optional<std::string> collectionId;
    std::string title;
    std::vector<MixedItem> mixedItems;
    std::optional<std::string> href;
    MixedCollectionType type = MixedCollectionType::standard;
    std::optional<std::string> description;
    std::optional<std::string> thumbnail;
    std::optional<Banner> banner;
    std::optional<Link> collectionLink;
    MixedItem highlightItem; // null when absent
    std::optional<std::vector<ImageInfo>> images;
    std::optional<std::uint64_t> collectionDuration;
    std::optional<std::string> collectionDisplayDuration;
    std::optional<std::string> collectionDisplayDurationAccessible;
    std::optional<HighlightImageType> highlightImage;
    std::optional<std::string> alertId;

    // A rail the app assembles itself (recommendations, watchlist, items in progress):
    // `standard`, every other field absent. Null items are not kept.
    MixedCollection(std::string title, std::optional<std::string> href, std::vector<MixedItem> items);

    // The entries as values of the face, in order, computed on every call.
    std::vector<MixedItem> items() const;

    // Fails only when the value is not an object, "title" is not a string, or "_links" is
    // an object without a string "self" → "href"; everything else falls back.
    static MixedCollection decode(const platform::json::Decoder& d);

    // The entries of an "items" array: each element becomes the first of a show, a video
    // or a series that reads it, or is dropped.
    static std::vector<MixedItem> readEntries(const platform::json::Decoder& items);
    // A highlight entry: a show, else a video, else none (a series is never tried).
    static MixedItem readHighlight(const platform::json::Decoder& value);
};

// A collection, version 2 of the service. The id enters the path as one encoded segment.
class CollectionURI : public ResourceURI {
public:
    CollectionURI(std::string collectionId, bool embedHighlightItem)
        : collectionId(std::move(collectionId)), embedHighlightItem(embedHighlightItem) {}

    std::string path() const override;
    // "embed" = "highlightItem" when asked for.
    std::vector<URLQueryItem> queryItems() const override;

    std::string collectionId;
    bool embedHighlightItem;
};

// A collection, version 3 of the service.
class CollectionV3URI : public ResourceURI {
public:
    CollectionV3URI(std::string collectionId, bool embedHighlightItem, bool includesVideoMetadata)
        : collectionId(std::move(collectionId)), embedHighlightItem(embedHighlightItem),
          includesVideoMetadata(includesVideoMetadata) {}

    std::string path() const override;
    // "embed" = "highlightItem", then "include" = "description,captions,classification,availability",
    // each when its flag is set.
    std::vector<URLQueryItem> queryItems() const override;

    std::string collectionId;
    bool embedHighlightItem;
    bool includesVideoMetadata;
};

} // namespace restkit
