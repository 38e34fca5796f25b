/*
 * Shows a page of sections as one table and turns taps into links for a weakly held delegate. The
 * view model is the one shared source: rows, heights, rails and tap targets are looked up in it by
 * section and row, so a change to it has to be followed by a table update. Assigning a model or
 * toggling the alert goes through viewModelDidChange(), which sets the theme, reloads and sends a
 * screen view still owed; dismissing the alert deletes its section in a batch instead. Layout
 * inputs are passed to the model before each reload and again when layout or traits change.
 */
#include "src/ios/Screens/Collection/VelkCollectionViewController.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationSections.hpp"
#include "src/ios/Components/BannerView/VelkBannerTableCell.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingTableCell.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingView.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Extensions/LoadingSpinner.hpp"
#include "src/ios/Protocols/ScreenTargets.hpp"
#include "src/ios/Screens/Collection/VelkCollectionHeroCell.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"
#include "src/shared/Components/CardView/VelkCardTableCell.hpp"
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"

namespace tovix {

namespace ui = platform::ui;
using ui::TableView;

std::shared_ptr<VelkCollectionViewController> VelkCollectionViewController::create() {
    auto controller = std::make_shared<VelkCollectionViewController>();
    // This waits until make_shared has finished because self() needs an existing shared owner,
    // which an object does not have inside its own constructor.
    controller->observeProductAlertDismissNotification();
    return controller;
}

// The model starts as the shared empty one, not null, so the methods here can dereference
// viewModel_ without a check.
VelkCollectionViewController::VelkCollectionViewController()
    : tableView_(TableView::create(ui::Rect{}, ui::TableViewStyle::plain)),
      spinnerView_(ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::medium)),
      viewModel_(VelkCollectionViewModel::empty()) {}

std::shared_ptr<VelkCollectionViewController> VelkCollectionViewController::self() {
    return std::static_pointer_cast<VelkCollectionViewController>(shared_from_this());
}

std::weak_ptr<VelkCollectionViewController> VelkCollectionViewController::weakSelf() { return self(); }

// The method pointer must return void. handleVelkLink() and
// handleExpandCollapseProductAlertButtonTapped() return bool, so they are reached through onLink()
// and onExpandCollapse(); handleProductAlertDismiss() fits as it is.
TargetEvent VelkCollectionViewController::event(const char* action,
                                                void (VelkCollectionViewController::*method)(const Sender&)) {
    return TargetEvent::make(self(), action, method);
}

// ---------------------------------------------------------------- view model

void VelkCollectionViewController::setViewModel(std::shared_ptr<VelkCollectionViewModel> viewModel) {
    // Replacing null here keeps viewModel_ non-null for the rest of the class.
    viewModel_ = viewModel ? std::move(viewModel) : VelkCollectionViewModel::empty();
    // The incoming model may hold other layout inputs than this screen's, so they go in before the
    // theme and the reload. The second pass in reloadTable() sets them again only if they differ.
    passLayoutInputs();
    viewModelDidChange();
}

// The theme goes in before the reload so that the rows are drawn from a model that already has it.
void VelkCollectionViewController::viewModelDidChange() {
    viewModel_->setPreferredTheme(theme());
    reloadTable();
    // Still true here when the page appeared while it held the empty model, so the event is sent
    // now.
    if (shouldEmitScreenView_)
        emitScreenView();
}

// Sends at most one event per appearance. Example: the page appears with the empty model, so the
// early return leaves the flag true; a loaded model arrives and the event goes out; a second model
// then sends nothing until viewDidAppear() sets the flag again. The test compares pointers, so a
// different model that merely has no sections still counts as loaded.
void VelkCollectionViewController::emitScreenView() {
    // Nothing loaded yet: the loaded view model's arrival emits.
    if (viewModel_ == VelkCollectionViewModel::empty())
        return;
    emitScreenViewEventAfterUpdatingUserState(self(), viewModel_);
    shouldEmitScreenView_ = false;
}

void VelkCollectionViewController::showSpinner(bool show) {
    showLoadingSpinner(*spinnerView_, show);
}

void VelkCollectionViewController::refreshProductAlert() {
    // The index is looked up on each call because the alert's section may be absent or already
    // removed.
    if (auto section = viewModel_->indexOfProductAlertSection())
        tableView_->reloadSections({*section}, ui::TableViewRowAnimation::automatic);
}

