#pragma once
// The interface of every rails-page view model: its sections and every size, text, image, link
// and analytics answer about a section or a card. Requirements are virtual, each default in the
// base body; defaults reach the other requirements through `this`, so a view model's own answer
// takes effect. Default-only operations are non-virtual. Nothing is cached: every answer is
// worked out anew from the current sections, configuration and the layout inputs the screen
// last passed (the view model never reads the application).
//
// Look-ups by section index or index path never fail: out of range gives the fallback of the
// operation (none, 0, false, the card cell). A view model is owned through a shared pointer
// (card and heading data sources hold it). Main thread only.
//
// A view model that also adopts AnalyticsGTM gets the analytics defaults of linkReferrer(at)
// and collectionViewEventContext(forSection) (the others: none); AnalyticsGTM's own plain
// linkReferrer() shares the name, so such a view model brings both into scope with
// using-declarations.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/CollectionEventContext.hpp"
#include "analytics/src/Core/LinkReferrer.hpp"
#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "platform/core/Url.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/IndexPath.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TraitCollection.hpp"
#include "restkit/src/quillo/Saved/SavedResponse.hpp"
#include "restkit/src/recs/V3/RecommendationModuleV3.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationDimensions.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationLayoutInputs.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingViewDataSource.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Screens/Aggregation/AggregationViewSection.hpp"
#include "src/ios/Screens/Aggregation/VelkAggregationModelProvider.hpp"
#include "src/shared/Components/CardView/VelkCardViewDataSource.hpp"
#include "src/shared/Components/CardView/VelkRichMediaType.hpp"
#include "src/shared/Components/ProductAlert/VelkProductAlertDataSource.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkProgressValuesModel.hpp"
#include "src/shared/EnumsOptionsSets/VelkStatusTheme.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

using platform::ui::IndexPath;

// One entry of a rail: an ordinary card, or the view-all card that ends it.
class RailItemType {
public:
    static RailItemType collectionItem(restkit::MixedItem item) { return RailItemType(std::move(item), {}); }
    static RailItemType viewAllLink(VelkLink link) { return RailItemType(nullptr, std::move(link)); }
    const restkit::MixedItem* asCollectionItem() const { return link_ ? nullptr : &item_; }
    const VelkLink* asViewAllLink() const { return link_ ? &*link_ : nullptr; }

private:
    RailItemType(restkit::MixedItem item, std::optional<VelkLink> link)
        : item_(std::move(item)), link_(std::move(link)) {}
    restkit::MixedItem item_;
    std::optional<VelkLink> link_;
};

// A cell class a rails table registers, and its reuse identifier.
struct AggregationRegisteredCell {
    platform::ui::TableView::CellFactory cellType;
    std::string id;
};

// What section building gives: the sections and the position of the continue-watching rail.
struct AggregationSectionsConfiguration {
    std::vector<AggregationViewSection> sections;
    std::optional<std::size_t> continueWatchingSectionIndex;
};

