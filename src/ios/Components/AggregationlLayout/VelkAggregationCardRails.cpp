/*
 * Turns a rail collection view's questions into lookups in the page's current view model. Sizes
 * and taps first go through railIndexPath, so they reach the same table section whose cards
 * railItems lists.
 */
#include "src/ios/Components/AggregationlLayout/VelkAggregationCardRails.hpp"

#include "src/ios/Components/AggregationlLayout/VelkAggregationSections.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"

namespace tovix {

using platform::ui::IndexPath;

// The incoming path's own section is ignored: item 5 in a collection tagged 3 becomes item 5 of
// section 3.
IndexPath VelkAggregationCardRails::railIndexPath(const platform::ui::CollectionView& collectionView,
                                                  const IndexPath& indexPath) {
    return IndexPath::forItem(indexPath.item, railSection(collectionView));
}

platform::ui::ListSection VelkAggregationCardRails::railItems(std::size_t section) const {
    return aggregationRailCards(railsViewModel(), section);
}

std::optional<platform::ui::Size>
VelkAggregationCardRails::sizeForItem(platform::ui::CollectionView& collectionView,
                                      platform::ui::CollectionViewLayout&, const IndexPath& indexPath) {
    return railsViewModel()
        .aggregationCellDimensons(railIndexPath(collectionView, indexPath), railsTraits())
        .itemCGSize();
}

// A card for which cardLink returns nothing ignores the tap.
void VelkAggregationCardRails::didSelectItem(platform::ui::CollectionView& collectionView,
                                             const IndexPath& indexPath) {
    if (auto link = railsViewModel().cardLink(railIndexPath(collectionView, indexPath)))
        didSelectRailLink(*link);
}

} // namespace tovix
