#pragma once
// The show page: one table whose sections are the view model's sections, each drawn by one
// cell class that configures itself from the value the list data source hands it (read from
// the view model when the row is drawn); the More Like This row's rail takes its cards from
// the view model's related view model. The controller fetches one thing itself, the
// viewer's progress for the show's episodes, on every view model set and every will-appear,
// and reloads the table when the answer is in. It reports every other intent to its delegate.
//
// Analytics: one screen view per appearance, sent by the first loaded view model of that
// appearance (the shared empty one never sends); one rail impression per controller.
//
// Heights: fixed ones come from the view model; estimates come from the heights rows had when
// last displayed, keyed by index path and never cleared.
//
// Threads: main thread only. The progress answer may arrive on any queue; it hops to main and
// is dropped when the controller is gone or a newer request was made. Delayed steps (scroll
// and focus 0.3 s later) and the rotation reload hold the controller weakly.
// Layout file "VelkShowViewController" (registerVelkShowViewControllerLayout()); the cells'
// layout files and the shared components' own must be registered too.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "analytics/src/Core/CollectionEventContext.hpp"
#include "analytics/src/Core/ScreenEventContext.hpp"
#include "platform/dispatch/Reply.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/PopoverView/VelkPopoverView.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Show/VelkShowSectionType.hpp"
#include "src/ios/Screens/Show/VelkShowViewControlling.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkShowViewModel.hpp"
#include "src/shared/Components/ProductAlert/VelkProductAlertDismissable.hpp"
#include "src/shared/Core/CollectionViewEventIndexTracker.hpp"
#include "src/shared/Protocols/VelkLinkHandlerResolverable.hpp"
#include "src/shared/Protocols/VelkQuilloInteractable.hpp"

namespace tovix {

class VelkShowSummaryCellEvents;

class VelkShowViewController : public platform::ui::ViewController,
                               public VelkShowViewControlling,
                               public platform::ui::TableViewDelegate,
                               public platform::ui::CollectionViewDelegate,
                               public VelkDeviceAccessible,
                               public virtual analytics::ScreenAnalyticsEmitter,
                               public analytics::CollectionAnalyticsEmitter,
                               public VelkLinkHandlerResolverable,
                               public VelkProductAlertDismissable,
                               public VelkPopoverViewDelegate,
                               public VelkViewControllerDismissable,
                               public VelkUIConfigurable {
public:
    static constexpr double focusDelay = 0.3;

    // The plain initialiser; the view loads from the layout file on first use.
    VelkShowViewController();
    // Archives do not exist here ("init(coder:) has not been implemented").
    explicit VelkShowViewController(const platform::ui::Coder& coder);
    ~VelkShowViewController() override;
    static std::shared_ptr<VelkShowViewController> create();
    std::string describe() const override { return "VelkShowViewController"; }

    // ---- state
    // The table from the layout file; null until the view has loaded.
    std::shared_ptr<platform::ui::TableView> tableView;
    std::shared_ptr<VelkShowViewControllerDelegate> currentDelegate() const { return delegate.lock(); }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinnerView() const { return spinnerView_; }
    bool shouldEmitScreenView() const { return shouldEmitScreenView_; }
    const CollectionViewEventIndexTracker& collectionViewAnalyticsRegister() const { return register_; }
    const std::map<platform::ui::IndexPath, double>& cellHeightCache() const { return cellHeightCache_; }
    // The table's rows: the view model's sections, each with its cell type.
    const std::shared_ptr<platform::ui::TableListDataSource>& rows() const { return rows_; }
    // What the view model is given of the screen's traits, read now.
    VelkShowLayoutInputs layoutInputs();

    // The user-data facade of the progress road: VelkUserManager::shared() unless replaced
    // (a present null means no user manager).
    std::optional<std::shared_ptr<VelkQuilloInteractable>> userManagerOverride;
    virtual std::shared_ptr<VelkQuilloInteractable> userManager() const;
    const VelkBrandTheme& theme() const { return viewModel_->theme(); }
    // (this, handleVelkLink(sender:)): every control that carries a link to follow.
    TargetEvent velkLinkEvent();

    // ---- the screen as its coordinator drives it
    std::shared_ptr<platform::ui::ViewController> asViewController() override { return self(); }
    void showSpinner(bool show = true) override;
    std::shared_ptr<VelkShowViewModel> viewModel() const override { return viewModel_; }
    // None stands for the shared empty view model.
    void setViewModel(std::shared_ptr<VelkShowViewModel> viewModel) override;
    bool shouldDisplaySearchNavItem() const override { return shouldDisplaySearchNavItem_; }
    void setShouldDisplaySearchNavItem(bool value) override;

    // ---- refresh operations
    virtual void refreshProductAlert();
    // The six series sections and the summary row, as the view model's updates ask.
    void refreshSeries();
    void refreshSummary();
    virtual void refreshVideoProgressElements();
    // True when a progress request went out (its answer reloads the table).
    bool requestVideoProgress();

    // ---- action entry points (the control, or the custom action, is the sender); true when acted
    bool handleVelkLink(const Sender& sender);
    bool handleWatchListTapped(const Sender& sender);
    bool handleShareTapped(const Sender& sender);
    bool handleBuyButtonTapped(const Sender& sender);
    bool handleVideoItemCollapseExpandTapped(const Sender& sender);
    bool handleShowMoreLessButtonTapped(const Sender& sender);
    bool handleExpandCollapseProductAlertButtonTapped(const Sender& sender);
    bool handleMoreButtonTapped(const Sender& sender);
    void handleProductAlertDismiss(const Sender& sender);

    // ---- adopted interfaces
    void dismissProductAlert(bool shouldPostNotification) override;
    std::optional<std::string> currentProductAlertId() const override;
    std::shared_ptr<VelkProductAlertDismissable> productAlertDismissableSelf() override;
    void popoverDidSelect(VelkPopoverView& popover, std::ptrdiff_t atIndex, const VelkLink& link) override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    // ---- the platform's callbacks
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void traitCollectionDidChange(const std::optional<platform::ui::TraitCollection>& previous) override;
    void viewWillTransition(platform::ui::Size size,
                            const std::shared_ptr<platform::ui::TransitionCoordinator>& coordinator) override;
    platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::ui::StatusBarStyle::lightContent;
    }
    void handleUIApplicationNotification(const platform::notifications::Notification& notification);

