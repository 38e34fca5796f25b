// Rail items, row counts, cell identifiers, progress and the section look-ups.
#include <algorithm>

#include "src/ios/Components/AggregationlLayout/VelkAggregationTableCell.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/ios/Components/AggregationlLayout/VelkSubprofilePromptCellFactory.hpp"
#include "src/ios/Components/AggregationViewHorizontalSeparatorCell/AggregationViewHorizontalSeparatorCell.hpp"
#include "src/ios/Components/BannerView/VelkBannerTableCell.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingTableCell.hpp"
#include "src/ios/Components/PosterView/PosterView.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Components/ViewAll/ViewAllCardView.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"
#include "src/ios/Extensions/SafeAccess.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"
#include "src/shared/Components/CardView/VelkCardTableCell.hpp"
#include "src/shared/Core/ChannelIDs.hpp"
#include "src/shared/Core/ElementKeys.hpp"

namespace tovix {

namespace {

// Null past the end, which lets the look-ups below treat a stale section number as an empty
// answer. Don't keep the pointer across a change of sections.
const AggregationViewSection* sectionAt(const std::vector<AggregationViewSection>& sections, std::size_t index) {
    return index < sections.size() ? &sections[index] : nullptr;
}

// The collection's items as its rail shows them.
std::vector<restkit::MixedItem> filteredItems(const restkit::MixedCollection& collection,
                                              const std::vector<std::string>& liveStreamsOrder) {
    auto items = collection.items();
    switch (collection.type) {
    // Movie cards show a portrait image, so null items and items without one are dropped. Indexes
    // in the rail may therefore differ from those in the collection.
    case restkit::MixedCollectionType::movie: {
        std::vector<restkit::MixedItem> kept;
        for (auto& item : items)
            if (item && item->portraitTitledThumbnail())
                kept.push_back(item);
        return kept;
    }
    // Live streams follow the order of the saved keys handed in by railItems, not the order in the
    // collection.
    case restkit::MixedCollectionType::livestream:
        return reorderStreams(items, liveStreamsOrder);
    default:
        return items;
    }
}

// Without an address on the collection there is nowhere to go, so no view-all link can be made.
std::optional<VelkLink> viewAllLinkOf(const restkit::MixedCollection& collection) {
    if (!collection.href)
        return std::nullopt;
    return VelkLink::withTitle(*collection.href, VelkConfig::shared()->viewAllTitle);
}

// A rail that reaches the size limit may have been cut short. With a limit of 20, 20 items count
// as truncated and 19 do not. The count is taken after filtering; the stream order is left empty
// because only the number matters.
bool isPotentiallyTruncated(const restkit::MixedCollection& collection) {
    return static_cast<std::int64_t>(filteredItems(collection, {}).size()) >=
           VelkConfig::shared()->apiCollectionTruncationSize;
}

} // namespace

// Changes a copy and sets it once, so the setter receives the finished list, never a half-made
// one. Pointers and section indexes taken before the call must be read again afterwards.
void VelkAggregationViewModelProvider::modifySections(
    const std::function<void(std::vector<AggregationViewSection>&)>& change) {
    auto copy = sections();
    change(copy);
    setSections(std::move(copy));
}

// The one place that decides what a rail shows and in which order. Counting, cell choice, item
// look-up and card links all index into this result, so they agree on what item 3 is. The list is
// built anew on each call; a section that is not a rail gives an empty one.
std::vector<RailItemType> VelkAggregationViewModelProvider::railItems(std::size_t section) const {
    auto entry = sectionAt(sections(), section);
    auto rail = entry ? entry->asRailCollection() : nullptr;
    if (!rail)
        return {};
    // The saved streams arrive sorted; their keys alone give the order.
    std::vector<std::string> order;
    for (auto& saved : sortedLiveStreamSavedData())
        order.push_back(saved.key());
    std::vector<RailItemType> result;
    for (auto& item : filteredItems(rail->collection, order))
        result.push_back(RailItemType::collectionItem(item));
    auto link = viewAllLinkOf(rail->collection);
    // The view-all card needs a link and a reason: a rail that may be truncated, or one that
    // forces it. Live-stream rails never get it. It is always added last, after the items.
    bool due = isPotentiallyTruncated(rail->collection) || rail->forceViewAll.value_or(false);
    if (link && due && rail->collection.type != restkit::MixedCollectionType::livestream)
        result.push_back(RailItemType::viewAllLink(*link));
    return result;
}

// For a rail this includes the view-all card, so 20 items with a link count as 21.
std::int64_t VelkAggregationViewModelProvider::visibleCards(std::size_t section) const {
    auto entry = sectionAt(sections(), section);
    if (!entry)
        return 0;
    if (entry->asRailCollection())
        return static_cast<std::int64_t>(railItems(section).size());
    if (auto items = entry->asItemsOnlyCollection())
        return static_cast<std::int64_t>(items->items.size());
    // A heading with nothing to display takes no row.
    if (entry->asHeading())
        return headingViewDataSource(section) ? 1 : 0;
    // The remaining kinds, such as banners, colours and alerts, are one row each.
    return 1;
}

// Every identifier that aggregationTableCellIdentifier can return must be listed here, since the
// table can only dequeue cells registered with it. A new kind of row needs an entry in both.
std::vector<AggregationRegisteredCell> VelkAggregationViewModelProvider::aggregationTableRegisteredCells() const {
    using Factory = platform::ui::TableView::CellFactory;
    // The type_identity argument carries only the cell's type, so that one lambda can build a
    // factory for each class.
    auto make = []<class Cell>(std::type_identity<Cell>) -> Factory { return [] { return std::make_shared<Cell>(); }; };
    return {
        {make(std::type_identity<VelkHeadingTableCell>{}), VelkHeadingTableCell::reuseIdentifier()},
        {make(std::type_identity<VelkCardTableCell>{}), VelkCardTableCell::reuseIdentifier()},
        {make(std::type_identity<VelkBannerTableCell>{}), VelkBannerTableCell::reuseIdentifier()},
        {make(std::type_identity<VelkAggregationTableCell>{}), VelkAggregationTableCell::reuseIdentifier()},
        {make(std::type_identity<VelkProductAlertTableCell>{}), VelkProductAlertTableCell::reuseIdentifier()},
        {make(std::type_identity<AggregationViewHorizontalSeparatorCell>{}),
         AggregationViewHorizontalSeparatorCell::reuseIdentifier()},
        {subprofilePromptCellFactory(), subprofilePromptCellReuseIdentifier()},
    };
}

// A section drawn as a rail is a single table row however many cards it holds, even none. A list
// of 8 items is thus 1 row at regular width and 8 rows at compact width.
std::size_t VelkAggregationViewModelProvider::tableRowCount(std::size_t section) const {
    if (isAggregationCell(section))
        return 1;
    auto rows = visibleCards(section);
    return rows > 0 ? static_cast<std::size_t>(rows) : 0;
}

std::string VelkAggregationViewModelProvider::aggregationTableCellIdentifier(std::size_t section) const {
    auto entry = sectionAt(sections(), section);
    if (!entry)
        return VelkCardTableCell::reuseIdentifier();
    // The cases are the numbers given by the section's tag(), so a change in that numbering must
    // be carried over here. Tags not listed fall back to the card row.
    switch (entry->tag()) {
    case 0:
        return VelkProductAlertTableCell::reuseIdentifier();
    case 1:
        return VelkAggregationTableCell::reuseIdentifier();
    case 2:
        // The same section is a rail on a wide screen and plain card rows on a narrow one, so a
        // change of width class needs a table reload.
        return isRegularWidth() ? VelkAggregationTableCell::reuseIdentifier() : VelkCardTableCell::reuseIdentifier();
    case 3:
        return VelkHeadingTableCell::reuseIdentifier();
    case 4:
        return VelkBannerTableCell::reuseIdentifier();
    case 6:
        return AggregationViewHorizontalSeparatorCell::reuseIdentifier();
    case 7:
        return subprofilePromptCellReuseIdentifier();
    default:
        return VelkCardTableCell::reuseIdentifier();
    }
}

// Names the cell for one card inside a rail, as opposed to the table row that holds the rail.
std::string VelkAggregationViewModelProvider::railCellIdentifier(const IndexPath& indexPath) const {
    auto entry = sectionAt(sections(), indexPath.section);
    if (!entry || !entry->asRailCollection())
        return VelkCardCollectionCell::reuseIdentifier();
    auto items = railItems(indexPath.section);
    // Tested before the collection type, because the view-all card at the end of a movie rail is
    // not a poster. An index past the end falls through to the rail's usual cell.
    if (indexPath.item < items.size() && items[indexPath.item].asViewAllLink())
        return ViewAllCollectionCell::reuseIdentifier();
    if (collectionType(indexPath.section) == restkit::MixedCollectionType::movie)
        return PosterCollectionCell::reuseIdentifier();
    return VelkCardCollectionCell::reuseIdentifier();
}

bool VelkAggregationViewModelProvider::isHeadingCell(std::size_t section) const {
    auto entry = sectionAt(sections(), section);
    return entry && entry->asHeading();
}
bool VelkAggregationViewModelProvider::isColourCell(std::size_t section) const {
    auto entry = sectionAt(sections(), section);
    return entry && entry->asColour();
}
bool VelkAggregationViewModelProvider::isBannerCell(std::size_t section) const {
    auto entry = sectionAt(sections(), section);
    return entry && entry->asBanner();
}
bool VelkAggregationViewModelProvider::isSubprofilePromptCell(std::size_t section) const {
    auto entry = sectionAt(sections(), section);
    return entry && entry->isSubprofilePrompt();
}
bool VelkAggregationViewModelProvider::isProductAlertCell(std::size_t section) const {
    auto entry = sectionAt(sections(), section);
    return entry && entry->asProductAlert();
}
bool VelkAggregationViewModelProvider::isAggregationCell(std::size_t section) const {
    auto entry = sectionAt(sections(), section);
    if (!entry)
        return false;
    if (entry->asRailCollection())
        return true;
    // Item lists and single items become rails only at regular width. tableRowCount relies on this
    // to choose between one row and one row per item.
    if (entry->asItemsOnlyCollection() || entry->asItem())
        return isRegularWidth();
    return false;
}

// Gives the first alert. updateProductAlert replaces that one, which keeps it from adding a
// second.
std::optional<std::size_t> VelkAggregationViewModelProvider::indexOfProductAlertSection() const {
    auto& list = sections();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].asProductAlert())
            return i;
    return std::nullopt;
}
std::optional<std::size_t> VelkAggregationViewModelProvider::indexOfBannerSection() const {
    auto& list = sections();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].asBanner())
            return i;
    return std::nullopt;
}

