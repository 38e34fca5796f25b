#pragma once
// One channel page as the rails screen lays it out: the featured rail, the page's rails, its
// banner, the recommendations rail and, for a child sub-profile only, continue watching and
// the watchlist. The coordinator makes a new one for every finished batch of loads; the
// sections are built once, when it is made, by the rails engine's section builder. Afterwards
// only the engine's product-alert toggle and removal change it. Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "restkit/src/recs/V3/RecommendationModuleV3.hpp"
#include "restkit/src/tovix/Categories/Category.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingViewModelProvider.hpp"
#include "src/shared/Protocols/AnalyticsGTM.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkChannelViewModel final : public VelkAggregationViewModelProvider,
                                   public virtual analytics::AnalyticsEmitter,
                                   public VelkHeadingViewModelProvider,
                                   public AnalyticsGTM {
public:
    // What one batch of loads gave the page.
    struct Inputs {
        restkit::Category model;
        std::string channelId;
        std::optional<restkit::ProductAlert> productAlert;
        std::shared_ptr<const VelkProgressValuesModel> continueWatchingModel;
        std::optional<restkit::MixedCollection> watchlistCollection;
        std::optional<restkit::MixedCollection> recommendations;
        std::optional<restkit::RecommendationModuleV3> recommendationModule;
        bool isKidsSubProfile = false;
    };
    // Builds the sections before it returns.
    static std::shared_ptr<VelkChannelViewModel> create(Inputs inputs,
                                                        std::shared_ptr<const VelkConfig> velkConfig = VelkConfig::shared());

    // The page title, "" without one.
    std::string channelTitle() const { return channelTitleLink_.title.value_or(""); }
    bool isKidsSubProfile() const { return isKidsSubProfile_; }
    const std::optional<restkit::MixedCollection>& recommendationsModel() const { return recommendationsModel_; }

    // ---- rails view model
    const std::vector<AggregationViewSection>& sections() const override { return sections_; }
    void setSections(std::vector<AggregationViewSection> sections) override { sections_ = std::move(sections); }
    std::vector<restkit::SavedData> sortedLiveStreamSavedData() const override { return {}; }
    std::shared_ptr<const VelkAggregationModelProvider> aggModel() const override { return aggModel_; }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return velkConfig_; }
    bool isProductAlertCollapsed() const override { return isProductAlertCollapsed_; }
    void setIsProductAlertCollapsed(bool value) override { isProductAlertCollapsed_ = value; }
    bool isFeaturedRailEnabled() const override { return true; }
    std::optional<std::string> categoryId() const override { return channelId_; }
    std::optional<restkit::MixedCollection> watchlistCollection() const override { return watchlistCollection_; }
    std::optional<std::size_t> continueWatchingSectionIndex() const override { return continueWatchingSectionIndex_; }
    std::shared_ptr<const VelkProgressValuesModel> progressValuesModel() const override { return progressValuesModel_; }
    std::shared_ptr<VelkHeadingViewDataSource> headingViewDataSource(std::size_t section) const override;
    std::optional<VelkBrandTheme> preferredTheme() const override { return preferredTheme_; }
    void setPreferredTheme(std::optional<VelkBrandTheme> theme) override { preferredTheme_ = theme; }
    using AnalyticsGTM::linkReferrer;
    using VelkAggregationViewModelProvider::linkReferrer;

    // ---- headings
    // The title of the section's heading link; none for a section that is no heading.
    std::optional<std::string> headingViewTitle(std::size_t section) const override;
    // 16 right after a featured-type rail, else 0 (the first section included).
    float headingViewTopMargin(std::size_t section) const override;
    float headingViewBottomMargin(std::size_t) const override { return 11; }

    // ---- screen analytics
    std::optional<std::string> screenType() const override { return "Channel"; }
    std::optional<std::string> contentType() const override { return "channel"; }
    std::optional<std::string> id() const override { return channelId_; }
    std::optional<std::string> gTitle() const override { return channelTitle(); }
    std::optional<std::string> canonicalUrl() const override;
    std::optional<std::string> uri() const override;
    std::optional<std::string> href() const override { return model_ ? model_->selfHref : std::nullopt; }

    struct Token {};
    VelkChannelViewModel(Token, Inputs inputs, std::shared_ptr<const VelkConfig> velkConfig);

private:
    std::string path() const { return *contentType() + "/" + channelId_; }

    const std::shared_ptr<const VelkConfig> velkConfig_;
    std::optional<restkit::Category> model_;
    std::shared_ptr<const VelkAggregationModelProvider> aggModel_;
    const std::string channelId_;
    const VelkLink channelTitleLink_;
    std::vector<AggregationViewSection> sections_;
    std::optional<VelkBrandTheme> preferredTheme_ = VelkBrandTheme(VelkBrandThemeCase::defaultTheme);
    bool isProductAlertCollapsed_ = true;
    std::optional<std::size_t> continueWatchingSectionIndex_;
    std::shared_ptr<const VelkProgressValuesModel> progressValuesModel_;
    const std::optional<restkit::MixedCollection> recommendationsModel_;
    const std::optional<restkit::RecommendationModuleV3> recommendationModule_;
    const std::optional<restkit::MixedCollection> watchlistCollection_;
    const bool isKidsSubProfile_;
};

} // namespace tovix
