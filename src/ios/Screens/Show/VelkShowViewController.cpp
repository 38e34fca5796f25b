// The show page: state, set-up, lifecycle, the table and what each cell is given, heights,
// the refresh operations, the progress road and the analytics.
#include "src/ios/Screens/Show/VelkShowViewController.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/ios/Components/BannerView/VelkBannerTableCell.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Extensions/DurationFormatting.hpp"
#include "src/ios/Extensions/UIApplicationExtensions.hpp"
#include "src/ios/Protocols/ScreenTargets.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowBuyButtonCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowHeroCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowLoadMoreButtonCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowMainVideoCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowMoreContainerCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowSeriesCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowSeriesTitleCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowStatusTagCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowSummaryCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowUnavailableCell.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkRelatedViewModel.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkShowSummaryViewModel.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"

namespace tovix {

namespace ui = platform::ui;
using ui::IndexPath;
using ui::TableView;
using Case = VelkShowSectionType::Case;

namespace {

// What the summary cell's buttons aim at: the controller's entry points, reached weakly.
class SummaryEvents final : public VelkShowSummaryCellEvents {
public:
    explicit SummaryEvents(std::weak_ptr<VelkShowViewController> controller)
        : controller_(std::move(controller)) {}
    void handleWatchListTapped(const Sender& sender) override {
        if (auto c = controller_.lock())
            c->handleWatchListTapped(sender);
    }
    void handleShareTapped(const Sender& sender) override {
        if (auto c = controller_.lock())
            c->handleShareTapped(sender);
    }
    void handleVelkLink(const Sender& sender) override {
        if (auto c = controller_.lock())
            c->handleVelkLink(sender);
    }
    void handleShowMoreLessButtonTapped(const Sender& sender) override {
        if (auto c = controller_.lock())
            c->handleShowMoreLessButtonTapped(sender);
    }

private:
    std::weak_ptr<VelkShowViewController> controller_;
};

const std::vector<VelkShowSectionType>& seriesSections() {
    using T = VelkShowSectionType;
    static const std::vector<T> list{
        T::seriesTitle(VelkShowSeriesType::episodes),    T::series(VelkShowSeriesType::episodes),
        T::loadMoreButton(VelkShowSeriesType::episodes), T::seriesTitle(VelkShowSeriesType::extras),
        T::series(VelkShowSeriesType::extras),           T::loadMoreButton(VelkShowSeriesType::extras)};
    return list;
}

} // namespace

// ---------------------------------------------------------------- creation and state

VelkShowViewController::VelkShowViewController()
    : spinnerView_(ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::medium)),
      viewModel_(VelkShowViewModel::empty()) {}

VelkShowViewController::VelkShowViewController(const ui::Coder& coder)
    : ui::ViewController(coder),
      spinnerView_(ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::medium)),
      viewModel_(VelkShowViewModel::empty()) {}

VelkShowViewController::~VelkShowViewController() = default;

std::shared_ptr<VelkShowViewController> VelkShowViewController::create() {
    return std::make_shared<VelkShowViewController>();
}

std::shared_ptr<VelkShowViewController> VelkShowViewController::self() {
    return std::static_pointer_cast<VelkShowViewController>(ui::ViewController::shared_from_this());
}

ui::TableView& VelkShowViewController::table() const {
    if (!tableView)
        platform::fatal("Unexpectedly found nil while implicitly unwrapping an Optional value (tableView)");
    return *tableView;
}

bool VelkShowViewController::regularWidth() {
    return tovix::isRegularWidth(static_cast<ui::ViewController&>(*this));
}

std::shared_ptr<VelkQuilloInteractable> VelkShowViewController::userManager() const {
    if (userManagerOverride)
        return *userManagerOverride;
    return VelkUserManager::shared();
}

TargetEvent VelkShowViewController::event(const char* action,
                                          bool (VelkShowViewController::*method)(const Sender&)) {
    return TargetEvent::make(std::static_pointer_cast<void>(self()), action,
                             [method](const std::shared_ptr<void>& target, const Sender& sender) {
                                 (static_cast<VelkShowViewController*>(target.get())->*method)(sender);
                             });
}