class VelkAggregationViewModelProvider : public virtual analytics::CollectionAnalyticsEmitter,
                                         public VelkThemeable,
                                         public std::enable_shared_from_this<VelkAggregationViewModelProvider> {
public:
    ~VelkAggregationViewModelProvider() override = default;

    // --- state every view model supplies ---
    virtual const std::vector<AggregationViewSection>& sections() const = 0;
    virtual void setSections(std::vector<AggregationViewSection> sections) = 0;
    // Read, change, write back (the write's effects run once).
    virtual void modifySections(const std::function<void(std::vector<AggregationViewSection>&)>& change);
    virtual std::vector<restkit::SavedData> sortedLiveStreamSavedData() const = 0;
    virtual std::shared_ptr<const VelkAggregationModelProvider> aggModel() const = 0;
    virtual std::shared_ptr<const VelkConfig> velkConfig() const = 0;

    // --- width class, text size and window widths, as the screen last passed them ---
    const VelkAggregationLayoutInputs& layoutInputs() const { return layoutInputs_; }
    void setLayoutInputs(const VelkAggregationLayoutInputs& inputs) { layoutInputs_ = inputs; }
    virtual bool isRegularWidth() const { return layoutInputs_.isRegularWidth; }
    virtual bool isAccessibilityCategory() const { return platform::ui::isAccessibilityCategory(layoutInputs_.contentSize); }
    // The application window's frame width, 0 without one.
    virtual double windowWidth() const { return layoutInputs_.windowWidth; }
    // The text size the screen passed (the heading's vertical layout reads it through the theme).
    platform::ui::ContentSizeCategory preferredContentSizeCategory() const override {
        return layoutInputs_.contentSize;
    }

    // --- flags and optional inputs ---
    // Reads false; writes are ignored (a view model that keeps the state stores it).
    virtual bool isProductAlertCollapsed() const { return false; }
    virtual void setIsProductAlertCollapsed(bool) {}
    virtual std::optional<std::string> productAlertId() const;
    virtual std::optional<std::string> categoryId() const { return std::nullopt; }
    virtual std::int64_t railLimit() const;
    virtual std::int64_t visibleCards(std::size_t section) const;
    virtual bool isFeaturedRailEnabled() const { return false; }
    virtual std::optional<restkit::MixedCollection> watchlistCollection() const { return std::nullopt; }
    virtual std::optional<std::size_t> continueWatchingSectionIndex() const { return std::nullopt; }
    virtual std::shared_ptr<const VelkProgressValuesModel> progressValuesModel() const { return nullptr; }
    virtual std::optional<float> progressPercentage(const IndexPath& indexPath) const;
    virtual std::optional<std::uint64_t> progressSeconds(const IndexPath& indexPath) const;
    virtual std::vector<AggregationRegisteredCell> aggregationTableRegisteredCells() const;

    // --- section building ---
    virtual AggregationSectionsConfiguration
    configureSections(const VelkAggregationModelProvider& model, const std::optional<restkit::ProductAlert>& productAlert,
                      const std::shared_ptr<const VelkProgressValuesModel>& continueWatchingModel,
                      const std::optional<restkit::MixedCollection>& watchlistCollection,
                      const std::optional<restkit::MixedCollection>& recommendationsCollection,
                      const std::optional<restkit::RecommendationModuleV3>& recommendationModule,
                      RecsRailType recommendationRailType = RecsRailType::normal) const;

    // --- kind tests and look-ups ---
    virtual bool isHeadingCell(std::size_t section) const;
    virtual bool isColourCell(std::size_t section) const;
    virtual bool isBannerCell(std::size_t section) const;
    virtual bool isSubprofilePromptCell(std::size_t section) const;
    virtual bool isProductAlertCell(std::size_t section) const;
    virtual bool isAggregationCell(std::size_t section) const;
    virtual std::optional<std::size_t> indexOfProductAlertSection() const;
    virtual std::optional<std::size_t> indexOfBannerSection() const;
    virtual bool isHorizontalScroll(std::size_t section) const { return (void)section, true; }
    virtual std::string aggregationTableCellIdentifier(std::size_t section) const;
    virtual std::string railCellIdentifier(const IndexPath& indexPath) const;
    virtual restkit::MixedItem aggregationItem(const IndexPath& indexPath) const;
    virtual std::optional<restkit::MixedCollection> collection(std::size_t section) const;
    virtual std::optional<restkit::MixedCollectionType> collectionType(std::size_t section) const;
    virtual std::optional<std::size_t> indexOfCollection(std::size_t section) const;
    virtual std::optional<analytics::LinkReferrer> linkReferrer(const IndexPath& indexPath) const;

    // --- metrics ---
    virtual float cardWidth(const IndexPath& indexPath, const platform::ui::TraitCollection& traits) const;
    virtual float rowMargin(std::size_t section) const;
    virtual float viewAllVerticalMargin(std::size_t section) const;
    virtual VelkAggregationDimensions aggregationCellDimensons(const IndexPath& indexPath,
                                                               const platform::ui::TraitCollection& traits) const;
    virtual float aggregationCellHeight(std::size_t section, const platform::ui::TraitCollection& traits) const;

    // --- card display ---
    virtual std::optional<VelkStatusTheme> cardViewStatusTheme(const IndexPath& indexPath) const;
    virtual plume::PlumeTextStyleName cardViewPrimaryTextStyleName() const {
        return plume::PlumeTextStyleName::bodyBold;
    }
    virtual plume::PlumeTextStyleName cardViewSecondaryTextStyleName() const {
        return plume::PlumeTextStyleName::bodyCard;
    }
    virtual std::shared_ptr<VelkCardViewDataSource> cardViewDataSource(const IndexPath& indexPath) const;
    virtual std::shared_ptr<VelkHeadingViewDataSource> headingViewDataSource(std::size_t section) const {
        return (void)section, nullptr;
    }
    virtual std::shared_ptr<VelkProductAlertDataSource> productAlertDataSource(std::size_t section) const;
    virtual std::optional<VelkLink> cardLink(const IndexPath& indexPath) const;
    virtual std::vector<platform::UrlQueryItem> queryItemsForCardLink(const IndexPath& indexPath) const;
    virtual void toggleProductAlertCollapsedState();
    virtual void removeProductAlertFromSection();

    // --- rail analytics ---
    virtual void sendCollectionViewEvent(std::size_t section) const;
    virtual std::optional<analytics::CollectionEventContext> collectionViewEventContext(std::size_t section) const;

    // ===== default-only operations =====
    std::size_t sectionsCount() const { return sections().size(); }
    // The table rows of a section: one for a rail row, else one per visible card.
    std::size_t tableRowCount(std::size_t section) const;
    std::vector<RailItemType> railItems(std::size_t section) const;
    // The element key of the card at `indexPath`: its item's (empty for no item), whatever
    // card model draws it.
    std::string cardElementKey(const IndexPath& indexPath) const;
    // The collection of the rail in `section`, read in place (null for another section): what
    // `collection` copies, for a reader on the scroll path that needs a field or two.
    const restkit::MixedCollection* railCollection(std::size_t section) const;
    std::optional<restkit::MixedCollection> watchlistRailCollection() const;
    std::optional<std::string> channelHeader() const;
    bool isFeaturedCollection(std::size_t section) const;
    bool forceHideRowForFeaturedRail(std::size_t section) const;
    // The featured rail drawn as the table's header: a page that enables it, unless the child's
    // gate leaves that rail empty (then the page is drawn as one without it, its alert a row).
    bool drawsFeaturedRailHeader() const;

    float cardHeight(std::size_t section, const platform::ui::TraitCollection& traits) const;
    float aggregationTopMargin(std::size_t section) const;
    float aggregationBottomMargin(std::size_t section) const;
    // At least 1, whatever the widths (a window or card width of 0 gives 1).
    std::int64_t fitCardsToScreenCount(std::size_t section, const platform::ui::TraitCollection& traits) const;
    float aggregationCollectionHeight(const IndexPath& indexPath, const platform::ui::TraitCollection& traits) const;

    std::optional<platform::ui::Color> colour(std::size_t section) const;
    platform::ui::Color backgroundColorForCollectionView(std::size_t section) const;
    std::optional<VelkLink> bannerLink(std::size_t section,
                                       const std::optional<std::string>& fallbackAccessibilityText) const;
    std::optional<VelkLink> headingLink(std::size_t section) const;
    void updateProductAlert(const std::optional<restkit::ProductAlert>& alert, std::size_t atIndex = 0);
    std::optional<std::string> allyIdentifier(const IndexPath& indexPath, bool isTopLevelContent) const;
    // A table row's identifier, top-level content on a regular width.
    std::optional<std::string> rowIdentifier(const IndexPath& indexPath) const {
        return allyIdentifier(indexPath, isRegularWidth());
    }
    std::string cardViewPrimaryTitle(const IndexPath& indexPath) const;
    std::string cardViewSecondaryTitle(const IndexPath& indexPath) const;
    std::int64_t cardViewPrimaryTextNumberOfLines(const IndexPath& indexPath) const;
    std::int64_t cardViewSecondaryTextNumberOfLines(const IndexPath& indexPath) const;
    VelkRichMediaType cardViewRichMediaType(const IndexPath& indexPath) const;
    std::optional<std::string> cardViewImagePath(const IndexPath& indexPath) const;

    // The shared pointer this view model is owned by (data sources hold it).
    std::shared_ptr<const VelkAggregationViewModelProvider> sharedViewModel() const { return shared_from_this(); }

protected:
    // The analytics defaults, for view models that describe their screen (AnalyticsGTM).
    std::optional<analytics::LinkReferrer> analyticsLinkReferrer(const IndexPath& indexPath,
                                                                 const std::optional<std::string>& uri) const;
    std::optional<analytics::CollectionEventContext>
    analyticsCollectionViewEventContext(std::size_t section, const std::optional<std::string>& uri) const;

private:
    // The internal window width: the key window's, 375 without one.
    float keyWindowWidth() const;
    // x grown with the text size, capped at 0.8 of the key window's width (no cap without one).
    float scaled(const platform::ui::TraitCollection& traits, float x) const;
    float cardSpacing() const;
    float standardCollectionCardWidth() const;
    float movieCollectionCardWidth() const;
    float featuredCollectionCardWidth() const;
    float viewAllCardWidth(const platform::ui::TraitCollection& traits) const;

    VelkAggregationLayoutInputs layoutInputs_;
};

