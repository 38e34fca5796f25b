#pragma once
// What a child sub-profile is shown: only entries of its own channels. Pages are asked for
// with the child's channels as their "channel" query, and whatever comes back outside them
// is dropped before it reaches a screen, so a child fails closed. An entry naming no channel
// belongs to none. The rules are the free functions below, given a list of channels; the
// `ChildGate` object asks them with the active sub-profile's channels, and is the one way the
// app reads those: routing before any screen opens, every request of a child, the lists of
// every page, the alerts and service messages (by where their link leads), the player, the cast
// sender. Main queue only.
#include <functional>
#include <memory>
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
#include "src/shared/Core/ShownChannels.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Protocols/VelkParentalFilterChannelIdProvider.hpp"
#include "src/shared/Subprofiles/SubprofileEligibility.hpp"

namespace tovix {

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

// A copy of what was loaded, as the channels allow it to be shown; nothing loaded stays nothing.
template <class Loaded>
std::optional<Loaded> shownCopy(const std::optional<Loaded>& loaded, const ShownChannels& channels) {
    auto copy = loaded;
    if (copy)
        keepShown(*copy, channels);
    return copy;
}

class SubprofilesManager;

// The one gate of the active sub-profile. Made from a sub-profile manager (or any channel
// source), it reads the source at every ask, so a switch of profile applies to the next answer
// at once. An adult (or nobody active) passes it untouched. Routing asks it before a screen
// opens (a new screen is gated without a call of its own), and every catalogue, menu and page
// request of a child asks it for its channels (`channelQuery`, `pageContext`). Main queue only.
class ChildGate {
public:
    // The manager's active sub-profile; links are told through its link resolver. Without a
    // manager (or source) nobody is active: the gate is open.
    static std::shared_ptr<const ChildGate> of(std::shared_ptr<const SubprofilesManager> manager);
    // Any channel source; a child's links all lead outside (there is no resolver).
    static std::shared_ptr<const ChildGate>
    ofChannels(std::shared_ptr<const VelkParentalFilterChannelIdProvider> source);
    // The shared sub-profile manager's, read at every ask (a test may replace that manager).
    static std::shared_ptr<const ChildGate> shared();

    // None while every channel may show; a child's channels, empty when none is valid.
    ShownChannels channels() const { return channels_(); }

    // ---- the request rule: a child asks only for its channels; one without any asks for
    // "none", which no entry has (fails closed); an adult asks for none.
    std::optional<std::string> channelQuery() const { return tovix::channelQuery(channels()); }

    // ---- lists, as the free functions above with this gate's channels
    template <class List> void keepShown(List& list) const { tovix::keepShown(list, channels()); }
    template <class Loaded> std::optional<Loaded> shownCopy(const std::optional<Loaded>& loaded) const {
        return tovix::shownCopy(loaded, channels());
    }
    bool isDrawn(const restkit::MixedCollection& rail) const { return tovix::isDrawn(rail, channels()); }

    // ---- programmes, links and screens (completion rule as whenVideoShown's)
    void whenVideoShown(const restkit::Video& video, ShownAnswer completion) const;
    void whenShowShown(const std::string& showSlugOrId, ShownAnswer completion) const;
    void whenLinkLeadsInside(const std::string& linkPath, ShownAnswer completion) const;
    // Every one of them (none: true), asked one after the other.
    void whenAllLeadInside(std::vector<std::string> linkPaths, ShownAnswer completion) const;
    void whenAlertShown(std::optional<restkit::ProductAlert> alert,
                        std::function<void(std::optional<restkit::ProductAlert>)> completion) const;

    // Whether a screen opens, by its destination: a channel by its id; a show or a video by its
    // channel (a catalogue look-up); the pages that narrow their own lists (home, the watch page,
    // categories, collections, the index, continue watching, search) and the app's own screens
    // (profiles, settings, sign-in ...) as they are; anything else stays shut. `opensAtOnce`
    // answers what needs no look-up (none: ask `whenScreenOpens`).
    std::optional<bool> opensAtOnce(const SubprofileLinkDestination& destination) const;
    void whenScreenOpens(const SubprofileLinkDestination& destination, ShownAnswer completion) const;

    ChildGate(std::function<ShownChannels()> channels, std::function<SubprofileLinkResolver()> resolver)
        : channels_(std::move(channels)), resolver_(std::move(resolver)) {}

private:
    void whenDestinationInside(const std::optional<SubprofileLinkDestination>& destination,
                               bool appScreensOpen, ShownAnswer completion) const;
    std::function<ShownChannels()> channels_;
    std::function<SubprofileLinkResolver()> resolver_;
};

// A join's part for a page's alert answer: the alert goes through the gate (still inside the
// join) and reaches `write(owner, alert)` only when it may be shown.
template <class Owner, class Write>
auto shownAlertPart(std::shared_ptr<const ChildGate> gate, const platform::dispatch::Join& join,
                    std::weak_ptr<Owner> owner, Write write) {
    using Answer = platform::Result<restkit::ProductAlert, restkit::LoaderError>;
    return join.part(owner, [gate, join, owner, write](Owner&, const Answer& answer) {
        if (!answer)
            return;
        gate->whenAlertShown(
            answer.value(),
            join.part(owner, [write](Owner& self, const std::optional<restkit::ProductAlert>& alert) {
                if (alert)
                    write(self, *alert);
            }));
    });
}

} // namespace tovix