// ---------------------------------------------------------------- lifecycle

void VelkCollectionViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    configureHeaderNavigationItem(navigationItemTargetEvents(self()), true, true, std::nullopt);
    auto root = view();
    // The table must be in the root before the constraints below, which tie the two views together
    // and need a common ancestor.
    root->addSubview(tableView_);
    // The toolkit has no extended-layout edges: the table starts below the bars by its top pin.
    tableView_->makeConstraints([&](ui::ConstraintMaker& m) {
        m.top().equalTo(root->safeAreaLayoutGuide());
        m.leading().trailing().bottom().equalTo(root);
    });
    // The section builder captures a plain `this`, which works because this controller owns rows_.
    // The delegate is passed as a weak pointer, since the controller also owns the table and a
    // strong one could form a cycle.
    configureAggregationTable(*tableView_, *rows_, [this] { return buildSections(); },
                              std::weak_ptr<ui::TableViewDelegate>(self()), *viewModel_, theme().backgroundColor());
    // The first argument is the layout file's name and must match the one
    // registerVelkCollectionHeroCellLayout() registers; the second must be the identifier
    // section() compares with.
    tableView_->registerNib("VelkCollectionHeroCell", VelkCollectionHeroCell::reuseIdentifier());

    installLoadingSpinner(root, spinnerView_);
    // The controller supplies the rails' cards itself through railItems() and didSelectItem(). The
    // setter stores a weak pointer, so this does not keep the controller alive.
    setCollectionViewDataSourceDelegate(self());
    root->setBackgroundColor(theme().cellOpenBackgroundColor());
}

void VelkCollectionViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    updateNavigationAppearance(false);
}

void VelkCollectionViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    shouldEmitScreenView_ = true;
    emitScreenView();
}

void VelkCollectionViewController::viewWillTransition(ui::Size size,
                                                      const std::shared_ptr<ui::TransitionCoordinator>& coordinator) {
    ViewController::viewWillTransition(size, coordinator);
    // The coordinator may run its closures after the screen has gone, so they hold a weak pointer
    // and do nothing if it has expired.
    auto weak = weakSelf();
    coordinator->animateAlongsideTransition(
        [weak](const ui::TransitionContext&) {
            if (auto me = weak.lock())
                me->reloadTable();
        },
        [weak](const ui::TransitionContext&) {
            auto me = weak.lock();
            if (!me)
                return;
            // Never rest past the last row after the new layout.
            auto& table = *me->tableView_;
            // Example: content 1000, frame 600 and offset 500 reach 1100, past the end, so the
            // table scrolls to 400. Content shorter than the frame is left alone, as the
            // difference would be a negative offset.
            const double content = table.contentSize().height;
            const double frame = table.frame().size.height;
            if (content > frame && table.contentOffset().y + frame > content)
                table.setContentOffset({0, content - frame}, true);
        });
}

void VelkCollectionViewController::didDismissViewController(const std::shared_ptr<ui::ViewController>& controller) {
    if (auto d = delegate.lock())
        d->didDismissViewController(controller);
}

// ---------------------------------------------------------------- table

std::vector<ui::ListSection> VelkCollectionViewController::buildSections() {
    return aggregationSections(*viewModel_,
                               [this](std::size_t s, std::size_t rows) { return section(s, rows); });
}

