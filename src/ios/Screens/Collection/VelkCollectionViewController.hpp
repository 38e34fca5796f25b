#pragma once
// The collection page's screen (also the watchlist's): one vertical table of the view model's
// sections (product alert, banner, heading, hero, one card per item). Every tap on a card, the
// hero row, the heading button or the alert's link reaches the delegate as a link; the alert's
// expand and collapse reload its section only, its dismissal deletes the section in a batch,
// stores the id and tells the other screens. Each appearance emits one "Screen.Viewed": at
// once when loaded, else when the loaded view model arrives; never for the shared empty one.
// Every assignment of the view model, and every change through it, reloads the table.
// Create it with create(): it observes other screens' alert dismissals once shared.
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/ScreenEventContext.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationLayout.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Collection/VelkCollectionViewModel.hpp"
#include "src/shared/Components/ProductAlert/VelkProductAlertDismissable.hpp"
#include "src/shared/Protocols/VelkLinkHandlerResolverable.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class VelkCardView_ios;

class VelkCollectionViewControllerDelegate : public VelkViewControllerDismissable {
public:
    virtual void didSelectNavigationLink(const VelkLink& link) = 0;
};

class VelkCollectionViewController : public platform::ui::ViewController,
                                     public VelkThemeable,
                                     public VelkLinkHandlerResolverable,
                                     public virtual analytics::ScreenAnalyticsEmitter,
                                     public VelkUIConfigurable,
                                     public VelkAggregationLayout,
                                     public VelkProductAlertDismissable,
                                     public VelkViewControllerDismissable,
                                     public platform::ui::TableViewDelegate,
                                     public VelkAggregationCollectionDataSourceDelegate {
public:
    static std::shared_ptr<VelkCollectionViewController> create();
    VelkCollectionViewController(); // through create()
    std::string describe() const override { return "VelkCollectionViewController"; }

    std::weak_ptr<VelkCollectionViewControllerDelegate> delegate;

    const std::shared_ptr<VelkCollectionViewModel>& viewModel() const { return viewModel_; }
    // Null is the shared empty view model.
    void setViewModel(std::shared_ptr<VelkCollectionViewModel> viewModel);
    void showSpinner(bool show = true);
    // Reloads the alert's section (automatic animation); nothing without one.
    void refreshProductAlert();

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    // The table's rows: the view model's sections, each with its cell type.
    const std::shared_ptr<platform::ui::TableListDataSource>& rows() const { return rows_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinnerView() const { return spinnerView_; }

    // ---- actions of controls (the control is the sender)
    bool handleVelkLink(const Sender& sender);
    bool handleExpandCollapseProductAlertButtonTapped(const Sender& sender);
    void handleProductAlertDismiss(const Sender& sender);

    // ---- the platform's callbacks
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillTransition(platform::ui::Size size,
                            const std::shared_ptr<platform::ui::TransitionCoordinator>& coordinator) override;

    std::optional<double> heightForRow(platform::ui::TableView&, const IndexPath&) override;
    using platform::ui::CollectionViewDelegate::didEndDisplaying;
    using platform::ui::CollectionViewDelegate::willDisplay;
    void willDisplay(platform::ui::TableView&, platform::ui::TableViewCell&, const IndexPath&) override;
    void didEndDisplaying(platform::ui::TableView&, platform::ui::TableViewCell&, const IndexPath&) override;
    void didSelectRow(platform::ui::TableView&, const IndexPath&) override;

    // Rail rows (a collection view's tag is its table section): each rail's cards.
    platform::ui::ListSection railItems(std::size_t section) const override;
    void didSelectItem(platform::ui::CollectionView&, const IndexPath&) override;

    // ---- adopted interfaces
    std::shared_ptr<VelkAggregationCollectionDataSourceDelegate> collectionViewDataSourceDelegate() const override {
        return collectionViewDataSourceDelegate_.lock();
    }
    void setCollectionViewDataSourceDelegate(std::weak_ptr<VelkAggregationCollectionDataSourceDelegate> d) override {
        collectionViewDataSourceDelegate_ = std::move(d);
    }
    void dismissProductAlert(bool shouldPostNotification) override;
    std::optional<std::string> currentProductAlertId() const override { return viewModel_->productAlertId(); }
    std::shared_ptr<VelkProductAlertDismissable> productAlertDismissableSelf() override { return self(); }
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

private:
    // Runs after every assignment and every change through the view model.
    void viewModelDidChange();
    void emitScreenView();
    // The page's sections as the list data source shows them, read from the view model as each
    // row is drawn.
    std::vector<platform::ui::ListSection> buildSections();
    platform::ui::ListSection section(std::size_t section, std::size_t rows);
    std::shared_ptr<VelkCollectionViewController> self();
    std::weak_ptr<VelkCollectionViewController> weakSelf();
    TargetEvent event(const char* action, void (VelkCollectionViewController::*method)(const Sender&));
    void onLink(const Sender& sender) { handleVelkLink(sender); }
    void onExpandCollapse(const Sender& sender) { handleExpandCollapseProductAlertButtonTapped(sender); }

    std::weak_ptr<VelkAggregationCollectionDataSourceDelegate> collectionViewDataSourceDelegate_;
    bool shouldEmitScreenView_ = false;
    const std::shared_ptr<platform::ui::TableView> tableView_;
    const std::shared_ptr<platform::ui::TableListDataSource> rows_ =
        platform::ui::TableListDataSource::create();
    const std::shared_ptr<platform::ui::ActivityIndicatorView> spinnerView_;
    std::shared_ptr<VelkCollectionViewModel> viewModel_;
};

} // namespace tovix