std::optional<std::string> VelkAggregationViewModelProvider::productAlertId() const {
    for (auto& section : sections())
        if (auto alert = section.asProductAlert())
            return alert->alert.id;
    return std::nullopt;
}

// This is the same setting that isPotentiallyTruncated compares with, so a rail cut to this length
// can still qualify for a view-all card.
std::int64_t VelkAggregationViewModelProvider::railLimit() const { return velkConfig()->apiCollectionTruncationSize; }

// Builds a shortened copy and leaves the watchlist itself as it is. The address is kept so that
// the rail can link to the full list.
std::optional<restkit::MixedCollection> VelkAggregationViewModelProvider::watchlistRailCollection() const {
    auto watchlist = watchlistCollection();
    if (!watchlist)
        return std::nullopt;
    auto items = watchlist->items();
    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number. With a limit of 20, 35 items become 20 and 12 stay 12.
    auto limit = static_cast<std::size_t>(std::max<std::int64_t>(0, railLimit()));
    if (items.size() > limit)
        items.resize(limit);
    return restkit::MixedCollection(watchlist->title, watchlist->href, std::move(items));
}

// None at each step that fails: no category, a category that is not a known channel, or a channel
// without a name.
std::optional<std::string> VelkAggregationViewModelProvider::channelHeader() const {
    auto id = categoryId();
    if (!id)
        return std::nullopt;
    auto channel = platform::fromRawValue<ChannelIDs>(*id);
    if (!channel)
        return std::nullopt;
    auto name = channelName(*channel);
    return name ? std::optional<std::string>(std::string(*name)) : std::nullopt;
}

