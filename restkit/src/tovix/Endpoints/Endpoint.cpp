/*
 * Turns plain arguments into catalogue requests: each factory fills in an endpoint description and
 * hands it to make together with the model type that the answer decodes into. Shorter overloads
 * only add a default and call the fuller one, so each such request is built in one place. The
 * description is a temporary bound to a ResourceURI reference, so its virtual path() and
 * queryItems() still apply, but it is gone once the return statement ends. Several factories share
 * their name with a model, and inside the class that name means the function, hence the restkit::
 * prefixes and the alias C.
 */
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"

#include "restkit/src/tovix/Image/AvatarURI.hpp"
#include "restkit/src/tovix/Show/ShowURI.hpp"
#include "restkit/src/tovix/Show/ShowsURI.hpp"
#include "restkit/src/tovix/Time/TimeURI.hpp"
#include "restkit/src/tovix/Video/VideoURI.hpp"
#include "restkit/src/tovix/Video/VideosURI.hpp"

namespace restkit {

using C = restkit::Category;

// The argument count picks the overload. Home(APIVersion::v2, true, context) ends as "v2/home"
// with "livestreams" = "all" and no "include" item.
Endpoint::Made<C> Endpoint::Home(APIVersion apiVersion, bool includeAllLiveStreams, const Context& context) {
    return Home(apiVersion, includeAllLiveStreams, false, context);
}

// The two flags are adjacent bools, so swapping them still compiles; live streams come first here
// and in HomeURI.
Endpoint::Made<C> Endpoint::Home(APIVersion apiVersion, bool includeAllLiveStreams, bool includeMetadata,
                                 const Context& context) {
    return make<C>(HomeURI(apiVersion, includeAllLiveStreams, includeMetadata), context);
}

// A string as first argument picks this overload and an APIVersion the other one; this one pins
// the path to "v2/channel/...".
Endpoint::Made<C> Endpoint::Channel(const std::string& channel, const Context& context,
                                    bool includeMetadata) {
    return Channel(APIVersion::v2, channel, context, includeMetadata);
}

// Pass the channel id raw: ChannelURI::path() encodes it, so an id already holding "%2F" would go
// out as "%252F".
Endpoint::Made<C> Endpoint::Channel(APIVersion apiVersion, const std::string& channel, const Context& context,
                                    bool includeMetadata) {
    return make<C>(ChannelURI(apiVersion, channel, includeMetadata), context);
}

// Takes no version because CategoryURI writes "v2" itself; the v3 request has other options and
// its own factory.
Endpoint::Made<C> Endpoint::Category(const std::string& category, const Context& context) {
    return make<C>(CategoryURI(category), context);
}

// Both flags feed the same query item: with both set it is
// "images,description,captions,classification", with neither there is no "include" item at all.
Endpoint::Made<C> Endpoint::CategoryV3(const std::string& category, bool includeImage, bool includeMetadata,
                                       const Context& context) {
    return make<C>(CategoryV3URI(category, includeImage, includeMetadata), context);
}

// Leaves the highlight item unembedded; callers who want it use the overload with the flag.
Endpoint::Made<MixedCollection> Endpoint::Collection(const std::string& collectionId,
                                                     const Context& context) {
    return Collection(collectionId, false, context);
}

Endpoint::Made<MixedCollection> Endpoint::Collection(const std::string& collectionId, bool embedHighlightItem,
                                                     const Context& context) {
    return make<MixedCollection>(CollectionURI(collectionId, embedHighlightItem), context);
}

// Yields the same model as Collection, so code that reads a MixedCollection works with either
// request. The two bools are easy to swap: highlight first, video metadata second.
Endpoint::Made<MixedCollection> Endpoint::CollectionV3(const std::string& collectionId,
                                                       bool embedHighlightItem, bool includesVideoMetadata,
                                                       const Context& context) {
    return make<MixedCollection>(CollectionV3URI(collectionId, embedHighlightItem, includesVideoMetadata),
                                 context);
}

// A page's alertId can supply the argument, but it is optional there, so the caller has to check
// it first.
Endpoint::Made<restkit::ProductAlert> Endpoint::ProductAlert(const std::string& alertId,
                                                             const Context& context) {
    return make<restkit::ProductAlert>(ProductAlertURI(alertId), context);
}

// An absent channel is handed on as absent, not as an empty string, so the two stay distinct for
// SearchURI.
Endpoint::Made<SearchResults> Endpoint::Search(const std::string& keyword,
                                               const std::optional<std::string>& channel,
                                               const Context& context) {
    return make<SearchResults>(SearchURI(keyword, channel), context);
}

// Supplies embedSeries = true, which sits before channel in the fuller overload, not at the end.
Endpoint::Made<restkit::Show> Endpoint::Show(const std::string& showSlugOrId,
                                             std::optional<std::uint64_t> selectedSeries,
                                             const std::optional<std::string>& selectedVideo,
                                             const std::optional<std::string>& channel,
                                             const Context& context) {
    return Show(showSlugOrId, selectedSeries, selectedVideo, true, channel, context);
}

Endpoint::Made<restkit::Show> Endpoint::Show(const std::string& showSlugOrId,
                                             std::optional<std::uint64_t> selectedSeries,
                                             const std::optional<std::string>& selectedVideo,
                                             bool embedSeries, const std::optional<std::string>& channel,
                                             const Context& context) {
    return make<restkit::Show>(ShowURI(showSlugOrId, selectedSeries, selectedVideo, embedSeries, channel),
                               context);
}

// The href is a path already, so it goes through tovixHrefURI; ShowURI is for a bare slug or id.
Endpoint::Made<restkit::Show> Endpoint::ShowUsingHref(const std::string& href, const Context& context) {
    return make<restkit::Show>(tovixHrefURI(href), context);
}

// The model is a vector, so the top level of the answer is decoded as an array. The list is passed
// on whole, even when empty; nothing is filtered or sorted here.
Endpoint::Made<std::vector<restkit::Show>> Endpoint::Shows(const std::vector<std::string>& showSlugsOrIds,
                                                           const Context& context, APIVersion apiVersion,
                                                           bool includeMetadata) {
    return make<std::vector<restkit::Show>>(ShowsURI(showSlugsOrIds, apiVersion, includeMetadata), context);
}

// The order flips here: the factory takes channel first, ShowsIndexURI takes the type first.
Endpoint::Made<ShowsIndex> Endpoint::ShowsList(const std::optional<std::string>& channel,
                                               ShowsFilterType type, const Context& context) {
    return make<ShowsIndex>(ShowsIndexURI(type, channel), context);
}

// Expects the link's href, not a series id, since no path is built around it.
Endpoint::Made<restkit::Series> Endpoint::Series(const std::string& href, const Context& context) {
    return make<restkit::Series>(tovixHrefURI(href), context);
}

Endpoint::Made<RelatedShowList> Endpoint::RelatedShows(const std::string& showSlug,
                                                       const std::optional<std::string>& channel,
                                                       const Context& context) {
    return make<RelatedShowList>(RelatedShowsURI(showSlug, channel), context);
}

// Path and query items travel separately, so a query belongs in queryItems and not at the end of
// path.
Endpoint::Made<restkit::Remap> Endpoint::Remap(const std::string& path,
                                               const std::vector<URLQueryItem>& queryItems,
                                               const Context& context) {
    return make<restkit::Remap>(RemapURI(path, queryItems), context);
}

Endpoint::Made<restkit::Video> Endpoint::Video(const std::string& houseNumber, const Context& context) {
    return make<restkit::Video>(VideoURI(houseNumber), context);
}

// Has the same parameter types as Video, so it could not be an overload; passing an href to Video,
// or a house number here, compiles but asks for the wrong path.
Endpoint::Made<restkit::Video> Endpoint::VideoUsingHref(const std::string& href, const Context& context) {
    return make<restkit::Video>(tovixHrefURI(href), context);
}

Endpoint::Made<VideoList> Endpoint::Videos(const std::vector<std::string>& houseNumbers,
                                           const Context& context) {
    return make<VideoList>(VideosURI(houseNumbers), context);
}

// No region is a valid choice and reaches LivestreamsURI as an absent value.
Endpoint::Made<VideoList> Endpoint::Livestreams(std::optional<LivestreamRegion> region,
                                                const Context& context) {
    return make<VideoList>(LivestreamsURI(region), context);
}

// An absent seekTime differs from 0, which is passed on as a real time.
Endpoint::Made<restkit::NowNext> Endpoint::NowNext(const std::string& houseNumber,
                                                   std::optional<std::int64_t> seekTime,
                                                   const Context& context) {
    return make<restkit::NowNext>(NowNextURI(houseNumber, seekTime), context);
}

// The model is a plain double, so the whole answer must be one number, with no object around it.
Endpoint::Made<double> Endpoint::Time(const Context& context) {
    return make<double>(TimeURI(), context);
}

Endpoint::Made<NavigationList> Endpoint::Navigation(NavigationType type, const Context& context) {
    return make<NavigationList>(NavigationURI(type), context);
}

// Both lists are plain strings, so the compiler can't catch a swap: channels first, then flags.
Endpoint::Made<restkit::NavigationMainMenuList> Endpoint::NavigationMainMenuList(const std::string& channels,
                                                                                 const std::string& flags,
                                                                                 const Context& context) {
    return make<restkit::NavigationMainMenuList>(NavigationMainMenuItemURI(channels, flags), context);
}

Endpoint::Made<BrowseList> Endpoint::Browse(const Context& context) {
    return make<BrowseList>(BrowseURI(), context);
}

// Login state is part of the request, so a resource made before a login still carries the old
// value; make a new one afterwards.
Endpoint::Made<std::vector<Message>> Endpoint::Messages(MessagesAppId appId, bool loggedIn,
                                                        const Context& context) {
    return make<std::vector<Message>>(MessagesURI(appId, loggedIn), context);
}

Endpoint::Made<std::vector<Image>> Endpoint::Avatars(const Context& context) {
    return make<std::vector<Image>>(AvatarURI(), context);
}

} // namespace restkit
