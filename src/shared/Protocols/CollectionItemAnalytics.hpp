#pragma once
// The analytics identity of what stands in a rail: a content id and a media type. The
// catalogue's records (shows, series, videos, collections) cannot gain a base of the
// app's, so they answer by their concrete type; an app type may adopt the protocol.
// A series is reported as a show.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/src/Core/MediaType.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "restkit/src/tovix/Series/Series.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Video/Video.hpp"

namespace tovix {

class CollectionItemAnalytics {
public:
    virtual ~CollectionItemAnalytics() = default;
    virtual std::optional<std::string> contentId() const = 0;
    virtual analytics::MediaType mediaType() const = 0;
};

// The show id in decimal; none without one.
std::optional<std::string> contentId(const restkit::Show& show);
std::optional<std::string> contentId(const restkit::Series& series);
std::optional<std::string> contentId(const restkit::Video& video);
std::optional<std::string> contentId(const restkit::MixedCollection& collection);
analytics::MediaType mediaType(const restkit::Show&);
analytics::MediaType mediaType(const restkit::Series&);
analytics::MediaType mediaType(const restkit::Video&);
analytics::MediaType mediaType(const restkit::MixedCollection&);

struct ContentIdMediaType {
    std::optional<std::string> contentId;
    analytics::MediaType mediaType;
    bool operator==(const ContentIdMediaType&) const = default;
};

// The answers of an item by its concrete type: a show, series or video record, or an
// app type adopting CollectionItemAnalytics. None for any other type.
std::optional<ContentIdMediaType> collectionItemAnalytics(const restkit::CollectionItem& item);

// The (content id, media type) pairs of a rail's items, in order; items of a type that
// has no analytics identity, or without a content id, are left out.
std::vector<std::pair<std::string, analytics::MediaType>>
asContentIdMediaType(const std::vector<restkit::MixedItem>& items);

} // namespace tovix
