/*
 * Answers a card view's questions by forwarding them to the rails view model with one fixed index
 * path. The layout answers turn on isAggregationCell: in a rail the card is vertical, has no
 * horizontal margin and gets a preferred height, while in a table row of its own it takes the
 * row's margin and is vertical only for an accessibility category. The configuration serves the
 * choice of image size.
 */
#pragma once
// The card model of one ordinary rail card: every answer asks the rails view model about the
// card's own index path, afresh on each read. Holds the view model. Main thread only.
#include <memory>

#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/shared/Components/CardView/VelkCardViewDataSource.hpp"

namespace tovix {

// The using-declarations keep the base class's other overloads of the three names callable; the
// overrides below would otherwise hide them.
class VelkAggregationCardViewDataSource : public VelkCardViewDataSource {
public:
    // Neither pointer may be null, as the methods use them unchecked. Leaving out the last
    // argument takes the shared configuration.
    VelkAggregationCardViewDataSource(IndexPath indexPath, std::shared_ptr<const VelkAggregationViewModelProvider> viewModel,
                                      std::shared_ptr<const VelkConfig> velkConfig = VelkConfig::shared())
        : indexPath(indexPath), viewModel(std::move(viewModel)), velkConfig(std::move(velkConfig)) {}

    // Fixed for the object's life: if the view model's sections change, later reads answer for
    // whatever card is then at this position.
    const IndexPath indexPath;
    // Shared ownership, so a card view still holding this object can go on asking after the page
    // has let go of the view model.
    const std::shared_ptr<const VelkAggregationViewModelProvider> viewModel;
    const std::shared_ptr<const VelkConfig> velkConfig;

    // Whether the card sits in a rail row rather than in a table row of its own.
    bool isAggregationCell() const { return viewModel->isAggregationCell(section()); }
    std::size_t section() const { return indexPath.section; }

    using VelkCardViewDataSource::imagePath;
    using VelkCardViewDataSource::preferredHeight;
    using VelkCardViewDataSource::preferredWidth;

    VelkBrandTheme theme() const override { return viewModel->theme(); }
    float preferredWidth(const platform::ui::TraitCollection& traits) const override {
        return viewModel->cardWidth(indexPath, traits);
    }
    bool isVerticalLayout() const override {
        return isAggregationCell() || viewModel->isAccessibilityCategory();
    }
    float horizontalMargin() const override { return isAggregationCell() ? 0.0f : viewModel->rowMargin(section()); }
    float verticalMargin() const override { return 0; }
    std::optional<TextStyleItem> primaryTextStyleItem() const override;
    std::optional<TextStyleItem> secondaryTextStyleItem() const override;
    VelkRichMediaType richMediaOverlayType() const override { return viewModel->cardViewRichMediaType(indexPath); }
    std::optional<std::string> imagePath() const override;
    std::int64_t primaryTextNumberOfLines() const override {
        return viewModel->cardViewPrimaryTextNumberOfLines(indexPath);
    }
    std::int64_t secondaryTextNumberOfLines() const override {
        return viewModel->cardViewSecondaryTextNumberOfLines(indexPath);
    }
    std::optional<VelkStatusTheme> statusItem() const override { return viewModel->cardViewStatusTheme(indexPath); }
    std::optional<float> preferredHeight(const platform::ui::TraitCollection& traits) const override;
    std::optional<float> progressPercentage() const override { return viewModel->progressPercentage(indexPath); }
    std::optional<std::uint64_t> progressSeconds() const override { return viewModel->progressSeconds(indexPath); }
    std::string elementKey() const override;
};

} // namespace tovix
