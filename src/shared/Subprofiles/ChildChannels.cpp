/*
 * Narrows lists to the channels a child sub-profile may see, and answers whether a video, show,
 * link or screen may open for it. One optional list runs through all of it: none means no limit,
 * while an empty list matches no entry. The list filters work in place and at once; the programme
 * checks may first load a video or its show, and answer through a completion. The gate reads the
 * current channels and hands them to these functions, and a look-up keeps the list it started with
 * until it answers.
 */
#include "src/shared/Subprofiles/ChildChannels.hpp"

#include <algorithm>
#include <set>

#include "platform/dispatch/Dispatch.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

namespace {

// Turns the provider's two answers into the one value the rules use; anything but true for "is a
// child" gives no limit.
ShownChannels shownChannels(const VelkParentalFilterChannelIdProvider& provider) {
    if (provider.isActiveSubprofileChild() != true)
        return std::nullopt;
    // A child without a list gets an empty one, not none: none would lift the limit and show
    // everything.
    return provider.parentalFilterChannelIds().value_or(std::vector<std::string>{});
}

} // namespace

// With channels {"a"}, only "a" passes; "b", an empty id and a missing id don't. The presence test
// must come before the dereference.
bool isShownChannel(const std::optional<std::string>& channel, const ShownChannels& channels) {
    if (!channels)
        return true;
    return channel && !channel->empty() && std::find(channels->begin(), channels->end(), *channel) != channels->end();
}

// A null item is dropped for a child but passes when there is no limit, so a true answer alone
// doesn't prove that the pointer is set.
bool isShown(const restkit::CollectionItem* item, const ShownChannels& channels) {
    if (!channels)
        return true;
    return item && isShownChannel(item->channel(), channels);
}

bool isShownHit(const platform::AnyMap& hit, const ShownChannels& channels) {
    if (!channels)
        return true;
    const auto* found = hit.find("channel");
    return found && isShownChannel(found->asString(), channels);
}

// Only looks at what is left and checks no channels itself, so the rail must have been through
// keepShown first.
bool isDrawn(const restkit::MixedCollection& rail, const ShownChannels& channels) {
    return !channels || !rail.mixedItems.empty() || rail.highlightItem;
}

void keepShown(std::vector<restkit::MixedItem>& items, const ShownChannels& channels) {
    if (!channels)
        return;
    std::erase_if(items, [&](const restkit::MixedItem& item) { return !isShown(item.get(), channels); });
}

// The highlight is judged apart from the items, so either can outlive the other.
void keepShown(restkit::MixedCollection& collection, const ShownChannels& channels) {
    if (!channels)
        return;
    keepShown(collection.mixedItems, channels);
    if (collection.highlightItem && !isShown(collection.highlightItem.get(), channels))
        collection.highlightItem = nullptr;
}

void keepShown(restkit::Category& page, const ShownChannels& channels) {
    if (!channels)
        return;
    // Narrowed but not removed, even when nothing is left in it; only the rails below can go.
    keepShown(page.featuredCollection, channels);
    auto& rails = page.collections;
    rails.erase(std::remove_if(rails.begin(), rails.end(),
                               [&](restkit::MixedCollection& rail) {
                                   // Must be read before the filter runs. A rail that came with
                                   // two outside entries was held and is now empty, so it goes;
                                   // one that arrived empty was not held and stays.
                                   const bool held = !rail.mixedItems.empty() || rail.highlightItem;
                                   keepShown(rail, channels);
                                   return held && rail.mixedItems.empty() && !rail.highlightItem;
                               }),
                rails.end());
}

void keepShown(std::vector<restkit::Show>& shows, const ShownChannels& channels) {
    if (!channels)
        return;
    shows.erase(std::remove_if(shows.begin(), shows.end(),
                               [&](const restkit::Show& show) { return !isShown(&show, channels); }),
                shows.end());
}

void keepShown(restkit::ShowsIndex& index, const ShownChannels& channels) {
    if (!channels)
        return;
    for (auto& group : index.groups) {
        // Summaries are matched by address rather than by channel, so the addresses of the outside
        // shows are collected here, before the next step erases those shows.
        std::set<std::string> gone;
        for (const auto& show : group.shows)
            if (!isShownChannel(show.channel(), channels))
                gone.insert(show.selfHref().value_or(""));
        keepShownBy(group.shows, channels, [](const restkit::IndexedShow& show) { return show.channel(); });
        std::erase_if(group.showSummaries,
                      [&](const restkit::ShowSummary& summary) { return gone.count(summary.href) > 0; });
    }
    // Judged by the shows alone: a group goes once it has none, whether or not summaries remain.
    // Unlike a page's rails, a group that arrived empty goes too.
    std::erase_if(index.groups, [](const restkit::ShowsGrouped& group) { return group.shows.empty(); });
}

