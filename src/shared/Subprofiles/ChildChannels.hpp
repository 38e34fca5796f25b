#pragma once
// What a child sub-profile is shown: only entries of its own channels. Pages are asked for
// with the child's channels as their "channel" query, and whatever comes back outside them
// is dropped before it reaches a screen, so a child fails closed. An entry naming no channel
// belongs to none.
#include <optional>
#include <string>
#include <vector>

#include "restkit/src/tovix/Categories/Category.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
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

bool isShown(const restkit::CollectionItem* item, const ShownChannels& channels);
// The collection without the entries not shown (its highlight entry too).
void keepShown(restkit::MixedCollection& collection, const ShownChannels& channels);
// The page without them; a rail left empty by them goes (rails the app fills stay).
void keepShown(restkit::Category& page, const ShownChannels& channels);
void keepShown(std::vector<restkit::Show>& shows, const ShownChannels& channels);

// A copy of what was loaded, as the channels allow it to be shown; nothing loaded stays nothing.
template <class Loaded>
std::optional<Loaded> shownCopy(const std::optional<Loaded>& loaded, const ShownChannels& channels) {
    auto copy = loaded;
    if (copy)
        keepShown(*copy, channels);
    return copy;
}

} // namespace tovix