TargetEvent VelkShowViewController::velkLinkEvent() {
    return event("handleVelkLink(sender:)", &VelkShowViewController::handleVelkLink);
}

std::shared_ptr<VelkProductAlertDismissable> VelkShowViewController::productAlertDismissableSelf() {
    return self();
}

std::optional<std::string> VelkShowViewController::currentProductAlertId() const {
    return viewModel_->productAlertDataSource().productAlertId();
}

void VelkShowViewController::setViewModel(std::shared_ptr<VelkShowViewModel> viewModel) {
    ui::requireMainThread("VelkShowViewController", "viewModel");
    viewModel_ = viewModel ? std::move(viewModel) : VelkShowViewModel::empty();
    // Without a show id or a user manager no progress answer comes to reload the table: the
    // page is drawn now instead of never.
    if (!requestVideoProgress() && tableView)
        tableView->reloadData();
    if (shouldEmitScreenView_)
        emitScreenView();
}

void VelkShowViewController::setShouldDisplaySearchNavItem(bool value) {
    shouldDisplaySearchNavItem_ = value;
    rebuildNavigationItem();
}

void VelkShowViewController::rebuildNavigationItem() {
    configureHeaderNavigationItem(navigationItemTargetEvents(self()), true, shouldDisplaySearchNavItem_,
                                  std::nullopt);
}

void VelkShowViewController::showSpinner(bool show) {
    if (show)
        spinnerView_->startAnimating();
    else
        spinnerView_->stopAnimating();
}

// ---------------------------------------------------------------- set-up and lifecycle

void VelkShowViewController::loadView() {
    // Named after this class, also for a subclass.
    auto view = ui::LayoutFactories::firstView("VelkShowViewController", static_cast<void*>(this));
    if (!view)
        platform::fatal("Could not load view with type VelkShowViewController");
    setView(std::move(view));
}

void VelkShowViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    rebuildNavigationItem();
    registerTableView();
    configureSpinner();
    setupNotification();
    observeProductAlertDismissNotification();
}

void VelkShowViewController::registerTableView() {
    auto& t = table();
    auto me = self();
    t.setDataSource(std::weak_ptr<ui::TableViewDataSource>(std::shared_ptr<ui::TableViewDataSource>(me)));
    t.setDelegate(std::weak_ptr<ui::TableViewDelegate>(std::shared_ptr<ui::TableViewDelegate>(me)));
    t.separatorStyle = ui::TableViewSeparatorStyle::none;
    t.setBackgroundColor(theme().backgroundColor());
    t.setTableFooterView(ui::View::create());
    for (const char* name :
         {"VelkShowHeroCell", "VelkShowStatusTagCell", "VelkShowSummaryCell", "VelkShowSeriesTitleCell",
          "VelkShowSeriesCell", "VelkShowMainVideoCell", "VelkShowBuyButtonCell",
          "VelkShowLoadMoreButtonCell", "VelkShowMoreContainerCell", "VelkShowUnavailableCell"})
        t.registerNib(name, std::string(name) + "_Id");
    t.registerClass<VelkBannerTableCell>(VelkBannerTableCell::reuseIdentifier());
    t.registerClass<VelkProductAlertTableCell>(VelkProductAlertTableCell::reuseIdentifier());
}

void VelkShowViewController::configureSpinner() {
    auto root = view();
    root->addSubview(spinnerView_);
    spinnerView_->setHidesWhenStopped(true);
    spinnerView_->stopAnimating();
    spinnerView_->makeConstraints([&](ui::ConstraintMaker& m) {
        m.centerX().equalTo(root);
        m.centerY().equalTo(root);
    });
}

void VelkShowViewController::setupNotification() {
    std::weak_ptr<VelkShowViewController> weak = self();
    foregroundToken_ = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
        std::string(ui::Application::willEnterForegroundNotification),
        [weak](const platform::notifications::Notification& n) {
            if (auto me = weak.lock())
                me->handleUIApplicationNotification(n);
        });
}

