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
#include "src/ios/Extensions/LoadingSpinner.hpp"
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
#include "src/shared/Core/ElementKeys.hpp"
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
    // The pointer from lock() keeps the controller alive until the call returns; once the
    // controller is gone, a tap does nothing. The other handlers follow the same pattern.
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
    // Weak because the controller holds this object in summaryEvents_; a strong pointer back would
    // form a cycle and neither would be freed.
    std::weak_ptr<VelkShowViewController> controller_;
};

// The sections refreshSeries() reloads: title, rows and button for each of the two lists. The
// feature extras sections are not among them.
const std::vector<VelkShowSectionType>& seriesSections() {
    using T = VelkShowSectionType;
    // Built on the first call and then shared, so callers get a reference that stays valid.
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
      viewModel_(VelkShowViewModel::empty()), relatedItems_(ui::CollectionListDataSource::create()) {
    // The builder captures this because no shared_ptr owns the controller during construction, so
    // self() can't be used here. It reads viewModel_ when it runs, which means a later model is
    // picked up without setting the builder again.
    relatedItems_->setBuilder([this] { return buildRelatedItems(); });
}

// Sets up the same state as the default constructor; a member added to one initialiser list
// usually belongs in the other too.
VelkShowViewController::VelkShowViewController(const ui::Coder& coder)
    : ui::ViewController(coder),
      spinnerView_(ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::medium)),
      viewModel_(VelkShowViewModel::empty()), relatedItems_(ui::CollectionListDataSource::create()) {
    relatedItems_->setBuilder([this] { return buildRelatedItems(); });
}

VelkShowViewController::~VelkShowViewController() = default;

// The controller has to be owned by a shared_ptr, since self() and the weak references handed to
// events and observers are derived from that ownership.
std::shared_ptr<VelkShowViewController> VelkShowViewController::create() {
    return std::make_shared<VelkShowViewController>();
}

// Works only once a shared_ptr owns the controller, so it must not be called from a constructor.
std::shared_ptr<VelkShowViewController> VelkShowViewController::self() {
    return std::static_pointer_cast<VelkShowViewController>(ui::ViewController::shared_from_this());
}

// For code that runs after the view has loaded: a missing table is fatal here. Code that can run
// earlier, such as setViewModel(), tests tableView itself instead.
ui::TableView& VelkShowViewController::table() const {
    if (!tableView)
        platform::fatal("Unexpectedly found nil while implicitly unwrapping an Optional value (tableView)");
    return *tableView;
}

bool VelkShowViewController::regularWidth() {
    return tovix::isRegularWidth(static_cast<ui::ViewController&>(*this));
}

// A snapshot of the traits that row counts and heights depend on. passLayoutInputs() compares it
// as a whole with what the view model holds, and heightForRow() hands a fresh one to the model.
VelkShowLayoutInputs VelkShowViewController::layoutInputs() {
    return {.isRegularWidth = regularWidth(),
            .contentSize = ui::Application::shared()->preferredContentSizeCategory(),
            .isLandscape = isLandscape(),
            .isPad = isPad(),
            .screenWidth = deviceScreenWidth(),
            .rails = currentAggregationLayoutInputs()};
}

// The view model holds the traits it was last given: they are passed when they change, before
// the table next counts its rows.
void VelkShowViewController::passLayoutInputs() {
    // Equal inputs are not passed again, so the calls from each layout pass normally cost only a
    // comparison.
    if (auto inputs = layoutInputs(); inputs != viewModel_->layoutInputs())
        viewModel_->setLayoutInputs(inputs);
}

std::shared_ptr<VelkQuilloInteractable> VelkShowViewController::userManager() const {
    // An override that is set wins even when it holds null. That means "no manager", and
    // requestVideoProgress() then sends nothing.
    if (userManagerOverride)
        return *userManagerOverride;
    return VelkUserManager::shared();
}

