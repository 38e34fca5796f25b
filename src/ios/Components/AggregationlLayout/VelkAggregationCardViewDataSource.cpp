/*
 * Picks the card model for an index path of a rails page and supplies the text, image and height
 * answers of the ordinary and poster models. A model receives the index path and the shared view
 * model when created, and looks its content up there when the card view asks. Both kinds use the
 * same title, path and key lookups; they differ in how the image size is found.
 */
#include "src/ios/Components/AggregationlLayout/VelkAggregationCardViewDataSource.hpp"

#include <cmath>
#include <limits>

#include "src/ios/Components/PosterView/PosterViewDataSource.hpp"
#include "src/ios/Components/ViewAll/ViewAllCardViewDataSource.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"

namespace tovix {

// The view-all check comes first, so such a tile in a movie rail does not become a poster. Section
// and item are both checked before indexing; a path outside the list or rail goes on to the choice
// by collection type.
std::shared_ptr<VelkCardViewDataSource> VelkAggregationViewModelProvider::cardViewDataSource(const IndexPath& indexPath) const {
    auto self = sharedViewModel();
    auto& list = sections();
    if (indexPath.section < list.size() && list[indexPath.section].asRailCollection()) {
        auto items = railItems(indexPath.section);
        if (indexPath.item < items.size() && items[indexPath.item].asViewAllLink())
            return std::make_shared<ViewAllCardViewDataSource>(indexPath, self);
    }
    if (collectionType(indexPath.section) == restkit::MixedCollectionType::movie)
        return std::make_shared<PosterViewDataSource>(indexPath, self);
    return std::make_shared<VelkAggregationCardViewDataSource>(indexPath, self);
}

std::optional<TextStyleItem> VelkAggregationCardViewDataSource::primaryTextStyleItem() const {
    return TextStyleItem{viewModel->cardViewPrimaryTitle(indexPath), viewModel->cardViewPrimaryTextStyleName(),
                         theme().primaryTextColor()};
}

std::optional<TextStyleItem> VelkAggregationCardViewDataSource::secondaryTextStyleItem() const {
    return TextStyleItem{viewModel->cardViewSecondaryTitle(indexPath), viewModel->cardViewSecondaryTextStyleName(),
                         theme().secondaryTextColor()};
}

// The size comes from the configuration's two steps, by width class, not from the card's actual
// width. Without a path there is no image.
std::optional<std::string> VelkAggregationCardViewDataSource::imagePath() const {
    auto size = viewModel->isRegularWidth() ? velkConfig->cardImageSize.large : velkConfig->cardImageSize.small;
    auto path = viewModel->cardViewImagePath(indexPath);
    if (!path)
        return std::nullopt;
    return resizedImagePath(*path, static_cast<int>(size), true);
}

std::string VelkAggregationCardViewDataSource::elementKey() const {
    return viewModel->cardElementKey(indexPath);
}

// A height is given only inside a rail; a card in its own table row returns none.
std::optional<float> VelkAggregationCardViewDataSource::preferredHeight(const platform::ui::TraitCollection& traits) const {
    if (!isAggregationCell())
        return std::nullopt;
    return viewModel->cardHeight(section(), traits);
}

std::optional<TextStyleItem> PosterViewDataSource::primaryTextStyleItem() const {
    return TextStyleItem{viewModel_->cardViewPrimaryTitle(indexPath_), viewModel_->cardViewPrimaryTextStyleName(),
                         theme().primaryTextColor()};
}

std::string PosterViewDataSource::elementKey() const {
    return viewModel_->cardElementKey(indexPath_);
}

std::optional<std::string> PosterViewDataSource::imagePath(const platform::ui::TraitCollection& traits) const {
    auto path = viewModel_->cardViewImagePath(indexPath_);
    if (!path)
        return std::nullopt;
    float width = preferredWidth(traits);
    int whole = 0;
    // Converting a float outside int's range is undefined, so NaN, infinity and huge widths leave
    // whole at 0. The upper comparison must be strict, because int's maximum rounds up to
    // 2147483648 as a float. A width of 154.7 gives 154.
    if (std::isfinite(width) && width > static_cast<float>(std::numeric_limits<int>::min()) &&
        width < static_cast<float>(std::numeric_limits<int>::max()))
        whole = static_cast<int>(width);
    return resizedImagePath(*path, whole, true);
}

} // namespace tovix
