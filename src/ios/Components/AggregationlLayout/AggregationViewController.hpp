#pragma once
// The rails screen: a full-screen table whose sections are its view model's sections; every
// rail row hosts a horizontal collection of cards. Home and channel pages extend the table under
// the status and navigation bars and, when the view model enables it, show the featured rail
// (and the page's product alert) in a parallax table header. Every assignment of the view model,
// and every in-place change of it (collapse, alert removal), rebuilds the page. Each appearance
// emits at most one screen view and each rail's impression once per rail title.
//
// The controller is the data source and delegate of its table and of all its rails; the rail
// index path of a card is (card, the rail collection's tag = its table section). Rotation
// callbacks hold it weakly; its delegate is held weakly. Create it with create(): it observes
// product-alert dismissals of other screens once it is shared. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/src/Core/ScreenEventContext.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationLayout.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/ios/Components/AggregationlLayout/VelkFeaturedRailHeader.hpp"
#include "src/ios/Extensions/ConditionalUnstructuredEventEmitter.hpp"
#include "src/ios/Extensions/UnstructuredEventContextConstants.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/ContinueWatching/VelkWatchlistAction.hpp"
#include "src/ios/Screens/Player/Chromecast/VelkCastManaging.hpp"
#include "src/shared/Components/ProductAlert/VelkProductAlertDismissable.hpp"
#include "src/shared/Core/CollectionViewEventIndexTracker.hpp"
#include "src/shared/Protocols/AnalyticsGTM.hpp"
#include "src/shared/Protocols/VelkLinkHandlerResolverable.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

class VelkProductAlertView;
class VelkCardView_ios;

// What a rails screen tells its coordinator.
class AggregationViewControllerDelegate {
public:
    virtual ~AggregationViewControllerDelegate() = default;
    virtual void didSelectNavigationLink(const VelkLink& link) = 0;
    // Default: nothing; the completion is not called.
    virtual void didTapWatchlistButton(const VelkLink& link, std::optional<std::uint64_t> showId,
                                       std::optional<std::string> showTitle, VelkWatchlistAction action,
                                       std::function<void(bool)> completion) {
        (void)link, (void)showId, (void)showTitle, (void)action, (void)completion;
    }
    virtual void viewDidAppear() {}
    virtual void deleteProductAlertModel() {}
    virtual void didSelectSwitchSubprofile() = 0;
};