void VelkShowViewController::handleUIApplicationNotification(const platform::notifications::Notification&) {
    if (tableView)
        tableView->reloadData();
}

void VelkShowViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    refreshVideoProgressElements();
    updateNavigationAppearance(false);
}

void VelkShowViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    shouldEmitScreenView_ = true;
    emitScreenView();
}

void VelkShowViewController::viewWillTransition(
    ui::Size size, const std::shared_ptr<ui::TransitionCoordinator>& coordinator) {
    ui::ViewController::viewWillTransition(size, coordinator);
    std::weak_ptr<VelkShowViewController> weak = self();
    coordinator->animateAlongsideTransition(
        [weak](const ui::TransitionContext&) {
            if (auto me = weak.lock(); me && me->tableView)
                me->tableView->reloadData();
        },
        {});
}

void VelkShowViewController::emitScreenView() {
    if (viewModel_ == VelkShowViewModel::empty())
        return;
    emitScreenViewEventAfterUpdatingUserState(self(), viewModel_);
    shouldEmitScreenView_ = false;
}

// ---------------------------------------------------------------- refresh operations

void VelkShowViewController::refreshProductAlert() {
    table().reloadData();
}

void VelkShowViewController::refreshSeries() {
    auto& t = table();
    std::set<std::size_t> sections;
    // Only sections the table holds: a page without sections has nothing to reload.
    const auto count = t.numberOfSections();
    for (int s : viewModel_->sectionIndexSet(seriesSections()))
        if (s >= 0 && static_cast<std::size_t>(s) < count)
            sections.insert(static_cast<std::size_t>(s));
    if (!sections.empty())
        t.reloadSections(sections, ui::TableViewRowAnimation::automatic);
    if (!ui::Environment::shared()->isVoiceOverRunning())
        return;
    t.layoutIfNeeded();
    for (const auto& cell : t.visibleCells())
        if (std::dynamic_pointer_cast<VelkShowSeriesTitleCell>(cell)) {
            ui::AccessibilityBus::shared().post(ui::AccessibilityNotification::layoutChanged, cell);
            break;
        }
}

void VelkShowViewController::refreshSummary() {
    auto indexes = viewModel_->sectionIndexSet({VelkShowSectionType::summary()});
    if (indexes.empty() || *indexes.begin() < 0)
        return;
    auto indexPath = IndexPath::forRow(0, static_cast<std::size_t>(*indexes.begin()));
    auto cell = table().cellForRow(indexPath);
    if (!cell)
        return;
    refreshCell(cell, VelkShowSectionType::summary(), indexPath);
}

void VelkShowViewController::refreshVideoProgressElements() {
    requestVideoProgress();
}

bool VelkShowViewController::requestVideoProgress() {
    const auto& show = viewModel_->model();
    if (!show || !show->showId())
        return false;
    auto manager = userManager();
    if (!manager)
        return false;
    using Answer = platform::Result<VelkProgressValuesModel, VelkQuilloInteractError>;
    manager->listShowVideoProgressTimes(
        static_cast<std::int64_t>(*show->showId()),
        progressReply_.latest(weakSelf(), [](VelkShowViewController& me, const Answer& result) {
            me.viewModel_->setVideoProgressModel(
                result ? std::make_shared<const VelkProgressValuesModel>(result.value()) : nullptr);
            if (me.tableView)
                me.tableView->reloadData();
        }));
    return true;
}

// ---------------------------------------------------------------- table

std::optional<VelkShowSectionType> VelkShowViewController::sectionType(std::size_t section) const {
    auto list = viewModel_->sections();
    if (section >= list.size())
        return std::nullopt;
    return list[section];
}

std::optional<std::size_t> VelkShowViewController::firstSection(const VelkShowSectionType& type) const {
    auto list = viewModel_->sections();
    for (std::size_t s = 0; s < list.size(); ++s)
        if (list[s] == type)
            return s;
    return std::nullopt;
}