void keepShown(std::vector<restkit::NavigationMainMenuItem>& menu, const ShownChannels& channels) {
    if (!channels)
        return;
    static const std::string channelPath = "/channel/";
    std::erase_if(menu, [&](restkit::NavigationMainMenuItem& entry) {
        const auto path = entry.path.value_or("");
        // All that follows the prefix is taken as the id: "/channel/abc" asks for "abc", but
        // "/channel/abc/x" asks for "abc/x".
        if (path.rfind(channelPath, 0) == 0 && !isShownChannel(path.substr(channelPath.size()), channels))
            return true;
        // An entry with no children to begin with stays; only a group emptied by the filtering
        // below is removed, even if its own path was allowed.
        if (!entry.items || entry.items->empty())
            return false;
        keepShown(*entry.items, channels);
        return entry.items->empty();
    });
}

namespace {

// Posts the answer instead of calling it, so the completion runs on the main queue whichever queue
// the loader replies on.
void answerOnMain(ShownAnswer completion, bool inside) {
    platform::dispatch::DispatchQueue::main()->async([completion = std::move(completion), inside] { completion(inside); });
}

// The slug of a show link ("/show/harbour-lights/…"), none for another link.
std::optional<std::string> showSlugOf(const std::string& href) {
    static const std::string prefix = "/show/";
    if (href.rfind(prefix, 0) != 0 || href.size() == prefix.size())
        return std::nullopt;
    // For "/show/harbour-lights/series/2" the next slash is at 20 and the prefix is 6 long, so 14
    // characters are taken. Without another slash the count is huge and substr stops at the end of
    // the text.
    return href.substr(prefix.size(), href.find('/', prefix.size()) - prefix.size());
}

// Expects a limit to be in force; its caller has already answered for adults. It can cost two
// loads: the video, then its show if the video names no channel.
void whenHouseNumberShown(const std::string& houseNumber, const ShownChannels& channels, ShownAnswer completion) {
    auto resource = restkit::Endpoint::Video(houseNumber, TovixAPIContext());
    if (!resource)
        return completion(false);
    resource->load([channels, completion](platform::Result<restkit::Video, restkit::LoaderError> loaded) {
        // The move to the main queue comes before the check, since whenVideoShown may complete
        // directly or start the second load from there.
        platform::dispatch::DispatchQueue::main()->async([channels, completion, loaded = std::move(loaded)] {
            if (!loaded)
                return completion(false);
            whenVideoShown(loaded.value(), channels, completion);
        });
    });
}

} // namespace

void whenShowShown(const std::string& showSlugOrId, const ShownChannels& channels, ShownAnswer completion) {
    if (!channels)
        return completion(true);
    // Neither case could end in a yes, so no request is made.
    if (showSlugOrId.empty() || channels->empty())
        return completion(false);
    auto resource = restkit::Endpoint::Show(showSlugOrId, std::nullopt, std::nullopt, false, std::nullopt,
                                            TovixAPIContext());
    if (!resource)
        return completion(false);
    resource->load([channels, completion](platform::Result<restkit::Show, restkit::LoaderError> loaded) {
        // A failed load counts as not shown; the success test must come first, as the value exists
        // only then.
        answerOnMain(completion, loaded && isShown(&loaded.value(), channels));
    });
}

void whenVideoShown(const restkit::Video& video, const ShownChannels& channels, ShownAnswer completion) {
    if (!channels)
        return completion(true);
    const auto own = video.channel();
    // The video's own channel is final: if it lies outside, the show is not asked, even if that
    // one would be inside.
    if (own && !own->empty())
        return completion(isShownChannel(own, channels));
    const auto slug = showSlugOf(video.showHref().value_or(""));
    // With no channel and no show link there is nothing left to judge by, so the answer is no.
    if (!slug)
        return completion(false);
    whenShowShown(*slug, channels, std::move(completion));
}

// ---- the gate

std::shared_ptr<const ChildGate> ChildGate::of(std::shared_ptr<const SubprofilesManager> manager) {
    // The empty resolver is not reached through this gate: without a limit, a link is answered
    // before it is resolved.
    if (!manager)
        return std::make_shared<const ChildGate>([] { return ShownChannels(); },
                                                 [] { return SubprofileLinkResolver(); });
    // Both functions share ownership of the manager, so it lives at least as long as the gate, and
    // they query it at each call instead of keeping a result.
    return std::make_shared<const ChildGate>([manager] { return shownChannels(*manager); },
                                             [manager] { return manager->linkResolver(); });
}

std::shared_ptr<const ChildGate>
ChildGate::ofChannels(std::shared_ptr<const VelkParentalFilterChannelIdProvider> source) {
    if (!source)
        return of(std::shared_ptr<const SubprofilesManager>());
    // Only link paths need the resolver; a ready-made destination is still judged by the source's
    // channels.
    return std::make_shared<const ChildGate>([source] { return shownChannels(*source); },
                                             [] { return SubprofileLinkResolver(); });
}

