/*
 * Turns a watch model into table sections and looks cards up in them again. The tabs' create()
 * functions call configureSections and store the result, which aggregationItem later reads back
 * through sections().
 */
#include "src/ios/Screens/Your_tovix/ViewModels/VelkWatchViewModelProvider.hpp"

#include "src/ios/Screens/Your_tovix/ViewModels/VelkWatchModel.hpp"

namespace tovix {

std::vector<AggregationRegisteredCell> VelkWatchViewModelProvider::registeredCells() const {
    std::vector<AggregationRegisteredCell> cells{
        {[] { return std::make_shared<VelkBasicTableCell>(); }, VelkBasicTableCell::reuseIdentifier()}};
    for (auto& cell : aggregationTableRegisteredCells())
        cells.push_back(cell);
    return cells;
}

std::vector<AggregationViewSection>
VelkWatchViewModelProvider::configureSections(const VelkAggregationModelProvider& model,
                                              const std::optional<VelkLink>& headerItems) const {
    auto watch = dynamic_cast<const VelkWatchModel*>(&model);
    if (!watch)
        return {};
    std::vector<AggregationViewSection> list;
    if (headerItems)
        list.push_back(AggregationViewSection::heading(*headerItems));
    // Added even for an empty list, so the cards' section index does not depend on their number: 1
    // with a heading, 0 without.
    list.push_back(AggregationViewSection::itemsOnlyCollection(watch->items));
    return list;
}

restkit::MixedItem VelkWatchViewModelProvider::aggregationItem(const IndexPath& indexPath) const {
    auto& list = sections();
    if (indexPath.section >= list.size())
        return nullptr;
    // A heading has no items and ends in null: under a heading, section 1 item 0 is the first
    // card.
    auto items = list[indexPath.section].asItemsOnlyCollection();
    if (!items || indexPath.item >= items->items.size())
        return nullptr;
    return items->items[indexPath.item];
}

} // namespace tovix