std::size_t VelkShowViewController::numberOfSections(TableView& t) {
    viewModel_->setIsRegularWidth(regularWidth());
    t.setBackgroundColor(theme().backgroundColor());
    return viewModel_->sections().size();
}

std::size_t VelkShowViewController::numberOfRows(TableView&, std::size_t section) {
    auto type = sectionType(section);
    if (!type)
        return 0;
    auto rows = viewModel_->rowCount(*type);
    return rows > 0 ? static_cast<std::size_t>(rows) : 0;
}

double VelkShowViewController::cellzIndex(const VelkShowSectionType& section) {
    if (section.is(Case::heroImage))
        return 0;
    if (section.is(Case::statusTag))
        return 2;
    return 1;
}

std::shared_ptr<ui::TableViewCell> VelkShowViewController::cellForRow(TableView& t,
                                                                      const IndexPath& indexPath) {
    auto type = sectionType(indexPath.section);
    if (!type)
        platform::fatal("VelkShowViewController: a row asked of a section the page does not have");
    auto cell = t.dequeueReusableCell(type->cellId(), indexPath);
    cell->layer()->setZPosition(cellzIndex(*type));
    return refreshCell(cell, *type, indexPath);
}

std::shared_ptr<ui::TableViewCell>
VelkShowViewController::refreshCell(const std::shared_ptr<ui::TableViewCell>& cell,
                                    const VelkShowSectionType& type, const IndexPath& indexPath) {
    switch (type.kind()) {
    case Case::seriesTitle:
        if (auto c = std::dynamic_pointer_cast<VelkShowSeriesTitleCell>(cell))
            configureVideoItemsTitle(*c, type, type.seriesType());
        break;
    case Case::featureExtrasTitle:
        if (auto c = std::dynamic_pointer_cast<VelkShowSeriesTitleCell>(cell))
            configureVideoItemsTitle(*c, type, VelkShowSeriesType::extras);
        break;
    case Case::series:
        if (auto c = std::dynamic_pointer_cast<VelkShowSeriesCell>(cell))
            if (auto item = viewModel_->videoItemViewModel(type, type.seriesType(),
                                                           static_cast<std::int64_t>(indexPath.row())))
                configureVideoItemCell(*c, *item, indexPath);
        break;
    case Case::featureExtras:
        if (auto c = std::dynamic_pointer_cast<VelkShowSeriesCell>(cell))
            if (auto item = viewModel_->featureExtraViewModel(static_cast<int>(indexPath.row())))
                configureVideoItemCell(*c, *item, indexPath);
        break;
    case Case::loadMoreButton:
        if (auto c = std::dynamic_pointer_cast<VelkShowLoadMoreButtonCell>(cell))
            configureLoadMore(*c, type.seriesType());
        break;
    case Case::productAlert:
        if (auto c = std::dynamic_pointer_cast<VelkProductAlertTableCell>(cell))
            configureProductAlertCell(*c);
        break;
    case Case::heroImage:
        if (auto c = std::dynamic_pointer_cast<VelkShowHeroCell>(cell))
            configureHeroCell(*c);
        break;
    case Case::statusTag:
        if (auto c = std::dynamic_pointer_cast<VelkShowStatusTagCell>(cell))
            configureStatusTagCell(*c);
        break;
    case Case::summary:
        if (auto c = std::dynamic_pointer_cast<VelkShowSummaryCell>(cell))
            configureSummaryCell(*c);
        break;
    case Case::mainVideo:
        if (auto c = std::dynamic_pointer_cast<VelkShowMainVideoCell>(cell))
            configureMainVideoCell(*c);
        break;
    case Case::banner:
        if (auto c = std::dynamic_pointer_cast<VelkBannerTableCell>(cell))
            configureBannerCell(*c);
        break;
    case Case::buyButton:
        if (auto c = std::dynamic_pointer_cast<VelkShowBuyButtonCell>(cell))
            configureBuyButton(*c);
        break;
    case Case::moreLikeThis:
        if (auto c = std::dynamic_pointer_cast<VelkShowMoreContainerCell>(cell))
            configureMoreLikeThisContainer(*c);
        break;
    case Case::showUnavailable:
        if (auto c = std::dynamic_pointer_cast<VelkShowUnavailableCell>(cell))
            configureUnavilableCell(*c);
        break;
    }
    return cell;
}

