#pragma once
// The card model of one poster card of a movie rail: title, width and a resized image path,
// forwarded to the rails view model for the card's index path. Holds the view model; every
// answer is computed on each read. Main thread only.
#include <memory>

#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/shared/Components/CardView/VelkCardViewDataSource.hpp"

namespace tovix {

class PosterViewDataSource : public VelkCardViewDataSource {
public:
    PosterViewDataSource(IndexPath indexPath, std::shared_ptr<const VelkAggregationViewModelProvider> viewModel)
        : indexPath_(indexPath), viewModel_(std::move(viewModel)) {}

    using VelkCardViewDataSource::imagePath;
    using VelkCardViewDataSource::preferredWidth;

    VelkBrandTheme theme() const override { return viewModel_->theme(); }
    float preferredWidth(const platform::ui::TraitCollection& traits) const override {
        return viewModel_->cardWidth(indexPath_, traits);
    }
    std::optional<TextStyleItem> primaryTextStyleItem() const override;
    // The view model's path with "/i/" replaced by the screen-scaled whole width; a width that
    // is not a finite number within range counts as 0.
    std::optional<std::string> imagePath(const platform::ui::TraitCollection& traits) const override;
    std::string elementKey() const override;
    std::int64_t primaryTextNumberOfLines() const override {
        return viewModel_->cardViewPrimaryTextNumberOfLines(indexPath_);
    }

private:
    IndexPath indexPath_;
    std::shared_ptr<const VelkAggregationViewModelProvider> viewModel_;
};

} // namespace tovix
