#pragma once
// One collection page (also the viewer's watchlist) as its table lays it out: the banner when
// the collection has one, its heading (title, description, and a button when the collection's
// link has a title), the highlight item as the hero row, then every item as a card (a block,
// never a rail). The product alert arrives afterwards through updateProductAlert, first.
// Built once, when it is made; afterwards only the engine's alert toggle and removal change it.
// `empty()` is the one shared placeholder: compared by identity, never changed.
// Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingViewModelProvider.hpp"
#include "src/shared/Protocols/AnalyticsGTM.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkCollectionViewModel final : public VelkAggregationViewModelProvider,
                                      public virtual analytics::AnalyticsEmitter,
                                      public VelkHeadingViewModelProvider,
                                      public AnalyticsGTM {
public:
    // Builds the sections before it returns. A null configuration is the shared one.
    static std::shared_ptr<VelkCollectionViewModel> create(restkit::MixedCollection model,
                                                           std::shared_ptr<const VelkConfig> velkConfig = nullptr);
    // The shared placeholder: no collection, no sections.
    static const std::shared_ptr<VelkCollectionViewModel>& empty();

    const std::optional<restkit::MixedCollection>& model() const { return model_; }
    std::optional<std::string> collectionName() const { return model_ ? std::optional(model_->title) : std::nullopt; }
    std::optional<std::string> collectionDescription() const { return model_ ? model_->description : std::nullopt; }

    // The sections of a collection: banner, heading, hero, items; none for another model.
    std::vector<AggregationViewSection> configureSections(const VelkAggregationModelProvider& model) const;
    using VelkAggregationViewModelProvider::configureSections;

    // The section holding the highlight item (same self href); false out of range.
    bool isHeroCell(std::size_t section) const;
    // The hero cell's for the hero section, else the engine's.
    std::string cellIdentifier(std::size_t section) const;
    std::optional<std::string> heroImagePath() const;
    std::optional<std::string> heroTitle() const;
    std::optional<std::string> heroSubTitle() const;
    // Regular width only.
    std::optional<std::string> heroDescription() const;

    // ---- rails view model
    const std::vector<AggregationViewSection>& sections() const override { return sections_; }
    void setSections(std::vector<AggregationViewSection> sections) override { sections_ = std::move(sections); }
    std::vector<restkit::SavedData> sortedLiveStreamSavedData() const override { return {}; }
    std::shared_ptr<const VelkAggregationModelProvider> aggModel() const override { return aggModel_; }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return velkConfig_; }
    bool isProductAlertCollapsed() const override { return isProductAlertCollapsed_; }
    void setIsProductAlertCollapsed(bool value) override { isProductAlertCollapsed_ = value; }
    bool isHorizontalScroll(std::size_t) const override { return false; }
    restkit::MixedItem aggregationItem(const IndexPath& indexPath) const override;
    std::shared_ptr<VelkHeadingViewDataSource> headingViewDataSource(std::size_t section) const override;
    std::optional<VelkBrandTheme> preferredTheme() const override { return preferredTheme_; }
    void setPreferredTheme(std::optional<VelkBrandTheme> theme) override { preferredTheme_ = theme; }
    using AnalyticsGTM::linkReferrer;
    using VelkAggregationViewModelProvider::linkReferrer;

    // ---- headings
    std::optional<std::string> headingViewTitle(std::size_t section) const override;
    std::optional<std::string> headingViewDescriptionText(std::size_t section) const override;
    std::optional<VelkLink> headingViewButtonLink(std::size_t section) const override;
    std::optional<plume::PlumeTextStyleName> headingViewButtonStyle(std::size_t) const override {
        return plume::PlumeTextStyleName::bodyBold;
    }
    bool headingViewIsVerticalLayout() const override;
    float headingViewTopMargin(std::size_t) const override { return 16; }
    float headingViewBottomMargin(std::size_t) const override;

    // ---- screen analytics
    std::optional<std::string> screenType() const override { return "Collection"; }
    std::optional<std::string> contentType() const override { return "collection"; }
    std::optional<std::string> id() const override { return model_ ? model_->collectionId : std::nullopt; }
    std::optional<std::string> gTitle() const override { return headingMeta_.title; }
    std::optional<std::string> canonicalUrl() const override;
    std::optional<std::string> uri() const override;
    std::optional<std::string> href() const override { return model_ ? model_->href : std::nullopt; }

    struct Token {};
    VelkCollectionViewModel(Token, std::optional<restkit::MixedCollection> model,
                            std::shared_ptr<const VelkConfig> velkConfig);

private:
    struct VelkCollectionHeadingMeta {
        std::optional<std::string> title;
        std::optional<std::string> descriptionText;
        std::optional<VelkLink> buttonLink;
    };
    // "collection/<id>"; none without an id.
    std::optional<std::string> path() const;
    const restkit::CollectionItem* highlightItem() const;

    std::optional<restkit::MixedCollection> model_;
    const std::string headingSectionId_ = "VelkCollectionViewModel_headingSectionItem";
    VelkCollectionHeadingMeta headingMeta_;
    std::vector<AggregationViewSection> sections_;
    bool isProductAlertCollapsed_ = true;
    const std::shared_ptr<const VelkConfig> velkConfig_;
    std::shared_ptr<const VelkAggregationModelProvider> aggModel_;
    std::optional<VelkBrandTheme> preferredTheme_ = VelkBrandTheme(VelkBrandThemeCase::defaultTheme);
};

} // namespace tovix
