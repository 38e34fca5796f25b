#pragma once
// The card model of the view-all card that ends a rail: the configured title in the theme's
// alternate accent, the rail's view-all width and inset, the height of the rail's cards.
// Holds the view model and the configuration; every answer is computed on each read.
#include <memory>

#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/shared/Components/CardView/VelkCardViewDataSource.hpp"

namespace tovix {

class ViewAllCardViewDataSource : public VelkCardViewDataSource {
public:
    ViewAllCardViewDataSource(IndexPath indexPath, std::shared_ptr<const VelkAggregationViewModelProvider> viewModel,
                              std::shared_ptr<const VelkConfig> velkConfig = VelkConfig::shared())
        : indexPath(indexPath), viewModel(std::move(viewModel)), velkConfig(std::move(velkConfig)) {}

    const IndexPath indexPath;
    const std::shared_ptr<const VelkAggregationViewModelProvider> viewModel;
    const std::shared_ptr<const VelkConfig> velkConfig;

    using VelkCardViewDataSource::preferredHeight;
    using VelkCardViewDataSource::preferredWidth;

    VelkBrandTheme theme() const override { return viewModel->theme(); }
    float preferredWidth(const platform::ui::TraitCollection& traits) const override {
        return viewModel->cardWidth(indexPath, traits);
    }
    std::optional<float> preferredHeight(const platform::ui::TraitCollection& traits) const override {
        return viewModel->cardHeight(indexPath.section, traits);
    }
    std::optional<TextStyleItem> primaryTextStyleItem() const override {
        return TextStyleItem{velkConfig->viewAllTitle, plume::PlumeTextStyleName::bodyCardBold,
                             theme().accentAlternateColor()};
    }
    float horizontalMargin() const override { return viewModel->isRegularWidth() ? 16.0f : 8.0f; }
    float verticalMargin() const override { return viewModel->viewAllVerticalMargin(indexPath.section); }
};

} // namespace tovix