    // Table. The rail's collection members of the same names stay visible beside them.
    using platform::ui::CollectionViewDelegate::willDisplay;
    std::optional<double> heightForRow(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    std::optional<double> estimatedHeightForRow(platform::ui::TableView&,
                                                const platform::ui::IndexPath&) override;
    void willDisplay(platform::ui::TableView&, platform::ui::TableViewCell&,
                     const platform::ui::IndexPath&) override;
    void didSelectRow(platform::ui::TableView&, const platform::ui::IndexPath&) override;

    // The More Like This rail: its cards on the list data source, read from the current view
    // model as they are drawn; the controller is the rail's delegate.
    const std::shared_ptr<platform::ui::CollectionListDataSource>& relatedItems() const {
        return relatedItems_;
    }
    void didSelectItem(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;

    // 0 for the hero, 2 for the status tag, 1 for the others.
    static double cellzIndex(const VelkShowSectionType& section);

protected:
    // The table's data source, made once at view load.
    virtual std::shared_ptr<platform::ui::TableListDataSource> makeRows() const;

private:
    std::shared_ptr<VelkShowViewController> self();
    std::weak_ptr<VelkShowViewController> weakSelf() { return self(); }
    platform::ui::TableView& table() const;
    bool regularWidth();
    TargetEvent event(const char* action, bool (VelkShowViewController::*method)(const Sender&));
    void registerTableView();
    void configureSpinner();
    void setupNotification();
    void rebuildNavigationItem();
    void emitScreenView();
    std::optional<VelkShowSectionType> sectionType(std::size_t section) const;
    std::optional<std::size_t> firstSection(const VelkShowSectionType& type) const;
    std::optional<platform::ui::IndexPath> indexPathOfButton(const Sender& sender) const;
    std::shared_ptr<platform::ui::View> extractSourceView(const Sender& sender) const;
    void scrollTo(const platform::ui::IndexPath& indexPath, bool animated);
    void navigateToMoreLikeThisContent(const VelkLink& link);

    // The page's sections as the list data source shows them; each row's value is read from
    // the view model when the row is drawn.
    std::vector<platform::ui::ListSection> buildSections();
    platform::ui::ListSection section(const VelkShowSectionType& type, std::size_t index, std::size_t rows);
    void passLayoutInputs();
    // Redraws what the current view model's updates name (one subscription, to the model shown).
    void followViewModel();
    std::vector<platform::ui::ListSection> buildRelatedItems() const;

    const std::shared_ptr<platform::ui::ActivityIndicatorView> spinnerView_;
    bool shouldEmitScreenView_ = false;
    CollectionViewEventIndexTracker register_;
    std::map<platform::ui::IndexPath, double> cellHeightCache_;
    std::shared_ptr<VelkShowViewModel> viewModel_;
    platform::reactive::AnyCancellable viewModelUpdates_;
    std::shared_ptr<platform::ui::TableListDataSource> rows_;
    const std::shared_ptr<platform::ui::CollectionListDataSource> relatedItems_;
    bool shouldDisplaySearchNavItem_ = true;
    // Answers of older progress requests are dropped.
    // Only the latest progress answer is drawn.
    platform::dispatch::Reply progressReply_;
    // What the summary cell's buttons aim at; forwards to this controller.
    std::shared_ptr<VelkShowSummaryCellEvents> summaryEvents_;
    std::optional<platform::notifications::NotificationToken> foregroundToken_;
};

// The layout file of the screen: a root view holding the table, connected to tableView.
void registerVelkShowViewControllerLayout();
// The screen's layout file and its cells', and the show coordinator's default screen maker.
void installVelkShowViewController();

} // namespace tovix
