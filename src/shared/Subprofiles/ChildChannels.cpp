#include "src/shared/Subprofiles/ChildChannels.hpp"

#include <algorithm>

#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

ShownChannels shownChannels(const VelkParentalFilterChannelIdProvider& provider) {
    if (provider.isActiveSubprofileChild() != true)
        return std::nullopt;
    return provider.parentalFilterChannelIds().value_or(std::vector<std::string>{});
}

ShownChannels shownChannelsOfActiveSubprofile() {
    return shownChannels(*SubprofilesManager::shared());
}

std::optional<std::string> channelQuery(const ShownChannels& channels) {
    if (!channels)
        return std::nullopt;
    if (channels->empty())
        return std::string("none");
    std::string joined;
    for (const auto& id : *channels)
        joined += (joined.empty() ? "" : ",") + id;
    return joined;
}

TovixAPIContext pageContextOfActiveSubprofile() {
    TovixAPIContext context;
    context.channelFilter = channelQuery(shownChannelsOfActiveSubprofile());
    return context;
}

bool isShown(const restkit::CollectionItem* item, const ShownChannels& channels) {
    if (!channels)
        return true;
    if (!item)
        return false;
    const auto channel = item->channel();
    return channel && std::find(channels->begin(), channels->end(), *channel) != channels->end();
}

void keepShown(restkit::MixedCollection& collection, const ShownChannels& channels) {
    if (!channels)
        return;
    auto& items = collection.mixedItems;
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const restkit::MixedItem& item) { return !isShown(item.get(), channels); }),
                items.end());
    if (collection.highlightItem && !isShown(collection.highlightItem.get(), channels))
        collection.highlightItem = nullptr;
}

void keepShown(restkit::Category& page, const ShownChannels& channels) {
    if (!channels)
        return;
    keepShown(page.featuredCollection, channels);
    auto& rails = page.collections;
    rails.erase(std::remove_if(rails.begin(), rails.end(),
                               [&](restkit::MixedCollection& rail) {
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

} // namespace tovix
