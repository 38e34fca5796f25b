#include "src/ios/Screens/Collection/VelkCollectionViewController.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "src/ios/Components/BannerView/VelkBannerTableCell.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingTableCell.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingView.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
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
    controller->observeProductAlertDismissNotification();
    return controller;
}

VelkCollectionViewController::VelkCollectionViewController()
    : tableView_(TableView::create(ui::Rect{}, ui::TableViewStyle::plain)),
      spinnerView_(ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::medium)),
      viewModel_(VelkCollectionViewModel::empty()) {}

std::shared_ptr<VelkCollectionViewController> VelkCollectionViewController::self() {
    return std::static_pointer_cast<VelkCollectionViewController>(shared_from_this());
}

std::weak_ptr<VelkCollectionViewController> VelkCollectionViewController::weakSelf() { return self(); }

TargetEvent VelkCollectionViewController::event(const char* action,
                                                void (VelkCollectionViewController::*method)(const Sender&)) {
    return TargetEvent::make(self(), action, method);
}

// ---------------------------------------------------------------- view model

void VelkCollectionViewController::setViewModel(std::shared_ptr<VelkCollectionViewModel> viewModel) {
    viewModel_ = viewModel ? std::move(viewModel) : VelkCollectionViewModel::empty();
    viewModelDidChange();
}

void VelkCollectionViewController::viewModelDidChange() {
    viewModel_->setPreferredTheme(theme());
    tableView_->reloadData();
    if (shouldEmitScreenView_)
        emitScreenView();
}

void VelkCollectionViewController::emitScreenView() {
    // Nothing loaded yet: the loaded view model's arrival emits.
    if (viewModel_ == VelkCollectionViewModel::empty())
        return;
    emitScreenViewEventAfterUpdatingUserState(self(), viewModel_);
    shouldEmitScreenView_ = false;
}

void VelkCollectionViewController::showSpinner(bool show) {
    if (show)
        spinnerView_->startAnimating();
    else
        spinnerView_->stopAnimating();
}

void VelkCollectionViewController::refreshProductAlert() {
    if (auto section = viewModel_->indexOfProductAlertSection())
        tableView_->reloadSections({*section}, ui::TableViewRowAnimation::automatic);
}

// ---------------------------------------------------------------- lifecycle

void VelkCollectionViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    configureHeaderNavigationItem(navigationItemTargetEvents(self()), true, true, std::nullopt);
    auto root = view();
    root->addSubview(tableView_);
    // The toolkit has no extended-layout edges: the table starts below the bars by its top pin.
    tableView_->makeConstraints([&](ui::ConstraintMaker& m) {
        m.top().equalTo(root->safeAreaLayoutGuide());
        m.leading().trailing().bottom().equalTo(root);
    });
    tableView_->estimatedRowHeight = 100;
    tableView_->rowHeight = TableView::automaticDimension;
    tableView_->setTableFooterView(ui::View::create());
    tableView_->setBackgroundColor(theme().backgroundColor());
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::none;
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self()));
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self()));
    for (auto& cell : viewModel_->aggregationTableRegisteredCells())
        tableView_->registerCell(cell.cellType, cell.id);
    tableView_->registerNib("VelkCollectionHeroCell", VelkCollectionHeroCell::reuseIdentifier());

    root->addSubview(spinnerView_);
    spinnerView_->setHidesWhenStopped(true);
    spinnerView_->stopAnimating();
    spinnerView_->makeConstraints([&](ui::ConstraintMaker& m) {
        m.centerX().equalTo(root);
        m.centerY().equalTo(root);
    });
    collectionViewDataSourceDelegate_ = self();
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
    auto weak = weakSelf();
    coordinator->animateAlongsideTransition(
        [weak](const ui::TransitionContext&) {
            if (auto me = weak.lock())
                me->tableView_->reloadData();
        },
        [weak](const ui::TransitionContext&) {
            auto me = weak.lock();
            if (!me)
                return;
            // Never rest past the last row after the new layout.
            auto& table = *me->tableView_;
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

std::size_t VelkCollectionViewController::numberOfSections(TableView&) { return viewModel_->sectionsCount(); }

std::size_t VelkCollectionViewController::numberOfRows(TableView&, std::size_t section) {
    if (viewModel_->isAggregationCell(section))
        return 1;
    auto rows = viewModel_->visibleCards(section);
    return rows > 0 ? static_cast<std::size_t>(rows) : 0;
}

std::shared_ptr<ui::TableViewCell> VelkCollectionViewController::cellForRow(TableView& table,
                                                                           const IndexPath& indexPath) {
    const auto s = indexPath.section;
    auto cell = table.dequeueReusableCell(viewModel_->cellIdentifier(s), indexPath);
    auto identifier = viewModel_->allyIdentifier(indexPath, viewModel_->isRegularWidth());
    bool isElement = true;
    if (auto heading = std::dynamic_pointer_cast<VelkHeadingTableCell>(cell)) {
        auto source = viewModel_->headingViewDataSource(s);
        if (source)
            source->setButtonTargetEvent(event("handleVelkLinkWithSender:", &VelkCollectionViewController::onLink));
        heading->heading()->configureHeading(source.get(), identifier);
        isElement = false;
    } else if (auto hero = std::dynamic_pointer_cast<VelkCollectionHeroCell>(cell)) {
        configureHeroCell(*hero, indexPath);
    } else if (auto rail = std::dynamic_pointer_cast<VelkAggregationTableCell>(cell)) {
        configureAggregationCell(*rail, viewModel_->aggregationCellDimensons(indexPath, traitCollection()),
                                 viewModel_->aggregationCollectionHeight(indexPath, traitCollection()));
        isElement = false;
    } else if (auto banner = std::dynamic_pointer_cast<VelkBannerTableCell>(cell)) {
        banner->preferredHorizontalMargin = 0.0f;
        banner->preferredTopMargin = 0.0f;
        banner->preferredBottomMargin = 0.0f;
        banner->setLink(viewModel_->bannerLink(s, viewModel_->heroTitle()));
    } else if (auto alert = std::dynamic_pointer_cast<VelkProductAlertTableCell>(cell)) {
        alert->alertView()->setIsCollapsed(viewModel_->isProductAlertCollapsed());
        if (auto source = viewModel_->productAlertDataSource(s))
            alert->alertView()->configureView(
                *source, event("handleVelkLinkWithSender:", &VelkCollectionViewController::onLink),
                event("handleProductAlertDismissWithSender:", &VelkCollectionViewController::handleProductAlertDismiss),
                event("handleExpandCollapseProductAlertButtonTappedWithSender:",
                      &VelkCollectionViewController::onExpandCollapse));
    } else if (auto card = std::dynamic_pointer_cast<VelkCardTableCell>(cell)) {
        configureCard(*card->card(), indexPath, *card);
    }
    if (cell) {
        cell->setAccessibilityIdentifier(identifier);
        cell->setIsAccessibilityElement(isElement);
    }
    return cell;
}

void VelkCollectionViewController::configureHeroCell(VelkCollectionHeroCell& cell, const IndexPath& indexPath) {
    cell.refreshBackground();
    cell.refreshImage(viewModel_->heroImagePath(), static_cast<float>(tableView_->frame().size.width));
    cell.refreshPrimaryTitle(viewModel_->heroTitle());
    cell.refreshSecondaryTitle(viewModel_->heroSubTitle());
    cell.refreshDescription(viewModel_->heroDescription());
    cell.refreshStatus(viewModel_->cardViewStatusTheme(indexPath));
    cell.refreshRichmediaOverlay(viewModel_->cardViewRichMediaType(indexPath));
}

void VelkCollectionViewController::configureCard(VelkCardView_ios& card, const IndexPath& indexPath, ui::View& cell) {
    if (auto source = viewModel_->cardViewDataSource(indexPath))
        card.configureCard(*source, cell);
}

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
    table.deselectRow(indexPath, true);
    if (auto link = viewModel_->cardLink(indexPath))
        if (auto d = delegate.lock())
            d->didSelectNavigationLink(*link);
}

// ---------------------------------------------------------------- rails

std::size_t VelkCollectionViewController::numberOfItems(ui::CollectionView& collectionView, std::size_t) {
    auto tag = collectionView.tag();
    auto count = viewModel_->visibleCards(tag < 0 ? 0 : static_cast<std::size_t>(tag));
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::shared_ptr<ui::CollectionViewCell> VelkCollectionViewController::cellForItem(ui::CollectionView& collectionView,
                                                                                 const IndexPath& indexPath) {
    auto tag = collectionView.tag();
    const auto path = IndexPath::forRow(indexPath.item, tag < 0 ? 0 : static_cast<std::size_t>(tag));
    auto cell = collectionView.dequeueReusableCell(VelkCardCollectionCell::reuseIdentifier(), indexPath);
    if (auto card = std::dynamic_pointer_cast<VelkCardCollectionCell>(cell))
        configureCard(*card->card(), path, *card);
    return cell;
}

void VelkCollectionViewController::didSelectItem(ui::CollectionView& collectionView, const IndexPath& indexPath) {
    auto tag = collectionView.tag();
    const auto path = IndexPath::forRow(indexPath.item, tag < 0 ? 0 : static_cast<std::size_t>(tag));
    if (auto link = viewModel_->cardLink(path))
        if (auto d = delegate.lock())
            d->didSelectNavigationLink(*link);
}

// ---------------------------------------------------------------- actions

bool VelkCollectionViewController::handleVelkLink(const Sender& sender) {
    auto link = resolveSender<VelkLink>(sender);
    if (!link)
        return false;
    if (auto d = delegate.lock())
        d->didSelectNavigationLink(*link);
    return true;
}

bool VelkCollectionViewController::handleExpandCollapseProductAlertButtonTapped(const Sender&) {
    viewModel_->toggleProductAlertCollapsedState();
    viewModelDidChange();
    refreshProductAlert();
    return true;
}

void VelkCollectionViewController::handleProductAlertDismiss(const Sender&) { dismissProductAlert(true); }

void VelkCollectionViewController::dismissProductAlert(bool shouldPostNotification) {
    auto section = viewModel_->indexOfProductAlertSection();
    if (!section)
        return;
    auto source = viewModel_->productAlertDataSource(*section);
    auto id = source ? source->productAlertId() : std::nullopt;
    if (!id)
        return;
    // The model and the table agree when the batch ends: the section leaves with the top animation.
    tableView_->performBatchUpdates([&] {
        viewModel_->removeProductAlertFromSection();
        tableView_->deleteSections({*section}, ui::TableViewRowAnimation::top);
    });
    viewModel_->setPreferredTheme(theme());
    markProductAlertDismissed(*id, shouldPostNotification);
}

} // namespace tovix