// Builds an event from an action name and a handler. The two are separate arguments that the
// compiler doesn't tie together, so renaming a handler means changing its text as well.
TargetEvent VelkShowViewController::event(const char* action,
                                          bool (VelkShowViewController::*method)(const Sender&)) {
    // The target is stored as a void pointer and cast back to VelkShowViewController*. This holds
    // because self() has exactly that type before the erasure; starting from a base class pointer
    // could give another address.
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

// Swaps the page to another model. The order matters: updates are followed and traits passed
// before anything is drawn, so the first row count already uses the right layout inputs.
void VelkShowViewController::setViewModel(std::shared_ptr<VelkShowViewModel> viewModel) {
    ui::requireMainThread("VelkShowViewController", "viewModel");
    // Null becomes the shared empty model, which is why the methods here use viewModel_ without a
    // null check.
    viewModel_ = viewModel ? std::move(viewModel) : VelkShowViewModel::empty();
    followViewModel();
    passLayoutInputs();
    if (tableView)
        tableView->setBackgroundColor(theme().backgroundColor());
    // Without a show id or a user manager no progress answer comes to reload the table: the
    // page is drawn now instead of never.
    if (!requestVideoProgress() && tableView)
        tableView->reloadData();
    // The flag is still up when the screen appeared while the model was empty, so the delayed
    // screen view goes out here. For a model set before the screen appears the flag is normally
    // down, and viewDidAppear() sends the event.
    if (shouldEmitScreenView_)
        emitScreenView();
}

// Runs from both setViewModel() and viewDidLoad(). Each run overwrites viewModelUpdates_, so the
// controller keeps one subscription, to the current model.
void VelkShowViewController::followViewModel() {
    // The shared empty model shows no sections: nothing of it to redraw, and no tie between the
    // screens that hold it.
    if (viewModel_ == VelkShowViewModel::empty()) {
        // Assigning an empty value lets go of the subscription to the earlier model.
        viewModelUpdates_ = {};
        return;
    }
    // The callback holds the controller weakly, because the controller keeps the subscription and
    // a strong capture could keep both alive.
    viewModelUpdates_ = viewModel_->updates().sink([weak = weakSelf()](VelkShowViewModel::Update update) {
        auto self = weak.lock();
        if (!self)
            return;
        // A summary update touches one cell in place; any other kind of update reloads the series
        // sections.
        if (update == VelkShowViewModel::Update::summary)
            self->refreshSummary();
        else
            self->refreshSeries();
    });
}

void VelkShowViewController::setShouldDisplaySearchNavItem(bool value) {
    // Stored before the rebuild, because rebuildNavigationItem() reads the member rather than
    // taking an argument.
    shouldDisplaySearchNavItem_ = value;
    rebuildNavigationItem();
}

void VelkShowViewController::rebuildNavigationItem() {
    configureHeaderNavigationItem(navigationItemTargetEvents(self()), true, shouldDisplaySearchNavItem_,
                                  std::nullopt);
}

void VelkShowViewController::showSpinner(bool show) {
    showLoadingSpinner(*spinnerView_, show);
}

// ---------------------------------------------------------------- set-up and lifecycle

void VelkShowViewController::loadView() {
    // Named after this class, also for a subclass.
    auto view = ui::LayoutFactories::firstView("VelkShowViewController", static_cast<void*>(this));
    // The view comes from the factory that registerVelkShowViewControllerLayout() stores under
    // this name, so that registration has to run before the first load. The same factory also sets
    // tableView, which viewDidLoad() relies on.
    if (!view)
        platform::fatal("Could not load view with type VelkShowViewController");
    setView(std::move(view));
}

// Finishes the set-up once loadView() has supplied the table. A model may have been set before
// this point, in which case following it again just replaces the subscription.
void VelkShowViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    followViewModel();
    rebuildNavigationItem();
    registerTableView();
    configureSpinner();
    setupNotification();
    observeProductAlertDismissNotification();
}

