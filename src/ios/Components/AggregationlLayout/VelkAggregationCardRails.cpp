#include "src/ios/Components/AggregationlLayout/VelkAggregationCardRails.hpp"

#include "src/ios/Components/AggregationlLayout/VelkAggregationSections.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"

namespace tovix {

using platform::ui::IndexPath;

IndexPath VelkAggregationCardRails::railIndexPath(const platform::ui::CollectionView& collectionView,
                                                  const IndexPath& indexPath) {
    auto tag = collectionView.tag();
    return IndexPath::forItem(indexPath.item, tag < 0 ? 0 : static_cast<std::size_t>(tag));
}

std::size_t VelkAggregationCardRails::numberOfItems(platform::ui::CollectionView& collectionView,
                                                    std::size_t) {
    auto count = railsViewModel().visibleCards(railIndexPath(collectionView, IndexPath{}).section);
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::shared_ptr<platform::ui::CollectionViewCell>
VelkAggregationCardRails::cellForItem(platform::ui::CollectionView& collectionView,
                                      const IndexPath& indexPath) {
    return aggregationRailCard(railsViewModel(), collectionView, indexPath,
                               railIndexPath(collectionView, indexPath));
}

std::optional<platform::ui::Size>
VelkAggregationCardRails::sizeForItem(platform::ui::CollectionView& collectionView,
                                      platform::ui::CollectionViewLayout&, const IndexPath& indexPath) {
    return railsViewModel()
        .aggregationCellDimensons(railIndexPath(collectionView, indexPath), railsTraits())
        .itemCGSize();
}

void VelkAggregationCardRails::didSelectItem(platform::ui::CollectionView& collectionView,
                                             const IndexPath& indexPath) {
    if (auto link = railsViewModel().cardLink(railIndexPath(collectionView, indexPath)))
        didSelectRailLink(*link);
}

} // namespace tovix