// The heading top margin of the rails pages whose headings follow rails: 16 right after a
// featured-type rail, else 0 (the first section included).
float headingTopMarginAfterFeaturedRail(const VelkAggregationViewModelProvider& viewModel, std::size_t section);

// The view model a rails screen holds before its content arrives: no sections, no model, the
// shared configuration, 0 cards in every section.
class EmptyAggregationViewModel : public VelkAggregationViewModelProvider {
public:
    static std::shared_ptr<EmptyAggregationViewModel> create() { return std::make_shared<EmptyAggregationViewModel>(); }

    const std::vector<AggregationViewSection>& sections() const override { return sections_; }
    void setSections(std::vector<AggregationViewSection> sections) override { sections_ = std::move(sections); }
    std::vector<restkit::SavedData> sortedLiveStreamSavedData() const override { return sortedLiveStreamSavedData_; }
    std::shared_ptr<const VelkAggregationModelProvider> aggModel() const override { return aggModel_; }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return velkConfig_; }
    std::int64_t visibleCards(std::size_t) const override { return 0; }

    std::vector<restkit::SavedData> sortedLiveStreamSavedData_;
    std::vector<AggregationViewSection> sections_;
    std::shared_ptr<const VelkAggregationModelProvider> aggModel_;
    std::shared_ptr<const VelkConfig> velkConfig_ = VelkConfig::shared();
};

} // namespace tovix
