#pragma once
// What a child sub-profile is shown: only entries of its own channels. Pages are asked for
// with the child's channels as their "channel" query, and whatever comes back outside them
// is dropped before it reaches a screen, so a child fails closed. An entry naming no channel
// belongs to none. Every door asks here: the lists of every page, the alerts and service
// messages (by where their link leads), the show page, the player, the cast sender and links.
// Main queue only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Result.hpp"
#include "platform/dispatch/Reply.hpp"
#include "restkit/src/Core/LoaderError.hpp"
#include "restkit/src/tovix/Categories/Category.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "restkit/src/tovix/Navigation/NavigationMainMenuList.hpp"
#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Show/ShowsIndex.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Protocols/VelkParentalFilterChannelIdProvider.hpp"

namespace tovix {

// The channels the active sub-profile may be shown: none while every channel may show (an
// adult, nobody active); for a child its filter's channels, an empty list when none is valid.
using ShownChannels = std::optional<std::vector<std::string>>;
ShownChannels shownChannels(const VelkParentalFilterChannelIdProvider& provider);
// Of the shared sub-profile manager.
ShownChannels shownChannelsOfActiveSubprofile();

// The "channel" query of a child's page requests: its channels joined with ","; none for an
// adult. A child without a valid channel asks for "none", which no entry has.
std::optional<std::string> channelQuery(const ShownChannels& channels);

// The catalogue context of a page request (home, channel, category, collection) for the
// active sub-profile: a child's channels go as its "channel" query.
TovixAPIContext pageContextOfActiveSubprofile();

// A channel id as the catalogue gives it; none (or empty) is no channel, outside for a child.
bool isShownChannel(const std::optional<std::string>& channel, const ShownChannels& channels);
bool isShown(const restkit::CollectionItem* item, const ShownChannels& channels);
// A search hit by its "channel".
bool isShownHit(const platform::AnyMap& hit, const ShownChannels& channels);
// Whether a rail is drawn at all: for a child, only with an entry left (the services and the
// gate both empty rails; a child gets no blank strip). Every rail for an adult.
bool isDrawn(const restkit::MixedCollection& rail, const ShownChannels& channels);
// The collection without the entries not shown (its highlight entry too).
void keepShown(restkit::MixedCollection& collection, const ShownChannels& channels);
// The page without them; a rail left empty by them goes (rails the app fills stay).
void keepShown(restkit::Category& page, const ShownChannels& channels);
void keepShown(std::vector<restkit::Show>& shows, const ShownChannels& channels);
void keepShown(std::vector<restkit::MixedItem>& items, const ShownChannels& channels);
// The index without them (their summaries too); a group left empty goes.
void keepShown(restkit::ShowsIndex& index, const ShownChannels& channels);

// The main menu without the channels not shown ("/channel/<id>" entries); a group they leave
// empty goes. Other entries stay (their pages narrow their own lists).
void keepShown(std::vector<restkit::NavigationMainMenuItem>& menu, const ShownChannels& channels);

// Any list of entries, by the channel each gives.
template <class Entry, class ChannelOf>
void keepShownBy(std::vector<Entry>& entries, const ShownChannels& channels, ChannelOf channelOf) {
    if (!channels)
        return;
    std::erase_if(entries, [&](const Entry& entry) { return !isShownChannel(channelOf(entry), channels); });
}

// Whether a video may be shown and played: its own channel, else its show's (one catalogue
// look-up). Whether a link leads inside: a channel by its id, a show by its channel, a video
// as above, a page whose lists pass this gate (home, the watch page, categories, collections,
// the index, search) as it is; anything else, or what cannot be told, leads outside. Always
// inside for an adult. The completion runs once, on the main queue (at once when nothing
// needs asking).
using ShownAnswer = std::function<void(bool)>;
void whenVideoShown(const restkit::Video& video, const ShownChannels& channels, ShownAnswer completion);
void whenShowShown(const std::string& showSlugOrId, const ShownChannels& channels, ShownAnswer completion);
void whenLinkLeadsInside(const std::string& linkPath, ShownAnswer completion);
class SubprofilesManager;
// For the given manager's active sub-profile, through its link resolver.
void whenLinkLeadsInside(const SubprofilesManager& manager, const std::string& linkPath, ShownAnswer completion);
// Every one of them (none: true), asked one after the other.
void whenAllLeadInside(std::vector<std::string> linkPaths, ShownAnswer completion);
// A product alert as the active sub-profile may be shown it: none when its link leads outside
// (an alert without a link leads nowhere and stays). Same completion rule.
void whenAlertShown(std::optional<restkit::ProductAlert> alert,
                    std::function<void(std::optional<restkit::ProductAlert>)> completion);

// A join's part for a page's alert answer: the alert goes through the gate (still inside the
// join) and reaches `write(owner, alert)` only when it may be shown.
template <class Owner, class Write>
auto shownAlertPart(const platform::dispatch::Join& join, std::weak_ptr<Owner> owner, Write write) {
    using Answer = platform::Result<restkit::ProductAlert, restkit::LoaderError>;
    return join.part(owner, [join, owner, write](Owner&, const Answer& answer) {
        if (!answer)
            return;
        whenAlertShown(answer.value(),
                       join.part(owner, [write](Owner& self, const std::optional<restkit::ProductAlert>& alert) {
                           if (alert)
                               write(self, *alert);
                       }));
    });
}

// A copy of what was loaded, as the channels allow it to be shown; nothing loaded stays nothing.
template <class Loaded>
std::optional<Loaded> shownCopy(const std::optional<Loaded>& loaded, const ShownChannels& channels) {
    auto copy = loaded;
    if (copy)
        keepShown(*copy, channels);
    return copy;
}

} // namespace tovix