// The data source lives and dies with this controller, so `this` outlives the values.
ui::ListSection VelkCollectionViewController::section(std::size_t s, std::size_t rows) {
    using ui::ListSection;
    // The cell type and row count are taken now, while the closures below read viewModel_ when a
    // row is drawn. After a model change the sections must therefore be rebuilt, or old counts
    // would index the new model.
    const auto id = viewModel_->cellIdentifier(s);
    // `s` is captured by value because the closures that copy this helper outlive the call.
    auto identifier = [this, s](std::size_t row) {
        return viewModel_->rowIdentifier(IndexPath::forRow(row, s));
    };
    if (id == VelkHeadingTableCell::reuseIdentifier())
        return aggregationHeadingSection(
            viewModel_, s, rows, event("handleVelkLinkWithSender:", &VelkCollectionViewController::onLink));
    if (id == VelkCollectionHeroCell::reuseIdentifier())
        return ListSection::computed<VelkCollectionHeroCell>(
            id, rows, [this, s, identifier](std::size_t row) {
                const auto path = IndexPath::forRow(row, s);
                // These values are matched to the fields of Value by position, so reordering or
                // inserting a field there means changing this list too.
                return VelkCollectionHeroCell::Value{viewModel_->heroImagePath(),
                                                     static_cast<float>(tableView_->frame().size.width),
                                                     viewModel_->heroTitle(),
                                                     viewModel_->heroSubTitle(),
                                                     viewModel_->heroDescription(),
                                                     viewModel_->cardViewStatusTheme(path),
                                                     viewModel_->cardViewRichMediaType(path),
                                                     ui::RowAccessibility{identifier(row), true}};
            });
    if (id == VelkAggregationTableCell::reuseIdentifier())
        return ListSection::computed<VelkAggregationTableCell>(
            id, rows, [this, s, identifier](std::size_t row) {
                const auto path = IndexPath::forRow(row, s);
                return VelkAggregationTableCell::Value{
                    .dimensions = viewModel_->aggregationCellDimensons(path, traitCollection()),
                    .height = viewModel_->aggregationCollectionHeight(path, traitCollection()),
                    .accessibility = ui::RowAccessibility{identifier(row), false},
                    .key = aggregationRailKey(*viewModel_, s)};
            });
    if (id == VelkBannerTableCell::reuseIdentifier())
        return ListSection::computed<VelkBannerTableCell>(id, rows, [this, s, identifier](std::size_t row) {
            return VelkBannerTableCell::Value{.link = viewModel_->bannerLink(s, viewModel_->heroTitle()),
                                              .horizontalMargin = 0.0f,
                                              .topMargin = 0.0f,
                                              .bottomMargin = 0.0f,
                                              .accessibility = ui::RowAccessibility{identifier(row), true}};
        });
    if (id == VelkProductAlertTableCell::reuseIdentifier())
        return ListSection::computed<VelkProductAlertTableCell>(
            id, rows,
            [this, s, identifier](std::size_t row) {
                // The collapsed state is read at drawing time, so reloading the section is enough
                // to show a toggle.
                return VelkProductAlertTableCell::Value{viewModel_->isProductAlertCollapsed(),
                                                        viewModel_->productAlertDataSource(s),
                                                        ui::RowAccessibility{identifier(row), true}};
            },
            VelkProductAlertTableCell::Events{
                event("handleVelkLinkWithSender:", &VelkCollectionViewController::onLink),
                event("handleProductAlertDismissWithSender:",
                      &VelkCollectionViewController::handleProductAlertDismiss),
                event("handleExpandCollapseProductAlertButtonTappedWithSender:",
                      &VelkCollectionViewController::onExpandCollapse)});
    // The page's other sections are card lists.
    return ListSection::computed<VelkCardTableCell>(id, rows, [this, s, identifier](std::size_t row) {
        // Each identifier not matched above ends here, so a new kind of section needs its own
        // branch or it is drawn as a card.
        return VelkCardTableCell::Value{.source = viewModel_->cardViewDataSource(IndexPath::forRow(row, s)),
                                        .accessibility = ui::RowAccessibility{identifier(row), true}};
    });
}

// Rails get the same height that section() gives their cell, from the same model call, so the two
// must change together. The hero test comes first: a section that counts as both sizes itself.
std::optional<double> VelkCollectionViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    const auto s = indexPath.section;
    if (!viewModel_->isHeroCell(s) && viewModel_->isAggregationCell(s))
        return static_cast<double>(viewModel_->aggregationCollectionHeight(indexPath, traitCollection()));
    return TableView::automaticDimension;
}

void VelkCollectionViewController::willDisplay(TableView& table, ui::TableViewCell& cell, const IndexPath& indexPath) {
    aggregationTableView(table, cell, indexPath);
}

void VelkCollectionViewController::didEndDisplaying(TableView& table, ui::TableViewCell& cell,
                                                    const IndexPath& indexPath) {
    aggregationTableViewDidEndDisplaying(table, cell, indexPath);
}

