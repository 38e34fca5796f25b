#pragma once
// The continue-watching page: a header bar, then one table with the heading "Continue
// Watching" and one card per video in progress (one card row each on a compact width, one rail
// row on a regular one), and a spinner. It draws the view model it is given and reports to its
// delegate (held weakly) that it appeared, that a link was chosen, and that it left its stack.
// Each appearance emits at most one screen view: at once when a loaded list is shown, else
// with the first loaded view model; none for the shared empty page. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "analytics/src/Core/ScreenEventContext.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationCardRails.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationLayout.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/ContinueWatching/VelkContinueWatchingViewModel.hpp"
#include "src/shared/Protocols/VelkLinkHandlerResolverable.hpp"
#include "src/shared/Routing/VelkContinueWatchingScreen.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class VelkCardView_ios;

class VelkContinueWatchingViewControllerDelegate : public VelkViewControllerDismissable {
public:
    virtual void didSelectNavigationLink(const VelkLink& link) = 0;
    virtual void viewDidAppear() = 0;
};

class VelkContinueWatchingViewController : public platform::ui::ViewController,
                                           public VelkThemeable,
                                           public virtual analytics::ScreenAnalyticsEmitter,
                                           public VelkUIConfigurable,
                                           public VelkAggregationLayout,
                                           public VelkLinkHandlerResolverable,
                                           public VelkContinueWatchingScreen,
                                           public VelkViewControllerDismissable,
                                           public platform::ui::TableViewDelegate,
                                           public VelkAggregationCardRails {
public:
    static std::shared_ptr<VelkContinueWatchingViewController> create();
    VelkContinueWatchingViewController();

    std::shared_ptr<VelkContinueWatchingViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VelkContinueWatchingViewControllerDelegate> d) { delegate_ = std::move(d); }
    const std::shared_ptr<VelkContinueWatchingViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<VelkContinueWatchingViewModel> viewModel);
    virtual void showSpinner(bool show = true);

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    // The table's rows: the view model's sections, each with its cell type.
    const std::shared_ptr<platform::ui::TableListDataSource>& rows() const { return rows_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinnerView() const { return spinnerView_; }


    // The page left its stack: the delegate hears it.
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    // The heading buttons' action.
    bool handleVelkLink(const Sender& sender);

    // ---- the platform's callbacks
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void traitCollectionDidChange(const std::optional<platform::ui::TraitCollection>& previous) override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillTransition(platform::ui::Size size,
                            const std::shared_ptr<platform::ui::TransitionCoordinator>& coordinator) override;

    std::optional<double> heightForRow(platform::ui::TableView&, const IndexPath&) override;
    void willDisplay(platform::ui::TableView&, platform::ui::TableViewCell&, const IndexPath&) override;
    void didEndDisplaying(platform::ui::TableView&, platform::ui::TableViewCell&, const IndexPath&) override;
    void didSelectRow(platform::ui::TableView&, const IndexPath&) override;

    // The rails' collections keep their own display callbacks.
    using platform::ui::CollectionViewDelegate::didEndDisplaying;
    using platform::ui::CollectionViewDelegate::willDisplay;

private:
    // The view model is given the width class, text size and window widths before the table
    // next asks it anything: on a new view model, at layout, on a trait change and at each reload.
    void passLayoutInputs();
    void reloadTable();
    std::shared_ptr<VelkContinueWatchingViewController> self();
    void emitScreenView();
    void configureTableView();
    void configureSpinner();
    // The page's sections as the list data source shows them, read from the view model as each
    // row is drawn.
    std::vector<platform::ui::ListSection> buildSections();
    platform::ui::ListSection section(std::size_t section, std::size_t rows);
    const VelkAggregationViewModelProvider& railsViewModel() const override { return *viewModel_; }
    platform::ui::TraitCollection railsTraits() const override { return traitCollection(); }
    void didSelectRailLink(const VelkLink& link) override;
    void onLink(const Sender& sender) { handleVelkLink(sender); }

    std::weak_ptr<VelkContinueWatchingViewControllerDelegate> delegate_;
    const std::shared_ptr<platform::ui::TableView> tableView_;
    const std::shared_ptr<platform::ui::TableListDataSource> rows_ =
        platform::ui::TableListDataSource::create();
    const std::shared_ptr<platform::ui::ActivityIndicatorView> spinnerView_;
    bool shouldEmitScreenView_ = false;
    std::shared_ptr<VelkContinueWatchingViewModel> viewModel_;
};

} // namespace tovix
