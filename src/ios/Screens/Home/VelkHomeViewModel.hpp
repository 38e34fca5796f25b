#pragma once
// The home page as the rails screen lays it out. The coordinator makes a new one after each
// complete batch of loads; its sections are built once, when it is made, by the rails engine's
// section builder (the watchlist cut to the rail limit, the recommendations rail placed for
// the children's segment or not). Afterwards only the engine's product-alert toggle and
// removal change it. It keeps the whole watchlist, the progress model and the saved live
// streams for the engine to read; the alert and the recommendations only feed the sections.
// Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "restkit/src/quillo/Saved/SavedResponse.hpp"
#include "restkit/src/recs/V3/RecommendationModuleV3.hpp"
#include "restkit/src/tovix/Categories/Category.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingViewModelProvider.hpp"
#include "src/shared/Protocols/AnalyticsGTM.hpp"

namespace tovix {

class VelkHomeViewModel final : public VelkAggregationViewModelProvider,
                                public virtual analytics::AnalyticsEmitter,
                                public VelkHeadingViewModelProvider,
                                public AnalyticsGTM {
public:
    // What the page is built from, named.
    struct Inputs {
        restkit::Category model;
        std::optional<restkit::ProductAlert> productAlert;
        std::shared_ptr<const VelkProgressValuesModel> continueWatchingModel;
        std::optional<restkit::MixedCollection> watchlistCollection;
        std::optional<restkit::MixedCollection> recommendationsCollection;
        std::optional<restkit::RecommendationModuleV3> recommendationModule;
        std::shared_ptr<const VelkConfig> velkConfig = VelkConfig::shared();
        std::vector<restkit::SavedData> sortedLiveStreamSavedData;
        bool isUserInKidSegment = false;
    };
    // Builds the sections before it returns.
    static std::shared_ptr<VelkHomeViewModel> create(Inputs inputs);
    static std::shared_ptr<VelkHomeViewModel>
    create(restkit::Category model, std::optional<restkit::ProductAlert> productAlert,
           std::shared_ptr<const VelkProgressValuesModel> continueWatchingModel,
           std::optional<restkit::MixedCollection> watchlistCollection,
           std::optional<restkit::MixedCollection> recommendationsCollection,
           std::optional<restkit::RecommendationModuleV3> recommendationModule,
           std::shared_ptr<const VelkConfig> velkConfig = VelkConfig::shared(),
           std::vector<restkit::SavedData> sortedLiveStreamSavedData = {}, bool isUserInKidSegment = false);
    // One shared instance: no page, no sections.
    static const std::shared_ptr<VelkHomeViewModel>& empty();

    const std::optional<restkit::Category>& model() const { return model_; }
    bool isUserInKidSegment() const { return isUserInKidSegment_; }

    // ---- rails view model
    const std::vector<AggregationViewSection>& sections() const override { return sections_; }
    void setSections(std::vector<AggregationViewSection> sections) override { sections_ = std::move(sections); }
    std::vector<restkit::SavedData> sortedLiveStreamSavedData() const override { return sortedLiveStreamSavedData_; }
    std::shared_ptr<const VelkAggregationModelProvider> aggModel() const override { return aggModel_; }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return velkConfig_; }
    bool isProductAlertCollapsed() const override { return isProductAlertCollapsed_; }
    void setIsProductAlertCollapsed(bool value) override { isProductAlertCollapsed_ = value; }
    bool isFeaturedRailEnabled() const override { return isFeaturedRailEnabled_; }
    std::optional<restkit::MixedCollection> watchlistCollection() const override { return watchlistCollection_; }
    std::optional<std::size_t> continueWatchingSectionIndex() const override { return continueWatchingSectionIndex_; }
    std::shared_ptr<const VelkProgressValuesModel> progressValuesModel() const override { return progressValuesModel_; }
    std::shared_ptr<VelkHeadingViewDataSource> headingViewDataSource(std::size_t section) const override;
    using AnalyticsGTM::linkReferrer;
    using VelkAggregationViewModelProvider::linkReferrer;

    // ---- headings
    // The heading link's title, "" without one; none for a section that is no heading.
    std::optional<std::string> headingViewTitle(std::size_t section) const override;
    // 16 right after a featured rail, else 0.
    float headingViewTopMargin(std::size_t section) const override;
    float headingViewBottomMargin(std::size_t) const override { return 11; }

    // ---- screen analytics
    std::optional<std::string> screenType() const override { return "Home"; }
    std::optional<std::string> gTitle() const override { return screenType(); }
    std::optional<std::string> contentType() const override { return "category"; }
    std::optional<std::string> href() const override;
    std::optional<std::string> uri() const override;
    std::optional<std::string> canonicalUrl() const override { return velkConfig_->analyticsBaseUri; }

    struct Token {};
    VelkHomeViewModel(Token, std::optional<restkit::Category> model, std::shared_ptr<const VelkConfig> velkConfig,
                      std::optional<restkit::MixedCollection> watchlistCollection, bool isUserInKidSegment);

private:
    std::optional<restkit::Category> model_;
    std::shared_ptr<const VelkAggregationModelProvider> aggModel_;
    const std::shared_ptr<const VelkConfig> velkConfig_;
    const bool isFeaturedRailEnabled_ = true;
    const std::optional<restkit::MixedCollection> watchlistCollection_;
    std::vector<AggregationViewSection> sections_;
    bool isProductAlertCollapsed_ = true;
    std::optional<std::size_t> continueWatchingSectionIndex_;
    std::shared_ptr<const VelkProgressValuesModel> progressValuesModel_;
    std::vector<restkit::SavedData> sortedLiveStreamSavedData_;
    const bool isUserInKidSegment_;
};

} // namespace tovix
