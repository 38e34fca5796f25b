#pragma once
// The show page's view model: one per rendered show load. It decides which of the page's 17
// sections show rows and how many, the rows' fixed heights, the collapse states, and the
// display values of the page's single blocks (hero, status tag, product alert, banner, buy,
// More Like This). It caches nothing: every value is computed anew from the stored show, the
// flags, the settings store and the configuration.
//
// Episode, extras and feature-extras rows are built at once per list and paged: 15 episodes,
// 5 extras, 5 feature extras per step. Each row reads resume points through its own proxy,
// which holds this view model weakly and answers from the current videoProgressModel (none
// once the view model is gone).
//
// A write after the render that the page must show (the watchlist state, another series)
// publishes which part it changed once it is stored; the screen redraws that part itself.
//
// Made with create() (the rows' proxies need the shared self). Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analytics/src/Core/LinkReferrer.hpp"
#include "platform/core/Url.hpp"
#include "platform/reactive/Subjects.hpp"
#include "platform/ui/ContentSizeCategory.hpp"
#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "restkit/src/tovix/Series/Series.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "src/ios/Protocols/ButtonItem.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Show/VelkShowSectionType.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkShowPageViewModelProvider.hpp"
#include "src/shared/Components/BrandTheme/VelkBrandTheme.hpp"
#include "src/shared/Components/ProductAlert/VelkProductAlertDataSource.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkProgressValuesModel.hpp"
#include "src/shared/EnumsOptionsSets/VelkShowSeriesType.hpp"
#include "src/shared/EnumsOptionsSets/VelkStatusTheme.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/ViewModels/VelkShowVideoItemViewModel.hpp"

