#pragma once
// One category page as the rails screen lays it out: the page title as a large heading, then
// the rails engine's sections of the category (featured rail, first rail, banner, the
// recommendations rail, the other rails). Built once, when it is made; the product alert
// arrives afterwards through updateProductAlert, above the title. Afterwards only the engine's
// product-alert toggle and removal change it. Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "restkit/src/recs/V3/RecommendationModuleV3.hpp"
#include "restkit/src/tovix/Categories/Category.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingViewModelProvider.hpp"
#include "src/shared/Protocols/AnalyticsGTM.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkCategoryViewModel final : public VelkAggregationViewModelProvider,
                                    public virtual analytics::AnalyticsEmitter,
                                    public VelkHeadingViewModelProvider,
                                    public AnalyticsGTM {
public:
    // Builds the sections before it returns.
    static std::shared_ptr<VelkCategoryViewModel>
    create(restkit::Category model, std::shared_ptr<const VelkConfig> velkConfig,
           std::optional<restkit::MixedCollection> recommendations,
           std::optional<restkit::RecommendationModuleV3> recommendationModule);

    // The page title, "" without one.
    std::string categoryTitle() const { return categoryTitleLink_.title.value_or(""); }
    const std::optional<restkit::Category>& model() const { return model_; }

    // ---- rails view model
    const std::vector<AggregationViewSection>& sections() const override { return sections_; }
    void setSections(std::vector<AggregationViewSection> sections) override { sections_ = std::move(sections); }
    std::vector<restkit::SavedData> sortedLiveStreamSavedData() const override { return {}; }
    std::shared_ptr<const VelkAggregationModelProvider> aggModel() const override { return aggModel_; }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return velkConfig_; }
    bool isProductAlertCollapsed() const override { return isProductAlertCollapsed_; }
    void setIsProductAlertCollapsed(bool value) override { isProductAlertCollapsed_ = value; }
    // The first heading (the page title): a large title when the title is not empty, else
    // none (no row); every other heading: a standard one.
    std::shared_ptr<VelkHeadingViewDataSource> headingViewDataSource(std::size_t section) const override;
    using AnalyticsGTM::linkReferrer;
    using VelkAggregationViewModelProvider::linkReferrer;

    // ---- headings
    std::optional<std::string> headingViewTitle(std::size_t section) const override;
    // 16 right after a featured-type rail, else 0 (the first section included).
    float headingViewTopMargin(std::size_t section) const override;
    float headingViewBottomMargin(std::size_t) const override { return 11; }

    // ---- screen analytics
    std::optional<std::string> screenType() const override { return "Category"; }
    std::optional<std::string> contentType() const override { return "category"; }
    std::optional<std::string> id() const override { return model_ ? model_->id : std::nullopt; }
    std::optional<std::string> gTitle() const override { return categoryTitle(); }
    std::optional<std::string> href() const override { return model_ ? model_->selfHref : std::nullopt; }
    // The self href without its leading "/".
    std::optional<std::string> path() const;
    std::optional<std::string> canonicalUrl() const override;
    std::optional<std::string> uri() const override;

    struct Token {};
    VelkCategoryViewModel(Token, restkit::Category model, std::shared_ptr<const VelkConfig> velkConfig,
                          std::optional<restkit::MixedCollection> recommendations,
                          std::optional<restkit::RecommendationModuleV3> recommendationModule);

private:
    std::optional<restkit::Category> model_;
    std::shared_ptr<const VelkAggregationModelProvider> aggModel_;
    const std::shared_ptr<const VelkConfig> velkConfig_;
    const VelkLink categoryTitleLink_;
    std::vector<AggregationViewSection> sections_;
    bool isProductAlertCollapsed_ = true;
    std::optional<restkit::MixedCollection> recommendationsModel_;
    std::optional<restkit::RecommendationModuleV3> recommendationModule_;
};

} // namespace tovix