class AggregationViewController : public platform::ui::ViewController,
                                  public VelkThemeable,
                                  public VelkLinkHandlerResolverable,
                                  public virtual analytics::ScreenAnalyticsEmitter,
                                  public ConditionalUnstructuredEventEmitter,
                                  public VelkUIConfigurable,
                                  public VelkAggregationLayout,
                                  public VelkProductAlertDismissable,
                                  public VelkEmbbededChromeCastMiniplayer,
                                  public VelkFeaturedRailViewDelegate,
                                  public platform::ui::TableViewDelegate,
                                  public VelkAggregationCollectionDataSourceDelegate {
public:
    // Home and channel pages pass true; category pages keep false.
    static std::shared_ptr<AggregationViewController> create(bool extendContentArea = false);
    explicit AggregationViewController(bool extendContentArea = false);

    // ---- state
    std::shared_ptr<AggregationViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AggregationViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<VelkAggregationCollectionDataSourceDelegate> collectionViewDataSourceDelegate() const override {
        return collectionViewDataSourceDelegate_.lock();
    }
    void setCollectionViewDataSourceDelegate(std::weak_ptr<VelkAggregationCollectionDataSourceDelegate> d) override {
        collectionViewDataSourceDelegate_ = std::move(d);
    }
    const std::shared_ptr<const AnalyticsGTM>& analyticsModel() const { return analyticsModel_; }
    void setAnalyticsModel(std::shared_ptr<const AnalyticsGTM> model);
    bool shouldDisplaySearchNavItem() const { return shouldDisplaySearchNavItem_; }
    void setShouldDisplaySearchNavItem(bool value);
    const std::shared_ptr<VelkAggregationViewModelProvider>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<VelkAggregationViewModelProvider> viewModel);
    // Changes the view model in place; the setter's steps run after the change.
    void modifyViewModel(const std::function<void(VelkAggregationViewModelProvider&)>& change);

    bool isExtendedContentArea() const { return isExtendedContentArea_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinnerView() const { return spinnerView_; }
    const std::shared_ptr<VelkFeaturedRailHeader>& featuredRailView() const { return featuredRailView_; }
    const std::shared_ptr<VelkFeaturedRailHeaderController>& parallaxController() const { return parallaxController_; }
    const std::shared_ptr<VelkProductAlertView>& productAlertView() const { return productAlertView_; }
    const CollectionViewEventIndexTracker& collectionViewAnalyticsRegister() const { return register_; }

    void showSpinner(bool show = true);
    // Reloads the whole table.
    void refreshProductAlert();

    // ---- actions of controls (the control is the sender)
    bool handleVelkLink(const Sender& sender);
    bool handleExpandCollapseProductAlertButtonTapped(const Sender& sender);
    void handleFeaturedRailProductAlertCollapseButtonTapped(const Sender& sender);
    void handleProductAlertDismiss(const Sender& sender);

    // ---- events
    using ConditionalUnstructuredEventEmitter::emitUnstructuredEvent;
    void emitUnstructuredEvent(UnstructuredEventContextConstants::EventName event, const IndexPath& indexPath,
                               const std::shared_ptr<SubprofilesManager>& subprofilesManager = SubprofilesManager::shared(),
                               const VelkConfigProvider* velkConfig = nullptr) const;

    // ---- the platform's callbacks
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillTransition(platform::ui::Size size,
                            const std::shared_ptr<platform::ui::TransitionCoordinator>& coordinator) override;

    // Table.
    // The table's rows: the view model's sections, each with its cell type.
    const std::shared_ptr<platform::ui::TableListDataSource>& rows() const { return rows_; }
    std::optional<double> heightForRow(platform::ui::TableView&, const IndexPath&) override;
    void willDisplay(platform::ui::TableView&, platform::ui::TableViewCell&, const IndexPath&) override;
    void didEndDisplaying(platform::ui::TableView&, platform::ui::TableViewCell&, const IndexPath&) override;
    void didSelectRow(platform::ui::TableView&, const IndexPath&) override;

    // Rails: each rail's items (cards or posters, then a "view all" card where the rail has one).
    platform::ui::ListSection railItems(std::size_t section) const override;
    void willDisplay(platform::ui::CollectionView&, platform::ui::CollectionViewCell&, const IndexPath&) override;
    void didEndDisplaying(platform::ui::CollectionView&, platform::ui::CollectionViewCell&, const IndexPath&) override {}
    void didSelectItem(platform::ui::CollectionView&, const IndexPath&) override;
    std::optional<platform::ui::Size> sizeForItem(platform::ui::CollectionView&, platform::ui::CollectionViewLayout&,
                                                  const IndexPath&) override;
    std::optional<double> minimumInteritemSpacingForSection(platform::ui::CollectionView&,
                                                            platform::ui::CollectionViewLayout&, std::size_t) override;

    // ---- adopted interfaces
    void dismissProductAlert(bool shouldPostNotification) override;
    std::optional<std::string> currentProductAlertId() const override;
    std::shared_ptr<VelkProductAlertDismissable> productAlertDismissableSelf() override;
    void activateConstraintForTableView(double withBottomInset) override;
    void didUserInteraction(const VelkFeaturedRailUserInteraction& type) override;

private:
    void applyViewModel(const std::vector<AggregationViewSection>& previousSections);
    void configureFeaturedRailView(bool forceInit = false);
    void dropFeaturedRailView();
    void configureTableView();
    void configureSpinner();
    void emitScreenView();
    // The page's sections as the list data source shows them, read from the view model as each
    // row is drawn.
    std::vector<platform::ui::ListSection> buildSections();
    platform::ui::ListSection section(std::size_t section, std::size_t rows);
    void rebuildNavigationItem(bool shouldDisplaySearch, const std::optional<std::string>& title);
    double statusBarHeight() const;
    double navigationBarHeight() const;
    IndexPath railIndexPath(const platform::ui::CollectionView& collectionView, const IndexPath& indexPath) const;
    std::shared_ptr<AggregationViewController> self();
    TargetEvent event(const char* action, void (AggregationViewController::*method)(const Sender&));
    void onLink(const Sender& sender) { handleVelkLink(sender); }
    void onExpandCollapse(const Sender& sender) { handleExpandCollapseProductAlertButtonTapped(sender); }

    const std::shared_ptr<platform::ui::TableView> tableView_;
    const std::shared_ptr<platform::ui::TableListDataSource> rows_ =
        platform::ui::TableListDataSource::create();
    const std::shared_ptr<platform::ui::ActivityIndicatorView> spinnerView_;
    const bool isExtendedContentArea_;
    bool shouldEmitScreenView_ = false;
    CollectionViewEventIndexTracker register_;
    std::shared_ptr<VelkFeaturedRailHeaderController> parallaxController_;
    std::shared_ptr<VelkFeaturedRailHeader> featuredRailView_;
    std::shared_ptr<VelkProductAlertView> productAlertView_;
    // The alert id the header was built with.
    std::optional<std::string> headerAlertId_;
    std::weak_ptr<AggregationViewControllerDelegate> delegate_;
    std::weak_ptr<VelkAggregationCollectionDataSourceDelegate> collectionViewDataSourceDelegate_;
    std::shared_ptr<const AnalyticsGTM> analyticsModel_;
    bool shouldDisplaySearchNavItem_ = true;
    std::shared_ptr<VelkAggregationViewModelProvider> viewModel_;
};

} // namespace tovix