// Connects the table to its rows and registers the cells. It needs tableView to be set, and it
// creates rows_, which refreshSummary() checks for before use.
void VelkShowViewController::registerTableView() {
    auto& t = table();
    auto me = self();
    rows_ = makeRows();
    // The builder reads the sections of the current view model each time it runs, so swapping the
    // model needs no new data source.
    rows_->setBuilder([this] { return buildSections(); });
    rows_->attach(t);
    // The delegate is passed weakly, since the controller already owns the table.
    t.setDelegate(std::weak_ptr<ui::TableViewDelegate>(std::shared_ptr<ui::TableViewDelegate>(me)));
    t.separatorStyle = ui::TableViewSeparatorStyle::none;
    t.setBackgroundColor(theme().backgroundColor());
    t.setTableFooterView(ui::View::create());
    // The names have to match cellClassName(), and name plus "_Id" has to match cellId(), because
    // section() builds its rows with that identifier. A new kind of section with its own cell
    // class needs an entry here or a class registration below.
    for (const char* name :
         {"VelkShowHeroCell", "VelkShowStatusTagCell", "VelkShowSummaryCell", "VelkShowSeriesTitleCell",
          "VelkShowSeriesCell", "VelkShowMainVideoCell", "VelkShowBuyButtonCell",
          "VelkShowLoadMoreButtonCell", "VelkShowMoreContainerCell", "VelkShowUnavailableCell"})
        t.registerNib(name, std::string(name) + "_Id");
    // These two cells are registered by class instead of by layout name. Their reuseIdentifier()
    // has to equal what cellId() gives for banner and productAlert, "VelkBannerTableCell_Id" and
    // "VelkProductAlertTableCell_Id".
    t.registerClass<VelkBannerTableCell>(VelkBannerTableCell::reuseIdentifier());
    t.registerClass<VelkProductAlertTableCell>(VelkProductAlertTableCell::reuseIdentifier());
}

void VelkShowViewController::configureSpinner() {
    installLoadingSpinner(view(), spinnerView_);
}

void VelkShowViewController::setupNotification() {
    // The notification centre keeps the callback, so a strong capture would hold the controller
    // for as long as the observer stays registered.
    std::weak_ptr<VelkShowViewController> weak = self();
    foregroundToken_ = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
        std::string(ui::Application::willEnterForegroundNotification),
        [weak](const platform::notifications::Notification& n) {
            if (auto me = weak.lock())
                me->handleUIApplicationNotification(n);
        });
}

// Coming back to the foreground redraws the rows from the current model; no progress request is
// sent from here.
void VelkShowViewController::handleUIApplicationNotification(const platform::notifications::Notification&) {
    if (tableView)
        tableView->reloadData();
}

void VelkShowViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Progress may have changed while another screen was in front, so it is asked for at each
    // appearance. The answer comes later and reloads the table.
    refreshVideoProgressElements();
    updateNavigationAppearance(false);
}

void VelkShowViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    // Raised before the attempt: if the model is still empty, emitScreenView() returns early and
    // leaves the flag up for setViewModel().
    shouldEmitScreenView_ = true;
    emitScreenView();
}

// Catches changes that arrive without new traits. Rotating a full-screen iPad, for example, keeps
// its size classes but changes the orientation and so the layout inputs.
void VelkShowViewController::viewWillLayoutSubviews() {
    ui::ViewController::viewWillLayoutSubviews();
    passLayoutInputs();
}

// Catches changes of traits, such as the width class or the preferred text size, before rows are
// next counted.
void VelkShowViewController::traitCollectionDidChange(const std::optional<ui::TraitCollection>& previous) {
    ui::ViewController::traitCollectionDidChange(previous);
    passLayoutInputs();
}

void VelkShowViewController::viewWillTransition(
    ui::Size size, const std::shared_ptr<ui::TransitionCoordinator>& coordinator) {
    ui::ViewController::viewWillTransition(size, coordinator);
    std::weak_ptr<VelkShowViewController> weak = self();
    // Reloading alongside the animation makes the table ask again for row heights, which depend on
    // its width. The callback may run after the controller is gone or without a table, so both are
    // tested.
    coordinator->animateAlongsideTransition(
        [weak](const ui::TransitionContext&) {
            if (auto me = weak.lock(); me && me->tableView)
                me->tableView->reloadData();
        },
        {});
}

void VelkShowViewController::emitScreenView() {
    // The empty model has no show to report. Returning before the flag is cleared keeps the screen
    // view pending.
    if (viewModel_ == VelkShowViewModel::empty())
        return;
    emitScreenViewEventAfterUpdatingUserState(self(), viewModel_);
    // Lowered after sending, so a second model set during the same appearance doesn't emit another
    // screen view; the next viewDidAppear() raises it again.
    shouldEmitScreenView_ = false;
}

// ---------------------------------------------------------------- refresh operations

void VelkShowViewController::refreshProductAlert() {
    // A full reload also covers the alert section appearing or disappearing, which shifts the
    // index of the sections after it.
    table().reloadData();
}

