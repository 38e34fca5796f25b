#pragma once
// The front door of the catalogue service: one static factory per endpoint. Each builds
// the endpoint description from its arguments unchanged, and returns a resource of the
// answer model with a fresh JSON decoder, or nothing when the context builds no request.
// Nothing is sent until the caller loads the resource.
//
// Defaults: Home includeMetadata false; Channel apiVersion v2 and includeMetadata false;
// Collection embedHighlightItem false; Show embedSeries true. Where two factories would
// differ only by their labels, the href form is named: VideoUsingHref, ShowUsingHref.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "restkit/src/Core/Context.hpp"
#include "restkit/src/Core/JSONDecoder.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/tovix/Categories/Category.hpp"
#include "restkit/src/tovix/Common/APIVersion.hpp"
#include "restkit/src/tovix/Endpoints/tovixHrefURI.hpp"
#include "restkit/src/tovix/Image/Image.hpp"
#include "restkit/src/tovix/Message/Message.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "restkit/src/tovix/Navigation/BrowseList.hpp"
#include "restkit/src/tovix/Navigation/NavigationList.hpp"
#include "restkit/src/tovix/Navigation/NavigationMainMenuList.hpp"
#include "restkit/src/tovix/NowNext/NowNext.hpp"
#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "restkit/src/tovix/Remap/Remap.hpp"
#include "restkit/src/tovix/Search/SearchResults.hpp"
#include "restkit/src/tovix/Series/Series.hpp"
#include "restkit/src/tovix/Show/RelatedShowList.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Show/ShowsIndex.hpp"
#include "restkit/src/tovix/Video/LivestreamsURI.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "restkit/src/tovix/Video/VideoList.hpp"

namespace restkit {

class Endpoint {
public:
    Endpoint() = delete;

    template <typename T> using Made = std::optional<restkit::Resource<T>>;

    // Pages.
    static Made<restkit::Category> Home(APIVersion apiVersion, bool includeAllLiveStreams,
                                        const Context& context);
    static Made<restkit::Category> Home(APIVersion apiVersion, bool includeAllLiveStreams,
                                        bool includeMetadata, const Context& context);
    static Made<restkit::Category> Channel(const std::string& channel, const Context& context,
                                           bool includeMetadata = false);
    static Made<restkit::Category> Channel(APIVersion apiVersion, const std::string& channel,
                                           const Context& context, bool includeMetadata = false);
    static Made<restkit::Category> Category(const std::string& category, const Context& context);
    static Made<restkit::Category> CategoryV3(const std::string& category, bool includeImage,
                                              bool includeMetadata, const Context& context);

    // Collections.
    static Made<MixedCollection> Collection(const std::string& collectionId, const Context& context);
    static Made<MixedCollection> Collection(const std::string& collectionId, bool embedHighlightItem,
                                            const Context& context);
    static Made<MixedCollection> CollectionV3(const std::string& collectionId, bool embedHighlightItem,
                                              bool includesVideoMetadata, const Context& context);

    // Shows, series, search, remap, alerts.
    static Made<restkit::ProductAlert> ProductAlert(const std::string& alertId, const Context& context);
    static Made<SearchResults> Search(const std::string& keyword, const std::optional<std::string>& channel,
                                      const Context& context);
    static Made<restkit::Show> Show(const std::string& showSlugOrId,
                                    std::optional<std::uint64_t> selectedSeries,
                                    const std::optional<std::string>& selectedVideo,
                                    const std::optional<std::string>& channel, const Context& context);
    static Made<restkit::Show> Show(const std::string& showSlugOrId,
                                    std::optional<std::uint64_t> selectedSeries,
                                    const std::optional<std::string>& selectedVideo, bool embedSeries,
                                    const std::optional<std::string>& channel, const Context& context);
    static Made<restkit::Show> ShowUsingHref(const std::string& href, const Context& context);
    // The answer is a JSON array of shows.
    static Made<std::vector<restkit::Show>> Shows(const std::vector<std::string>& showSlugsOrIds,
                                                  const Context& context, APIVersion apiVersion,
                                                  bool includeMetadata);
    static Made<ShowsIndex> ShowsList(const std::optional<std::string>& channel, ShowsFilterType type,
                                      const Context& context);
    // By the href of a series link.
    static Made<restkit::Series> Series(const std::string& href, const Context& context);
    static Made<RelatedShowList> RelatedShows(const std::string& showSlug,
                                              const std::optional<std::string>& channel,
                                              const Context& context);
    static Made<restkit::Remap> Remap(const std::string& path, const std::vector<URLQueryItem>& queryItems,
                                      const Context& context);

    // Videos and live streams.
    static Made<restkit::Video> Video(const std::string& houseNumber, const Context& context);
    static Made<restkit::Video> VideoUsingHref(const std::string& href, const Context& context);
    static Made<VideoList> Videos(const std::vector<std::string>& houseNumbers, const Context& context);
    static Made<VideoList> Livestreams(std::optional<LivestreamRegion> region, const Context& context);
    static Made<restkit::NowNext> NowNext(const std::string& houseNumber,
                                          std::optional<std::int64_t> seekTime, const Context& context);
    // The service's clock: a bare JSON number of seconds since 1970.
    static Made<double> Time(const Context& context);

    // Navigation, browse, messages, avatars.
    static Made<NavigationList> Navigation(NavigationType type, const Context& context);
    static Made<restkit::NavigationMainMenuList>
    NavigationMainMenuList(const std::string& channels, const std::string& flags, const Context& context);
    static Made<BrowseList> Browse(const Context& context);
    // The answer is a JSON array of messages.
    static Made<std::vector<Message>> Messages(MessagesAppId appId, bool loggedIn, const Context& context);
    // The answer is a JSON array of images.
    static Made<std::vector<Image>> Avatars(const Context& context);

    // Any model read from JSON, at an href the service handed out.
    template <typename T> static Made<T> ResourceEndpoint(const std::string& href, const Context& context) {
        return make<T>(tovixHrefURI(href), context);
    }

private:
    template <typename T> static Made<T> make(const ResourceURI& uri, const Context& context) {
        // Each resource gets its own decoder at default settings.
        return restkit::Resource<T>::create(uri, context, JSONDecoder::create());
    }
};

} // namespace restkit