void VelkCollectionViewController::didSelectRow(TableView& table, const IndexPath& indexPath) {
    // Deselecting comes before the link lookup, so a row without a link does not stay highlighted.
    table.deselectRow(indexPath, true);
    if (auto link = viewModel_->cardLink(indexPath))
        if (auto d = delegate.lock())
            d->didSelectNavigationLink(*link);
}

// ---------------------------------------------------------------- rails

ui::ListSection VelkCollectionViewController::railItems(std::size_t section) const {
    const auto& viewModel = *viewModel_;
    return ui::ListSection::mixed(aggregationRailCount(viewModel, section),
                                  [&viewModel, section](std::size_t item) {
                                      // The item number becomes the row and the rail's table
                                      // section the section, so item 3 of the rail in section 2
                                      // asks for row 3, section 2. didSelectItem() builds its path
                                      // the same way.
                                      return ui::ListRow::of<VelkCardCollectionCell>(
                                          VelkCardCollectionCell::reuseIdentifier(),
                                          viewModel.cardViewDataSource(IndexPath::forRow(item, section)));
                                  });
}

void VelkCollectionViewController::didSelectItem(ui::CollectionView& collectionView, const IndexPath& indexPath) {
    // The tag carries the rail's table section: tag 2 and item 4 give row 4, section 2. A negative
    // tag falls back to section 0, because casting it to an unsigned type would give a huge index.
    auto tag = collectionView.tag();
    const auto path = IndexPath::forRow(indexPath.item, tag < 0 ? 0 : static_cast<std::size_t>(tag));
    if (auto link = viewModel_->cardLink(path))
        if (auto d = delegate.lock())
            d->didSelectNavigationLink(*link);
}

// ---------------------------------------------------------------- actions

bool VelkCollectionViewController::handleVelkLink(const Sender& sender) { return sendLinkTo(sender, delegate.lock()); }

// The toggle comes first so that both updates read the new state: viewModelDidChange() reloads the
// whole table, then refreshProductAlert() reloads the alert's section with its animation.
bool VelkCollectionViewController::handleExpandCollapseProductAlertButtonTapped(const Sender&) {
    viewModel_->toggleProductAlertCollapsedState();
    viewModelDidChange();
    refreshProductAlert();
    return true;
}

void VelkCollectionViewController::handleProductAlertDismiss(const Sender&) { dismissProductAlert(true); }

// Does nothing when there is no alert section or its source has no id. Nothing is removed in that
// case, since there would be no id to mark as dismissed.
void VelkCollectionViewController::dismissProductAlert(bool shouldPostNotification) {
    auto section = viewModel_->indexOfProductAlertSection();
    if (!section)
        return;
    // The id is copied out before the batch, because the section it comes from is then removed
    // from the model.
    auto source = viewModel_->productAlertDataSource(*section);
    auto id = source ? source->productAlertId() : std::nullopt;
    if (!id)
        return;
    // The model and the table agree when the batch ends: the section leaves with the top animation.
    tableView_->performBatchUpdates([&] {
        // `section` was found before the removal and is the index the table still uses for the
        // alert, so it must not be looked up again here.
        viewModel_->removeProductAlertFromSection();
        tableView_->deleteSections({*section}, ui::TableViewRowAnimation::top);
    });
    // This path bypasses viewModelDidChange(), whose full reload would compete with the deletion
    // animation, so the theme is set here by itself.
    viewModel_->setPreferredTheme(theme());
    markProductAlertDismissed(*id, shouldPostNotification);
}

// ---------------------------------------------------------------- layout inputs

void VelkCollectionViewController::viewWillLayoutSubviews() {
    ViewController::viewWillLayoutSubviews();
    passLayoutInputs();
}

void VelkCollectionViewController::traitCollectionDidChange(const std::optional<platform::ui::TraitCollection>& previous) {
    ViewController::traitCollectionDidChange(previous);
    passLayoutInputs();
}

// Only a real difference reaches the model, which matters because layout passes call this often.
// It does not reload; callers that need new rows use reloadTable().
void VelkCollectionViewController::passLayoutInputs() {
    if (auto inputs = currentAggregationLayoutInputs(); inputs != viewModel_->layoutInputs())
        viewModel_->setLayoutInputs(inputs);
}

void VelkCollectionViewController::reloadTable() {
    // The inputs go first so that the reload reads a model that already holds the current ones.
    passLayoutInputs();
    tableView_->reloadData();
}

} // namespace tovix
