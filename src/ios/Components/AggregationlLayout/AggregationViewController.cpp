#include "src/ios/Components/AggregationlLayout/AggregationViewController.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/ios/Components/AggregationViewHorizontalSeparatorCell/AggregationViewHorizontalSeparatorCell.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationSections.hpp"
#include "src/ios/Components/AggregationlLayout/VelkSubprofilePromptCellFactory.hpp"
#include "src/ios/Components/BannerView/VelkBannerTableCell.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingTableCell.hpp"
#include "src/ios/Components/PosterView/PosterView.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Components/ViewAll/ViewAllCardView.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Protocols/ScreenTargets.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"
#include "src/shared/Components/CardView/VelkCardTableCell.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"

namespace tovix {

using platform::ui::TableView;

// Use this instead of the constructor: the observer is attached only after a shared_ptr owns the
// object, because shared_from_this, and so self(), does not work during construction.
std::shared_ptr<AggregationViewController> AggregationViewController::create(bool extendContentArea) {
    auto controller = std::make_shared<AggregationViewController>(extendContentArea);
    controller->observeProductAlertDismissNotification();
    return controller;
}

AggregationViewController::AggregationViewController(bool extendContentArea)
    : tableView_(TableView::create(platform::ui::Rect{}, platform::ui::TableViewStyle::plain)),
      spinnerView_(platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorStyle::medium)),
      isExtendedContentArea_(extendContentArea), viewModel_(EmptyAggregationViewModel::create()) {}

std::shared_ptr<AggregationViewController> AggregationViewController::self() {
    return std::static_pointer_cast<AggregationViewController>(shared_from_this());
}

TargetEvent AggregationViewController::event(const char* action,
                                             void (AggregationViewController::*method)(const Sender&)) {
    return TargetEvent::make(self(), action, method);
}

std::shared_ptr<VelkProductAlertDismissable> AggregationViewController::productAlertDismissableSelf() { return self(); }

std::optional<std::string> AggregationViewController::currentProductAlertId() const {
    return viewModel_->productAlertId();
}

// ---------------------------------------------------------------- properties

void AggregationViewController::setViewModel(std::shared_ptr<VelkAggregationViewModelProvider> viewModel) {
    // The old section list is copied before the model is swapped, since applyViewModel needs both
    // lists to decide which stored offsets to keep. A null argument becomes the empty model, which
    // is why the rest of the class uses viewModel_ without a check.
    auto previous = viewModel_->sections();
    viewModel_ = viewModel ? std::move(viewModel) : EmptyAggregationViewModel::create();
    applyViewModel(previous);
}

// Changes the current model in place. The copy of the sections has to come before the callback, or
// old and new lists would be the same and the offset pruning would have nothing to compare.
void AggregationViewController::modifyViewModel(const std::function<void(VelkAggregationViewModelProvider&)>& change) {
    auto previous = viewModel_->sections();
    change(*viewModel_);
    applyViewModel(previous);
}

void AggregationViewController::applyViewModel(const std::vector<AggregationViewSection>& previousSections) {
    // Comes first so that the theme, header and sections read below come from a model that already
    // knows the current layout.
    passLayoutInputs();
    // The rails on screen give their offsets first; the prune then holds through the reload.
    takeOffsetsBeforeReload(*tableView_);
    retainStoredOffsets(previousSections, viewModel_->sections());
    setPreferredTheme(viewModel_->theme());
    // Not forced: the header views survive when the alert id is unchanged, so an ordinary model
    // update does not rebuild the carousel.
    configureFeaturedRailView(false);
    if (auto header = viewModel_->channelHeader())
        rebuildNavigationItem(true, header);
    auto background = theme().cellOpenBackgroundColor();
    if (isViewLoaded())
        view()->setBackgroundColor(background);
    tableView_->setBackgroundColor(background);
    reloadTable();
    // Sends only if an appearance is still waiting for its event; further model updates on the
    // same appearance send nothing.
    emitScreenView();
}

void AggregationViewController::setAnalyticsModel(std::shared_ptr<const AnalyticsGTM> model) {
    analyticsModel_ = std::move(model);
    emitScreenView();
}

void AggregationViewController::setShouldDisplaySearchNavItem(bool value) {
    shouldDisplaySearchNavItem_ = value;
    rebuildNavigationItem(value, std::nullopt);
}

void AggregationViewController::rebuildNavigationItem(bool shouldDisplaySearch, const std::optional<std::string>& title) {
    // The second argument is true only for a page that does not extend its content under the bars.
    configureHeaderNavigationItem(navigationItemTargetEvents(self()), !isExtendedContentArea_, shouldDisplaySearch,
                                  title);
}

// Gives 0 when the application has no status bar frame, so sums with the navigation bar height
// stay valid.
double AggregationViewController::statusBarHeight() const {
    auto frame = platform::ui::Application::shared()->statusBarFrame();
    return frame ? frame->size.height : 0;
}

double AggregationViewController::navigationBarHeight() const {
    auto navigation = navigationController();
    return navigation ? navigation->navigationBar()->frame().size.height : 0;
}