// ---------------------------------------------------------------- what each cell is given

void VelkShowViewController::configureProductAlertCell(VelkProductAlertTableCell& cell) {
    cell.alertView()->setIsCollapsed(viewModel_->isProductAlertCollapsed());
    cell.alertView()->configureView(
        viewModel_->productAlertDataSource(), velkLinkEvent(),
        TargetEvent::make(self(), "handleProductAlertDismiss(sender:)",
                          &VelkShowViewController::handleProductAlertDismiss),
        event("handleExpandCollapseProductAlertButtonTapped(sender:)",
              &VelkShowViewController::handleExpandCollapseProductAlertButtonTapped));
}

void VelkShowViewController::configureHeroCell(VelkShowHeroCell& cell) {
    cell.setPreferredTheme(theme());
    cell.refreshHeroKeyartImage(viewModel_->heroImageUrl());
    cell.refreshHeroPlay(viewModel_->heroPlay(), velkLinkEvent());
    cell.refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(cell.contentView()));
}

void VelkShowViewController::configureStatusTagCell(VelkShowStatusTagCell& cell) {
    cell.refreshStatus(viewModel_->statusTheme());
    cell.refreshAccessibility();
}

void VelkShowViewController::configureSummaryCell(VelkShowSummaryCell& cell) {
    cell.setPreferredTheme(theme());
    cell.isRegularWidth = regularWidth();
    cell.isSummaryCollapsed = viewModel_->isSummaryCollapsed();
    const double width = table().frame().size.width;
    cell.refreshFirstColumn(width);
    if (!summaryEvents_)
        summaryEvents_ = std::make_shared<SummaryEvents>(self());
    const VelkShowSummaryViewModel summary(viewModel_, width);
    cell.configureVelkShowSummaryCell(summaryEvents_, summary);
}

void VelkShowViewController::configureMainVideoCell(VelkShowMainVideoCell& cell) {
    auto& vm = *viewModel_;
    cell.setPreferredTheme(theme());
    cell.isRegularWidth = regularWidth();
    cell.refreshBackgroundViews();
    cell.refreshPrimaryTitle(vm.videoPrimaryTitle());
    cell.refreshSecondaryTitle(vm.videoSecondaryTitle());
    cell.refreshDescription(vm.videoDescriptionText());
    cell.refreshClassificationImage(vm.videoClassification());
    cell.refreshClassificationAdvice(vm.videoClassificationAdvice());
    cell.refreshClosedCaptionImage(vm.videoClosedCaption());
    cell.refreshAudioDescriptionImage(vm.videoAudioDescription(), vm.audioDescriptionAccessibilityText());
    cell.refreshShare(vm.videoShareButton(),
                      event("handleShareTapped(sender:)", &VelkShowViewController::handleShareTapped));
    cell.refreshKeyartImage(vm.videoMainKeyartImageUrl());
    cell.refreshAvailableText(vm.videoAvailableText());
    cell.refreshVideoPlay(vm.videoPlayButton(), velkLinkEvent());
    cell.refreshProgress(vm.videoProgress());
    cell.refreshUnavailable(vm.videoUnavailableText());
    cell.refreshAccessibility();
    cell.refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(cell.contentView()));
}

void VelkShowViewController::configureBannerCell(VelkBannerTableCell& cell) {
    cell.setLink(viewModel_->bannerLink());
}