std::shared_ptr<const ChildGate> ChildGate::shared() {
    // The gate is built once, but its functions capture nothing and look up the current source and
    // manager each time they run.
    static const auto gate =
        std::make_shared<const ChildGate>([] { return ShownChannelsSource::current(); },
                                          [] { return SubprofilesManager::shared()->linkResolver(); });
    return gate;
}

void ChildGate::whenVideoShown(const restkit::Video& video, ShownAnswer completion) const {
    // The qualification is needed: inside the class, the plain name would find this member, not
    // the free function.
    tovix::whenVideoShown(video, channels(), std::move(completion));
}

void ChildGate::whenShowShown(const std::string& showSlugOrId, ShownAnswer completion) const {
    tovix::whenShowShown(showSlugOrId, channels(), std::move(completion));
}

void ChildGate::whenLinkLeadsInside(const std::string& linkPath, ShownAnswer completion) const {
    if (!channels())
        return completion(true);
    const auto resolver = resolver_();
    // A missing resolver and an unknown link both end as no destination, which is outside. The
    // false keeps the app's own screens from counting as inside for a link.
    whenDestinationInside(resolver ? resolver(linkPath) : std::nullopt, false, std::move(completion));
}

// Gives three answers: yes, no, or none when only the catalogue can tell.
std::optional<bool> ChildGate::opensAtOnce(const SubprofileLinkDestination& destination) const {
    const auto channels = this->channels();
    if (!channels)
        return true;
    using Kind = SubprofileLinkDestination::Kind;
    switch (destination.kind) {
    case Kind::channel:
        return isShownChannel(destination.id, channels);
    case Kind::player:
        if (destination.id.empty())
            return false;
        return std::nullopt;
    case Kind::show:
        // A show destination that names a video is decided by that video, so this comes before the
        // checks on the show's id.
        if (destination.videoId && !destination.videoId->empty())
            return std::nullopt;
        // Without a show id, or with no channel to match, a look-up could only say no.
        if (!destination.hasShowIds || destination.showId.empty() || channels->empty())
            return false;
        return std::nullopt;
    case Kind::search:
    case Kind::home:
    case Kind::watchlist:
    case Kind::viewingHistory:
        return true;
    case Kind::other:
        break;
    }
    return destination.listsPage || destination.appScreen;
}

void ChildGate::whenScreenOpens(const SubprofileLinkDestination& destination, ShownAnswer completion) const {
    // Here the app's own screens do open, while a link to the same screen is not counted as
    // inside.
    whenDestinationInside(destination, true, std::move(completion));
}

void ChildGate::whenDestinationInside(const std::optional<SubprofileLinkDestination>& destination,
                                      bool appScreensOpen, ShownAnswer completion) const {
    const auto channels = this->channels();
    if (!channels)
        return completion(true);
    if (!destination)
        return completion(false);
    // Handled before opensAtOnce, which lets app screens through without regard to who asks; here
    // the caller's flag decides.
    if (destination->kind == SubprofileLinkDestination::Kind::other)
        return completion(destination->listsPage || (appScreensOpen && destination->appScreen));
    // Past this point only players with an id and shows with a video or show id remain, and each
    // needs a look-up.
    if (auto atOnce = opensAtOnce(*destination))
        return completion(*atOnce);
    if (destination->kind == SubprofileLinkDestination::Kind::player)
        return whenHouseNumberShown(destination->id, channels, std::move(completion));
    if (destination->videoId && !destination->videoId->empty())
        return whenHouseNumberShown(*destination->videoId, channels, std::move(completion));
    tovix::whenShowShown(destination->showId, channels, std::move(completion));
}

void ChildGate::whenAllLeadInside(std::vector<std::string> linkPaths, ShownAnswer completion) const {
    // Also ends the recursion: once each link has passed, the remaining list is empty and the
    // answer is yes.
    if (linkPaths.empty())
        return completion(true);
    // Copied before the erase, which would leave a reference to the first element invalid.
    auto first = linkPaths.front();
    linkPaths.erase(linkPaths.begin());
    // The gate is captured by value, as the reply may come after this object is gone. For links a,
    // b and c with b outside, a and b are asked and c is not.
    whenLinkLeadsInside(first, [gate = *this, rest = std::move(linkPaths),
                                completion = std::move(completion)](bool inside) mutable {
        if (!inside)
            return completion(false);
        gate.whenAllLeadInside(std::move(rest), std::move(completion));
    });
}

void ChildGate::whenAlertShown(std::optional<restkit::ProductAlert> alert,
                               std::function<void(std::optional<restkit::ProductAlert>)> completion) const {
    // An alert without a link leads nowhere, so it passes unchanged, as does a missing one.
    if (!alert || !alert->link)
        return completion(std::move(alert));
    // Taken out first, because the alert itself is moved into the callback in the next statement.
    const auto href = alert->link->href;
    whenLinkLeadsInside(href, [alert = std::move(alert), completion = std::move(completion)](bool inside) {
        // An outside link still gets an answer, an empty one, so a caller waiting on the
        // completion isn't left hanging.
        completion(inside ? alert : std::nullopt);
    });
}

} // namespace tovix