void AggregationViewController::showSpinner(bool show) {
    if (show)
        spinnerView_->startAnimating();
    else
        spinnerView_->stopAnimating();
}

void AggregationViewController::refreshProductAlert() { reloadTable(); }

// ---------------------------------------------------------------- featured rail header

void AggregationViewController::dropFeaturedRailView() {
    // With neither a rail nor a header controller there is nothing to undo, and the table's header
    // is left untouched.
    if (!featuredRailView_ && !parallaxController_)
        return;
    featuredRailView_.reset();
    parallaxController_.reset();
    productAlertView_.reset();
    // Cleared along with the views, so the remembered id never describes a header that is gone.
    headerAlertId_.reset();
    tableView_->setTableHeaderView(nullptr);
}

// Ends in one of three ways: no header, the existing header with a new model, or a newly built
// header. forceInit rules out the second.
void AggregationViewController::configureFeaturedRailView(bool forceInit) {
    // A page whose view model turns the rail off, or whose rail a child's gate emptied, shows no
    // header (an earlier one is dropped).
    if (!viewModel_->drawsFeaturedRailHeader()) {
        dropFeaturedRailView();
        return;
    }
    std::optional<restkit::ProductAlert> alert;
    // The index may be absent, lie past the end of the list or point to a section of another kind.
    // In these cases alert stays empty and the header is built without one.
    if (auto index = viewModel_->indexOfProductAlertSection()) {
        auto& list = viewModel_->sections();
        if (*index < list.size())
            if (auto a = list[*index].asProductAlert())
                alert = a->alert;
    }
    // Alerts are compared by id alone. With a header built for "a1", a model carrying "a1" only
    // updates the carousel, while one carrying "a2", or no alert, goes on to build a new header.
    std::optional<std::string> alertId = alert ? std::optional<std::string>(alert->id) : std::nullopt;
    // The same alert (or none again): only the carousel's model changes.
    if (featuredRailView_ && !forceInit && alertId == headerAlertId_) {
        featuredRailView_->setViewModel(viewModel_);
        return;
    }
    auto& maker = featuredRailHeaderMaker();
    // Both functions are needed, as the rail view made by the first is an argument of the second.
    // If either is missing an earlier header is removed too, so it cannot go on showing the old
    // model.
    if (!maker || !maker->makeRailView || !maker->makeHeaderController) {
        dropFeaturedRailView();
        return;
    }
    // Space taken by the bars, used both as the alert's top padding and by the header controller.
    // For example, a 47 point status bar and a 44 point navigation bar give 91.
    double barHeight = statusBarHeight() + navigationBarHeight();
    featuredRailView_ = maker->makeRailView(viewModel_);
    // Weak because this controller owns the rail view; a strong pointer back would keep both
    // alive.
    featuredRailView_->setDelegate(std::weak_ptr<VelkFeaturedRailViewDelegate>(self()));
    productAlertView_.reset();
    if (alert) {
        auto source = VelkStandardProductAlertDataSource::create(alert, VelkProductAlertTheme::dark);
        productAlertView_ = VelkProductAlertView::create();
        productAlertView_->setBackgroundColor(UIColor::tovixDarkCharcoal());
        productAlertView_->setTopPadding(barHeight);
        productAlertView_->setIsCollapsed(true);
        productAlertView_->configureView(
            *source, event("handleVelkLinkWithSender:", &AggregationViewController::onLink),
            event("handleProductAlertDismissWithSender:", &AggregationViewController::handleProductAlertDismiss),
            event("handleFeaturedRailProductAlertCollapseButtonTappedWithSender:",
                  &AggregationViewController::handleFeaturedRailProductAlertCollapseButtonTapped));
        featuredRailView_->setIsProductAlertAvailable(true);
    } else {
        featuredRailView_->setIsProductAlertAvailable(false);
    }
    headerAlertId_ = alertId;
    // Uses the table, rail and alert made above, so it comes last; productAlertView_ is null when
    // there is no alert.
    parallaxController_ = maker->makeHeaderController(tableView_, featuredRailView_, productAlertView_, barHeight);
    if (parallaxController_)
        parallaxController_->updateLayout(isViewLoaded() ? view()->bounds().size.width : 0, true);
}

// ---------------------------------------------------------------- set-up and lifecycle

void AggregationViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    rebuildNavigationItem(true, std::nullopt);
    if (auto manager = VelkCastManaging::shared())
        manager->setHomeScreenTableView(self());
    configureTableView();
    configureSpinner();
    setCollectionViewDataSourceDelegate(self());
    view()->setBackgroundColor(theme().cellOpenBackgroundColor());
}

// The table must be added to the view first: activateConstraintForTableView returns without doing
// anything unless the table's superview is this controller's view.
void AggregationViewController::configureTableView() {
    view()->addSubview(tableView_);
    if (auto manager = VelkCastManaging::shared())
        manager->setHomeScreenTableView(self());
    activateConstraintForTableView(currentCastMiniControlsInset());
    tableView_->setClipsToBounds(false);
    configureAggregationTable(*tableView_, *rows_, [this] { return buildSections(); },
                              std::weak_ptr<platform::ui::TableViewDelegate>(self()), *viewModel_,
                              theme().cellOpenBackgroundColor());
}