bool VelkAggregationViewModelProvider::isFeaturedCollection(std::size_t section) const {
    return collectionType(section) == restkit::MixedCollectionType::featured;
}

// Applies only where the page draws the featured rail in its header; the rail and the product
// alert then give up their table rows. With no alert the index is empty and equals no section
// number.
bool VelkAggregationViewModelProvider::forceHideRowForFeaturedRail(std::size_t section) const {
    if (!drawsFeaturedRailHeader())
        return false;
    return isFeaturedCollection(section) || indexOfProductAlertSection() == section;
}

// Null is an ordinary answer here: past the end, for the view-all card, and for sections without
// items. Callers test for it before reading the item.
restkit::MixedItem VelkAggregationViewModelProvider::aggregationItem(const IndexPath& indexPath) const {
    auto entry = sectionAt(sections(), indexPath.section);
    if (!entry)
        return nullptr;
    if (entry->asRailCollection()) {
        // Goes through railItems instead of the raw collection, so that the index means the card
        // on screen after filtering and reordering.
        auto items = railItems(indexPath.section);
        if (indexPath.item >= items.size())
            return nullptr;
        auto item = items[indexPath.item].asCollectionItem();
        return item ? *item : nullptr;
    }
    if (auto list = entry->asItemsOnlyCollection())
        return indexPath.item < list->items.size() ? list->items[indexPath.item] : nullptr;
    // A single-item section gives its item whatever the item index is.
    if (auto one = entry->asItem())
        return one->item;
    return nullptr;
}