// Reloads the series sections and, with VoiceOver on, points it at a series title. The model's
// indexes can be ahead of what the table last loaded, so they are checked against the table's own
// count: with 5 sections in the table, indexes 3, 4 and 5 shrink to 3 and 4.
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
    // What follows only matters to VoiceOver, whose focus can be lost when cells are replaced by
    // the reload.
    if (!ui::Environment::shared()->isVoiceOverRunning())
        return;
    // Layout is forced first so that visibleCells() reflects the reloaded sections and not the
    // cells from before.
    t.layoutIfNeeded();
    for (const auto& cell : t.visibleCells())
        if (std::dynamic_pointer_cast<VelkShowSeriesTitleCell>(cell)) {
            // Passing the cell with the notification asks VoiceOver to move to it. Only the first
            // title found gets it, since a second post would pull the focus on.
            ui::AccessibilityBus::shared().post(ui::AccessibilityNotification::layoutChanged, cell);
            break;
        }
}

// Configures the summary cell again in place, without reloading its section, so the cell object
// stays on screen.
void VelkShowViewController::refreshSummary() {
    auto indexes = viewModel_->sectionIndexSet({VelkShowSectionType::summary()});
    // An empty set means the current model has no summary section.
    if (indexes.empty() || *indexes.begin() < 0)
        return;
    auto indexPath = IndexPath::forRow(0, static_cast<std::size_t>(*indexes.begin()));
    auto cell = table().cellForRow(indexPath);
    // No cell is normal when the row is off screen; it reads the current model when it is next
    // drawn. rows_ may still hold sections built before the model changed, so the index is checked
    // against it too.
    if (!cell || !rows_ || indexPath.section >= rows_->sections().size())
        return;
    rows_->section(indexPath.section).configure(*cell, indexPath.section, indexPath.row());
}

void VelkShowViewController::refreshVideoProgressElements() {
    requestVideoProgress();
}

// Returns true when a request was sent, in which case the answer takes care of the reload. False
// means no show id or no manager, and setViewModel() then reloads the table itself.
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
            // A failed answer stores null, which clears earlier progress instead of leaving old
            // values in place. The reload below runs for success and failure alike, so the page is
            // drawn either way.
            me.viewModel_->setVideoProgressModel(
                result ? std::make_shared<const VelkProgressValuesModel>(result.value()) : nullptr);
            if (me.tableView)
                me.tableView->reloadData();
        }));
    return true;
}

// ---------------------------------------------------------------- table

std::optional<VelkShowSectionType> VelkShowViewController::sectionType(std::size_t section) const {
    // Reads the current model's list, which can be shorter than the one the table was loaded with.
    // An index past its end gives no type, and the callers treat that as nothing to show.
    auto list = viewModel_->sections();
    if (section >= list.size())
        return std::nullopt;
    return list[section];
}

std::optional<std::size_t> VelkShowViewController::firstSection(const VelkShowSectionType& type) const {
    auto list = viewModel_->sections();
    // Equality includes the carried list, so looking for series(extras) passes over
    // series(episodes).
    for (std::size_t s = 0; s < list.size(); ++s)
        if (list[s] == type)
            return s;
    return std::nullopt;
}

// Sets the stacking order of the cells: the hero at 0 lies under its neighbours at 1, and the
// status tag at 2 lies above both, so it stays visible where they overlap.
double VelkShowViewController::cellzIndex(const VelkShowSectionType& section) {
    if (section.is(Case::heroImage))
        return 0;
    if (section.is(Case::statusTag))
        return 2;
    return 1;
}

std::shared_ptr<ui::TableListDataSource> VelkShowViewController::makeRows() const {
    return ui::TableListDataSource::create();
}

// Produces one list section for each section of the model, in the same order. That shared order is
// what lets one index serve the model, rows_ and the table.
std::vector<ui::ListSection> VelkShowViewController::buildSections() {
    std::vector<ui::ListSection> out;
    const auto list = viewModel_->sections();
    out.reserve(list.size());
    for (std::size_t s = 0; s < list.size(); ++s) {
        // The model's count is signed. A negative one becomes 0 here, because a direct cast to
        // size_t would turn -1 into an enormous row count.
        const auto rows = viewModel_->rowCount(list[s]);
        out.push_back(section(list[s], s, rows > 0 ? static_cast<std::size_t>(rows) : 0));
        out.back().zPosition = cellzIndex(list[s]);
    }
    return out;
}