void VelkShowViewController::configureVideoItemsTitle(VelkShowSeriesTitleCell& cell,
                                                      const VelkShowSectionType& sectionType,
                                                      std::optional<VelkShowSeriesType> seriesType) {
    cell.setPreferredTheme(theme());
    cell.isRegularWidth = regularWidth();
    cell.refreshPopover(
        viewModel_->videoItemsPopoverLinks(sectionType, seriesType),
        std::weak_ptr<VelkPopoverViewDelegate>(std::shared_ptr<VelkPopoverViewDelegate>(self())));
    cell.refreshText(viewModel_->seriesInfoText(seriesType));
    std::string identifier(AccessibilityIds::Show::seriesHeaderPrefix);
    if (seriesType)
        identifier += name(*seriesType);
    cell.refreshAccessibility(identifier);
}

void VelkShowViewController::configureVideoItemCell(VelkShowSeriesCell& cell,
                                                    VelkShowVideoItemViewModel& item,
                                                    const IndexPath& indexPath) {
    const bool regular = regularWidth();
    item.isRegularWidth = regular;
    cell.isRegularWidth = regular;
    cell.setPreferredTheme(theme());
    cell.isCollapsed = item.isCollapsed;
    cell.refreshBackgrounds();
    cell.refreshCollapseExpandButton(item.collapseExpand(),
                                     event("handleVideoItemCollapseExpandTapped(sender:)",
                                           &VelkShowViewController::handleVideoItemCollapseExpandTapped));
    cell.refreshStatusTag(item.statusTheme());
    cell.refreshPlayButton(item.playLink(), velkLinkEvent());
    cell.refreshKeyartImage(item.keyartImageUrl());
    cell.refreshDurationTime(item.duration());
    cell.refreshResumeTime(item.resumeProgress(), item.progressAccessible());
    cell.refreshPrimaryTitle(item.title());
    cell.refreshClassification(item.classification());
    cell.refreshClassificationAdvice(item.classificationAdvice());
    cell.refreshClosedCaption(item.closedCaption());
    cell.refreshAudioDescription(item.audioDescription(), item.audioDescriptionAccessibilityText());
    cell.refreshBroadcastAvailableText(item.broadcastAvailableText());
    cell.refreshDescription(item.descriptionText());
    cell.refreshShareButton(item.shareLink(),
                            event("handleShareTapped(sender:)", &VelkShowViewController::handleShareTapped));
    cell.refreshCast(item.cast());
    cell.refreshRelatedLinkButtons(item.relatedLinks(), velkLinkEvent());
    cell.refreshUnavailable(item.unavailableText());
    cell.refreshForSizeClass();
    cell.refreshCollapseExpandConstraints(item.isCollapsed);
    cell.refreshAccessibility(std::string(AccessibilityIds::Show::videoCellPrefix) + toString(indexPath));
    if (!cell.aboveTheFoldStack)
        platform::fatal(
            "Unexpectedly found nil while implicitly unwrapping an Optional value (aboveTheFoldStack)");
    cell.refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(cell.aboveTheFoldStack));
}

void VelkShowViewController::configureBuyButton(VelkShowBuyButtonCell& cell) {
    cell.setPreferredTheme(theme());
    cell.refreshButton(viewModel_->buyLink(), event("handleBuyButtonTapped(sender:)",
                                                    &VelkShowViewController::handleBuyButtonTapped));
}

void VelkShowViewController::configureLoadMore(VelkShowLoadMoreButtonCell& cell,
                                               std::optional<VelkShowSeriesType> seriesType) {
    cell.setPreferredTheme(theme());
    cell.refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(cell.contentView()));
    if (!seriesType)
        return;
    auto more = event("handleMoreButtonTapped(sender:)", &VelkShowViewController::handleMoreButtonTapped);
    if (*seriesType == VelkShowSeriesType::episodes)
        cell.refreshButton(viewModel_->moreEpisodesButton(), more);
    else
        cell.refreshButton(viewModel_->moreExtrasButton(), more);
}

void VelkShowViewController::configureUnavilableCell(VelkShowUnavailableCell& cell) {
    cell.setPreferredTheme(theme());
    cell.refreshText(viewModel_->unavailableShowText());
}