// Can be called again with another inset, because remaking replaces the table's earlier
// constraints. Calls before the table is in place are ignored.
void AggregationViewController::activateConstraintForTableView(double withBottomInset) {
    if (!isViewLoaded() || tableView_->superview() != view())
        return;
    auto root = view();
    // On an extended page the table starts above the root by the height of both bars, 47 + 44
    // giving an offset of -91, so its content runs beneath them. Otherwise it starts at the safe
    // area.
    double top = isExtendedContentArea_ ? -(statusBarHeight() + navigationBarHeight()) : 0;
    bool extended = isExtendedContentArea_;
    tableView_->remakeConstraints([&](platform::ui::ConstraintMaker& m) {
        if (extended)
            m.top().equalTo(root).offset(top);
        else
            m.top().equalTo(root->safeAreaLayoutGuide());
        m.leading().equalTo(root);
        m.trailing().equalTo(root);
        // The inset is subtracted because offsets grow downwards: an inset of 64 ends the table 64
        // points above the bottom edge.
        m.bottom().equalTo(root).offset(-withBottomInset);
    });
}

void AggregationViewController::configureSpinner() {
    view()->addSubview(spinnerView_);
    spinnerView_->setHidesWhenStopped(true);
    spinnerView_->stopAnimating();
    auto root = view();
    spinnerView_->makeConstraints([&](platform::ui::ConstraintMaker& m) {
        m.centerX().equalTo(root);
        m.centerY().equalTo(root);
    });
}

// Needs a waiting appearance and an analytics model, in whichever order they come. If the page
// appears without a model the flag stays set, setAnalyticsModel then sends the event and clears
// it, and later calls do nothing until the next viewDidAppear.
void AggregationViewController::emitScreenView() {
    if (!shouldEmitScreenView_ || !analyticsModel_)
        return;
    emitScreenViewEventAfterUpdatingUserState(self(), analyticsModel_);
    shouldEmitScreenView_ = false;
}

void AggregationViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    updateNavigationAppearance(isExtendedContentArea_);
    // The width may have changed while the page was off screen, or have been 0 when the header was
    // built before loading.
    if (parallaxController_)
        parallaxController_->updateLayout(view()->bounds().size.width, false);
}

void AggregationViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Set before the call below, which would otherwise return at once on a second visit to the
    // page.
    shouldEmitScreenView_ = true;
    emitScreenView();
    if (auto d = delegate())
        d->viewDidAppear();
    if (featuredRailView_)
        featuredRailView_->setIsContainerViewVisible(true);
}

void AggregationViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    register_.reset();
    if (featuredRailView_)
        featuredRailView_->setIsContainerViewVisible(false);
}

void AggregationViewController::viewWillTransition(platform::ui::Size size,
                                                   const std::shared_ptr<platform::ui::TransitionCoordinator>& coordinator) {
    ViewController::viewWillTransition(size, coordinator);
    // The coordinator's callbacks hold the controller weakly, so a rotation does not keep a closed
    // page alive.
    std::weak_ptr<AggregationViewController> weak = self();
    double width = size.width;
    coordinator->animateAlongsideTransition(
        [weak, width](const platform::ui::TransitionContext&) {
            auto strong = weak.lock();
            if (!strong)
                return;
            // Uses the width of the coming size, captured above, because the view's own bounds
            // need not have reached it yet.
            if (strong->parallaxController_)
                strong->parallaxController_->updateLayout(width, false);
            strong->reloadTable();
        },
        [weak](const platform::ui::TransitionContext&) {
            // A second reload once the transition is over, so the rows are laid out from the
            // settled layout inputs and not from those read midway.
            if (auto strong = weak.lock())
                strong->reloadTable();
        });
}

// ---------------------------------------------------------------- layout inputs

void AggregationViewController::viewWillLayoutSubviews() {
    ViewController::viewWillLayoutSubviews();
    // Layout passes can come often; passLayoutInputs compares first, so a pass with unchanged
    // inputs leaves the model alone.
    passLayoutInputs();
}

void AggregationViewController::traitCollectionDidChange(const std::optional<platform::ui::TraitCollection>& previous) {
    ViewController::traitCollectionDidChange(previous);
    passLayoutInputs();
}

// Writes to the model only when the inputs differ from those it holds.
void AggregationViewController::passLayoutInputs() {
    if (auto inputs = currentAggregationLayoutInputs(); inputs != viewModel_->layoutInputs())
        viewModel_->setLayoutInputs(inputs);
}

// The inputs go in before reloadData, so the rows are built for the current size. Reloads should
// go through here instead of calling the table directly.
void AggregationViewController::reloadTable() {
    passLayoutInputs();
    tableView_->reloadData();
}

} // namespace tovix