// Lends the collection in place, without a copy, until the sections are next set. Use collection()
// where the value must outlive that.
const restkit::MixedCollection* VelkAggregationViewModelProvider::railCollection(std::size_t section) const {
    auto entry = sectionAt(sections(), section);
    auto rail = entry ? entry->asRailCollection() : nullptr;
    return rail ? &rail->collection : nullptr;
}

std::optional<restkit::MixedCollection> VelkAggregationViewModelProvider::collection(std::size_t section) const {
    auto rail = railCollection(section);
    return rail ? std::optional<restkit::MixedCollection>(*rail) : std::nullopt;
}

// Empty when there is no item behind the card, as with view-all.
std::string VelkAggregationViewModelProvider::cardElementKey(const IndexPath& indexPath) const {
    auto item = aggregationItem(indexPath);
    return item ? keys::ofItem(*item) : std::string();
}

// None for anything but a rail, so comparisons with one type are simply false for headings,
// banners and item lists.
std::optional<restkit::MixedCollectionType> VelkAggregationViewModelProvider::collectionType(std::size_t section) const {
    auto c = collection(section);
    return c ? std::optional<restkit::MixedCollectionType>(c->type) : std::nullopt;
}

// Counts the rails before this one, skipping headings and other sections: with rails at sections
// 1, 3 and 4, section 4 gives 2. The analytics use it as the rail's position on the page.
std::optional<std::size_t> VelkAggregationViewModelProvider::indexOfCollection(std::size_t section) const {
    if (!collection(section))
        return std::nullopt;
    auto& list = sections();
    std::size_t count = 0;
    for (std::size_t i = 0; i < section && i < list.size(); ++i)
        if (list[i].asRailCollection())
            ++count;
    return count;
}

namespace {
// Progress exists only for cards in the continue-watching section, even if the same item also
// appears in another rail. The stored time is looked up by the item's house number.
std::optional<std::uint64_t> progressOf(const VelkAggregationViewModelProvider& vm, const IndexPath& indexPath) {
    auto index = vm.continueWatchingSectionIndex();
    if (!index || *index != indexPath.section)
        return std::nullopt;
    auto item = vm.aggregationItem(indexPath);
    auto model = vm.progressValuesModel();
    if (!item || !model)
        return std::nullopt;
    return model->progressTime(item->houseNumber());
}
} // namespace

// Zero is reported as none, so a card not yet started looks the same as one without progress.
std::optional<std::uint64_t> VelkAggregationViewModelProvider::progressSeconds(const IndexPath& indexPath) const {
    auto progress = progressOf(*this, indexPath);
    return progress && *progress > 0 ? progress : std::nullopt;
}

// A fraction, not a number out of 100: a progress of 600 in a duration of 2400 gives 0.25.
std::optional<float> VelkAggregationViewModelProvider::progressPercentage(const IndexPath& indexPath) const {
    auto progress = progressOf(*this, indexPath);
    if (!progress || *progress == 0)
        return std::nullopt;
    auto item = aggregationItem(indexPath);
    auto duration = item ? item->duration() : std::nullopt;
    // A missing or zero duration gives none, which also keeps the division below from dividing by
    // zero.
    if (!duration || *duration == 0)
        return std::nullopt;
    return static_cast<float>(*progress) / static_cast<float>(*duration);
}

} // namespace tovix