void VelkShowViewController::configureMoreLikeThisContainer(VelkShowMoreContainerCell& cell) {
    cell.setPreferredTheme(theme());
    cell.isRegularWidth = regularWidth();
    cell.refreshTitle(viewModel_->moreLikeThisTitle());
    auto me = self();
    cell.refreshCollectionView(
        std::weak_ptr<ui::CollectionViewDataSource>(std::shared_ptr<ui::CollectionViewDataSource>(me)),
        std::weak_ptr<ui::CollectionViewDelegate>(std::shared_ptr<ui::CollectionViewDelegate>(me)));
    cell.refreshAccessibility();
}

// ---------------------------------------------------------------- heights

std::optional<double> VelkShowViewController::heightForRow(TableView& t, const IndexPath& indexPath) {
    auto type = sectionType(indexPath.section);
    if (!type)
        return 0.0;
    auto height = viewModel_->rowHeight(*type, t.frame().size.width);
    return height ? *height : TableView::automaticDimension;
}

std::optional<double> VelkShowViewController::estimatedHeightForRow(TableView&, const IndexPath& indexPath) {
    auto found = cellHeightCache_.find(indexPath);
    return found != cellHeightCache_.end() ? found->second : TableView::automaticDimension;
}

void VelkShowViewController::willDisplay(TableView&, ui::TableViewCell& cell, const IndexPath& indexPath) {
    cellHeightCache_[indexPath] = cell.frame().size.height;
    auto type = sectionType(indexPath.section);
    if (!type || !type->is(Case::moreLikeThis))
        return;
    auto title = viewModel_->moreLikeThisTitle();
    if (register_.contains(title))
        return;
    emitCollectionShown(viewModel_->collectionEventContext());
    register_.add(title);
}

// ---------------------------------------------------------------- the More Like This rail

std::size_t VelkShowViewController::numberOfItems(ui::CollectionView&, std::size_t section) {
    auto related = viewModel_->relatedViewModel();
    if (!related)
        return 0;
    auto count = related->visibleCards(section);
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::shared_ptr<ui::CollectionViewCell>
VelkShowViewController::cellForItem(ui::CollectionView& collectionView, const IndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCell(VelkCardCollectionCell::reuseIdentifier(), indexPath);
    auto card = std::dynamic_pointer_cast<VelkCardCollectionCell>(cell);
    if (!card)
        return cell;
    card->setAccessibilityIdentifier(std::string(AccessibilityIds::Show::relatedShowPrefix) +
                                     toString(indexPath));
    if (auto related = viewModel_->relatedViewModel())
        if (auto source = related->cardViewDataSource(indexPath))
            card->card()->configureCard(*source, *card);
    return cell;
}

// ---------------------------------------------------------------- the screen and its layout file

void registerVelkShowViewControllerLayout() {
    ui::LayoutFactories::registerNib("VelkShowViewController", [](void* owner) {
        auto controller = static_cast<VelkShowViewController*>(owner);
        auto frame = ui::Environment::shared()->windowFrame();
        auto root = ui::View::create({0, 0, frame.size.width, frame.size.height});
        auto table =
            ui::TableView::create({0, 0, frame.size.width, frame.size.height}, ui::TableViewStyle::plain);
        root->addSubview(table);
        table->makeConstraints([&](ui::ConstraintMaker& m) { m.edges().equalTo(root); });
        if (controller)
            controller->tableView = table;
        return std::vector<std::shared_ptr<ui::View>>{root};
    });
}

void installVelkShowViewController() {
    registerVelkShowViewControllerLayout();
    registerVelkShowHeroCellLayout();
    registerVelkShowStatusTagCellLayout();
    registerVelkShowSummaryCellLayout();
    registerVelkShowSeriesTitleCellLayout();
    registerVelkShowSeriesCellLayout();
    registerVelkShowMainVideoCellLayout();
    registerVelkShowBuyButtonCellLayout();
    registerVelkShowLoadMoreButtonCellLayout();
    registerVelkShowMoreContainerCellLayout();
    registerVelkShowUnavailableCellLayout();
    VelkShowViewControlling::installMaker(
        []() -> std::shared_ptr<VelkShowViewControlling> { return VelkShowViewController::create(); });
}

} // namespace tovix
