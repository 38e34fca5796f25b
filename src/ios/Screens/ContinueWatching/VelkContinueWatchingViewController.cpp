/*
 * Draws the current view model as a table and turns taps into links for the delegate. Sections are
 * produced by callbacks that read the view model through the controller, so replacing it and
 * reloading is enough to change the page. Layout inputs have to reach the view model before the
 * table asks it for rows or heights, which is why every reload passes them first. A flag set on
 * appearance and cleared on emission ties the screen view event to the first view model that is
 * not the shared empty one.
 */
#include "src/ios/Screens/ContinueWatching/VelkContinueWatchingViewController.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationSections.hpp"
#include "src/ios/Components/BannerView/VelkBannerTableCell.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingTableCell.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingView.hpp"
#include "src/ios/Extensions/LoadingSpinner.hpp"
#include "src/ios/Protocols/ScreenTargets.hpp"
#include "src/shared/Components/CardView/VelkCardTableCell.hpp"
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"

namespace tovix {

namespace ui = platform::ui;

std::shared_ptr<VelkContinueWatchingViewController> VelkContinueWatchingViewController::create() {
    return std::make_shared<VelkContinueWatchingViewController>();
}

// The table, the spinner and a view model exist from construction, so the coordinator can call
// `setViewModel` and `showSpinner` before the view has loaded.
VelkContinueWatchingViewController::VelkContinueWatchingViewController()
    : tableView_(ui::TableView::create(ui::Rect{}, ui::TableViewStyle::plain)),
      spinnerView_(ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::medium)),
      viewModel_(VelkContinueWatchingViewModel::empty()) {}

std::shared_ptr<VelkContinueWatchingViewController> VelkContinueWatchingViewController::self() {
    return std::static_pointer_cast<VelkContinueWatchingViewController>(shared_from_this());
}

void VelkContinueWatchingViewController::setViewModel(std::shared_ptr<VelkContinueWatchingViewModel> viewModel) {
    // Null becomes the shared empty view model, because the rest of the class dereferences
    // `viewModel_` without a check.
    viewModel_ = viewModel ? std::move(viewModel) : VelkContinueWatchingViewModel::empty();
    passLayoutInputs();
    reloadTable();
    // Set only while an appearance still waits for its event, so a reload of a page already
    // reported does not emit a second one.
    if (shouldEmitScreenView_)
        emitScreenView();
}

void VelkContinueWatchingViewController::showSpinner(bool show) {
    showLoadingSpinner(*spinnerView_, show);
}

void VelkContinueWatchingViewController::didDismissViewController(const std::shared_ptr<ui::ViewController>& controller) {
    if (auto d = delegate())
        d->didDismissViewController(controller);
}

// ---------------------------------------------------------------- set-up and life cycle

void VelkContinueWatchingViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    configureHeaderNavigationItem(navigationItemTargetEvents(self()), true, true, std::nullopt);
    configureTableView();
    configureSpinner();
    // The rails are collections inside table rows, and this controller serves as their data source
    // and delegate too.
    setCollectionViewDataSourceDelegate(self());
}

void VelkContinueWatchingViewController::configureTableView() {
    auto root = view();
    root->addSubview(tableView_);
    // Only the top keeps to the safe area; the other edges follow the root view, so the list runs
    // to the bottom of the screen.
    tableView_->makeConstraints([&](ui::ConstraintMaker& m) {
        m.top().equalTo(root->safeAreaLayoutGuide());
        m.leading().equalTo(root);
        m.trailing().equalTo(root);
        m.bottom().equalTo(root);
    });
    // The sections are given as a function, not as a finished list, so they come from whichever
    // view model is current when it is called. The table's delegate is passed weakly, since this
    // controller owns the table.
    configureAggregationTable(*tableView_, *rows_, [this] { return buildSections(); },
                              std::weak_ptr<ui::TableViewDelegate>(self()), *viewModel_, theme().backgroundColor());
}

void VelkContinueWatchingViewController::configureSpinner() {
    installLoadingSpinner(view(), spinnerView_);
}

void VelkContinueWatchingViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    updateNavigationAppearance(false);
}

void VelkContinueWatchingViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // The delegate starts its load first, so the event below describes the view model that is
    // current after that call.
    if (auto d = delegate())
        d->viewDidAppear();
    // On a first visit the page is still empty, so the flag stays set and the load's
    // `setViewModel` emits. On a return with a list shown, the event goes out at once and the
    // reload that follows emits nothing.
    shouldEmitScreenView_ = true;
    emitScreenView();
}

void VelkContinueWatchingViewController::emitScreenView() {
    // The shared empty page waits for the first loaded view model.
    if (viewModel_ == VelkContinueWatchingViewModel::empty())
        return;
    emitScreenViewEventAfterUpdatingUserState(self(), viewModel_);
    shouldEmitScreenView_ = false;
}

void VelkContinueWatchingViewController::viewWillTransition(ui::Size size,
                                                            const std::shared_ptr<ui::TransitionCoordinator>& coordinator) {
    ViewController::viewWillTransition(size, coordinator);
    // Held weakly so that a running transition does not keep a closed page alive.
    std::weak_ptr<VelkContinueWatchingViewController> weak = self();
    coordinator->animateAlongsideTransition(
        [weak](const ui::TransitionContext&) {
            // Reloading within the animation passes the layout inputs again and has the row
            // heights worked out anew for the changed size.
            if (auto strong = weak.lock())
                strong->reloadTable();
        },
        {});
}

