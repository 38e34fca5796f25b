#pragma once
// The rails of cards that a rails page's rows hold, answered as their collection views ask (a
// collection's tag is its table section): one section per rail, a card per visible card of the
// page's view model, its size from the view model's dimensions, and a tap on a card that has a
// link reported to the page. Main thread only.
#include <cstddef>
#include <memory>
#include <optional>

#include "platform/ui/CollectionView.hpp"
#include "platform/ui/TraitCollection.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationLayout.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkAggregationViewModelProvider;

class VelkAggregationCardRails : public VelkAggregationCollectionDataSourceDelegate {
public:
    platform::ui::ListSection railItems(std::size_t section) const override;
    std::optional<platform::ui::Size> sizeForItem(platform::ui::CollectionView& collectionView,
                                                  platform::ui::CollectionViewLayout& layout,
                                                  const platform::ui::IndexPath& indexPath) override;
    void didSelectItem(platform::ui::CollectionView& collectionView,
                       const platform::ui::IndexPath& indexPath) override;

protected:
    // The page's current view model and traits.
    virtual const VelkAggregationViewModelProvider& railsViewModel() const = 0;
    virtual platform::ui::TraitCollection railsTraits() const = 0;
    // A card with a link was tapped.
    virtual void didSelectRailLink(const VelkLink& link) = 0;
    // The table row of the rail's item: the collection's tag is the section.
    static platform::ui::IndexPath railIndexPath(const platform::ui::CollectionView& collectionView,
                                                 const platform::ui::IndexPath& indexPath);
};

} // namespace tovix