// What each cell is given: the values are read from the current view model when the row is
// drawn (the data source lives and dies with this controller, so `this` outlives them).
ui::ListSection VelkShowViewController::section(const VelkShowSectionType& type, std::size_t index,
                                                std::size_t rows) {
    using ui::ListSection;
    // The identifier and the list are copied out of type, which is a reference; the row callbacks
    // outlive this call and therefore capture by value.
    const auto id = type.cellId();
    const auto seriesType = type.seriesType();
    switch (type.kind()) {
    case Case::seriesTitle:
    case Case::featureExtrasTitle: {
        // featureExtrasTitle carries no list of its own, so it uses extras, while
        // seriesTitle(episodes) keeps episodes.
        const auto list = type.is(Case::seriesTitle) ? seriesType : std::optional(VelkShowSeriesType::extras);
        return ListSection::computed<VelkShowSeriesTitleCell>(
            id, rows,
            [this, type, list](std::size_t) {
                // The list's name makes the headers distinguishable: the episodes header gets the
                // prefix followed by "episodes".
                std::string identifier(AccessibilityIds::Show::seriesHeaderPrefix);
                if (list)
                    identifier += name(*list);
                return VelkShowSeriesTitleCell::Value{theme(), regularWidth(),
                                                      viewModel_->videoItemsPopoverLinks(type, list),
                                                      viewModel_->seriesInfoText(list), identifier};
            },
            std::weak_ptr<VelkPopoverViewDelegate>(std::shared_ptr<VelkPopoverViewDelegate>(self())));
    }
    case Case::series:
    case Case::featureExtras:
        return ListSection::computed<VelkShowSeriesCell>(
            id, rows,
            [this, type, index](std::size_t row) {
                // Both kinds share a cell but not a source: series rows are looked up by section
                // and list, feature extras by row number alone.
                auto item = type.is(Case::series)
                                ? viewModel_->videoItemViewModel(type, type.seriesType(),
                                                                 static_cast<std::int64_t>(row))
                                : viewModel_->featureExtraViewModel(static_cast<int>(row));
                // The identifier includes the section index as well as the row, so row 0 of
                // episodes and row 0 of extras differ.
                return VelkShowSeriesCell::Value{theme(), regularWidth(), std::move(item),
                                                 std::string(AccessibilityIds::Show::videoCellPrefix) +
                                                     toString(IndexPath::forRow(row, index))};
            },
            VelkShowSeriesCell::Events{
                event("handleVideoItemCollapseExpandTapped(sender:)",
                      &VelkShowViewController::handleVideoItemCollapseExpandTapped),
                velkLinkEvent(),
                event("handleShareTapped(sender:)", &VelkShowViewController::handleShareTapped)});
    case Case::loadMoreButton:
        return ListSection::computed<VelkShowLoadMoreButtonCell>(
            id, rows,
            [this, seriesType](std::size_t) {
                // The button starts out empty and is filled only when the section has a list,
                // which then decides between the episodes and the extras button.
                VelkShowLoadMoreButtonCell::Value value{theme(), seriesType.has_value(), std::nullopt};
                if (seriesType)
                    value.button = *seriesType == VelkShowSeriesType::episodes
                                       ? viewModel_->moreEpisodesButton()
                                       : viewModel_->moreExtrasButton();
                return value;
            },
            event("handleMoreButtonTapped(sender:)", &VelkShowViewController::handleMoreButtonTapped));
    case Case::productAlert:
        return ListSection::computed<VelkProductAlertTableCell>(
            id, rows,
            [this](std::size_t) {
                // The cell gets the view model itself besides the collapsed state, so it is handed
                // the model that is current when the row is drawn.
                return VelkProductAlertTableCell::Value{viewModel_->isProductAlertCollapsed(), viewModel_,
                                                        std::nullopt};
            },
            VelkProductAlertTableCell::Events{
                velkLinkEvent(),
                TargetEvent::make(self(), "handleProductAlertDismiss(sender:)",
                                  &VelkShowViewController::handleProductAlertDismiss),
                event("handleExpandCollapseProductAlertButtonTapped(sender:)",
                      &VelkShowViewController::handleExpandCollapseProductAlertButtonTapped)});
    case Case::heroImage:
        return ListSection::computed<VelkShowHeroCell>(
            id, rows,
            [this](std::size_t) {
                // The hero by its show.
                const auto& show = viewModel_->model();
                // Without a show the key is an empty string, as there is no item to derive one
                // from.
                return VelkShowHeroCell::Value{theme(), viewModel_->heroImageUrl(), viewModel_->heroPlay(),
                                               show ? keys::ofItem(*show) : std::string()};
            },
            velkLinkEvent());
    case Case::statusTag:
        return ListSection::computed<VelkShowStatusTagCell>(
            id, rows, [this](std::size_t) { return viewModel_->statusTheme(); });
    case Case::summary:
        // Sections are rebuilt repeatedly, so the event target is made once and kept in a member;
        // every build hands out the same object.
        if (!summaryEvents_)
            summaryEvents_ = std::make_shared<SummaryEvents>(self());
        return ListSection::computed<VelkShowSummaryCell>(
            id, rows,
            [this](std::size_t) {
                // The width is read when the row is drawn, and the same number goes to the cell
                // and to its view model, so text is measured for the width it is shown in.
                const double width = table().frame().size.width;
                return VelkShowSummaryCell::Value{
                    theme(), regularWidth(), viewModel_->isSummaryCollapsed(), width,
                    std::make_shared<VelkShowSummaryViewModel>(viewModel_, width)};
            },
            summaryEvents_);
    case Case::mainVideo:
        return ListSection::computed<VelkShowMainVideoCell>(
            id, rows,
            [this](std::size_t) {
                const auto& vm = *viewModel_;
                // The values are positional and have to stay in the order that Value expects.
                return VelkShowMainVideoCell::Value{theme(),
                                                    regularWidth(),
                                                    vm.videoPrimaryTitle(),
                                                    vm.videoSecondaryTitle(),
                                                    vm.videoDescriptionText(),
                                                    vm.videoClassification(),
                                                    vm.videoClassificationAdvice(),
                                                    vm.videoClosedCaption(),
                                                    vm.videoAudioDescription(),
                                                    vm.audioDescriptionAccessibilityText(),
                                                    vm.videoShareButton(),
                                                    vm.videoMainKeyartImageUrl(),
                                                    vm.videoAvailableText(),
                                                    vm.videoPlayButton(),
                                                    vm.videoProgress(),
                                                    vm.videoUnavailableText()};
            },
            VelkShowMainVideoCell::Events{
                event("handleShareTapped(sender:)", &VelkShowViewController::handleShareTapped),
                velkLinkEvent()});
    case Case::banner:
        return ListSection::computed<VelkBannerTableCell>(
            id, rows, [this](std::size_t) { return viewModel_->bannerLink(); });
    case Case::buyButton:
        return ListSection::computed<VelkShowBuyButtonCell>(
            id, rows,
            [this](std::size_t) {
                return VelkShowBuyButtonCell::Value{theme(), viewModel_->buyLink()};
            },
            event("handleBuyButtonTapped(sender:)", &VelkShowViewController::handleBuyButtonTapped));
    case Case::moreLikeThis: {
        auto me = self();
        // The rail takes its cards from relatedItems_ and reports to this controller. Both are
        // handed over weakly, because the controller owns the table that holds this cell.
        return ListSection::computed<VelkShowMoreContainerCell>(
            id, rows,
            [this](std::size_t) {
                return VelkShowMoreContainerCell::Value{theme(), regularWidth(),
                                                        viewModel_->moreLikeThisTitle()};
            },
            VelkShowMoreContainerCell::Events{
                std::weak_ptr<ui::CollectionViewDataSource>(relatedItems_),
                std::weak_ptr<ui::CollectionViewDelegate>(std::shared_ptr<ui::CollectionViewDelegate>(me))});
    }
    case Case::showUnavailable:
        return ListSection::computed<VelkShowUnavailableCell>(id, rows, [this](std::size_t) {
            return VelkShowUnavailableCell::Value{theme(), viewModel_->unavailableShowText()};
        });
    }
    // Reached only by a value outside the enumeration. Leaving out a default lets compilers warn
    // when a new case isn't handled above.
    platform::fatal("VelkShowViewController: a section of no known kind");
}