namespace tovix {

class VelkRelatedViewModel;

// What the page's view model is given of the screen's traits.
struct VelkShowLayoutInputs {
    bool isRegularWidth = false;
    platform::ui::ContentSizeCategory contentSize = platform::ui::ContentSizeCategory::large;
    bool operator==(const VelkShowLayoutInputs&) const = default;
};

// The blocked show's alert: the title may be absent.
struct VelkShowBlockedAlertItem {
    std::optional<std::string> title;
    std::string message;
    bool operator==(const VelkShowBlockedAlertItem&) const = default;
};

class VelkShowViewModel : public VelkShowPageViewModelProvider,
                          public VelkProductAlertDataSource,
                          public std::enable_shared_from_this<VelkShowViewModel> {
public:
    using RowViewModels = VelkShowPageViewModelProvider::RowViewModels;

    // A null configuration means VelkConfig::shared().
    static std::shared_ptr<VelkShowViewModel> create(std::optional<restkit::Show> model,
                                                     std::optional<analytics::LinkReferrer> linkReferrer,
                                                     std::shared_ptr<const VelkConfig> velkConfig = nullptr);
    // One shared view model without a show: no sections, every value absent.
    static const std::shared_ptr<VelkShowViewModel>& empty();
    ~VelkShowViewModel() override;

    // ---- stored state
    const std::optional<restkit::Show>& model() const override { return showModel_; }
    std::optional<restkit::TovixSubtype> showSubtype() const;
    std::shared_ptr<const VelkConfig> velkConfig() const override { return velkConfig_; }
    std::optional<analytics::LinkReferrer> linkReferrer() const override { return linkReferrer_; }
    // The screen's horizontal size class, as the screen last passed its traits (its row view
    // models get the same).
    bool isRegularWidth() const override { return layoutInputs_.isRegularWidth; }
    const VelkShowLayoutInputs& layoutInputs() const { return layoutInputs_; }
    void setLayoutInputs(const VelkShowLayoutInputs& inputs);
    const VelkBrandTheme& theme() const { return theme_; }
    bool isOnWatchlist() const override { return isOnWatchlist_; }
    const std::optional<restkit::Series>& displayedSeries() const override { return displayedSeries_; }
    bool isSummaryCollapsed() const override { return isSummaryCollapsed_; }
    bool isProductAlertCollapsed() const { return isProductAlertCollapsed_; }
    const std::map<VelkShowSeriesType, RowViewModels>& seriesViewModels() const override {
        return seriesViewModels_;
    }
    const std::shared_ptr<VelkRelatedViewModel>& relatedViewModel() const override {
        return relatedViewModel_;
    }
    const std::optional<restkit::ProductAlert>& productAlertModel() const { return productAlertModel_; }
    const std::optional<RowViewModels>& featureExtrasModels() const { return featureExtrasModels_; }
    // The viewer's resume points for the show's videos; the screen writes it after its load.
    const std::shared_ptr<const VelkProgressValuesModel>& videoProgressModel() const override {
        return videoProgressModel_;
    }
    void setVideoProgressModel(std::shared_ptr<const VelkProgressValuesModel> model) {
        videoProgressModel_ = std::move(model);
    }

    // ---- sections, rows, heights
    // The 17 sections in their fixed order, or none while the show has no title.
    std::vector<VelkShowSectionType> sections() const;
    int rowCount(const VelkShowSectionType& section) const;
    // None: the row sizes itself. The traits are the screen's as it asks.
    std::optional<double> rowHeight(const VelkShowSectionType& section, double width,
                                    const VelkShowLayoutInputs& inputs) const;

    // ---- collapse states and show-derived values
    void toggleSummaryCollapsedState();
    void toggleProductAlertCollapsedState();
    bool isSummarySectionCollapsible() const override;
    // The show's title when present and not empty.
    std::optional<std::string> summaryShowTitle() const override;
    std::optional<VelkShowBlockedAlertItem> showBlockedAlertItem() const;
    std::optional<std::string> unavailableShowText() const override;
    std::optional<VelkLink> buyLink() const;

    // ---- episode and extras lists and their paging
    void updateDisplayedSeries(std::optional<restkit::Series> series);
    void updateDisplayedFeatureExtras();
    // A load-more tap: grows the tapped row's list and answers the position of the section
    // that grew; none when nothing changed.
    std::optional<int> updateShowMoreVideoItems(const std::optional<VelkShowSectionType>& sectionType);
    // The positions of the given section types in the fixed order.
    std::set<int> sectionIndexSet(const std::vector<VelkShowSectionType>& sectionTypes) const;
    std::shared_ptr<VelkShowVideoItemViewModel> featureExtraViewModel(int index) const override;
    // How many rows of a list show now (0 for a list not built).
    int displayCount(VelkShowSeriesType list) const;
    int featureExtrasDisplayCount() const;
    std::optional<ButtonItem> moreEpisodesButton() const;
    std::optional<ButtonItem> moreExtrasButton() const;

    // ---- hero, status, product alert, rails, banner, watchlist
    std::optional<platform::Url> heroImageUrl() const;
    std::optional<PlayDescription> heroPlay() const;
    std::optional<VelkStatusTheme> statusTheme() const override;
    void updateProductAlert(std::optional<restkit::ProductAlert> alert);
    void removeProductAlert();
    const VelkProductAlertDataSource& productAlertDataSource() const { return *this; }
    std::optional<std::string> productAlertId() const override;
    std::optional<std::string> productAlertTitle() const override;
    std::optional<std::string> productAlertMessage() const override;
    std::optional<VelkLink> productAlertLink() const override;
    void updateMoreLikeThis(std::optional<std::vector<restkit::Show>> relatedShows);
    std::string moreLikeThisTitle() const { return "More Like This"; }
    std::optional<VelkLink> bannerLink() const;
    void updateWatchlistStatus(bool isOnWatchlist);

    // The part of the page a write changed: the summary row (the watchlist state) or the six
    // series sections (another series shown).
    enum class Update { summary, series };
    // Each such write, delivered synchronously once it is stored; nothing at subscription.
    platform::reactive::Publisher<Update, platform::reactive::Never> updates() const { return updates_; }

    // A new proxy over this view model: what each row reads resume points through.
    std::shared_ptr<const ProgressValuesProvider> progressProvider() const;

protected:
    VelkShowViewModel(std::optional<restkit::Show> model, std::optional<analytics::LinkReferrer> linkReferrer,
                      std::shared_ptr<const VelkConfig> velkConfig);

private:
    // The paging of one list.
    struct DisplayMetaInfo {
        VelkShowSeriesType seriesType;
        int incrementThreshold = 0;
        int totalItemCount = 0;
        int displayCount = 0;
        bool isAllItemsDisplayed() const { return totalItemCount == displayCount; }
        void showMoreItems();
    };
    std::shared_ptr<VelkShowVideoItemViewModel> makeRow(const restkit::Video& video) const;
    RowViewModels makeRows(const std::vector<restkit::Video>& videos) const;
    void loadSeriesDisplayItems();
    void loadFeatureExtrasDisplayItems();
    void showMoreSeriesItems(VelkShowSeriesType type);
    void showMoreFeatureExtraItems();
    bool seriesListHidesRows(VelkShowSeriesType type) const;
    bool featureExtrasHideRows() const;

    const std::optional<restkit::Show> showModel_;
    const std::shared_ptr<const VelkConfig> velkConfig_;
    std::optional<analytics::LinkReferrer> linkReferrer_;
    VelkShowLayoutInputs layoutInputs_;
    VelkBrandTheme theme_{VelkBrandThemeCase::defaultTheme};
    bool isOnWatchlist_ = false;
    std::optional<restkit::Series> displayedSeries_;
    bool isSummaryCollapsed_ = true;
    bool isProductAlertCollapsed_ = true;
    std::map<VelkShowSeriesType, RowViewModels> seriesViewModels_;
    std::map<VelkShowSeriesType, DisplayMetaInfo> seriesItemsToDisplay_;
    std::shared_ptr<VelkRelatedViewModel> relatedViewModel_;
    std::optional<restkit::ProductAlert> productAlertModel_;
    std::optional<RowViewModels> featureExtrasModels_;
    std::optional<DisplayMetaInfo> featureExtrasItemsToDisplay_;
    std::shared_ptr<const VelkProgressValuesModel> videoProgressModel_;
    platform::reactive::PassthroughSubject<Update> updates_;
};

} // namespace tovix
