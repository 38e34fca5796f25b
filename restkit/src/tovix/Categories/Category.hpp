#pragma once
// The page object of the home page, a channel page and a category page: title, logo,
// featured image, banner, theme, one featured collection and the rails of the page, its
// own link and, maybe, the id of a product alert to show on it. Also the four
// endpoint descriptions that ask for such a page.
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/tovix/Common/APIVersion.hpp"
#include "restkit/src/tovix/Common/Banner.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "restkit/src/tovix/Theme/Theme.hpp"

namespace restkit {

struct Category {
    std::optional<std::string> id;
    std::string title;
    std::optional<std::string> featuredImageHref;
    std::optional<std::string> logoHref;
    std::optional<Banner> banner;
    Theme theme = Theme::default_;
    std::optional<std::string> selfHref; // the reader always fills it
    std::optional<std::string> alertId;
    MixedCollection featuredCollection;
    std::vector<MixedCollection> collections;

    Category(std::optional<std::string> id, std::string title, std::optional<std::string> featuredImageHref,
             std::optional<std::string> logoHref, std::optional<Banner> banner, Theme theme,
             std::optional<std::string> selfHref, std::optional<std::string> alertId,
             MixedCollection featuredCollection, std::vector<MixedCollection> collections)
        : id(std::move(id)), title(std::move(title)), featuredImageHref(std::move(featuredImageHref)),
          logoHref(std::move(logoHref)), banner(std::move(banner)), theme(theme),
          selfHref(std::move(selfHref)), alertId(std::move(alertId)),
          featuredCollection(std::move(featuredCollection)), collections(std::move(collections)) {}

    // Required: "title", "_embedded" with "featuredCollection" and "collections" (one bad
    // collection fails the page), "_links" → "self" → "href". Everything else falls back.
    static Category decode(const platform::json::Decoder& d);
};

// "<version>/home"; "livestreams" = "all", then the metadata item, each when asked for.
class HomeURI : public ResourceURI {
public:
    HomeURI(APIVersion apiVersion, bool includeAllLiveStreams, bool includeMetadata)
        : includeAllLiveStreams(includeAllLiveStreams), apiVersion(apiVersion),
          includeMetadata(includeMetadata) {}

    std::string path() const override;
    std::vector<URLQueryItem> queryItems() const override;

    bool includeAllLiveStreams;
    APIVersion apiVersion;
    bool includeMetadata;
};

// "<version>/channel/<channel>"; the channel id enters the path as one encoded segment.
class ChannelURI : public ResourceURI {
public:
    ChannelURI(APIVersion apiVersion, std::string channel, bool includeMetadata)
        : includeMetadata(includeMetadata), apiVersion(apiVersion), channel(std::move(channel)) {}

    std::string path() const override;
    std::vector<URLQueryItem> queryItems() const override;

    bool includeMetadata;
    APIVersion apiVersion;
    std::string channel;
};

// "v2/category/<category>", never a query.
class CategoryURI : public ResourceURI {
public:
    explicit CategoryURI(std::string category) : category(std::move(category)) {}

    std::string path() const override;

    std::string category;
};

// "v3/category/<category>" with at most one "include" item listing "images" and the
// metadata words.
class CategoryV3URI : public ResourceURI {
public:
    CategoryV3URI(std::string category, bool includeImages, bool includeMetadata)
        : category(std::move(category)), includeImages(includeImages), includeMetadata(includeMetadata) {}

    std::string path() const override;
    std::vector<URLQueryItem> queryItems() const override;

    std::string category;
    bool includeImages;
    bool includeMetadata;
};

} // namespace restkit
