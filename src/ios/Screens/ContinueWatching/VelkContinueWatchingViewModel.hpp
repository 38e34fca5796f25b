#pragma once
// The continue-watching page: the heading "Continue Watching", then (when the load brought a
// list, even an empty one) one section of cards, one per video in progress. Each card shows
// the stored position as a fraction of the duration (not clamped: the card's bar clamps) and
// opens its video with "?play=1". `empty()` is the shared heading-only page. Made once per
// load, unchanged afterwards (but for the rails protocol's writable sections). Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingViewModelProvider.hpp"
#include "src/shared/Core/VelkProgressValuesModel.hpp"
#include "src/shared/Protocols/AnalyticsGTM.hpp"

namespace tovix {

// The loaded progress values as a page model: no featured collection, collections or banner.
class VelkContinueWatchingModel final : public VelkAggregationModelProvider {
public:
    explicit VelkContinueWatchingModel(VelkProgressValuesModel progressValuesModels)
        : progressValuesModels(std::move(progressValuesModels)) {}
    const VelkProgressValuesModel progressValuesModels;

    std::optional<restkit::MixedCollection> aggregationFeaturedCollection() const override { return std::nullopt; }
    std::optional<std::vector<restkit::MixedCollection>> aggregationCollections() const override {
        return std::nullopt;
    }
    std::optional<restkit::Banner> aggregationBanner() const override { return std::nullopt; }
};

class VelkContinueWatchingViewModel final : public VelkAggregationViewModelProvider,
                                            public virtual analytics::AnalyticsEmitter,
                                            public VelkHeadingViewModelProvider,
                                            public AnalyticsGTM {
public:
    static constexpr const char* headingTitle = "Continue Watching";

    // Builds the sections before it returns.
    static std::shared_ptr<VelkContinueWatchingViewModel>
    create(std::shared_ptr<const VelkContinueWatchingModel> model,
           std::shared_ptr<const VelkConfig> velkConfig = VelkConfig::shared());
    // The one shared heading-only page (no model).
    static const std::shared_ptr<VelkContinueWatchingViewModel>& empty();

    const std::shared_ptr<const VelkContinueWatchingModel>& model() const { return model_; }
    const VelkLink& headingLink() const { return headingLink_; }
    using VelkAggregationViewModelProvider::headingLink;
    // The heading, then the items section when the model has a list.
    std::vector<AggregationViewSection> configureSections(const VelkAggregationModelProvider& model) const;
    using VelkAggregationViewModelProvider::configureSections;

    // ---- rails view model
    const std::vector<AggregationViewSection>& sections() const override { return sections_; }
    void setSections(std::vector<AggregationViewSection> sections) override { sections_ = std::move(sections); }
    std::vector<restkit::SavedData> sortedLiveStreamSavedData() const override { return sortedLiveStreamSavedData_; }
    std::shared_ptr<const VelkAggregationModelProvider> aggModel() const override { return model_; }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return velkConfig_; }
    bool isHorizontalScroll(std::size_t) const override { return false; }
    std::optional<float> progressPercentage(const IndexPath& indexPath) const override;
    std::optional<std::uint64_t> progressSeconds(const IndexPath& indexPath) const override;
    std::shared_ptr<VelkHeadingViewDataSource> headingViewDataSource(std::size_t section) const override;
    std::optional<VelkLink> cardLink(const IndexPath& indexPath) const override;
    using AnalyticsGTM::linkReferrer;
    using VelkAggregationViewModelProvider::linkReferrer;

    // ---- heading
    std::optional<std::string> headingViewTitle(std::size_t section) const override;
    float headingViewTopMargin(std::size_t) const override { return 16; }
    float headingViewBottomMargin(std::size_t) const override { return 4; }
    std::optional<VelkLink> headingViewButtonLink(std::size_t) const override { return std::nullopt; }

    // ---- screen analytics
    std::optional<std::string> gTitle() const override { return headingTitle; }
    std::optional<std::string> canonicalUrl() const override { return velkConfig_->analyticsBaseUri + "/continue"; }
    std::optional<std::string> uri() const override { return uriFormat(AnalyticsURISchemeType::app, "continue-watching"); }
    std::optional<std::string> screenType() const override { return "Continue_Watching"; }
    std::optional<std::string> href() const override;

    struct Token {};
    VelkContinueWatchingViewModel(Token, std::shared_ptr<const VelkContinueWatchingModel> model,
                                  std::shared_ptr<const VelkConfig> velkConfig);

private:
    // The stored position and the item's duration, both above 0; none otherwise.
    struct Position {
        std::uint64_t progress;
        std::uint64_t duration;
    };
    std::optional<Position> position(const IndexPath& indexPath) const;

    const std::shared_ptr<const VelkContinueWatchingModel> model_;
    const VelkLink headingLink_;
    std::vector<AggregationViewSection> sections_;
    std::vector<restkit::SavedData> sortedLiveStreamSavedData_;
    const std::shared_ptr<const VelkConfig> velkConfig_;
};

} // namespace tovix