// ---------------------------------------------------------------- heights

std::optional<double> VelkShowViewController::heightForRow(TableView& t, const IndexPath& indexPath) {
    auto type = sectionType(indexPath.section);
    // The table may ask about a section the current model no longer has; a height of 0 hides such
    // a row until the next reload.
    if (!type)
        return 0.0;
    // The model gets the table's present width and fresh inputs, not the ones last passed to it.
    // When it has no fixed height for the section, the cell's constraints decide through
    // automaticDimension.
    auto height = viewModel_->rowHeight(*type, t.frame().size.width, layoutInputs());
    return height ? *height : TableView::automaticDimension;
}

std::optional<double> VelkShowViewController::estimatedHeightForRow(TableView&, const IndexPath& indexPath) {
    // The height a row had when last displayed is a close estimate, which keeps the scroll
    // position steadier than a general guess. A position not yet displayed falls back to
    // automaticDimension.
    auto found = cellHeightCache_.find(indexPath);
    return found != cellHeightCache_.end() ? found->second : TableView::automaticDimension;
}

void VelkShowViewController::willDisplay(TableView&, ui::TableViewCell& cell, const IndexPath& indexPath) {
    // Stored by position and overwritten at each display. It feeds only the estimate;
    // heightForRow() doesn't read it.
    cellHeightCache_[indexPath] = cell.frame().size.height;
    auto type = sectionType(indexPath.section);
    if (!type || !type->is(Case::moreLikeThis))
        return;
    auto title = viewModel_->moreLikeThisTitle();
    // The collection event goes out once for each title: scrolling the rail away and back sends
    // nothing, while a model with another title sends a new event.
    if (register_.contains(title))
        return;
    emitCollectionShown(viewModel_->collectionEventContext());
    register_.add(title);
}