// ---------------------------------------------------------------- table

std::optional<double> VelkContinueWatchingViewController::heightForRow(ui::TableView&, const IndexPath& indexPath) {
    // A rail row takes its height from the view model, computed for the current traits; heading
    // and card rows are sized by their own constraints.
    if (viewModel_->isAggregationCell(indexPath.section))
        return static_cast<double>(viewModel_->aggregationCollectionHeight(indexPath, traitCollection()));
    return ui::TableView::automaticDimension;
}

void VelkContinueWatchingViewController::willDisplay(ui::TableView& table, ui::TableViewCell& cell,
                                                     const IndexPath& indexPath) {
    aggregationTableView(table, cell, indexPath);
}

void VelkContinueWatchingViewController::didEndDisplaying(ui::TableView& table, ui::TableViewCell& cell,
                                                          const IndexPath& indexPath) {
    aggregationTableViewDidEndDisplaying(table, cell, indexPath);
}

std::vector<ui::ListSection> VelkContinueWatchingViewController::buildSections() {
    return aggregationSections(*viewModel_,
                               [this](std::size_t s, std::size_t rows) { return section(s, rows); });
}

// The data source lives and dies with this controller, so `this` outlives the values.
ui::ListSection VelkContinueWatchingViewController::section(std::size_t s, std::size_t rows) {
    using ui::ListSection;
    // The cell identifier decides the kind of section: heading, rail, or cards for everything
    // else.
    const auto id = viewModel_->aggregationTableCellIdentifier(s);
    // Copied into the row callbacks below, because they run after this function has returned.
    auto identifier = [this, s](std::size_t row) {
        return viewModel_->rowIdentifier(IndexPath::forRow(row, s));
    };
    // A tap on a heading button goes through `onLink` to `handleVelkLink`, and from there to the
    // delegate.
    if (id == VelkHeadingTableCell::reuseIdentifier())
        return aggregationHeadingSection(viewModel_, s, rows,
                                         TargetEvent::make(self(), "handleVelkLinkWithSender:",
                                                           &VelkContinueWatchingViewController::onLink));
    if (id == VelkAggregationTableCell::reuseIdentifier())
        return ListSection::computed<VelkAggregationTableCell>(
            id, rows, [this, s, identifier](std::size_t row) {
                // Dimensions are worked out when the row is drawn, so they follow the traits of
                // that moment.
                return VelkAggregationTableCell::Value{
                    .dimensions =
                        viewModel_->aggregationCellDimensons(IndexPath::forRow(row, s), traitCollection()),
                    .accessibility = ui::RowAccessibility{identifier(row), true},
                    .key = aggregationRailKey(*viewModel_, s)};
            });
    // The page's other sections are card lists.
    return ListSection::computed<VelkCardTableCell>(id, rows, [this, s, identifier](std::size_t row) {
        // The card's content is looked up by row and section at drawing time, so `rows` must match
        // what the current view model holds.
        return VelkCardTableCell::Value{.source = viewModel_->cardViewDataSource(IndexPath::forRow(row, s)),
                                        .background = theme().backgroundColor(),
                                        .accessibility = ui::RowAccessibility{identifier(row), true}};
    });
}

void VelkContinueWatchingViewController::didSelectRow(ui::TableView& table, const IndexPath& indexPath) {
    // Clears the highlight, so the row is not still selected when the user comes back from the
    // linked page.
    table.deselectRow(indexPath, true);
    followBannerOrCardLink(table.cellForRow(indexPath), indexPath, *viewModel_, delegate());
}

bool VelkContinueWatchingViewController::handleVelkLink(const Sender& sender) {
    return sendLinkTo(sender, delegate());
}

// ---------------------------------------------------------------- rail row

void VelkContinueWatchingViewController::didSelectRailLink(const VelkLink& link) {
    // A tap inside a rail reaches the collection, not the table's `didSelectRow`, so it needs its
    // own way to the delegate.
    if (auto d = delegate())
        d->didSelectNavigationLink(link);
}

// ---------------------------------------------------------------- layout inputs

void VelkContinueWatchingViewController::viewWillLayoutSubviews() {
    ViewController::viewWillLayoutSubviews();
    // Layout passes are frequent, and most change nothing; the comparison in `passLayoutInputs`
    // keeps them from setting the same inputs again.
    passLayoutInputs();
}

void VelkContinueWatchingViewController::traitCollectionDidChange(const std::optional<platform::ui::TraitCollection>& previous) {
    ViewController::traitCollectionDidChange(previous);
    passLayoutInputs();
}

void VelkContinueWatchingViewController::passLayoutInputs() {
    // Only hands the values over; redrawing the rows is left to `reloadTable`.
    if (auto inputs = currentAggregationLayoutInputs(); inputs != viewModel_->layoutInputs())
        viewModel_->setLayoutInputs(inputs);
}

void VelkContinueWatchingViewController::reloadTable() {
    // Has to come before `reloadData`, which makes the table ask for row counts and heights that
    // depend on these inputs.
    passLayoutInputs();
    tableView_->reloadData();
}

} // namespace tovix