// ---------------------------------------------------------------- the More Like This rail

std::vector<ui::ListSection> VelkShowViewController::buildRelatedItems() const {
    // There may be no related model, and then the rail has no cards. The callback below captures
    // this same pointer, so the cards come from the model that was counted even if viewModel_ is
    // replaced meanwhile.
    auto related = viewModel_->relatedViewModel();
    const auto count = related ? related->visibleCards(0) : 0;
    const auto& id = VelkCardCollectionCell::reuseIdentifier();
    return {ui::ListSection::configuredBy(
        id, ui::typeName(typeid(VelkCardCollectionCell)), count > 0 ? static_cast<std::size_t>(count) : 0,
        [related](ui::View& cell, std::size_t item) {
            // The rail has a single section, so the section part of the path is always 0.
            const auto indexPath = IndexPath::forItem(item, 0);
            // The identifier goes first, as the rail always gave it.
            cell.setAccessibilityIdentifier(std::string(AccessibilityIds::Show::relatedShowPrefix) +
                                            toString(indexPath));
            auto* card = dynamic_cast<VelkCardCollectionCell*>(&cell);
            // A cell of another class is reported as not configured; it already has its identifier
            // by then.
            if (!card)
                return false;
            card->configure(related ? related->cardViewDataSource(indexPath) : nullptr);
            return true;
        })};
}

// ---------------------------------------------------------------- the screen and its layout file

void registerVelkShowViewControllerLayout() {
    ui::LayoutFactories::registerNib("VelkShowViewController", [](void* owner) {
        // The cast is valid only for a pointer erased from exactly this type, which is how
        // loadView() passes its this.
        auto controller = static_cast<VelkShowViewController*>(owner);
        // The window's frame gives the views a starting size; the edge constraints then keep the
        // table as large as its root.
        auto frame = ui::Environment::shared()->windowFrame();
        auto root = ui::View::create({0, 0, frame.size.width, frame.size.height});
        auto table =
            ui::TableView::create({0, 0, frame.size.width, frame.size.height}, ui::TableViewStyle::plain);
        root->addSubview(table);
        table->makeConstraints([&](ui::ConstraintMaker& m) { m.edges().equalTo(root); });
        // Plays the part of an outlet connection. With no owner, the views are still built and
        // returned.
        if (controller)
            controller->tableView = table;
        // loadView() takes the first view, so the root has to come first if others are added.
        return std::vector<std::shared_ptr<ui::View>>{root};
    });
}

// Has to run before a show page loads its view. It covers the screen and the ten cells that
// registerTableView() registers by layout name; the banner and product alert cells are registered
// by class and need no layout here.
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
    // Lets other screens obtain the page through VelkShowViewControlling without depending on this
    // class. The maker uses create(), so the controller is owned by a shared_ptr from the start.
    VelkShowViewControlling::installMaker(
        []() -> std::shared_ptr<VelkShowViewControlling> { return VelkShowViewController::create(); });
}

} // namespace tovix
